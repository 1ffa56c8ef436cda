// What the movers and the cannon do to the ear and the eye: the course's `ICourseListener`. A mover's "*snd(" key
// plays its file under the alias "sound<index>", whose volume then falls with the camera's distance; its "*fx(" key
// starts an effect at frames of the object's model; the cannon's firing plays its cue and lends the effects its wind,
// and its charging shows "SorvelCannon.seq" at the cannon.
//
// The cues and effects go through an `ICourseCueOutput`; without one the sound table and the effect manager that the
// round is handed are used, as far as they exist.
#pragma once

#include "round/sim/movers.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>

class CFxManager;
class CWaveSoundTable;
class CWind;
class RoundDocument;
struct FxAnchor;
struct Matrix43;

class ICourseCueOutput {
public:
    virtual ~ICourseCueOutput() = default;
    /// Flat, at volume 0.5 over a distance of 200.
    virtual void PlayCue(std::string_view file, std::string_view tag, bool loop) = 0;
    virtual void StopCue(std::string_view tag) = 0;
    virtual bool IsCuePlaying(std::string_view tag) const = 0;
    virtual void SetCueVolume(std::string_view tag, float volume) = 0;
    virtual void SetEffectWind(const Vec3& wind) = 0;
    virtual void StartEffect(std::string_view file, const FxAnchor& anchor) = 0;
    /// Anchored at the cannon. False when the effect could not be made.
    virtual bool StartChargeEffect(const Matrix43& cannon) = 0;
    /// The particles already out run their course.
    virtual void StopChargeEffect() = 0;
};

class CCourseCues final : public ICourseListener {
public:
    static constexpr std::string_view kChargeEffect = "SorvelCannon.seq";

    /// The round's hole gives the movers' models and its scene the weather; the wind the cannon and the wind the
    /// effects return to. Without a round only the sounds and the cannon play.
    CCourseCues(const CWind& wind, RoundDocument* round, ICourseCueOutput& output);
    /// The cues play on `sounds` and the effects on `effects`, either of them none without.
    CCourseCues(const CWind& wind, RoundDocument* round, CWaveSoundTable* sounds, CFxManager* effects);
    /// The movers' sounds that still play stop with the round's cues: a looping one would go on after the round.
    ~CCourseCues();

    void OnMoverEffect(int moverIndex, int row, std::string_view effect,
                       std::span<const std::string_view> frames) override;
    void OnMoverSound(int moverIndex, int row, std::string_view file, bool loop) override;
    bool UpdateMoverSound(int moverIndex, const Vec3& position, float range) override;
    void OnCannonLaser(bool firing) override;
    void OnCannonCharge(bool on) override;
    /// The round's hole hands the wind to its effects.
    void OnWindChanged() override;
    /// The world scene's weather blows with the new wind.
    void OnWindSet() override;

    static std::string MoverTag(int moverIndex);

private:
    const CWind& m_wind;
    RoundDocument* m_round;
    std::unique_ptr<ICourseCueOutput> m_appOutput;
    ICourseCueOutput& m_output;
    std::set<std::string> m_moverTags; ///< Of the sounds that the movers started.
};
