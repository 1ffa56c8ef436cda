/*
 * Voices the course through two actors that share no state with each other and address sounds by
 * cue name. The ambient one turns the course data's sources into emitters at the start and sets
 * off the looping ones. On each update it works out a volume per emitter from the camera's place
 * and applies the loudest to each cue that is playing. The gallery looks a message's code up in a
 * table and hands the sound to Play, which drops it, restarts it or lets it replace the current
 * one, depending on the round's phase and the hold time.
 */
#include "round/characters/gallery.h"

#include "task/actor_registry.h"
#include "task/task.h"

#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/random.h"
#include "gamedata/game_info.h"
#include "round/course/course_data.h"
#include "round/data/gallery_messages.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"

#include <cmath>
#include <map>

REGISTER_ACTOR(CAmbientSound);
REGISTER_ACTOR(CGallery);

namespace {

constexpr float kUnitsPerYard = 3.2f;

/// What the gallery says to each code; the special ball's own voice, where it has one.
struct Reaction {
    GalleryMessage code;
    const char* sound;
    float hold = 0;
    const char* voice = nullptr; ///< "%d" takes 1 to `voices`.
    // Must be above 0 wherever `voice` is set, since the draw takes a remainder by it.
    int voices = 0;
};

// OnMessage takes the first row whose code matches and ignores a code without a row, so a second
// row for the same code would never be reached.
const Reaction kReactions[] = {
    {GM_STRIKE_APPLAUSE, "갤러리_박수"_ko},
    {GM_PUTT_APPLAUSE, "갤러리_박수"_ko},
    {GM_GASP, "갤러리_아"_ko},
    {GM_OBJECT_HIT, "갤러리_아"_ko, 3.0f},
    {GM_MISS_SWING, "갤러리_아"_ko},
    {GM_NEAR_MISS, "갤러리_아"_ko},
    {GM_BALL_AT_REST, "갤러리_아"_ko, 0, "t_Ex6-%d", 3},
    {GM_IN_BUNKER, "갤러리_아"_ko, 0, "t_Ex4-%d", 3},
    {GM_AH, "갤러리_아"_ko},
    {GM_AH_AGAIN, "갤러리_아"_ko},
    {GM_SIGH, "갤러리_실망"_ko},
    {GM_OFF_THE_GREEN, "갤러리_아"_ko},
    {GM_OH, "갤러리_오"_ko},
    {GM_CHEER, "갤러리_오"_ko, 0, "t_Ex3-%d", 4},
};

bool CurrentPlayerHasVoiceBall(const CGameInfo* game, const RoundDocument* round)
{
    if (!round || !game)
        return false;
    // The cast is there only to reach Slot; the record is just read.
    const UserInfoRecord* slot = const_cast<CGameInfo*>(game)->room.Slot(round->currentSlot);
    return slot && slot->selection.ballId == CGallery::kVoiceBall;
}

} // namespace

std::vector<AmbientEmitter> AmbientEmittersOf(std::span<const HoleSoundSource> sources)
{
    std::vector<AmbientEmitter> emitters;
    for (const HoleSoundSource& source : sources) {
        if (source.name.empty())
            continue;
        emitters.push_back({.name = source.name,
                            .interval = source.level,
                            .range = source.range,
                            .centre = source.centre,
                            .axes = source.halfAxes});
    }
    return emitters;
}

float AmbientVolume(const AmbientEmitter& emitter, const Vec3& listener)
{
    const Vec3 d = listener - emitter.centre;
    bool inside = true;
    for (const Vec3& axis : emitter.axes)
        inside = inside && std::fabs(Vec3::Dot(d, axis)) <= Vec3::Dot(axis, axis);
    if (inside || emitter.range < 0)
        return 1;

    float outside = 0;
    for (const Vec3& axis : emitter.axes) {
        // A flat box may have an axis of zero length. It is left out because the next step divides
        // by the length.
        const float length = axis.Length();
        if (length == 0)
            continue;
        const float p = Vec3::Dot(d, axis) / length, r = length / 2;
        const float e = p < -r ? p + r : p > r ? p - r : 0;
        outside += e * e;
    }
    // The range is in yards and the distance in world units: a range of 60 gives 192 units, so a
    // distance of 96 gives 1 - 96 / 192 = 0.5.
    const float volume = 1 - std::sqrt(outside) / (emitter.range * kUnitsPerYard);
    return volume > 0 ? volume : 0;
}

