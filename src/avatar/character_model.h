// A player's character, put together from its outfit into one engine model: the body with its animation sets, a mesh
// for each worn part, the hair and shirt colours, and a copy of the skin texture that is this character's alone.
#pragma once

#include "avatar/resource_refs.h"
#include "gamedata/equip/character_equip.h"
#include "gamedata/equip/resolved_equip.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct CharacterData;

class CCharacterModel {
public:
    /// Builds the character; for the one that is built already it keeps the body and changes the parts. A broken
    /// outfit is reset to the default parts, in `equip` too. `instance` tells the skin textures of several apart.
    /// False, and nothing is built, without the character's record or its body. Follow it with RefreshSkin.
    bool SetEquip(CharacterEquip& equip, const AuxPartList* auxParts, int instance);
    /// Puts a part on, or takes it off if it is worn, here and in `equip`. The slots that changed; 0 if it is refused.
    SlotMask EquipPart(CharacterEquip& equip, ItemTypeId partId);

    /// With an outfit, which must be this character's and of another colour, that changes too.
    bool SetHairColour(CharacterEquip* equip, uint8_t colour);
    bool SetShirtColour(CharacterEquip* equip, uint8_t colour);

    /// Null until a character is built.
    VModel* GetModel() const { return m_body.get(); }

private:
    ModelRef m_body;
};
