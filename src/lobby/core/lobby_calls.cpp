/*
 * Carries out small lobby actions by sending messages to the main actor, packets to the server or
 * a quit mark to the application. Announce translates its text and passes it to ShowNoticeLine,
 * while Notify goes to the actor directly.
 */
#include "lobby/core/lobby_calls.h"

#include "app/app_state.h"
#include "app/input/input_map.h"
#include "app/options/options.h"
#include "base/encoding.h"
#include "base/text.h"
#include "community/chat/chat_colours.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "net/packet_writer.h"

void Notify(std::string_view text)
{
    TellLobby<LM_NOTIFY>(GetLocalText(text));
}

void Announce(std::string_view text)
{
    ShowNoticeLine(GetLocalText(text));
}

void ShowNoticeLine(std::string_view line)
{
    TellLobby<LM_CHAT_LINE>(line, kChatNoticeColour);
}

bool AskForShop(LobbyState& lobby, std::string_view page)
{
    if (page.empty() || lobby.listsLoaded != kAllListsLoaded)
        return false;
    // The request carries no page, so the wanted one is kept here.
    lobby.shopStartPage = page;
    BeginWait();
    SendPacket(ToGame::EnterShop);
    return true;
}

bool CheckVersion(const CGameInfo& game, const COptions* options)
{
    // The installed version is checked first, so one notice at most is shown.
    if (!options || !EqualsNoCase(options->GetInstalledVersion(), kClientVersionText)) {
        Notify("다시 패치하여 주십시오."_ko);
        return false;
    }
    if (kClientVersionText < game.server.version) {
        Notify("최신 버젼으로 업데이트가 필요합니다."_ko);
        return false;
    }
    return true;
}

void TurnPagesByKeys(const CInputMap* input, const std::function<void()>& turnBack, const std::function<void()>& turnOn)
{
    if (!input)
        return;
    // The keys are tested separately: if both are pressed, the page turns back and then on.
    if (input->IsPressed("좌"_ko, /*chatRule=*/false))
        turnBack();
    if (input->IsPressed("우"_ko, /*chatRule=*/false))
        turnOn();
}

void QuitGame()
{
    GetAppState().quitRequested = true;
}
