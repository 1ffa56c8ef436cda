/*
 * Runs the main menu: it reveals the buttons one after another, opens the dialogs behind them and
 * leads the player into a channel. Clicks open a dialog or switch to another task, while the
 * server's answers arrive as messages that fill the channel list or move on to the room list. The
 * kind of server decides which game buttons are offered and what the special one does. Dialogs
 * opened here first close the notice pop-up, except when the player returns to the channel list.
 * Update drives the animations and the keys.
 */
#include "lobby/pages/top_page.h"

#include "app/app_state.h"
#include "app/pointer/mouse_cursor.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "gamedata/game_info.h"
#include "gamedata/local_round.h"
#include "lobby/core/lobby_calls.h"
#include "lobby/core/lobby_lookup.h"
#include "lobby/core/wallpaper.h"
#include "lobby/dialogs/channel_dialog.h"
#include "lobby/dialogs/logout_dialog.h"
#include "lobby/dialogs/notice_dialogs.h"
#include "lobby/dialogs/training_dialog.h"
#include "lobby/pages/server_page.h"
#include "lobby/pages/top/menu_buttons.h"
#include "task/messages/actor_messages.h"
#include "task/messages/myroom_entry.h"
#include "task/messages/shop_messages.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/controls/button.h"

#include <algorithm>
#include <cmath>

namespace {

/// The close of a dialog whose pages advertise items: a chosen item asks the server for its page of the shop, and
/// the dialog stays on the screen until the shop replaces the lobby.
template <class Dialog>
FrCloseCallback ShopJumpOnChoice(LobbyState& lobby)
{
    // The result is false just when an item was chosen with Ok and the shop was asked for, which
    // keeps the dialog open. AskForShop stands last so that no other way of closing sends a
    // request. The lobby state is held by reference and must outlive the dialog.
    return [&lobby](FrResult result, FrForm& form) {
        const auto* dialog = dynamic_cast<const Dialog*>(&form);
        return !(result == FrResult::Ok && dialog && AskForShop(lobby, ShopPageOfItem(dialog->GetChosenItem())));
    };
}

/// The game server on this port offers no ordinary games.
constexpr uint32_t kSpecialGamesPort = 20204;
constexpr float kChannelDialogTop = 72;

// The reveal runs from -1 to 1 at 2 per second: half a second of pause, then half a second in
// which the buttons appear.
constexpr float kRevealStart = -1;
constexpr float kRevealPerSecond = 2;

constexpr float kKvtMargin = 15;
// The vertical coordinate grows downwards, so the highest place has the smaller number. The 10
// pixels between the two limits take one second each way.
constexpr float kKvtHighest = 17;
constexpr float kKvtLowest = 27;
constexpr float kKvtPixelsPerSecond = 10;

bool OffersOrdinaryGames(const CGameInfo& game)
{
    return !game.lobby.ServerHas(ServerEntry::kLadder | ServerEntry::kBattle);
}

void SetUpOrdinaryButton(const CGameInfo& game, FrButton& button)
{
    SetUpMenuButton(button);
    // On the special port the button is disabled; whether it is visible is decided separately by
    // the kind of server.
    button.Enable(game.server.game.port != kSpecialGamesPort);
    button.Show(OffersOrdinaryGames(game));
}

void SetUpSpecialButton(const CGameInfo& game, FrButton& button)
{
    SetUpMenuButton(button);
    if (game.lobby.ServerHas(ServerEntry::kLadder)) {
        button.SetImages("main_icon_ladder");
    } else if (game.lobby.ServerHas(ServerEntry::kBattle)) {
        button.SetImages("main_icon_zel");
    } else if (game.user.stats.level == 0) {
        button.SetImages("main_icon_grand_hide");
        button.Enable(game.user.info.flags.IsPrivileged());
    }
}

void SetUpQuitButton(FrButton& button)
{
    SetUpMenuButton(button);
    button.SetFloating(true);
}

void SetUpKvtButton(FrButton& button)
{
    const Rect& rect = button.GetScreenRect();
    // Only the horizontal place changes: on a screen 800 wide, a button of 100 starts at 685,
    // which leaves the margin of 15 on its right.
    button.SetPosition({GetAppState().GetScreenWidth() - kKvtMargin - rect.width, rect.y});
    button.Show(false);
}

/// A ladder server has only one channel worth the name.
void EnterLadderChannel(CGameInfo& game)
{
    if (game.lobby.channels.empty())
        return;
    RequestChannelEntry(game.lobby.channels.front());
    // Stored at once, because this path opens no channel dialog from which OnChannelEntered could
    // take the choice.
    game.lobby.currentChannel = game.lobby.channels.front();
}

/// Four players at this machine, of whom two sit down at once.
void StartFamilyPlay(CGameInfo& game, CMouseCursor* pointer)
{
    // The table is prepared before the switch is requested, so the new task does not start from
    // the data of an earlier round.
    SetUpFamilyTable(game);
    if (pointer)
        pointer->SetHold(false);
    if (CTaskManager* tasks = CTaskManager::Find()) {
        tasks->RequestSwitch(kFamilyTask);
        tasks->PostMessage(kFamilyActor, MakeMessage<kFamilyEnterMessage>(kFamilyPage, true));
    }
}

} // namespace

