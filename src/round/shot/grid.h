// The slope grid of a round ("Grid"): a mesh of lines on the ground ahead of the ball, a slope marker in each cell
// pushed from the cell's centre towards the lower side, the cells that the rolling ball crosses shaded and the hole's
// cell lit. On the green with a putter it hands the HUD the heights along the putting line. It draws in the world
// scene's ground pass as "그리드".
#pragma once

#include "base/math/vec3.h"
#include "engine/core/render/world_drawable.h"
#include "round/shot/aid_world.h"
#include "task/actor.h"

#include <array>
#include <cstdint>

class CCourseCollision;
class CClubSet;
class VRenderView;

struct GridPoint {
    Vec3 position;       ///< On the ground, raised by the ball's radius.
    Vec3 marker;         ///< The slope marker of the cell that starts here, likewise.
    bool marked = false; ///< The ball crossed that cell.
};

/// One of the grid's three shapes.
struct GridLayout {
    int32_t rows, columns;
    float spacing;
    int32_t rowOffset, columnExtra; ///< Counted only with a "1PT" club, as is `spacingExtra`.
    float spacingExtra;
};

class CGrid : public IActor, public IWorldDrawable, public AidWorld {
    DECLARE_CLASS(CGrid, IActor);

public:
    static constexpr int kMaxPoints = 21;
    static constexpr float kFarFromPin = 128.0f;
    static constexpr float kHiddenBeyond = 320.0f; ///< From the camera to the centre, level.
    static constexpr float kMarkerHalf = 0.2f;
    static constexpr float kSlopeLimit = 0.45f;
    static constexpr uint32_t kCrossedColour = 0x80FFFFFF, kMarkedMarker = 0xFFFF0000, kHoleColour = 0x5000FF00;
    static constexpr GridLayout kFar{10, 11, 12.8f, 0, 0, 0};
    static constexpr GridLayout kPutting{10, 11, 3.2f, -4, 0, 3.2f};
    static constexpr GridLayout kNear{8, 16, 6.4f, -2, 5, 0};

    enum Flag : uint32_t {
        kHiddenByDistance = 0x1,
        kFarMode = 0x2,
        kHiddenByRequest = 0x4,
        kSettled = 0x8,
        kRebuild = 0x10,
    };

    CGrid();
    ~CGrid() override;

    void OnInit() override;
    void OnLoad() override;
    void OnReset() override { Reset(); }
    void Update(float seconds) override;
    void OnRelease() override;
    void OnMessage(const ActorMessage& message) override;
    void Draw() override;
    void DrawInto(VRenderView& view) const;

    void Reset();
    void Setup();
    void FindHoleCell();

    int32_t Rows() const;
    int32_t Columns() const;
    float Spacing() const;
    GridPoint& Point(int column, int row) { return points[size_t(column)][size_t(row)]; }
    const GridPoint& Point(int column, int row) const { return points[size_t(column)][size_t(row)]; }

    uint32_t flags = 0;
    Vec3 centre;
    std::array<std::array<GridPoint, kMaxPoints>, kMaxPoints> points{}; ///< [column][row].
    float aimAngle = 0;
    GridLayout layout = kNear;
    int32_t holeColumn = -1, holeRow = -1;
    bool holeComputed = false;
    Vec3 along{0, 0, 1}, across{1, 0, 0};
    bool pathMarking = false;
    uint32_t lineColour = 0xFF00562F;

private:
    bool OnePutter() const;
    Vec3 GroundUnder(const Vec3& p) const;
    void BuildFarGrid();
    void BuildAroundBall();
    void PlaceMarkers();
    void MarkPath();

    int m_slopeTexture = 0;
};

/// The grid's line colour on a course, by the room's course number.
uint32_t GridLineColour(uint8_t course);
