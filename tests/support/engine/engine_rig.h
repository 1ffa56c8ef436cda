// The whole engine off-screen: the real device, a resource manager with the test's files, and a main view.
//
//     EngineRig rig({{"data/red.tga", EncodeTga(SolidImage(8, 8, 0xFFFF0000))}});
//     Resources().CreateSprite("red.tga")->Draw(rig.View(), kWholeTexture, {10, 10, 8, 8});
//     EXPECT_EQ(rig.Pixel(12, 12), 0xFF0000u);
#pragma once

#include "base/color.h"
#include "engine/core/render/render_view.h"
#include "support/content/test_content.h"
#include "support/device/device_rig.h"
#include "support/engine/test_fonts.h"

/// It starts inside a black frame, with the camera at the origin looking along z. The fonts of test_fonts.h are there
/// unless the test brings its own. Sprites and the like must not outlive it.
class EngineRig : public DeviceRig {
public:
    explicit EngineRig(const std::vector<NamedBytes>& files = {}, int width = 800, int height = 600,
                       VVertexProcessing processing = VVertexProcessing::Hardware, RigVideo video = RigVideo::Real);

    VRenderView& View() { return *m_view; }
    TestContent& Content() { return m_content; }

    /// Presents the frame and begins another, cleared to the colour.
    void NextFrame(uint32_t background = kBlack);

private:
    TestContent m_content;
    std::unique_ptr<VRenderView> m_view;
};