TopPage::TopPage(CLobbyMain& lobby) : LobbyPiece(lobby)
{
    auto on = lobby.AddEvents(this, Page::kTop);
    on.ScreenCreated([] { kIslandWallpaper.Show(); });
    on.ScreenShown([this] {
        m_menuReveal = kRevealStart;
        // A step of zero applies the start value at once: the count is then -8, so the buttons in
        // the list are hidden before the pause begins.
        RevealButtons(0);
        Game().lobby.characterCreated = false;
    });

    on.Bind("gameplay", m_gamePlayButton, [this](FrButton& button) { SetUpOrdinaryButton(Game(), button); });
    on.Click("gameplay", &TopPage::PlayOrdinary);
    on.Bind("30s", m_30sButton, [this](FrButton& button) { SetUpSpecialButton(Game(), button); });
    on.Click("30s", &TopPage::PlaySpecial);
    on.Bind("training", m_trainingButton, SetUpMenuButton);
    on.Click("training", &TopPage::OpenTrainingDialog);
    on.Bind("server", m_serverButton, SetUpMenuButton);
    on.Click("server", &TopPage::OpenServerDialog);
    on.Bind("kvt", m_kvtButton, SetUpKvtButton);

    on.Bind("family", m_familyButton, SetUpMenuButton);
    on.Click("family", [this] { StartFamilyPlay(Game(), Services().pointer); });
    on.Bind("shop", m_shopButton, SetUpMenuButton);
    on.Click("shop", [] { SwitchToShop(ShopPageName::kItems); });
    on.Bind("myroom", m_myRoomButton, SetUpMenuButton);
    on.Click("myroom", [] { SwitchToMyRoom(MyRoomName::kDress); });
    on.Bind("notice", m_noticeButton, SetUpMenuButton);
    on.Click("notice", &TopPage::OpenNoticePopup);

    BindSharedButtons();
}

void TopPage::BindSharedButtons()
{
    // Both pages bind their quit button to the same member, so OpenQuitDialog finds its origin on
    // either of them.
    for (const std::string_view page : {Page::kTop, Page::kServer}) {
        auto on = m_main.AddEvents(this, page);
        on.Bind("quit", m_quitButton, SetUpQuitButton);
        on.Click("quit", &TopPage::OpenQuitDialog);
    }
}

bool TopPage::IsChoosingChannel() const
{
    return m_channelDlg != nullptr;
}

bool TopPage::IsShowingNotices() const
{
    return m_noticePopup != nullptr;
}

void TopPage::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case LM_OPEN_CHANNELS: return ReturnToChannels();
    case LM_CHANNELS_REFRESH: return RefreshChannels();
    case LM_CHANNEL_ENTERED: return OnChannelEntered();
    case LM_CHANNEL_DLG_ENABLE: return m_channelDlg.Enable(Unpack<LM_CHANNEL_DLG_ENABLE>(message).enable);
    case LM_CHANNEL_LIST_ENABLE:
        if (m_channelDlg)
            m_channelDlg->EnableList(true);
        return;
    default: return;
    }
}

