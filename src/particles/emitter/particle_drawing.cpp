// How an emitter draws its particles, their trails and their ribbons.
#include "base/color.h"
#include "engine/core/render/effect.h"
#include "engine/core/render/render_view.h"
#include "particles/emitter/particle_emitter.h"

#include <algorithm>

namespace {

/// Of a particle that has neither a sheet nor a model.
constexpr float kLineLength = 0.03f;

/// How far beyond the near plane a sprite stops that is pulled towards the camera.
constexpr float kNearPlaneGap = 0.01f;

/// One cut across a ribbon.
struct RibbonEdge {
    Vec3 centre;
    Vec3 halfWidth;
    uint32_t colour;
    float along; ///< The texture's coordinate.
};

} // namespace

// Draws an emitter's particles for the length of one `Render` call. It only borrows the emitter,
// its definition and the view, and works out the flags once for all the particles.
class CParticleEmitter::Painter {
public:
    Painter(const CParticleEmitter& emitter, VRenderView& view, uint32_t extraFlags)
        : m_emitter(emitter),
          m_definition(*emitter.m_definition),
          m_view(view),
          m_spriteFlags(extraFlags | m_definition.spriteBlend),
          m_trailFlags(extraFlags | m_definition.trailBlend | Prim::kDeferred)
    {
    }

    void Draw(const CParticle& particle) const
    {
        const Vec3 position = m_emitter.WorldPosition(particle);
        DrawParticle(particle, position);
        // `DrawRibbon` reads the newest point without a check, so an empty trail must not get
        // there.
        if (particle.Trail().empty())
            return;
        if (m_definition.trail.ribbonTexture)
            DrawRibbon(particle, position);
        else
            DrawTrail(particle, position);
    }

private:
    void DrawParticle(const CParticle& particle, const Vec3& position) const;
    void DrawSprite(const CParticle& particle, const Vec3& position) const;
    void DrawTrail(const CParticle& particle, const Vec3& position) const;
    void DrawRibbon(const CParticle& particle, const Vec3& position) const;
    void DrawRibbonQuad(const RibbonEdge& newer, const RibbonEdge& older) const;

    VEffect& PlaceSheet(const CParticle& particle, const Vec3& position, uint32_t colour) const;
    std::optional<Vec3> PulledToCamera(const Vec3& position) const;
    uint32_t ShadeColour(const CParticle& particle, const Vec3& position, uint32_t colour) const;
    uint32_t TrailColour(const CParticle& particle, size_t index) const;

    const CParticleEmitter& m_emitter;
    const EmitterDefinition& m_definition;
    VRenderView& m_view;
    uint32_t m_spriteFlags;
    uint32_t m_trailFlags;
};

// Answers how many trail points the particles have, whether or not they showed: three particles
// with four points each give 12, and one without a trail adds nothing.
int CParticleEmitter::Render(VRenderView& view, uint32_t extraFlags) const
{
    if (!visible)
        return 0;

    const Vec2 middle{view.Width() / 2, view.Height() / 2};
    const Vec2 centre = anchor.HasScreenPoint() ? anchor.screenPoint : middle;
    view.SetScreenCentre(centre.x, centre.y);

    const Painter painter(*this, view, extraFlags);
    size_t elements = 0;
    m_particles.ForEach([&](const CParticle& particle) {
        painter.Draw(particle);
        elements += particle.Trail().size();
    });

    // Later drawing with this view would otherwise stay centred on the anchor.
    view.SetScreenCentre(middle.x, middle.y);
    return static_cast<int>(elements);
}

void CParticleEmitter::Painter::DrawParticle(const CParticle& particle, const Vec3& position) const
{
    // A sheet goes before a model, and a line is drawn only without either. The model is rendered
    // without the shading and the alpha test that the other two go through.
    if (m_definition.sheet)
        DrawSprite(particle, position);
    else if (particle.model)
        particle.model->Render();
    else if (const uint32_t colour = ShadeColour(particle, position, particle.colour); AlphaOf(colour) != 0)
        m_view.DrawLine3D(position, colour, position + particle.velocity.Normalized() * kLineLength, colour);
}

