// The player's hand on the club set: the wheel and the keys that change the club, the report of the club in hand to
// the game server once the choice has settled, and the change flags that the gauge and the HUD read.
//
// `CClubControl::HandleInput` runs once a frame in a round. It asks nothing itself: the caller reads the frame
// (`ReadClubInputFrame` gathers it from the input map, the options, the game state and the player), and what the
// control does to the ear and the wire goes through an `IClubControlOutput`, which plays the app's cues and sends
// the report packet unless it is replaced.
#pragma once

#include "task/app_services.h"

class CWaveSoundTable;

#include <cstdint>
#include <string_view>

class CClubSet;
class CGameInfo;
class RoundDocument;

/// What one frame says to the club control.
struct ClubInputFrame {
    bool playModeBlocks = false; ///< The option play mode is 1 or 3.
    bool ownsClub = false;       ///< This client may change the club of the player whose turn it is.
    bool chatTyping = false;
    bool chatActive = false;
    bool altHeld = false;
    bool shiftHeld = false;
    bool controlHeld = false;
    bool playerBusy = false;      ///< The player answers the swing-state question with 3.
    float wheel = 0;              ///< The cursor's wheel; below 0 turns to the next club.
    bool nextPressed = false;     ///< "PAGE_DOWN" or "PAD_PLUS".
    bool previousPressed = false; ///< "PAGE_UP" or "PAD_MINUS".
    bool leftPressed = false;     ///< "좌": the next club, with a shift key and no control key.
    bool rightPressed = false;    ///< "우": the previous club, likewise.
    bool online = false;          ///< The client plays online, so a report is sent.
    bool ballOnGreen = false;
};

class IClubControlOutput {
public:
    virtual ~IClubControlOutput() = default;
    virtual void PlayCue(std::string_view name) = 0;
    /// Packet 40 to the game server: the index of the club in hand.
    virtual void ReportClub(uint8_t index) = 0;
};

/// Plays through the app's sound table and sends on the game server's route.
class CAppClubControlOutput : public IClubControlOutput {
public:
    explicit CAppClubControlOutput(CWaveSoundTable* sounds) : m_sounds(sounds) {}

    void PlayCue(std::string_view name) override;
    void ReportClub(uint8_t index) override;

private:
    CWaveSoundTable* m_sounds;
};

enum class ClubReportState : uint32_t {
    Settling = 0, ///< The club changed; waiting for the choice to settle.
    Counting = 1, ///< Settled; the countdown runs to the report.
    Reported = 2,
    Fading = 3, ///< A report was cancelled; the HUD fades it back in.
};

/// One lives per round, in its document, made and ended by the rules; the screen and the item window reach it there.
class CClubControl {
public:
    static constexpr float kSettleSeconds = 0.7f;
    static constexpr float kCancelCountdown = 456.0f; ///< Milliseconds.
    static constexpr float kFadePerSecond = 765.0f;
    static constexpr float kFadeFull = 255.0f;

    /// The control of `round`'s clubs. Without an output the sound table given and the game server's route are used.
    explicit CClubControl(RoundDocument& round, IClubControlOutput* output = nullptr,
                          CWaveSoundTable* sounds = nullptr);

    /// Changes and reports the club of its round's set.
    void HandleInput(float seconds, const ClubInputFrame& frame, CClubSet& clubs);

    /// The club bar slides out of sight as the countdown runs to the report: its shown width in pixels.
    float BarWidth() const { return countdown; }
    /// The bar and the club's name fade in after a cancelled report.
    float BarAlpha() const { return fade; }
    /// The choice has settled and was reported: the swing may start.
    bool Settled() const { return reportState == ClubReportState::Reported; }

    ClubReportState reportState = ClubReportState::Reported;
    float settleTime = 0;
    float fade = 0;              ///< 0 to 255.
    float countdown = 0;         ///< Milliseconds.
    bool itemWindowOpen = false; ///< Set by the round's item window.

private:
    void ChangeClubByKeys(const ClubInputFrame& frame, CClubSet& clubs);
    void StepReport(float seconds, const ClubInputFrame& frame, const CClubSet& clubs);
    void CancelReport();
    void SendReport(const ClubInputFrame& frame, const CClubSet& clubs);
    void TrackChange(bool ownsClub, CClubSet& clubs);

    CAppClubControlOutput m_appOutput;
    RoundDocument& m_round;
    IClubControlOutput& m_output;
};

/// The round's club choice has settled; so it has while the round has no control.
bool ClubChoiceSettled(const RoundDocument& round);
/// Tells the round's control that the item window is open; nothing without one.
void MarkItemWindowOpen(RoundDocument& round, bool open);

/// The frame as the input map, the options, the game state, `round` and the player say it.
ClubInputFrame ReadClubInputFrame(const CClubSet& clubs, const RoundDocument& round, const CGameInfo* game,
                                  const AppServices& services);
