// CCharacterModel: the body, its parts and its motions.
#include "avatar/character_model.h"

#include "base/format.h"
#include "base/text.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "gamedata/tables/game_data_tables.h"

#include <algorithm>

namespace {

// The outfit, resolved into m_equip, is turned into meshes inside one body model; m_worn and
// m_equip.slots share the same slot index. SetEquip goes through every slot and EquipPart only
// through the changed ones. Both first show the covered frames while m_equip still describes the
// old outfit, then change it, load the parts, and rebuild the skin, which hides covered frames
// again. Motion sets are kept beside the body and searched in the order in which they were added.
constexpr SlotMask kAllSlots = ~SlotMask{0};

// Only the file name counts, without its folder or case, so equal names in two folders pass as one
// file. A null model never matches.
bool IsLoadedFrom(const ModelRef& model, std::string_view fileName)
{
    return model && EqualsNoCase(model->Name(), GetFileName(fileName));
}

} // namespace

bool CCharacterModel::SetEquip(CharacterEquip& equip, const AuxPartList* auxParts, int instance)
{
    // The frames must be shown before Assign replaces m_equip, from which the covered slots are
    // worked out. Afterwards, frames that only the old outfit covered would stay excluded.
    if (m_character && m_character->id == equip.characterId)
        SetCoveredFramesHidden(false);
    else if (!LoadBody(equip.characterId))
        return false;

    m_equip.Assign(equip);
    m_auxParts = auxParts ? *auxParts : AuxPartList{};
    AddMotionSet(FormatText("%s.apet", m_character->modelName.View()));
    LoadParts(kAllSlots);
    CopySkinTexture(instance);
    ShowOwnSkin();
    RebuildParts();
    ApplyColours(equip);
    return true;
}

// The old character is released first, so a failed load leaves the model empty rather than half
// changed.
bool CCharacterModel::LoadBody(ItemTypeId characterId)
{
    Release();
    const CharacterData* character = GetGameDataTables().FindCharacter(characterId);
    if (character)
        m_body.reset(LoadModel(Resources(), FormatText("%s.bpet", character->modelName.View())));
    // Set only together with a body, so SetEquip can take a known m_character as proof that there
    // is one.
    if (m_body)
        m_character = character;
    return m_body != nullptr;
}

void CCharacterModel::Release()
{
    m_body.reset();
    m_motionSets.clear();
    // A plain pointer into m_motionSets, which would dangle once the sets are gone.
    m_lastMotionSet = nullptr;
    m_worn = {};
    m_skinTexture = {};
    m_hairTexture = {};
    m_shirtTexture = {};
    m_skinImageSlot.reset();
    m_character = nullptr;
    m_equip = {};
}

void CCharacterModel::SetHidden(bool hidden)
{
    if (!m_body)
        return;
    m_body->RootFrame()->SetFlagRecursive(true, hidden);
    // Showing the whole body also shows what worn parts cover, so that is excluded again.
    if (!hidden)
        SetCoveredFramesHidden(true);
}

void CCharacterModel::UpdateBounds()
{
    if (m_body && m_motionSets.empty())
        m_body->SetBounds(nullptr, MotionFlag::kInPlace);
    // Sets are added only while there is a body and are cleared with it, so this loop never runs
    // with a null m_body.
    for (const ModelRef& set : m_motionSets)
        m_body->ComputeBoundsOverMotions(set == m_motionSets.front(), set.get(), MotionFlag::kInPlace);
}

// Parts

SlotMask CCharacterModel::EquipPart(CharacterEquip& equip, ItemTypeId partId)
{
    if (!m_body)
        return 0;

    SetCoveredFramesHidden(false);
    const SlotMask changed = m_equip.ApplyPart(equip, partId);
    // A refused part changes nothing, but the frames shown above must be hidden again before
    // leaving.
    if (changed == 0) {
        SetCoveredFramesHidden(true);
        return 0;
    }
    LoadParts(changed);
    ShowOwnSkin();
    ApplyColours(equip);
    RebuildParts();
    return changed;
}

void CCharacterModel::LoadParts(SlotMask slots)
{
    m_shirtApplies = false;
    for (size_t slot = 0; slot < m_worn.size(); ++slot) {
        if (!(slots & SlotBit(slot)))
            continue;
        if (const PartData* part = m_equip.slots[slot].part) {
            NoteSkinImage(slot, *part);
            WearPart(m_worn[slot], *part);
        } else {
            TakeOff(m_worn[slot]);
        }
    }
}

