// How a room is played, and the rules by which its master steps through the choices.
#pragma once

#include "gamedata/game_mode_info.h"

#include <optional>
#include <string>

class CGameInfo;
struct LobbyRoomEntry;

constexpr uint32_t kSecondMs = 1000;
constexpr uint32_t kMinuteMs = 60 * kSecondMs;

struct RoomSettings {
    GameMode mode = GameMode::Stroke;
    uint8_t holeCount = 0;
    uint8_t userLimit = 0;
    uint32_t shotTimeMs = 0; ///< counts in the small modes
    uint32_t gameTimeMs = 0; ///< counts in the thirty-player modes

    static RoomSettings Of(const LobbyRoomEntry& room);
    /// What a new room of that mode starts with.
    static RoomSettings ForNewRoom(GameMode mode, uint32_t channelFlags);

    /// Asks the game server for a room with these settings. The clock that does not count is sent as 0.
    void SendCreateRoom(std::string_view title, std::string_view password) const;
    /// The limit of the clock that counts, in seconds or minutes, translated.
    std::string FormatTimeLimit() const;

    bool operator==(const RoomSettings&) const = default;
};

/// The mode that a new room of a channel with these flags starts in.
GameMode GetDefaultMode(uint32_t channelFlags);

/// What decides which settings a master may choose.
struct RoomCircumstances {
    uint32_t channelFlags = 0;
    uint32_t serverFlags = 0;
    bool privileged = false; ///< may play fewer holes, and set the game time by the minute

    static RoomCircumstances Of(const CGameInfo& game);
};

enum class RoomOption { Mode, UserLimit, Holes, TimeLimit };
enum class Step { Previous = -1, Next = +1 };

/// The settings of a room while they are being chosen, and which way each can still be stepped.
class RoomSettingsEditor {
public:
    /// For a room that is yet to be made.
    explicit RoomSettingsEditor(const RoomCircumstances& where);
    /// For a room that exists. Settings that its mode does not allow are brought into range.
    RoomSettingsEditor(const RoomCircumstances& where, const RoomSettings& room);

    const RoomSettings& GetSettings() const { return m_settings; }
    bool CanStep(RoomOption option, Step step) const;
    /// Does nothing unless CanStep.
    void TakeStep(RoomOption option, Step step);

private:
    struct Ways {
        bool previous = false;
        bool next = false;
    };

    bool IsTimed() const { return IsTournamentMode(m_settings.mode); }
    bool ChannelHas(uint32_t flags) const { return (m_where.channelFlags & flags) != 0; }
    const GameModeInfo& GetModeInfo() const;
    Ways GetWays(RoomOption option) const;
    Ways GetModeWays() const;

    void SetUpHoles();
    void SetUpTimeLimit();
    bool MayPlayFewerHoles() const;

    void StepMode(Step step);
    void StepUserLimit(Step step);
    void StepHoles(Step step);
    void StepShotTime(Step step);
    void StepGameTime(Step step);

    RoomCircumstances m_where;
    RoomSettings m_settings;
    std::optional<uint8_t> m_roomHoles; ///< those of the room that is being changed
    Ways m_holeWays;
    Ways m_timeWays;
};
