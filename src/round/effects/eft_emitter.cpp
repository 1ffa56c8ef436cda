/*
 * Reads a binary particle description, checks it and runs it as an emitter with a pool of fixed
 * size. Load takes the file through Read, opens its texture and builds the emitter; a failure on
 * the way gives an empty emitter instead of a null pointer. Update first steps the living
 * particles, then spawns what has come due, and Draw shows the result. The pool is a ring: the
 * cursor moves one slot per birth, and `m_liveCount` must follow each birth and death.
 */
#include "round/effects/eft_emitter.h"

#include "base/format.h"
#include "base/random.h"
#include "engine/core/resources/resource_manager.h"
#include "platform/log.h"
#include "round/effects/effect_flags.h"
#include "round/sim/movers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kGravityUnit = 34.29529571533203f;
/// The wind factor and light level of "no course object".
constexpr float kDefaultWindFactor = 1.0f;

// Separate statements fix the order x, y, z. As arguments of one call, the reads could run in any
// order.
Vec3 ReadVec3(ByteReader& in)
{
    Vec3 v;
    v.x = in.ReadFloat();
    v.y = in.ReadFloat();
    v.z = in.ReadFloat();
    return v;
}

bool IsFinite(const Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

std::optional<EftFile> EftFile::Read(ByteSpan bytes, std::string_view name, std::string* error)
{
    // Each refusal goes through here, so it is logged, copied to `error` if the caller gave one,
    // and returned as no file.
    const auto fail = [&](std::string_view reason) -> std::optional<EftFile> {
        const std::string line = FormatText("%s: %s; the emitter stays empty", name, reason);
        Log("%s", line);
        if (error)
            *error = line;
        return std::nullopt;
    };
    ByteReader in(bytes);
    EftFile f;
    // The reads follow the file's layout, so their order must not change.
    f.alphaStart = in.ReadFloat();
    f.alphaEnd = in.ReadFloat();
    f.sizeStart = in.ReadFloat();
    f.sizeEnd = in.ReadFloat();
    f.speedMin = in.ReadFloat();
    f.speedMax = in.ReadFloat();
    f.spinMin = in.ReadFloat();
    f.spinMax = in.ReadFloat();
    f.lifeMin = in.ReadFloat();
    f.lifeMax = in.ReadFloat();
    f.gravity = in.ReadFloat();
    f.interval = in.ReadFloat();
    f.frameTime = in.ReadFloat();
    f.duration = in.ReadFloat();
    f.bounce = in.ReadFloat();
    f.acceleration = ReadVec3(in);
    f.renderFlags = in.ReadU32();
    f.count = in.ReadI32();
    f.shape = in.ReadI32();
    f.fanSpeedMin = in.ReadFloat();
    f.fanSpeedMax = in.ReadFloat();
    f.boxMin = ReadVec3(in);
    f.boxMax = ReadVec3(in);
    f.radius = in.ReadFloat();
    f.frameSize = in.ReadI32();
    f.frame = in.ReadI32();
    f.randomFrame = in.ReadU8();
    const ByteSpan texture = in.ReadBytes(kTextureField);
    // Asked once, after the last read, and before any of the values is used.
    if (in.Failed())
        return fail(FormatText("cut short at %d of %d bytes", static_cast<int>(bytes.size()), int{kSize}));

    // Must come before the range checks: a NaN makes comparisons such as `interval <= 0` false and
    // would pass them.
    const float values[] = {f.alphaStart, f.alphaEnd, f.sizeStart, f.sizeEnd,     f.speedMin,    f.speedMax,
                            f.spinMin,    f.spinMax,  f.lifeMin,   f.lifeMax,     f.gravity,     f.interval,
                            f.frameTime,  f.duration, f.bounce,    f.fanSpeedMin, f.fanSpeedMax, f.radius};
    if (!std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v); }) ||
        !IsFinite(f.acceleration) || !IsFinite(f.boxMin) || !IsFinite(f.boxMax))
        return fail("a value is not a finite number");
    // PoolSize and Update divide by the interval.
    if (f.interval <= 0)
        return fail(FormatText("the interval %g is not above 0", f.interval));
    if (f.lifeMin < 0 || f.lifeMax <= 0)
        return fail("the life is not above 0");
    if (f.count <= 0 || f.count > kMostParticles)
        return fail(FormatText("%d particles an emission", f.count));
    // Worked out as a double, so a tiny interval cannot overflow an int before the limit is
    // tested. A life of 2 s, an interval of 0.5 s and a count of 10 give 40.
    if (static_cast<double>(f.lifeMax) / f.interval * f.count > kMostParticles)
        return fail("the pool would pass 4096 particles");
    if (f.frameSize <= 0)
        return fail(FormatText("the frame size %d", f.frameSize));
    // The name must end within its field; the search stops at the field's end, and so does the
    // copy below.
    const auto* end = static_cast<const uint8_t*>(std::memchr(texture.data(), 0, texture.size()));
    if (!end)
        return fail("the texture's name has no end");
    f.texture.assign(reinterpret_cast<const char*>(texture.data()), end - texture.data());
    // Other shapes are logged but still accepted.
    if (f.shape != 0 && f.shape != 1)
        Log("%s: shape %d, whose particles stay where they are born", name, f.shape);
    return f;
}