void CCharacterModel::WearPart(WornPart& worn, const PartData& part)
{
    const std::string meshFile = FormatText("%s.mpet", part.modelName.View());
    // Two parts may share a mesh and differ only in textures. Passing the replaced texture as its
    // own replacement brings the mesh's first look back before the new swaps are made.
    if (IsLoadedFrom(worn.mesh, meshFile)) {
        // The mesh stays, but not in the textures of the part before.
        for (const PartTexture& texture : worn.textures)
            if (texture.replaced)
                m_body->ReplaceTexture(texture.replaced.Handle(), texture.replaced.Handle(), worn.mesh.get());
    } else {
        ModelRef mesh(LoadModel(Resources(), meshFile));
        // The body must let go of the old mesh before the move below releases it. If loading
        // failed, the null mesh simply takes the old part off.
        m_body->ReplacePart(worn.mesh.get(), mesh.get());
        worn.mesh = std::move(mesh);
    }
    // The slot is emptied with its textures, while m_equip is not touched here and still lists the
    // part.
    if (!worn.mesh) {
        worn = {};
        if (m_onMissingPart)
            m_onMissingPart(meshFile);
        return;
    }

    for (size_t index = 0; index < TextureSwaps::kCount; ++index) {
        const std::string_view replacement = part.textureSwaps.replacements[index];
        const std::string_view replaced = part.textureSwaps.replaced[index];
        PartTexture& texture = worn.textures[index];
        // A swap needs both names. Clearing the entry drops textures that the part before had left
        // in it.
        if (replacement.empty() || replaced.empty()) {
            texture = {};
            continue;
        }
        // The references are kept because the replaced texture is needed to undo the swap when the
        // next part uses the same mesh.
        texture = {TextureRef(replacement), TextureRef(replaced)};
        if (texture.replacement && texture.replaced)
            m_body->ReplaceTexture(texture.replacement.Handle(), texture.replaced.Handle(), worn.mesh.get());
        // A part asks for the shirt colour by swapping the shirt texture for itself.
        m_shirtApplies |= EqualsNoCase(replaced, m_character->shirtTexture) && EqualsNoCase(replacement, replaced);
    }
}

void CCharacterModel::TakeOff(WornPart& worn)
{
    if (worn.mesh)
        m_body->ReplacePart(worn.mesh.get(), nullptr);
    worn = {};
}

void CCharacterModel::RebuildParts()
{
    m_body->RebuildSkin();
    SetCoveredFramesHidden(true);
}

// A part never covers its own slot, though another part can. If the part in slot 2 has the bits of
// slots 2 and 5 in its hideMask, only 5 is covered by it. The same m_equip and m_worn must be in
// place for showing as for hiding, or different frames are touched.
void CCharacterModel::SetCoveredFramesHidden(bool hidden)
{
    SlotMask covered = 0;
    for (size_t slot = 0; slot < m_worn.size(); ++slot)
        if (const PartData* part = m_equip.slots[slot].part)
            covered |= part->hideMask & ~SlotBit(slot);

    for (size_t slot = 0; slot < m_worn.size(); ++slot) {
        const VModel* mesh = m_worn[slot].mesh.get();
        if (!mesh || !(covered & SlotBit(slot)))
            continue;
        // The worn mesh only supplies the names; the flag is set on the body's own copies. Names
        // that the body lacks are skipped.
        for (const VFrame* frame = mesh->NextPartFrame(nullptr); frame; frame = mesh->NextPartFrame(frame))
            if (VFrame* copy = m_body->FindTopFrame(frame->Name()))
                copy->SetFlag(FrameFlag::kExcluded, hidden);
    }
}

bool CCharacterModel::HasMesh(std::string_view fileName) const
{
    return std::any_of(m_worn.begin(), m_worn.end(),
                       [&](const WornPart& worn) { return IsLoadedFrom(worn.mesh, fileName); });
}

bool CCharacterModel::SetAuxPart(size_t slot, ItemTypeId auxPartId)
{
    if (slot >= m_auxParts.size())
        return false;
    m_auxParts[slot] = auxPartId;
    return true;
}

// Empty slots hold 0, so asking for 0 tells whether a slot is free.
bool CCharacterModel::HasAuxPart(ItemTypeId auxPartId) const
{
    return std::find(m_auxParts.begin(), m_auxParts.end(), auxPartId) != m_auxParts.end();
}

// Motions

void CCharacterModel::AddMotionSet(std::string_view fileName)
{
    // SetEquip adds the character's set each time, so a kept body relies on this check against
    // duplicates. A file that failed to load is not remembered and is tried again on the next
    // call.
    const auto isThatFile = [&](const ModelRef& set) { return IsLoadedFrom(set, fileName); };
    if (!m_body || std::any_of(m_motionSets.begin(), m_motionSets.end(), isThatFile))
        return;
    if (VModel* set = LoadModel(Resources(), fileName))
        m_motionSets.emplace_back(set);
}

// When two sets have a motion of the same name, the one added earlier wins. If none has it,
// neither `set` nor m_lastMotionSet is written, so callers must look at the result before using
// them.
const VMotion* CCharacterModel::FindMotion(std::string_view name, bool remember, VModel** set)
{
    for (const ModelRef& candidate : m_motionSets) {
        const VMotion* motion = candidate->FindMotion(name);
        if (!motion)
            continue;
        if (set)
            *set = candidate.get();
        if (remember)
            m_lastMotionSet = candidate.get();
        return motion;
    }
    return nullptr;
}
