/*
 * Turns the parsed objects of a scene into a finished model, in steps that rely on one another.
 * Parents are linked by name first, then vertices move into the space of the object that carries
 * them, then frames and meshes are built, and last the export lists are filled. The steps share
 * their results through the nodes: placing sets a vertex's bone, frame building sets each node's
 * frame, and binding sets the frames of the influences, which meshes and export records then read.
 * The first fault ends the work and comes back as a text.
 */
#include "engine/model/import/import_finisher.h"

#include "base/text.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>
#include <ranges>

namespace {

/// A model file lists no more bones for one vertex.
constexpr size_t kMaxInfluences = 16;
constexpr float kByteScale = 255.0f;
/// Keys this much of a frame before the first one still count.
constexpr float kHalfFrame = 0.5f;

bool IsFinite(const Matrix43& matrix)
{
    for (const Vec3& row : {matrix.xAxis, matrix.yAxis, matrix.zAxis, matrix.translation})
        if (!std::isfinite(row.x) || !std::isfinite(row.y) || !std::isfinite(row.z))
            return false;
    return true;
}

// Cuts off the fraction rather than rounding, so 0.5 (127.5) gives 127. Weights of 1 or more give
// 255; negative ones and NaN fail both comparisons and give 0, which keeps the cast in range.
uint8_t WeightByte(float weight)
{
    const float scaled = weight * kByteScale;
    return scaled >= kByteScale ? 255 : scaled > 0.0f ? static_cast<uint8_t>(scaled) : 0;
}

/// The order in which an object's faces go to its meshes: by texture. All of them belong to the object's frame.
bool CompareImportedFaces(const VAseFace& a, const VAseFace& b)
{
    // Compares the raw handle, so faces whose bitmap failed to load (negative) stay apart from
    // faces without a texture (0), though both end up untextured.
    return a.look.texture < b.look.texture;
}

VMaterial MaterialOf(const VAseLook& look)
{
    VMaterial material;
    material.colour = look.colour;
    material.renderFlags = look.renderFlags;
    material.lightingFlags = look.lightingFlags;
    // A bitmap that could not be loaded leaves its faces untextured.
    material.texture = std::max(look.texture, 0);
    material.kind = look.kind == 1 ? VMaterialKind::SphereMap : VMaterialKind::Plain;
    return material;
}

} // namespace

bool VAseNode::IsExported() const
{
    return kind == VAseNodeKind::Geometry && !Contains(name, "Bip") && !Contains(name, "Bone") &&
           !Contains(name, "Dummy");
}

bool VAseNode::LeadsChain() const
{
    // The first vertex speaks for the whole object: without influences on it, the object does not
    // count as a skin.
    const bool isSkin = !vertices.empty() && !vertices.front().influences.empty();
    return (Contains(name, "Bip") || Contains(name, "Bone")) && !isSkin;
}

// Takes the influences in the order they are stored, without sorting, and reads their frames, so
// BindInfluences has to run first. Those past the sixteenth are dropped.
std::vector<VLoadInfluence> InfluenceBytes(const VAseVertex& vertex)
{
    std::vector<VLoadInfluence> bytes;
    int sum = 0;
    for (const VAseInfluence& influence : vertex.influences) {
        if (bytes.size() == kMaxInfluences)
            break;
        bytes.push_back({WeightByte(influence.weight), influence.frame});
        sum += bytes.back().weight;
    }
    // What truncation and dropped influences lost goes to the last entry: 0.5, 0.25 and 0.25
    // become 127, 63 and 63, which is 253, so the last one ends as 65. The byte cannot overflow,
    // because the sum already contains it. A sum above 255 is left as it is.
    if (!bytes.empty() && sum < VExportVertex::kFullWeight)
        bytes.back().weight = static_cast<uint8_t>(bytes.back().weight + VExportVertex::kFullWeight - sum);
    return bytes;
}

VImportFinisher::VImportFinisher(VImportedModel& model, std::vector<std::unique_ptr<VAseNode>>& nodes)
    : m_model(model), m_nodes(nodes)
{
    // The keys are views of the nodes' own names, so neither the nodes nor their names may change
    // while this object is in use. Of several objects with one name the first in list order wins,
    // which is the last one in the text.
    for (const auto& node : InListOrder())
        m_firstByName.try_emplace(node->name, node.get());
}

