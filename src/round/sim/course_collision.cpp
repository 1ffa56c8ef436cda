/*
 * Builds the collision world of a hole and gathers from it what lies near a point, box or segment.
 * Terrain triangles and most objects are filed in a flat grid over x and z, while path movers and
 * animated objects join every object gather from a list of their own. SetTerrain lays the grid and
 * empties the object rows, so it must run before AddObject; StartHole then needs the finished
 * ground, and BeginShot clears what belongs to one shot. Gathers write into shared arrays that the
 * next gather of the same sort overwrites, and a stamp per gather keeps entries from appearing
 * twice.
 */
#include "round/sim/course_collision.h"

#include "base/encoding.h"
#include "base/text.h"
#include "round/sim/sim_math.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t kMaxCells = 1000000;
constexpr size_t kOctantSplit = 511; ///< More triangles than this: eight lists.
constexpr size_t kContactReserve = CCourseCollision::kHardStepLimit + 1;

bool IsFinite(const BoundingBox& box)
{
    for (int axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(box.min[axis]) || !std::isfinite(box.max[axis]))
            return false;
    }
    return true;
}

} // namespace

// Stores the plane so that Dot(normal, p) + d is the signed distance of p: for flat ground at y =
// 5 facing up, d is -5 and a point at y = 8 gives 3. A triangle without area gets a zero normal
// and d = 0. Must be called again whenever the corners change.
void HoleTriangle::UpdatePlane()
{
    const Vec3 cross = Vec3::Cross(corners[2] - corners[1], corners[0] - corners[1]);
    normal = cross.IsNearZero() ? Vec3{} : cross * (1 / cross.Length());
    d = -Vec3::Dot(normal, corners[0]);
}

CCourseCollision::CCourseCollision(CBallState& ball) : m_ball(ball)
{
    // Reserved once for the object's lifetime; the clear in BeginShot keeps the memory.
    contacts.reserve(kContactReserve);
}

CCourseCollision::~CCourseCollision() = default;

// The old layout is released only if it still points here, so a collision world that has since
// taken it over stays linked. Materials are looked up in the layout while triangles are built, so
// it has to be set before SetTerrain and AddObject.
void CCourseCollision::SetLayout(HoleLayout* layout)
{
    if (m_layout && m_layout->Collision() == this)
        m_layout->SetCollision(nullptr);
    m_layout = layout;
    if (m_layout)
        m_layout->SetCollision(this);
}

void CCourseCollision::BuildObjectTriangles(Object& object, bool posed)
{
    // Kinds 1 to 3 wait for their first pose; everything else stands where it was placed.
    object.triangles.clear();
    for (size_t m = 0; m < object.meshes.size(); ++m) {
        const CollisionMesh& mesh = object.meshes[m];
        // A posed frame already leads to world space, while the rest frame still needs the
        // object's matrix.
        const Matrix43 frame = posed ? object.meshFrames[m] : mesh.frame * object.world;
        const HoleMaterial* material = m_layout ? m_layout->MaterialFor(mesh.textureHandle) : nullptr;
        // Indices left over after the last full three are ignored: 7 give two triangles.
        const size_t triangleCount = mesh.indices.size() / 3;
        for (size_t t = 0; t < triangleCount; ++t) {
            Vec3 corners[3];
            for (int k = 0; k < 3; ++k) {
                const uint32_t index = mesh.indices[t * 3 + size_t(k)];
                // An index beyond the positions gives a corner at the origin instead of a read
                // outside the array, and the triangle count stays as the mesh states it.
                corners[k] = index < mesh.positions.size() ? frame.TransformPoint(mesh.positions[index]) : Vec3{};
            }
            HoleTriangle triangle;
            triangle.corners = {corners[0], corners[1], corners[2]};
            triangle.UpdatePlane();
            triangle.doubleSided = mesh.flags & kMeshDoubleSided;
            triangle.textureHandle = material ? material->textureHandle : mesh.textureHandle;
            triangle.surfaceClass = material ? material->surfaceClass : -1;
            // Lets SweepObject find the flags of the mesh a triangle came from; it is an index
            // into this object's own mesh list.
            triangle.mesh = static_cast<int16_t>(m);
            object.triangles.push_back(triangle);
        }
    }
}

