// The global notices that end as a line of chat. Chat, whispers and server notices are in
// community/chat/incoming_chat.h.
#include "app/options/options.h"
#include "base/encoding.h"
#include "base/format.h"
#include "client/packets/global_handlers.h"
#include "community/chat/chat_colours.h"
#include "community/chat/chat_filter.h"
#include "community/chat/chat_input.h"
#include "community/chat/received_chat.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "task/messages/lobby_messages.h"
#include "task/task_manager.h"
#include "task/task_names.h"

namespace {

// Indexed by the sex byte of the log-in packet. The last entry also serves for every value beyond
// the table, so it has to stay last.
const char* const kSexNames[] = {"남"_ko, "여"_ko, "불명"_ko};

// Indexed by the packet's kind, so the order matters. Each format takes exactly one unsigned
// value, and %% prints a single percent sign.
const char* const kSystemInfoFormats[] = {
    "< SYSTEM INFO > 현재 비가 올 확률은 1/%u입니다."_ko,
    "< SYSTEM INFO > 현재 젤보너스는 %u%%입니다."_ko,
    "< SYSTEM INFO > 현재 드랍확률은 1/%u입니다."_ko,
    "< SYSTEM INFO > 현재 경험치 보너스는 %u%%입니다."_ko,
};

void ShowLine(std::string_view text, uint32_t colour)
{
    CChatInput::Instance().ShowLine(text, colour, /*force=*/true);
}

} // namespace

void GlobalPacket::OnUserLoggedIn(CGameInfo&, CPacketReader& packet)
{
    const int32_t level = packet.ReadI32();
    // Limits the index to the table: with three names, a byte of 7 becomes 2.
    const size_t sex = std::min<size_t>(packet.ReadU8(), std::size(kSexNames) - 1);
    const std::string name = packet.ReadString();
    if (packet.Failed())
        return;
    // The arguments below must follow the order of the placeholders: name, level, sex. The name of
    // the sex is translated separately before it is inserted.
    const char* format = GetLocalText("%s(레벨:%d 성별:%s)님이 로그인 했습니다."_ko);
    ShowLine(FormatText(format, name, level, GetLocalText(kSexNames[sex])), kChatNoticeColour);
}

void GlobalPacket::OnSystemInfo(CGameInfo&, CPacketReader& packet)
{
    const uint32_t kind = packet.ReadU32();
    const uint32_t value = packet.ReadU32();
    // With four formats, kinds 0 to 3 pass and 4 is dropped.
    if (packet.Failed() || kind >= std::size(kSystemInfoFormats))
        return;

    const std::string line = FormatText(GetLocalText(kSystemInfoFormats[kind]), value);
    // In the lobby the line goes to the lobby actor as a message; on other screens it goes
    // directly to the chat input.
    if (IsCurrentTask(kLobbyTask))
        Send<LM_CHAT_LINE>(kLobbyActor, line, kChatNoticeColour);
    else
        ShowLine(line, kChatNoticeColour);
}

void GlobalPacket::OnEventBits(CGameInfo& game, CPacketReader& packet)
{
    const uint32_t bits = packet.ReadU32();
    if (packet.Failed())
        return;
    uint32_t& eventBits = game.round.eventBits;
    // Bits accumulate over packets: 1 followed by 4 gives 5. A packet can set bits here but not
    // clear them.
    eventBits |= bits;
    if (eventBits & RoundSettings::kEventCostumeBonus)
        ShowLine(
            GetLocalText("알림 : 모든 플레이어가 이벤트 의상을 입고 있으므로, 2배의 클리어 보너스가 적용됩니다."_ko),
            kChatNoticeColour);
}