VAseNode* VImportFinisher::FirstNamed(std::string_view name) const
{
    const auto found = m_firstByName.find(name);
    return found == m_firstByName.end() ? nullptr : found->second;
}

const char* VImportFinisher::Finish()
{
    if (m_nodes.empty())
        return "the scene has no objects";
    LinkParents();
    if (const char* fault = PlaceVertices())
        return fault;
    if (const char* fault = BuildFrames())
        return fault;
    // Must follow BuildFrames, since the records copy the frame pointers that it sets.
    BuildExportRecords();
    m_model.CreateDefaultGroup();
    m_model.SetRenderMode(m_model.RenderMode());
    return nullptr;
}

void VImportFinisher::LinkParents()
{
    for (const auto& node : InListOrder()) {
        // An object without a parent name, or with one that no object has, stays at the top level.
        // Nothing here stops an object from becoming its own ancestor; BuildFrames finds that out.
        VAseNode* parent = node->parentName.empty() ? nullptr : FirstNamed(node->parentName);
        if (!parent)
            continue;
        node->parent = parent;
        std::vector<VAseNode*>& children = parent->children;
        // Keeps the children sorted by name, with equal names in the order they were linked.
        const auto before =
            std::upper_bound(children.begin(), children.end(), node->name,
                             [](const std::string& name, const VAseNode* child) { return name < child->name; });
        children.insert(before, node.get());
    }
}

const char* VImportFinisher::PlaceVertices()
{
    // One inverse for each space, since many vertices share a bone.
    std::unordered_map<const VAseNode*, Matrix43> inverses;
    // The corner check also catches negative indices, which the cast turns into huge ones.
    // BuildImportedMeshes indexes the vertices with these numbers unchecked and relies on it.
    for (const auto& node : InListOrder()) {
        // A later vertex count may have cut the vertices that faces read before it named.
        for (const VAseFace& face : node->faces)
            for (const VAseCorner& corner : face.corners)
                if (static_cast<size_t>(corner.vertex) >= node->vertices.size())
                    return "a face names a vertex that its object lacks";
        for (VAseVertex& vertex : node->vertices) {
            // Stays null when the vertex names its own object or a bone that the scene lacks; the
            // vertex then moves with the object itself.
            vertex.bone = vertex.boneName != node->name ? FirstNamed(vertex.boneName) : nullptr;
            const VAseNode* space = vertex.bone ? vertex.bone : node.get();
            const auto [entry, isNew] = inverses.try_emplace(space);
            if (isNew)
                entry->second = space->matrix.Inverse();
            // An inverse with an infinite or NaN element would spoil every position computed from
            // it.
            if (!IsFinite(entry->second))
                return "an object's matrix cannot be inverted";
            vertex.position = entry->second.TransformPoint(vertex.modelPosition);
        }
    }
    return nullptr;
}

std::unique_ptr<VFrame> VImportFinisher::BuildFrameNode(VAseNode& node, float end, float start) const
{
    auto frame = std::make_unique<VFrame>();
    // The node only borrows the frame. Ownership passes up to the parent frame, or to the caller
    // for a top-level object.
    node.frame = frame.get();
    // At 30 frames a second the slack is 0.5 / 30, about 0.017 s, so with a start of 1 s the
    // samples count from about 0.983 s.
    const float earliest = start - kHalfFrame / m_model.m_frameSpeed;
    // Only leading samples are dropped: after the first one that is late enough, all are kept.
    // Without such a sample the frame gets no keys.
    const auto first = std::find_if(node.samples.begin(), node.samples.end(),
                                    [&](const VKeySample& sample) { return sample.time >= earliest; });
    if (first != node.samples.end())
        frame->BuildKeysFromSamples(std::span(first, node.samples.end()), end, start);
    frame->SetName(node.name);
    // Node matrices are in model space while a frame's is relative to its parent. Without rotation
    // or scale, an object at x = 12 under a parent at x = 10 gets a local x of 2.
    frame->SetLocalMatrix(node.parent ? node.matrix * node.parent->matrix.Inverse() : node.matrix);
    // Each child goes ahead of those built before it.
    for (VAseNode* child : node.children)
        VFrame::SetParent(BuildFrameNode(*child, end, start), *frame);
    return frame;
}

