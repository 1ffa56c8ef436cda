// The notices that stay open while the round goes on, the answers of the round's questions, the course's music and the
// character's signature part.
#include "round/rules/rule_notices.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/text.h"
#include "community/chat/chat_input.h"
#include "engine/core/render/scene_light.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "net/packet_writer.h"
#include "particles/effect_instance.h"
#include "particles/emitter/particle_emitter.h"
#include "particles/fx_manager.h"
#include "round/data/caddie_messages.h"
#include "round/data/golf_bg_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_random.h"
#include "round/rules/golf_rule.h"
#include "round/scene/shadow_manager.h"
#include "round/scoring/hole_prizes.h"
#include "round/scoring/round_decisions.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"
#include "round/sim/hole_layout.h"
#include "round/sim/round_world.h"
#include "task/typed_messages.h"
#include "ui/form.h"
#include "ui/ui.h"

#include <array>

namespace {

/// The part that each character wears as its own, by the character's serial.
constexpr std::array<ItemTypeId, 7> kSignatureParts{0x08000809, 0x08040811, 0x08080808, 0x080C0003,
                                                    0x08100005, 0x08140003, 0x08180005};
// Keeps the low 26 bits of an item id, its serial, and cuts off the type in the upper six:
// 0x04000003 becomes 3.
constexpr ItemTypeId kCharacterSerialMask = 0x3FFFFFF;

} // namespace

void CGolfRule::BuildMusicList()
{
    const CGameInfo* game = FindGame();
    music.Build(CourseNumber(game ? game->round.course : 0));
}

// The list is built on first use, since ForRound needs a filled one.
void CGolfRule::PlayRoundMusic()
{
    CWaveSoundTable* sounds = Services().sounds;
    if (!sounds)
        return;
    if (music.Empty())
        BuildMusicList();
    const bool onGreen = World().ball.lie == 2;
    RoundDocument* round = FindRound();
    // The round's generator is drawn from only when the ball is on the green; elsewhere its
    // sequence does not move on. An odd draw takes the second putting track.
    const RuleMusic::Track track = music.ForRound(onGreen, onGreen && round && round->random.Next() % 2);
    sounds->PlayMusic(track.file, track.once, true);
}

bool CGolfRule::FindCharacterPart(uint8_t slot) const
{
    RoundDocument* round = FindRound();
    const CharacterEquip* equip = round ? round->SlotEquip(slot) : nullptr;
    if (!equip)
        return false;
    // Only the first seven characters have a signature part; the others have none.
    const ItemTypeId serial = equip->characterId & kCharacterSerialMask;
    // The serial is the index into the table, so it must be checked first: serial 2 looks for
    // 0x08080808, while 7 is already past the end.
    if (serial >= kSignatureParts.size())
        return false;
    return equip->FindPart(kSignatureParts[serial]);
}

// Moves the current player's ball to the point and starts the aim again from there. All checks
// come before the first change, so a point without ground or out of bounds leaves the ball where
// it is.
void CGolfRule::DropBallOffline(const Vec3& point)
{
    RoundDocument* round = FindRound();
    PlayerRoundRecord* player = round ? round->GetPlayer(round->currentSlot) : nullptr;
    CCourseCollision& world = World().collision;
    const int ground = world.FindGround(point);
    if (!player || ground < 0 || (world.Layout() && world.Layout()->IsOutOfBounds(point)))
        return;
    CBallState& ball = World().ball;
    // The simulated ball and the player's record hold the position separately and have to be moved
    // together, along with the triangle the ball rests on.
    ball.position = player->ballPosition = point;
    ball.groundTriangle = ground;
    player->lieVariant = 0;
    SetupAim();
    ShowTurnLetters();
    BeginAim();
}

bool CGolfRule::GoStopDlgResult(FrResult result)
{
    // RuleNotices::CloseQuestions closes with None, for example at the game's end. No answer may
    // go to the server then.
    if (result == FrResult::None)
        return true; // closed without an answer
    if (RoundDocument* round = FindRound())
        round->goStopAsked = 0;
    CPacketWriter packet(ToGame::GoStopAnswer);
    // Only Ok goes out as 1; any other answer means stopping and is sent as 0.
    packet.WriteU8(result == FrResult::Ok ? 1 : 0);
    SendPacket(packet);
    shotView.MarkHoleEndReported();
    WaitFor("GoStopDlgResult");
    return true;
}

