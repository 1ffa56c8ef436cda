/*
 * Turns the mover and cannon events of a round into sounds and effects, which all go through one
 * output: either the one handed in or one built here over the app's sound table and effect
 * manager. A mover's sound is found again by a tag made from its index, so that starting, fading
 * and the final stop agree on it. Firing the cannon also swaps the wind that the effects feel, and
 * wind events are passed on to the world scene and the course data.
 */
#include "round/course/course_cues.h"

#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "engine/core/render/scene_light.h"
#include "engine/model/model.h"
#include "particles/effect_instance.h"
#include "particles/fx_anchor.h"
#include "particles/fx_manager.h"
#include "round/course/course_data.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/scene/world_scene.h"
#include "round/sim/wind.h"

#include <algorithm>

namespace {

constexpr float kUnitsPerYard = 3.2f;

/// The app's sound table and effect manager; whichever does not exist is skipped.
class CAppCourseCueOutput : public ICourseCueOutput {
public:
    CAppCourseCueOutput(CWaveSoundTable* sounds, CFxManager* effects) : m_sounds(sounds), m_effects(effects) {}

    void PlayCue(std::string_view file, std::string_view tag, bool loop) override
    {
        if (m_sounds)
            m_sounds->PlayAt(file, nullptr, loop ? kSoundLoop : kSoundOnce, tag);
    }
    void StopCue(std::string_view tag) override
    {
        if (m_sounds)
            m_sounds->Stop(tag);
    }
    bool IsCuePlaying(std::string_view tag) const override { return m_sounds && m_sounds->IsPlaying(tag); }
    void SetCueVolume(std::string_view tag, float volume) override
    {
        if (m_sounds)
            m_sounds->SetSoundVolume(tag, volume);
    }
    void SetEffectWind(const Vec3& wind) override
    {
        if (CFxManager* effects = m_effects)
            effects->SetWind(wind);
    }
    void StartEffect(std::string_view file, const FxAnchor& anchor) override
    {
        if (CFxManager* effects = m_effects)
            effects->CreateEffect(anchor, file, true);
    }
    bool StartChargeEffect(const Matrix43& cannon) override
    {
        CFxManager* effects = m_effects;
        if (!effects)
            return false;
        *m_cannon = cannon;
        FxAnchor anchor;
        // The anchor shares this matrix instead of holding a copy, so the matrix must live on the
        // heap and is written before the effect is made.
        anchor.slots[0].bone = m_cannon;
        m_charge = effects->CreateEffect(anchor, CCourseCues::kChargeEffect, false);
        // The handle is weak and locks to null when nothing was made; the cast below then gives
        // null too, and the result is false.
        const std::shared_ptr<FxObject> made = m_charge.lock();
        if (auto* sequence = dynamic_cast<CEffectInstance*>(made.get()))
            sequence->SetLighting(SceneLight());
        return made != nullptr;
    }
    void StopChargeEffect() override
    {
        // An effect that has already ended leaves an expired handle, which is not handed back to
        // the manager.
        if (CFxManager* effects = m_effects; effects && !m_charge.expired())
            effects->RemoveSequence(m_charge, false);
        m_charge.reset();
    }

private:
    CWaveSoundTable* m_sounds;
    CFxManager* m_effects;
    std::shared_ptr<Matrix43> m_cannon = std::make_shared<Matrix43>();
    FxHandle m_charge;
};

} // namespace

CCourseCues::CCourseCues(const CWind& wind, RoundDocument* round, ICourseCueOutput& output)
    : m_wind(wind), m_round(round), m_output(output)
{
}

// m_appOutput is declared before m_output in the class and is therefore built first; swapping the
// two members would bind the reference through an empty pointer.
CCourseCues::CCourseCues(const CWind& wind, RoundDocument* round, CWaveSoundTable* sounds, CFxManager* effects)
    : m_wind(wind),
      m_round(round),
      m_appOutput(std::make_unique<CAppCourseCueOutput>(sounds, effects)),
      m_output(*m_appOutput)
{
}

// Tags stay in the set after their sounds end, hence the question before each stop. A given output
// must outlive this object, since it is called here.
CCourseCues::~CCourseCues()
{
    for (const std::string& tag : m_moverTags)
        if (m_output.IsCuePlaying(tag))
            m_output.StopCue(tag);
}

std::string CCourseCues::MoverTag(int moverIndex)
{
    return "sound" + std::to_string(moverIndex);
}

// The row is the object's place in the course's sorted list. Frame names that the model lacks are
// skipped and the slots stay packed: with three names and the second unknown, slots 0 and 1 hold
// the first and the third. Names beyond the last slot are dropped, and with no frame found no
// effect starts.
void CCourseCues::OnMoverEffect(int, int row, std::string_view effect, std::span<const std::string_view> frames)
{
    const CCourseData* course = m_round ? m_round->courseData.get() : nullptr;
    if (!course || row < 0 || static_cast<size_t>(row) >= course->Objects().size())
        return;
    const VModel* model = course->Objects()[row].model;
    if (!model)
        return;
    FxAnchor anchor;
    size_t slots = 0;
    for (std::string_view name : frames) {
        if (slots == anchor.slots.size())
            break;
        if (const VFrame* frame = model->FindFrame(name))
            anchor.slots[slots++] = FxAnchor::Slot::OnFrame(*frame);
    }
    if (slots > 0)
        m_output.StartEffect(effect, anchor);
}

// One tag per mover means one sound per mover: a new one cuts off the one still playing.
void CCourseCues::OnMoverSound(int moverIndex, int, std::string_view file, bool loop)
{
    const std::string tag = MoverTag(moverIndex);
    if (m_output.IsCuePlaying(tag))
        m_output.StopCue(tag);
    m_output.PlayCue(file, tag, loop);
    m_moverTags.insert(tag);
}

// False means that the mover's sound is no longer playing; nothing is changed then.
bool CCourseCues::UpdateMoverSound(int moverIndex, const Vec3& position, float range)
{
    const std::string tag = MoverTag(moverIndex);
    if (!m_output.IsCuePlaying(tag))
        return false;
    const float distance = (position - SceneCamera().translation).Length();
    const float reach = range * kUnitsPerYard;
    // Falls in a straight line to silence at the reach: a range of 50 gives 160 units, so a camera
    // 40 units away hears 0.75 and one at 160 or more hears 0. A range of 0 is silent and never
    // divides.
    m_output.SetCueVolume(tag, reach > 0 ? std::max(1.0f - distance / reach, 0.0f) : 0.0f);
    return true;
}

void CCourseCues::OnCannonLaser(bool firing)
{
    if (firing) {
        m_output.SetEffectWind(m_wind.CannonVector());
        m_output.PlayCue("레이져발사"_ko, "레이져발사"_ko, false);
    } else {
        m_output.SetEffectWind(m_wind.WindVector());
    }
}

// The cue sounds only when the effect was made. Switching off ends the effect alone; the cue is
// not looped and is left to play out.
void CCourseCues::OnCannonCharge(bool on)
{
    if (!on) {
        m_output.StopChargeEffect();
        return;
    }
    if (m_output.StartChargeEffect(m_wind.CannonTransform()))
        m_output.PlayCue("에너지집약"_ko, "에너지집약"_ko, false);
}

void CCourseCues::OnWindSet()
{
    if (CWorldScene* scene = CWorldScene::Of(m_round))
        scene->OnWindChanged();
}

void CCourseCues::OnWindChanged()
{
    if (m_round && m_round->courseData)
        m_round->courseData->UpdateObjects(m_wind);
}
