/*
 * Sorts the packets that are handled alike on every screen by their id and applies them to the
 * game state. HandleGlobalPacket reads the id and passes the reader on, standing at the payload,
 * to a chat receiver, a GlobalPacket handler or one of the small functions here. Packets that
 * merely replace one field go through Store, which also tells its caller whether the read
 * succeeded.
 */
#include "client/packets/global_packets.h"

#include "app/app_state.h"
#include "client/packets/global_handlers.h"
#include "community/chat/incoming_chat.h"
#include "gamedata/game_info.h"
#include "net/packet_ids.h"
#include "task/messages/lobby_messages.h"
#include "task/task_manager.h"
#include "task/task_names.h"

namespace {

/// For a packet that is nothing but the new value of one field.
template <class Field>
bool Store(CPacketReader& packet, Field& field)
{
    // Reads into a local first, so that a short packet leaves the field with its old value instead
    // of a half-read one.
    Field value{};
    // Strings have their own read call; the choice is made at compile time, so ReadFields is not
    // instantiated for them.
    if constexpr (std::is_same_v<Field, std::string>)
        value = packet.ReadString();
    else
        ReadFields(packet, value);
    if (!packet.Failed())
        field = value;
    return !packet.Failed();
}

void OnServerClock(CGameInfo& game, CPacketReader& packet)
{
    // The offset is local time minus server time: a frame stamp of 5000 and a server clock of 3000
    // give 2000. Subtracting it from a local stamp gives the server's time.
    if (uint32_t serverMs = 0; Store(packet, serverMs))
        game.server.clockOffset = GetAppState().frameStamp - serverMs;
}

void OnNewRecord(CGameInfo& game, CPacketReader& packet)
{
    // Store comes first in the condition, so the record is kept on every screen and only the
    // message depends on the lobby.
    if (Store(packet, game.aftermath.newRecord) && IsCurrentTask(kLobbyTask))
        Send<LM_NEW_RECORD>(kLobbyActor);
}

void OnQuestDrops(CGameInfo& game, CPacketReader& packet)
{
    const bool doubled = packet.ReadBool();
    // The flag, the 16-bit count and the ids must be read in this order, as each read moves the
    // packet on.
    std::vector<ItemTypeId> drops = ReadRecords<ItemTypeId>(packet, packet.ReadU16());
    if (packet.Failed())
        return;
    // Doubles the stored rate in place, which is why the failure check has to come before it.
    if (doubled)
        game.server.eventRate *= 2;
    game.room.results.questDrops = std::move(drops);
}

} // namespace

bool HandleGlobalPacket(CGameInfo& game, CPacketReader& packet)
{
    using namespace GlobalPacket;

    // Reading the id consumes it, so a handler must not read it again.
    switch (packet.Read<FromGame>()) {
    // The three chat receivers are told that the packet arrived outside their usual screen by
    // ChatArrival::Elsewhere.
    case FromGame::Chat: ReceiveChat(game, packet, ChatArrival::Elsewhere); break;
    case FromGame::ServerNotice: ReceiveServerNotice(packet, ChatArrival::Elsewhere); break;
    case FromGame::UserLoggedIn: OnUserLoggedIn(game, packet); break;
    case FromGame::OwnStats: OnOwnStats(game, packet); break;
    case FromGame::Whisper: ReceiveWhisper(game, packet, ChatArrival::Elsewhere); break;
    case FromGame::CaddieGranted: OnCaddieGranted(game, packet); break;
    case FromGame::UserInfo: OnUserInfo(game, packet); break;
    case FromGame::ServerClock: OnServerClock(game, packet); break;
    case FromGame::Friends: OnFriends(game, packet); break;
    case FromGame::OwnFlags: OnOwnFlags(game, packet); break;
    case FromGame::FollowedPlayerRecord: OnFollowedPlayerRecord(game, packet); break;
    case FromGame::ItemCounts: OnItemCounts(game, packet); break;
    case FromGame::SystemInfo: OnSystemInfo(game, packet); break;
    case FromGame::ItemsGranted: OnItemsGranted(game, packet); break;
    case FromGame::ItemsAdded: OnItemsAdded(game, packet); break;
    case FromGame::SpecialTrophies: OnSpecialTrophies(game, packet); break;
    // The result of Store is not needed here: a short packet simply leaves the old value.
    case FromGame::ServerText: Store(packet, game.server.version); break;
    case FromGame::NewRecord: OnNewRecord(game, packet); break;
    case FromGame::RoomExtra: Store(packet, game.room.unknown); break;
    case FromGame::EventBits: OnEventBits(game, packet); break;
    case FromGame::CountersDecreased: OnCountersDecreased(game, packet); break;
    case FromGame::CookieBalance: OnCookieBalance(game, packet); break;
    case FromGame::QuestDrops: OnQuestDrops(game, packet); break;
    case FromGame::RewardRates: Store(packet, game.aftermath.rewardRates); break;
    case FromGame::BannerNotice: OnBannerNotice(game, packet); break;
    case FromGame::OneLineMessage: OnOneLineMessage(game, packet); break;
    default: return false;
    }
    // True means that the id was known, even if the handler dropped the packet for being short.
    return true;
}