// Online, an answer only sends the request, and the paused flag stays until PM_PAUSE_NOTICE closes
// the pause. None sends nothing, so a notice closed by the program causes no packet. Offline there
// is no server to ask, and the flag is cleared here.
bool CGolfRule::OnPauseNoticeClosed(FrResult answer)
{
    if (IsOnline()) {
        if (answer != FrResult::None) {
            CPacketWriter packet(ToGame::Pause);
            packet.WriteU8(0);
            SendPacket(packet);
        }
    } else if (RoundDocument* round = FindRound()) {
        round->paused = 0;
    }
    return true;
}

void CGolfRule::AskToContinuePractice()
{
    FrManager* ui = GetUIManager();
    FrForm* form = ui ? CreateDialog(ui, this, "notify_yesno") : nullptr;
    if (!form) {
        // Without a window nobody can answer, so the practice ends as if it had been declined.
        OnContinuePracticeAnswer(FrResult::Cancel);
        return;
    }
    form->SetMessage(GetLocalText("연습을 계속 하시겠습니까?"_ko));
    form->Open({this, &CGolfRule::OnContinuePracticeAnswer}, FrOpen::kKeys);
}

bool CGolfRule::OnContinuePracticeAnswer(FrResult answer)
{
    // The swing is unlocked for either answer, before the path divides.
    swing.Lock(false);
    RoundDocument* round = FindRound();
    PlayerRoundRecord* player = round ? round->GetPlayer(0) : nullptr;
    if (answer != FrResult::Ok || !player) {
        ReturnToTask(0);
        return true;
    }
    constexpr uint32_t kStartingOver = 2;
    player->state = kStartingOver;
    player->powerGauge.Set(0.0f);
    player->totalStrokesByte = 0;
    player->playTimeMs = 0;
    // Rank 1 goes into the upper four bits and the lower four are kept: 0x32 becomes 0x12.
    player->turnNibbles = static_cast<uint8_t>(0x10 | (player->turnNibbles & 0x0F));
    player->totalScore = 0;
    player->roundZel.Set(0);
    player->roundValue.Set(0);
    player->holePosition = 0;
    for (size_t hole = 0; hole < kCourseHoles; ++hole) {
        player->holeStrokes[hole].Set(0);
        player->holePutts[hole].Set(0);
        player->holeScores[hole].Set(0);
    }
    // A practice starts over with the items the user owns now.
    if (CGameInfo* game = FindGame(); game && context.playType == PlayType::Practice) {
        if (UserInfoRecord* seat = game->room.Slot(0)) {
            // The items are copied to the seat before CompactSlotItems goes over slot 0, so that
            // hasItems is worked out from the new ones.
            seat->selection.items = game->user.selection.items;
            player->hasItems = static_cast<uint8_t>(game->CompactSlotItems(0));
        }
    }
    // The ceremony took the golfer's, the club's and the caddie's shadow groups away; the new round's first turn
    // gives them their casters again.
    if (CShadowManager* shadows = CShadowManager::Of(FindRound())) {
        shadows->AddGroup("char", ShadowGroup::kNeverMerged, "sun", SceneLight());
        shadows->AddGroup("club", 0, "sun", SceneLight());
        shadows->AddGroup("caddie", ShadowGroup::kNeverMerged, "sun", SceneLight());
    }
    // The hole number goes back to the first of the order before the load is asked for, so that
    // the background actor finds the new hole in the document.
    round->holeNumber = context.holeOrder[0];
    Send<BG_LOAD_NEXT_HOLE>(kGolfBgActor);
    return true;
}

