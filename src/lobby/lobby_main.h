// The lobby's main actor, "Lobby": everything on the screen between the log-in and the start of a round. It shows the
// pages, and hands each message and each frame to its pieces (see core/lobby_piece.h), which do the rest.
#pragma once

#include "lobby/core/room_status.h"
#include "screens/server_wait.h"
#include "task/task_main.h"
#include "ui/render/text_style.h"

#include <memory>
#include <vector>

class AbilityGauges;
class AvatarStage;
class ChatPanel;
class DigitFont;
class GameRoomPage;
class InformationPopups;
template <class Main>
class ScreenPiece;
class CLobbyMain;
using LobbyPiece = ScreenPiece<CLobbyMain>;
class ServerPage;
class TopPage;
struct Vec2;

class CLobbyMain : public CTaskMain {
    DECLARE_CLASS(CLobbyMain, CTaskMain);

public:
    CLobbyMain();
    ~CLobbyMain() override;

    void OnInit() override;
    void OnLoad() override;
    void Update(float dt) override;
    void OnMessage(const ActorMessage& message) override;

    /// See core/page_names.h.
    void ShowPage(std::string_view page);

    /// Draws digits and a few signs ("ym%-.?/:,") in the lobby's picture font.
    void DrawDigitText(Vec2 position, std::string_view text, float spacing, FrAlign align, float scale,
                       uint32_t colour) const;

    /// Null until the lobby has loaded.
    DigitFont* Digits() const { return m_digitFont.get(); }

    /// No answer of the server is awaited.
    bool IsIdle() const;
    RoomStatus& Room() { return m_room; }

    // The panels that pages share
    ChatPanel& Chat() { return *m_chat; }
    AvatarStage& Avatars() { return *m_avatars; }
    AbilityGauges& Abilities() { return *m_abilities; }
    InformationPopups& Information() { return *m_information; }

    // The pages that other pieces call on
    ServerPage& Servers() { return *m_serverPage; }
    TopPage& Top() { return *m_topPage; }
    GameRoomPage& GameRoom() { return *m_gameRoomPage; }
    /// For the panels, which sit below the pages: what the game room's start button does.
    void PressRoomStart();

private:
    template <class Piece>
    Piece* AddPiece();

    RoomStatus m_room;
    ServerWait m_wait;
    std::unique_ptr<DigitFont> m_digitFont;
    std::vector<std::unique_ptr<LobbyPiece>> m_pieces; ///< in the order in which they hear of things

    ChatPanel* m_chat = nullptr;
    AvatarStage* m_avatars = nullptr;
    AbilityGauges* m_abilities = nullptr;
    InformationPopups* m_information = nullptr;

    ServerPage* m_serverPage = nullptr;
    TopPage* m_topPage = nullptr;
    GameRoomPage* m_gameRoomPage = nullptr;
};
