/*
 * Changes how frames and their meshes are drawn: alpha, visibility, colour, textures and render
 * mode. Most setters hand a small change to ForEach, which applies it to the frames in reach. They
 * meet in each mesh's flagsWord: SetRenderMode builds it anew from textureWord and stateFlags,
 * while the alpha, texture and state bit methods edit single bits of it. Such edits must therefore
 * follow a change of render mode, or they are lost.
 */
#include "engine/model/frame/frame.h"

#include "base/color.h"
#include "engine/core/devices/draw_state.h"
#include "engine/core/devices/primitive_flags.h"
#include "engine/core/render/clip_mode.h"

namespace {

/// Stores the alpha, and has each mesh drawn as solid or as see-through accordingly.
void TakeAlpha(VFrame& frame, uint8_t alpha)
{
    frame.alpha = alpha;
    // Any alpha but 0 clears the flag, even if Hide had set it.
    frame.SetFlag(FrameFlag::kHidden, alpha == 0);
    for (const auto& mesh : frame.meshes) {
        const bool translucent = mesh->AlphaBits(alpha) != kAlphaMask;
        // A mesh that blends, or whose stateFlags defer it, stays deferred at full alpha. For the
        // others the bit comes and goes with translucency.
        const bool alwaysSorted = (mesh->flagsWord & Prim::kBlendMask) || (mesh->stateFlags & Prim::kDeferred);
        SetFlagBits(mesh->flagsWord, Prim::kTranslucent, translucent);
        SetFlagBits(mesh->flagsWord, Prim::kDeferred, translucent || alwaysSorted);
    }
}

void TakeRenderMode(VMesh& mesh, VRenderMode mode)
{
    // Textures are taken from textureWord, so a mode that draws without them does not lose them
    // for the next one.
    const uint32_t textures = mesh.textureWord & Prim::kBothTexturesMask;
    // Fog on an added surface would add the fog's colour.
    const uint32_t fog = (mesh.stateFlags & Prim::kBlendMask) == Prim::kBlendAdd ? 0 : Prim::kFog;

    switch (mode) {
    case VRenderMode::Normal:
        mesh.flagsWord = textures | mesh.stateFlags | fog;
        // Takes back what Untextured and Wireframe set.
        ClearBits(mesh.drawFlags, ClipMode::kNoFirstUv);
        if (textures & Prim::kSecondTextureMask)
            SetBits(mesh.drawFlags, ClipMode::kSecondUv);
        break;
    case VRenderMode::TextureOnly:
        mesh.flagsWord = textures | mesh.stateFlags | Prim::kIgnoreColour;
        SetBits(mesh.drawFlags, ClipMode::kWhiteCuts);
        break;
    case VRenderMode::Untextured:
        mesh.flagsWord = mesh.stateFlags;
        SetBits(mesh.drawFlags, ClipMode::kNoFirstUv);
        break;
    case VRenderMode::Wireframe:
        mesh.flagsWord = Prim::kWireframe;
        SetBits(mesh.drawFlags, ClipMode::kNoFirstUv);
        break;
    case VRenderMode::Overlay: mesh.flagsWord = textures | Prim::kOverlay; break;
    case VRenderMode::Highlighted: mesh.flagsWord = textures | mesh.stateFlags | fog | Prim::kAddSecondTexture; break;
    }
}

} // namespace

// Replaces the alpha inside the lit colours as well, so it shows without new lighting: with alpha
// bits 0x80000000, 0xFF102030 becomes 0x80102030. Frames that already have the value are skipped.
void VFrame::SetAlpha(uint8_t value, bool recursive)
{
    const auto set = [value](VFrame& frame) {
        if (frame.alpha == value)
            return;
        TakeAlpha(frame, value);
        for (const auto& mesh : frame.meshes) {
            const uint32_t alphaBits = mesh->AlphaBits(value);
            for (uint32_t& lit : mesh->litColours)
                lit = (lit & kRgbMask) | alphaBits;
        }
    };
    ForEach(set, recursive);
}

// Leaves the lit colours alone; the lighting methods put the stored alpha in when they next
// compute them. Without SetAlpha's test for an equal value, this also derives the mesh flags again
// after SetRenderMode has rebuilt them.
void VFrame::SetAlphaFlags(uint8_t value, bool recursive)
{
    ForEach([value](VFrame& frame) { TakeAlpha(frame, value); }, recursive);
}

void VFrame::Hide(bool recursive)
{
    ForEach([](VFrame& frame) { frame.SetFlag(FrameFlag::kHidden, true); }, recursive);
}

// The alpha is not looked at, so a frame with alpha 0 loses the flag too.
void VFrame::Show(bool recursive)
{
    ForEach([](VFrame& frame) { frame.SetFlag(FrameFlag::kHidden, false); }, recursive);
}

void VFrame::SetFlagRecursive(bool recursive, bool excluded)
{
    ForEach([excluded](VFrame& frame) { frame.SetFlag(FrameFlag::kExcluded, excluded); }, recursive);
}

// Takes effect when LightMeshes or ApplyLight next tests the flag.
void VFrame::SetUnlit(bool on, bool recursive)
{
    ForEach([on](VFrame& frame) { frame.SetFlag(FrameFlag::kUnlit, on); }, recursive);
}

// LightFlat reads this colour the next time it runs. The alpha is kept apart, so the top byte is
// dropped.
void VFrame::SetColour(uint32_t rgb, bool recursive)
{
    ForEach([rgb](VFrame& frame) { frame.colour = rgb & kRgbMask; }, recursive);
}

void VFrame::SetSideMode(bool on)
{
    ForEach([on](VFrame& frame) {
        frame.SetFlag(FrameFlag::kSideMode, on);
        // Two-sided meshes have no single side to reverse. For the others the side bits are
        // cleared first, so turning the mode off leaves none set.
        for (const auto& mesh : frame.meshes)
            if (!(mesh->drawFlags & ClipMode::kTwoSided))
                mesh->extraFlags = (mesh->extraFlags & ~BufferFlag::kSideMask) | (on ? BufferFlag::kReversed : 0);
    });
}

void VFrame::SetRenderMode(VRenderMode mode)
{
    ForEach([mode](VFrame& frame) {
        frame.renderMode = mode;
        for (const auto& mesh : frame.meshes)
            TakeRenderMode(*mesh, mode);
    });
}

void VFrame::ClearMeshStateBit()
{
    for (const auto& mesh : meshes)
        ClearBits(mesh->flagsWord, Prim::kFog);
}

void VFrame::MoveMeshStateBit()
{
    // Meshes without the alpha test are left alone, so no other mesh becomes deferred here.
    for (const auto& mesh : meshes)
        if (mesh->flagsWord & Prim::kAlphaTest)
            mesh->flagsWord = (mesh->flagsWord & ~Prim::kAlphaTest) | Prim::kDeferred;
}

void VFrame::ReplaceTexture(int newTexture, int texture, bool siblings, bool children)
{
    for (VFrame* frame = this; frame; frame = siblings ? frame->NextSibling() : nullptr) {
        // The test is on the mesh's material, not on the texture now shown, so a mesh with
        // material texture 5 that shows 9 is still found under 5.
        for (const auto& mesh : frame->meshes)
            if (mesh->materialTexture == texture)
                mesh->flagsWord = Prim::WithTexture(mesh->flagsWord, newTexture);
        if (children && frame->m_firstChild)
            frame->m_firstChild->ReplaceTexture(newTexture, texture, siblings, children);
    }
}

void VFrame::SetScreenOffset(std::optional<Vec2> offset)
{
    ForEach([offset](VFrame& frame) { frame.m_screenOffset = offset; });
}
