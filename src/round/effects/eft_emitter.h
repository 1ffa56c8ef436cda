// A named particle emitter of the round's effect actor, defined by one binary ".eft" file: 161 little-endian bytes of
// life, size, alpha, speed and spin ranges, gravity, emission rate, shape, sheet frames and the texture's name.
// `EftFile::Read` reads and checks the file; a file that cannot be trusted gives an emitter without a pool, which
// draws nothing.
#pragma once

#include "base/byte_reader.h"
#include "base/math/vec3.h"
#include "engine/core/render/effect.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class IShotWind;
class VRenderView;

/// The ".eft" file, field by field.
struct EftFile {
    static constexpr size_t kSize = 161;
    static constexpr size_t kTextureField = 32;
    /// Above this a file asks for more particles than any effect needs.
    static constexpr int kMostParticles = 4096;

    float alphaStart = 0, alphaEnd = 0;
    float sizeStart = 0, sizeEnd = 0;
    float speedMin = 0, speedMax = 0;
    float spinMin = 0, spinMax = 0;
    float lifeMin = 0, lifeMax = 0;
    float gravity = 0;
    float interval = 0;
    float frameTime = 0;
    float duration = 0;
    float bounce = 0;
    Vec3 acceleration;
    uint32_t renderFlags = 0;
    int32_t count = 0;
    int32_t shape = 0;
    float fanSpeedMin = 0, fanSpeedMax = 0;
    Vec3 boxMin, boxMax;
    float radius = 0;
    int32_t frameSize = 0;
    int32_t frame = 0;
    uint8_t randomFrame = 0;
    std::string texture;

    /// The reason it cannot be used, or nothing. `name` is for the message.
    static std::optional<EftFile> Read(ByteSpan bytes, std::string_view name, std::string* error = nullptr);
    /// The pool's size: a pool for every emission that can be alive at once.
    int PoolSize() const;
};

class CEftEmitter {
public:
    struct Particle {
        Vec3 position, velocity;
        float alpha = 0;
        bool alive = false;
        float rotation = 0, spin = 0, size = 0;
        int frame = 0;
        float frameTimer = 0;
        float birthLife = 0, life = 0;
    };

    /// An emitter with no pool.
    CEftEmitter() = default;
    /// `frameCount` is the texture's frames at the file's frame size; 0 leaves the pool empty.
    CEftEmitter(const EftFile& file, int frameCount, std::unique_ptr<VEffect> sheet = nullptr);

    /// Loads "%s.eft" and its texture through the resource manager; logs and leaves the pool empty when it cannot.
    static std::unique_ptr<CEftEmitter> Load(std::string_view baseName);

    void Update(float seconds, const IShotWind* wind);
    void Draw(VRenderView& view);
    void SpawnAtCursor();

    const std::vector<Particle>& Pool() const { return m_pool; }
    int LiveCount() const { return m_liveCount; }
    const EftFile& File() const { return m_file; }

    Vec3 position;
    float floorHeight = 0;
    float duration = 0;
    bool active = false;
    bool visible = true;
    uint16_t courseObject = 0xFFFF;
    float brightness = 1;

private:
    void Step(Particle& particle, float seconds, const IShotWind* wind);
    float RandomShare() const;

    EftFile m_file;
    int m_frameCount = 0;
    std::unique_ptr<VEffect> m_sheet;
    std::vector<Particle> m_pool;
    float m_time = 0;
    int m_cursor = 0;
    int m_liveCount = 0;
};