int EftFile::PoolSize() const
{
    // At least one emission, for a life shorter than the interval.
    return std::max(static_cast<int>(1 / interval * lifeMax), 1) * count;
}

CEftEmitter::CEftEmitter(const EftFile& file, int frameCount, std::unique_ptr<VEffect> sheet)
    : m_file(file), m_frameCount(frameCount), m_sheet(std::move(sheet))
{
    // Without frames the pool stays empty, and Update and SpawnAtCursor return early. This keeps
    // `m_frameCount` above 0 wherever it divides or bounds a frame number.
    if (frameCount > 0)
        m_pool.resize(file.PoolSize());
}

std::unique_ptr<CEftEmitter> CEftEmitter::Load(std::string_view baseName)
{
    const std::string fileName = FormatText("%s.eft", baseName);
    if (!HasResources())
        return std::make_unique<CEftEmitter>();
    const std::optional<Bytes> bytes = Resources().ReadFile(fileName);
    if (!bytes) {
        Log("%s: cannot be read; the emitter stays empty", fileName);
        return std::make_unique<CEftEmitter>();
    }
    const std::optional<EftFile> file = EftFile::Read(*bytes, fileName);
    if (!file)
        return std::make_unique<CEftEmitter>();
    std::unique_ptr<VEffect> sheet = Resources().CreateEffect(file->texture, 0, file->frameSize, file->frameSize);
    // Zero covers both a texture that did not load and one that the frame size does not fit.
    const int frames = sheet ? sheet->FrameCount() : 0;
    if (frames == 0) {
        Log("%s: the frame size %d does not fit \"%s\"; the emitter stays empty", fileName, file->frameSize,
            file->texture);
        return std::make_unique<CEftEmitter>();
    }
    return std::make_unique<CEftEmitter>(*file, frames, std::move(sheet));
}

float CEftEmitter::RandomShare() const
{
    return static_cast<float>(Random() % 1023) / 1024;
}

