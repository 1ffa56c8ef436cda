// The saves' files: which slot and shot they keep, where they go, and what a file that was read whole changes in the
// round.
#include "round/rules/rule_saves.h"

#include "app/app_state.h"
#include "base/encoding.h"
#include "base/format.h"
#include "community/chat/chat_input.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "round/data/golf_bg_messages.h"
#include "round/data/round_document.h"
#include "round/rules/golf_doc.h"
#include "round/scoring/round_context.h"
#include "round/scoring/round_decisions.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"
#include "task/typed_messages.h"

#include <algorithm>

namespace {

constexpr std::string_view kSaveFolder = "save";
// Playback reads this one name. Recordings take the first free number, so it is the one made while
// number 0 was free; another recording must be given this name to be played.
constexpr std::string_view kPlaybackFile = "save/save_000.dat";
constexpr uint32_t kNoticeColour = 0xFFFF7878;

/// Where the playback stands in its recording; it carries over to the next round of the program's run.
uint32_t g_playbackOffset = 0;

/// The first name of the pattern, from number 0 up, that no file has.
std::string FirstFreeName(std::string_view pattern)
{
    // Gaps are filled: with numbers 0 and 2 taken, the name with 1 is returned.
    for (int number = 0;; ++number) {
        std::string name = FormatText(pattern, number);
        if (!FileExists(name))
            return name;
    }
}

void ShowChatLine(CChatInput* chat, std::string_view text)
{
    if (chat)
        chat->ShowLine(text, kNoticeColour, true);
}

/// The records from slot 0 up, as many as the round has and the file holds.
void TakePlayers(RoundDocument& round, const std::vector<PlayerRoundRecord>& players)
{
    // Slots beyond the copied count keep their records: two players from a file replace slots 0
    // and 1 of a longer list and leave the rest.
    const size_t count = std::min(players.size(), round.players.size());
    std::copy_n(players.begin(), count, round.players.begin());
}

} // namespace

void RuleSaves::SaveShot(const Scope& scope)
{
    const CGameInfo& game = scope.game;
    RoundDocument& round = scope.round;
    // A zero clock marks a snapshot that holds no impact yet.
    if (shotSnapshot.objectClock == 0)
        return;
    uint8_t slot = scope.context.ownSlot;
    // A tournament is tested first, so even an observer there saves slot 0. Elsewhere an observer
    // saves the player whose turn it is, and a player saves himself.
    if (IsTournamentMode(scope.context.mode))
        slot = 0;
    else if (game.IsObserver())
        slot = round.currentSlot;
    const PlayerRoundRecord* player = round.GetPlayer(slot);
    const UserInfoRecord* roomSlot = game.room.Slot(slot);
    const CharacterEquip* equip = round.SlotEquip(slot);
    // The folder is made last, only once all three records are found, so a save that cannot be
    // filled leaves nothing on the disk.
    if (!player || !roomSlot || !equip || !MakeFolder(kSaveFolder))
        return;
    saveFileName = FirstFreeName("save/zelvo_%03d.sav");

    ShotSaveFile file;
    file.version = game.server.version;
    file.course = CourseNumber(game.round.course);
    file.player = *player;
    file.roomSlot = *roomSlot;
    file.equip = *equip;
    file.snapshot = shotSnapshot;
    // Positions count from 1, so position 3 reads holeVariants[2]. A hole outside the course's
    // range is saved with variant 0.
    const uint8_t position = game.FindSlot18(shotSnapshot.hole);
    file.holeVariant = position >= 1 && position <= kCourseHoles ? game.round.holeVariants[position - 1] : 0;
    if (!WriteWholeFile(saveFileName, file.Encode()))
        return;
    ShowChatLine(scope.chat,
                 FormatText(GetLocalText("%s님의 %d홀 %d번째 샷 정보가 %s에 저장되었습니다."_ko),
                            game.user.info.nickname.View(), shotSnapshot.hole, shotSnapshot.shotNumber, saveFileName));
}

// The file is read and decoded completely before the round is touched, so a refused one leaves the
// game state and the snapshot as they were.
bool RuleSaves::LoadShotSave(const Scope& scope, std::string_view path)
{
    CGameInfo& game = scope.game;
    RoundDocument& round = scope.round;
    const std::optional<Bytes> bytes = ReadWholeFile(path);
    // A damaged save is refused like a missing one: the round has nothing to play.
    const std::optional<ShotSaveFile> file = bytes ? ShotSaveFile::Decode(*bytes) : std::nullopt;
    if (!file || round.players.empty()) {
        ShowMessageBox(FormatText(GetLocalText("세이브 파일(%s)을 찾을 수 없습니다."_ko), path),
                       GetLocalText("경고"_ko), MessageBoxKind::Error);
        // This only raises a flag; the function still returns, and the caller must stop at the
        // false.
        GetAppState().quitRequested = true;
        return false;
    }
    game.SetCourse(file->course);
    round.players[0] = file->player;
    game.room.slots[0] = file->roomSlot;
    shotSnapshot = file->snapshot;
    const uint8_t hole = file->snapshot.hole;
    // The reverse of the lookup in SaveShot; a hole that the course does not list leaves the
    // variants alone.
    if (const uint8_t position = game.FindSlot18(hole); position >= 1 && position <= kCourseHoles)
        game.round.holeVariants[position - 1] = file->holeVariant;
    // The hole number is kept in three places, the round, the game's hole order and the rules'
    // hole order. All must change together, or they would name different holes.
    round.holeNumber = hole;
    game.round.holeOrder[0] = hole;
    scope.context.holeOrder[0] = hole;
    // The character is dressed from the saved parts and colours instead of having the whole
    // equipment record copied over.
    if (CharacterEquip* equip = round.SlotEquip(0))
        DressForRound(*equip, file->equip.characterId, file->equip.parts, file->equip.hairColour,
                      file->equip.shirtColour);
    return true;
}

