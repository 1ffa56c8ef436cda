// The material list, the textures that its bitmaps name, and how an object's faces take a material.
#include "engine/model/import/ase_importer.h"

#include "base/encoding.h"
#include "base/format.h"
#include "base/text.h"
#include "engine/core/resources/resource_manager.h"
#include "platform/message_box.h"

#include <climits>
#include <cmath>

namespace {

// The floor given to ReadCount for materials and sub-materials alike, so a count that the text
// cannot hold fails before a list is sized by it.
constexpr size_t kSmallestMaterial = 8;
constexpr float kByteScale = 255.0f;
constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kAlphaShift = 24;
constexpr uint32_t kRgbMask = 0x00FFFFFF;

namespace BitmapFlag {
constexpr uint32_t kLitTwice = 0x1000; ///< lighting, for a path with "2#"
constexpr uint32_t kMaskedRender = 0x400000;
constexpr uint32_t kMaskedLighting = 0x200;
constexpr uint32_t kCutOutRender = 0x80000000;
constexpr uint32_t kCutOutLighting = 0x4;
constexpr uint32_t kAdditiveRender = 0x1C00000;
constexpr uint32_t kBlendedRender = 0xC00000;
} // namespace BitmapFlag

constexpr size_t kModeCharacters = 2;
constexpr int kReflectionKind = 1;

/// The low 8 bits of value x 255, truncated toward zero; values that no integer holds count as 0.
uint32_t ByteOf(float value)
{
    const float scaled = value * kByteScale;
    // Tested before the cast, because converting a float outside the range of int is undefined.
    // INT_MAX itself rounds up to 2147483648 as a float, hence >= and not >.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= static_cast<float>(INT_MAX))
        return 0;
    // 0.5 gives 127.5 and so 127, 1.0 gives 255. Above that the value wraps and is not clamped:
    // 2.0 gives 510, of which 254 is left.
    return static_cast<uint32_t>(static_cast<int>(scaled)) & 0xFF;
}

/// The last component of a path written with either slash.
std::string_view LastComponent(std::string_view path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == path.npos ? path : path.substr(slash + 1);
}

/// The mode characters at the start of a bitmap's file name.
void ApplyModeCharacters(std::string_view fileName, VAseLook& look)
{
    // The order of the two characters counts, since '+' adds its render bit while '[', ']', '}'
    // and '~' replace the render flags. "]+" ends with 0x80400000, "+]" with 0x80000000 alone; the
    // lighting bits add up either way.
    for (const char mode : fileName.substr(0, kModeCharacters)) {
        switch (mode) {
        case '+':
            look.renderFlags |= BitmapFlag::kMaskedRender;
            look.lightingFlags |= BitmapFlag::kMaskedLighting;
            break;
        case '@': look.kind = kReflectionKind; break;
        case '[': look.renderFlags = BitmapFlag::kMaskedRender; break;
        case ']':
            look.renderFlags = BitmapFlag::kCutOutRender;
            look.lightingFlags |= BitmapFlag::kCutOutLighting;
            break;
        case '}': look.renderFlags = BitmapFlag::kAdditiveRender; break;
        case '~': look.renderFlags = BitmapFlag::kBlendedRender; break;
        default: break;
        }
    }
}

/// Where in the list the reader is: a material, perhaps one of its sub-materials.
struct MaterialPlace {
    // Places are kept as indices because the lists are refilled while reading, which would leave a
    // stored pointer dangling.
    static constexpr size_t kNone = SIZE_MAX;

    size_t material = kNone;
    size_t sub = kNone;
};

} // namespace