// Replaces the whole course. Everything old is cleared before the first check, so a false return
// leaves an empty grid, in which the terrain gathers find nothing.
bool CCourseCollision::SetTerrain(const CollisionObjectSource& terrain)
{
    ClearWaterBoxes();
    m_cells.clear();
    m_terrain.clear();
    m_objects.clear();
    m_movers.clear();
    m_columns = m_rows = 0;
    m_cellEntries = 0;
    // The movers' phases are drawn from here on: every client starts the hole from the same seed.
    randomSeed = 0;

    const BoundingBox& box = terrain.box;
    if (!IsFinite(box) || box.max.x < box.min.x || box.max.z < box.min.z)
        return false;
    // One cell per 20 units, and at least one: a box 100 wide has 1 + 5 = 6 columns. The product
    // is formed in doubles and limited before the casts, so a huge box cannot overflow an int.
    const double columns = 1 + std::trunc(double(box.max.x - box.min.x) * 0.05);
    const double rows = 1 + std::trunc(double(box.max.z - box.min.z) * 0.05);
    if (columns * rows > double(kMaxCells))
        return false;

    m_terrainBox = box;
    m_originX = box.min.x;
    m_originZ = box.min.z;
    m_columns = static_cast<int>(columns);
    m_rows = static_cast<int>(rows);
    m_cells.resize(size_t(m_columns) * size_t(m_rows));

    // A temporary object lends its builder to the terrain, whose triangles are then moved out.
    Object source;
    source.world = terrain.world;
    source.meshes = terrain.meshes;
    BuildObjectTriangles(source, false);
    m_terrain = std::move(source.triangles);
    // A mark of 0 stands for not gathered, as NextStamp leaves no gather with a stamp of 0.
    m_triangleMarks.assign(m_terrain.size(), 0);

    m_floorLevel = 100000.0f;
    for (size_t i = 0; i < m_terrain.size(); ++i) {
        const HoleTriangle& triangle = m_terrain[i];
        const float up = triangle.doubleSided ? sim::Abs(triangle.normal.y) : triangle.normal.y;
        Vec3 low = triangle.corners[0], high = triangle.corners[0];
        for (const Vec3& corner : triangle.corners) {
            low = {std::min(low.x, corner.x), std::min(low.y, corner.y), std::min(low.z, corner.z)};
            high = {std::max(high.x, corner.x), std::max(high.y, corner.y), std::max(high.z, corner.z)};
        }
        // Only nearly flat ground counts for the floor, by the lowest corner of each such
        // triangle. Double-sided ones count whichever way they face.
        if (up > sim::kCosFlat)
            m_floorLevel = std::min(m_floorLevel, low.y);
        const CellRange range = CellsOf(low, high);
        // Entries are claimed before filing. If they run out, the partly filled grid is dropped
        // too, so that no gather works on half a course.
        if (!TakeCellEntries(range)) {
            m_cells.clear();
            m_terrain.clear();
            m_triangleMarks.clear();
            m_columns = m_rows = 0;
            return false;
        }
        for (int row = range.firstRow; row <= range.lastRow; ++row) {
            for (int column = range.firstColumn; column <= range.lastColumn; ++column)
                m_cells[size_t(row) * size_t(m_columns) + size_t(column)].terrain.push_back(int32_t(i));
        }
    }
    // One unit below the lowest flat ground, but measured from no lower than the box: ground at 12
    // over a box bottom of 3 gives 11.
    m_floorLevel = std::max(m_floorLevel, box.min.y) - 1.0f;
    return true;
}

// Gives the old memory back before reserving. It also drops the movers already listed, so it
// belongs before the AddObject calls.
void CCourseCollision::ReserveMovingObjects(size_t count)
{
    m_movers.clear();
    m_movers.shrink_to_fit();
    m_movers.reserve(count);
}

// Claims one entry per cell of the range, or none at all on refusal: rows 2 to 4 and columns 1 to
// 2 cost 3 * 2 = 6. Comparing with what is left, instead of adding first, keeps the sum from
// wrapping.
bool CCourseCollision::TakeCellEntries(const CellRange& range)
{
    const size_t count = size_t(range.lastRow - range.firstRow + 1) * size_t(range.lastColumn - range.firstColumn + 1);
    if (count > kMostCellEntries - m_cellEntries)
        return false;
    m_cellEntries += count;
    return true;
}

