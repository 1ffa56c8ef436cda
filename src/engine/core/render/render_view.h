// The camera and the drawing context: every 2D and 3D primitive reaches the video device through a view.
//
// On the software path the caller projects points into VVertex records, and the view clips, culls and submits them.
// On the buffered path the caller hands over a VDrawState, and the view adds its matrices. Main thread only.
#pragma once

#include "base/math/matrix43.h"
#include "engine/core/common/engine_object.h"
#include "engine/core/devices/draw_state.h"
#include "engine/core/devices/primitive_flags.h"
#include "engine/core/devices/vertex.h"
#include "engine/core/draw2d/rect.h"
#include "engine/core/render/clip_mode.h"
#include "engine/core/render/polygon_clipper.h"

#include <array>
#include <span>
#include <vector>

class VVideoDevice;

/// What BeginFrame does on the device.
namespace FrameStart {
constexpr uint32_t kBeginScene = 0x1;
constexpr uint32_t kClearDepth = 0x2;
constexpr uint32_t kClearColour = 0x4;
constexpr uint32_t kAll = kBeginScene | kClearDepth | kClearColour;

/// Given as the colour with kAll, these ask for less.
constexpr uint32_t kOnlyClearDepth = 0xFFFFFFFF;
constexpr uint32_t kNothing = 0xFFFFFFFE;
constexpr uint32_t kOnlyBeginScene = 0xFFFFFFFD;
constexpr uint32_t kBeginSceneAndClearDepth = 0xFFFFFFFC;
} // namespace FrameStart

/// An indexed triangle list as it leaves the clipper.
struct VTriangleList {
    static constexpr size_t kMaxVertices = 0xFFFF;

    std::vector<VVertex> vertices;
    std::vector<uint16_t> indices;

    void Clear();
    bool HasRoomFor(size_t vertexCount) const { return vertices.size() + vertexCount <= kMaxVertices; }
    /// Adds a convex ring as a fan around its first vertex.
    void AddFan(std::span<const VVertex> ring);
};

class VRenderView : public VResource {
public:
    /// In world space, with their normals pointing out.
    using Frustum = std::array<Plane, 6>;
    enum FrustumPlane { kNearPlane, kFarPlane, kLeftPlane, kRightPlane, kTopPlane, kBottomPlane };

    VRenderView();

    // The frame

    /// Takes the owner's device and its size, begins and clears as the FrameStart bits say, and updates the projection.
    virtual void BeginFrame(uint32_t clearColour, uint32_t flags);
    /// Ends a drawing phase: the device draws what it has deferred. All phases end alike, whatever their number.
    virtual void SetDeviceState(int phase = 0);
    /// Ends the scene and presents it.
    virtual void EndFrame();

    bool EnableFog(bool on);
    void SetFog(float start, float end, uint32_t colour);
    /// Null before the first frame.
    VVideoDevice* Device() const { return m_device; }

    // The camera. Changes count from the next BeginFrame or UpdateProjection.

    /// Takes the camera's place in the world: its right, up and forward axes and its position.
    void SetViewMatrix(const Matrix43& camera);
    /// The angle holds as it is for a 4:3 viewport; a wider one, at the time of the call, sees more to the sides.
    void SetFieldOfView(float angle);
    void SetNearFar(float nearDistance, float farDistance, bool toDevice = false);
    void SetViewportSize(float width, float height);
    /// Confines drawing to a part of the viewport until it is called with null: the software path clips to it, and
    /// the device cuts everything at it, buffered draws and clears included.
    void SetViewportRect(const Rect* rect);
    /// Clears the depth of the viewport rectangle alone, so that a small view of its own draws over whatever lies
    /// there.
    void ClearViewportDepth();
    /// Where the line of sight meets the screen, on both paths. UpdateProjection puts it back in the middle.
    void SetScreenCentre(float x, float y) { m_centre = {x, y}; }
    /// Zooms the buffered path in on one of count x count tiles. With more than one the software path draws nothing.
    void SetTile(int index, int count);
    virtual void SetOrthoScale(float) {}
    void UpdateProjection();

