/*
 * Builds the lobby out of pieces and keeps them running: each frame, page change and message that
 * the actor does not claim goes to all of them, in the order in which the constructor adds them.
 * The actor itself deals with page changes, the server wait, two queries and the record of loaded
 * lists, and a message with one of those codes stops here. ShowPage tidies the game state for the
 * new page before the pieces and the screen learn of it. Digits can be drawn only once OnLoad has
 * made their font.
 */
#include "lobby/lobby_main.h"

#include "app/app_state.h"
#include "app/pointer/mouse_cursor.h"
#include "base/text.h"
#include "community/user_info/user_info_manager.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "lobby/core/lobby_music.h"
#include "lobby/pages/create_page.h"
#include "lobby/pages/game_room_page.h"
#include "lobby/pages/login_page.h"
#include "lobby/pages/room_list_page.h"
#include "lobby/pages/server_page.h"
#include "lobby/pages/top/menu_help.h"
#include "lobby/pages/top/options_button.h"
#include "lobby/pages/top_page.h"
#include "lobby/panels/ability_gauges.h"
#include "lobby/panels/auto_start.h"
#include "lobby/panels/avatar_stage.h"
#include "lobby/panels/away_watch.h"
#include "lobby/panels/backdrop.h"
#include "lobby/panels/chat_panel.h"
#include "lobby/panels/information_popups.h"
#include "lobby/panels/notices.h"
#include "lobby/panels/round_handover.h"
#include "lobby/panels/status_bar.h"
#include "task/actor_registry.h"
#include "ui/render/digit_font.h"

REGISTER_ACTOR(CLobbyMain);

namespace {

/// Drops what the game state knows of the place that the player leaves for this page.
void ForgetEarlierPlace(CGameInfo& game, std::string_view page)
{
    // Names are compared without regard to case, and a page that fits none of the three cases
    // leaves the state as it is.
    if (EqualsNoCase(page, Page::kTop)) {
        game.RemoveUser(kNoUser);
        game.room.slots = {};
    } else if (EqualsNoCase(page, Page::kRoomList)) {
        game.lobby.currentRoom.mode = GameMode::NoRoom;
    } else if (IsWaitingPage(page)) {
        game.aftermath.rewardRates = {};
    }
}

void NoteListsLoaded(CGameInfo& game, uint32_t lists)
{
    // Lists may finish in any order: each report adds its bits, and sorting waits until none is
    // missing. A further report with the mask still full sorts again.
    game.lobby.listsLoaded |= lists;
    if (game.lobby.listsLoaded == kAllListsLoaded)
        game.SortLists();
}

} // namespace

// A piece receives this object while it is still being built. Accessors such as Servers() or
// GameRoom() must therefore stay out of the constructors of pieces added before that page, since
// the pointer behind them is still null then.
CLobbyMain::CLobbyMain() : m_wait(*this, kLobbyWaitSeconds, [this] { ShowPage(Page::kLogin); })
{
    m_chat = AddPiece<ChatPanel>();
    m_avatars = AddPiece<AvatarStage>();
    m_abilities = AddPiece<AbilityGauges>();
    m_information = AddPiece<InformationPopups>();
    AddPiece<Notices>();
    AddPiece<StatusBar>();
    AddPiece<Backdrop>();
    AddPiece<AwayWatch>();
    AddPiece<AutoStart>();
    AddPiece<RoundHandover>();
    AddPiece<OptionsButton>();

    AddPiece<LoginPage>();
    m_serverPage = AddPiece<ServerPage>();
    AddPiece<CreatePage>();
    m_topPage = AddPiece<TopPage>();
    AddPiece<MenuHelp>();
    AddPiece<RoomListPage>();
    m_gameRoomPage = AddPiece<GameRoomPage>();
}

// Defined here because the unique_ptr members need the complete font and piece types, which the
// header only declares.
CLobbyMain::~CLobbyMain() = default;

template <class Piece>
Piece* CLobbyMain::AddPiece()
{
    // The vector owns the piece. When it grows, only the unique_ptrs move, so the returned pointer
    // holds for as long as the piece stays in the vector.
    return static_cast<Piece*>(m_pieces.emplace_back(std::make_unique<Piece>(*this)).get());
}

void CLobbyMain::OnInit()
{
    // The lobby again: a visit to the shop that was asked for and not made is forgotten.
    Game().lobby.shopStartPage.clear();
    if (CMouseCursor* pointer = Services().pointer)
        pointer->SetScreenMode(PointerMode::Plain);
}

void CLobbyMain::OnLoad()
{
    m_digitFont = std::make_unique<DigitFont>();
}

void CLobbyMain::Update(float dt)
{
    m_wait.Update(dt);
    for (const auto& piece : m_pieces)
        piece->Update(dt);
}

void CLobbyMain::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case LM_SHOW_PAGE: return ShowPage(Unpack<LM_SHOW_PAGE>(message).page);
    case LM_WAIT_BEGIN: return m_wait.Begin();
    case LM_WAIT_END: return m_wait.End();
    case LM_GET_PAGE: return Answer(Unpack<LM_GET_PAGE>(message).page, std::string(GetShownPage()));
    case LM_GET_NOTICE_WINDOW: return Answer<FrWnd*>(Unpack<LM_GET_NOTICE_WINDOW>(message).window, nullptr);
    case LM_LISTS_LOADED: return NoteListsLoaded(Game(), Unpack<LM_LISTS_LOADED>(message).lists);
    default:
        // Every piece hears the message, even if an earlier one has already acted on it.
        for (const auto& piece : m_pieces)
            piece->OnMessage(message);
    }
}

void CLobbyMain::ShowPage(std::string_view page)
{
    FrUI* ui = GetUI();
    if (!ui)
        return;
    CloseUserInfo();
    ForgetEarlierPlace(Game(), page);
    // The pieces hear the name as it was given, before the screen changes, while the UI gets it in
    // capitals. Music comes last because it goes by the page then shown.
    for (const auto& piece : m_pieces)
        piece->OnPageChange(page);
    ui->ShowScreen(ToUpperAscii(page), this);
    PlayLobbyMusic(GetShownPage(), Services().sounds);
}

void CLobbyMain::DrawDigitText(Vec2 position, std::string_view text, float spacing, FrAlign align, float scale,
                               uint32_t colour) const
{
    // A call before OnLoad, or without a main view, draws nothing.
    VRenderView* view = GetAppState().mainView;
    if (m_digitFont && view)
        m_digitFont->Draw(*view, position, text, spacing, align, scale, colour);
}

void CLobbyMain::PressRoomStart()
{
    m_gameRoomPage->PressStart();
}

bool CLobbyMain::IsIdle() const
{
    return !m_wait.IsCounting();
}