// Fills one row of the object table. False means only that the cell entries ran out; a row outside
// the range of int16_t or a source without a model is passed over and still returns true. Rows
// must fit that type because cells and gathers store them so.
bool CCourseCollision::AddObject(int row, const CollisionObjectSource& source)
{
    if (row < 0 || row > INT16_MAX)
        return true;
    // Rows may come with gaps; those in between stay blank and absent, and sweeps skip them.
    if (size_t(row) >= m_objects.size()) {
        m_objects.resize(size_t(row) + 1);
        m_objectMarks.assign(m_objects.size(), 0);
    }
    Object& object = m_objects[size_t(row)];
    object = Object{};
    if (!source.hasModel)
        return true;
    // Path movers and animated objects leave their place, so cells would go stale for them;
    // AddMovingObjectRows brings them into each gather instead. Rotators and kind 4 are filed by
    // their box.
    const bool filed = source.collisionMode != kCollisionNone && source.kind != kObjectPathMover &&
                       source.kind != kObjectAnimated && m_columns > 0;
    const CellRange range = filed ? CellsOf(source.box.min, source.box.max) : CellRange{};
    // Claimed before anything is stored, so a refused object stays absent.
    if (filed && !TakeCellEntries(range))
        return false;
    object.present = true;
    object.kind = source.kind;
    object.collisionMode = source.collisionMode;
    object.windFactor = source.windFactor;
    object.restWorld = source.world;
    object.world = source.world;
    object.box = source.box;
    object.secondBox = source.secondBox;
    object.secondName = source.secondName;
    object.characterZones = source.characterZones;
    object.animationLength = source.animationLength;

    if (object.kind >= kObjectPathMover && object.kind <= kObjectAnimatedNoPredict)
        AddMover(row, object);

    if (filed) {
        for (int r = range.firstRow; r <= range.lastRow; ++r) {
            for (int c = range.firstColumn; c <= range.lastColumn; ++c)
                m_cells[size_t(r) * size_t(m_columns) + size_t(c)].objects.push_back(int16_t(row));
        }
    }

    if (!(object.collisionMode & kCollisionNoTriangles)) {
        // One mesh set serves both the first build and every later pose.
        for (const CollisionMesh& mesh : source.meshes) {
            if (!source.hasAbvFrame || mesh.abvFrame)
                object.meshes.push_back(mesh);
        }
        object.meshFrames.resize(object.meshes.size());
        // A mover that keeps its shape only moves its matrix's origin: its corners lie this far from it.
        for (const CollisionMesh& mesh : object.meshes) {
            const Matrix43 frame = mesh.frame * object.restWorld;
            for (const Vec3& p : mesh.positions)
                object.rigidReach =
                    std::max(object.rigidReach, (frame.TransformPoint(p) - object.restWorld.translation).Length());
        }
        const bool waitsForPose = object.kind >= kObjectPathMover && object.kind <= kObjectAnimated;
        BuildObjectTriangles(object, false);
        // The build above still serves these kinds: it fixes the number of triangles, their
        // materials and their meshes. Only the shape is blanked, as it is not valid before a pose.
        if (waitsForPose) {
            for (HoleTriangle& triangle : object.triangles) {
                triangle.corners = {};
                triangle.normal = {};
                triangle.d = 0;
            }
        }
        BuildObjectLists(object);
    }
    return true;
}

