// A view whose picture goes into a texture of its own, which can stand in for a far model. Nothing in it is fogged.
#pragma once

#include "engine/core/render/render_view.h"

class VTextureView : public VRenderView {
public:
    /// A free view, sized and aimed by its user.
    VTextureView();
    /// A view that frames a model. It borrows the model's bounding sphere, and so follows it.
    explicit VTextureView(const BoundingSphere* subject);
    VTextureView(const VTextureView&) = delete;
    VTextureView& operator=(const VTextureView&) = delete;
    ~VTextureView() override;

    /// Looks at the subject level with the ground and square to the right axis of `viewer`. False, with nothing
    /// changed, if the texture already shows it from nearly that direction or the opposite one.
    bool AimAt(const Matrix43& viewer);

    /// Makes the texture if there is none, and has the device draw into it until RestoreTarget.
    void CreateTarget(bool asSecondTexture = false);
    void RestoreTarget();
    void ReleaseTarget();
    int GetTexture() const { return m_texture; }

private:
    int m_texture = 0;
    const BoundingSphere* m_subject = nullptr;
};
