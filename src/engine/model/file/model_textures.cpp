/*
 * Turns texture records into materials and gives each one either a texture of its own or a place
 * on an atlas page. MaterialOf reads the mode characters, which also decide whether a picture may
 * be packed. Pictures to be packed are gathered over all records and handed to the atlas together,
 * so their materials are completed last. What the materials use is noted in the ModelTextures
 * object, which must outlive their use, as its destructor gives everything back.
 */
#include "engine/model/file/model_textures.h"

#include "base/text.h"
#include "engine/core/devices/draw_state.h"
#include "engine/core/devices/primitive_flags.h"
#include "engine/core/resources/resource_manager.h"

#include <algorithm>

namespace {

constexpr std::string_view kNoTexture = "null";
constexpr std::string_view kTwoSidedMark = "2#";
constexpr char kBlendedMask = '[';
constexpr char kCutOut = '{';

/// Of the black picture that stands in for one that cannot be loaded.
constexpr int kPlaceholderSize = 32;

/// What a character at the start of a texture's name asks for.
struct Mode {
    char character;
    VMaterialKind kind = VMaterialKind::Plain;
    uint32_t renderFlags = 0;
    uint32_t lightingFlags = 0;
    bool packable = false;
};

constexpr Mode kModes[] = {
    {.character = '!', .kind = VMaterialKind::Highlight},
    {.character = '@', .kind = VMaterialKind::SphereMap},
    {.character = '+', .renderFlags = Prim::kDeferred, .lightingFlags = BufferFlag::kFullWhite},
    {.character = kBlendedMask, .renderFlags = Prim::kDeferred},
    {.character = ']', .renderFlags = Prim::kAlphaTest, .lightingFlags = BufferFlag::kUnlit},
    {.character = kCutOut, .renderFlags = Prim::kAlphaTest},
    {.character = '}', .renderFlags = Prim::kSortedTranslucent | Prim::kBlendDarken},
    {.character = '~', .renderFlags = Prim::kSortedTranslucent | Prim::kBlendAdd, .packable = true},
};

const Mode* FindMode(char character)
{
    for (const Mode& mode : kModes)
        if (mode.character == character)
            return &mode;
    return nullptr;
}

/// All of a material but its texture.
VMaterial MaterialOf(const ModelTextureRecord& record, bool cutOutMasks)
{
    VMaterial material = {.name = record.name, .colour = record.colour, .groupId = record.groupId};
    if (record.name == kNoTexture)
        return material;
    if (Contains(record.name, kTwoSidedMark))
        material.lightingFlags = BufferFlag::kTwoSided;

    // A mode character in first place rules out packing unless some mode allows it again: "~glow"
    // may be packed, "[leaf" may not. One that comes second or third does not rule it out.
    bool packable = !FindMode(record.modeBytes.front());
    for (const char character : record.modeBytes) {
        // With `cutOutMasks`, "[" gets the alpha test of "{" instead of being deferred.
        const Mode* const mode = FindMode(cutOutMasks && character == kBlendedMask ? kCutOut : character);
        if (!mode)
            continue;
        // The last character that names a kind wins, while the flags of all of them add up.
        if (mode->kind != VMaterialKind::Plain)
            material.kind = mode->kind;
        material.renderFlags |= mode->renderFlags;
        material.lightingFlags |= mode->lightingFlags;
        packable |= mode->packable;
    }
    material.atlasCandidate =
        packable && !record.neverPacked && material.kind != VMaterialKind::Highlight && !Contains(record.name, ".dds");
    return material;
}

/// What is cut out by its mask is filed under the name of the masked picture.
std::string FileNameOf(const ModelTextureRecord& record, bool cutOutMasks)
{
    std::string name = record.name;
    // A view into `name`, so the replacement changes it in place: "{leaf" becomes "[leaf". The
    // limit keeps the view inside names of fewer than three characters.
    const std::span<char> modes = std::span(name).first(std::min(name.size(), ModelTextureRecord::kModeBytes));
    if (cutOutMasks)
        std::replace(modes.begin(), modes.end(), kCutOut, kBlendedMask);
    return name;
}

} // namespace

ModelTextures::~ModelTextures()
{
    // Atlas textures are not in this list, since their pages release them once the entries are
    // dropped.
    for (const int texture : m_textures)
        m_resources.ReleaseTexture(texture);
}

std::vector<VMaterial> ModelTextures::LoadMaterials(std::span<const ModelTextureRecord> records, bool cutOutMasks)
{
    std::vector<VMaterial> materials;
    std::vector<AtlasImage> pending;
    std::vector<size_t> pendingMaterials;
    for (const ModelTextureRecord& record : records) {
        VMaterial& material = materials.emplace_back(MaterialOf(record, cutOutMasks));
        if (record.name == kNoTexture)
            continue;

        const std::string fileName = FileNameOf(record, cutOutMasks);
        // A lone record gains nothing from sharing a page within its model, and a picture that
        // already has a texture of its own keeps using it.
        if (!material.atlasCandidate || records.size() == 1 || m_resources.FindTexture(fileName)) {
            UseTexture(material, m_resources.LoadTexture(fileName));
        } else if (std::unique_ptr<VDib> image = LoadUnlessPackable(material, fileName)) {
            pending.push_back({fileName, std::move(image)});
            // An index is kept because `materials` may reallocate as it grows, which would leave a
            // reference dangling.
            pendingMaterials.push_back(materials.size() - 1);
        }
    }

    // Entries are registered only here, so a file name that comes twice among the pending pictures
    // gets two places.
    const auto entries = AddAtlasEntries(m_resources, pending);
    for (size_t i = 0; i < entries.size(); ++i)
        UseAtlasEntry(materials[pendingMaterials[i]], entries[i]);
    return materials;
}

/// Gives the material its texture, or else hands back its picture to be packed.
std::unique_ptr<VDib> ModelTextures::LoadUnlessPackable(VMaterial& material, const std::string& fileName)
{
    // Another model, or an earlier call, may already hold a placement of this name.
    if (auto entry = FindAtlasEntry(fileName)) {
        UseAtlasEntry(material, std::move(entry));
        return nullptr;
    }

    std::unique_ptr<VDib> image = m_resources.LoadImage(fileName, ScaleClass::AtLevel1);
    // The placeholder is small enough to be packed like any other picture, and is then found under
    // the missing file's name while its entry is held.
    if (!image || !image->Prepare())
        image = std::make_unique<VDib>(kPlaceholderSize, kPlaceholderSize, 8);
    if (SharesAtlasPage(*image))
        return image;
    UseTexture(material, m_resources.CreateTexture(fileName, *image));
    return nullptr;
}

void ModelTextures::UseTexture(VMaterial& material, int texture)
{
    material.texture = texture;
    // Zero stands for no texture and must not reach the release in the destructor. Any other
    // number is added once for each use, and released as often.
    if (texture != 0)
        m_textures.push_back(texture);
}

void ModelTextures::UseAtlasEntry(VMaterial& material, std::shared_ptr<const VAtlasEntry> entry)
{
    material.texture = entry->texture;
    material.rect = entry->rect;
    // Holding the entry keeps the page alive, as the material has only the bare texture number.
    m_atlasEntries.push_back(std::move(entry));
}