// Gives an object one list of all its triangles or eight lists by octant, and SweepObject tells
// them apart by their number. With 511 triangles there is one list, with 512 a split. Kinds 1 to 3
// are not split, since poses would carry their triangles out of the octants.
void CCourseCollision::BuildObjectLists(Object& object)
{
    object.lists.clear();
    const bool split = object.triangles.size() > kOctantSplit &&
                       (object.kind == kObjectStatic || object.kind >= kObjectAnimatedNoPredict);
    if (!split) {
        object.lists.emplace_back(object.triangles.size());
        for (size_t i = 0; i < object.triangles.size(); ++i)
            object.lists[0][i] = int32_t(i);
        return;
    }
    Vec3 sum;
    size_t vertices = 0;
    for (size_t m = 0; m < object.meshes.size(); ++m) {
        const Matrix43 frame = object.meshes[m].frame * object.world;
        for (const Vec3& position : object.meshes[m].positions) {
            sum += frame.TransformPoint(position);
            ++vertices;
        }
    }
    // The mean of the mesh positions in world space; it only has to divide the triangles sensibly,
    // so their areas do not matter.
    object.centroid = vertices ? sum / float(vertices) : Vec3{};
    object.lists.resize(8);
    for (auto& list : object.lists)
        list.reserve(64);
    for (size_t i = 0; i < object.triangles.size(); ++i) {
        const auto& corners = object.triangles[i].corners;
        bool low[3], high[3];
        for (int axis = 0; axis < 3; ++axis) {
            const float lo = std::min({corners[0][axis], corners[1][axis], corners[2][axis]});
            const float hi = std::max({corners[0][axis], corners[1][axis], corners[2][axis]});
            // A triangle that spans the centroid belongs to both sides: from 2 to 8 around a
            // centroid of 5, low and high are both true. One that only touches it is low, which
            // matches the strict comparison in SweepObject.
            low[axis] = lo <= object.centroid[axis];
            high[axis] = hi > object.centroid[axis];
        }
        // Triangles are added in rising index order, and the merge in SweepObject depends on that.
        for (int octant = 0; octant < 8; ++octant) {
            bool overlaps = true;
            for (int axis = 0; axis < 3; ++axis)
                overlaps = overlaps && ((octant >> axis) & 1 ? high[axis] : low[axis]);
            if (overlaps)
                object.lists[size_t(octant)].push_back(int32_t(i));
        }
    }
}

void CCourseCollision::AddWaterBox(const WaterBox& box)
{
    m_waterBoxes.push_back(box);
}

void CCourseCollision::ClearWaterBoxes()
{
    m_waterBoxes.clear();
    m_waterBoxes.reserve(32);
}

// Prepares a hole whose terrain, objects and facts are already set, and ends by opening the first
// shot. The ball's radius must be known, as the cup is measured by it.
void CCourseCollision::StartHole()
{
    m_greenBox = {};
    if (m_layout) {
        for (const HoleArea& area : m_layout->areas) {
            if (area.type == HoleArea::kGreen) {
                m_greenBox = area.box;
                break;
            }
        }
    }
    // Without the marker, or without a layout, the cup stands in for the centre of the green.
    const HoleMarker* centre = m_layout ? m_layout->FindGroup("중심"_ko) : nullptr;
    const Vec3 under = centre ? centre->position : m_facts.cup;
    m_greenCentre = GetGroundHeight(under.x, under.y, under.z, false);
    animationTime = 0;
    animationTicks = 0;
    // Time, ticks and seed start from the same values for each hole, so nothing carries over from
    // the one before.
    randomSeed = 0;
    // The cup scales with the ball: a radius of 2 makes it 6 wide from its centre and 12 deep.
    m_cupRadius = 3 * m_ball.radius;
    m_cupBottom = m_facts.cup.y - 6 * m_ball.radius;
    BeginShot();
}

// Clears what one shot gathers up. Setting the cue seed back makes the sounds of equal shots
// equal.
void CCourseCollision::BeginShot()
{
    contacts.clear();
    m_impactSoundCount = 0;
    caddieDodge = 0;
    m_skipCount = 0;
    m_cupPullSteps = 0;
    m_cueSeed = 0;
}

// Gathering

namespace {

/// Truncated toward zero and clamped to 0 .. count - 1; a NaN lands in the first.
int CellAlong(float offset, int count)
{
    const float cell = offset * 0.05f;
    if (!(cell >= 1.0f))
        return 0;
    // Offset 45 is 2.25 cells and gives cell 2, or cell 1 in a grid of two. The comparison is made
    // in float, because casting a value too large for an int is undefined.
    return cell >= float(count - 1) ? count - 1 : int(cell);
}

} // namespace

// Uses x and z only. Boxes beyond the grid fall into its edge cells, both when filing and when
// gathering, so they still meet. The grid must have at least one cell, which callers check first.
CCourseCollision::CellRange CCourseCollision::CellsOf(const Vec3& min, const Vec3& max) const
{
    return {CellAlong(min.x - m_originX, m_columns), CellAlong(min.z - m_originZ, m_rows),
            CellAlong(max.x - m_originX, m_columns), CellAlong(max.z - m_originZ, m_rows)};
}

