// From the room into a round. The server locks the room and asks for the equipment, sends the players' full records,
// and then the rules; or it refuses. The results come back here too.
#include "app/app_state.h"
#include "lobby/packets/handler_support.h"
#include "lobby/packets/room_roster.h"
#include "net/packet_writer.h"

namespace {

void LockRoom(bool locked)
{
    TellLobby<LM_ROOM_LOCK>(locked);
}

void OnAutoStart(CGameInfo&, ByteReader&)
{
    LockRoom(true);
    TellLobby<LM_AUTO_START_ARM>();
}

void OnStartRefused(CGameInfo& game, ByteReader& in)
{
    // A code without a row, such as 5, gets the fallback text passed to FindResultText.
    const ResultText reasons[] = {
        {1, "게임을 시작하기 위해 필요한 유저의 수가 부족합니다."_ko},
        {2, "팀의 인원수가 서로 맞지 않습니다."_ko},
        {3, "게임을 시작하기 위해 필요한 Ready된 유저의 수가 부족합니다."_ko},
        {4, "게임을 시작하기에 인원이 너무 많습니다."_ko},
        {6, "처음에 갤러리할 유저가 선택되어 있지 않습니다."_ko},
        {7, "게임 스타트에 실패했습니다."_ko},
        {8, "최신 버젼으로 업데이트가 필요합니다."_ko},
        {11, "상대 플레이어와 매치 플레이를 더 이상 할수 없습니다."_ko},
    };

    const char* reason = FindResultText(reasons, in.ReadU8(), "");
    const UserListEntry* own = game.lobby.FindRoomPlayer(game.OwnUserId());
    if (in.Failed() || !own)
        return;

    // The master is told the reason in every mode, the other players only in a guild battle. In
    // the remaining modes the others just have their room unlocked, without a notice.
    if (own->IsMaster()) {
        Notify(reason);
        TellLobby<LM_MASTER_CHECK>();
    } else if (game.lobby.currentRoom.mode == GameMode::GuildBattle) {
        Notify(reason);
    } else {
        LockRoom(false);
    }
}

// Equipment

void SendRoundEquipment(CGameInfo& game)
{
    // This is a reference, so clearing the caddie below changes the user's stored selection and
    // not only what is sent.
    SelectionBlock& chosen = game.user.selection;
    if (const OwnedCaddieRecord* owned = game.inventory.FindCaddie(chosen.caddieSerial)) {
        const CaddieData* caddie = game.GetDataTables().FindCaddie(owned->caddieId);
        // A resting caddie cannot come along. A serial without an owned caddie, or a caddie
        // without table data, is sent unchanged.
        if (caddie && owned->IsResting(*caddie))
            chosen.caddieSerial = 0;
    }

    CPacketWriter packet(ToGame::ChangeRoomEquipment);
    WriteFields(packet, RoomEquipment::All, chosen.characterSerial, chosen.caddieSerial, chosen.clubSetId,
                chosen.ballId);
    SendPacket(packet);
}

void OnRoundPreparing(CGameInfo& game, ByteReader& in)
{
    // These four bytes are not used, but skipping them makes a packet that is too short count as
    // failed before the room is locked.
    in.Skip(sizeof(uint32_t));
    if (in.Failed())
        return;
    LockRoom(true);
    // Seats are handed out afresh in the order of the room's players.
    game.ResetRoom();
    game.ResetRoomSlots();
    // An observer does not play and so has no equipment to report.
    if (!game.IsObserver())
        SendRoundEquipment(game);
}

/// Of a thirty-player round a player is told only about themselves.
void TakeOwnRecord(CGameInfo& game, const UserInfoRecord& record)
{
    constexpr uint8_t kMarks = UserInfoBlock::kAngel | UserInfoBlock::kHighRank | UserInfoBlock::kExtraPoint;

    uint8_t& appearance = game.user.info.appearance;
    // Replaces just the marked bits and keeps the others. If the marks were 0x07, an appearance of
    // 0x52 and a record with 0x05 would give 0x50 | 0x05 = 0x55. The copy below comes after this
    // so that it takes the new marks along.
    appearance = (appearance & ~kMarks) | (record.info.appearance & kMarks);
    game.CopyRoomPlayerInfo();
}

void DropUnavailableEquipment(CGameInfo& game, UserInfoRecord& player)
{
    game.DropUnavailableCaddie(player);
    const ClubSetData* clubSet = game.GetDataTables().FindClubSet(player.clubSet.clubSetId);
    // With a required level of 10, a player of level 9 gets the default set and one of level 10
    // keeps the own. A set that the tables do not know is left as it is.
    if (clubSet && clubSet->RequiredLevel() > player.stats.level)
        player.clubSet.clubSetId = kDefaultClubSetId;
}

/// Records beyond the last slot are dropped.
void FillSlots(CGameInfo& game, std::span<const UserInfoRecord> records)
{
    // With fewer records than slots, the slots behind the last record keep what they held.
    std::copy_n(records.begin(), std::min(records.size(), kRoomSlots), game.room.slots.begin());
}

void OnPlayerRecords(CGameInfo& game, ByteReader& in)
{
    in.Skip(1);
    const uint8_t count = in.ReadU8();
    // An observer of a thirty-player round still takes all records, since any of the players may
    // be watched.
    const bool ownOnly = IsTournamentMode(game.lobby.currentRoom.mode) && !game.IsObserver();
    // A player reads one record whatever the count says. That also means records.front() below has
    // an element even when the count is 0, because a failed read has returned by then.
    auto records = ReadRecords<UserInfoRecord>(in, ownOnly ? 1 : count);
    if (in.Failed())
        return;

    if (ownOnly) {
        TakeOwnRecord(game, records.front());
    } else {
        for (UserInfoRecord& record : records)
            DropUnavailableEquipment(game, record);
        FillSlots(game, records);
    }
    // Ready marks start afresh with the round: everyone loses theirs except the master, who always
    // counts as ready.
    for (UserListEntry& player : game.lobby.roomPlayers)
        player.Set(UserListEntry::kReady, player.IsMaster());
}

void OnFollowedPlayer(CGameInfo& game, ByteReader& in)
{
    if (!game.IsObserver())
        return;
    const UserInfoRecord record = UserInfoRecord::Read(in);
    if (in.Failed())
        return;
    // The followed player takes the first slot, and observedUserNumber has to name the same user,
    // so both are set before the page is told to refresh it.
    game.room.slots[0] = record;
    game.user.info.observedUserNumber = record.info.userNumber;
    TellLobby<LM_REFRESH_OWN_SLOT>();
}

// Rules

/// False, and nothing started, for rules that cannot be played.
bool StartRound(CGameInfo& game, const RoundRules& rules, std::span<const PlannedHole> holes)
{
    // This has to come first: it can refuse, and then neither the round's state nor the page has
    // been touched.
    if (!game.SetRoundRules(rules, holes))
        return false;
    game.round.eventBits = 0;
    // Only the thirty-player modes get a start time here, taken from the current frame's stamp.
    if (IsTournamentMode(rules.mode))
        game.round.startTime = GetAppState().frameStamp;
    TellLobby<LM_START_ROUND>();
    return true;
}

/// A start that cannot be played leaves the room as it was before the server locked it.
void RefuseStart()
{
    LockRoom(false);
    Notify("게임 스타트에 실패했습니다."_ko);
}

void OnRoundStart(CGameInfo& game, ByteReader& in)
{
    const RoundRules rules = ReadRoundRules(in);
    // This packet always carries a full course of holes, while the one in OnWatchGranted carries
    // just as many as its rules name.
    const auto holes = ReadPlannedHoles(in, kCourseHoles);
    // A packet that failed to read never reaches StartRound; both failures end in the same
    // refusal.
    if (in.Failed() || !StartRound(game, rules, holes))
        RefuseStart();
}

void OnWatchGranted(CGameInfo& game, ByteReader& in)
{
    // Everything is read in the order of the packet before anything is changed. The player count
    // comes from the head and the hole count from the rules, so neither list can be read earlier.
    const WatchedRoundHead head = WatchedRoundHead::Read(in);
    const std::vector<WatchedPlayer> watched = ReadRecords<WatchedPlayer>(in, head.playerCount);
    const RoundRules rules = ReadRoundRules(in);
    const auto holes = ReadPlannedHoles(in, rules.holeCount);
    const uint8_t watchByte = in.ReadU8();
    // The rules are tested here, before the steps below replace the own room and its players,
    // because those steps could not be taken back.
    if (in.Failed() || !game.CanPlay(rules)) {
        Notify("게임 스타트에 실패했습니다."_ko);
        return;
    }

    // The page stays on the screen while the round fades in, and must let go of anybody it shows.
    RemoveRoomPlayersIf(game, [](const UserListEntry&) { return true; });
    std::list<UserListEntry> players;
    std::vector<UserInfoRecord> records;
    // Each watched player is split in two: the entry goes to the room's list and the record to the
    // slots, both in the order of the packet.
    for (const WatchedPlayer& player : watched) {
        players.push_back(player.entry);
        records.push_back(player.record);
    }
    // The room has to be in place before StartRound, since the start message may lead readers to
    // it.
    game.lobby.currentRoom = head.room;
    game.lobby.roomPlayers = std::move(players);
    FillSlots(game, records);
    game.round.watchByte = watchByte;
    StartRound(game, rules, holes);
}

void OnWatchResult(CGameInfo& game, ByteReader& in)
{
    constexpr uint8_t kNothingToWatch = 10;

    // The first byte is the result. Any value but this one means that the watched round follows,
    // and OnWatchGranted reads on from the second byte.
    if (in.ReadU8() == kNothingToWatch)
        Announce("알림 : 둘러보기가 가능한 게임중인 방을 찾지 못했습니다."_ko);
    else
        OnWatchGranted(game, in);
}

void OnRoundMatch(CGameInfo& game, ByteReader& in)
{
    const ItemTypeId matchId = in.ReadU32();
    if (!in.Failed())
        game.round.matchId = matchId;
}

void OnRoundResults(CGameInfo& game, ByteReader& in)
{
    if (game.TakeRoundResults(in, game.lobby.currentRoom.mode))
        TellLobby<LM_SHOW_RESULTS>();
}

constexpr PacketRow kRows[] = {
    {FromGame::AutoStart, OnAutoStart},           {FromGame::StartRefused, OnStartRefused},
    {FromGame::RoundPreparing, OnRoundPreparing}, {FromGame::PlayerRecords, OnPlayerRecords},
    {FromGame::FollowedPlayer, OnFollowedPlayer}, {FromGame::RoundStart, OnRoundStart},
    {FromGame::WatchResult, OnWatchResult},       {FromGame::RoundMatch, OnRoundMatch},
    {FromGame::RoundResults, OnRoundResults},
};

} // namespace

const PacketTable kRoundPackets = kRows;