    float Width() const { return m_width; }
    float Height() const { return m_height; }
    const Rect& ViewportRect() const { return m_viewport; }
    Vec2 ScreenCentre() const { return m_centre; }
    /// The horizontal angle.
    float FieldOfView() const { return m_fieldOfView; }
    /// The angle that SetFieldOfView must be given to keep it so.
    float StandardFieldOfView() const;
    float NearDistance() const { return m_near; }
    float FarDistance() const { return m_far; }

    /// Camera to world, as of the last projection update.
    const Matrix43& CameraMatrix() const { return m_camera; }
    /// What SetViewMatrix was last given.
    const Matrix43& PendingCameraMatrix() const { return m_pendingCamera; }
    const Vec3& EyePosition() const { return m_camera.translation; }
    /// World to camera.
    const Matrix43& ViewMatrix() const { return m_viewMatrix; }
    /// World to the view coordinates that the projections take: camera space, scaled so that x / z is in pixels.
    const Matrix43& WorkingTransform() const { return m_working; }

    virtual bool IsPerspective() const { return true; }
    virtual bool IsProjector() const { return false; }
    /// False for views that only want silhouettes, and so no reflections or highlights.
    bool IsFullPass() const { return m_fullPass; }
    virtual int GetTargetKind() const { return 0; }

    // Visibility

    const Frustum& FrustumPlanes() const { return m_frustum; }
    /// The same with the sides drawn in by four pixels: what lies inside needs no clipping.
    const Frustum& InsetPlanes() const { return m_insetFrustum; }
    bool IsSphereVisible(const BoundingSphere& sphere) const;
    bool IsSphereWhollyInside(const BoundingSphere& sphere) const;
    bool IsBoxInside(const BoundingBox& box) const;

    // Projection

    /// Projects the view coordinates that the vertex holds. Its clip code is the first test that fails. Nothing
    /// else is written for a point beyond the near or the far plane.
    void ProjectPoint(VVertex& vertex) const;
    /// The same for a point in view coordinates. With `noClip` it is taken to be inside. A view without the full pass
    /// projects every point, and notes every test that fails.
    void ProjectPointFull(VVertex& vertex, const Vec3& point, bool noClip = false) const;
    /// ProjectPointFull for a point of the world.
    void ProjectWorldPoint(VVertex& vertex, const Vec3& point) const;
    /// Projects each point into the vertex of the same number; `toView` includes the working transform.
    void TransformPoints(std::span<VVertex> out, std::span<const Vec3> points, const Matrix43& toView,
                         bool noClip) const;
    /// From the eye to the point under a pixel, at a depth of 0 for the near plane to 1 for the far one.
    Vec3 Unproject(float screenX, float screenY, float depth) const;

    // The software path. `mode` holds ClipMode bits, `flags` is the primitive flags word with the texture.

    /// Draws a convex ring of projected vertices, or a line if the flags say so.
    virtual void DrawPrimitives(std::span<const VVertex> ring, uint32_t mode, uint32_t flags);
    virtual void DrawIndexed(std::span<const VVertex> vertices, std::span<const uint16_t> indices, uint32_t mode,
                             uint32_t flags);

    /// The ring itself if nothing is cut off, a ring that lasts until this view clips again, or an empty one.
    virtual std::span<const VVertex> ClipPolygon(std::span<const VVertex> ring, uint32_t mode, size_t minCount);
    /// Replaces `out` by the visible parts of the triangles, as many as it has room for. False if there are none.
    bool ClipIndexed(std::span<const VVertex> vertices, std::span<const uint16_t> indices, uint32_t mode,
                     VTriangleList& out);

    /// The last step, for what is already clipped.
    virtual void SubmitPrimitives(std::span<const VVertex> ring, uint32_t flags);
    virtual void SubmitIndexed(const VTriangleList& triangles, uint32_t flags);

    // The buffered path

    /// Makes the next CommitView rebuild both matrices.
    void MarkDirty() { m_viewDirty = m_projectionDirty = true; }
    /// Readies the matrices for ApplyStateBlock; the picture is shifted by so many pixels.
    void CommitView(float shiftX = 0, float shiftY = 0);
    void SetStateBlock(const VLight& light) { m_state.light = light; }
    const VLight& GetStateBlock() const { return m_state.light; }
    const VViewState& ViewState() const { return m_state; }
    /// Draws from device buffers.
    void ApplyStateBlock(VDrawState draw);

