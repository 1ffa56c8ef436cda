/*
 * Builds the small world the chat tests run in: forbidden words, coloured pictures for the input
 * line, and two tasks whose actors write down the messages they get. The constructor installs the
 * filter, connects the server and enters the lobby; EnterRound replaces the lobby with a round.
 * Say then picks the route by the screen shown, and the Take functions hand over what was recorded
 * and empty the record.
 */
#include "chat_fixture.h"

#include "base/format.h"
#include "devkit/formats/word_list_writer.h"
#include "engine/core/images/image_writers.h"
#include "task/actor_registry.h"
#include "task/task.h"

namespace {

// Shared by the listeners, which are created by class name and so cannot be handed a list of their
// own. It outlives a test, so the fixture's constructor clears it.
Lines messages;

class CListener : public IActor {
    DECLARE_CLASS(CListener, IActor);

public:
    void OnMessage(const ActorMessage& message) override
    {
        // The creation message only brings the listener's name and is not noted, so tests see just
        // what is sent afterwards.
        if (message.code == PM_CREATE_PARAMS) {
            m_name = message.p1.AsText();
            return;
        }
        // Empty parameters are left out of the line: code 42 without any gives \"GolfRule 42\".
        std::string line = FormatText("%s %d", m_name, message.code);
        if (!message.p1.IsEmpty())
            line += ' ' + (message.p1.IsText() ? message.p1.AsText() : std::to_string(message.p1.AsInt()));
        if (!message.p2.IsEmpty())
            line += FormatText(" %x", message.p2.AsUint());
        messages.push_back(line);
    }

private:
    std::string m_name;
};
REGISTER_ACTOR(CListener);

class CLobbyTask : public CTask {
    DECLARE_CLASS(CLobbyTask, CTask);

    void OnCreate() override { CreateActor("CListener", "Lobby", 0, "Lobby"); }
    void Load() override {}
};
REGISTER_CLASS(CLobbyTask);

class CGolfTask : public CTask {
    DECLARE_CLASS(CGolfTask, CTask);

    void OnCreate() override
    {
        for (const char* name : {"GolfRule", "Screen"})
            CreateActor("CListener", name, 0, name);
    }
    void Load() override {}
};
REGISTER_CLASS(CGolfTask);
REGISTER_CLASS(FakeRound);

std::vector<NamedBytes> ChatFiles()
{
    // The three pieces of the input line differ in colour, so that a test can tell from one pixel
    // which piece was drawn there.
    return {
        {"data/chat.bin", MakeChatWordList({"darn", "heck"})},
        {"data/nick.bin", MakeNickWordList({{"admin"}, {"Zelvo", true}})},
        {"data/{chat_l.png", EncodePng(SolidImage(256, 32, 0xFFFF0000, 24))},
        {"data/{chat_m.png", EncodePng(SolidImage(32, 32, 0xFFFFFFFF, 24))},
        {"data/{chat_r.png", EncodePng(SolidImage(64, 32, 0xFFFFFF00, 24))},
    };
}

} // namespace

ChatFixture::ChatFixture() : app(ChatFiles())
{
    messages.clear();
    game.user.info.nickname = "Alice";
    game.user.info.userNumber = 7;
    auto made = std::make_unique<CChatFilter>(game);
    // The game takes ownership of the filter; the fixture keeps a plain pointer, valid while the
    // game holds it.
    filter = made.get();
    game.SetChatFilter(std::move(made));
    filter->LoadWordLists();
    server.Connect(Link::Game);
    tasks.SwitchTask("CLobbyTask");
}

void ChatFixture::EnterRound()
{
    tasks.SwitchTask("CGolfTask", "FakeRound");
    game.AssignPlayerSlot(game.user.info.userNumber, IsOnlineSession(game));
    // The round is created by class name with a null game, which GetOwnSlot dereferences, so this
    // must be set before the chat asks for the slot.
    Round().game = &game;
}

FakeRound& ChatFixture::Round() const
{
    // The lobby task has no such document, so this may be called only after EnterRound.
    return *dynamic_cast<FakeRound*>(tasks.GetCurrentTask()->GetDocument());
}

void ChatFixture::Say(std::string_view line, uint32_t afterMs)
{
    // Time passes before the line is sent, so afterMs is the gap in front of it.
    app.Step(afterMs);
    if (FindChatRound())
        filter->FilterText(line, {}, false);
    else
        filter->SendChatLobby(line, {}, false);
}

Lines TakeActorMessages()
{
    return std::exchange(messages, {});
}

Lines ChatFixture::TakeMessages()
{
    return TakeActorMessages();
}

Lines ChatFixture::TakePackets()
{
    Lines lines;
    for (CPacketReader& packet : server.TakeSent()) {
        std::string line = FormatText("%d:", packet.Id());
        // A byte of 10 becomes [10], while a blank or a letter stays as it is.
        for (const uint8_t byte : packet.ReadBytes(packet.Remaining()))
            line += FormatText(byte < ' ' || byte > '~' ? "[%d]" : "%c", byte);
        lines.push_back(line);
    }
    return lines;
}

std::string ChatFixture::Notice(std::string_view text)
{
    return FormatText("Lobby 4 %s ffff7878", text);
}
