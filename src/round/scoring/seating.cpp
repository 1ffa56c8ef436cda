#include "round/scoring/seating.h"

#include "base/encoding.h"
#include "gamedata/game_mode_info.h"

#include <algorithm>

const std::array<Companion, 3> kCompanions{{
    {"(썰렁)에헤헤"_ko, 0x1C000000},
    {"넌뭐야(메롱)"_ko, 0x1C000002},
    {"(하하)과연(구토)"_ko, 0x1C000003},
}};

namespace {

constexpr uint32_t kPlaying = 2;
constexpr uint32_t kFirstStartPhase = 2;
constexpr uint32_t kLessonPhase = 1;
constexpr uint8_t kCharacters = 5;

// The offline outfit's fixed words.
constexpr ItemTypeId kOfflineClubSet = 0x10000000;
constexpr ItemTypeId kOfflineBall = 0x14000002;
constexpr ItemTypeId kOfflineTitle = 0x30000000;
constexpr ItemTypeId kOfflineAccessory = 0x70000080;
constexpr ItemTypeId kCharacterTypeBits = 0x04000000;

struct Seat {
    std::string idText, nickname;
    uint32_t connectionId = 0;
    ItemTypeId caddie = 0;
};

float CaddieValue(const SeatingInputs& inputs, uint8_t slot)
{
    return inputs.caddieValue ? inputs.caddieValue(slot) : 0.0f;
}

/// Fills a slot's record, and offline its room record and outfit.
void SeatPlayer(RoundDocument& document, CGameInfo& game, const RoundContext& context, const SeatingInputs& inputs,
                uint8_t slot, const Seat& seat)
{
    UserInfoRecord* room = game.room.Slot(slot);
    if (!room || slot >= document.playerCount)
        return;
    if (!context.online) {
        room->info.loginName = seat.idText;
        room->info.nickname = seat.nickname;
    }
    const PlayerSetupFacts facts{
        .connectionId = seat.connectionId, .caddieValue = CaddieValue(inputs, slot), .level = room->stats.level};
    const std::optional<ItemSlots> items = InitPlayerRecord(document, context, slot, facts);
    if (items)
        room->selection.items = *items;
    if (context.online) {
        document.players[slot].hasItems = static_cast<uint8_t>(game.CompactSlotItems(slot));
    } else {
        room->info.userNumber = seat.connectionId;
        game.AssignPlayerSlot(seat.connectionId, inputs.onlineSession);
        document.players[slot].hasItems = static_cast<uint8_t>(kItemSlots);

        const size_t characters = game.GetDataTables().GetCount(ItemType::Character);
        const uint32_t drawn = inputs.random ? inputs.random() : 0;
        const auto index =
            OfflineCharacterIndex(slot, inputs.character, drawn, std::min<size_t>(characters, kCharacters));
        EquipmentRecord& outfit = room->character;
        if (index) {
            outfit.characterId = kCharacterTypeBits | *index;
            game.GetDataTables().GetDefaultParts(outfit.characterId, outfit.parts);
            ApplyOfflineParts(*index, outfit.parts);
        }
        outfit.accessories.fill(0);
        outfit.accessories[0] = kOfflineAccessory;
        room->clubSet.clubSetId = kOfflineClubSet;
        room->selection.clubSetId = kOfflineClubSet;
        room->selection.ballId = kOfflineBall;
        room->selection.titleId = kOfflineTitle;
        room->caddie.caddieId = seat.caddie;
        room->caddie.serial = seat.caddie ? slot : 0;
        room->stats.level = 0;
        document.players[slot].level = 0;
    }
    if (inputs.setSlotEquip)
        inputs.setSlotEquip(slot, room->character);
    if (inputs.computeStats)
        inputs.computeStats(slot);
}

Seat OwnSeat(const CGameInfo& game, ItemTypeId caddie, bool idAsNickname = false)
{
    const UserInfoBlock& own = game.user.info;
    return {own.loginName.Str(), idAsNickname ? own.loginName.Str() : own.nickname.Str(), own.userNumber, caddie};
}

ItemTypeId OwnCaddie(CGameInfo& game)
{
    const OwnedCaddieRecord* caddie = game.inventory.FindCaddie(game.user.selection.caddieSerial);
    return (caddie ? caddie->caddieId : 0) | kCaddieTypeBits;
}

void SeatAlone(RoundDocument& document, CGameInfo& game, const RoundContext& context, const SeatingInputs& inputs,
               const Seat& seat)
{
    // Alone on the game server there is no room to hand out the slots: the own user's record fills the first, or the
    // golfer would be dressed as whoever sat there in the last room, and as nobody before any.
    if (context.online)
        game.CopyRoomPlayerInfo();
    document.AllocPlayers(1);
    document.playerCount = 1;
    SeatPlayer(document, game, context, inputs, 0, seat);
}

void SeatRoom(RoundDocument& document, CGameInfo& game, const RoundContext& context, const SeatingInputs& inputs)
{
    const auto& entries = game.lobby.roomPlayers;
    const auto count = static_cast<uint8_t>(std::min<size_t>(entries.size(), kRoomSlots));
    document.AllocPlayers(count);
    document.playerCount = count;
    uint8_t slot = 0;
    for (auto entry = entries.begin(); slot < count; ++entry, ++slot) {
        PlayerRoundRecord& player = document.players[slot];
        if (entry->userNumber == kNoUser) {
            player.state = PlayerRoundRecord::kLeft;
            continue;
        }
        game.AssignPlayerSlot(entry->userNumber, inputs.onlineSession);
        player.order = slot;
        player.team = static_cast<uint8_t>(entry->state & UserListEntry::kTeamMask);
        const UserInfoRecord* room = game.room.Slot(slot);
        SeatPlayer(document, game, context, inputs, slot,
                   {entry->nickname.Str(), entry->nickname.Str(), entry->userNumber, room ? room->caddie.caddieId : 0});
    }
}

/// The thirty-player modes keep one record for the own user and a score card for everyone.
void SeatTournament(RoundDocument& document, CGameInfo& game, const RoundContext& context, const SeatingInputs& inputs)
{
    document.AllocPlayers(1);
    document.playerCount = 1;
    const UserNumber own = game.OwnUserId(/*orObserved=*/true);
    const uint8_t firstHole = context.holeOrder[0];
    for (const UserListEntry& entry : game.lobby.roomPlayers) {
        if (entry.userNumber == kNoUser) {
            document.players[0].state = PlayerRoundRecord::kLeft;
            continue;
        }
        if (game.room.players.size() >= kMaxRoomPlayers)
            break;
        // The room's map leads from each user to their card, whatever an earlier room left in it.
        game.room.slotOfUser.insert_or_assign(entry.userNumber, static_cast<uint8_t>(game.room.players.size()));
        RoomPlayerRecord& card = game.room.players.emplace_back();
        card.userNumber = entry.userNumber;
        card.loginName = entry.loginName;
        card.nickname = entry.nickname;
        card.guildName = entry.guildName;
        card.team = static_cast<uint8_t>(entry.state & UserListEntry::kTeamMask);
        card.level = static_cast<uint16_t>((entry.state & UserListEntry::kLevelMask) >> 9);
        card.status = RoomPlayerStatus::Playing;
        card.currentHole = firstHole;
        if (const HoleEntry* hole = document.CurrentHole())
            card.position = hole->teePosition;
        if (entry.userNumber == own) {
            document.players[0].team = card.team;
            const UserInfoRecord* room = game.room.Slot(0);
            SeatPlayer(
                document, game, context, inputs, 0,
                {entry.loginName.Str(), entry.nickname.Str(), entry.userNumber, room ? room->caddie.caddieId : 0});
        }
        game.RemoveUser(entry.userNumber);
    }
}

void SetupOnline(RoundDocument& document, CGameInfo& game, const RoundContext& context, const SeatingInputs& inputs)
{
    const bool practice = context.playType == PlayType::Practice || context.playType == PlayType::SpecialShotPractice;
    switch (context.mode) {
    case GameMode::Stroke:
    case GameMode::Match:
    case GameMode::Ladder:
    case GameMode::ZelBattle:
        if (practice)
            SeatAlone(document, game, context, inputs, OwnSeat(game, OwnCaddie(game)));
        else
            SeatRoom(document, game, context, inputs);
        break;
    case GameMode::Tournament:
    case GameMode::TeamTournament:
    case GameMode::GuildBattle: SeatTournament(document, game, context, inputs); break;
    case GameMode::FirstStart:
        SeatAlone(document, game, context, inputs, OwnSeat(game, kFirstStartCaddie));
        document.phase = kFirstStartPhase;
        break;
    case GameMode::CaddieLessons:
        SeatAlone(document, game, context, inputs, OwnSeat(game, kFirstStartCaddie, /*idAsNickname=*/true));
        document.phase = kLessonPhase;
        break;
    case GameMode::NoRoom: break;
    }
}

void SetupOffline(RoundDocument& document, CGameInfo& game, RoundContext& context, const SeatingInputs& inputs)
{
    if (inputs.savedShotPlay) {
        game.SetTimeLimit(0);
        // The rule loads the shot save and reads its hole's header once the player is seated.
        SeatAlone(document, game, context, inputs,
                  {kOfflinePersonName, kOfflinePersonName, 0, inputs.caddieNumber | kCaddieTypeBits});
        return;
    }
    context.mode = inputs.offlineMode;
    if (game.round.course == kTutorialCourse) {
        if (inputs.hole == 1)
            context.mode = GameMode::FirstStart;
        else if (inputs.hole == 2)
            context.playType = PlayType::SpecialShotPractice;
        else if (inputs.hole == 3)
            context.playType = static_cast<PlayType>(4); // no known type; the rules only compare it
    }
    game.SetGameMode(context.mode);
    game.round.playType = context.playType;

    const uint8_t count = OfflinePlayerCount(context.mode, inputs.offlinePlayers);
    if (context.mode == GameMode::FirstStart)
        document.phase = kFirstStartPhase;
    else if (context.mode == GameMode::CaddieLessons)
        document.phase = kLessonPhase;
    else if (!IsLessonMode(context.mode) && context.mode != GameMode::Match && context.mode != GameMode::ZelBattle &&
             context.mode != GameMode::Ladder) {
        if (game.room.players.empty()) {
            RoomPlayerRecord& card = game.room.players.emplace_back();
            card.nickname = kOfflinePersonName;
            card.loginName = kOfflinePersonName;
        }
        game.SetGameTimeLimit(kOfflineGameTimeMs);
        game.round.startTime = inputs.nowMs;
    }

    document.AllocPlayers(count);
    document.playerCount = count;
    for (uint8_t slot = 0; slot < count; ++slot) {
        if (context.mode == GameMode::Match)
            document.players[slot].team = slot / 2;
        const bool person = slot == 0;
        const std::string name = person ? kOfflinePersonName : kCompanions[slot - 1].name;
        const ItemTypeId caddie = person ? inputs.caddieNumber | kCaddieTypeBits : kCompanions[slot - 1].caddie;
        SeatPlayer(document, game, context, inputs, slot, {name, name, slot, caddie});
    }
}

} // namespace

void SetupPlayers(RoundDocument& document, CGameInfo& game, RoundContext& context, const SeatingInputs& inputs)
{
    context.online = inputs.online;
    if (inputs.online)
        SetupOnline(document, game, context, inputs);
    else
        SetupOffline(document, game, context, inputs);
}
