// What the caddie says: a fixed list of situations, each with the key of its lines in the caddie's ".talk" file, and
// the state that keeps every situation to one line until the talk is reset. A new line never interrupts one that is
// being shown, unless it is forced.
#pragma once

#include "round/characters/caddie_files.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

class CMersenneTwister;

enum CaddieSituationCode : uint8_t {
    kTalkNone = 0,
    kTalkClick1 = 1,
    kTalkClick2 = 2,
    kTalkTurnLeft = 3,
    kTalkTurnRight = 4,
    kTalkGreat1 = 5,
    kTalkGreat2 = 6,
    kTalkClub1 = 7,
    kTalkClub2 = 8,
    kTalkShotTime = 9,
    kTalkDanger = 10,
    kTalkOutOfBounds = 11,
    kTalkWind = 12,
    kTalkPutting = 13,
    kTalkBunker = 14,
    kTalkTransparent = 15,
    kTalkRival = 16,
    kTalkPowerShot = 17,
    kTalkOutOfBoundsCaution = 18,
    kTalkLeader = 19,
    kTalkApproach = 20,
    kTalkBestScore = 21,
    kTalkSlopeUp = 22,
    kTalkTurbulence = 23,
    kTalkNoisy = 24,
    kTalkTrouble = 25,
    kTalkNoItem = 26,
    kTalkReItem = 27,
    kTalkBestDistance = 28,
    kTalkOutOfBoundsSequence = 29,
    kTalkOutOfBoundsWater = 30,
    kTalkDormieIfWin = 31,
    kTalkDormieIfDraw = 32,
    kTalkDormieShot = 33,
    kTalkEagle = 34,
    kTalkItemDrop = 35,
};

struct CaddieSituation {
    CaddieSituationCode code;
    std::string_view key;
    bool repeatable; ///< May speak again once its bubble has closed; the others wait for a reset.
};

constexpr size_t kCaddieSituationCount = 36;
extern const std::array<CaddieSituation, kCaddieSituationCount> kCaddieSituations;

/// Who may hear a line: offline every line is said; online only those up to the owner's caddie level (level 0
/// without an owner).
struct CaddieHearing {
    bool online = false;
    std::optional<uint8_t> ownerLevel;

    bool Allows(int32_t level) const { return !online || level <= int32_t(ownerLevel.value_or(0)); }
};

class CaddieTalk {
public:
    static constexpr int kVariants = 5;

    void Reset(uint32_t nowMs);

    /// The line to show for a situation, or null. A situation that has spoken, or one that waits behind another
    /// (unless forced), says nothing; one that is tried counts as said even when it has no line. Without a variant
    /// one of 1 to 5 is drawn from `random`.
    const CaddieLine* Say(CaddieSituationCode code, bool force, std::optional<int> variant, const CaddieTalkMap& lines,
                          const CaddieHearing& hearing, CMersenneTwister& random);
    /// The bubble closed: a repeatable situation may speak again.
    void BubbleClosed();

    bool HasSaid(CaddieSituationCode code) const { return m_said[code] != 0; }
    void Unsay(CaddieSituationCode code) { m_said[code] = 0; }
    CaddieSituationCode Talking() const { return m_talking; }

    /// One of the aim-line situations has spoken since the last reset or camera turn.
    bool oncePerAim = false;
    uint32_t resetMs = 0;

private:
    CaddieSituationCode m_talking = kTalkNone;
    std::array<uint8_t, kCaddieSituationCount> m_said{};
};
