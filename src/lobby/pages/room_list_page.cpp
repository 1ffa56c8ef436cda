/*
 * Puts the room list page together from its four pieces and handles what belongs to none of them:
 * the tabs, the doors to other pages, the staff keys and the polling. Messages go to the pieces at
 * all times, but Update passes on frames only while the page is shown. Leaving runs through
 * LeaveChannel, from the close button or the escape key, and it empties the lists by message
 * before it sends the request.
 */
#include "lobby/pages/room_list_page.h"

#include "app/input/input_map.h"
#include "base/encoding.h"
#include "base/text.h"
#include "community/user_info/user_info_manager.h"
#include "engine/core/text/local_text.h"
#include "gamedata/equip/fair_play.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "lobby/core/lobby_lookup.h"
#include "lobby/core/room_requests.h"
#include "lobby/core/wallpaper.h"
#include "lobby/panels/avatar_stage.h"
#include "lobby/panels/chat_panel.h"
#include "net/packet_writer.h"
#include "platform/settings.h"
#include "task/messages/myroom_entry.h"
#include "task/messages/shop_messages.h"

#include <algorithm>
#include <span>

namespace {

// The fuller the channel, the less often it is polled.
constexpr float kLeastPollSeconds = 3;
// Up to 60 users the minimum of 3 seconds holds, as 60 × 0.05 = 3; 200 users make it 10 seconds.
constexpr float kPollSecondsPerUser = 0.05f;

void EmptyFairPlaySlots(PartList& parts, size_t slotCount)
{
    // The count is capped at the list's size, since first() must not be asked for more elements
    // than the span has. A zero marks the slot as empty.
    for (ItemTypeId& part : std::span(parts).first(std::min(slotCount, parts.size())))
        if (IsFairPlayPart(part))
            part = 0;
}

/// The outfit that is worn need not be the one that is saved, so each is searched by itself.
void TakeOffFairPlayParts(CGameInfo& game)
{
    CharacterEquip& worn = game.GetCurrentEquip();
    EmptyFairPlaySlots(worn.parts, worn.slotCount);
    // The saved record is searched over the worn outfit's slot count, and is skipped if the
    // inventory has no such character.
    if (EquipmentRecord* saved = game.inventory.FindCharacter(game.user.selection.characterSerial))
        EmptyFairPlaySlots(saved->parts, worn.slotCount);
}

bool IsHeld(const CInputMap* input, int mouseButton)
{
    if (!input)
        return false;
    // The press itself and the holding that follows are separate states, and both count as held;
    // without an input map nothing does.
    const ButtonState state = input->GetMouseButton(mouseButton);
    return state == kButtonPressed || state == kButtonHeld;
}

} // namespace

// The entrance is given a reference to m_rooms, so m_rooms must stay declared before m_entrance:
// members are constructed in the order of their declaration.
RoomListPage::RoomListPage(CLobbyMain& lobby)
    : LobbyPiece(lobby), m_rooms(lobby), m_entrance(lobby, m_rooms), m_users(lobby), m_friends(lobby)
{
    auto on = lobby.AddEvents(this, Page::kRoomList);
    on.ScreenCreated(&RoomListPage::SetUp);
    on.Bind("close", m_closeButton);
    on.Click("close", &RoomListPage::LeaveChannel);
    on.Click("shop", &RoomListPage::PressShop);
    on.Click("my_room", &RoomListPage::PressMyRoom);
    on.Click("ranking", &RoomListPage::PressRanking);

    on.Bind("userlist", m_userListFrame);
    // Matches the tab the page opens with; ShowTab is not called until a tab is clicked.
    on.Bind("alluser_button", m_allUserTabButton, [](FrButton& button) { button.SetSelected(true); });
    on.Click("alluser_button", [this] { ShowTab(Tab::Users); });
    on.Bind("friend_button", m_friendTabButton);
    on.Click("friend_button", [this] { ShowTab(Tab::Friends); });

    // The guild's tab is not offered, so nobody follows LM_CLUB_MEMBER_ADDED and LM_CLUB_LIST_CLEAR.
    on.Click("club_button", [](FrButton& button) {
        // Undoes the selection the click gave the button, since no tab opens.
        button.SetSelected(false);
        Notify("아직 지원하지 않는 기능입니다."_ko);
    });
    for (const std::string_view unused : {"club", "guild_notice", "kvt"})
        on.Created(unused, [](FrWnd& control) { control.Show(false); });
}

