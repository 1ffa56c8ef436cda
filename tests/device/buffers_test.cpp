/*
 * Draws one small square from vertex and index buffers and reads pixels back to check its place,
 * colours, visible sides and sorting. Square() fills the buffers and returns a draw record whose
 * buffer flags carry both handles; a test alters that record and passes it to Show(), which
 * clears, draws and returns one pixel. Tests of translucent draws call DrawBuffers themselves,
 * because such a draw can wait while later calls change what it was made from.
 */
#include "video_fixture.h"

#include "engine/core/devices/draw_state.h"
#include "engine/core/devices/vertex_format.h"

#include <cstring>

namespace {

using namespace BufferFlag;

/// The camera is at the origin and looks along z through a right angle, so at a depth of 16 one unit is one pixel.
class Buffers : public VideoTest {
protected:
    static constexpr float kDepth = 16;
    static constexpr float kNear = 1;
    static constexpr float kDepthScale = 100.0f / 99; // The far plane is at 100.

    Buffers()
    {
        for (int i = 0; i < 3; ++i)
            view.view[i][i] = view.projection[i][i] = 1;
        // A point at camera depth z lands at kDepthScale - kDepthScale * kNear / z: 0 at the near
        // plane, 1 at 100 and about 0.947 at kDepth. SetDepthRange gets the same two figures.
        view.projection[2][2] = kDepthScale;
        view.projection[3][2] = -kDepthScale * kNear;
        video.SetDepthRange(kDepthScale, kDepthScale * kNear);
    }

    /// A square that faces the camera and covers the pixels 12 to 19 both ways. Its vertices are orange; skinned, they
    /// hang a quarter on bone 1 and three quarters on bone 2.
    VDrawState Square(uint32_t bufferFlags, uint32_t flags = 0)
    {
        const uint32_t format = video.MakeVertexFormat(flags, bufferFlags);
        const VVertexLayout layout = VVertexLayout::Of(format);
        const int vertices = video.CreateVertexBuffer(4, format);
        uint8_t* out = video.LockVertexBuffer(vertices).data();
        const auto put = [&out](int offset, const auto& value) {
            if (offset != VVertexLayout::kAbsent)
                std::memcpy(out + offset, &value, sizeof value);
        };
        for (const auto& uv : {std::array{0.f, 0.f}, {1, 0}, {0, 1}, {1, 1}}) {
            // With the extra half unit the edges fall at 11.5 and 19.5 on the screen, between
            // pixel centres, so no pixel is a tie.
            put(0, Vec3{uv[0] * 8 - 4.5f, 4.5f - uv[1] * 8, 0});
            // The weights name a quarter each for the first two bones, and the half that is left
            // goes to the fourth index. That is bone 2 again, which so gets 0.25 + 0.5.
            put(layout.weights, Vec3{0.25f, 0.25f, 0});
            put(layout.boneIndices, std::array<uint8_t, 4>{1, 2, 0, 2});
            put(layout.normal, Vec3{0, 0, -1});
            put(layout.colour, uint32_t{0xFFFF8000});
            put(layout.uv, uv);
            out += layout.stride;
        }
        video.UnlockVertexBuffer(vertices);

        // A strip takes the first four indices, a list all six. Vertices 1 and 2 are the shared
        // diagonal, so pixel (13, 13) lies in the first triangle and (18, 18) in the second.
        const uint16_t list[] = {0, 1, 2, 3, 2, 1};
        const int indices = video.CreateIndexBuffer(std::size(list));
        std::copy(std::begin(list), std::end(list), video.LockIndexBuffer(indices).begin());
        video.UnlockIndexBuffer(indices);
        return {.flags = flags,
                .bufferFlags = WithVertexBuffer(WithIndexBuffer(bufferFlags | kIndexed, indices), vertices),
                .vertexCount = 4,
                .indexCount = bufferFlags & kStrip ? 4 : 6,
                .world = Matrix43::Translation({0, 0, kDepth})};
    }

    uint32_t Show(const VDrawState& draw, int x = 18, int y = 18)
    {
        ClearTo(kBlack);
        video.DrawBuffers(view, draw);
        return rig.Pixel(x, y);
    }

