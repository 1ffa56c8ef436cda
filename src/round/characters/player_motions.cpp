// The golfers' motion clocks, the notes that their motions carry, the choice of the swing, its sounds, and the power
// shot on the Alt keys.
#include "round/characters/golf_player.h"

#include "app/input/input_map.h"
#include "app/options/options.h"
#include "app/sound/wave_sound_table.h"
#include "avatar/events/event_frames.h"
#include "avatar/events/motion_events.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/math/finite.h"
#include "base/random.h"
#include "base/text.h"
#include "engine/model/model.h"
#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "net/packet_writer.h"
#include "particles/fx_manager.h"
#include "platform/log.h"
#include "round/data/gallery_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/scene_camera.h"
#include "round/data/screen_messages.h"
#include "round/data/spot_messages.h"
#include "round/scene/world_scene.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"
#include "round/sim/lies.h"
#include "round/sim/round_world.h"
#include "round/widgets/help_popup.h"
#include "round/widgets/round_overlays.h"
#include "task/messages/actor_messages.h"
#include "task/session_query.h"

#include <cmath>
#include <cstdio>

namespace {

// Below this pin distance UpdateMotionEnd keeps repeating the ready motion instead of going on to
// the motion's own successor.
constexpr float kPinNear = 9.6f;
// A putt from nearer than this may use the short putting motion, if the angle test in
// ChooseSwingMotion also passes.
constexpr float kShortPutt = 3.2f;
// The bound is inclusive: a gauge of exactly 33 allows the power shot. In a match the side's gauge
// may meet it instead of the player's.
constexpr float kPowerGaugeNeeded = 33.0f;
// Limits one show or hide note: the 65th name is logged and ends the list, while the first 64 have
// already taken effect.
constexpr size_t kMaxBones = 64;
// Any of these as the player's armed item allows a power shot whatever the gauges hold.
constexpr std::array<ItemTypeId, 4> kPowerShotItems = {0x18000004, 0x18000010, 0x18000014, 0x18000015};

/// The golfer's note words, matched without regard to case in this order.
enum class PlayerWord {
    Sound,
    Shot,
    Trail,
    ShowClub,
    HideClub,
    Swing,
    LockClub,
    Effect,
    SkinImage,
    ShowBone,
    HideBone,
    PlayIf,
    Opacity,
};

// The opening bracket is part of the words that have one, because PlayerWordOf compares the whole
// keyword.
constexpr std::pair<std::string_view, PlayerWord> kPlayerWords[] = {
    {"*snd(", PlayerWord::Sound},         {"*shot", PlayerWord::Shot},          {"*tail", PlayerWord::Trail},
    {"*showclub", PlayerWord::ShowClub},  {"*hideclub", PlayerWord::HideClub},  {"*swing", PlayerWord::Swing},
    {"*lockclub", PlayerWord::LockClub},  {"*fx(", PlayerWord::Effect},         {"*ptex(", PlayerWord::SkinImage},
    {"*showbone(", PlayerWord::ShowBone}, {"*hidebone(", PlayerWord::HideBone}, {"*playif(", PlayerWord::PlayIf},
    {"*opa(", PlayerWord::Opacity},
};

// Gives nothing for an unknown word, which HandleMotionEvent then passes over without ending the
// note.
std::optional<PlayerWord> PlayerWordOf(std::string_view keyword)
{
    for (const auto& [word, meaning] : kPlayerWords)
        if (EqualsNoCase(keyword, word))
            return meaning;
    return std::nullopt;
}

void Play(CWaveSoundTable* sounds, std::string_view cue)
{
    if (sounds)
        sounds->PlayAt(cue);
}

void Stop(CWaveSoundTable* sounds, std::string_view cue)
{
    if (sounds)
        sounds->Stop(cue);
}

// Both callers test IsOnlineSession first; this function does not check it.
void SendPowerShot(bool armed)
{
    CPacketWriter packet(ToGame::PowerShot);
    packet.WriteU8(armed ? 1 : 0);
    SendPacket(packet);
}

} // namespace

