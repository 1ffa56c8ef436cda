// The whole lobby against a server that sends anything at any time. The sanitizers are the judges: a row left pointing
// at a freed entry, or a wild byte used as an index, shows when the page is next drawn.
#include "lobby/packets/sample_packets.h"
#include "platform/log.h"
#include "support/common/damage.h"
#include "support/lobby/lobby_rig.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The rounds grow with the payload up to a ceiling: 5 bytes get 15 rounds, and from 8 bytes on it
// is 24. An empty payload gets none.
constexpr int kRoundsPerByte = 3;
constexpr int kMostRounds = 24;

struct Scene {
    const char* name;
    std::string_view page;
    GameMode mode = GameMode::Stroke;
    bool observing = false;
};

// GoogleTest finds this by its signature and PrintToStringParamName makes the test's name from it.
// The names in the table must therefore be unique and hold only letters, digits and underscores.
void PrintTo(const Scene& scene, std::ostream* out)
{
    *out << scene.name;
}

const Scene kScenes[] = {
    {"LogIn", Page::kLogin},
    {"Servers", Page::kServer},
    {"FirstCharacter", Page::kCreate},
    {"MainMenu", Page::kTop},
    {"RoomList", Page::kRoomList},
    {"GameRoom", Page::kGameRoom},
    {"ObservedRoom", Page::kGameRoom, GameMode::Match, true},
    {"LargeRoom", Page::kLargeRoom, GameMode::TeamTournament},
};

/// Every number in it is out of range, and no text ends.
template <class Record>
Record Wild()
{
    // Exactly as many bytes as the record takes, so that reading reaches the last field and does
    // not stop short. As a single byte 0xED is 237, or -19 if read as signed.
    const Bytes bytes(Record::kWireSize, 0xED);
    ByteReader in(bytes);
    return Record::Read(in);
}

// Only the user number is made believable, so that a handler finds the user it knows and puts the
// other, wild values on him.
template <class Record>
Record Wild(UserNumber number)
{
    auto record = Wild<Record>();
    record.userNumber = number;
    return record;
}

/// Well formed, so that they are believed. Random damage seldom leaves such a value on the screen.
std::vector<Bytes> WildPackets()
{
    auto user = Wild<LobbyUserEntry>(2);
    user.flags = {}; // or they would be hidden
    auto ownRoom = Wild<LobbyRoomEntry>();
    ownRoom.roomNumber = kOwnRoom;
    // The same wild room with a valid mode, so that code which turns away or branches on an
    // unknown mode is passed as well.
    auto oddRoom = ownRoom;
    oddRoom.mode = GameMode::Stroke;
    auto profile = Wild<UserInfoRecord>();
    profile.info.userNumber = kMe;
    const auto character = Wild<EquipmentRecord>();
    auto oddCharacter = character;
    oddCharacter.characterId = CharacterId(0);

    return {
        Packet(252, 1, Wild<ServerEntry>()),
        Packet(17, 1, Wild<LobbyChannelEntry>()),
        Packet(9, 1, 0, ownRoom),
        Packet(9, 1, 0, oddRoom),
        Packet(8, 4, 1, user),
        Packet(98, 1, Wild<RoomDetailInfo>(), Wild<RoomDetailUser>(2)),
        Packet(13, 0, 0, ownRoom),
        Packet(13, 0, 0, oddRoom),
        Packet(14, Bytes(19, 0xED), "", "T"),
        Packet(10, 0, 1, Wild<UserListEntry>(kMe), character),
        Packet(10, 1, Wild<UserListEntry>(9), character),
        Packet(87, U32{2}, 0xED),
        Packet(15, 1, Wild<OwnedCaddieRecord>()),
        Packet(15, 3, Wild<ClubSetRecord>()),
        Packet(15, 4, kMe, character),
        Packet(15, 4, U32{2}, oddCharacter),
        Packet(121, profile),
        Packet(6, 0, "2.15a", profile, Bytes(16, 0xED), 0),
        Packet(117, U16{3}, 1, Wild<FriendRecord>()),
    };
}

class LobbyDamage : public testing::TestWithParam<Scene> {
protected:
    LobbyDamage()
    {
        rig.LogIn();
        // Kept because damaged packets may alter the user; EnterPlace puts this copy back.
        m_user = rig.Game().user;
        m_user.info = FullRecord(kMe).info;
    }

    void Receive(const Bytes& bytes)
    {
        rig.Game().room.results = {}; // they are read only once
        // The first byte is the packet's id and the reader gets only what follows, so the bytes
        // must not be empty.
        rig.Receive(CPacketReader(Link::Game, bytes[0], ByteSpan(bytes).subspan(1)));
        rig.Lobby().Update(UiRig::kFrameSeconds);
    }

    /// Brings the scene of the samples back by packets, so that the page keeps up with it. Pages and figures are slow
    /// to load, and are left alone unless they have changed.
    void Restage(const Bytes& nextPacket)
    {
        CloseStrayForms();
        FillLists();
        // The lists are filled first and cheaply every time. The place is entered anew only if the
        // page, the user's room or info, or a player in the room differs from what was noted last.
        if (DescribePlace() != m_place)
            EnterPlace();
        if (nextPacket[0] == static_cast<uint8_t>(FromGame::Friends) && IsPageShown(Page::kRoomList))
            ShowFriends();
        rig.TakeSent();
    }

