// The lobby's packet handlers on their own: the real task, with a main actor that only listens.
#pragma once

#include "gamedata/state/friend_list.h"
#include "lobby/lobby_task.h"
#include "lobby/packets/sample_packets.h"
#include "net/packet_reader.h"
#include "platform/game_lock.h"
#include "platform/log.h"
#include "support/gamedata/game_data_rig.h"
#include "support/packets/packet_trap.h"
#include "support/ui/ui_rig.h"
#include "task/actor_registry.h"
#include "task/messages/lobby_messages.h"
#include "task/task_manager.h"

#include <gtest/gtest.h>

#include <functional>

// Each id is one past a known constant, so it cannot collide with it; Tables() adds a row for each
// of the three.
constexpr ItemTypeId kTitle = kNoTitleId + 1;
constexpr ItemTypeId kExpertClubs = kDefaultClubSetId + 1;
constexpr ItemTypeId kPaidCaddie = kSampleCaddieId + 1;

// Gives an argument a form that stays the same from run to run: an address becomes *, and a text
// with a byte above 0x7F becomes ~.
inline std::string Describe(const MessageArg& argument)
{
    switch (argument.GetKind()) {
    // Values above INT32_MAX are printed in hex, so -1 shows as ffffffff, while 48 stays 48.
    case MessageArg::Kind::Integer: return FormatText(argument.AsUint() > INT32_MAX ? "%x" : "%u", argument.AsUint());
    case MessageArg::Kind::Float: return FormatText("%g", argument.AsFloat());
    case MessageArg::Kind::Pointer: return "*";
    default: return std::ranges::any_of(argument.AsText(), [](char c) { return c & 0x80; }) ? "~" : argument.AsText();
    }
}

class Listener : public IActor {
    DECLARE_CLASS(Listener, IActor);

public:
    void OnMessage(const ActorMessage& message) override
    {
        std::string arguments;
        // Empty arguments are skipped without a mark, so the text does not show which of the three
        // was left out.
        for (const MessageArg* argument : {&message.p1, &message.p2, &message.p3})
            if (!argument->IsEmpty())
                arguments += (arguments.empty() ? "(" : ",") + Describe(*argument);
        // The first argument brought the opening bracket and the format adds the closing one: code
        // 48 with 6 and 4 becomes " 48(6,4)".
        told += FormatText(arguments.empty() ? " %d" : " %d%s)", message.code, arguments);
        if (onMessage)
            onMessage(message);
    }

    std::string told;
    // Runs after the message has been added to told; it may stay unset.
    std::function<void(const ActorMessage&)> onMessage;
};

class ListeningTask : public CLobbyTask {
    DECLARE_CLASS(ListeningTask, CLobbyTask);

public:
    // Lobby() casts the main actor without a check, so it must remain a Listener.
    void OnCreate() override { SetMain(CreateActor("Listener", kLobbyActor)); }
};

inline DataArchiveWriter Tables()
{
    DataArchiveWriter tables = SampleTables();
    tables.Add<TitleData>(kTitle, "Champion");
    tables.Add<ClubSetData>(kExpertClubs).level = 10;
    tables.Add<CaddieData>(kPaidCaddie).rehireFee = 100;
    return tables;
}

struct LobbyPackets : testing::Test {
    LobbyPackets()
    {
        // The scene is set last, so nothing that happens while starting or connecting can
        // overwrite it.
        StartTask();
        servers.Connect(Link::Game);
        SetScene(game);
    }

    void StartTask()
    {
        tasks.SwitchTask("ListeningTask");
        while (!tasks.GetCurrentTask()->IsStarted()) {
            // Taken anew on each turn, so another thread that needs the lock can get it between
            // two updates.
            const GameLock lock;
            tasks.Update(0);
        }
    }

    Listener& Lobby() { return *static_cast<Listener*>(tasks.GetCurrentTask()->GetMain()); }

    /// What the main actor is told, at once and then "later". A packet that the handler finds bad ends in "dropped".
    std::string Receive(ByteSpan bytes)
    {
        // The first byte is the id and the rest the payload, so bytes must not be empty.
        CPacketReader packet(Link::Game, bytes[0], bytes.subspan(1));
        if (!tasks.GetCurrentTask()->OnPacket(packet))
            return "not handled";
        // Taking the text also empties it, which keeps what the next update adds apart as "later".
        std::string told = std::exchange(Lobby().told, {});
        tasks.Update(0);
        if (!Lobby().told.empty())
            told += " later" + std::exchange(Lobby().told, {});
        if (packet.Failed())
            told += " dropped";
        // Each entry starts with a space and the first one is cut off. An empty text is returned
        // as it is, because substr(1) would throw on it.
        return told.empty() ? told : told.substr(1);
    }

    // Puts id and payload together again as Packet() does, so that a test can compare the result
    // with a packet it builds itself.
    std::vector<Bytes> TakeSent(Link link = Link::Game)
    {
        std::vector<Bytes> sent;
        for (CPacketReader& packet : servers.TakeSent()) {
            EXPECT_EQ(packet.GetLink(), link);
            const ByteSpan payload = packet.ReadBytes(packet.Remaining());
            sent.push_back(Packet(packet.Id(), Bytes(payload.begin(), payload.end())));
        }
        return sent;
    }

    LogRecorder log;
    // Members are constructed in the order of declaration: servers needs the folder of ui, and
    // tasks needs both game and the services of ui.
    UiRig ui{"",
             {LayoutFile("lobby.xml", R"(<element type="FORM" name="notify" rect="0 0 200 100"/>)"),
              LayoutFile("loading.xml", R"(<element type="LAYOUT" name="LOADING"><base/></element>)")}};
    GameDataRig data{Tables()};
    CGameInfo& game = data.game;
    PacketTrap servers{ui.Folder()};
    CTaskManager tasks{&game, ui.TaskServices()};
};