void CParticleEmitter::Painter::DrawSprite(const CParticle& particle, const Vec3& position) const
{
    // Shaded at the true position, before the pull, so that pulling a sprite nearer does not
    // change its fade.
    const uint32_t colour = ShadeColour(particle, position, particle.colour);
    const std::optional<Vec3> pulled = PulledToCamera(position);
    if (AlphaOf(colour) == 0 || !pulled)
        return;

    VEffect& sheet = PlaceSheet(particle, *pulled, colour);
    // A billboard uses only the x angle. An oriented sheet uses all three, together with the turn
    // of the space that the particle's position is kept in.
    if (m_definition.billboard)
        return sheet.Draw(m_view, particle.angle.x, m_spriteFlags | Prim::kSortedTranslucent, particle.frame);

    Matrix43 rotation;
    VOrientation::SetEuler(rotation, particle.angle);
    sheet.DrawOriented(m_view, rotation * m_emitter.SpaceOf(particle).turn.frame, m_spriteFlags | Prim::kTranslucent,
                       particle.frame);
}

void CParticleEmitter::Painter::DrawTrail(const CParticle& particle, const Vec3& position) const
{
    const std::span<const TrailPoint> trail = particle.Trail();
    // From the newest point to the oldest, all in world space already. Without a sheet, points A,
    // B and C, oldest first, give the lines C to particle, B to C and A to B.
    for (size_t i = trail.size(); i-- > 0;) {
        const TrailPoint& point = trail[i];
        const uint32_t blended = TrailColour(particle, i);
        const uint32_t shaded = ShadeColour(particle, point.position, blended);
        if (m_definition.sheet) {
            if (AlphaOf(shaded) != 0)
                PlaceSheet(particle, point.position, shaded).Draw(m_view, particle.angle.x, m_trailFlags, point.frame);
        } else if (i + 1 == trail.size()) {
            m_view.DrawLine3D(point.position, shaded, position, ShadeColour(particle, position, particle.colour));
        } else {
            m_view.DrawLine3D(point.position, blended, trail[i + 1].position, TrailColour(particle, i + 1));
        }
    }
}

void CParticleEmitter::Painter::DrawRibbon(const CParticle& particle, const Vec3& position) const
{
    const std::span<const TrailPoint> trail = particle.Trail();
    float travelled = (position - trail.back().position).Length();
    float total = travelled;
    // The oldest point's length is left out, as the ribbon ends there. With 2 from the particle to
    // the newest point, and lengths of 5 for that point and 3 for the next, the total is 10 and
    // the edges lie at 0, 0.2, 0.7 and 1.
    for (size_t i = 1; i < trail.size(); ++i)
        total += trail[i].length;
    // A ribbon of no length would divide by 0, so it goes the other way, where each piece runs
    // from 0 to 1.
    const bool stretched = m_definition.trail.monolith && total > 0;

    RibbonEdge newer{position, trail.back().halfWidth, ShadeColour(particle, position, particle.colour), 0};
    for (size_t i = trail.size(); i-- > 0;) {
        const TrailPoint& point = trail[i];
        const uint32_t blended = TrailColour(particle, i);
        // Holds the tail to the particle's alpha, so a fading particle takes its whole ribbon
        // along.
        const uint32_t colour = WithAlpha(blended, std::min(AlphaOf(blended), AlphaOf(particle.colour)));
        const RibbonEdge older{point.position, point.halfWidth, ShadeColour(particle, point.position, colour),
                               stretched ? travelled / total : 1};
        DrawRibbonQuad(newer, older);
        travelled += point.length;
        // The older edge becomes the next quad's newer one, so neighbouring quads meet without a
        // gap.
        newer = older;
        if (!stretched)
            newer.along = 0;
    }
}