void CEftEmitter::SpawnAtCursor()
{
    if (m_pool.empty())
        return;
    Particle& p = m_pool[m_cursor];
    m_cursor = (m_cursor + 1) % static_cast<int>(m_pool.size());
    // A full ring overwrites a particle that still lives. It was already counted, so only a dead
    // slot raises the count.
    if (!p.alive)
        ++m_liveCount;
    const EftFile& f = m_file;
    p.alive = true;
    p.alpha = f.alphaStart;
    p.size = f.sizeStart;
    p.life = f.lifeMin + RandomShare() * (f.lifeMax - f.lifeMin);
    // Kept because Step spreads the change of size and alpha over the whole life.
    p.birthLife = p.life;
    p.frameTimer = f.frameTime;
    // A fixed frame comes from the file and may lie outside the sheet, hence the clamp.
    p.frame = f.randomFrame ? Random() % m_frameCount : std::clamp(f.frame, 0, m_frameCount - 1);
    // The file gives only the range; a coin toss decides which way the particle turns.
    p.spin = (f.spinMin + RandomShare() * (f.spinMax - f.spinMin)) * (Random() % 2 ? 1.0f : -1.0f);
    p.rotation = 0;
    p.position = position;
    const auto between = [this](float low, float high) { return low + RandomShare() * (high - low); };
    if (f.shape == 0) {
        for (int axis = 0; axis < 3; ++axis)
            p.position[axis] += between(f.boxMin[axis], f.boxMax[axis]);
        // Shape 0 is born anywhere in the box. It flies level in a random direction at the fan
        // speed, while the other speed range acts upwards.
        const float turn = RandomShare() * 2 * kPi;
        const float h = between(f.fanSpeedMin, f.fanSpeedMax);
        p.velocity = {-h * std::sin(turn), between(f.speedMin, f.speedMax), h * std::cos(turn)};
    } else if (f.shape == 1) {
        // Shape 1 is born on a sphere and flies straight outwards. The direction has length 1, so
        // `radius` and the speed apply unchanged.
        const float yaw = RandomShare() * 2 * kPi;
        const float pitch = (RandomShare() - 0.5f) * kPi;
        const Vec3 direction{std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
        if (!IsNearZero(f.radius))
            p.position += direction * f.radius;
        p.velocity = direction * between(f.speedMin, f.speedMax);
    }
}

// Expects a living particle: a second call on a dead one would lower `m_liveCount` again.
void CEftEmitter::Step(Particle& p, float seconds, const IShotWind* wind)
{
    const EftFile& f = m_file;
    p.life -= seconds;
    if (f.frameTime != 0)
        p.frameTimer -= seconds;
    if (p.life >= 0 && p.alpha >= 0 && p.size >= 0 && p.birthLife > 0) {
        // Linear over the life: from size 1 to 3 in 2 s adds 1 a second. The `birthLife` test
        // above keeps this from dividing by zero.
        p.size += seconds * (f.sizeEnd - f.sizeStart) / p.birthLife;
        p.rotation += seconds * p.spin;
        p.alpha += seconds * (f.alphaEnd - f.alphaStart) / p.birthLife;
        if (wind)
            p.velocity += wind->GetWindAt(p.position) * (seconds * kDefaultWindFactor);
        p.velocity += f.acceleration * seconds;
        p.velocity.y -= seconds * f.gravity * kGravityUnit;
        const float lowest = p.position.y - p.size;
        const float drop = seconds * p.velocity.y;
        // True only when this step crosses the floor from above, so `drop` is negative and the
        // division is sound. From 2 above the floor with a drop of -5, the particle moves 0.4 of
        // the step and then turns upwards, its speed scaled by `bounce`. A `bounce` of 0 lets it
        // fall through.
        if (f.bounce > 0 && lowest > floorHeight && lowest + drop < floorHeight) {
            p.position += p.velocity * (seconds * (floorHeight - lowest) / drop);
            p.velocity.y = -p.velocity.y * f.bounce;
        } else {
            p.position += p.velocity * seconds;
        }
        if (f.frameTime != 0 && p.frameTimer < 0) {
            p.frameTimer = f.frameTime;
            p.frame = (p.frame + 1) % m_frameCount;
        }
    }
    // Tested again because this step may itself have taken alpha or size below 0.
    if (p.life < 0 || p.alpha < 0 || p.size < 0 || p.birthLife <= 0) {
        p.alive = false;
        --m_liveCount;
    }
}

void CEftEmitter::Update(float seconds, const IShotWind* wind)
{
    if (!active || m_pool.empty())
        return;
    for (Particle& particle : m_pool) {
        if (particle.alive)
            Step(particle, seconds, wind);
    }
    m_time += seconds;
    // A duration that starts at 0 is not counted down and emits without end. Once it is negative,
    // births stop but living particles finish their lives.
    if (duration > 0)
        duration -= seconds;
    const float interval = m_file.interval;
    if (interval < m_time && duration >= 0) {
        // A step longer than the interval owes several emissions. With an interval of 0.25 and a
        // first step of 0.875, 3 are due and 0.125 stays in `m_time`; the newborns are then
        // stepped by 0.875, 0.625 and 0.375 s, which spreads them out.
        const bool catchUp = seconds > interval;
        const double due = catchUp ? std::floor(static_cast<double>(m_time) / interval) : 1.0;
        m_time -= interval * static_cast<float>(due);
        // Emissions beyond what the pool holds would only overwrite each other: the newest are spawned.
        const int mostAlive = std::max(static_cast<int>(m_pool.size()) / std::max(m_file.count, 1), 1);
        // Compared as doubles before the cast, because `due` may exceed an int after a long pause.
        // All due time is already taken off, so skipped emissions do not come back later.
        const int emissions = static_cast<int>(std::min(due, static_cast<double>(mostAlive)));
        for (int k = emissions; k >= 1; --k) {
            for (int i = 0; i < m_file.count; ++i) {
                // Remembered first, because SpawnAtCursor moves the cursor on.
                const int slot = m_cursor;
                SpawnAtCursor();
                if (catchUp)
                    Step(m_pool[slot], m_time + interval * static_cast<float>(k), wind);
            }
        }
    }
    brightness = 1;
}

void CEftEmitter::Draw(VRenderView& view)
{
    if (!active || !visible || !m_sheet)
        return;
    const uint32_t flags = m_file.renderFlags | EffectFlags::kEftEmitter;
    for (const Particle& p : m_pool) {
        if (!p.alive)
            continue;
        m_sheet->SetRect(p.size, p.size, p.size / 2, p.size / 2);
        m_sheet->SetPosition(p.position);
        // Clamped to one byte before the shift, since brightness or the file's alphas may take the
        // product outside 0 to 255.
        const int alpha = std::clamp(static_cast<int>(brightness * p.alpha), 0, 255);
        m_sheet->SetColour(static_cast<uint32_t>(alpha) << 24 | 0xFFFFFF);
        m_sheet->Draw(view, p.rotation, flags, p.frame);
    }
}