// Starts a motion on a slot, the current one if the slot is negative. The offset counts from the
// start when it is zero or more and back from the end when negative, held within the motion. For a
// motion from 2.0 to 5.0, an offset of 0.5 gives 2.5, -0.5 gives 4.5 and 9 gives 5.0.
void CGolfPlayer::PlayMotion(std::string_view name, float offset, int slot)
{
    if (slot < 0)
        slot = CurrentSlot();
    CCharacterModel* model = Model(slot);
    PlayerSlotMotion& state = m_slots[size_t(slot)];
    // A name that is not found leaves the slot with no motion at all: the earlier one is dropped,
    // not resumed. The clock, flags and queued motion stay as they were.
    state.motion = model ? model->FindMotion(name, true) : nullptr;
    if (!state.motion)
        return;
    // The fade is reset before the opening notes run below, so that an opacity word on the first
    // frame can set its own values.
    state.alpha = 1;
    state.alphaRate = 0;
    state.time = offset >= 0 ? std::min(state.motion->start + offset, state.motion->end)
                             : std::max(state.motion->end + offset, state.motion->start);
    state.flags |=
        PlayerSlotMotion::kPlace | PlayerSlotMotion::kPose | PlayerSlotMotion::kBodyPose | PlayerSlotMotion::kClubPose;
    // Must be read before the next line clears the lock. A motion that follows a locked one and
    // locks the club again in its opening note then keeps the old club position instead of taking
    // a new one.
    m_suppressLock = (state.flags & PlayerSlotMotion::kClubLocked) != 0;
    state.flags &= ~(PlayerSlotMotion::kClubHidden | PlayerSlotMotion::kClubLocked);
    model->SetHidden(false);
    // The opening notes run at once, and always those of the motion's first frame, even if the
    // offset starts the clock later.
    FireMotionEvents(state.motion, state.motion->start, state.motion->start, slot, true);
}

// Runs the notes between two clock times, or with atOnce just those on the frame of `from`. The
// notes come from the model's last motion set, so the motion must have been looked up before this
// is called.
void CGolfPlayer::FireMotionEvents(const VMotion* motion, float from, float to, int slot, bool atOnce)
{
    CCharacterModel* model = Model(slot);
    if (!motion || !model || !model->GetLastMotionSet())
        return;
    // A clock that has not moved would run the same notes again, and one that began beyond the end
    // has none left.
    if (!atOnce && !(from <= motion->end && from != to))
        return;
    EventFrameRange frames;
    if (atOnce)
        frames = {PlayerEventFrame(from), PlayerEventFrame(from)};
    else
        frames = PlayerEventFrames(*motion, from, to);
    if (frames.Empty())
        return;
    // The handlers may play another motion: copy the texts first.
    std::vector<std::string> texts;
    for (const VMotionNote& note : model->GetLastMotionSet()->FindKeyRange(frames.first, frames.last))
        texts.push_back(note.text);
    for (const std::string& text : texts)
        HandleMotionEvent(text, slot);
}