// Fills a local list and hands it to m_materials only at the brace that closes the block, so a
// list that fails halfway never replaces the importer's own. Items apply to the material or
// sub-material named last; closing braces do not change that place.
void VAseImporter::ReadMaterials()
{
    std::vector<VAseMaterial> materials;
    MaterialPlace place;
    // The pointer is good only until a count item refills a list, so each case asks again. A null
    // comes with a failure already recorded, which ends the loop.
    const auto current = [&]() -> VAseMaterial* {
        if (place.material == MaterialPlace::kNone) {
            Fail("a material's item comes before its material");
            return nullptr;
        }
        VAseMaterial& material = materials[place.material];
        return place.sub != MaterialPlace::kNone ? &material.subMaterials[place.sub] : &material;
    };

    // Depth starts at 0 because the list's own opening brace is still to be read; the list is
    // complete when a closing brace brings it back to 0.
    for (int depth = 0; depth >= 0 && !Failed();) {
        const int code = m_stream->ReadToken();
        switch (code) {
        case AseToken::kEnd: Fail("the text ends inside the material list"); return;
        case AseToken::kOpen: ++depth; break;
        case AseToken::kClose:
            if (--depth == 0) {
                m_materials = std::move(materials);
                // Kept apart from the list's size, so that an empty list still counts as read.
                m_hasMaterials = true;
                return;
            }
            break;
        case AseCode("*MATERIAL_COUNT"):
            if (const std::optional<size_t> count = ReadCount(kSmallestMaterial)) {
                materials.assign(*count, {});
                // The refill dropped the entries that the old place pointed at.
                place = {};
            }
            break;
        case AseCode("*MATERIAL"):
            if (const std::optional<size_t> index = ReadIndex(materials.size(), "a material")) {
                place = {*index, MaterialPlace::kNone};
                // A VAseMaterial starts with colour 0; naming it here makes it opaque white until
                // its own items say otherwise. Sub-materials get no such start and stay at 0 until
                // their diffuse item.
                materials[*index].look.colour = 0xFFFFFFFF;
            }
            break;
        case AseCode("*MATERIAL_DIFFUSE"):
            if (VAseMaterial* material = current()) {
                // Separate statements fix the order of the three reads. Colours 1.0, 0.5 and 0
                // give 0xFFFF7F00. Alpha is set to opaque here, so a transparency counts only when
                // it comes after the diffuse colour.
                const uint32_t r = ByteOf(m_stream->ReadFloat());
                const uint32_t g = ByteOf(m_stream->ReadFloat());
                const uint32_t b = ByteOf(m_stream->ReadFloat());
                material->look.colour = kOpaque | r << 16 | g << 8 | b;
            }
            break;
        case AseCode("*MATERIAL_TRANSPARENCY"):
            if (VAseMaterial* material = current()) {
                // Transparency is the reverse of alpha: 0.25 gives 63, whose complement is 192,
                // and 0 gives 255, fully opaque.
                const uint32_t alpha = ~ByteOf(m_stream->ReadFloat()) & 0xFF;
                material->look.colour = (material->look.colour & kRgbMask) | alpha << kAlphaShift;
            }
            break;
        case AseCode("*BITMAP"):
            if (VAseMaterial* material = current())
                ReadBitmap(*material);
            break;
        case AseCode("*UVW_U_TILING"):
            if (VAseMaterial* material = current())
                material->uTiling = m_stream->ReadFloat();
            break;
        case AseCode("*UVW_V_TILING"):
            if (VAseMaterial* material = current())
                material->vTiling = m_stream->ReadFloat();
            break;
        case AseCode("*NUMSUBMTLS"):
            // Called for its check alone: past it, place.material is a valid index.
            if (current()) {
                if (const std::optional<size_t> count = ReadCount(kSmallestMaterial)) {
                    // The material that holds them, also when a sub-material's own count comes up.
                    materials[place.material].subMaterials.assign(*count, {});
                    place.sub = MaterialPlace::kNone;
                }
            }
            break;
        case AseCode("*SUBMATERIAL"):
            if (current()) {
                const size_t subCount = materials[place.material].subMaterials.size();
                if (const std::optional<size_t> index = ReadIndex(subCount, "a sub-material"))
                    place.sub = *index;
            }
            break;
        case AseCode("*MAP_DIFFUSE"):
        case AseCode("*MAP_REFLECT"): break;
        // This usually takes only the blank after the word, so the braces of an unhandled block
        // still come through ReadToken and keep the depth right.
        default: m_stream->SkipItem(); break;
        }
    }
}

