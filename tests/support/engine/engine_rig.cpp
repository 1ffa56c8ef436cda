#include "support/engine/engine_rig.h"

EngineRig::EngineRig(const std::vector<NamedBytes>& files, int width, int height, VVertexProcessing processing,
                     RigVideo video)
    : DeviceRig(width, height, processing, video), m_content(TestFonts())
{
    if (!files.empty())
        m_content.Mount(files);
    m_content.Manager().SetVideoDevice(&Video());
    m_view = m_content.Manager().CreateRenderView();
    m_view->BeginFrame(kBlack, FrameStart::kAll);
    m_view->SetNearFar(m_view->NearDistance(), m_view->FarDistance(), /*toDevice=*/true);
}

void EngineRig::NextFrame(uint32_t background)
{
    m_view->EndFrame();
    // Opaque white would be taken for FrameStart::kOnlyClearDepth, were all three steps asked for at once.
    m_view->BeginFrame(0, FrameStart::kBeginScene);
    m_view->BeginFrame(background, FrameStart::kClearColour | FrameStart::kClearDepth);
}
