// The mesh items of an object: its vertices with their bones, its faces, texture coordinates and normals.
#include "engine/model/import/ase_importer.h"

#include "base/text.h"

#include <algorithm>
#include <cmath>

namespace {

// The fewest bytes of text that one record of a list takes.
constexpr size_t kSmallestVertex = 16;
constexpr size_t kSmallestFace = 24;
constexpr size_t kSmallestTexCoord = 12;

/// Weights that sum to this end a blended line.
constexpr float kWholeWeight = 1.0f;
// Compared with a weight's magnitude, so a clearly negative weight is not taken for nothing.
constexpr float kNoWeight = 0.00001f;
/// The weight of a blended entry begins this far after the quote that ends its bone's name.
constexpr size_t kWeightOffset = 2;

constexpr char kQuote = '"';

/// The seam value that follows a vertex on its line, after a star.
constexpr std::string_view kWeightWord = "WEIGHT";
constexpr std::string_view kBlendedWord = "*BLENDED_TYPE";
constexpr std::string_view kRigidWord = "*RIGID_TYPE";
constexpr std::string_view kMaterialIdWord = "MESH_MTLID";

bool IsLineEnd(int c)
{
    return c == '\n' || c == '\r';
}

/// The entries of a blended line, as written: a quoted bone name and a weight after it, until the weights reach 1.
std::vector<VAseInfluence> ParseBlendedLine(std::string_view line)
{
    std::vector<VAseInfluence> entries;
    float sum = 0.0f;
    size_t next = 0;
    // With A 0.7 and B 0.5 the sum passes 1 at B, and both are returned as written; entries after
    // B are not read.
    while (entries.size() < AseLimit::kBlendedEntries) {
        const size_t open = line.find(kQuote, next);
        if (open == line.npos)
            break;
        // Without a closing quote the name runs to the end of the line.
        const size_t close = std::min(line.find(kQuote, open + 1), line.size());
        const std::string_view name = line.substr(open + 1, close - open - 1);
        // The limit keeps the start within the line, since substr throws beyond its end. A missing
        // weight leaves an empty text to parse.
        const size_t weightAt = std::min(close + kWeightOffset, line.size());
        float weight = LeadingFloat(line.substr(weightAt));
        // One such value would spoil the sum, and with it the remainder given to the last entry.
        if (!std::isfinite(weight))
            weight = 0.0f;
        entries.push_back({std::string(name.substr(0, AseLimit::kBoneName)), nullptr, nullptr, weight});
        next = std::min(close + 1, line.size());
        sum += weight;
        if (sum >= kWholeWeight)
            return entries;
    }
    // Reached when the line or the entry limit ends before the weights make 1. The last entry
    // takes the rest: 0.5 and 0.3 become 0.5 and 0.5.
    if (!entries.empty())
        entries.back().weight += kWholeWeight - sum;
    return entries;
}

/// Each bone once, with the weight of all its entries; without the bones that weigh nothing.
void MergeEntries(std::vector<VAseInfluence>& entries)
{
    // The first entry of a bone gathers the later ones, which then weigh 0 and are erased below. A
    // 0.25, B 0.5, A 0.25 becomes A 0.5, B 0.5.
    for (size_t i = 0; i < entries.size(); ++i) {
        for (size_t j = i + 1; j < entries.size(); ++j) {
            if (entries[j].boneName == entries[i].boneName) {
                entries[i].weight += entries[j].weight;
                entries[j].weight = 0.0f;
            }
        }
    }
    std::erase_if(entries, [](const VAseInfluence& entry) { return std::fabs(entry.weight) < kNoWeight; });
}

} // namespace

// Heaviest first. Equal weights go by name, so once each bone occurs only once the order does not
// depend on how the line listed them.
bool VAseCompareInfluences(const VAseInfluence& a, const VAseInfluence& b)
{
    if (a.weight != b.weight)
        return a.weight > b.weight;
    return a.boneName < b.boneName;
}

