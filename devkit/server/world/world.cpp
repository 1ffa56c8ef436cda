/*
 * Carries the lookups, state tests and sending of the server's world, and its agenda of delayed
 * actions. Messages to a room or channel fan out over its list of users to User::Send, which drops
 * them for a user without a link. Delayed actions wait in order of time until RunWhatIsDue is
 * called.
 */
#include "devkit/server/world/world.h"

#include "base/text.h"
#include "gamedata/find.h"
#include "platform/clock.h"

#include <algorithm>

namespace stand_in {
namespace {

void SendToAll(const std::vector<User*>& users, const CPacketWriter& packet)
{
    for (const User* user : users)
        user->Send(packet);
}

User* FindByName(std::deque<User>& users, UserName UserInfoBlock::*field, std::string_view name)
{
    const auto found = std::find_if(users.begin(), users.end(),
                                    [&](const User& user) { return EqualsNoCase(user.info.*field, name); });
    return found == users.end() ? nullptr : &*found;
}

} // namespace

bool User::IsMaster() const
{
    return room && room->master == this;
}

bool User::IsInRound() const
{
    return (room && room->round) || leavingARound;
}

const EquipmentRecord& User::Character() const
{
    // The selected serial must belong to one of the user's characters, as the result is
    // dereferenced at once.
    return *FindBy(characters, &EquipmentRecord::serial, selection.characterSerial);
}

void User::Send(const CPacketWriter& packet) const
{
    if (link)
        link->Send(packet);
}

void User::Notify(std::string_view text) const
{
    Send(Packet(FromGame::ServerNotice, text));
}

int Room::TeamSize(Team team) const
{
    return static_cast<int>(
        std::count_if(players.begin(), players.end(), [team](const User* player) { return player->team == team; }));
}

void Room::Send(const CPacketWriter& packet) const
{
    SendToAll(players, packet);
}

Room* Channel::FindRoom(uint32_t number)
{
    const auto found = std::find_if(rooms.begin(), rooms.end(),
                                    [number](const Room& room) { return room.settings.roomNumber == number; });
    return found == rooms.end() ? nullptr : &*found;
}

void Channel::Send(const CPacketWriter& packet) const
{
    SendToAll(users, packet);
}

void Agenda::After(uint32_t ms, std::function<void()> action)
{
    constexpr uint64_t kUsPerMs = 1000;
    // The 64-bit factor keeps the product from overflowing 32 bits: 1500 ms become 1,500,000 us.
    m_actions.emplace(Clock::NowUs() + ms * kUsPerMs, std::move(action));
}

void Agenda::RunWhatIsDue()
{
    // Each action is taken out of the map before it runs, so it may itself call After; the clock
    // is read anew on each pass, so what falls due meanwhile runs too.
    while (!m_actions.empty() && m_actions.begin()->first <= Clock::NowUs())
        m_actions.extract(m_actions.begin()).mapped()();
}

User* World::FindByLoginName(std::string_view name)
{
    return FindByName(users, &UserInfoBlock::loginName, name);
}

User* World::FindByNickname(std::string_view name)
{
    return FindByName(users, &UserInfoBlock::nickname, name);
}

} // namespace stand_in
