// The rooms and the users of a channel. The page itself switches between the lists of people, keeps the lists current
// and leads out of the channel; its pieces do the rest.
#pragma once

#include "lobby/pages/room_list/friend_tab.h"
#include "lobby/pages/room_list/room_entrance.h"
#include "lobby/pages/room_list/room_table.h"
#include "lobby/pages/room_list/user_tab.h"

class RoomListPage : public LobbyPiece {
public:
    explicit RoomListPage(CLobbyMain& lobby);

    void OnMessage(const ActorMessage& message) override;
    void Update(float dt) override;

private:
    enum class Tab { Users, Friends };

    auto Panels() { return std::to_array<LobbyPiece*>({&m_rooms, &m_entrance, &m_users, &m_friends}); }

    void SetUp();
    void ShowTab(Tab tab);
    void PressShop();
    void PressMyRoom();
    void PressRanking();
    void LeaveChannel();
    void RunStaffKeys() const;
    void PollChannel(float dt);

    RoomTable m_rooms;
    RoomEntrance m_entrance;
    UserTab m_users;
    FriendTab m_friends;

    WindowRef<FrButton> m_allUserTabButton;
    WindowRef<FrButton> m_friendTabButton;
    WindowRef<FrWnd> m_userListFrame;
    WindowRef<FrButton> m_closeButton;
    float m_secondsSincePoll = 0;
};
