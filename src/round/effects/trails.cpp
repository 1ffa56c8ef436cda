/*
 * Turns the ball's recorded samples into textured quads, lines and rings that follow its path. The
 * owner fills a trail's context first, because Start reads the ball through it to size buffers and
 * reset counters; Update then advances the trail with the replay index or the frame time, and
 * Render draws what Update left behind. Several trails keep fixed pairs for the path already
 * covered plus one live pair at the ball, so the strip reaches the ball between two kept points.
 * Reaching the end of a trail mostly just clears its active flag, and its buffers stay until the
 * next Start.
 */
#include "round/effects/trails.h"

#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "platform/clock.h"
#include "round/data/round_document.h"
#include "round/effects/effect_flags.h"
#include "round/effects/effect_world.h"
#include "round/scene/world_polygon.h"
#include "round/sim/ball_state.h"

#include "base/random.h"
#include "engine/core/common/aim_matrix.h"

#include <algorithm>
#include <cmath>

namespace {

// Time between two recorded samples, used to turn sample steps into seconds: step 300 lies 6
// seconds into the shot.
constexpr float kSampleSeconds = 0.02f;
constexpr int kMarkedCourse = 10;

// Turns the velocity a quarter circle in the ground plane and ignores its height, so a strip lies
// level however steeply the ball climbs. A velocity of (0, 5, 30) with a half width of 0.1 gives
// (0.1, 0, 0).
Vec3 Side(const Vec3& velocity, float halfWidth)
{
    return Vec3{velocity.z, 0, -velocity.x}.Normalized() * halfWidth;
}

TrailPair PairAt(const Vec3& point, const Vec3& side)
{
    return {point + side, point - side};
}

/// One piece between an older and a newer pair, the whole texture on it unless told otherwise.
void DrawPiece(VRenderView& view, const TrailPair& older, const TrailPair& newer, uint32_t olderColour,
               uint32_t newerColour, uint32_t flags, float uOlder = 0, float uNewer = 1)
{
    // The corners run round the quad's edge; swapping two of them would fold it over itself.
    // Across the strip the texture goes from 1 at the left to 0 at the right, along it from uOlder
    // to uNewer.
    const WorldCorner corners[] = {{older.left, olderColour, uOlder, 1},
                                   {older.right, olderColour, uOlder, 0},
                                   {newer.right, newerColour, uNewer, 0},
                                   {newer.left, newerColour, uNewer, 1}};
    DrawWorldPolygon(view, corners, flags);
}

uint32_t WithTextureOf(uint32_t flags, int texture)
{
    return Prim::WithTexture(flags, texture);
}

// A draw from 0 to 2000 becomes -1 to 1 in steps of 0.001; 1500 gives 0.5.
float RandomSigned()
{
    return static_cast<float>(RandomBelow(2001) - 1000) / 1000;
}

} // namespace

CTrailEffect::~CTrailEffect()
{
    // A texture of 0 means none was loaded. The manager is asked for again because it may be gone
    // by the time the trail is destroyed.
    if (texture && HasResources())
        Resources().ReleaseTexture(texture);
}

void CTrailEffect::LoadTexture(const char* name)
{
    if (HasResources())
        texture = Resources().LoadTexture(name);
}

// The ball's ribbon.

CSwingTrail::CSwingTrail()
{
    LoadTexture("[swingtale01.jpg");
}

void CSwingTrail::Start()
{
    const CBallState& ball = context.Ball();
    const int last = std::max(ball.sampleCount, 0);
    // Room for a pair at each sample from 0 to the last, the most Update can ever keep.
    pairs.assign(static_cast<size_t>(last) + 1, {});
    // The fade lasts as long as the ball moves on after landing, held between 0.5 and 2 seconds.
    // The timer is set so that the fade starts one second before landing: with 400 samples and
    // landing at step 300, fadeTime is 2 and fadeTimer 6 + 2 - 1 = 7, so Update starts fading
    // after 5 seconds and is done at about 7.
    fadeTime = std::clamp(static_cast<float>(last - ball.landingStep) * kSampleSeconds, 0.5f, 2.0f);
    fadeTimer = static_cast<float>(ball.landingStep) * kSampleSeconds + fadeTime - 1.0f;
    alpha = 255;
    const BallSample* first = ball.GetSample(0);
    pairs[0] = first ? PairAt(first->position, Side(first->velocity, 1.2f * ball.radius)) : TrailPair{};
    built = 1;
    lastUsed = 0;
    hasLive = false;
    active = true;
}

