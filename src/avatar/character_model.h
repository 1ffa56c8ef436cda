// A player's character, put together from its outfit into one engine model: the body with its animation sets, a mesh
// for each worn part, the hair and shirt colours, and a copy of the skin texture that is this character's alone.
#pragma once

#include "avatar/resource_refs.h"
#include "gamedata/equip/character_equip.h"
#include "gamedata/equip/resolved_equip.h"
#include "gamedata/tables/avatar_data.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

struct VMotion;

class CCharacterModel {
public:
    /// Builds the character; of the one that is built already it keeps the body and changes the parts. A broken outfit
    /// is reset to the default parts, in `equip` too. `instance` goes into the name of its skin texture. False, and
    /// nothing is built, without the character's record or its body. A part's own skin image waits for RefreshSkin.
    bool SetEquip(CharacterEquip& equip, const AuxPartList* auxParts, int instance);
    /// Empties the model.
    void Release();

    /// The body, through which the character is posed, lit and drawn. Null until one is built.
    VModel* GetModel() const { return m_body.get(); }
    /// Showing leaves out what worn parts cover.
    void SetHidden(bool hidden);
    /// Fits the body's bounds around all its motions.
    void UpdateBounds();

    // Parts

    /// Puts a part on, or takes it off if it is worn, here and in `equip`. The slots that changed; 0 if it is refused.
    SlotMask EquipPart(CharacterEquip& equip, ItemTypeId partId);
    bool HasPart(ItemTypeId partId) const { return m_equip.HasPart(partId); }
    /// Whether a worn mesh came from that file.
    bool HasMesh(std::string_view fileName) const;
    /// 0 empties the slot. False for one that does not exist.
    bool SetAuxPart(size_t slot, ItemTypeId auxPartId);
    bool HasAuxPart(ItemTypeId auxPartId) const;
    /// Is told the file of each part that cannot be loaded, and that the character therefore goes without.
    void SetMissingPartHandler(std::function<void(std::string_view)> handler) { m_onMissingPart = std::move(handler); }

    // Colours and skin (character_model_skin.cpp)

    /// With an outfit, which must be this character's and of another colour, that changes too.
    bool SetHairColour(CharacterEquip* equip, uint8_t colour);
    bool SetShirtColour(CharacterEquip* equip, uint8_t colour);
    /// RestoreSkin, then ApplySkinImage.
    bool RefreshSkin(const CharacterEquip& equip);
    /// Wipes faces and parts' images off the skin.
    bool RestoreSkin(const CharacterEquip& equip);
    /// Paints the image that a worn part brings, if one does, onto the skin.
    bool ApplySkinImage();
    /// The private copy, which also holds the face.
    int GetSkinTexture() const { return m_skinTexture.Handle(); }

    // Motions

    /// Once for each file. One that cannot be loaded is left out.
    void AddMotionSet(std::string_view fileName);
    const std::vector<ModelRef>& GetMotionSets() const { return m_motionSets; }
    /// From the first set that has it, which goes to `set` and with `remember` to GetLastMotionSet.
    const VMotion* FindMotion(std::string_view name, bool remember, VModel** set = nullptr);
    VModel* GetLastMotionSet() const { return m_lastMotionSet; }

private:
    struct PartTexture {
        TextureRef replacement;
        TextureRef replaced;
    };

    struct WornPart {
        ModelRef mesh;
        std::array<PartTexture, TextureSwaps::kCount> textures;
    };

    bool LoadBody(ItemTypeId characterId);
    void LoadParts(SlotMask slots);
    void WearPart(WornPart& worn, const PartData& part);
    void TakeOff(WornPart& worn);
    void RebuildParts();
    void SetCoveredFramesHidden(bool hidden);

    void NoteSkinImage(size_t slot, const PartData& part);
    void CopySkinTexture(int instance);
    void ShowOwnSkin();
    void ApplyColours(const CharacterEquip& equip);
    bool ShowColour(std::string_view baseName, uint8_t colour, TextureRef& coloured);
    void PaintHairOntoSkin(uint8_t colour);

    const CharacterData* m_character = nullptr;
    ResolvedEquip m_equip;
    AuxPartList m_auxParts{};

    std::array<WornPart, kMaxPartSlots> m_worn;
    ModelRef m_body; ///< Holds copies of the worn meshes, and so goes before them.
    std::vector<ModelRef> m_motionSets;
    VModel* m_lastMotionSet = nullptr;

    TextureRef m_skinTexture, m_hairTexture, m_shirtTexture;
    bool m_shirtApplies = true; ///< Off while parts are put on of which none shows the shirt texture.
    std::optional<size_t> m_skinImageSlot;

    std::function<void(std::string_view)> m_onMissingPart;
};
