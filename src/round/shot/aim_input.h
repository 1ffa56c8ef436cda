// What one update tells the aim control, and where what it says goes. `ReadAimInput` gathers the frame from the input
// map, the pointer, the game state and the screens, so that the control asks nothing itself and a test hands it any
// frame it likes; `CAppAimOutput` delivers to the round's actors, the game server and the app's sound.
#pragma once

#include "app/input/input_map.h"
#include "base/math/vec3.h"
#include "task/actor.h"
#include "task/actor_message.h"

#include <string_view>

/// The pointer's hot spots that the aim control reads.
enum AimArea : int {
    kAreaTopEdge = 8,
    kAreaBottomEdge = 9,
    kAreaRingCentre = 22,
    kAreaRingLeft = 23,
    kAreaRingRight = 24,
    kAreaRingUp = 25,
    kAreaRingDown = 26,
    kAreaRingForward = 27,
    kAreaRingBack = 28,
};

class RoundDocument;

struct AimInput {
    // Who aims.
    bool onlineSession = false;    ///< The game server runs the round.
    bool linkUp = false;           ///< The game server's link is up.
    bool onlineLinkUp = false;     ///< An online play type with the game server's link up.
    bool localTurn = true;         ///< This client's player aims (or nobody else can).
    bool otherPlayersTurn = false; ///< Online, link up, not watching, and another player's turn: the aim offset counts.
    bool watching = false;         ///< The room's watch flag.
    bool slotHeld = false;         ///< Bit 0 of the current player's room slot flags stops the control.

    // Keys, held; the arrows count only without a control or shift key, except as the rows of the key table say.
    bool control = false, shift = false;
    bool left = false, right = false, up = false, down = false, home = false, end = false;
    bool spotKeyPressed = false; ///< "NUM_1" or "PAD_1".
    int presetKey = 0;           ///< 3..9 for the first of "PAD_n", "NUM_n" pressed, else 0.

    // The pointer.
    Vec2 pointer{};
    int area = 0;        ///< Under the pointer.
    int pressedArea = 0; ///< Where the primary button last went down.
    ButtonState primary = kButtonUp;
    bool thirdPressed = false; ///< The third button went down in this update.
    bool screenEdges = true;   ///< The desktop lets the screen edges steer (its state bit 3).

    // What is open.
    bool itemWindowOpen = false;
    bool quitMenuOpen = false;
    bool clickBlocked = false; ///< A user-info form, the guide book, the score board or another form is open.
};

class IAimOutput {
public:
    virtual ~IAimOutput() = default;
    /// At once; pointers in the message live until the call returns.
    virtual void Tell(std::string_view actor, const ActorMessage& message) = 0;
    /// Packet 37: the aim for the other clients.
    virtual void SendAim(float aim) = 0;
    /// Packet 48: a ball-move place.
    virtual void SendBallPlace(const Vec3& place) = 0;
    virtual void PlayCue(std::string_view name) = 0;
    /// The camera ring's switch: on sends the pointer to the ring's centre.
    virtual void SetRing(bool on) = 0;
    /// The chat line remembers the view byte.
    virtual void SaveChatState() = 0;
};

class CAppAimOutput : public IAimOutput {
public:
    /// Plays the cues and moves the pointer with the services of `owner`, as they stand at each call.
    explicit CAppAimOutput(const IActor& owner) : m_owner(owner) {}

    void Tell(std::string_view actor, const ActorMessage& message) override;
    void SendAim(float aim) override;
    void SendBallPlace(const Vec3& place) override;
    void PlayCue(std::string_view name) override;
    void SetRing(bool on) override;
    void SaveChatState() override;

private:
    const IActor& m_owner;
};

/// The frame as the input map and the pointer of `services`, the game state and `round`, if there is one, say it.
AimInput ReadAimInput(const RoundDocument* round, const AppServices& services);

/// Whether this client's player aims now in `round`: offline, with the game server's link down, or it is the own turn
/// and the room is not watched.
bool IsLocalTurn(const RoundDocument* round);