void CSwingTrail::Update(float seconds)
{
    const CBallState& ball = context.Ball();
    const float half = 1.2f * ball.radius;
    const int upTo = std::min(ball.replayIndex, ball.sampleCount);
    // Catches up with all samples replayed since the last call, so a slow frame leaves no gap.
    // lastUsed moves inside the loop, and the distance and step tests are therefore measured from
    // the newest kept sample.
    for (int i = lastUsed + 1; i <= upTo; ++i) {
        const BallSample* sample = ball.GetSample(i);
        const BallSample* used = ball.GetSample(lastUsed);
        if (!sample || !used)
            break;
        const bool far = (sample->position - used->position).Length() >= 3.2f;
        // Thins the path: a sample is kept when it is the fifth since the last kept one, carries
        // an event such as a bounce would need a corner for, or lies at least 3.2 units away.
        // Straight slow stretches thus cost few quads.
        if (i - lastUsed >= 5 || sample->event != kEventNone || far) {
            if (built < static_cast<int>(pairs.size()))
                pairs[built++] = PairAt(sample->position, Side(sample->velocity, half));
            lastUsed = i;
        }
    }
    hasLive = lastUsed < ball.sampleCount;
    if (hasLive) {
        // The replay index can still be negative here, so sample 0 stands in for it; the ball's
        // own velocity serves when there is no sample.
        const BallSample* shown = ball.GetSample(std::max(ball.replayIndex, 0));
        live = PairAt(ball.position, Side(shown ? shown->velocity : ball.velocity, half));
    }
    fadeTimer -= seconds;
    // The timer runs from the start of the shot, but alpha only falls once fadeTime or less
    // remains. The step that takes alpha below 0 also ends the trail, so Render never makes a
    // colour from a negative alpha.
    if (fadeTimer < fadeTime)
        alpha -= 255 / fadeTime * seconds;
    if (alpha < 0)
        active = false;
}

void CSwingTrail::Render(VRenderView& view)
{
    if (!active)
        return;
    const uint32_t colour = AlphaColour(alpha);
    const uint32_t flags = WithTextureOf(EffectFlags::kBallRibbon, texture);
    for (int i = 1; i < built; ++i)
        DrawPiece(view, pairs[i - 1], pairs[i], colour, colour, flags);
    if (hasLive && built > 0)
        DrawPiece(view, pairs[built - 1], live, colour, colour, flags);
}

// The skid mark.

CSkidMark::CSkidMark()
{
    LoadTexture("~skidmark01.jpg");
}

// Call this before Start, which sizes the buffer from the range. Samples already replayed are
// skipped: a range of 200 to 275 with the replay at 210 and 250 samples becomes 210 to 250.
void CSkidMark::SetRange(int from, int to)
{
    const CBallState& ball = context.Ball();
    rangeFrom = std::max(from, ball.replayIndex);
    rangeTo = to < 0 || to > ball.sampleCount ? ball.sampleCount : to;
}

void CSkidMark::Start()
{
    // Both ends count, so 210 to 250 needs 41 points. A reversed range gives 0, and Update then
    // does nothing.
    capacity = std::max(rangeTo - rangeFrom + 1, 0);
    points.assign(static_cast<size_t>(capacity), {});
    built = 0;
    lastUsed = rangeFrom - 1;
    hasLive = false;
    active = true;
}