CAmbientSound::CAmbientSound()
{
    SetFlags(kActorFlags);
}

void CAmbientSound::OnInit()
{
    TakeRoundOf(GetDocument());
}

void CAmbientSound::OnStart(CTask&)
{
    if (const RoundDocument* round = FindRound(); round && round->courseData)
        emitters = AmbientEmittersOf(round->courseData->SoundSources());
    StartLoops();
}

void CAmbientSound::StartLoops()
{
    CWaveSoundTable* sounds = Services().sounds;
    if (!sounds)
        return;
    for (const AmbientEmitter& emitter : emitters)
        if (emitter.interval < 0 && !sounds->IsPlaying(emitter.name))
            sounds->PlayAt(emitter.name, nullptr, kSoundLoop, emitter.name);
}

void CAmbientSound::Update(float seconds)
{
    CWaveSoundTable* sounds = Services().sounds;
    if (!sounds)
        return;
    const Vec3 listener = SceneCamera().translation;
    // A cue has one volume however many emitters name it, so the loudest wins: 0.2 and 0.7 give
    // 0.7. The keys view the emitters' own names, so the list must not change while this map is in
    // use.
    std::map<std::string_view, float> loudest;
    for (AmbientEmitter& emitter : emitters) {
        float volume = AmbientVolume(emitter, listener);
        if (emitter.interval > 0) {
            // The timer starts at 0, so a repeated sound is first heard after one full interval,
            // not at the start.
            emitter.timer += seconds;
            if (emitter.timer > emitter.interval) {
                emitter.timer = 0;
                sounds->PlayAt(emitter.name, nullptr, kSoundOnce, emitter.name);
            }
            if (!sounds->IsPlaying(emitter.name))
                volume = 0;
        }
        float& gathered = loudest[emitter.name];
        gathered = std::max(gathered, volume);
    }
    for (const auto& [name, volume] : loudest)
        if (sounds->IsPlaying(name))
            sounds->SetSoundVolume(name, volume);
}

void CAmbientSound::OnMessage(const ActorMessage& message)
{
    if (message.code != AM_STOP)
        return;
    if (CWaveSoundTable* sounds = Services().sounds)
        for (const AmbientEmitter& emitter : emitters)
            sounds->Stop(emitter.name);
}

void CGallery::OnInit()
{
    TakeRoundOf(GetDocument());
}

void CGallery::Update(float seconds)
{
    if (!m_current.empty())
        m_hold -= seconds;
}

void CGallery::OnMessage(const ActorMessage& message)
{
    for (const Reaction& reaction : kReactions) {
        if (reaction.code != message.code)
            continue;
        // With 3 voices the remainder is 0 to 2, so the number put into the name is 1 to 3.
        if (reaction.voice && CurrentPlayerHasVoiceBall(FindGame(), FindRound()))
            Play(FormatText(reaction.voice, 1 + Random() % reaction.voices), 0);
        else
            Play(reaction.sound, reaction.hold);
        return;
    }
}

void CGallery::Play(std::string_view name, float hold)
{
    const RoundDocument* round = FindRound();
    if (!round || round->phase < 5)
        return;
    CWaveSoundTable* sounds = Services().sounds;
    // The hold guards the cue, not the message. After an object hit, any reaction with the same
    // cue is dropped for 3 seconds, while one with another cue cuts the held sound off at once.
    // With a hold of 0 the same cue simply starts again.
    if (name == m_current) {
        if (m_hold > 0)
            return;
    } else {
        if (sounds && !m_current.empty())
            sounds->Stop(m_current);
        m_current = std::string(name);
    }
    m_hold = hold;
    if (sounds)
        sounds->PlayAt(name, nullptr, kSoundOnce, name);
}