int CCourseCollision::CellIndex(float x, float z) const
{
    return CellAlong(z - m_originZ, m_rows) * m_columns + CellAlong(x - m_originX, m_columns);
}

// Raising the stamp makes all older marks invalid at once, without clearing the arrays. When the
// counter wraps to 0, marks from long ago could match again, so both arrays are cleared and the
// count restarts at 1.
void CCourseCollision::NextStamp()
{
    if (++m_stamp == 0) {
        std::fill(m_triangleMarks.begin(), m_triangleMarks.end(), 0);
        std::fill(m_objectMarks.begin(), m_objectMarks.end(), 0);
        m_stamp = 1;
    }
}

// A triangle filed in several cells is taken once per gather. Once the array is full, further
// triangles are left out and stay unmarked. NextStamp must have run since the last gather.
void CCourseCollision::AddCandidate(int32_t triangle)
{
    uint32_t& mark = m_triangleMarks[size_t(triangle)];
    if (mark == m_stamp || m_candidateCount >= kMaxCandidates)
        return;
    mark = m_stamp;
    m_candidates[size_t(m_candidateCount++)] = triangle;
}

void CCourseCollision::AddObjectRow(int16_t row)
{
    uint32_t& mark = m_objectMarks[size_t(row)];
    if (mark == m_stamp || m_objectCount >= kMaxObjectRows)
        return;
    mark = m_stamp;
    m_objectRows[size_t(m_objectCount++)] = row;
}

// Only the two kinds that AddObject keeps out of the grid; the other movers come from their cells.
void CCourseCollision::AddMovingObjectRows()
{
    for (const MovingObject& mover : m_movers) {
        if (mover.kind == kObjectPathMover || mover.kind == kObjectAnimated)
            AddObjectRow(mover.row);
    }
}

void CCourseCollision::CollectCell(float x, float z)
{
    m_candidateCount = 0;
    if (m_cells.empty())
        return;
    // A cell lists a triangle once: nothing to mark.
    const std::vector<int32_t>& list = m_cells[size_t(CellIndex(x, z))].terrain;
    m_candidateCount = int(std::min(list.size(), size_t(kMaxCandidates)));
    std::copy_n(list.begin(), m_candidateCount, m_candidates.begin());
}

void CCourseCollision::CollectRect(const Vec3& min, const Vec3& max)
{
    m_candidateCount = 0;
    if (m_cells.empty())
        return;
    NextStamp();
    m_cellRect = CellsOf(min, max);
    for (int row = m_cellRect.firstRow; row <= m_cellRect.lastRow; ++row) {
        for (int column = m_cellRect.firstColumn; column <= m_cellRect.lastColumn; ++column) {
            for (int32_t triangle : m_cells[size_t(row) * size_t(m_columns) + size_t(column)].terrain)
                AddCandidate(triangle);
        }
    }
}

// Clips the segment against each cell of its box and visits those it crosses, each once. A
// triangle or object can still lie in several of them, so the callers rely on the stamp.
template <class Visit>
void CCourseCollision::ForEachCellOnSegment(const Vec3& start, const Vec3& direction, Visit visit)
{
    // Every cell of the segment's box whose square the segment's x/z projection touches.
    const Vec3 end = start + direction;
    const CellRange range = CellsOf({std::min(start.x, end.x), 0, std::min(start.z, end.z)},
                                    {std::max(start.x, end.x), 0, std::max(start.z, end.z)});
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
        for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
            // Edge cells reach out to wherever the clamped lookup sends points beyond the grid.
            const float x0 = column == 0 ? -INFINITY : m_originX + float(column) * kCellSize;
            const float x1 = column == m_columns - 1 ? INFINITY : m_originX + float(column + 1) * kCellSize;
            const float z0 = row == 0 ? -INFINITY : m_originZ + float(row) * kCellSize;
            const float z1 = row == m_rows - 1 ? INFINITY : m_originZ + float(row + 1) * kCellSize;
            // The part of the segment inside the cell, as fractions. From x = 5 with a way of 40,
            // a cell from 20 to 40 is crossed between 0.375 and 0.875; if z allows 0.5 to 1, then
            // 0.5 to 0.875 remains and the cell is visited.
            float enter = 0, leave = 1;
            const float origin[2] = {start.x, start.z}, way[2] = {direction.x, direction.z};
            const float lows[2] = {x0, z0}, highs[2] = {x1, z1};
            for (int axis = 0; axis < 2 && enter <= leave; ++axis) {
                // No division is possible along an axis without motion: the start lies either
                // within the cell's strip or outside it for good, and -1 then ends the loop and
                // rejects the cell.
                if (IsNearZero(way[axis])) {
                    if (origin[axis] < lows[axis] || origin[axis] > highs[axis])
                        leave = -1;
                    continue;
                }
                float t0 = (lows[axis] - origin[axis]) / way[axis];
                float t1 = (highs[axis] - origin[axis]) / way[axis];
                // A segment running toward lower coordinates meets the upper side first.
                if (t0 > t1)
                    std::swap(t0, t1);
                enter = std::max(enter, t0);
                leave = std::min(leave, t1);
            }
            if (enter <= leave)
                visit(m_cells[size_t(row) * size_t(m_columns) + size_t(column)]);
        }
    }
}