    VViewState view;
};

TEST_F(Buffers, AreCutByTheScissor)
{
    const VPixelRect right{16, 0, 16, 32};
    video.SetScissor(&right);
    const VDrawState square = Square(kStrip | kUnlit);
    EXPECT_THAT(Show(square, 18, 18), IsColour(0xFFFF8000));
    EXPECT_THAT(rig.Pixel(13, 13), IsColour(kBlack));
    video.SetScissor(nullptr);
    EXPECT_THAT(Show(square, 13, 13), IsColour(0xFFFF8000));
}

TEST_F(Buffers, LandOnTheSamePixelsAndDepthsAsScreenVertices)
{
    const uint32_t flags = Prim::kIgnoreColour | Texture(2, {kRed, kGreen, kBlue, kWhite});
    const float depth = kDepthScale - kDepthScale * kNear / kDepth;
    DrawIndexed(Quad(kWhite, depth, {12, 12, 8, 8}), flags);
    const VDib software = rig.Capture();

    ClearTo(kBlack);
    video.DrawBuffers(view, Square(kStrip | kUnlit, flags));
    // Black lies 0.001 behind the square and would cover it if its depth came out greater than
    // that; red, later, lies 0.001 in front and must win. Between them they pin the square's
    // depth.
    Draw(Quad(kBlack, depth + 0.001f), 0);
    const VDib buffered = rig.Capture();
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            ASSERT_THAT(RgbAt(buffered, x, y), IsColour(RgbAt(software, x, y))) << x << ',' << y;

    Draw(Quad(kRed, depth - 0.001f), 0);
    EXPECT_THAT(Middle(), IsColour(kRed));
}

TEST_F(Buffers, TakeTheirColourFromLightRecordAndVertices)
{
    const VLight slanted{VLightKind::Directional, {0.8f, 0, 0.6f}, 0xC8C8C8, 0x0A141E};
    const VLight behind{VLightKind::Directional, {0, 0, -1}, 0xC8C8C8, 0x0A141E};
    // From the lamp to the square at (0, 0, 16) is (40, 0, 30), of length 50: the slanted light's
    // direction again, with the same cosine of 0.6.
    const VLight lamp{VLightKind::Point, {-40, 0, kDepth - 30}, 0xC8C8C8, 0x0A141E};
    // Red of the first case is 10 + 0.6 x 200 = 130, or 0x82. The record's colour scales the lit
    // sum: blue 150 x 128 / 255 = 75, or 0x4B. A light from behind leaves the ambient part alone.
    const struct {
        uint32_t bufferFlags;
        VLight light;
        uint32_t colour;
        uint32_t expected;
    } cases[] = {
        {kNoColours, slanted, kWhite, 0x828C96}, // ambient + 0.6 x diffuse
        {kNoColours, lamp, kWhite, 0x828C96},
        {kNoColours, behind, kWhite, 0x0A141E},
        {kNoColours | kTwoSided, slanted, kWhite, 0x828C96},
        {kNoColours | kTwoSided, behind, kWhite, 0x0A141E}, // The lit side is the other one.
        {kNoColours, slanted, 0xFF00FF80, 0x008C4B},
        {kNoColours | kFullWhite, slanted, kWhite, kWhite},
        {kNoColours | kUnlit, slanted, 0xFF336699, 0x336699},
        {kUnlit, slanted, 0xFF808080, 0x804000},
    };
    for (const auto& c : cases) {
        view.light = c.light;
        VDrawState draw = Square(c.bufferFlags);
        draw.colour = c.colour;
        EXPECT_THAT(Show(draw), IsColour(c.expected)) << std::hex << c.bufferFlags;
    }
}

TEST_F(Buffers, AColourMaskKeepsOnlyItsBitsOfEachChannel)
{
    // One after the other, so that a mask that stayed behind would show in the next draw.
    const struct {
        uint32_t bufferFlags;
        uint32_t mask;
        uint32_t expected;
    } cases[] = {
        {kNoColours | kUnlit, 0xFF0F0F0F, 0x030609},
        {kNoColours | kUnlit, VDrawState::kNoColourMask, 0x336699},
        {kUnlit, 0xFF00FFFF, 0x003300}, // The vertices' orange times the record's colour, without its red.
        {kUnlit, VDrawState::kNoColourMask, 0x333300},
    };
    for (const auto& c : cases) {
        VDrawState draw = Square(c.bufferFlags);
        draw.colour = 0xFF336699;
        draw.colourMask = c.mask;
        EXPECT_THAT(Show(draw), IsColour(c.expected)) << std::hex << c.bufferFlags << " mask " << c.mask;
    }
}

TEST_F(Buffers, ShowTheSidesThatTheyAreToldTo)
{
    const struct {
        uint32_t side;
        bool front;
        bool back;
    } cases[] = {{0, true, false}, {kReversed, false, true}, {kTwoSided, true, true}};
    for (const auto& c : cases) {
        VDrawState draw = Square(c.side);
        EXPECT_EQ(Show(draw) != 0, c.front) << c.side;
        // Mirroring x reverses the winding, so the back is seen. The square now covers columns 13
        // to 20, which still include pixel 18.
        draw.world.xAxis = {-1, 0, 0};
        EXPECT_EQ(Show(draw) != 0, c.back) << c.side;
    }
}

TEST_F(Buffers, SkinnedVerticesFollowTheBonesAsTheyWereAtTheCall)
{
    // A quarter of 16 to the right and three quarters of 8 upward.
    std::vector<Matrix43> bones = {{}, Matrix43::Translation({16, 0, kDepth}), Matrix43::Translation({0, 8, kDepth})};
    VDrawState draw = Square(kSkinned | kUnlit, Prim::kSortedTranslucent);
    draw.bones = bones;
    video.DrawBuffers(view, draw);
    // The draw is translucent and may still be waiting here, so it must have kept its own copy of
    // the bones.
    bones = std::vector<Matrix43>();

    const VDib screen = rig.Capture();
    EXPECT_THAT(RgbAt(screen, 16, 6), IsColour(0xFF8000));
    EXPECT_THAT(RgbAt(screen, 23, 13), IsColour(0xFF8000));
    EXPECT_THAT(RgbAt(screen, 15, 6) | RgbAt(screen, 23, 14), IsColour(kBlack));
}

TEST_F(Buffers, AreFoggedAndSortedAmongScreenVertices)
{
    video.EnableFog(true);
    video.SetFog(0, 2 * kDepth, kBlack);
    VDrawState draw = Square(kUnlit | kNoColours, Prim::kSortedTranslucent | Prim::kFog);
    // The square sorts by depthKey, the screen quad by its rhw. Red at depth 15 comes after the
    // square and hides it; at 17 it comes first and is covered by white, which fog at half its
    // range turns to 0x808080.
    draw.depthKey = kDepth;
    for (const float cameraDepth : {kDepth - 1, kDepth + 1}) {
        ClearTo(kBlack);
        Corners quad = Quad(kRed);
        for (VVertex& corner : quad)
            corner.rhw = kDepthScale * kNear / cameraDepth;
        Draw(quad, Prim::kSortedTranslucent);
        video.DrawBuffers(view, draw);
        EXPECT_THAT(Middle(), IsColour(cameraDepth < kDepth ? kRed : 0x808080));
    }
}

TEST_F(Buffers, ARewriteShowsAndBadRangesDrawNothing)
{
    VDrawState draw = Square(kUnlit);
    EXPECT_THAT(Show(draw), IsColour(0xFF8000));

    const int vertices = VertexBuffer(draw.bufferFlags);
    const size_t stride = video.GetBufferStride(vertices);
    for (size_t i = 0; i < 4; ++i) {
        const std::span<uint8_t> colour = video.LockVertexBuffer(vertices, i * stride + sizeof(Vec3), sizeof kBlue);
        std::memcpy(colour.data(), &kBlue, colour.size());
        video.UnlockVertexBuffer(vertices);
    }
    EXPECT_THAT(Show(draw), IsColour(kBlue));
    EXPECT_TRUE(video.LockVertexBuffer(vertices, 3 * stride, stride + 1).empty());

    // Six indices from the fourth on would run past the end of the buffer. The whole draw is
    // dropped, not cut down to the triangle that fits.
    draw.firstIndex = 3;
    EXPECT_THAT(Show(draw), IsColour(kBlack));
    draw.firstIndex = 0;

    const int indices = IndexBuffer(draw.bufferFlags);
    // There are four vertices, so index 4 names none. It costs the whole square, even the first
    // triangle with pixel (13, 13), until the draw is shortened to the three indices before it.
    video.LockIndexBuffer(indices).back() = 4;
    video.UnlockIndexBuffer(indices);
    EXPECT_THAT(Show(draw, 13, 13), IsColour(kBlack)) << "an index names no vertex";
    draw.indexCount = 3;
    EXPECT_THAT(Show(draw, 13, 13), IsColour(kBlue)) << "that index is not in this draw";

    video.ReleaseVertexBuffer(vertices);
    EXPECT_THAT(Show(draw), IsColour(kBlack));
}

TEST_F(Buffers, ADeferredDrawKeepsTheVerticesThatItWasSentWith)
{
    VDrawState draw = Square(kUnlit, Prim::kSortedTranslucent);
    video.DrawBuffers(view, draw);

    const int vertices = VertexBuffer(draw.bufferFlags);
    const std::span<uint8_t> bytes = video.LockVertexBuffer(vertices);
    for (size_t at = sizeof(Vec3); at < bytes.size(); at += video.GetBufferStride(vertices))
        std::memcpy(&bytes[at], &kBlue, sizeof kBlue);
    video.UnlockVertexBuffer(vertices);
    // The second square covers columns 22 to 29, clear of the first, so both sets of vertices can
    // be seen at once.
    draw.world.translation.x = 10;
    video.DrawBuffers(view, draw);

    EXPECT_THAT(Middle(), IsColour(0xFF8000));
    EXPECT_THAT(rig.Pixel(26, 16), IsColour(kBlue));
}

TEST_F(Buffers, RunOutAtTheLastHandleThatFitsAByte)
{
    // Handles start at 1, and 0 is the answer when none is left. After the release 9 is the only
    // free one, so it must come back.
    for (int handle = 1; handle <= 255; ++handle)
        ASSERT_EQ(video.CreateIndexBuffer(3), handle);
    EXPECT_EQ(video.CreateIndexBuffer(3), 0);
    video.ReleaseIndexBuffer(9);
    EXPECT_EQ(video.CreateIndexBuffer(3), 9);
}

} // namespace