void RoomListPage::OnMessage(const ActorMessage& message)
{
    // Not limited to the time the page is shown, so the pieces can follow messages that come in
    // while it is not.
    for (LobbyPiece* panel : Panels())
        panel->OnMessage(message);
}

void RoomListPage::Update(float dt)
{
    if (!IsPageShown(Page::kRoomList))
        return;
    // Runs before the pieces' updates, so the keys act on the selection as the previous frame left
    // it.
    if (Game().user.info.flags.IsPrivileged())
        RunStaffKeys();
    for (LobbyPiece* panel : Panels())
        panel->Update(dt);
    if (WasEscapePressedOnPage())
        LeaveChannel();
    PollChannel(dt);
}

void RoomListPage::SetUp()
{
    kChannelWallpaper.Show();
    m_main.Avatars().Clear();
    // Checked each time the screen is created, so the parts come off on entering the page and not
    // at the moment the record changes.
    if (CGameInfo& game = Game(); QuitsTooOften(game.user.stats))
        TakeOffFairPlayParts(game);
}

void RoomListPage::ShowTab(Tab tab)
{
    const bool users = tab == Tab::Users;
    if (m_allUserTabButton)
        m_allUserTabButton->SetSelected(users);
    if (m_friendTabButton)
        m_friendTabButton->SetSelected(!users);
    if (m_userListFrame)
        m_userListFrame->SetText(GetLocalText(users ? "대기/게임 중인 유저 목록입니다"_ko : "친구 목록입니다"_ko));
    // Both lists are told at every switch. For the users this also drops the selection and returns
    // to the order of names, even when their own tab is clicked again.
    m_users.Show(users);
    m_friends.Show(!users);
}

void RoomListPage::PressShop()
{
    // All three conditions must hold at the moment of the press. The flag is set before
    // AskForShop, which is handed the same lobby state, and it is not cleared here.
    if (IsHeld(Services().input, MouseButton::kRight) && IsHeld(Services().input, MouseButton::kMiddle) &&
        EqualsNoCase(m_main.Chat().GetTypedText(), Settings::Get("hidden_items_phrase", "grab my red apex")))
        Game().lobby.hiddenItemFlag = true;
    AskForShop(Game().lobby, ShopPageName::kItems);
}

void RoomListPage::PressMyRoom()
{
    // A press before every list has loaded does nothing, and it is not remembered for later.
    if (Game().lobby.listsLoaded != kAllListsLoaded)
        return;
    CloseUserInfo();
    SwitchToMyRoom(MyRoomName::kDress);
}

void RoomListPage::PressRanking()
{
    // The answer, packet 133, names the ranking server, and the lobby then connects to it.
    if (Game().lobby.listsLoaded == kAllListsLoaded)
        SendPacket(CPacketWriter(ToGame::RequestRankingServer));
}

void RoomListPage::LeaveChannel()
{
    // Disabled here and not in the click handler, so that leaving by the escape key does it too.
    m_closeButton.Enable(false);
    // These two messages lead to UserTab::Clear and RoomTable::Clear, which drop the selections
    // along with the rows.
    TellLobby<LM_USER_LIST_CLEAR>();
    TellLobby<LM_ROOM_LIST_CLEAR>();
    SendPacket(ToGame::LeaveChannel);
    BeginWait();
}

void RoomListPage::RunStaffKeys() const
{
    // Both selections are read once for all the keys. Without a room or a user the matching keys
    // send nothing; a room that has gone counts as none.
    const LobbyRoomEntry* room = m_rooms.GetSelectedRoom();
    const UserNumber user = m_users.GetSelectedUser();
    if (room && WasActionPressed("INSERT"))
        SendRequestAbout(ToGame::StaffEnterRoom, room->roomNumber);
    if (user != kNoUser && WasActionPressed("BANISH"))
        SendRequestAbout(ToGame::StaffBanishUser, user);
    if (room && WasActionPressed("FUNC_10"))
        SendRequestAbout(ToGame::StaffCloseRoom, room->roomNumber);
}

void RoomListPage::PollChannel(float dt)
{
    // Time passes here only while the page is shown, because Update returns early otherwise.
    m_secondsSincePoll += dt;
    if (m_secondsSincePoll <=
        std::max(kLeastPollSeconds, kPollSecondsPerUser * static_cast<float>(Game().lobby.users.size())))
        return;
    // Starts again from zero and not from the remainder, so a long frame causes one poll and not
    // several in a row.
    m_secondsSincePoll = 0;
    SendPacket(ToGame::PollChannel);
}