// Reads one note's text word by word until a keyword shorter than two characters comes back. Words
// act in their written order and may start another motion on this same slot, after which
// `state.motion` is the new motion, or null.
void CGolfPlayer::HandleMotionEvent(std::string_view text, int slot)
{
    const PlayerSlotMotion& state = m_slots[size_t(slot)];
    EventReader reader(text, state.motion ? std::string_view(state.motion->name) : std::string_view());
    for (std::string_view keyword = reader.NextKeyword(); keyword.size() >= 2; keyword = reader.NextKeyword()) {
        const std::optional<PlayerWord> word = PlayerWordOf(keyword);
        if (!word)
            continue;
        switch (*word) {
        case PlayerWord::Sound:
            if (const std::string_view cue = reader.NextArgument(); !cue.empty())
                if (CWaveSoundTable* sounds = Services().sounds) {
                    // The sound is placed by the golfer's position relative to the camera, not by
                    // its world position.
                    const Vec3 offset = m_position - SceneCamera().translation;
                    sounds->PlayAt(cue, &offset, kSoundByDistance);
                }
            break;
        case PlayerWord::Shot:
            PlayShotSounds(slot);
            // This note is what launches the ball: during the impact state it moves the rules on
            // to ball flight. In other states the word only makes sounds.
            if (const RoundDocument* round = FindRound(); round && round->stateBits == RS_IMPACT)
                Send<PM_SET_STATE>(kGolfRuleActor, RS_BALL_FLIGHT);
            break;
        case PlayerWord::Trail:
            // The trail stays on until UpdateMotionEnd sees the swing motion run out.
            m_trailOn = true;
            if (CWorldScene* scene = CWorldScene::Of(FindRound()))
                scene->SetModelFlag("tail", true);
            break;
        case PlayerWord::ShowClub:
        case PlayerWord::HideClub:
            m_slots[size_t(slot)].flags = (*word == PlayerWord::HideClub)
                                              ? m_slots[size_t(slot)].flags | PlayerSlotMotion::kClubHidden
                                              : m_slots[size_t(slot)].flags & ~PlayerSlotMotion::kClubHidden;
            ToggleClub(*word == PlayerWord::ShowClub);
            break;
        case PlayerWord::Swing: break;
        case PlayerWord::LockClub:
            // When suppressed, m_lockedClub keeps the transform from the previous lock, so the
            // club does not jump between two locked motions.
            if (!m_suppressLock)
                if (VModel* body = Model(slot) ? Model(slot)->GetModel() : nullptr)
                    if (const VFrame* club = body->FindFrame("club")) {
                        m_lockedClub = club->world;
                        // The origin becomes the club frame's pivot in world space, moved along
                        // the frame's x axis by the stance's grip. Normalizing the axis keeps a
                        // scaled frame from stretching that distance.
                        m_lockedClub.translation = club->world.TransformPoint(club->pivot) +
                                                   club->world.xAxis.Normalized() * StanceFor(slot, CurrentKind()).grip;
                    }
            // The flag is set even when the transform was kept, since PlayMotion cleared it at the
            // start of the motion.
            m_slots[size_t(slot)].flags |= PlayerSlotMotion::kClubLocked;
            break;
        case PlayerWord::Effect: RunEffectWord(reader, slot); break;
        case PlayerWord::SkinImage:
            if (const std::string_view file = reader.NextGuardedArgument(); !file.empty())
                RequestSkinImage(slot, file);
            break;
        case PlayerWord::ShowBone:
        case PlayerWord::HideBone: {
            VModel* body = Model(slot) ? Model(slot)->GetModel() : nullptr;
            size_t count = 0;
            for (std::string_view bone = reader.NextArgument(); !bone.empty(); bone = reader.NextArgument()) {
                if (++count > kMaxBones) {
                    Log("%s: more than %d bones in one note", state.motion ? state.motion->name : "", int(kMaxBones));
                    break;
                }
                // The name is looked up on the body only. One that is not found is skipped, but
                // still counts towards the limit.
                if (VFrame* frame = body ? body->FindFrame(bone) : nullptr)
                    frame->SetFlag(FrameFlag::kHidden, *word == PlayerWord::HideBone);
            }
            break;
        }
        // Takes a list of mesh names parted by semicolons, then a motion. For "a;b" it tests
        // "a.mpet", then "b.mpet", and the first one the model has starts the motion.
        case PlayerWord::PlayIf: {
            const std::string_view meshes = reader.NextArgument();
            const std::string_view motion = reader.NextArgument();
            if (meshes.empty() || motion.empty() || !Model(slot))
                break;
            for (const std::string_view mesh : SplitText(meshes, ";")) {
                if (!mesh.empty() && Model(slot)->HasMesh(std::string(mesh) + ".mpet")) {
                    PlayMotion(motion, 0, slot);
                    // Without this the motion queued behind the replaced one would still follow
                    // the new one.
                    m_slots[size_t(slot)].queuedMotion.clear();
                    break;
                }
            }
            break;
        }
        case PlayerWord::Opacity: {
            const std::string_view values = reader.NextGuardedArgument();
            if (values.empty())
                break;
            float start = 0, end = 0, frames = 0;
            // All three numbers must be there and finite, or the fade is left untouched; a NaN
            // would otherwise stay in the slot's alpha.
            if (std::sscanf(std::string(values).c_str(), "%f %f %f", &start, &end, &frames) != 3 ||
                !AllFinite(start, end, frames)) {
                Log("%s: \"*opa(\" wants three numbers, not \"%s\"", state.motion ? state.motion->name : "", values);
                break;
            }
            PlayerSlotMotion& target = m_slots[size_t(slot)];
            target.alpha = start;
            const float duration = frames / 30.0f;
            // The rate is per second, with 30 frames to the second: "1 0 15" lasts 0.5 s and gives
            // a rate of -2. A duration of zero or less gives a rate of 0, which avoids the
            // division.
            target.alphaRate = duration > 0 ? (end - start) / duration : 0;
            break;
        }
        }
    }
    // The suppression lasts for one note text, so a lock word in a later note takes a fresh
    // transform.
    m_suppressLock = false;
}