void TopPage::Update(float dt)
{
    if (m_menuReveal < 1)
        RevealButtons(dt);
    if (m_kvtButton.IsVisible())
        BobKvtButton(dt);
    if (m_channelDlg)
        TurnPagesByKeys(
            Services().input, [this] { m_channelDlg->PrevPage(); }, [this] { m_channelDlg->NextPage(); });
    if (m_noticePopup)
        TurnPagesByKeys(
            Services().input, [this] { m_noticePopup->ShowPrevPage(); }, [this] { m_noticePopup->ShowNextPage(); });
    // The quit dialog answers ESCAPE only on the two pages that have a quit button.
    if ((IsPageShown(Page::kTop) || IsPageShown(Page::kServer)) && WasEscapePressedOnPage())
        OpenQuitDialog();
}

void TopPage::OnPageChange(std::string_view)
{
    // Ends a reveal that is still running, so that Update stops showing buttons and playing sounds
    // once the page has changed.
    m_menuReveal = 1;
}

void TopPage::RevealButtons(float dt)
{
    // An absent ordinary button leaves an empty place instead of moving the others up, so the
    // rhythm stays the same. It also keeps the loop below from showing a button that
    // SetUpOrdinaryButton has hidden.
    FrButton* const inOrder[] = {OffersOrdinaryGames(Game()) ? m_gamePlayButton.Get() : nullptr,
                                 m_trainingButton,
                                 m_30sButton,
                                 m_familyButton,
                                 m_shopButton,
                                 m_myRoomButton,
                                 m_noticeButton,
                                 m_serverButton};
    // The eight places appear at steps of 0.125: a value of 0.3 gives 2.4, so two are shown.
    // Negative values give negative counts and show none.
    const auto countShown = [&] { return static_cast<int>(std::floor(m_menuReveal * std::size(inOrder))); };

    // Taken before the step, since the count also changes during the pause, from -8 up to 0, and
    // those changes must stay silent.
    const bool started = m_menuReveal > 0;
    const int shownBefore = countShown();
    m_menuReveal += kRevealPerSecond * dt;
    if (started && countShown() != shownBefore)
        PlayCue("ui_icon_boing2");
    for (int place = 0; place < std::ssize(inOrder); ++place)
        if (inOrder[place])
            inOrder[place]->Show(place < countShown());
}

void TopPage::BobKvtButton(float dt)
{
    const Vec2 position = m_kvtButton->GetPosition();
    const float y = position.y + m_kvtDirection * kKvtPixelsPerSecond * dt;
    // Only the limit ahead is tested, so a button that has just turned does not turn again. Moving
    // down to 27.3 reverses the direction and is cut to 27, and the next step goes up.
    if (m_kvtDirection > 0 ? y > kKvtLowest : y < kKvtHighest)
        m_kvtDirection = -m_kvtDirection;
    m_kvtButton->SetPosition({position.x, std::clamp(y, kKvtHighest, kKvtLowest)});
}

// Channels

void TopPage::PlayOrdinary()
{
    CloseNoticePopup();
    OpenChannelDialog(LobbyChannelEntry::kOrdinary, m_gamePlayButton);
    // Runs even if the dialog was already open, so pressing the button again also renews the list.
    RefreshChannels();
}

void TopPage::PlaySpecial()
{
    CloseNoticePopup();
    // An open channel dialog keeps its kind of channels; the special button does not change the
    // filter under it.
    if (m_channelDlg)
        return;
    if (Game().lobby.ServerHas(ServerEntry::kLadder))
        return EnterLadderChannel(Game());
    // A battle server lists its channels as ordinary ones, so only the remaining kind of server
    // uses the tournament mask.
    OpenChannelDialog(Game().lobby.ServerHas(ServerEntry::kBattle) ? LobbyChannelEntry::kOrdinary
                                                                   : LobbyChannelEntry::kTournament,
                      m_30sButton);
    RefreshChannels();
}

