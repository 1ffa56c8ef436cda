// One particle of an emitter.
#pragma once

#include "particles/particle_world.h"

#include <span>
#include <vector>

/// A rotation, and its inverse, worked out once.
struct ParticleTurn {
    Matrix43 frame;
    Matrix43 inverse;
};

/// A place in the world with a turn, borrowed for a moment: what a particle's position is kept in.
struct ParticleSpace {
    Vec3 origin;
    const ParticleTurn& turn;

    Vec3 ToWorld(const Vec3& local) const { return turn.frame.TransformVector(local) + origin; }
    Vec3 ToLocal(const Vec3& world) const { return turn.inverse.TransformVector(world - origin); }
};

/// The turns that an emitter's particles were born with, each kept once for all the particles that share it: most
/// emitters never turn, and one that does gives each turn to all that it bears until it turns again.
class ParticleTurns {
public:
    /// The place of `turn` among them, held until it is given back.
    uint32_t Take(const ParticleTurn& turn);
    void GiveBack(uint32_t place);
    const ParticleTurn& operator[](uint32_t place) const { return m_turns[place].turn; }

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    struct Shared {
        ParticleTurn turn;
        uint32_t holders = 0;
    };

    std::vector<Shared> m_turns;
    std::vector<uint32_t> m_free;
    uint32_t m_newest = kNone;
};

struct TrailPoint {
    Vec3 position;
    int frame = 0;
    /// For a ribbon: from the middle to its left edge, and the distance to the point before.
    Vec3 halfWidth;
    float length = 0;
};

/// What only the particles of emitters with trails, wobbles or frame animations keep.
struct ParticleHistory {
    Vec3 displacement; ///< What wobbling has added.
    std::vector<Vec3> wobblePhases;
    std::vector<TrailPoint> trail; ///< The newest last.
    // On the emitter's clock.
    float lastTrailTime = 0;
    float lastFrameChange = 0;
};

struct CParticle {
    /// The emitter's origin and turn at its birth. Position and velocity are in them, unless the emitter binds its
    /// particles to itself.
    Vec3 birthOrigin;
    uint32_t birthTurn = 0; ///< Its place among the emitter's turns.
    Vec3 position;
    Vec3 velocity;
    float windFactor = 0;
    bool onGround = false;

    float lifetime = 0; ///< 0 for ever.
    float remainingLife = 0;

    Vec3 angle;
    Vec3 spin;
    float baseSize = 0;
    float size = 0;
    uint32_t colour = 0;
    float opacity = 1;
    int frame = 0;

    float lastSpawn = 0; ///< On the emitter's clock.
    int spawnCount = 0;

    std::unique_ptr<IParticleModel> model;
    /// Made at its birth where the emitter keeps one, and kept with its place.
    std::unique_ptr<ParticleHistory> history;

    float AgePercent() const { return lifetime > 0 ? (lifetime - remainingLife) * 100 / lifetime : 100; }
    Vec3 Displacement() const { return history ? history->displacement : Vec3{}; }
    std::span<const TrailPoint> Trail() const
    {
        return history ? std::span<const TrailPoint>(history->trail) : std::span<const TrailPoint>();
    }
};

/// The live particles of an emitter. A dead one's place and buffers go to the next that is born, so a steady emitter
/// allocates nothing.
class ParticlePool {
public:
    size_t Size() const { return m_live.size(); }

    /// Its fields are those of whoever had the place before.
    CParticle& Add()
    {
        if (m_free.empty()) {
            m_free.push_back(static_cast<uint32_t>(m_places.size()));
            m_places.emplace_back();
            m_free.reserve(m_places.capacity());
        }
        m_live.push_back(m_free.back());
        m_free.pop_back();
        return m_places[m_live.back()];
    }

    /// Newest first.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        for (size_t i = m_live.size(); i-- > 0;)
            visit(m_places[m_live[i]]);
    }

    /// Newest first. Those for which `step` answers false die.
    template <class Step>
    void Advance(Step step)
    {
        size_t firstKept = m_live.size();
        for (size_t i = m_live.size(); i-- > 0;) {
            CParticle& particle = m_places[m_live[i]];
            if (step(particle)) {
                m_live[--firstKept] = m_live[i];
            } else {
                particle.model.reset();
                if (particle.history)
                    particle.history->wobblePhases.clear();
                m_free.push_back(m_live[i]);
            }
        }
        m_live.erase(m_live.begin(), m_live.begin() + static_cast<ptrdiff_t>(firstKept));
    }

private:
    std::vector<CParticle> m_places;
    std::vector<uint32_t> m_live; ///< Oldest first.
    std::vector<uint32_t> m_free;
};