// Creates an effect anchored to the named bones if its conditions hold. Conditions and bones are
// read before either is judged, so an unmet effect still uses up its arguments and the reader goes
// on behind them.
void CGolfPlayer::RunEffectWord(EventReader& reader, int slot)
{
    const std::string_view effect = reader.NextGuardedArgument();
    if (effect.empty())
        return;
    CCharacterModel* character = Model(slot);
    // An id counts as held if it is a part of the character or the club the slot is using.
    const bool met = reader.ReadConditions(
        [&](uint32_t id) { return (character && character->HasPart(id)) || ClubItemFor(slot, CurrentKind()) == id; });
    VModel* body = character ? character->GetModel() : nullptr;
    VModel* club = ClubFor(uint8_t(slot), CurrentKind());
    FxAnchor anchor;
    size_t bones = 0;
    // The anchor's slot count bounds the names that are used.
    for (std::string_view bone = reader.NextArgument(); !bone.empty() && bones < anchor.slots.size();
         bone = reader.NextArgument()) {
        // A name is sought on the body first, then among the club's frames, and last among the
        // club's collision boxes, where the anchor sits at the box's centre.
        const VFrame* frame = body ? body->FindFrame(bone) : nullptr;
        if (!frame && club)
            frame = club->FindFrame(bone);
        if (frame)
            anchor.slots[bones] = FxAnchor::Slot::OnFrame(*frame);
        else if (const VCollisionItem* box = club ? club->FindCollisionItem(bone) : nullptr; box && box->frame)
            anchor.slots[bones] = FxAnchor::Slot::OnFrame(*box->frame, box->box.centre);
        // Names that were not found count too, so each anchor slot keeps its place in the note: if
        // only the second of two names exists, it still fills slot 1.
        ++bones;
    }
    if (!met || bones == 0)
        return;
    if (CFxManager* effects = Services().effects)
        effects->CreateEffect(anchor, effect, true);
}

// Each file name has one record, shared by all slots that ask for it. The slot keeps a pointer
// into the map, so a record must not move or be erased while a slot points to it.
void CGolfPlayer::RequestSkinImage(int slot, std::string_view fileName)
{
    auto record = m_textureImages.find(fileName);
    if (record == m_textureImages.end())
        record = m_textureImages.emplace(std::string(fileName), SkinImageRecord{std::string(fileName)}).first;
    m_slots[size_t(slot)].pendingImage = &record->second;
}

// Decides what follows once the clock has passed the end: first a queued motion, then the special
// cases for the entrance and ready motions, and last the motion's own successor.
void CGolfPlayer::UpdateMotionEnd(int slot)
{
    PlayerSlotMotion& state = m_slots[size_t(slot)];
    if (!state.motion || state.time <= state.motion->end)
        return;
    // A motion of no length is a still pose: the clock goes back to it and posing stops. It never
    // ends, so nothing queued behind it starts here.
    if (state.motion->start == state.motion->end) {
        state.time = state.motion->start;
        state.flags &= ~PlayerSlotMotion::kPose;
        return;
    }
    // Passed on as the next motion's offset so that no time is lost: with an end of 2.0 and a
    // clock of 2.03, the next motion begins 0.03 in.
    const float overrun = state.time - state.motion->end;
    if (state.swingState == PlayerSlotMotion::kSwinging) {
        m_trailOn = false;
        if (CWorldScene* scene = CWorldScene::Of(FindRound()))
            scene->SetModelFlag("tail", false);
    }
    if (!state.queuedMotion.empty()) {
        // The end of the preparation asks for the swing by message and leaves the queued motion in
        // place for now.
        if (m_prepEndPlaying) {
            m_prepEndPlaying = false;
            Send<PM_PLAYER_SWING>(kPlayerActor);
        } else {
            // The queue is emptied before the motion starts, so that it plays once and is not
            // taken up again at the next end.
            const std::string queued = std::exchange(state.queuedMotion, {});
            PlayMotion(queued, overrun, slot);
        }
        return;
    }

    const std::string name = state.motion->name;
    // The entrance leads into the ready motion of the club in hand, which can be named only once a
    // club prefix has been chosen.
    if (name == "등장모션"_ko && !m_clubPrefix.empty()) {
        PlayMotion(m_clubPrefix + "준비"_ko, overrun, slot);
        return;
    }
    const RoundDocument* round = FindRound();
    // The ready motion repeats while the golfer steps, has a power shot armed, is not aiming or
    // stands near the pin. With a pin distance of 8.0 it repeats; at 12.0, with none of the other
    // conditions true, it goes on to its successor.
    if (slot == CurrentSlot() && name == m_clubPrefix + "준비"_ko &&
        (m_stepping || World().clubs.IsPowerShotArmed() || !round || round->stateBits != RS_AIM ||
         m_pinDistance < kPinNear)) {
        PlayMotion(name, overrun, slot);
        return;
    }
    PlayMotion(state.motion->next, overrun, slot);
}

// Refreshes m_clubPrefix for the current club. UpdateMotionEnd later compares motion names against
// that prefix, so it has to match the motion being played.
void CGolfPlayer::ChooseReadyMotion()
{
    m_clubPrefix = ClubPrefix(CurrentKind());
    PlayMotion(ReadyMotionName(), 0);
    m_stanceDistance = StanceFor(CurrentSlot(), CurrentKind()).ballDistance;
    Current().swingState = PlayerSlotMotion::kReady;
}

