/*
 * Counts down in the chat and then presses the start button for the room's master. Update runs the
 * clock while IsDue holds and puts it back to its full length when a condition fails, so an
 * interrupted count starts over. AnnounceSecond compares the clock before and after a frame to
 * find the line to show, and a frame that shows a line goes no further.
 */
#include "lobby/panels/auto_start.h"

#include "base/encoding.h"
#include "gamedata/game_info.h"
#include "lobby/core/lobby_lookup.h"

#include <algorithm>

namespace {

// Begins at the mark of the first announcement, which must be passed from above to show; a guild
// battle's first line is therefore the one for 5 seconds.
constexpr float kGuildBattleSeconds = 6;
constexpr float kLastAnnouncedSecond = 1;

struct Announcement {
    float secondsLeft;
    const char* text;
};

const Announcement kAnnouncements[] = {
    {6, "(알림)참여인원이 전원 준비완료가 되었으므로 5초 후에 게임을 자동 시작합니다."_ko},
    {5, "(알림)게임시작 5초전입니다."_ko},
    {4, "(알림)게임시작 4초전입니다."_ko},
    {3, "(알림)게임시작 3초전입니다."_ko},
    {2, "(알림)게임시작 2초전입니다."_ko},
    {kLastAnnouncedSecond, "(알림)게임시작 1초전입니다."_ko},
};

bool HasEnoughPlayers(const CGameInfo& game, const LobbyRoomEntry& room)
{
    constexpr int kFewestPlayers = 10;
    constexpr int kFewestOnEarlyServers = 5;
    const int fewest = game.lobby.ServerHas(ServerEntry::kEarlyAutoStart) ? kFewestOnEarlyServers : kFewestPlayers;
    // Whole-number division rounds the three quarters down: a room for 30 needs 22 players, while
    // a room for 12 needs 10, or 9 on an early server.
    return room.players >= std::max(fewest, room.maxPlayers * 3 / 4);
}

} // namespace

void AutoStart::OnMessage(const ActorMessage& message)
{
    if (message.code == LM_AUTO_START_ARM)
        m_main.Room().autoStartArmed = true;
}

void AutoStart::Update(float dt)
{
    const bool guildBattle = Game().lobby.currentRoom.mode == GameMode::GuildBattle;
    if (m_secondsLeft <= 0 || !IsDue()) {
        m_secondsLeft = guildBattle ? kGuildBattleSeconds : kUsualSeconds;
        return;
    }
    const float before = std::exchange(m_secondsLeft, m_secondsLeft - dt);
    if (AnnounceSecond(before))
        return;
    // The server starts a guild battle itself.
    if (m_secondsLeft <= 0 && !guildBattle && m_main.Room().masterId == Game().OwnUserId())
        m_main.PressRoomStart();
}

bool AutoStart::IsDue() const
{
    const RoomStatus& status = m_main.Room();
    return IsPageShown(Page::kLargeRoom) && (status.canStart || status.autoStartArmed) &&
           HasEnoughPlayers(Game(), Game().lobby.currentRoom) && !Game().lobby.currentRoom.noAutoStart;
}

bool AutoStart::AnnounceSecond(float before)
{
    for (const Announcement& announcement : kAnnouncements) {
        if (before <= announcement.secondsLeft || m_secondsLeft > announcement.secondsLeft)
            continue;
        Announce(announcement.text);
        if (announcement.secondsLeft == kLastAnnouncedSecond)
            m_main.Room().autoStartArmed = false;
        return true;
    }
    return false;
}