    // Declared before the rig, so it is made first and destroyed last, and is there for the rig's
    // whole life.
    LogRecorder log;
    LobbyRig rig;

private:
    LobbyRoomEntry OwnRoom() const { return Room(kOwnRoom, GetParam().mode); }

    // In a tournament mode a player arrives without a character. An extra record here would shift
    // the reading of every player after him.
    Bytes Arrival(UserNumber number) const
    {
        return IsTournamentMode(GetParam().mode) ? Fields(Player(number))
                                                 : Fields(Player(number), Character(rig.Game(), number));
    }

    void FillLists()
    {
        Receive(Packet(252, 1, ServerEntry()));
        Receive(Packet(17, 1, LobbyChannelEntry()));
        Receive(Packet(9, 2, 0, OwnRoom(), Room(6)));
        Receive(Packet(8, 4, 4, User(1), User(2), User(3), User(4)));
        Receive(Packet(117, U16{3}, 1, Friend(4)));
    }

    void EnterPlace()
    {
        const Scene& scene = GetParam();
        const Bytes players = Packet(10, 0, 3, Arrival(1), Arrival(2), Arrival(3));
        // The user goes back before any packet is received, since the packets and the page build
        // on him.
        rig.Game().user = m_user;
        // A waiting page is reached as in play, by the packet for a joined room; an observer's
        // also names user 2 as the one he follows. For the other pages the room is set by hand and
        // the page is shown directly.
        if (IsWaitingPage(scene.page)) {
            Receive(Packet(13, 0, scene.observing ? Fields(1, U32{2}) : Fields(0), OwnRoom()));
            Receive(players);
        } else {
            rig.Game().lobby.currentRoom = OwnRoom();
            Receive(players);
            rig.Lobby().ShowPage(scene.page);
            if (scene.page == Page::kTop)
                TellLobby<LM_OPEN_CHANNELS>();
        }
        // A failure leaves only this method, before m_place is renewed; the callers go on.
        ASSERT_TRUE(IsPageShown(scene.page));
        FillLists();

        m_place = DescribePlace();
        m_friendsShown = false;
        // Noted on the first entry alone, when the desktop holds just what belongs to the scene. A
        // form opened later by a packet is thus known as a stray.
        if (m_sceneForms.empty())
            for (const auto& window : rig.Desktop().GetChildren())
                m_sceneForms.emplace(window->GetName());
    }

    Bytes DescribePlace()
    {
        ByteWriter out;
        out.WriteString(GetShownPage());
        WriteFields(out, rig.Game().user.roomNumber, rig.Game().user.info);
        for (const UserListEntry& player : rig.Game().lobby.roomPlayers)
            player.Write(out);
        return out.Take();
    }

    void CloseStrayForms()
    {
        // Collected first and closed afterwards, because closing a form may change the very list
        // of children that is being walked.
        std::vector<FrForm*> strays;
        for (const auto& window : rig.Desktop().GetChildren())
            if (auto* form = dynamic_cast<FrForm*>(window.get()); form && !m_sceneForms.contains(form->GetName()))
                strays.push_back(form);
        for (FrForm* form : strays)
            form->Close(FrResult::Cancel, /*animate=*/false);
    }

    void ShowFriends()
    {
        // The button is pressed once for each entry into the place; EnterPlace clears the flag
        // again.
        if (std::exchange(m_friendsShown, true))
            return;
        rig.Settle();
        rig.Click("friend_button");
        ASSERT_TRUE(rig.Find("friend").IsVisible());
    }

    UserProfile m_user;
    Bytes m_place;
    bool m_friendsShown = false;
    std::set<std::string, std::less<>> m_sceneForms;
};

TEST_P(LobbyDamage, NoPacketSoundSpoiltOrWildCrashesThePage)
{
    std::vector<SamplePacket> samples = SamplePackets(rig.Game());
    if (GetParam().observing)
        samples.push_back({"followed player", Packet(121, FullRecord(3))});

    for (const SamplePacket& sample : samples) {
        SCOPED_TRACE(sample.name);
        Restage(sample.packet);
        const ByteSpan payload = ByteSpan(sample.packet).subspan(1);
        // The id is put back in front of the spoilt payload, so the damage always reaches the
        // handler that the sample is meant for.
        const auto receive = [&](const Bytes& spoilt) { Receive(Packet(sample.packet[0], spoilt)); };
        DriveDamage(payload, receive, std::min(kRoundsPerByte * static_cast<int>(payload.size()), kMostRounds));
        // After the damage the sound packet must still be taken, and the frame after it draws
        // whatever rows and figures are left.
        Receive(sample.packet);
        rig.Frame();
    }

    for (const Bytes& packet : WildPackets()) {
        Restage(packet);
        Receive(packet);
        rig.Frame();
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, LobbyDamage, testing::ValuesIn(kScenes), testing::PrintToStringParamName());

} // namespace
