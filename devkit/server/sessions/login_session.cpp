/*
 * Checks an account's name and password, sees to its first character, and hands it the ticket and
 * server list with which it moves on to a game server. The ticket is stored on the User, where the
 * game session later compares it with what the client brings. OnLogIn sets m_user, and the steps
 * for ending another session or making a character depend on it. Accounts with a character go
 * through Admit, while new ones get their ticket at log-in and the servers after the character is
 * made.
 */
#include "base/crypto/md5.h"
#include "base/format.h"
#include "devkit/server/sessions/session.h"
#include "devkit/server/world/actions.h"
#include "devkit/server/world/records.h"
#include "devkit/server/world/sample_world.h"
#include "platform/clock.h"

namespace stand_in {
namespace {

enum class Verdict : uint8_t { Accepted = 0, UnknownId = 1, InUse = 3, WrongPassword = 5, Ticket = 16 };

constexpr uint32_t kLoginServerId = 100;

/// It never closes the link, which the client would report as a loss.
class LoginSession final : public Session {
public:
    LoginSession(World& world, CSocket socket, SessionKey key)
        : Session(world, {std::move(socket), Packet(FromLogin::Greeting, uint32_t{key.index}, kLoginServerId), key.key})
    {
    }

    bool Answer(CPacketReader& request) override
    {
        switch (request.Read<ToLogin>()) {
        case ToLogin::LogIn: return OnLogIn(request);
        case ToLogin::EndOtherSession: return OnEndOtherSession();
        case ToLogin::CreateCharacter: return OnCreateCharacter(request);
        case ToLogin::GameServerChosen: return OnGameServerChosen();
        }
        return false;
    }

private:
    bool OnLogIn(CPacketReader& request)
    {
        const std::string name = request.ReadString();
        const std::string passwordHash = request.ReadString();
        // One successful password check is allowed on a link: once m_user is set, a further log-in
        // gives false. After an unknown name or a wrong password it is still null, so the client
        // can try again.
        if (request.Failed() || m_user)
            return false;

        User* user = m_world.FindByLoginName(name);
        // The server's regulars are users too, but get the same answer as a name that does not
        // exist.
        if (!user || user->IsRegular())
            return Refuse(Verdict::UnknownId);
        if (passwordHash != user->passwordHash)
            return Refuse(Verdict::WrongPassword);

        // Set before the check for another session, because a client told InUse may next ask to
        // end that session, and OnEndOtherSession needs to know whose it is.
        m_user = user;
        if (user->IsOnline())
            return Refuse(Verdict::InUse);
        if (user->characters.empty()) {
            // The ticket comes first: after the character is made a verdict would call off the first lesson.
            m_link.Send(Packet(FromLogin::LogInResult, Verdict::Ticket, Ticket()));
            m_link.Send(Packet(FromLogin::CharacterNeeded, user->info.IsFemale(), user->info.loginName));
        } else {
            Admit();
        }
        return true;
    }

    bool OnEndOtherSession()
    {
        // An account without a character is turned away here, since Admit would tell it that it is
        // accepted with nothing to play.
        if (!m_user || m_user->characters.empty())
            return false;
        Displace(m_world, *m_user);
        Admit();
        return true;
    }

    bool OnCreateCharacter(CPacketReader& request)
    {
        const ItemTypeId character = request.ReadU32();
        const uint8_t colours = request.ReadU8();
        // One byte holds both colours, hair in the low half and shirt in the high half: 0x21 means
        // hair 1 and shirt 2.
        const uint8_t hair = colours & 0x0F, shirt = colours >> 4;
        // The upper bound is exclusive: kCharacters is a count, so the last valid index is one
        // less.
        const bool exists = character >= CharacterId(0) && character < CharacterId(kCharacters);
        if (request.Failed() || !m_user || !exists || hair >= kColours || shirt >= kColours)
            return false;

        // Another client may have been quicker.
        if (m_user->characters.empty())
            GiveStarterKit(*m_user, character, hair, shirt);
        // Only the servers: the new account plays its first lesson once the log-in server is done.
        SendServers();
        return true;
    }

    bool OnGameServerChosen()
    {
        m_link.Send(Packet(FromLogin::Finished));
        return true;
    }

    bool Refuse(Verdict verdict)
    {
        // Returns true because the request itself was well formed and has been answered; the
        // verdict tells the client what was wrong.
        m_link.Send(Packet(FromLogin::LogInResult, verdict));
        return true;
    }

    const std::string& Ticket()
    {
        User& user = *m_user;
        // Made on first need and then reused, so a later log-in gets the same ticket as long as
        // the User keeps it. Replacing it would make the game session refuse a client still
        // holding the earlier one.
        if (user.ticket.empty())
            user.ticket =
                Md5HexString(FormatText("%s %s %u", user.info.loginName.View(), user.passwordHash, Clock::NowMs()));
        return user.ticket;
    }

    void SendServers()
    {
        const std::vector<ServerEntry> servers = ServerList(m_world);
        m_link.Send(Packet(FromLogin::ServerList, Count(servers), servers));
    }

    void Admit()
    {
        constexpr bool kAdult = true;
        const User& user = *m_user;
        m_link.Send(Packet(FromLogin::LogInResult, Verdict::Accepted, user.info.loginName, UnknownBytes<18>{},
                           user.stats.level, UnknownBytes<1>{}, kAdult));
        // The ticket goes ahead of the server list, so the client has it by the time it can choose
        // a server.
        m_link.Send(Packet(FromLogin::LogInResult, Verdict::Ticket, Ticket()));
        SendServers();
    }

    User* m_user = nullptr; ///< Once the password has been given.
};

} // namespace

std::unique_ptr<Session> StartLoginSession(World& world, CSocket socket, SessionKey key)
{
    return std::make_unique<LoginSession>(world, std::move(socket), key);
}

} // namespace stand_in
