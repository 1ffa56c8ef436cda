#include "lobby/dialogs/make_room_dialog.h"

#include "base/encoding.h"
#include "base/object_factory.h"
#include "base/random.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "lobby/core/lobby_calls.h"
#include "lobby/core/lobby_lookup.h"

REGISTER_CLASS_WITH(FrMakeRoomDlg, CGameInfo);

namespace {

const char* SuggestTitle(const CGameInfo& game)
{
    const bool forCouples = game.lobby.ChannelHas(LobbyChannelEntry::kOrdinary) && Random() % 2 != 0;
    return GetLocalText(forCouples ? "남자둘여자둘"_ko : "홀인원을 향해"_ko);
}

} // namespace

FrMakeRoomDlg::FrMakeRoomDlg(CGameInfo& game)
    : FrRoomForm(game, RoomSettingsEditor(RoomCircumstances::Of(game)),
                 {.captionImage = "cap_07", .title = SuggestTitle(game), .password = "", .focusTitle = true})
{
    // ENTER in the title is left to the form, which confirms.
    AddEvents(this).Enter("title", [] { return false; });
}

bool FrMakeRoomDlg::Submit()
{
    const std::optional<std::string> title = CheckTitle();
    if (!title)
        return false;

    const std::optional<std::string> password = GetTypedPassword();
    if (password)
        TellLobby<LM_SET_JOIN_PASSWORD>(*password);
    GetSettings().SendCreateRoom(*title, password.value_or(""));
    TellLobby<LM_SET_CREATING_ROOM>(true);
    BeginWait();
    return true;
}