void VAseImporter::ReadVertexCount()
{
    VAseNode* node = Node();
    const std::optional<size_t> count = node ? ReadCount(kSmallestVertex) : std::nullopt;
    if (count)
        node->vertices.assign(*count, {});
}

void VAseImporter::ReadFaceCount()
{
    VAseNode* node = Node();
    const std::optional<size_t> count = node ? ReadCount(kSmallestFace) : std::nullopt;
    if (count)
        node->faces.assign(*count, {});
    // The number pointed into the former list of faces; a normal must name its face anew.
    m_currentFace.reset();
}

// The part that both kinds of vertex line share. Null means that a failure has been recorded, by
// Node or by ReadIndex, and the caller has nothing to fill.
VAseVertex* VAseImporter::ReadVertexPosition()
{
    VAseNode* node = Node();
    const std::optional<size_t> index = node ? ReadIndex(node->vertices.size(), "a vertex") : std::nullopt;
    if (!index)
        return nullptr;
    VAseVertex& vertex = node->vertices[*index];
    vertex.modelPosition = ReadSwapped();
    return &vertex;
}

void VAseImporter::ReadVertex()
{
    VAseVertex* read = ReadVertexPosition();
    if (!read)
        return;
    VAseVertex& vertex = *read;
    // A plain vertex hangs on its own object, whose name is cut to the length allowed for bone
    // names.
    vertex.boneName = m_nodes.back()->name.substr(0, AseLimit::kBoneName);
    vertex.influences.clear();
    vertex.bone = nullptr;
    ReadLineEnd(vertex);
}

void VAseImporter::ReadPhysiqueVertex()
{
    VAseVertex* read = ReadVertexPosition();
    if (!read)
        return;
    VAseVertex& vertex = *read;
    const std::string_view type = m_stream->ReadWord();
    if (type == kBlendedWord) {
        ReadBlendedInfluences(vertex);
    } else {
        // With any other type word the vertex keeps the bone and influences that it had.
        if (type == kRigidWord) {
            vertex.boneName = m_stream->ReadQuoted(AseLimit::kBoneName);
            vertex.influences.clear();
        }
        ReadLineEnd(vertex);
    }
    // The name may have changed, so a pointer found for the old one must not stay.
    vertex.bone = nullptr;
}

void VAseImporter::ReadBlendedInfluences(VAseVertex& vertex)
{
    int ending = 0;
    const std::string_view line = m_stream->ReadLine(ending);
    // When the line's end has been taken with it, nothing on the next line can be the seam's.
    if (IsLineEnd(ending))
        vertex.seamValue = kNoSeam;
    else
        ReadLineEnd(vertex);

    std::vector<VAseInfluence> entries = ParseBlendedLine(line.substr(0, AseLimit::kBlendedLine));
    MergeEntries(entries);
    // No entry was found, or none weighs anything: the vertex keeps its earlier bone name.
    if (entries.empty()) {
        vertex.influences.clear();
        return;
    }
    vertex.boneName = entries.front().boneName;
    // A single bone needs no list; an empty one means that `boneName` alone moves the vertex.
    if (entries.size() == 1) {
        vertex.influences.clear();
        return;
    }
    std::sort(entries.begin(), entries.end(), VAseCompareInfluences);
    // Now the heaviest bone, no longer the first one written: A 0.3, B 0.7 gives B.
    vertex.boneName = entries.front().boneName;
    vertex.influences = std::move(entries);
}

// A line that ends here has no seam value, while the end of the data or another word leaves the
// value as it was. The star is taken by Get, so the word that follows it is compared without one.
void VAseImporter::ReadLineEnd(VAseVertex& vertex)
{
    int c = m_stream->Get();
    while (c == ' ' || c == '\t')
        c = m_stream->Get();
    if (IsLineEnd(c)) {
        vertex.seamValue = kNoSeam;
        return;
    }
    if (c == AseStream::kEndOfData)
        return;
    const std::string_view rest = m_stream->ReadWord();
    if (c == '*' && rest == kWeightWord)
        vertex.seamValue = m_stream->ReadFloat();
}

