#include "device/video/gl_video_device.h"

#include "base/color.h"
#include "device/video/texture_layer.h"
#include "engine/core/devices/primitive_flags.h"
#include "engine/core/devices/vertex.h"
#include "engine/core/devices/vertex_format.h"
#include "platform/window.h"

namespace {
constexpr uint32_t kTransparent = 0;
constexpr float kFarthest = 1.0f;
} // namespace

std::unique_ptr<GlVideoDevice> GlVideoDevice::Create(Window& window, VVertexProcessing processing,
                                                     VImageDecoder decoder)
{
    std::unique_ptr<GlContext> context = GlContext::Create(window);
    if (!context)
        return nullptr;
    const VPixelRect area = context->WindowArea();
    std::unique_ptr<GlVideoDevice> device(new GlVideoDevice(std::move(context), window, processing, decoder));
    return device->Resize(area.width, area.height) ? std::move(device) : nullptr;
}

GlVideoDevice::GlVideoDevice(std::unique_ptr<GlContext> context, Window& window, VVertexProcessing processing,
                             VImageDecoder decoder)
    : m_context(std::move(context)),
      m_window(window),
      m_processing(processing),
      m_decoder(decoder),
      m_textures(m_context->MaxTextureSize())
{
}

GlVideoDevice::~GlVideoDevice()
{
    m_context->MakeCurrent();
}

// The display

bool GlVideoDevice::IsModeSupported(const VDisplayMode& mode) const
{
    // Full screen scales any size to the desktop, and 16 bits are drawn as 32; only a window can be too large.
    const std::optional<DesktopInfo> desktop = m_window.GetDesktop();
    if (mode.windowed && desktop && (mode.width > desktop->width || mode.height > desktop->height))
        return false;
    const auto possible = [this](int side) { return side > 0 && side <= m_context->MaxTextureSize(); };
    return possible(mode.width) && possible(mode.height) && (mode.depth == 16 || mode.depth == 32);
}

bool GlVideoDevice::SetDisplayMode(const VDisplayMode& mode)
{
    if (!IsModeSupported(mode))
        return false;
    Flush();
    if (!(mode.windowed ? m_window.SetWindowed(mode.width, mode.height) : m_window.SetFullScreen()))
        return false;
    return (mode.width == GetWidth() && mode.height == GetHeight()) || Resize(mode.width, mode.height);
}

std::optional<VDisplayMode> GlVideoDevice::GetDesktopMode() const
{
    const std::optional<DesktopInfo> desktop = m_window.GetDesktop();
    if (!desktop)
        return std::nullopt;
    return VDisplayMode{.windowed = false, .width = desktop->width, .height = desktop->height};
}

bool GlVideoDevice::Resize(int width, int height)
{
    auto screen = std::make_unique<Canvas>(width, height, DepthBuffer::Own);
    if (!screen->Target().IsComplete())
        return false;
    m_screen = std::move(screen);
    // A world of the old size would not fit; the next one is kept from the new screen.
    m_world.reset();
    m_pipeline.SetTarget(Screen());
    m_pipeline.Clear(kBlack, VClear::Both, kFarthest);
    m_scissor.reset();
    m_onScreen = true;
    m_targetTexture = 0;
    return true;
}

// The frame

void GlVideoDevice::BeginScene()
{
    m_context->MakeCurrent();
    m_progress = Progress::Untouched;
    RestoreWorld();
}

void GlVideoDevice::Clear(uint32_t colour, VClear what, float depth)
{
    Flush();
    // A task clears the depth between its world and its HUD: what the screen holds then is the world that the swing
    // shows. Later scenes start from it and draw only their HUD. A small view of the HUD clears only its own part.
    if (what == VClear::Depth && !m_scissor && m_onScreen && m_progress == Progress::DrawingWorld && m_swingMode &&
        !m_world) {
        KeepWorld();
        m_progress = Progress::WorldKept;
    }
    m_pipeline.Clear(colour, what, depth, m_scissor);
}

void GlVideoDevice::Flush()
{
    m_deferred.Draw(m_batch, m_bufferedDrawer);
    m_batch.Draw();
    ++m_stats.flushes;
}

void GlVideoDevice::EndScene()
{
    Flush();
}

void GlVideoDevice::Present()
{
    SetRenderTarget(0);
    m_pipeline.DropTextures();
    m_textures.DeleteReleased();
    m_vertexBuffers.DeleteReleased();
    m_indexBuffers.DeleteReleased();
    m_presentedStats = m_stats;

    if (m_window.IsVisible()) {
        CopyScreenToWindow();
        m_context->Swap();
    } else {
        glFlush();
    }
    m_stats = {};
    m_context->WaitUntilDrawn();
    m_pipeline.AllDrawn();
    m_context->KeepPace();
}

