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
    Field value{};
    if constexpr (std::is_same_v<Field, std::string>)
        value = packet.ReadString();
    else
        ReadFields(packet, value);
    if (!packet.Failed())
        field = value;
    return !packet.Failed();
}

void OnServerClock(CPacketReader& packet)
{
    if (uint32_t serverMs = 0; Store(packet, serverMs))
        GetGameInfo().server.clockOffset = GetAppState().frameStamp - serverMs;
}

void OnNewRecord(CPacketReader& packet)
{
    if (Store(packet, GetGameInfo().aftermath.newRecord) && IsCurrentTask(kLobbyTask))
        Send<LM_NEW_RECORD>(kLobbyActor);
}

void OnQuestDrops(CPacketReader& packet)
{
    const bool doubled = packet.ReadBool();
    std::vector<ItemTypeId> drops = ReadRecords<ItemTypeId>(packet, packet.ReadU16());
    if (packet.Failed())
        return;

    CGameInfo& game = GetGameInfo();
    if (doubled)
        game.server.eventRate *= 2;
    game.room.results.questDrops = std::move(drops);
}

} // namespace

bool HandleGlobalPacket(CPacketReader& packet)
{
    using namespace GlobalPacket;
    CGameInfo& game = GetGameInfo();

    switch (packet.Read<FromGame>()) {
    case FromGame::Chat: ReceiveChat(packet, ChatArrival::Elsewhere); break;
    case FromGame::ServerNotice: ReceiveServerNotice(packet, ChatArrival::Elsewhere); break;
    case FromGame::UserLoggedIn: OnUserLoggedIn(packet); break;
    case FromGame::OwnStats: OnOwnStats(packet); break;
    case FromGame::Whisper: ReceiveWhisper(packet, ChatArrival::Elsewhere); break;
    case FromGame::CaddieGranted: OnCaddieGranted(packet); break;
    case FromGame::UserInfo: OnUserInfo(packet); break;
    case FromGame::ServerClock: OnServerClock(packet); break;
    case FromGame::Friends: OnFriends(packet); break;
    case FromGame::OwnFlags: OnOwnFlags(packet); break;
    case FromGame::FollowedPlayerRecord: OnFollowedPlayerRecord(packet); break;
    case FromGame::ItemCounts: OnItemCounts(packet); break;
    case FromGame::SystemInfo: OnSystemInfo(packet); break;
    case FromGame::ItemsGranted: OnItemsGranted(packet); break;
    case FromGame::ItemsAdded: OnItemsAdded(packet); break;
    case FromGame::SpecialTrophies: OnSpecialTrophies(packet); break;
    case FromGame::ServerText: Store(packet, game.server.version); break;
    case FromGame::NewRecord: OnNewRecord(packet); break;
    case FromGame::RoomExtra: Store(packet, game.room.unknown); break;
    case FromGame::EventBits: OnEventBits(packet); break;
    case FromGame::CountersDecreased: OnCountersDecreased(packet); break;
    case FromGame::CookieBalance: OnCookieBalance(packet); break;
    case FromGame::QuestDrops: OnQuestDrops(packet); break;
    case FromGame::RewardRates: Store(packet, game.aftermath.rewardRates); break;
    case FromGame::BannerNotice: OnBannerNotice(packet); break;
    case FromGame::OneLineMessage: OnOneLineMessage(packet); break;
    default: return false;
    }
    return true;
}