// Picks the swing by precedence: a miss, then a power shot, then a short putt, then the club's
// plain swing. Returns the index in kSwingMotions, the same index that impactTimes uses, or -1 for
// a name not in that table.
int CGolfPlayer::ChooseSwingMotion()
{
    const RoundDocument* round = FindRound();
    const ClubKind kind = CurrentKind();
    const bool armed = World().clubs.IsPowerShotArmed();
    m_clubPrefix = ClubPrefix(kind);
    // Only woods and irons can miss; wedges and the putter swing normally at any impact grade.
    const bool missSwing = round && (kind == ClubKind::Wood || kind == ClubKind::Iron) && round->gauge.impactGrade < 2;
    if (missSwing) {
        // An impact beyond the ideal one is the early miss; one equal to it or below is the late
        // miss. An armed power shot changes the name but does not prevent the miss.
        m_swingMotion = m_clubPrefix + (armed ? "파워"_ko : "") +
                        (round->gauge.gaugeImpact > round->gauge.idealImpact ? "빠른헛스윙"_ko : "늦은헛스윙"_ko);
    } else if (armed) {
        m_swingMotion = m_clubPrefix + "파워"_ko;
    } else if (kind == ClubKind::Putter && round && m_pinDistance < kShortPutt) {
        const HoleEntry* hole = const_cast<RoundDocument*>(round)->CurrentHole();
        // The vector runs from the pin to the ball, despite its name, so a cosine near 1 means
        // that the golfer's z axis points away from the pin.
        const Vec3 toPin = hole ? round->ballPosition - hole->pinPosition : Vec3{};
        const Vec3 forward = Current().transform.zAxis;
        const float lengths = std::hypot(toPin.x, toPin.z) * std::hypot(forward.x, forward.z);
        // Height is ignored. With no hole, or the ball right at the pin, there is no direction,
        // and the value 1 selects the short putt.
        const float cosine = lengths > 0 ? (toPin.x * forward.x + toPin.z * forward.z) / lengths : 1;
        // The limit is about 0.866: at 20 degrees the cosine is 0.94 and the short putt is chosen,
        // at 40 degrees it is 0.77 and the plain one is.
        m_swingMotion = cosine > std::cos(30 * 3.14159265f / 180) ? std::string("짧은퍼팅"_ko) : m_clubPrefix;
    } else {
        m_swingMotion = m_clubPrefix;
    }
    for (size_t i = 0; i < kSwingMotions.size(); ++i)
        if (m_swingMotion == kSwingMotions[i])
            return int(i);
    return -1;
}

// Finds, for every playing slot and swing motion, how long after its start the strike note comes.
// A motion without such a note keeps the value its entry already had.
void CGolfPlayer::MeasureImpactTimes()
{
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!SlotPlays(slot))
            continue;
        CCharacterModel& model = *Model(slot);
        for (size_t i = 0; i < kSwingMotions.size(); ++i) {
            const VMotion* motion = model.FindMotion(kSwingMotions[i], true);
            // Has to follow FindMotion, since the set asked for is the one that lookup used.
            VModel* set = model.GetLastMotionSet();
            if (!motion || !set)
                continue;
            const int first = int(std::ceil(motion->start * 30));
            const float endFrames = motion->end * 30;
            // An end that falls on a whole frame is stepped back by one, with a small tolerance
            // for float error. Ends of 2.0 and 1.99 both give 59, so with a start of 0 the loop
            // covers frames 0 to 58.
            const int last = std::fabs(endFrames - std::round(endFrames)) < 0.00001f ? int(std::round(endFrames)) - 1
                                                                                     : int(std::floor(endFrames));
            for (int frame = first; frame < last; ++frame) {
                bool struck = false;
                for (const VMotionNote& note : set->FindKeyRange(frame, frame))
                    struck = struck || note.text.find("*shot") != std::string::npos;
                if (struck) {
                    // Counted from the motion's start, not from time zero: with a first frame of
                    // 30 and the note on frame 45, the time is 0.5 s. The first note found wins.
                    m_slots[size_t(slot)].impactTimes[i] = float(frame - first) / 30;
                    break;
                }
            }
        }
    }
}