void GlVideoDevice::PrepareToPresent()
{
    // The copy to the window is the same in every frame. Made once ahead, into a back buffer that the first present
    // draws over, it has the driver compile its program and the code for its state before that present waits for them.
    if (m_readyToPresent || !m_onScreen || !m_window.IsVisible())
        return;
    m_readyToPresent = true;
    // What waits belongs on the screen, not in the window. Neither that flush nor the copy is one of the game's.
    Flush();
    --m_stats.flushes;
    const VFrameStats frame = m_stats;
    CopyScreenToWindow();
    glFlush();
    // The first frame's pictures, the loading screen's wallpaper among them, are mostly made by now.
    ApplyTextureChanges();
    m_stats = frame;
}

void GlVideoDevice::CopyScreenToWindow()
{
    // Drawn as a picture with the program of the game's own pictures, which the driver has ready by now; a copy of
    // framebuffers that turns the picture over would have the driver compile shaders of its own first.
    const VPixelRect window = m_context->WindowArea();
    const VPixelRect to = FitInto(GetWidth(), GetHeight(), window);
    m_pipeline.SetWindowTarget(window.width, window.height);
    if (to != window)
        m_pipeline.Clear(kBlack, VClear::Colour, kFarthest);
    const uint8_t sampling = TextureBinding::kClamp | (to.width == GetWidth() ? TextureBinding::kNearest : 0);
    const RenderState copy{.features = Feature::kTexture | Feature::kTextureAlpha,
                           .first = {m_screen->Texture(), sampling},
                           .depth = Depth::Off};
    m_batch.Add(copy, [&](ScreenGeometry& geometry) {
        const float left = static_cast<float>(to.x) - 0.5f, top = static_cast<float>(to.y) - 0.5f;
        const float right = left + static_cast<float>(to.width), bottom = top + static_cast<float>(to.height);
        const VVertex corners[] = {{.x = left, .y = top},
                                   {.x = right, .y = top, .u = 1},
                                   {.x = right, .y = bottom, .u = 1, .v = 1},
                                   {.x = left, .y = bottom, .v = 1}};
        const VVertex* const ring[] = {&corners[0], &corners[1], &corners[2], &corners[3]};
        geometry.AddPolygon(ring, false, 0);
    });
    m_batch.Draw();
    m_pipeline.DropTextures(); // The screen's texture is not to stay bound while it is the target.
    m_pipeline.SetTarget(Screen());
}

void GlVideoDevice::SetRenderTarget(int texture)
{
    Flush();
    ApplyTextureChanges();
    const RenderTarget* target = m_textures.Get(texture).target.get();
    m_onScreen = !target;
    m_targetTexture = target ? texture : 0;
    m_scissor.reset();
    m_pipeline.SetTarget(target ? *target : Screen());
    if (target)
        m_pipeline.Clear(kTransparent, VClear::Both, kFarthest);
}

bool GlVideoDevice::CaptureScreen(const VPixelTarget& picture)
{
    m_batch.Draw();
    return Screen().Read(picture);
}

bool GlVideoDevice::SetSwingMode(bool on)
{
    // Only a swing needs the world kept; it is taken from the swing's first scene.
    m_swingMode = on;
    if (!on)
        m_world.reset();
    return true;
}

void GlVideoDevice::KeepWorld()
{
    m_pipeline.SetScissor(std::nullopt); // A copy is cut by it too.
    m_world = std::make_unique<Canvas>(GetWidth(), GetHeight(), DepthBuffer::None);
    if (m_world->Target().IsComplete())
        Screen().CopyColourTo(m_world->Target());
    else
        m_world.reset(); // The driver had no room for it: the swing goes on over the last picture.
}

void GlVideoDevice::RestoreWorld()
{
    if (m_swingMode && m_world) {
        m_pipeline.SetScissor(std::nullopt);
        m_world->Target().CopyColourTo(Screen());
    }
}

// Drawing

void GlVideoDevice::SetDepthRange(float, float bias)
{
    if (bias > 0)
        m_depthBias = bias;
}

void GlVideoDevice::ApplyTextureChanges()
{
    if (!m_textures.HasChanges())
        return;
    m_batch.Draw(); // It was meant for the textures as they were.
    m_textures.ApplyChanges([this](GLuint texture) { return m_deferred.Reads(texture); });
}

bool GlVideoDevice::ReadsTheTarget(uint32_t flags) const
{
    return m_targetTexture != 0 &&
           (Prim::Texture(flags) == m_targetTexture || Prim::SecondTexture(flags) == m_targetTexture);
}

