// The rule's shot saves, round recordings and round states: which slot and shot they keep, where they go, and what a
// file that was read whole changes in the round.
#include "app/app_state.h"
#include "base/encoding.h"
#include "base/format.h"
#include "community/chat/chat_input.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "round/course/course_data.h"
#include "round/data/clock_messages.h"
#include "round/data/golf_bg_messages.h"
#include "round/data/item_window_messages.h"
#include "round/data/round_document.h"
#include "round/data/screen_messages.h"
#include "round/rules/golf_doc.h"
#include "round/rules/golf_rule.h"
#include "round/scene/world_scene.h"
#include "round/scoring/round_decisions.h"
#include "round/scoring/standings.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"
#include "task/typed_messages.h"

namespace {

constexpr std::string_view kSaveFolder = "save";
constexpr std::string_view kPlaybackFile = "save/save_000.dat";
constexpr uint32_t kNoticeColour = 0xFFFF7878;

/// Where the playback stands in its recording; it carries over to the next round of the program's run.
uint32_t g_playbackOffset = 0;

/// The first name of the pattern, from number 0 up, that no file has.
std::string FirstFreeName(std::string_view pattern)
{
    for (int number = 0;; ++number) {
        std::string name = FormatText(pattern, number);
        if (!FileExists(name))
            return name;
    }
}

void ShowChatLine(std::string_view text)
{
    if (CChatInput* chat = CChatInput::Find())
        chat->ShowLine(text, kNoticeColour, true);
}

/// The records from slot 0 up, as many as the round has and the file holds.
void TakePlayers(RoundDocument& round, const std::vector<PlayerRoundRecord>& players)
{
    const size_t count = std::min(players.size(), round.players.size());
    std::copy_n(players.begin(), count, round.players.begin());
}

} // namespace

void CGolfRule::SaveShot()
{
    CGameInfo* game = CGameInfo::Find();
    RoundDocument* round = FindRound();
    if (!game || !round || saves.shotSnapshot.objectClock == 0)
        return;
    uint8_t slot = context.ownSlot;
    if (IsTournamentMode(context.mode))
        slot = 0;
    else if (game->IsObserver())
        slot = round->currentSlot;
    const PlayerRoundRecord* player = round->GetPlayer(slot);
    const UserInfoRecord* roomSlot = game->room.Slot(slot);
    const CharacterEquip* equip = round->SlotEquip(slot);
    if (!player || !roomSlot || !equip || !MakeFolder(kSaveFolder))
        return;
    saves.saveFileName = FirstFreeName("save/zelvo_%03d.sav");

    ShotSaveFile file;
    file.version = game->server.version;
    file.course = CourseNumber(game->round.course);
    file.player = *player;
    file.roomSlot = *roomSlot;
    file.equip = *equip;
    file.snapshot = saves.shotSnapshot;
    const uint8_t position = game->FindSlot18(saves.shotSnapshot.hole);
    file.holeVariant = position >= 1 && position <= kCourseHoles ? game->round.holeVariants[position - 1] : 0;
    if (!WriteWholeFile(saves.saveFileName, file.Encode()))
        return;
    ShowChatLine(FormatText(GetLocalText("%s님의 %d홀 %d번째 샷 정보가 %s에 저장되었습니다."_ko),
                            game->user.info.nickname.View(), saves.shotSnapshot.hole, saves.shotSnapshot.shotNumber,
                            saves.saveFileName));
}

bool CGolfRule::LoadShotSave(std::string_view path)
{
    CGameInfo* game = CGameInfo::Find();
    RoundDocument* round = FindRound();
    const std::optional<Bytes> bytes = ReadWholeFile(path);
    // A damaged save is refused like a missing one: the round has nothing to play.
    const std::optional<ShotSaveFile> file = bytes ? ShotSaveFile::Decode(*bytes) : std::nullopt;
    if (!file || !game || !round || round->players.empty()) {
        ShowMessageBox(FormatText(GetLocalText("세이브 파일(%s)을 찾을 수 없습니다."_ko), path),
                       GetLocalText("경고"_ko), MessageBoxKind::Error);
        GetAppState().quitRequested = true;
        return false;
    }
    game->SetCourse(file->course);
    round->players[0] = file->player;
    game->room.slots[0] = file->roomSlot;
    saves.shotSnapshot = file->snapshot;
    const uint8_t hole = file->snapshot.hole;
    if (const uint8_t position = game->FindSlot18(hole); position >= 1 && position <= kCourseHoles)
        game->round.holeVariants[position - 1] = file->holeVariant;
    round->holeNumber = hole;
    game->round.holeOrder[0] = hole;
    context.holeOrder[0] = hole;
    if (CharacterEquip* equip = round->SlotEquip(0))
        DressForRound(*equip, file->equip.characterId, file->equip.parts, file->equip.hairColour,
                      file->equip.shirtColour);
    return true;
}

