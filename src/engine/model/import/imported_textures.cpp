// An imported model's texture list and mesh groups, which VModelWriter stores with it.
#include "engine/model/import/imported_model.h"

#include "engine/core/resources/resource_manager.h"

#include <algorithm>

namespace {

/// Names of this length or more end a list of names.
constexpr size_t kListSlot = 128;
// Applied by SetGroupName; RetextureGroup stores its key uncut.
constexpr size_t kMaxGroupName = 31;

// For "a/b/c.tga" and '/' this gives "c.tga", while AfterFirst gives "b/c.tga". Both return the
// whole text when the mark is absent, and a view into the caller's text.
std::string_view AfterLast(std::string_view text, char mark)
{
    const size_t at = text.rfind(mark);
    return at == text.npos ? text : text.substr(at + 1);
}

std::string_view AfterFirst(std::string_view text, char mark)
{
    const size_t at = text.find(mark);
    return at == text.npos ? text : text.substr(at + 1);
}

// `nameOf` has to return a reference to a string that lives in the item, which is why the callers'
// lambdas spell out their return type.
template <typename Items, typename NameOf>
std::vector<std::string> ListNames(const Items& items, NameOf nameOf)
{
    std::vector<std::string> names;
    for (const auto& item : items) {
        const std::string& name = nameOf(item);
        // Not just this name but all after it are left out.
        if (name.size() >= kListSlot)
            break;
        names.push_back(name);
    }
    return names;
}

} // namespace

VImportTexture& VImportedModel::AddTexture(std::string_view path)
{
    // The returned reference holds only until the list grows again.
    VImportTexture& record = m_textures.emplace_back();
    record.name = AfterLast(path, '/');
    record.path = path;
    record.texture = Owner()->LoadTexture(path);
    return record;
}

bool VImportedModel::RetextureGroup(std::string_view groupName, std::string_view textureName, std::string_view fileName)
{
    const VImportTexture* found = textureName.empty() ? nullptr : FindTexture(textureName);
    // Nothing has been changed yet when the texture is unknown.
    if (!found)
        return false;
    // Kept as an index and a copied handle, because AddTexture may move the records and leave
    // `found` and `oldPath` dangling.
    const size_t oldSlot = static_cast<size_t>(found - m_textures.data());
    const int oldTexture = found->texture;

    const std::string& oldPath = found->path;
    const size_t slash = oldPath.rfind('/');
    // The new file is taken from the old one's folder: "skins/old.tga" and "new.tga" give
    // "skins/new.tga".
    const std::string newPath =
        slash == oldPath.npos ? std::string(fileName) : oldPath.substr(0, slash + 1) + std::string(fileName);
    const VImportTexture* existing = FindTexture(fileName);
    // When no record exists, the list's present size is the index that AddTexture is about to
    // fill.
    const size_t newSlot = existing ? static_cast<size_t>(existing - m_textures.data()) : m_textures.size();
    if (!existing)
        AddTexture(newPath);

    const std::string key(AfterLast(groupName, '/'));
    std::vector<VMeshGroup>& groups = MeshGroupList();
    const auto reused = std::find_if(groups.begin(), groups.end(), [&](const VMeshGroup& g) { return g.name == key; });
    // Starting from a copy lets a reused group keep the fields that are not set here.
    VMeshGroup group = reused != groups.end() ? *reused : VMeshGroup();
    group.name = key;
    group.materialName = AfterFirst(fileName, '/');
    group.texture = m_textures[newSlot].texture;
    group.rect.uOffset = group.rect.vOffset = 0.0f;

    const std::vector<VMesh*> meshes =
        RootFrame() ? RootFrame()->CollectMeshesByTexture(oldTexture) : std::vector<VMesh*>();
    // The group takes its id from the first mesh that shows the old texture, and both records
    // store its low byte, so an id of 300 is stored as 44. Without such a mesh the ids stay as
    // they are.
    if (!meshes.empty()) {
        group.groupId = meshes.front()->groupId;
        const auto idByte = static_cast<uint8_t>(group.groupId & 0xFF);
        m_textures[newSlot].groupId = idByte;
        m_textures[oldSlot].groupId = idByte;
    }
    if (reused != groups.end())
        *reused = std::move(group);
    else
        groups.push_back(std::move(group));
    return true;
}

void VImportedModel::RemoveMeshGroup(std::string_view name)
{
    std::vector<VMeshGroup>& groups = MeshGroupList();
    // The name is compared as given, while RetextureGroup stores only what follows the last '/',
    // so a group made as "body/arm" is found as "arm".
    const auto found = std::find_if(groups.begin(), groups.end(), [&](const VMeshGroup& g) { return g.name == name; });
    if (found != groups.end())
        groups.erase(found);
}

void VImportedModel::SetGroupName(std::string_view name, std::string_view text)
{
    std::vector<VMeshGroup>& groups = MeshGroupList();
    const auto found = std::find_if(groups.begin(), groups.end(), [&](const VMeshGroup& g) { return g.name == name; });
    if (found != groups.end())
        found->name = text.substr(0, kMaxGroupName);
}

bool VImportedModel::SetAtlasExclusion(std::string_view path, int value)
{
    // Records are named without their folder, so only the file name of the path counts.
    VImportTexture* texture = FindTexture(AfterLast(path, '/'));
    if (!texture)
        return false;
    // Only the low byte is kept: 256 becomes 0.
    texture->atlasExclusion = static_cast<uint8_t>(value & 0xFF);
    return true;
}

std::vector<std::string> VImportedModel::ListTextureNames() const
{
    // Colour records are listed too, under the name "null".
    return ListNames(m_textures, [](const VImportTexture& texture) -> const std::string& { return texture.name; });
}

std::vector<std::string> VImportedModel::ListGroupNames() const
{
    return ListNames(MeshGroupList(), [](const VMeshGroup& group) -> const std::string& { return group.name; });
}