void CParticleEmitter::Painter::DrawRibbonQuad(const RibbonEdge& newer, const RibbonEdge& older) const
{
    // The joined alpha is 0 only if both are, so a piece that fades to nothing at one end is still
    // drawn.
    if (AlphaOf(newer.colour | older.colour) == 0)
        return;
    const auto corner = [this](const RibbonEdge& edge, bool left) {
        VVertex vertex{.colour = edge.colour, .u = edge.along, .v = left ? 1.0f : 0.0f};
        m_view.ProjectWorldPoint(vertex, left ? edge.centre + edge.halfWidth : edge.centre - edge.halfWidth);
        return vertex;
    };
    const VVertex quad[] = {corner(newer, true), corner(newer, false), corner(older, false), corner(older, true)};
    m_view.DrawPrimitives(quad, ClipMode::kTwoSided, Prim::WithTexture(m_trailFlags, m_definition.trail.ribbonTexture));
}

VEffect& CParticleEmitter::Painter::PlaceSheet(const CParticle& particle, const Vec3& position, uint32_t colour) const
{
    // The particles share this one sheet, so it must be drawn before it is placed for the next.
    VEffect& sheet = *m_definition.sheet;
    const float width = particle.size * m_definition.aspectRatio;
    sheet.SetRect(width, particle.size, width / 2, particle.size / 2);
    sheet.SetPosition(position);
    sheet.SetColour(colour);
    return sheet;
}

/// Nothing for a sprite behind the camera.
std::optional<Vec3> CParticleEmitter::Painter::PulledToCamera(const Vec3& position) const
{
    const float pull = m_definition.cameraOffset;
    // Without a pull there is no test either: a position behind the camera comes back as it is.
    if (pull == 0)
        return position;

    const Vec3 sight = position - m_view.EyePosition();
    const Vec3 direction = sight.Normalized();
    const float ahead = Vec3::Dot(direction, m_view.CameraMatrix().zAxis);
    if (ahead <= 0)
        return std::nullopt;
    // The near distance is measured straight ahead, so along a slanting sight it grows by 1 /
    // `ahead`: 1 becomes 2 at `ahead` 0.5. With a sight of 5 and a pull of 4, 2 + 4 passes 5, and
    // the sprite stops 2.01 from the eye; with a sight of 10 it comes to 6.
    const float toNearPlane = m_view.NearDistance() / ahead;
    if (toNearPlane + pull > sight.Length())
        return m_view.EyePosition() + direction * (toNearPlane + kNearPlaneGap);
    return position - direction * pull;
}

uint32_t CParticleEmitter::Painter::ShadeColour(const CParticle& particle, const Vec3& position, uint32_t colour) const
{
    float nearness = 1;
    // A far distance of 0 or less turns this fade off. The division is reached only with near <
    // distance <= far, so its divisor is above 0: near 10, far 20 and distance 15 give 0.5.
    if (const auto [near, far] = m_emitter.m_fadeDistance; far > 0) {
        const float distance = (m_view.EyePosition() - position).Length();
        if (distance > far)
            return 0;
        if (distance > near)
            nearness = 1 - (distance - near) / (far - near);
    }
    if (m_definition.lighting != ParticleLighting::Off)
        colour = ModulateColour(colour, m_emitter.m_tint);
    return ScaleAlpha(colour, m_definition.volumeOpacity * particle.opacity * nearness);
}

/// From the tail's colour at the oldest point, index 0, towards the particle's.
uint32_t CParticleEmitter::Painter::TrailColour(const CParticle& particle, size_t index) const
{
    const size_t count = particle.Trail().size();
    // With 4 points, index 0 has the tail's colour, index 2 is half and half, and index 3 has
    // three quarters of the particle's. Each share rounds down, so the sum stays within the larger
    // of the two channels.
    return MixChannels(particle.colour, m_definition.trail.tailColour,
                       [=](size_t own, size_t tail) { return own * index / count + tail * (count - index) / count; });
}