RenderState GlVideoDevice::BeginDraw(uint32_t flags, Source source)
{
    ApplyTextureChanges();
    if (m_onScreen && m_progress == Progress::Untouched)
        m_progress = Progress::DrawingWorld;
    const float wPerUnit = source == Source::Buffers ? 1 : 1 / m_depthBias;
    const Fog fog{m_fog.start * wPerUnit, m_fog.end * wPerUnit, m_fog.colour};
    RenderState state = StateFor(flags, source, m_textures, m_fogOn ? &fog : nullptr);
    state.scissor = m_scissor;
    return state;
}

template <class Fill>
void GlVideoDevice::DrawScreenVertices(uint32_t flags, Source source, Fill fill)
{
    if (ReadsTheTarget(flags))
        return;
    const RenderState state = BeginDraw(flags, source);
    if (IsDeferred(flags))
        m_deferred.AddScreen(state, m_depthBias, fill);
    else
        m_batch.Add(state, fill);
}

void GlVideoDevice::DrawPolygon(std::span<const VVertex* const> ring, uint32_t flags)
{
    ++m_stats.polygonDraws;
    DrawScreenVertices(flags, Source::Polygon, [&](ScreenGeometry& geometry) {
        geometry.AddPolygon(ring, Prim::IsLineList(flags), IgnoredColourBits(flags, Source::Polygon));
    });
}

void GlVideoDevice::DrawIndexed(std::span<const VVertex* const> vertices, std::span<const uint16_t> indices,
                                uint32_t flags)
{
    ++m_stats.indexedDraws;
    DrawScreenVertices(flags, Source::Indexed, [&](ScreenGeometry& geometry) {
        geometry.AddIndexed(vertices, indices, Prim::IsLineList(flags), IgnoredColourBits(flags, Source::Indexed));
    });
}

void GlVideoDevice::DrawBuffers(const VViewState& view, const VDrawState& record)
{
    ++m_stats.bufferDraws;
    if (ReadsTheTarget(record.flags))
        return;
    const bool deferred = IsDeferred(record.flags);
    const auto vertices = m_vertexBuffers.Prepare(BufferFlag::VertexBuffer(record.bufferFlags), deferred);
    const auto indices = m_indexBuffers.Prepare(BufferFlag::IndexBuffer(record.bufferFlags), deferred);
    if (!vertices || !indices)
        return;
    const std::optional<BufferedDraw> draw =
        BufferedDraw::Make(BeginDraw(record.flags, Source::Buffers), view, record, *vertices, *indices);
    if (!draw)
        return;

    if (deferred) {
        m_deferred.AddBuffered(*draw);
    } else {
        m_batch.Draw();
        m_bufferedDrawer.Draw(*draw);
    }
}

// Textures and buffers

int GlVideoDevice::CreateTextureFromDds(std::span<const uint8_t> file, uint32_t flags)
{
    std::optional<TextureImage> image = ReadDds(file);
    return image ? m_textures.Create(std::move(*image), flags) : 0;
}

bool GlVideoDevice::UploadTexture(int texture, const VPixels& picture, int x, int y)
{
    return m_textures.Upload(texture, picture, x, y);
}

std::unique_ptr<VImageLayer> GlVideoDevice::CreateImageLayer()
{
    return std::make_unique<TextureLayer>(*this, m_textures, m_decoder);
}

int GlVideoDevice::CreateVertexBuffer(int vertexCount, uint32_t format)
{
    return format & VertexFormat::kPositionMask ? m_vertexBuffers.Create(vertexCount, format) : 0;
}

int GlVideoDevice::CreateIndexBuffer(int indexCount)
{
    return m_indexBuffers.Create(indexCount, BufferStore::kIndexFormat);
}

std::span<uint8_t> GlVideoDevice::LockVertexBuffer(int buffer, size_t offset, size_t size)
{
    return m_vertexBuffers.Lock(buffer, offset, size);
}

std::span<uint16_t> GlVideoDevice::LockIndexBuffer(int buffer)
{
    const std::span<uint8_t> bytes = m_indexBuffers.Lock(buffer, 0, 0);
    return {reinterpret_cast<uint16_t*>(bytes.data()), bytes.size() / sizeof(uint16_t)};
}

VDeviceUsage GlVideoDevice::GetUsage() const
{
    VDeviceUsage usage{.vertexBuffers = m_vertexBuffers.Count(),
                       .indexBuffers = m_indexBuffers.Count(),
                       .bytes = m_vertexBuffers.Bytes() + m_indexBuffers.Bytes()};
    m_textures.AddUsage(usage);
    return usage;
}
