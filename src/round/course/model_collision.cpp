/*
 * Turns a placed object's record and its optional model into the plain data that the collision
 * world works on. The record's facts are copied first and are all that a missing or rootless model
 * yields. The model is then posed twice: at identity, to collect meshes in object space, and at
 * the record's matrix, to collect the character zones in world space. Both passes read the frames'
 * current matrices, so neither can be moved across a pose change.
 */
#include "round/course/model_collision.h"

#include "base/format.h"
#include "base/scan.h"
#include "base/text.h"
#include "engine/core/devices/draw_state.h"
#include "engine/core/devices/primitive_flags.h"
#include "engine/model/model.h"

// These two asserts let MakeCollisionSource mask the bits out of the model's words and store them
// unchanged; if the values drifted apart, a translation would be needed there.
static_assert(kMeshDoubleSided == BufferFlag::kTwoSided,
              "the collision world reads the two-sided bit as the model keeps it");
static_assert(kMeshNoSweep == Prim::kAddSecondTexture,
              "a mesh drawn with its second texture added takes no part in the objects' sweeps");

namespace {

const VCollisionItem* ItemOn(const VModel& model, const VFrame* frame)
{
    if (!frame)
        return nullptr;
    // Matched by frame pointer, not by name; the first item on the frame wins.
    for (const VCollisionItem& item : model.CollisionItems()) {
        if (item.frame == frame)
            return &item;
    }
    return nullptr;
}

/// The mesh's corners in its own frame's space; a bound vertex is stored in another frame's.
std::vector<Vec3> PositionsInFrame(const VMesh& mesh, const VFrame& owner)
{
    std::vector<Vec3> positions(mesh.positions.begin(), mesh.positions.end());
    // The bound vertices are the first boundCount ones. Each goes out through its own frame's
    // matrix and back through the owner's inverse, so that the whole array shares one space.
    if (mesh.boundCount > 0) {
        const Matrix43 toOwner = owner.world.Inverse();
        for (size_t i = 0; i < mesh.boundCount && i < positions.size(); ++i)
            positions[i] = toOwner.TransformPoint(mesh.FrameOf(i, owner).world.TransformPoint(positions[i]));
    }
    return positions;
}

} // namespace

CollisionObjectSource MakeCollisionSource(const HoleObjectRecord& record, VModel* model)
{
    CollisionObjectSource source;
    source.kind = record.Kind();
    source.world = record.world;
    source.box = record.box;
    source.secondBox = record.secondBox;
    source.secondName = record.secondName.Str();
    source.hasModel = model != nullptr;
    if (!model || !model->RootFrame())
        return source;

    source.animationLength = model->GetMotionLength();
    // Any frame whose name holds "abv" ("abv_crown") makes it a model of "abv" frames.
    source.hasAbvFrame = model->FindFrameInSkeleton("abv") != nullptr;
    if (const VCollisionItem* centre = ItemOn(*model, model->FindFrame("center"))) {
        ScanKeyValue(centre->box.extraText, "*wind", "%f", &source.windFactor);
        // The mode is stored only when the key is found, so an object without it keeps the
        // source's default. The cast keeps the low eight bits.
        int32_t mode = 0;
        if (ScanKeyValue(centre->box.extraText, "*nocol", "%d", &mode))
            source.collisionMode = static_cast<uint8_t>(mode);
    }

    // The frames at rest, in the object's own space.
    model->SetWorldMatrix(nullptr, Matrix43::Identity());
    // The frames' world matrices are stale until this runs; with an identity root they come out
    // relative to the object.
    model->UpdateTransforms(nullptr);
    model->RootFrame()->ForEach([&](const VFrame& frame) {
        // The name is lowered first, so "ABV_Crown" counts too. The test looks at this frame's own
        // name, not at its parents.
        const bool abv = Contains(ToLowerAscii(frame.Name()), "abv");
        for (const auto& mesh : frame.meshes) {
            CollisionMesh& collision = source.meshes.emplace_back();
            collision.positions = PositionsInFrame(*mesh, frame);
            collision.indices.assign(mesh->indices.begin(), mesh->indices.end());
            collision.flags = (mesh->extraFlags & BufferFlag::kTwoSided) | (mesh->flagsWord & kMeshNoSweep);
            collision.textureHandle = static_cast<uint32_t>(mesh->materialTexture);
            collision.frame = frame.world;
            collision.abvFrame = abv;
        }
    });

    // From here on the frames are in world space, which is what the zones below store.
    model->SetWorldMatrix(nullptr, record.world);
    model->UpdateTransforms(nullptr);
    // The numbering must have no gap: with "char0", "char1" and "char3" the search ends at 2 and
    // gives two zones. A zone frame without an item still counts, with a default box.
    for (int i = 0;; ++i) {
        const VFrame* zone = model->FindFrame(FormatText("char%d", i));
        if (!zone)
            break;
        const VCollisionItem* item = ItemOn(*model, zone);
        source.characterZones.push_back({item ? item->box.bounds : BoundingBox{}, zone->world});
    }
    return source;
}