void CGolfRule::EnterSavedShotSetup()
{
    RoundDocument& round = Round();
    const ShotSnapshot& saved = saves.shotSnapshot;
    // The course records name no ambient sound, so none starts here.
    if (round.worldScene)
        round.worldScene->SetupWeather(saved.weather, false);
    CWind& wind = World().wind;
    wind.SetWind(CWind::kRandomByte, CWind::kRandomByte, true);
    wind.SetFromVector(saved.wind);
    if (round.courseData)
        round.courseData->UpdateObjects(wind);
    ResetWorldBounds();

    // The ball lies where the saved shot was played from.
    CCourseCollision& world = World().collision;
    const Vec3& from = saved.ballPosition;
    const Vec3 start = world.GetGroundHeight(from.x, from.y, from.z, true) + Vec3{0, CBallState::kRadius, 0};
    CBallState& ball = World().ball;
    ball.ResetShot(start);
    ball.groundTriangle = world.FindGround(start);
    ResetHole(start);
    if (PlayerRoundRecord* first = round.GetPlayer(0))
        first->lieVariant = saved.lieVariant;
    world.SetAnimationTicks(0);
    SetupAim();

    Send<SM_POWER_PROGRESS>(kRoundScreenActor, saved.powerShotArmed == 1 ? 1.0f : 0.0f);
    Send<SM_BANNER_TO_CORNER>(kRoundScreenActor);
    Send<SM_CUP_READOUT>(kRoundScreenActor);
    Send<LOGO_END>(kLogoActor);
    Send<ITEM_INACTIVE>(kItemWindowActor);
    ResetViews();
    if (CGolfDoc* doc = m_golfDoc)
        doc->UpdateShotCamera(false);
    SetState(RS_AIM);
}

void CGolfRule::RecordRound(int kind)
{
    CGameInfo* game = CGameInfo::Find();
    RoundDocument* round = FindRound();
    if (!game || !round)
        return;
    Bytes part;
    switch (kind) {
    case 0: {
        if (!MakeFolder(kSaveFolder))
            return;
        saves.saveFileName = FirstFreeName("save/save_%03d.dat");
        RecordingStart start{CourseNumber(game->round.course), context.holeOrder[0], {}};
        const size_t count = std::min<size_t>(round->playerCount, round->players.size());
        start.players.assign(round->players.begin(), round->players.begin() + static_cast<ptrdiff_t>(count));
        part = EncodeRecordingStart(start);
        break;
    }
    case 1: part = EncodeRecordingWind(World().wind.GetVector()); break;
    case 2: part = EncodeRecordingShot(saves.shotSnapshot); break;
    default: return;
    }
    if (!saves.saveFileName.empty())
        AppendToFile(saves.saveFileName, part);
}

bool CGolfRule::PlayRecording(int kind)
{
    const std::optional<Bytes> bytes = ReadWholeFile(kPlaybackFile);
    if (!bytes) {
        GetAppState().quitRequested = true;
        return false;
    }
    ByteReader in(*bytes);
    in.Seek(g_playbackOffset);
    CGameInfo* game = CGameInfo::Find();
    RoundDocument* round = FindRound();
    switch (kind) {
    case 0: {
        const std::optional<RecordingStart> start = ReadRecordingStart(in);
        if (!start || !round)
            return false;
        if (game)
            game->SetCourse(start->course);
        round->holeNumber = start->hole;
        TakePlayers(*round, start->players);
        break;
    }
    case 1: {
        const std::optional<Vec3> wind = ReadRecordingWind(in);
        if (!wind)
            return false;
        saves.recordedWind = *wind;
        World().wind.SetFromVector(*wind);
        break;
    }
    case 2: {
        const std::optional<ShotSnapshot> snapshot = ReadRecordingShot(in);
        if (!snapshot)
            return false;
        saves.shotSnapshot = *snapshot;
        break;
    }
    default: return false;
    }
    g_playbackOffset = static_cast<uint32_t>(in.Position());
    return true;
}

bool CGolfRule::SaveRoundState(std::string_view name)
{
    CGameInfo* game = CGameInfo::Find();
    RoundDocument* round = FindRound();
    if (!game || !round)
        return false;
    RoundStateFile file;
    file.course = CourseNumber(game->round.course);
    file.hole = round->holeNumber;
    const size_t count = std::min<size_t>(round->playerCount, round->players.size());
    file.players.assign(round->players.begin(), round->players.begin() + static_cast<ptrdiff_t>(count));
    file.currentSlot = round->currentSlot;
    return WriteWholeFile(FormatText("%s.sav", name), file.Encode());
}

bool CGolfRule::LoadRoundState(std::string_view name)
{
    CGameInfo* game = CGameInfo::Find();
    RoundDocument* round = FindRound();
    const std::optional<Bytes> bytes = ReadWholeFile(FormatText("%s.sav", name));
    const std::optional<RoundStateFile> file = bytes ? RoundStateFile::Decode(*bytes) : std::nullopt;
    if (!file || !game || !round || file->currentSlot >= round->players.size())
        return false;
    TakePlayers(*round, file->players);
    round->currentSlot = file->currentSlot;
    if (file->course == CourseNumber(game->round.course)) {
        if (file->hole != round->holeNumber) {
            round->holeNumber = file->hole;
            Send<BG_LOAD_NEXT_HOLE>(kGolfBgActor);
        }
    } else {
        game->SetCourse(file->course);
        round->holeNumber = file->hole;
        Send<BG_LOAD_NEXT_HOLE>(kGolfBgActor);
        Send<BG_RELOAD_SKY>(kGolfBgActor);
    }
    SetupAim();
    if (CGolfDoc* doc = m_golfDoc)
        doc->UpdateShotCamera(true);
    SetState(RS_AIM);
    return true;
}
