/*
 * Checks the view's projection, clipping and culling through the draws that reach a recording
 * device. Projected runs points through the view in software, while OnDevice repeats the device's
 * sums from the matrices that CommitView leaves in the view state, so the two paths can be
 * compared. On the default 800 x 600 screen a point lands at 400 + 400 * x / z and 300 - 400 * y /
 * z, and most expected numbers follow from that. Changes to the near and far planes are followed
 * by UpdateProjection before anything is projected.
 */
#include "engine/core/drawing/drawing_checks.h"

#include <random>

namespace {

using RenderView = RecordedDrawing;

/// Where the device puts a world point from the view's buffered matrices: screen x and y, and depth.
Vec3 OnDevice(const VRenderView& view, const Vec3& point)
{
    float clip[4] = {};
    const VViewState& state = view.ViewState();
    // Points are row vectors with a fourth component of 1, which is why row 3 of the view matrix
    // is added unscaled.
    for (int i = 0; i < 4; ++i) {
        const float inView =
            point.x * state.view[0][i] + point.y * state.view[1][i] + point.z * state.view[2][i] + state.view[3][i];
        for (int j = 0; j < 4; ++j)
            clip[j] += inView * state.projection[i][j];
    }
    // Dividing by clip[3] gives -1 to 1 across the screen. On a width of 800, 0.5 lands at 400 +
    // 200 = 600. The height is subtracted because screen y grows downwards.
    const float halfWidth = view.Width() / 2, halfHeight = view.Height() / 2;
    return Vec3{halfWidth + halfWidth * clip[0] / clip[3], halfHeight - halfHeight * clip[1] / clip[3],
                clip[2] / clip[3]};
}

// Positive for a clockwise triangle on the screen, as y points down: (0, 0), (1, 0), (1, 1) gives
// 0.5.
float SignedArea(const VVertex& a, const VVertex& b, const VVertex& c)
{
    return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

TEST_F(RenderView, BeginsAndClearsAsAsked)
{
    struct Watcher : NullVideoDevice {
        std::string calls;
        void BeginScene() override { calls += "begin "; }
        void Clear(uint32_t colour, VClear what, float) override
        {
            calls += std::to_string(colour) + "/" + std::to_string(static_cast<int>(what));
        }
    } watcher;
    // Bit 1 of the flags begins the scene, 2 clears the depth and 4 the colour. With bit 1 set,
    // the colours -1 to -4 are requests to leave some of that out: -1 does no more than clear the
    // depth, and -3 only begins. Without that bit -1 is an ordinary colour, as the last case
    // shows.
    const struct {
        int colour;
        uint32_t flags;
        const char* calls;
    } cases[] = {{9, 7, "begin 9/3"},  {-1, 7, "0/2"},      {-2, 7, ""},   {-3, 7, "begin "},
                 {-4, 7, "begin 0/2"}, {9, 3, "begin 0/2"}, {9, 4, "9/1"}, {-1, 6, "4294967295/3"}};
    content.Manager().SetVideoDevice(&watcher);
    for (const auto& c : cases) {
        view.BeginFrame(c.colour, c.flags);
        EXPECT_EQ(std::exchange(watcher.calls, {}), c.calls) << c.colour << ", " << c.flags;
    }
    // The watcher is local and the fixture outlives it, so the recording device has to be put
    // back.
    content.Manager().SetVideoDevice(&device);
}

TEST_F(RenderView, ProjectsWithTheFirstTestThatFails)
{
    view.SetNearFar(10, 110);
    view.UpdateProjection();
    // Several points fail more than one test. The first is both too near and too far left and must
    // report near; -60, 60 is left and above and must report left. At depth 50 the top edge is at
    // 37.5, so 40 is just outside.
    const std::pair<Vec3, int> cases[] = {{{0, 0, 50}, 0},
                                          {{-99, 0, 9}, Clip::kNear},
                                          {{0, 0, 111}, Clip::kFar},
                                          {{-60, 60, 50}, Clip::kLeft},
                                          {{60, -60, 50}, Clip::kRight},
                                          {{0, 40, 50}, Clip::kTop},
                                          {{0, -40, 50}, Clip::kBottom}};
    for (const auto& [point, code] : cases)
        EXPECT_EQ(Projected(view, {point})[0].clip, code) << point.x << ", " << point.y << ", " << point.z;

    const auto inside = Projected(view, {{5, 5, 10.001f}, {0, 0, 109.99f}});
    // 5 / 10.001 is almost a half, so the point is half of the way from the middle to the right
    // edge, 400 + 200.
    EXPECT_NEAR(inside[0].x, 600, 0.1);
    EXPECT_NEAR(inside[0].y, 100, 0.1);
    EXPECT_NEAR(inside[0].depth, 0, 0.001);
    EXPECT_NEAR(inside[1].depth, 1, 0.001);
}

TEST_F(RenderView, AllWaysOfProjectingAgreeForATurnedCamera)
{
    Matrix43 camera;
    VOrientation::SetEuler(camera, {0.3f, 1.1f, -0.2f});
    camera.translation = {30, -5, 12};
    device.mode.width = 1024;
    view.BeginFrame(0, 0);
    view.SetViewMatrix(camera);
    view.SetFieldOfView(1);
    view.BeginFrame(0, 0);
    // The field of view is scaled by the screen's width: 1 * 1024 / 800 = 1.28.
    EXPECT_FLOAT_EQ(view.FieldOfView(), 1.28f);

    // Works backwards from a chosen pixel, so the right answer for the turned camera is known to
    // be 100, 500.
    const Vec3 point = view.EyePosition() + view.Unproject(100, 500, 0.05f);
    const VVertex vertex = Projected(view, {point})[0];
    EXPECT_NEAR(vertex.x, 100, 0.01);
    EXPECT_NEAR(vertex.y, 500, 0.01);

    const auto onDevice = [&] { return OnDevice(view, point); };
    view.CommitView(7, -3);
    EXPECT_LT((onDevice() - Vec3{107, 497, vertex.depth}).Length(), 0.01);
    EXPECT_NEAR(onDevice().z, vertex.depth, 0.0001);
    view.CommitView(7, -3);
    // Committing the same view and shift again must not mark anything as changed.
    EXPECT_EQ(view.ViewState().changes, 0u);

    view.BeginFrame(0, 0);
    view.CommitView();
    EXPECT_LT((onDevice() - Vec3{100, 500, vertex.depth}).Length(), 0.01) << "the shift outlived its frame";

    view.SetTile(2, 2); // The lower left quarter fills the screen.
    view.CommitView();
    // Twice the size, counted from the quarter's own corner: 100 * 2 = 200 across and (500 - 300)
    // * 2 = 400 down.
    EXPECT_LT((onDevice() - Vec3{200, 400, vertex.depth}).Length(), 0.02);
    // A flat line is not drawn at all while a tile is set.
    view.DrawLine2DColour({0, 0}, {9, 9}, kWhite);
    EXPECT_TRUE(TakeDraws().empty());
}

TEST_F(RenderView, ASmallViewOfItsOwnIsCutAndCentredAlikeOnBothPaths)
{
    Matrix43 camera;
    VOrientation::SetEuler(camera, {-0.4f, 0.7f, 0.1f});
    camera.translation = {3, 2, -8};
    view.BeginFrame(0, 0);
    view.SetViewMatrix(camera);
    view.SetNearFar(0.1f, 100, true);
    view.UpdateProjection();
    const Rect small{0, 358, 150, 142};
    view.SetViewportRect(&small);
    EXPECT_EQ(device.scissor, (VPixelRect{0, 358, 150, 142})) << "the device cuts the buffered draws there";
    view.SetScreenCentre(24, 502);

    const Vec3 point = view.EyePosition() + view.Unproject(430, 250, 0.1f);
    const VVertex software = Projected(view, {point})[0];
    view.CommitView();
    EXPECT_LT((OnDevice(view, point) - Vec3{software.x, software.y, software.depth}).Length(), 0.01);
    // The point was picked at 430 with the centre at 400, so it lies 30 to the right of the new
    // centre at 24.
    EXPECT_NEAR(software.x, 430 + 24 - 400, 0.01) << "the centre moves the picture";
    view.CommitView(5, 0);
    EXPECT_NEAR(OnDevice(view, point).x, software.x + 5, 0.01) << "a model's own shift adds to it";

    view.SetViewportRect(nullptr);
    // Brings the centre back to the middle of the whole screen once the rectangle is gone.
    view.UpdateProjection();
    view.CommitView();
    EXPECT_FALSE(device.scissor.has_value());
    EXPECT_LT((OnDevice(view, point) - Vec3{430, 250, software.depth}).Length(), 0.01) << "back in the middle";
}

TEST_F(RenderView, TellsWhatIsInTheFrustum)
{
    // At depth 100 the picture reaches 100 to the side and 75 up. The second sphere's centre is 10
    // / 1.414 = 7.1 outside the slanting plane, less than its radius, so it still shows; the third
    // is 14.1 outside. The last lies 0.35 within the plane and is still not called wholly inside,
    // as that test keeps a margin.
    const struct {
        BoundingSphere sphere;
        bool visible, inside;
    } cases[] = {{{{0, 0, 100}, 10}, true, true},      {{{110, 0, 100}, 10}, true, false},
                 {{{-120, 0, 100}, 10}, false, false}, {{{0, 90, 100}, 10}, false, false},
                 {{{0, -90, 100}, 10}, false, false},  {{{0, 0, -10}, 10}, false, false},
                 {{{0, 0, 1620}, 10}, false, false},   {{{99.5f, 0, 100}, 0.01f}, true, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(view.IsSphereVisible(c.sphere), c.visible) << &c - cases;
        EXPECT_EQ(view.IsSphereWhollyInside(c.sphere), c.inside) << &c - cases;
    }
    // The near face decides. At depth 50 the limit is 50 to the side, so 49 passes and 51 does
    // not.
    EXPECT_TRUE(view.IsBoxInside({{-49, -10, 50}, {49, 10, 200}}));
    EXPECT_FALSE(view.IsBoxInside({{-51, -10, 50}, {49, 10, 200}}));
}

TEST_F(RenderView, CutsAtTheViewportAndCarriesTheAttributes)
{
    auto ring = Projected(view, {{0, 0, 100}, {-200, 0, 100}, {0, 50, 100}}, kBlack);
    ring[1].colour = 0xFFFF0000;
    ring[1].u = ring[1].v2 = 1;
    view.DrawPrimitives(ring, ClipMode::kSecondUv, 0);
    const RecordedDraw cut = OnlyDraw();
    // The second corner projects to x = -400, so both of its edges are cut halfway, at x = 0. That
    // is why the attributes checked below are half of the corner's.
    ASSERT_TRUE(IsAt(cut, {{400, 100}, {400, 300}, {0, 300}, {0, 200}}));
    EXPECT_NEAR(cut.vertices[2].u, 0.5, 0.001);
    EXPECT_NEAR(cut.vertices[2].v2, 0.5, 0.001);
    EXPECT_NEAR(RedOf(cut.vertices[2].colour), 127, 1);

    view.DrawPrimitives(ring, ClipMode::kWhiteCuts, 0);
    EXPECT_EQ(OnlyDraw().vertices.at(2).colour, kWhite);

    // Swapping two corners reverses the winding.
    std::swap(ring[1], ring[2]);
    view.DrawPrimitives(ring, ClipMode::kDefault, 0);
    EXPECT_TRUE(TakeDraws().empty()) << "a counter-clockwise polygon was drawn";
    view.DrawPrimitives(ring, ClipMode::kTwoSided, 0);
    EXPECT_EQ(TakeDraws().size(), 1u);

    // The distances 1 and 0 put the new vertex right at the far end, which is the red corner after
    // the swap.
    EXPECT_EQ(RedOf(VertexAlongEdge(ring[0], ring[2], 1, 0).colour), 254u) << "the far end lost its colour";
}

TEST_F(RenderView, CutsLinesAtBothEnds)
{
    view.DrawLine3D({-500, 0, 100}, kWhite, {500, 0, 100}, kWhite);
    const RecordedDraw across = OnlyDraw();
    EXPECT_TRUE(IsAt(across, {{0, 300}, {800, 300}}) || IsAt(across, {{800, 300}, {0, 300}}));
    // The far end is at 300 + 400 * 3.2 / 64 = 320. The other lies behind the eye and is cut at
    // the near plane, 6.4 away, which gives 300 + 200 = 500.
    view.DrawLine3D({0, -3.2f, 64}, kWhite, {0, -3.2f, -64}, kWhite);
    EXPECT_TRUE(IsAt(OnlyDraw(), {{400, 500}, {400, 320}}));
}

TEST_F(RenderView, ALineThroughThePictureIsNeverLostToRounding)
{
    view.SetNearFar(0.1f, 1920);
    view.UpdateProjection();
    std::mt19937 random(1);
    std::uniform_real_distribution<float> lean(-0.4f, 0.4f);
    int lost = 0;
    for (int i = 0; i < 500; ++i) {
        // From beyond the far plane to behind the eye, by way of a point in plain view.
        const Vec3 seen{0, -0.02f, 0.2f};
        const Vec3 direction{0.1f + std::abs(lean(random)) / 2, lean(random) / 4, 1};
        view.DrawLine3D(seen + direction * 3000, kWhite, seen - direction * 100, kWhite);
        const std::vector<VVertex> ends = OnlyDraw().vertices;
        // Counts a line as lost when less than 20 pixels are left of it.
        lost += std::hypot(ends.at(0).x - ends.at(1).x, ends.at(0).y - ends.at(1).y) < 20;
    }
    EXPECT_EQ(lost, 0);
}

TEST_F(RenderView, ACutCloseToACornerDoesNotTurnAFaceOver)
{
    view.SetNearFar(0.1f, 1920);
    view.UpdateProjection();
    std::mt19937 random(1);
    std::uniform_real_distribution<float> share(0, 1);
    int frontsLost = 0;
    int backsShown = 0;
    for (int i = 0; i < 20000; ++i) {
        const float z = 50 + 500 * share(random);
        // Out of the picture by a hair, so the cut leaves two corners almost in one place.
        const Vec3 poking{-z * (1 + 0.000001f * share(random)), z * (share(random) - 0.5f), z};
        // Seen from the front these run clockwise: left, top, bottom. The extra 9 keeps the last
        // two apart, so the face never shrinks to a line.
        std::vector<Vec3> corners = {poking, {0, 60 * share(random), 100}, {0, -60 * share(random) - 9, 100}};
        // Puts the poking corner first, second and third in turn, since the cut may depend on
        // where the polygon starts.
        std::rotate(corners.begin(), corners.begin() + i % 3, corners.end());
        view.DrawPrimitives(Projected(view, corners), ClipMode::kDefault, 0);
        frontsLost += TakeDraws().empty();
        // The same triangle from behind, which must not appear.
        std::swap(corners[0], corners[1]);
        view.DrawPrimitives(Projected(view, corners), ClipMode::kDefault, 0);
        backsShown += !TakeDraws().empty();
    }
    EXPECT_EQ(frontsLost, 0);
    EXPECT_EQ(backsShown, 0);
}

TEST_F(RenderView, WildTrianglesStayInsideALockedViewport)
{
    // The height runs far past the screen and has to be cut to end at 600. The frame begun
    // afterwards must not reset the rectangle.
    const Rect window{100, 50, 500, 9999};
    view.SetViewportRect(&window);
    view.BeginFrame(0, 0);
    std::mt19937 random(1);
    std::uniform_real_distribution<float> coordinate(-2500, 2500);
    const auto point = [&] { return Vec3{coordinate(random), coordinate(random), coordinate(random)}; };
    for (int i = 0; i < 2000; ++i)
        view.DrawPrimitives(Projected(view, {point(), point(), point()}), ClipMode::kTwoSided, 0);

    // Makes sure that enough triangles survive, or the checks below could pass on an empty record.
    ASSERT_GT(device.draws.size(), 200u);
    for (const RecordedDraw& draw : device.draws) {
        for (const VVertex& v : draw.vertices) {
            ASSERT_TRUE(v.x >= 99.9f && v.x <= 600.1f && v.y >= 50 && v.y <= 600) << v.x << ", " << v.y;
            ASSERT_TRUE(v.depth >= -0.001f && v.depth <= 1.001f) << v.depth;
        }
    }
}

TEST_F(RenderView, IndexedTrianglesShareVerticesAndSkipBadIndices)
{
    const auto quad = Projected(view, {{-9, 9, 100}, {9, 9, 100}, {9, -9, 100}, {-9, -9, 100}});
    // Of the four triangles, the second names a vertex 4 that does not exist and the third is
    // counter-clockwise. The other two remain and need only four vertices, numbered anew in order
    // of first use: 1, 2, 3, 0 become 0, 1, 2, 3.
    const uint16_t indices[] = {1, 2, 3, 0, 1, 4, 2, 1, 0, 1, 3, 0};
    view.DrawIndexed(quad, indices, ClipMode::kDefault, 0);
    const RecordedDraw draw = OnlyDraw();
    EXPECT_TRUE(IsAt(draw, {{436, 264}, {436, 336}, {364, 336}, {364, 264}}));
    EXPECT_EQ(draw.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
}

TEST_F(RenderView, AMeshThatOutgrowsItsIndicesByClippingIsDrawnWhole)
{
    constexpr int kCopies = 12000;
    // Reaches past the screen on all four sides, so clipping turns each triangle into several and
    // the 72000 indices grow further.
    const auto wall = Projected(view, {{-300, 100, 100}, {300, 100, 100}, {300, -100, 100}, {-300, -100, 100}});
    std::vector<uint16_t> indices;
    for (int i = 0; i < kCopies; ++i)
        indices.insert(indices.end(), std::begin(kQuadIndices), std::end(kQuadIndices));
    view.DrawIndexed(wall, indices, ClipMode::kTwoSided, 0);

    double area = 0;
    for (const auto& [vertices, drawn, flags] : device.draws) {
        for (size_t i = 0; i < drawn.size(); i += 3)
            area += SignedArea(vertices.at(drawn[i]), vertices.at(drawn[i + 1]), vertices.at(drawn[i + 2]));
    }
    // Each copy must cover the screen exactly once. A dropped or doubled triangle changes the sum,
    // whichever way the mesh was split into draws.
    EXPECT_NEAR(area / (800 * 600), kCopies, 0.5);
}

TEST_F(RenderView, DrawsDebugShapes)
{
    view.DrawCircle({0, 0, 100}, 10, kWhite, 8, 1);
    std::string marks;
    for (const RecordedDraw& segment : device.draws)
        marks += segment.vertices[0].colour == 0xFF00FF00 ? 'g' : '-';
    // The segments alternate between the colour given and green, beginning with the former.
    EXPECT_EQ(marks, "-g-g-g-g");
    // The third of eight segments runs from 45 to 90 degrees. A radius of 10 is 40 pixels at this
    // depth, and 40 * 0.7071 = 28.28.
    EXPECT_TRUE(IsAt(TakeDraws().at(2), {{428.28f, 271.72f}, {400, 260}}));

    view.DrawBox3DTransformed(Matrix43::Translation({0, 0, 100}), {{-5, -5, 0}, {5, 5, 9}}, 0x80FF0000, true);
    // One draw for each face, including those turned away from the eye.
    ASSERT_EQ(device.draws.size(), 6u);
    EXPECT_TRUE(IsAt(device.draws[0], {{380, 320}, {380, 280}, {420, 280}, {420, 320}}));
    EXPECT_EQ(device.draws[0].flags, 0x20400000u);
}

} // namespace