// Chooses the sounds of the strike from the motion, club, lie and power. A missed swing has its
// own sounds and returns before the normal ones.
void CGolfPlayer::PlayShotSounds(int slot)
{
    RoundDocument* round = FindRound();
    if (!round || slot < 0 || slot >= round->playerCount)
        return;
    const PlayerSlotMotion& state = m_slots[size_t(slot)];
    const ClubKind kind = CurrentKind();
    if (state.motion && state.motion->name.find("헛스윙"_ko) != std::string::npos) {
        if (kind == ClubKind::Wood)
            Play(Services().sounds,
                 m_swingMotion.find("빠른헛스윙"_ko) != std::string::npos ? "swing_miss_wood" : "swing_vain");
        else if (kind == ClubKind::Iron)
            Play(Services().sounds, "swing_miss_iron");
        // The gallery reacts only if the gauge also shows a miss; the motion's name alone is not
        // enough.
        if ((kind == ClubKind::Wood || kind == ClubKind::Iron) && round->gauge.impactGrade < 2)
            Send<GM_MISS_SWING>(kGalleryActor);
        return;
    }

    const PlayerRoundRecord* player = round->GetPlayer(uint8_t(slot));
    const bool match = round->gameMode == GameMode::Match;
    const PlayerInfoRecord* side = player && match ? round->GetPlayerInfo(player->team) : nullptr;
    // A hole number of 0 wraps to a huge index, which the range test below turns into zero
    // strokes.
    const size_t hole = size_t(round->holeNumber) - 1;
    // In a match the side's strokes count, if its record is found; otherwise the player's own do.
    const int strokes = hole < kCourseHoles ? (side ? side->holeStrokes[hole].GetInt()
                                                    : (player ? player->holeStrokes[hole].GetInt() : 0))
                                            : 0;
    // The stroke being struck must already be counted here, since the tee sounds go with a count
    // of 1, not 0.
    const bool tee = strokes == 1;
    if (World().clubs.IsPowerShotArmed())
        Play(Services().sounds, "swing_powershot_effect");
    float slope = 0;
    // The rule actor writes its answer through the pointer, and the value is used on the next
    // line. If nothing is written it stays 0 and the weak sounds play.
    Send<PM_GET_SLOPE_FACTOR>(kGolfRuleActor, &slope);
    const bool strong = slope > 0.9f;
    const uint32_t special = m_shotFlags;
    // Tells whether it played, so that the wood can leave out the cobra sounds; the other clubs
    // ignore the result.
    const auto tomahawk = [&] {
        if (!(special & kShotTomahawk))
            return false;
        Play(Services().sounds, "swing_tomahawk");
        Play(Services().sounds, "fly_tomahawk");
        return true;
    };

    switch (kind) {
    case ClubKind::Wood:
        Play(Services().sounds,
             tee ? (strong ? "swing_tee_s" : "swing_tee_w") : (strong ? "swing_drive_s" : "swing_drive_w"));
        if (!tomahawk() && (special & kShotCobra)) {
            Play(Services().sounds, "swing_cobra");
            Play(Services().sounds, "fly_cobra");
        }
        break;
    case ClubKind::Iron:
        tomahawk();
        Play(Services().sounds, strong ? "swing_normal_s" : "swing_normal_w");
        break;
    case ClubKind::Wedge: {
        tomahawk();
        // The number ends the cue's name: a strong shot uses 1, a weak one 2. Lies without a case
        // below make no club sound.
        const int strength = strong ? 1 : 2;
        switch (CollisionWorld().Ball().lie) {
        case 1: Play(Services().sounds, FormatText("아이언_페어웨이%d"_ko, strength)); break;
        case 3:
            Play(Services().sounds, FormatText("아이언_모래밭%d"_ko, strength));
            Play(Services().sounds, "벙커모래날림"_ko);
            break;
        case 4: Play(Services().sounds, FormatText("아이언_나뭇잎%d"_ko, strength)); break;
        default: break;
        }
        break;
    }
    case ClubKind::Putter: Play(Services().sounds, "swing_putting"); break;
    }
}

// Sets the state directly, without the build-up, sounds or network packet of UpdatePowerKey. The
// motion changes only when a message asked for it.
void CGolfPlayer::SetPowerShot(bool armed, bool fromMessage)
{
    World().clubs.SetPowerShot(armed);
    Current().swingState = armed ? PlayerSlotMotion::kPowerArmed : PlayerSlotMotion::kReady;
    Send<PM_SPOT_RECOMPUTE>(kSpotActor);
    Send<SM_POWER_PROGRESS>("Screen", armed ? 1.0f : 0.0f);
    if (fromMessage)
        PlayMotion(m_clubPrefix + (armed ? "파워준비끝"_ko : "준비"_ko), 0);
}