void RuleSaves::Record(const Scope& scope, Part part)
{
    const RoundDocument& round = scope.round;
    Bytes bytes;
    switch (part) {
    case Part::kStart: {
        if (!MakeFolder(kSaveFolder))
            return;
        // The name is kept in saveFileName, because the wind and shot parts are appended to it in
        // later calls.
        saveFileName = FirstFreeName("save/save_%03d.dat");
        RecordingStart start{CourseNumber(scope.game.round.course), scope.context.holeOrder[0], {}};
        // Only the slots in use are written, and never more than the round's list holds.
        const size_t count = std::min<size_t>(round.playerCount, round.players.size());
        start.players.assign(round.players.begin(), round.players.begin() + static_cast<ptrdiff_t>(count));
        bytes = EncodeRecordingStart(start);
        break;
    }
    case Part::kHoleWind:
        if (!round.world)
            return;
        bytes = EncodeRecordingWind(round.world->wind.GetVector());
        break;
    case Part::kShot: bytes = EncodeRecordingShot(shotSnapshot); break;
    }
    // With no name set there is no file to add to, and the part is dropped.
    if (!saveFileName.empty())
        AppendToFile(saveFileName, bytes);
}

// The file is read anew for each part, and g_playbackOffset is all that links the calls. The
// offset says where the next part begins, not which part it is, so parts must be asked for in the
// order they were recorded.
bool RuleSaves::PlayBack(const Scope& scope, Part part)
{
    const std::optional<Bytes> bytes = ReadWholeFile(kPlaybackFile);
    if (!bytes) {
        GetAppState().quitRequested = true;
        return false;
    }
    ByteReader in(*bytes);
    in.Seek(g_playbackOffset);
    RoundDocument& round = scope.round;
    switch (part) {
    case Part::kStart: {
        const std::optional<RecordingStart> start = ReadRecordingStart(in);
        if (!start)
            return false;
        scope.game.SetCourse(start->course);
        round.holeNumber = start->hole;
        TakePlayers(round, start->players);
        break;
    }
    case Part::kHoleWind: {
        const std::optional<Vec3> wind = ReadRecordingWind(in);
        if (!wind || !round.world)
            return false;
        // The wind is kept here as well as set in the world, so that the recorded value can still
        // be looked up later.
        recordedWind = *wind;
        round.world->wind.SetFromVector(*wind);
        break;
    }
    case Part::kShot: {
        const std::optional<ShotSnapshot> snapshot = ReadRecordingShot(in);
        if (!snapshot)
            return false;
        shotSnapshot = *snapshot;
        break;
    }
    }
    // Reached only after a part was read and taken. A failure returns earlier and leaves the
    // offset, so the next call starts at the same place.
    g_playbackOffset = static_cast<uint32_t>(in.Position());
    return true;
}

bool RuleSaves::SaveRoundState(const Scope& scope, std::string_view name) const
{
    const RoundDocument& round = scope.round;
    RoundStateFile file;
    file.course = CourseNumber(scope.game.round.course);
    file.hole = round.holeNumber;
    const size_t count = std::min<size_t>(round.playerCount, round.players.size());
    file.players.assign(round.players.begin(), round.players.begin() + static_cast<ptrdiff_t>(count));
    file.currentSlot = round.currentSlot;
    // The name is used as given, without the save folder: "test" becomes "test.sav".
    return WriteWholeFile(FormatText("%s.sav", name), file.Encode());
}

bool RuleSaves::LoadRoundState(const Scope& scope, std::string_view name)
{
    CGameInfo& game = scope.game;
    RoundDocument& round = scope.round;
    const std::optional<Bytes> bytes = ReadWholeFile(FormatText("%s.sav", name));
    const std::optional<RoundStateFile> file = bytes ? RoundStateFile::Decode(*bytes) : std::nullopt;
    // The slot is checked before anything is copied: with four slots, 3 is the highest accepted.
    if (!file || file->currentSlot >= round.players.size())
        return false;
    TakePlayers(round, file->players);
    round.currentSlot = file->currentSlot;
    // The same course and hole load nothing, another hole loads that hole, and another course
    // loads the hole and the sky too.
    if (file->course == CourseNumber(game.round.course)) {
        if (file->hole != round.holeNumber) {
            // The message carries no hole number, so the round must hold the new one before it is
            // sent.
            round.holeNumber = file->hole;
            Send<BG_LOAD_NEXT_HOLE>(kGolfBgActor);
        }
    } else {
        game.SetCourse(file->course);
        round.holeNumber = file->hole;
        Send<BG_LOAD_NEXT_HOLE>(kGolfBgActor);
        Send<BG_RELOAD_SKY>(kGolfBgActor);
    }
    return true;
}