const char* VImportFinisher::BuildFrames()
{
    // The top-level objects in the order their frames will have as siblings; the front one becomes
    // the root. A chain leader goes to the front, any other object right behind it. Plain A, B and
    // C followed by a leader L give A, then A B, then A C B, then L A C B.
    std::vector<VAseNode*> chain;
    for (const auto& node : InListOrder()) {
        if (node->parent)
            continue;
        if (!chain.empty() && node->LeadsChain())
            chain.insert(chain.begin(), node.get());
        else
            chain.insert(chain.begin() + std::min<size_t>(chain.size(), 1), node.get());
    }
    if (chain.empty())
        return "every object has a parent";

    // Read before the timeline is shortened below, because the keys are still timed on the old
    // one.
    const float end = m_model.TimelineLength();
    const std::optional<float> firstTick = m_model.m_firstKeyTick;
    // With 160 ticks to a frame and 30 frames a second, a first key at tick 4800 is frame 30, or 1
    // s, and a timeline of 3 s shrinks to 2 s. Without a first key, or with a negative one,
    // nothing is cut.
    const float start =
        firstTick && *firstTick >= 0 ? *firstTick / m_model.m_ticksPerFrame / m_model.m_frameSpeed : 0.0f;
    m_model.SetTimelineLength(end - start);

    std::unique_ptr<VFrame> root = BuildFrameNode(*chain.front(), end, start);
    VFrame* last = root.get();
    for (VAseNode* node : std::span(chain).subspan(1)) {
        last->InsertSiblingsAfter(BuildFrameNode(*node, end, start), true);
        // Moving on to the frame just linked keeps the siblings in the order of the chain.
        last = last->NextSibling();
    }
    // Frames were built only for top-level objects and what hangs below them. Objects that are
    // each other's parents are reached from neither, so their frames are still null, and the code
    // below would follow those pointers.
    for (const auto& node : m_nodes)
        if (!node->frame)
            return "an object is its own ancestor";

    root->UpdateTransforms(Matrix43::Identity(), nullptr, 1.0f, 0);
    m_model.AdoptFrames(std::move(root));
    // Starts only when the whole tree stands, because an object's influences may name a bone
    // anywhere in it.
    for (const auto& node : InListOrder()) {
        if (!node->IsExported())
            continue;
        BindInfluences(*node, *m_model.RootFrame());
        if (const char* fault = BuildImportedMeshes(*node))
            return fault;
    }
    return nullptr;
}

void VImportFinisher::BindInfluences(VAseNode& node, VFrame& root)
{
    for (VAseVertex& vertex : node.vertices) {
        for (VAseInfluence& influence : vertex.influences) {
            influence.node = FirstNamed(influence.boneName);
            influence.frame = root.FindByName(influence.boneName);
            // A bone that the scene lacks leaves its share with the object itself.
            if (!influence.frame)
                influence.frame = node.frame;
        }
    }
}