// The shade falls evenly from 192 at the first point towards 0 at the last: with a capacity of 76,
// point 38 gets 96. Where the ball moved less than 0.01 since the sample before, the previous
// point's shade is raised by a tenth instead, up to 255. That reads points[point - 1], so points
// must be filled in order, and capacity must not be 0.
uint8_t CSkidMark::GetShade(int point, int sample) const
{
    const CBallState& ball = context.Ball();
    const BallSample* here = ball.GetSample(sample);
    const BallSample* before = ball.GetSample(sample - 1);
    if (point > 0 && sample > 0 && here && before && (here->position - before->position).Length() < 0.01f)
        return static_cast<uint8_t>(std::min(255.0f, points[point - 1].shade * 1.1f));
    return static_cast<uint8_t>(static_cast<float>(capacity - point) / static_cast<float>(capacity) * 192);
}

void CSkidMark::Update(float)
{
    CBallState& ball = context.Ball();
    if (ball.replayIndex < rangeFrom || capacity == 0)
        return;
    IEffectWorld& world = context.World();
    const BallSample* shown = ball.GetSample(ball.replayIndex);
    // One side vector, taken from the sample now shown, serves all points added in this call.
    const Vec3 side = Side(shown ? shown->velocity : ball.velocity, 1.2f * ball.radius);
    for (int i = lastUsed + 1; i <= ball.replayIndex && built < capacity; ++i) {
        const BallSample* sample = ball.GetSample(i);
        if (!sample)
            break;
        Vec3 at = sample->position;
        // The mark is laid on the ground under the sample, not at the height of the ball's centre.
        at.y = world.GroundHeight(at);
        points[built].pair = PairAt(at, side);
        points[built].shade = GetShade(built, i);
        ++built;
        lastUsed = i;
    }
    hasLive = ball.replayIndex < rangeTo;
    if (hasLive) {
        Vec3 at = ball.position;
        at.y = world.GroundHeight(at);
        live = PairAt(at, side);
    }
}

void CSkidMark::Render(VRenderView& view)
{
    if (!active)
        return;
    // Copies the shade into red, green and blue with full alpha: 0x60 becomes 0xFF606060. The
    // mark's strength is therefore in its brightness, not its alpha.
    const auto grey = [](uint8_t shade) { return 0xFF000000 | static_cast<uint32_t>(shade) * 0x010101; };
    const uint32_t flags = WithTextureOf(EffectFlags::kSkidMark, texture);
    for (int i = 1; i < built; ++i)
        DrawPiece(view, points[i - 1].pair, points[i].pair, grey(points[i].shade), grey(points[i].shade), flags);
    if (hasLive && built > 0)
        DrawPiece(view, points[built - 1].pair, live, grey(points[built - 1].shade), grey(points[built - 1].shade),
                  flags);
}

// The wind streaks.

void CLineTrail::Start()
{
    // The ribbon is a trail of its own with its own context, which must be copied before its Start
    // reads the ball.
    ribbon.context = context;
    ribbon.Start();
    for (Streak& streak : streaks)
        streak.alive = false;
    lastCamera = context.World().Camera().translation;
    direction = {};
    active = true;
}