// Advances a running build-up first, then handles the Alt keys. The build-up comes before the turn
// and window checks, so an open menu or another golfer's turn does not stop it.
void CGolfPlayer::UpdatePowerKey(float seconds)
{
    RoundDocument* round = FindRound();
    CGameInfo* game = FindGame();
    CInputMap* input = Services().input;
    if (!round || !game || !input)
        return;
    PlayerSlotMotion& current = Current();
    CClubSet& clubs = World().clubs;

    if (current.swingState == PlayerSlotMotion::kPowerBuilding && current.motion) {
        const float length = current.motion->end - current.motion->start;
        // Adds this step's time to the clock: for a motion from 1.0 to 3.0, a clock of 2.0 and a
        // step of 0.1 give 0.55. A motion of no length is complete at once.
        float progress = length > 0 ? (current.time + seconds - current.motion->start) / length : 1;
        if (progress >= 1) {
            progress = 1;
            // Leaving the building state makes this block run once, so the recompute and the
            // packet are not repeated on later calls.
            current.swingState = PlayerSlotMotion::kPowerArmed;
            clubs.SetPowerShot(true);
            Send<PM_SPOT_RECOMPUTE>(kSpotActor);
            if (IsOnlineSession(*game))
                SendPowerShot(true);
        }
        Send<SM_POWER_PROGRESS>("Screen", progress);
    }

    // An observer never has the turn, and offline everyone else does. Online, the user's id must
    // match the connection of the current slot, with 0 standing in for a missing player.
    const bool ownTurn =
        !IsOnlineSession(*game) || game->user.info.flags.bits & UserFlags::kObserver
            ? !(game->user.info.flags.bits & UserFlags::kObserver)
            : Game().OwnUserId(false) ==
                  (round->GetPlayer(round->currentSlot) ? round->GetPlayer(round->currentSlot)->connectionId : 0);
    if (!ownTurn || IsQuitMenuOpen(FindRound()) || !IsItemWindowClosed(FindRound()))
        return;
    if (!input->IsPressed("LALT") && !input->IsPressed("RALT"))
        return;

    const CBallState& ball = CollisionWorld().Ball();
    // With the putter the Alt keys switch the see-through view and never reach the power shot. The
    // switch needs a ball on the green, phase 4 or later and no replay.
    if (CurrentKind() == ClubKind::Putter) {
        if (ball.lie == kLieGreen && round->phase >= 4 && ball.replayIndex < 0)
            m_seeThrough = !m_seeThrough;
        return;
    }
    const int playMode = Services().options ? Services().options->GetPlayMode() : kPlayNormal;
    if ((round->stateBits != RS_AIM && round->stateBits != RS_TOP_VIEW) ||
        (playMode != kPlayNormal && playMode != kPlayRecord))
        return;

    // A press while armed cancels the shot. Others online are told, because arming was announced
    // to them.
    if (clubs.IsPowerShotArmed()) {
        Stop(Services().sounds, "powershot_ready");
        Play(Services().sounds, "powershot_cancel");
        clubs.SetPowerShot(false);
        Send<PM_SPOT_RECOMPUTE>(kSpotActor);
        Send<SM_POWER_PROGRESS>("Screen", 0.0f);
        ChooseReadyMotion();
        if (IsOnlineSession(*game))
            SendPowerShot(false);
        return;
    }

    const PlayerRoundRecord* player = round->GetPlayer(round->currentSlot);
    const UserInfoRecord* room = game->room.Slot(round->currentSlot);
    // Any one source is enough: the player's gauge, the side's gauge in a match, an armed item or
    // the assisted flag. In a match, a player with 20 whose side has 40 may go on.
    bool allowed = player && player->powerGauge.GetFloat() >= kPowerGaugeNeeded;
    if (player && round->gameMode == GameMode::Match)
        if (const PlayerInfoRecord* side = round->GetPlayerInfo(player->team))
            allowed = allowed || side->powerGauge.GetFloat() >= kPowerGaugeNeeded;
    allowed = allowed || (player && std::find(kPowerShotItems.begin(), kPowerShotItems.end(), player->armedItem) !=
                                        kPowerShotItems.end());
    allowed = allowed || (room && room->info.flags.bits & UserFlags::kAssistedImpact);
    if (!allowed) {
        Play(Services().sounds, "play_unplayable");
        ShowHelp(FindRound(), 1);
        return;
    }
    // Without a club prefix the motion's name cannot be formed, and a stepping golfer must finish
    // first.
    if (m_stepping || m_clubPrefix.empty())
        return;
    // A press during the build-up calls it off. No packet is needed here, since the armed state is
    // announced only on completion.
    if (current.swingState == PlayerSlotMotion::kPowerBuilding) {
        Stop(Services().sounds, "powershot_ready");
        current.swingState = PlayerSlotMotion::kReady;
        PlayMotion(m_clubPrefix + "준비"_ko, 0);
        Send<SM_POWER_PROGRESS>("Screen", 0.0f);
        return;
    }
    Play(Services().sounds, "powershot_ready");
    current.swingState = PlayerSlotMotion::kPowerBuilding;
    PlayMotion(m_clubPrefix + "파워준비"_ko, 0);
    // In this mode the clubs are armed as soon as the build-up starts, so a further press takes
    // the cancel branch above, not the build-up one.
    if (playMode == 2)
        clubs.SetPowerShot(true);
}