    // Simple shapes

    void DrawLine2D(Vec2 from, Vec2 to, uint32_t fromColour, uint32_t toColour, uint32_t flags = 0);
    void DrawLine2DColour(Vec2 from, Vec2 to, uint32_t colour, uint32_t flags = 0);
    /// Unfiltered. A rectangle with a negative width or height faces away and is not drawn.
    void DrawImage2D(const Rect& source, const Rect& destination, int texture, uint32_t colour, uint32_t flags = 0);

    void DrawLine3D(const Vec3& from, uint32_t fromColour, const Vec3& to, uint32_t toColour, uint32_t flags = 0);
    /// The edges, and with `filled` the faces too.
    void DrawBox3D(const BoundingBox& box, uint32_t colour, bool filled = false);
    /// The edges, or with `filled` the faces instead.
    void DrawBox3DTransformed(const Matrix43& matrix, const BoundingBox& box, uint32_t colour, bool filled = false);
    /// The box that reaches one axis' length from the matrix's position each way.
    void DrawOrientedBox(const Matrix43& matrix, uint32_t colour);
    void DrawOrientedBoxRecord(const Vec3& centre, const std::array<Vec3, 3>& halfAxes, uint32_t colour);
    /// Faces the camera. Unless `markEvery` is 0, a green segment follows each run of that many.
    void DrawCircle(const Vec3& centre, float radius, uint32_t colour, int segments, int markEvery = 0);
    void DrawSphere(const BoundingSphere& sphere, uint32_t colour, int segments, int markEvery = 0);

protected:
    /// Asks the owner for its device again.
    VVideoDevice* RefreshDevice();
    void BeginAndClear(uint32_t clearColour, uint32_t flags);
    /// Takes over the pending camera, scales its inverse into the working transform, and sets the near and far planes.
    void AdoptCamera(const Vec3& workingScale);

    float m_width = 1;
    float m_height = 1;
    Frustum m_frustum{};
    Frustum m_insetFrustum{};
    PolygonClipper m_clipper;
    uint32_t m_viewClipMode = ClipMode::kDefault; ///< Added to the mode of everything clipped.
    bool m_fullPass = true;
    bool m_dropsFog = false;

private:
    struct PerspectiveCutter;

    void SetSidePlanes(Frustum& frustum, float tanX, float tanY) const;
    void PlaceOnScreen(VVertex& vertex, float rhw) const;
    void ProjectUnclipped(VVertex& vertex) const;
    uint8_t SideCodes(const VVertex& vertex) const;
    uint32_t AllowedFlags(uint32_t flags) const { return m_dropsFog ? flags & ~Prim::kFog : flags; }
    std::span<const VVertex* const> PointersTo(std::span<const VVertex> vertices);
    bool IsTiled() const { return m_tileCount > 1; }

    VVideoDevice* m_device = nullptr;

    Matrix43 m_pendingCamera;
    Matrix43 m_camera;
    Matrix43 m_viewMatrix;
    Matrix43 m_working;
    float m_fieldOfView = 0;

    float m_near = 0;
    float m_far = 0;
    float m_depthScale = 0; ///< Depth is this less rhw.
    float m_depthBias = 0;  ///< View z is the camera's z divided by this.
    float m_nearLimit = 0;  ///< The near and far distances in view z.
    float m_farLimit = 0;

    Rect m_viewport{0, 0, 1, 1};
    bool m_viewportLocked = false;
    Vec2 m_centre;

    float m_tileCount = 1;
    Rect m_tile{-0.5f, -0.5f, 1, 1}; ///< In units of the whole view, from its middle.
    Vec2 m_shift; ///< What the buffered projection holds: the caller's shift and the centre's distance from the middle.
    bool m_viewDirty = true;
    bool m_projectionDirty = false;
    VViewState m_state;

    // Scratch, kept so that a steady frame allocates nothing.
    VTriangleList m_clipped;
    std::vector<const VVertex*> m_pointers;
    std::vector<uint16_t> m_outputNumbers; ///< ClipIndexed's number for each source vertex.
};