void CLineTrail::Update(float seconds)
{
    // Comes before the early returns so that the ribbon keeps growing and fading after the streaks
    // have ended.
    ribbon.Update(seconds);
    const CBallState& ball = context.Ball();
    // The streaks end halfway down from the apex to the landing: with the apex at step 150 and
    // landing at 300, after step 225.
    if (ball.landingStep > 0 && ball.replayIndex > (ball.landingStep + ball.apexStep) / 2) {
        active = false;
        return;
    }
    const Matrix43 camera = context.World().Camera();
    const Vec3 step = camera.translation - lastCamera;
    // Below one unit of camera movement the direction would be unsteady, so the streaks stay where
    // they are. The position is still stored, so small steps do not add up to a large one.
    if (step.Length() < 1.0f) {
        lastCamera = camera.translation;
        return;
    }
    direction = step.Normalized();
    const float travelled = step.Length();
    for (Streak& streak : streaks) {
        if (streak.alive)
            continue;
        // Dead streaks come back in a box reaching 75 units each way around a point 100 units
        // ahead of the camera's movement, with lengths from 70 to 130. The next loop gives them
        // their alpha and tail before they are drawn.
        streak.head = camera.translation + direction * 100 + Vec3{RandomSigned(), RandomSigned(), RandomSigned()} * 75;
        streak.length = 100 + 30 * RandomSigned();
        streak.alpha = 0;
        streak.alive = true;
    }
    for (Streak& streak : streaks) {
        const Vec3 seen = streak.head - camera.translation;
        // Drops streaks behind the camera or more than 160 units from the ball; they are placed
        // anew on the next update that moves the camera far enough.
        if (Vec3::Dot(seen, camera.zAxis) < 0 || (streak.head - ball.position).Length() > 160) {
            streak.alive = false;
            continue;
        }
        // Streaks grow fainter close to the camera: 100 units away gives 64, and from 200 units on
        // it is the full 128.
        streak.alpha = static_cast<int>(std::min(1.0f, seen.Length() * 0.005f) * 128);
        // Moves the streaks against the camera by half its own step, so they seem to rush past at
        // one and a half times its speed.
        streak.head -= direction * (travelled * 0.5f);
        streak.tail = streak.head - direction * streak.length;
    }
    const Vec3 heading = ball.velocity.Normalized();
    // Full strength while the ball climbs, then weaker the steeper it falls: a heading.y of -0.2
    // gives 0.3, and from -0.5, a 30 degree descent, Render draws no streaks.
    intensity = heading.y > 0 ? 1.0f : heading.y + 0.5f;
    lastCamera = camera.translation;
}

void CLineTrail::Render(VRenderView& view)
{
    ribbon.Render(view);
    if (!active || intensity <= 0 || direction.IsNearZero())
        return;
    for (const Streak& streak : streaks) {
        if (!streak.alive)
            continue;
        const uint32_t colour = AlphaColour(static_cast<float>(streak.alpha) * intensity);
        view.DrawLine3D(streak.head, colour, streak.tail, colour, EffectFlags::kGlowQuad);
    }
}

// The comet tail.

CBallStraightTrail::CBallStraightTrail()
{
    LoadTexture("~ball_straight.jpg");
}

TrailPair CBallStraightTrail::PairAtBall() const
{
    const CBallState& ball = context.Ball();
    // Crossing the velocity with the camera's view axis turns the strip towards the viewer, unlike
    // the level strips made by Side.
    const Vec3 side = Vec3::Cross(ball.velocity, context.World().Camera().zAxis).Normalized() * (2 * ball.radius);
    return PairAt(ball.position, side);
}

void CBallStraightTrail::Start()
{
    count = 1;
    head = 0;
    accumulator = 0;
    alpha = 255;
    hasLive = false;
    ring[0] = PairAtBall();
    active = true;
}

void CBallStraightTrail::AddPoint()
{
    head = (head + 1) % kRing;
    ring[head] = PairAtBall();
    // Once the ring is full the oldest entry is overwritten. The live pair is dropped because the
    // new head already lies at the ball.
    if (count < kRing)
        count += 1;
    hasLive = false;
}

void CBallStraightTrail::Update(float seconds)
{
    if (context.Ball().velocity.y >= 0) {
        accumulator += seconds;
    } else {
        // While the ball falls, the tail loses half an entry per call, which is why count is a
        // float. New points also come more slowly once alpha is under 200: at 100 the accumulator
        // runs at half speed.
        count = std::max(count - 0.5f, 0.0f);
        accumulator += std::min(seconds * alpha * 0.005f, seconds);
        alpha = std::max(alpha - 150 * seconds, 0.0f);
        if (alpha < kTolerance)
            active = false;
    }
    if (accumulator > 0.1f) {
        accumulator -= 0.1f;
        AddPoint();
    } else {
        live = PairAtBall();
        hasLive = true;
    }
}

