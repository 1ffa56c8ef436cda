// CCharacterModel: the hair and shirt colours, and the private skin texture.
#include "avatar/character_model.h"
#include "base/format.h"
#include "engine/core/images/dib.h"
#include "engine/core/images/image_edits.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "gamedata/tables/game_data_tables.h"

namespace {

/// From this character on, some of the hair is painted on the skin.
constexpr uint32_t kFirstWithHairOnSkin = 3;
/// A plain part in this slot alone ends another part's skin image.
constexpr size_t kFaceSlot = 1;

// A name without a dot comes back whole: rfind gives npos, and substr clamps that to the length.
std::string_view WithoutExtension(std::string_view fileName)
{
    return fileName.substr(0, fileName.rfind('.'));
}

/// 0 while nothing uses that texture.
int FindSharedTexture(std::string_view name)
{
    const TextureRecord* texture = Resources().FindTexture(name);
    return texture ? texture->handle : 0;
}

/// "skin.png" becomes "skin_2.png", or takes a higher number: characters who shared a name would share a face.
std::string UnusedTextureName(std::string_view fileName, int64_t number)
{
    // The suffix is cut from the same string as the stem, so a name without an extension simply
    // gets the number at its end.
    const std::string_view stem = WithoutExtension(fileName);
    for (;; ++number) {
        std::string name = FormatText("%s_%d%s", stem, number, fileName.substr(stem.size()));
        if (!Resources().FindTexture(name))
            return name;
    }
}

// Null both when the file cannot be loaded and when its pixels cannot be prepared, so callers have
// one test to make.
std::unique_ptr<VDib> LoadPixels(std::string_view fileName)
{
    std::unique_ptr<VDib> image = Resources().LoadImage(fileName);
    return image && image->Prepare() ? std::move(image) : nullptr;
}

} // namespace

// Colours

void CCharacterModel::ApplyColours(const CharacterEquip& equip)
{
    // A null equip means that the colour is only shown, and no equipment record is asked to take
    // it.
    SetHairColour(nullptr, equip.hairColour);
    SetShirtColour(nullptr, equip.shirtColour);
    m_shirtApplies = true;
}

// With an equip, m_equip has to accept the colour first; on a refusal the textures stay as they
// were.
bool CCharacterModel::SetHairColour(CharacterEquip* equip, uint8_t colour)
{
    if (!m_character || (equip && !m_equip.SetHairColour(*equip, colour)))
        return false;
    if (!ShowColour(m_character->hairTexture, colour, m_hairTexture))
        return false;
    if (ItemNumberOf(m_character->id) >= kFirstWithHairOnSkin)
        PaintHairOntoSkin(colour);
    return true;
}

bool CCharacterModel::SetShirtColour(CharacterEquip* equip, uint8_t colour)
{
    // Counts as success although nothing is recorded or shown, so a caller cannot tell this case
    // from a real change.
    if (!m_shirtApplies)
        return true;
    if (!m_character || m_character->shirtTexture.Empty() || (equip && !m_equip.SetShirtColour(*equip, colour)))
        return false;
    return ShowColour(m_character->shirtTexture, colour, m_shirtTexture);
}

// The colours of "hair1.png" are "hair1.png", "hair2.png" and so on. A missing one shows as the first.
bool CCharacterModel::ShowColour(std::string_view baseName, uint8_t colour, TextureRef& coloured)
{
    // The character before the dot is the one replaced, so a name that lacks a dot or begins with
    // it has no colours.
    const size_t dot = baseName.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return false;
    std::string colouredName(baseName);
    // Colour 0 gives '1', so colour 2 turns "hair1.png" into "hair3.png". One character is
    // replaced, so only 0 to 8 give a digit.
    colouredName[dot - 1] = static_cast<char>('1' + colour);

    // The new texture is loaded before the assignment gives the old one back.
    coloured = TextureRef(colouredName);
    // The body is redirected from the base texture's handle. If the coloured file did not load,
    // base stands in for itself, which undoes an earlier colour.
    if (const int base = FindSharedTexture(baseName))
        m_body->ReplaceTexture(coloured ? coloured.Handle() : base, base);
    return true;
}

// Starts from the skin file and not from the current texture, so hair of an earlier colour does
// not shine through. The upload also covers a worn part's skin image, which ApplySkinImage has to
// paint again afterwards. If either file is missing the texture stays as it is.
void CCharacterModel::PaintHairOntoSkin(uint8_t colour)
{
    const std::string_view skinName = m_character->skinTexture;
    const std::unique_ptr<VDib> skin = LoadPixels(skinName);
    // File numbers begin at 1: for "skin.png", colour 0 reads "skin_hr01.tga".
    const std::unique_ptr<VDib> hair = LoadPixels(FormatText("%s_hr%02d.tga", WithoutExtension(skinName), colour + 1));
    if (const std::unique_ptr<VDib> painted = skin && hair ? CompositeImages(*skin, *hair) : nullptr)
        Resources().UploadImage(GetSkinTexture(), *painted);
}

// The skin

void CCharacterModel::CopySkinTexture(int instance)
{
    const std::string_view sharedName = m_character->skinTexture;
    // The old copy is given up in a statement of its own, before the search for a name. Otherwise
    // its own name would still count as taken and the number would climb with each copy.
    m_skinTexture = {};
    m_skinTexture = TextureRef(sharedName, UnusedTextureName(sharedName, instance));
}

// Without a copy of its own the body goes back to the shared texture. Nothing happens while the
// shared one is not loaded.
void CCharacterModel::ShowOwnSkin()
{
    if (const int shared = FindSharedTexture(m_character->skinTexture))
        m_body->ReplaceTexture(m_skinTexture ? m_skinTexture.Handle() : shared, shared);
}

void CCharacterModel::NoteSkinImage(size_t slot, const PartData& part)
{
    // The part noted last wins. The mask is compared as a whole, so a part that covers the face
    // slot and others too does not end the image.
    if (IsSkinImagePart(part.id))
        m_skinImageSlot = slot;
    else if (part.slotMask == SlotBit(kFaceSlot))
        m_skinImageSlot.reset();
}

// The order matters: restoring overwrites the whole texture, and the worn part's image has to lie
// on top.
bool CCharacterModel::RefreshSkin(const CharacterEquip& equip)
{
    return RestoreSkin(equip) && ApplySkinImage();
}

bool CCharacterModel::RestoreSkin(const CharacterEquip& equip)
{
    const CharacterData* character = GetGameDataTables().FindCharacter(equip.characterId);
    if (!character)
        return false;
    if (const std::unique_ptr<VDib> skin = LoadPixels(character->skinTexture))
        Resources().UploadImage(GetSkinTexture(), *skin);
    // Comes after the upload, because for characters with hair on the skin it paints that hair
    // again.
    SetHairColour(nullptr, equip.hairColour);
    return true;
}

bool CCharacterModel::ApplySkinImage()
{
    // The slot was noted earlier and may by now be empty or hold another part, so the part is
    // checked again. Having nothing to paint counts as success.
    const PartData* part = m_skinImageSlot ? m_equip.slots[*m_skinImageSlot].part : nullptr;
    if (!part || !IsSkinImagePart(part->id))
        return true;
    return m_body->ReplaceTextureImage(GetSkinTexture(), part->textureSwaps.replacements.front());
}
