// The test figure's files and a resource manager, in front of a device that draws nothing.
#pragma once

#include "engine/core/render/render_view.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "support/content/test_content.h"
#include "support/device/null_video_device.h"
#include "support/model/test_figure.h"

/// `Device` is a NullVideoDevice, or one derived from it to watch or refuse a call.
template <class Device = NullVideoDevice>
struct ModelRig {
    ModelRig()
    {
        content.Manager().SetVideoDevice(&device);
        view.SetOwner(&content.Manager());
        view.SetViewMatrix(Matrix43::Translation({0, 2, -30}));
        view.BeginFrame(0, FrameStart::kAll);
    }

    /// Mounts the file and loads it.
    VModel* Load(const NamedBytes& file, bool cutOutMasks = false)
    {
        content.Mount({file});
        return LoadModel(Resources(), file.name, cutOutMasks);
    }

    Device device;
    TestContent content{FigureFiles()};
    VRenderView view;
};

constexpr VLight kTestLight = {VLightKind::Directional, {0.6f, 0.0f, 0.8f}, 0xFFB0B0B0, 0xFF404040};

/// Where a frame is in the world, in that pose.
inline Vec3 JointIn(VModel& model, const VPose& pose, std::string_view frame, const Matrix43& placement = {})
{
    model.SetWorldMatrix(&pose, placement);
    model.UpdateTransforms(nullptr);
    return model.FindFrame(frame)->world.translation;
}