void CBallStraightTrail::Render(VRenderView& view)
{
    if (!active)
        return;
    const uint32_t colour = AlphaColour(alpha);
    const uint32_t flags = WithTextureOf(EffectFlags::kGlowQuad, texture);
    const int shown = static_cast<int>(count);
    const float span = static_cast<float>(shown + (hasLive ? 1 : 0));
    const float offset = hasLive ? 1.0f : 0.0f;
    // `shown` entries back from the head, joined by the quads between neighbours.
    for (int k = 0; k + 1 < shown; ++k) {
        // Adding kRing keeps the index from going negative: one step back from head 0 is entry 19.
        // The texture runs from 0 at the ball towards 1 at the tail; with 4 entries and a live
        // pair the newest kept piece spans 1/5 to 2/5.
        const TrailPair& newer = ring[(head - k + kRing) % kRing];
        const TrailPair& older = ring[(head - k - 1 + kRing) % kRing];
        DrawPiece(view, older, newer, colour, colour, flags, (static_cast<float>(k + 1) + offset) / span,
                  (static_cast<float>(k) + offset) / span);
    }
    if (hasLive && shown >= 1)
        DrawPiece(view, ring[head], live, colour, colour, flags, 1 / (count + 1), 0);
}

// The rings.

CBallCircleTrail::CBallCircleTrail()
{
    LoadTexture("~ball_circle01.jpg");
}

void CBallCircleTrail::Start()
{
    for (Ring& ring : rings)
        ring.alive = false;
    head = 0;
    accumulator = 0;
    active = true;
}

void CBallCircleTrail::Update(float seconds)
{
    const CBallState& ball = context.Ball();
    if (ball.landingStep > 0) {
        active = false;
        return;
    }
    for (Ring& ring : rings) {
        if (!ring.alive)
            continue;
        // A ring fades out in about one second, shrinking from 1 to about 0.2 on the way.
        ring.alpha -= 255 * seconds;
        ring.size -= 0.8f * seconds;
        if (ring.alpha < 0)
            ring.alive = false;
    }
    accumulator += seconds;
    if (accumulator > 0.1f) {
        accumulator -= 0.1f;
        // Ten slots filled 0.1 seconds apart come round again after a second, just when the oldest
        // ring has faded. The frame is taken once, so a ring stays where the ball passed.
        Ring& ring = rings[head];
        ring = {1.0f, 255, true, VAimMatrix(ball.position, ball.position + ball.velocity)};
        head = (head + 1) % static_cast<int>(rings.size());
    }
}

void CBallCircleTrail::Render(VRenderView& view)
{
    if (!active)
        return;
    const uint32_t flags = WithTextureOf(EffectFlags::kRing, texture);
    for (const Ring& ring : rings) {
        if (!ring.alive)
            continue;
        const Vec3 a = ring.frame.xAxis * (ring.size * 0.5f), b = ring.frame.yAxis * (ring.size * 0.5f);
        const Vec3 at = ring.frame.translation;
        const uint32_t colour = AlphaColour(ring.alpha);
        const WorldCorner corners[] = {{at - a - b, colour, 0, 1},
                                       {at - a + b, colour, 0, 0},
                                       {at + a + b, colour, 1, 0},
                                       {at + a - b, colour, 1, 1}};
        DrawWorldPolygon(view, corners, flags);
    }
}

// A putt's trace.

void CShotTrace::Start()
{
    const CBallState& ball = context.Ball();
    // One point for each of the samples 0 to the last.
    const int last = std::max(ball.sampleCount, 0);
    points.assign(static_cast<size_t>(last) + 1, {});
    const float half = 0.45f * ball.radius;
    for (int i = 0; i <= last; ++i) {
        // The pairs are lowered by the ball's radius from its centre to where it touches the
        // ground. Their alpha stays 0, so nothing shows until Update reaches them.
        if (const BallSample* sample = ball.GetSample(i))
            points[i].pair = PairAt(sample->position - Vec3{0, ball.radius, 0}, Side(sample->velocity, half));
    }
    startMs = Clock::NowMs();
    m_shownPieces.clear();
    m_finished = false;
    active = true;
}

