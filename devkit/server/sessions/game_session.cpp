/*
 * Serves a client on a game server from its log-in to the end of its link. Until a log-in
 * succeeds, Answer takes little else; Admit then binds the session to a User and sends the opening
 * packets, after which requests go to AnswerRequest. The User's link decides which session speaks
 * for it: once another session has taken the user over, HasUser turns false here, and requests,
 * keep-alive traffic and the clean-up in End no longer touch the user.
 */
#include "app/app_state.h"
#include "devkit/server/requests/requests.h"
#include "devkit/server/round/round_play.h"
#include "devkit/server/sessions/session.h"
#include "devkit/server/world/actions.h"
#include "devkit/server/world/records.h"
#include "devkit/server/world/sample_my_room.h"
#include "devkit/server/world/sample_site.h"
#include "gamedata/records/user_record.h"

namespace stand_in {
namespace {

enum class Verdict : uint8_t { Accepted = 0, Failed = 2, WrongVersion = 10 };

/// A client holds back the packets that reach it during a task switch until one more arrives, so the server is never
/// silent for longer than this.
constexpr uint32_t kLongestSilenceMs = 2'000;

// The 16-bit count goes out twice ahead of the entries, and an empty list still sends its packet,
// with both counts 0.
void SendOwned(const User& user, FromGame id, const auto& list)
{
    const auto total = Count<uint16_t>(list);
    user.Send(Packet(id, total, total, list));
}

void SendInventory(const User& user)
{
    constexpr std::array<uint16_t, 3> kNoGifts{};
    SendOwned(user, FromGame::OwnedCharacters, user.characters);
    SendOwned(user, FromGame::OwnedCaddies, user.caddies);
    SendOwned(user, FromGame::OwnedItems, user.items);
    user.Send(Packet(FromGame::Selection, user.selection));
    user.Send(Packet(FromGame::GiftCounters, kNoGifts));
    SendMyRoomSample(user);
}

class GameSession final : public Session {
public:
    GameSession(World& world, GameServer& server, CSocket socket, SessionKey key)
        : Session(world, {std::move(socket), Packet(FromGame::Greeting, UnknownBytes<2>{}, key.index), key.key}),
          m_server(server)
    {
    }

    bool Answer(CPacketReader& request) override
    {
        const auto id = request.Read<ToGame>();
        // A keep-alive is accepted without an answer; another request before the log-in gives
        // false.
        if (!m_user)
            return id == ToGame::LogIn ? OnLogIn(request) : id == ToGame::KeepAlive;
        // A displaced session swallows its requests and reports success. Its m_user stays set, so
        // it cannot log in again over the same link.
        return !HasUser() || AnswerRequest(id, {m_world, *m_user, request});
    }

    void Update() override
    {
        constexpr uint32_t kBalanceFollows = 1;
        // The balance is sent merely to break the silence, and carries the current value, so
        // repeating it changes nothing.
        if (HasUser() && m_link.MsSinceLastSend() >= kLongestSilenceMs)
            m_link.Send(Packet(FromGame::CookieBalance, kBalanceFollows, m_user->stats.cookies));
    }

    void End() override
    {
        // Without this check the end of a displaced session would pull the user out of the round
        // and offline under the newer session.
        if (HasUser()) {
            LeaveRoundInPlay(m_world, *m_user);
            GoOffline(m_world, *m_user);
        }
    }

private:
    /// Logged in, and not displaced since.
    bool HasUser() const { return m_user && m_user->link == &m_link; }

    bool OnLogIn(CPacketReader& request)
    {
        const std::string name = request.ReadString();
        request.ReadString(); // always empty
        const std::string versionText = request.ReadString();
        const uint32_t version = request.ReadU32();
        const std::string ticket = request.ReadString();
        if (request.Failed())
            return false;

        User* user = m_world.FindByLoginName(name);
        // The version is judged first, so an outdated client hears of that even if its ticket is
        // wrong too. After either refusal m_user is still null, and the client may try again.
        if (versionText != kClientVersionText || version != kClientVersion)
            m_link.Send(Packet(FromGame::LogInResult, Verdict::WrongVersion));
        else if (!user || ticket.empty() || ticket != user->ticket)
            m_link.Send(Packet(FromGame::LogInResult, Verdict::Failed));
        else
            Admit(*user);
        return true;
    }

    void Admit(User& user)
    {
        constexpr bool kNoticePending = false;
        m_user = &user;
        // Displace is told the user but not which link to drop, so it has to come before GoOnline
        // hands over this session's link.
        Displace(m_world, user);
        GoOnline(m_world, user, m_server, m_link);

        user.Send(Packet(FromGame::LogInResult, Verdict::Accepted,
                         GameLogInAnswer{.version = std::string(kClientVersionText),
                                         .user = FullRecord(user),
                                         .time = ServerTime(),
                                         .noticePending = kNoticePending}));
        SendInventory(user);
        SendFriendList(m_world, user);
        DeliverMail(m_world, user);
        SendChannelList(user);
        GreetWithNotices(user);
    }

    // Held by reference, so the server must outlive the session.
    GameServer& m_server;
    User* m_user = nullptr; ///< Once logged in.
};

} // namespace

std::unique_ptr<Session> StartGameSession(World& world, GameServer& server, CSocket socket, SessionKey key)
{
    return std::make_unique<GameSession>(world, server, std::move(socket), key);
}

} // namespace stand_in