void CCourseCollision::CollectSegment(const Vec3& start, const Vec3& direction)
{
    m_candidateCount = 0;
    if (m_cells.empty())
        return;
    NextStamp();
    ForEachCellOnSegment(start, direction, [this](const Cell& cell) {
        for (int32_t triangle : cell.terrain)
            AddCandidate(triangle);
    });
}

void CCourseCollision::CollectGroundStrip(const Vec3& min, const Vec3& max)
{
    m_candidateCount = 0;
    if (m_cells.empty())
        return;
    NextStamp();
    const CellRange range = CellsOf(min, max);
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
        for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
            for (int32_t index : m_cells[size_t(row) * size_t(m_columns) + size_t(column)].terrain) {
                // A triangle beyond the box in x or z covers none of its points.
                const auto& c = m_terrain[size_t(index)].corners;
                if ((c[0].x < min.x && c[1].x < min.x && c[2].x < min.x) ||
                    (c[0].x > max.x && c[1].x > max.x && c[2].x > max.x) ||
                    (c[0].z < min.z && c[1].z < min.z && c[2].z < min.z) ||
                    (c[0].z > max.z && c[1].z > max.z && c[2].z > max.z))
                    continue;
                // Tested before it is added, so that rejected triangles use up none of the limited
                // places.
                AddCandidate(index);
            }
        }
    }
}

// Movers are added after the cells and even without a grid, so their rows come back wherever the
// box lies; narrowing them down is left to the caller.
void CCourseCollision::CollectObjectsInRect(const Vec3& min, const Vec3& max)
{
    m_objectCount = 0;
    NextStamp();
    if (!m_cells.empty()) {
        const CellRange range = CellsOf(min, max);
        for (int row = range.firstRow; row <= range.lastRow; ++row) {
            for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
                for (int16_t object : m_cells[size_t(row) * size_t(m_columns) + size_t(column)].objects)
                    AddObjectRow(object);
            }
        }
    }
    AddMovingObjectRows();
}

void CCourseCollision::CollectObjectsOnSegment(const Vec3& start, const Vec3& direction)
{
    m_objectCount = 0;
    NextStamp();
    if (!m_cells.empty()) {
        ForEachCellOnSegment(start, direction, [this](const Cell& cell) {
            for (int16_t object : cell.objects)
                AddObjectRow(object);
        });
    }
    AddMovingObjectRows();
}

namespace {

// Red is the highest of the three bytes, and the values stay in 0 to 255: 0xff8000 gives 255, 128,
// 0.
std::array<float, 3> Components(uint32_t rgb)
{
    return {float((rgb >> 16) & 0xff), float((rgb >> 8) & 0xff), float(rgb & 0xff)};
}

} // namespace

void CCourseCollision::SetTerrainTint(uint32_t rgb)
{
    terrainTint = Components(rgb);
}

void CCourseCollision::SetObjectTint(uint32_t rgb)
{
    objectTint = Components(rgb);
}

// Returns a copy, which does not follow the object when it moves later. A row outside the table
// gives a default matrix.
Matrix43 CCourseCollision::ObjectWorld(int row) const
{
    if (row < 0 || size_t(row) >= m_objects.size())
        return {};
    return m_objects[size_t(row)].world;
}