// Hands out the score prize and the extra items of the current player. Both lists are emptied as
// they are handled, whether or not something was awarded, so a second call for the same hole gives
// nothing more.
void CGolfRule::AwardHolePrizes(int overPar)
{
    constexpr uint8_t kPrizeSituation = 35;
    constexpr ItemTypeId kTypeMask = 0xFC000000, kQuestItemType = 0x74000000;
    constexpr uint32_t kPrizeColour = 0xFFFF7878;
    RoundDocument& round = Round();
    PlayerRoundRecord* player = round.GetPlayer(round.currentSlot);
    const HoleEntry* hole = round.CurrentHole();
    if (!player || !hole)
        return;
    const CGameDataTables& tables = GetGameDataTables();
    CFxManager* effects = Services().effects;
    const Vec3 ball = World().ball.position;
    auto placeSprite = [&](std::string_view file, const Vec3& where) {
        if (effects)
            if (const auto sprite = effects->AddSprite(file))
                sprite->position = where;
    };

    // An id that the game data does not know is passed over without a sprite or a word from the
    // caddie.
    if (const ItemTypeId prize = HoleScorePrize(player->prizes.prizeItems, overPar, hole->par);
        prize && tables.FindAny(prize)) {
        Send<CM_SAY>(kCaddieActor, kPrizeSituation);
        placeSprite("prize.spr", ball);
    }
    player->prizes.prizeItems.fill(0);

    // A count from the server past the list's end names no more entries than the list holds.
    const size_t carried = std::min<size_t>(player->prizes.extraCount, player->prizes.extraValues.size());
    for (size_t i = 0; i < carried; ++i) {
        const ItemTypeId item = player->prizes.extraValues[i];
        const ItemBaseData* data = item ? tables.FindAny(item) : nullptr;
        if (!data)
            continue;
        std::string file = "thanxgiving.seq";
        // The upper six bits are the item's type: 0x74000005 masks to 0x74000000 and is a quest
        // item, whose effect file comes from its drop entry. Other items keep the default
        // sequence.
        if ((item & kTypeMask) == kQuestItemType) {
            const QuestDropData* drop = tables.FindQuestDrop(item);
            if (!drop)
                continue;
            file = std::string(drop->effectFile.View());
        }
        const size_t dot = file.rfind('.');
        // The extension needs at least three characters: "a.seq" passes, "a.sq" does not. An item
        // skipped here gets no effect, caddie line or chat line.
        if (dot == std::string::npos || file.size() - dot - 1 < 3)
            continue;
        // Only "spr", in any case, is a single sprite; every other extension is loaded as a
        // sequence. Both appear at the pin, while the prize sprite below appears at the ball.
        if (EqualsNoCase(std::string_view(file).substr(dot + 1), "spr")) {
            placeSprite(file, hole->pinPosition);
        } else if (effects) {
            if (const auto sequence = effects->AddSequence(file))
                sequence->position = hole->pinPosition;
        }
        placeSprite("xmas_prize.spr", ball);
        Send<CM_SAY>(kCaddieActor, kPrizeSituation);
        // The effects are shown whoever is playing, but the chat line appears only in the own
        // turn.
        if (IsOwnTurn())
            if (CChatInput* chat = Services().chat)
                chat->ShowLine(FormatText(GetLocalText("축! %s 획득"_ko), data->name.View()), kPrizeColour, true);
    }
    player->prizes.extraCount = 0;
}

// A notice that is already open only gets the new text; the callback given with it is dropped and
// the first one stays in force. False means that no window could be created.
bool RuleNotices::ShowPause(FrEventHandler& owner, std::string_view text, FrCloseCallback closed)
{
    if (!m_pause) {
        m_pause = CreateDialog(&owner, "notify");
        if (!m_pause)
            return false;
        m_pause->Open(std::move(closed), FrOpen::kKeys);
    }
    m_pause->SetMessage(text);
    return true;
}

// Each kind of question is open at most once. Null means that it is already being asked or that
// the form could not be created, and in both cases the given callback is not used.
FrForm* RuleNotices::Ask(Question question, FrEventHandler& owner, std::string_view text, FrCloseCallback answered)
{
    WindowRef<FrForm>& slot = m_questions[Index(question)];
    if (slot)
        return nullptr;
    FrForm* form = CreateDialog(&owner, "notify_yesno");
    if (!form)
        return nullptr;
    slot = form;
    form->SetMessage(text);
    form->Open(std::move(answered), FrOpen::kKeys);
    return form;
}

void RuleNotices::CloseQuestions()
{
    // Closing with None tells the answer handlers that nobody has answered, so that they do not
    // take it for a refusal.
    for (const WindowRef<FrForm>& question : m_questions)
        question.Close(FrResult::None);
}