void TopPage::OpenChannelDialog(uint32_t kindMask, const FrWnd* origin, uint32_t openFlags)
{
    FrChannelDlg* dialog = CreateOnce(m_channelDlg, "channel", Game());
    if (!dialog)
        return;
    // Set before the dialog opens, so the first refresh already filters by the right kind.
    dialog->SetKindMask(kindMask);
    dialog->LoadPages(kPicturePagesFile);
    OpenFromButton(*dialog, origin, ShopJumpOnChoice<FrChannelDlg>(Game().lobby), kChannelDialogTop, openFlags);
}

// The list is filled when the server sends it anew, which it does for a user who has left a channel.
void TopPage::ReturnToChannels()
{
    // A ladder server is entered without a channel dialog, so there is none to return to.
    if (Game().lobby.ServerHas(ServerEntry::kLadder))
        return;
    const bool tournament = Game().lobby.ChannelHas(LobbyChannelEntry::kTournament);
    OpenChannelDialog(tournament ? LobbyChannelEntry::kTournament : LobbyChannelEntry::kOrdinary, m_gamePlayButton,
                      FrOpen::kNoZoom);
}

void TopPage::RefreshChannels()
{
    if (m_channelDlg)
        m_channelDlg->RefreshChannels();
}

void TopPage::OnChannelEntered()
{
    // Without a dialog or a choice the current channel stays as it is, which is what the ladder
    // path needs: EnterLadderChannel has already stored it.
    if (m_channelDlg && m_channelDlg->GetChosenChannel())
        Game().lobby.currentChannel = *m_channelDlg->GetChosenChannel();
    // Ignored players are remembered for one channel only.
    Game().chat.ignored.clear();
    m_main.ShowPage(Page::kRoomList);
}

// The other dialogs

void TopPage::OpenTrainingDialog()
{
    CloseNoticePopup();
    if (FrTrainingDlg* dialog = CreateOnce(m_trainingDlg, "training", Game()))
        OpenFromButton(*dialog, m_trainingButton, [this](FrResult result) { OnTrainingClosed(result); });
}

// The dialog has written the practice's course, mode and holes; the rest is the same for every practice.
void TopPage::OnTrainingClosed(FrResult result)
{
    // A practice that was not confirmed leaves the round and the pending tutorial untouched.
    if (result != FrResult::Ok) {
        m_trainingButton.Enable(true);
        return;
    }
    CGameInfo& game = Game();
    game.SetTimeLimit(0);
    // A special shot practice starts with hole 2, the others with hole 1.
    game.round.holeOrder[0] = game.round.playType == PlayType::SpecialShotPractice ? 2 : 1;
    game.round.weather = Weather::Fine;
    // Sent after the round's settings are written, so whoever handles it finds them complete.
    TellLobby<LM_START_ROUND>();
    game.account.tutorialPending = false;
}

void TopPage::OpenServerDialog()
{
    CloseNoticePopup();
    m_main.Servers().OpenServerDialog(m_serverButton);
}

void TopPage::OpenQuitDialog()
{
    CloseNoticePopup();
    FrLogoutDlg* dialog = CreateOnce(m_quitDlg, "quit");
    if (!dialog)
        return;
    // Ok does not mean quitting here: it takes the player to the list of servers.
    OpenFromButton(*dialog, m_quitButton, [this](FrResult result) {
        if (result == FrResult::Ok)
            OpenServerDialog();
    });
    dialog->MoveCursorToChild(IsPageShown(Page::kTop) ? "server" : "logout");
}

void TopPage::OpenNoticePopup()
{
    FrNoticeDlg* dialog = CreateOnce(m_noticePopup, "notice_popup");
    if (!dialog)
        return;
    dialog->LoadPages(kPicturePagesFile);
    OpenFromButton(*dialog, m_noticeButton, ShopJumpOnChoice<FrNoticeDlg>(Game().lobby));
}

void TopPage::CloseNoticePopup()
{
    // None is not Ok, so closing the pop-up this way cannot trigger the jump to the shop.
    m_noticePopup.Close(FrResult::None);
}