const char* VImportFinisher::BuildImportedMeshes(VAseNode& node)
{
    if (node.faces.empty())
        return nullptr;
    // The mesh builder gets model space positions, unlike the export records, which take the
    // positions that PlaceVertices computed.
    std::vector<VLoadVertex> vertices;
    vertices.reserve(node.vertices.size());
    for (const VAseVertex& vertex : node.vertices) {
        std::vector<VLoadInfluence> influences;
        if (!vertex.influences.empty())
            influences = InfluenceBytes(vertex);
        vertices.push_back({vertex.modelPosition, vertex.seamValue, std::move(influences)});
    }

    // Sized once and not grown afterwards, since the lists below hold pointers to its elements.
    std::vector<VLoadFace> faces(node.faces.size());
    for (size_t i = 0; i < faces.size(); ++i) {
        for (size_t c = 0; c < 3; ++c) {
            const VAseCorner& corner = node.faces[i].corners[c];
            const VAseNode* bone = node.vertices[corner.vertex].bone;
            VFrame* frame = bone ? bone->frame : node.frame;
            faces[i].corners[c] = {static_cast<uint32_t>(corner.vertex), corner.normal, {corner.u, corner.v}, frame};
        }
    }

    // One mesh for each texture, in the order of the textures' handles; the last one comes first.
    std::vector<size_t> order(faces.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // A stable sort, so that faces with the same texture keep their order in the object.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return CompareImportedFaces(node.faces[a], node.faces[b]); });
    // A deque leaves its elements in place as it grows at the end; in a vector the pointers kept
    // in the faces would dangle.
    std::deque<VMaterial> materials; ///< one for each mesh, where its faces point
    for (auto run = order.begin(); run != order.end();) {
        // Textures 5, 3, 5 sort to the faces 1, 0, 2 and give the runs {1} and {0, 2}. As each
        // mesh goes to the front, the one for texture 5 ends up first.
        const int texture = node.faces[*run].look.texture;
        const auto runEnd =
            std::find_if(run, order.end(), [&](size_t i) { return node.faces[i].look.texture != texture; });
        // The first face of the run decides colour, flags and kind for the whole mesh; differences
        // among the others do not split it.
        const VMaterial& material = materials.emplace_back(MaterialOf(node.faces[*run].look));
        std::vector<const VLoadFace*> list;
        for (auto i = run; i != runEnd; ++i) {
            faces[*i].material = &material;
            list.push_back(&faces[*i]);
        }
        std::unique_ptr<VMesh> mesh = BuildMesh(*node.frame, vertices, list, VCornerMerge::Imported);
        if (!mesh)
            return "a mesh has too many vertices";
        node.frame->meshes.insert(node.frame->meshes.begin(), std::move(mesh));
        run = runEnd;
    }
    return nullptr;
}

void VImportFinisher::BuildExportRecords()
{
    size_t vertexTotal = 0;
    size_t faceTotal = 0;
    for (const auto& node : m_nodes) {
        if (node->IsExported()) {
            vertexTotal += node->vertices.size();
            faceTotal += node->faces.size();
        }
    }
    m_model.m_vertices.reserve(vertexTotal);
    m_model.m_faces.reserve(faceTotal);

    for (const auto& node : InListOrder()) {
        if (!node->IsExported())
            continue;
        // Written before the object's vertices and faces are added, so the current list sizes are
        // its first indices. After a part with 8 vertices and 12 faces, the next one starts at 8
        // and 12.
        m_model.m_parts.push_back({static_cast<int>(m_model.m_vertices.size()), static_cast<int>(node->vertices.size()),
                                   static_cast<int>(m_model.m_faces.size()), static_cast<int>(node->faces.size()),
                                   node->name, node->parentName, node->matrix});

        node->firstExportVertex = static_cast<int>(m_model.m_vertices.size());
        for (const VAseVertex& vertex : node->vertices) {
            VExportVertex& entry = m_model.m_vertices.emplace_back();
            entry.position = vertex.position;
            entry.seamValue = vertex.seamValue;
            if (!vertex.influences.empty()) {
                // A weight of 0 together with a null frame marks a vertex that is moved by its
                // influences.
                entry.weight = 0;
                entry.influences = InfluenceBytes(vertex);
            } else {
                entry.frame = vertex.bone ? vertex.bone->frame : node->frame;
            }
        }

        for (const VAseFace& face : node->faces) {
            VExportFace& entry = m_model.m_faces.emplace_back();
            const int slot = TextureSlotOf(face.look);
            for (size_t c = 0; c < 3; ++c) {
                const VAseCorner& corner = face.corners[c];
                // Corners count from the start of the whole list: vertex 2 of an object that
                // starts at 100 becomes 102.
                entry.corners[c] = {node->firstExportVertex + corner.vertex, corner.normal, corner.u, corner.v, slot};
            }
        }
    }
}

// Finds the record that a face refers to, and adds one for a colour not met before, so untextured
// faces of one colour share a slot.
int VImportFinisher::TextureSlotOf(const VAseLook& look)
{
    std::vector<VImportTexture>& textures = m_model.m_textures;
    for (size_t i = 0; i < textures.size(); ++i) {
        const VImportTexture& record = textures[i];
        const bool sameColour = record.texture == 0 && look.texture == 0 && record.colour == look.colour;
        if (sameColour || (record.texture > 0 && record.texture == look.texture))
            return static_cast<int>(i);
    }
    // A texture that failed to load has a negative handle and matches no record, so its faces get
    // -1.
    if (look.texture != 0)
        return -1;
    VImportTexture& colour = textures.emplace_back();
    colour.name = colour.path = "null";
    colour.colour = look.colour;
    // Keeps FindTexture from returning a colour record for the name "null".
    colour.listed = false;
    return static_cast<int>(textures.size() - 1);
}
