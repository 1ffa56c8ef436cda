// Mesh groups: switching a set of meshes to another texture, or to another place in an atlas page.
#include "engine/model/model.h"

#include "base/encoding.h"
#include "engine/core/devices/primitive_flags.h"
#include "engine/core/resources/resource_manager.h"

namespace {

/// Moves a mesh's texture coordinates from its present rectangle into `rect`, and tells whether that changed them.
bool MoveToRect(VMesh& mesh, const VTextureRect& rect)
{
    const float uScale = rect.uScale / mesh.rect.uScale;
    const float vScale = rect.vScale / mesh.rect.vScale;
    const VTextureRect move = {rect.uOffset - uScale * mesh.rect.uOffset, rect.vOffset - vScale * mesh.rect.vOffset,
                               uScale, vScale};
    mesh.rect = rect;
    if (IsNearZero(move.uOffset) && IsNearZero(move.vOffset) && IsNearZero(uScale - 1) && IsNearZero(vScale - 1))
        return false;

    // Only meshes with a group id were given coordinates of their own when the model was cloned.
    if (mesh.groupId == 0)
        mesh.uv = mesh.uv.Unshared();
    for (VTexCoord& uv : mesh.uv)
        uv = move.Map(uv);
    return true;
}

const char* DefaultGroupName()
{
    return "기본"_ko;
}

} // namespace

void VModel::CreateDefaultGroup()
{
    std::erase_if(m_meshGroups, [](const VMeshGroup& group) { return group.isDefault; });
    m_meshGroups.push_back({.name = DefaultGroupName(), .isDefault = true});
}

const VMeshGroup* VModel::FindMeshGroup(std::string_view name) const
{
    return FindLastNamed(m_meshGroups, name);
}

void VModel::SelectMeshGroup(std::string_view name)
{
    if (const VMeshGroup* group = FindMeshGroup(name.empty() ? DefaultGroupName() : name))
        ShowGroup(*group, group->isDefault ? std::nullopt : std::optional(group->texture));
}

void VModel::SetGroupTexture(std::string_view name, int texture)
{
    if (const VMeshGroup* group = FindMeshGroup(name))
        ShowGroup(*group, texture);
}

/// Without a texture each mesh gets its own. A model's groups do not reach into the parts that are attached to it.
void VModel::ShowGroup(const VMeshGroup& group, std::optional<int> texture)
{
    if (!m_root)
        return;
    bool moved = false;
    m_root->ForEach([&](VFrame& frame) {
        for (const auto& mesh : frame.meshes) {
            if (frame.IsAttachedPart() || !(group.isDefault || mesh->groupId == group.groupId))
                continue;
            const int shown = texture.value_or(mesh->materialTexture);
            mesh->textureWord = Prim::WithTexture(mesh->textureWord, shown);
            mesh->flagsWord = Prim::WithTexture(mesh->flagsWord, shown);
            moved |= MoveToRect(*mesh, group.isDefault ? mesh->materialRect : group.rect);
        }
    });
    if (moved)
        OnMeshesChanged();
}

std::optional<std::string> VModel::GetGroupNamesLike(std::string_view name) const
{
    const VMeshGroup* const group = FindMeshGroup(name);
    if (!group)
        return std::nullopt;
    std::string names;
    for (const VMeshGroup& other : m_meshGroups)
        if (other.groupId == group->groupId && !EqualsNoCase(other.name, name))
            names += other.name + ' ';
    return names;
}

bool VModel::ReplaceMaterialImage(std::string_view group, std::string_view fileName, std::unique_ptr<VDib>* patch,
                                  VPixelRect* patchRect)
{
    const VMeshGroup* const found = FindMeshGroup(group);
    return found && Owner()->ReplaceTextureImage(found->materialName, fileName, patch, patchRect);
}

void VModel::UpdateMaterialRect(std::string_view group, const VDib& patch, const VPixelRect& patchRect)
{
    if (const VMeshGroup* found = FindMeshGroup(group))
        Owner()->UpdateTextureRect(found->materialName, patch, patchRect);
}

bool VModel::ReplaceTextureImage(int texture, std::string_view fileName, std::unique_ptr<VDib>* patch,
                                 VPixelRect* patchRect)
{
    return Owner()->ReplaceTextureImageByHandle(texture, fileName, patch, patchRect);
}

void VModel::UpdateTextureRectByHandle(int texture, const VDib& patch, const VPixelRect& patchRect)
{
    Owner()->UpdateTextureRectByHandle(texture, patch, patchRect);
}