void CShotTrace::Update(float)
{
    const RoundDocument* round = context.round;
    if (round && round->stateBits == RS_AIM) {
        active = false;
        return;
    }
    const CBallState& ball = context.Ball();
    if (ball.motion == kBallAtRest)
        return;
    const bool marked = context.World().CourseNumber() == kMarkedCourse;
    const int upTo = std::min(ball.replayIndex, static_cast<int>(points.size()) - 1);
    // Only the recent path shows: with the replay at 200, points up to 50 are hidden, point 100
    // gets 50 * 64 / 125 = 25, and from 175 on it is 64. The division runs only for a point
    // strictly between lo and hi, so it never divides by 0.
    const int lo = std::max(upTo - 150, 0), hi = std::max(upTo - 25, 0);
    for (int i = 0; i <= upTo; ++i) {
        const BallSample* sample = ball.GetSample(i);
        const int motion = sample ? sample->motion : kBallAtRest;
        int faded = 64;
        if (i <= lo)
            faded = 0;
        else if (i < hi)
            faded = (i - lo) * 64 / (hi - lo);
        int value = faded;
        if (motion == kBallAtCup) {
            value = 0;
        } else if (marked && motion == kBallRolling) {
            const uint8_t kind = context.World().SurfaceKind(sample->position);
            const bool rough = kind == kGroundBunker || kind == kGroundRough || kind == kGroundSand;
            // kMarker, 256, lies outside the fade's 0 to 64 and so works as a flag as well. It
            // ignores the point's age, so marked points do not fade.
            value = rough ? kMarker : faded;
        } else if (marked) {
            value = 0;
        }
        points[i].alpha = value;
    }
}

void CShotTrace::Render(VRenderView& view)
{
    const auto colour = [](int alpha) {
        return alpha == kMarker ? kMarkerColour : AlphaColour(static_cast<float>(alpha));
    };
    // Neighbouring pieces share a pair: walking them in order, each pair is projected once.
    struct Projected {
        VVertex left, right;
    };
    const auto project = [&](const Point& point) {
        return Projected{ProjectWorldCorner(view, point.pair.left), ProjectWorldCorner(view, point.pair.right)};
    };
    Projected older, newer;
    size_t newerIndex = 0;
    bool hasNewer = false;
    const auto draw = [&](size_t i) {
        const Point& from = points[i - 1];
        const Point& to = points[i];
        // A piece with one visible end is still drawn and blends out towards the other.
        if (from.alpha == 0 && to.alpha == 0)
            return;
        // The cached pair fits only if the piece just before was drawn; after a skipped piece the
        // index differs and the pair is projected again.
        older = hasNewer && newerIndex == i - 1 ? newer : project(from);
        newer = project(to);
        newerIndex = i;
        hasNewer = true;
        const uint32_t olderColour = colour(from.alpha), newerColour = colour(to.alpha);
        // Colour and texture place are set on a copy, since the same projected pair ends one piece
        // at u 1 and begins the next at u 0.
        const auto corner = [](VVertex vertex, uint32_t colour, float u, float v) {
            vertex.colour = colour;
            vertex.u = u;
            vertex.v = v;
            return vertex;
        };
        const VVertex ring[] = {corner(older.left, olderColour, 0, 1), corner(older.right, olderColour, 0, 0),
                                corner(newer.right, newerColour, 1, 0), corner(newer.left, newerColour, 1, 1)};
        DrawProjectedPolygon(view, ring, EffectFlags::kShotTrace);
    };
    if (m_finished) {
        for (int i : m_shownPieces)
            draw(static_cast<size_t>(i));
        return;
    }
    for (size_t i = 1; i < points.size(); ++i)
        draw(i);
}

void CShotTrace::Finish()
{
    for (Point& point : points) {
        if (point.alpha != kMarker)
            point.alpha = 0;
    }
    // Its invisible pieces cost nothing from now on.
    m_shownPieces.clear();
    for (size_t i = 1; i < points.size(); ++i) {
        // One marker at point 7 keeps pieces 7 and 8, each blending out to a hidden neighbour. A
        // later Update would rewrite the alphas, so the trace must have stopped running by now.
        if (points[i - 1].alpha != 0 || points[i].alpha != 0)
            m_shownPieces.push_back(static_cast<int>(i));
    }
    m_finished = true;
}

bool CShotTrace::HasMarkers() const
{
    return std::any_of(points.begin(), points.end(), [](const Point& point) { return point.alpha == kMarker; });
}