void VAseImporter::ReadFace()
{
    VAseNode* node = Node();
    const std::optional<size_t> index = node ? ReadIndex(node->faces.size(), "a face") : std::nullopt;
    if (!index)
        return;
    // Gathered aside, so that a bad vertex number leaves the face untouched.
    std::array<int, 3> corners{};
    // Skips the word after the face's number; each corner then has a label before its vertex
    // number.
    m_stream->ReadWord();
    for (int& corner : corners) {
        m_stream->ReadWord();
        corner = m_stream->ReadInt();
        if (corner < 0 || static_cast<size_t>(corner) >= node->vertices.size()) {
            Fail("a face's vertex number is out of range");
            return;
        }
    }
    VAseFace& face = node->faces[*index];
    face.corners[0].vertex = corners[0];
    // Exchanging y and z in ReadSwapped mirrors the model, which would turn every face around.
    // Exchanging two corners turns it back: 0, 1, 2 is stored as 0, 2, 1.
    face.corners[1].vertex = corners[2];
    face.corners[2].vertex = corners[1];

    // The rest of the line is searched for the material number; without one the face keeps the
    // number it has.
    for (int c = m_stream->Get(); c != '\n' && c != AseStream::kEndOfData; c = m_stream->Get())
        if (c == '*' && m_stream->ReadWord() == kMaterialIdWord)
            face.materialId = m_stream->ReadInt();
}

void VAseImporter::ReadTexCoordCount()
{
    const std::optional<size_t> count = ReadCount(kSmallestTexCoord);
    // The list belongs to the importer, not to one object. It is renewed only for a larger count,
    // and a smaller one leaves its size and values alone.
    if (count && *count > m_texCoords.size())
        m_texCoords.assign(*count, {});
}

void VAseImporter::ReadTexCoord()
{
    const std::optional<size_t> index = ReadIndex(m_texCoords.size(), "a texture vertex");
    if (!index)
        return;
    const float u = m_stream->ReadFloat();
    const float v = m_stream->ReadFloat();
    m_texCoords[*index] = {u, v};
}

void VAseImporter::ReadTexFace()
{
    VAseNode* node = Node();
    const std::optional<size_t> index = node ? ReadIndex(node->faces.size(), "a texture face") : std::nullopt;
    if (!index)
        return;
    // The face is written only once all three numbers have proved valid.
    std::array<size_t, 3> pairs{};
    for (size_t& pair : pairs) {
        const std::optional<size_t> read = ReadIndex(m_texCoords.size(), "a texture vertex");
        if (!read)
            return;
        pair = *read;
    }
    VAseFace& face = node->faces[*index];
    // The same exchange of corners as in ReadFace; otherwise two corners would get each other's
    // coordinates.
    for (const auto& [corner, pair] : {std::pair{0, pairs[0]}, {1, pairs[2]}, {2, pairs[1]}}) {
        face.corners[corner].u = m_texCoords[pair][0];
        // Values are copied, not numbers, so the coordinates must have been read before the face
        // that uses them. v is turned over: 0.25 becomes 0.75.
        face.corners[corner].v = 1.0f - m_texCoords[pair][1];
    }
}

void VAseImporter::ReadFaceNormal()
{
    VAseNode* node = Node();
    // Only the face's number is kept, for the vertex normals that follow it.
    if (const std::optional<size_t> index = node ? ReadIndex(node->faces.size(), "a face") : std::nullopt)
        m_currentFace = *index;
}

void VAseImporter::ReadVertexNormal()
{
    VAseNode* node = Node();
    if (!node)
        return;
    if (!m_currentFace || *m_currentFace >= node->faces.size()) {
        Fail("a vertex normal comes before its face");
        return;
    }
    const int vertex = m_stream->ReadInt();
    const Vec3 normal = ReadSwapped();
    // Corners are matched by vertex number, so their exchanged order does not matter. A normal for
    // a vertex that the face lacks changes nothing.
    for (VAseCorner& corner : node->faces[*m_currentFace].corners)
        if (corner.vertex == vertex)
            corner.normal = normal;
}