// Replaces all of the look but its colour, then records the texture for the model. The record
// copies the colour as it stands, so a colour item that follows the bitmap does not reach it.
void VAseImporter::ReadBitmap(VAseMaterial& material)
{
    // Held in a named string because fileName is a view into it.
    const std::string text = m_stream->ReadQuoted(AseLimit::kBitmapPath);
    // Only the file's own name counts: the folders of the computer that wrote the scene mean nothing here.
    const std::string_view fileName = LastComponent(text);
    // None of these names a file; the material keeps the look it had.
    if (fileName.empty() || fileName == "." || fileName == "..")
        return;
    const std::string path = m_folder.empty() ? std::string(fileName) : m_folder + "/" + std::string(fileName);
    if (Contains(path, "_mask"))
        return;

    VAseLook& look = material.look;
    const int handle = m_model.Owner()->LoadTexture(path);
    // A failed load becomes -1, which leaves 0 for a material without a bitmap; ApplyMaterial
    // warns about negative handles only.
    look.texture = handle != 0 ? handle : -1;
    // Cleared first, because ApplyModeCharacters adds bits to what it finds, and those of an
    // earlier bitmap would stay.
    look.kind = 0;
    look.renderFlags = 0;
    look.lightingFlags = Contains(path, "2#") ? BitmapFlag::kLitTwice : 0;
    ApplyModeCharacters(fileName, look);

    VImportTexture record;
    record.name = ToLowerAscii(fileName.substr(0, VImportedModel::kMaxSourceName));
    record.path = path.substr(0, VImportedModel::kMaxSourceName);
    record.colour = look.colour;
    record.texture = look.texture;
    // The lookup uses the shortened lower-case name, and the first record under a name is the one
    // that stays.
    if (!m_model.FindTexture(record.name))
        m_model.m_textures.push_back(std::move(record));
}

// Copies the look into the faces read so far, so the object's faces and texture coordinates must
// come before its material item. The tiling is multiplied into the corners in place, and a second
// call for the same object would scale them again.
void VAseImporter::ApplyMaterial()
{
    VAseNode* node = Node();
    if (!node)
        return;
    if (!m_hasMaterials) {
        Fail("an object names a material before the material list");
        return;
    }
    const std::optional<size_t> index = ReadIndex(m_materials.size(), "a material");
    if (!index)
        return;

    const VAseMaterial& material = m_materials[*index];
    const bool isMulti = !material.subMaterials.empty();
    for (VAseFace& face : node->faces) {
        const size_t subCount = material.subMaterials.size();
        // The remainder keeps the id in range: with 3 sub-materials, id 4 takes number 1. The
        // unsigned cast does the same for negative ids, and isMulti rules out a division by zero.
        const VAseMaterial& applied =
            isMulti ? material.subMaterials[static_cast<uint32_t>(face.materialId) % subCount] : material;
        face.look = applied.look;
        // The flag belongs to the importer, so one import shows at most one message, however many
        // faces lack a texture.
        if (face.look.texture < 0 && !m_warned) {
            const std::string text = FormatText("%s -> %s 에 텍스쳐 없는 %s 사용"_ko, m_path, node->name,
                                                isMulti ? "Multi/Sub material" : "material");
            ShowMessageBox(text, "경고"_ko);
            m_warned = true;
        }
        for (VAseCorner& corner : face.corners) {
            // Tiling starts at 0 in VAseMaterial, so a material that gives none brings its
            // coordinates to 0.
            corner.u *= applied.uTiling;
            corner.v *= applied.vTiling;
        }
    }
}
