// The moving objects of a hole: their records, and the two interfaces through which round/course poses their
// models and hears what they do. Without a poser a mover moves rigidly with its world matrix; without a listener
// nothing is heard or seen.
#pragma once

#include "base/math/matrix43.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

/// The movers' clock, which the collision world counts and a shot's record carries.
constexpr int kMoverTicksPerSecond = 50;

/// One placed object of kinds 1 to 4, in the order the objects were added.
struct MovingObject {
    static constexpr float kSoundRange = 100.0f;

    uint8_t kind = 0;
    int32_t phase = 0; ///< Ticks.
    int16_t row = -1;
    int32_t period = 50; ///< Ticks of the model's animation, at least 1.
    float time = 0;      ///< Seconds.
    bool hasSound = false;
    float range = kSoundRange;
    // Path movers.
    Vec3 start, end;
    float stand = 0;
    float move = 1.0f;
    // Rotators.
    float angle = 0;
    float scale = 0;
};

/// Poses a mover's model; round/course implements it with the model's motions.
class IMoverPoser {
public:
    /// Poses the object's model at `animationTime` seconds (ignored when `animated` is false) with the world matrix,
    /// and writes the world matrix of each collision mesh's frame, in the order of the object's meshes.
    virtual void PoseMover(int row, bool animated, float animationTime, const Matrix43& world,
                           std::span<Matrix43> meshFrames) = 0;
    /// The texts of the model's keys in frames `first` to `last` (30 a second), in time order.
    virtual void ForEachKey(int row, int first, int last, const std::function<void(std::string_view)>& visit) = 0;

protected:
    ~IMoverPoser() = default;
};

/// Hears what the movers and the cannon do to the ear and the eye; round/course plays and shows it.
class ICourseListener {
public:
    /// "*fx(": the effect at up to four frames of the mover's model.
    virtual void OnMoverEffect(int moverIndex, int row, std::string_view effect,
                               std::span<const std::string_view> frames) = 0;
    /// "*snd(": stop the mover's sound "sound%d" and play the file under that alias.
    virtual void OnMoverSound(int moverIndex, int row, std::string_view file, bool loop) = 0;
    /// Outside simulation steps, for a mover with a sound: false once it has stopped; else sets its volume from the
    /// mover's place and range.
    virtual bool UpdateMoverSound(int moverIndex, const Vec3& position, float range) = 0;
    /// Every step while the hole has a cannon, simulation steps too.
    virtual void OnCannonLaser(bool firing) = 0;
    /// Outside simulation steps.
    virtual void OnCannonCharge(bool on) = 0;
    /// The wind took a step from the one it had: the hole's effects take it.
    virtual void OnWindChanged() {}
    /// The wind was set, by a step or anew: the weather that the wind blows takes it.
    virtual void OnWindSet() {}

protected:
    ~ICourseListener() = default;
};

/// What the flight and the movers ask of the wind; the wind model implements it. Without one the air is still.
class IShotWind {
public:
    virtual Vec3 GetWindAt(const Vec3& point) const = 0;
    virtual float GetStrength() const = 0;
    /// The hole has a cannon (its strength is above 0).
    virtual bool HasCannon() const = 0;
    /// Every step while there is a cannon; the wind model tells the listener.
    virtual void SetCannonLaser(bool firing) = 0;
    virtual void SetCannonCharge(bool on) = 0;

protected:
    ~IShotWind() = default;
};