// Sprites and sequences are removed by different calls, hence the two lists. Both are emptied even
// without an effects manager, so no old handles remain.
void CGolfPlayer::ClearNodeEffects()
{
    if (CFxManager* effects = Services().effects) {
        for (const FxHandle& sprite : m_spriteEffects)
            effects->RemoveSprite(sprite);
        for (const FxHandle& sequence : m_sequenceEffects)
            effects->RemoveSequence(sequence, true);
    }
    m_spriteEffects.clear();
    m_sequenceEffects.clear();
}

void CGolfPlayer::AttachNodeEffects(int slot, bool clear)
{
    CFxManager* effects = Services().effects;
    // Runs before the checks below, so the old effects go even if the slot has no model to attach
    // new ones to.
    if (clear)
        ClearNodeEffects();
    CCharacterModel* character = Model(slot);
    if (!effects || !character || !character->GetModel())
        return;
    const UserInfoRecord* room = FindGame() ? FindGame()->room.Slot(size_t(slot)) : nullptr;

    const auto create = [&](const VFrame& frame, std::string_view file) {
        const size_t dot = file.rfind('.');
        // The name may have at most 63 characters and needs an extension of three or more:
        // "glow.spr" passes, while "glow.sp" does not.
        if (file.empty() || file.size() > 63 || dot == std::string_view::npos || file.size() - dot - 1 < 3)
            return;
        const std::string_view extension = file.substr(dot + 1);
        const bool sprite = EqualsNoCase(extension, "spr"), sequence = EqualsNoCase(extension, "seq");
        if (!sprite && !sequence)
            return;
        // The handle is kept in the list of its kind so that ClearNodeEffects can remove it the
        // right way.
        const FxHandle handle = effects->CreateEffect(FxAnchor::OnFrame(frame), file, false);
        (sprite ? m_spriteEffects : m_sequenceEffects).push_back(handle);
    };
    const auto holds = [&](uint32_t id) {
        if (character->HasPart(id))
            return true;
        if (room)
            for (const ItemTypeId worn : room->character.accessories)
                if (worn == id)
                    return true;
        return ClubItemFor(slot, CurrentKind()) == id;
    };

    // The text of a frame is that of the named boxes on it.
    for (const VCollisionItem& item : character->GetModel()->CollisionItems()) {
        // Hidden frames get no effect. Showing one later adds none until this method runs again.
        if (!item.frame || item.frame->HasFlag(FrameFlag::kHidden))
            continue;
        std::string_view text = item.box.extraText;
        for (size_t at = text.find("*fx("); at != std::string_view::npos; at = text.find("*fx(")) {
            // Moving past the word before anything else lets the search go on after a skipped
            // entry instead of finding the same one again.
            text.remove_prefix(at + 4);
            EventReader reader(text);
            const std::string_view file = reader.NextArgument();
            const std::string_view second = reader.NextArgument();
            if (file.empty() || second.empty())
                continue;
            // A second argument is required. If it does not start with '&' the effect is
            // unconditional; otherwise one held id is enough, so "&12" followed by "&34" attaches
            // the effect for a golfer who holds either.
            bool met = !second.starts_with('&');
            for (std::string_view word = second; !met && word.starts_with('&'); word = reader.NextArgument())
                met = holds(static_cast<uint32_t>(LeadingInt64(word.substr(1))));
            if (met)
                create(*item.frame, file);
        }
    }
    // The club's boxes use a simpler form: the word and a file name, with no conditions.
    if (VModel* club = ClubFor(uint8_t(slot), CurrentKind()))
        for (const VCollisionItem& item : club->CollisionItems()) {
            if (!item.frame || item.frame->HasFlag(FrameFlag::kHidden))
                continue;
            std::string_view text = item.box.extraText;
            for (size_t at = text.find("*fx"); at != std::string_view::npos; at = text.find("*fx")) {
                text.remove_prefix(at + 3);
                // A copy is read from, so the search position in `text` does not depend on how
                // much ReadWord takes.
                std::string_view rest = text;
                if (const std::optional<std::string_view> file = ReadWord(rest))
                    create(*item.frame, *file);
            }
        }
}
