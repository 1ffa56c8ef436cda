// The data of one round that every round object reads: phase and state bits, the players' records, the hole table,
// the aim and the swing gauge, the round's generator. The golf document of round/rules derives from it; the shots'
// world, the course data, sky, route, world scene and shadows, the camera director, render toggle, club bar and help
// pop-up owning slots below, whose deleters their fillers give, so that this folder needs only their names.
#pragma once

#include "base/math/matrix43.h"
#include "gamedata/basics/game_mode.h"
#include "gamedata/basics/item_id.h"
#include "gamedata/basics/round_prizes.h"
#include "gamedata/basics/user_basics.h"
#include "gamedata/basics/value_holder.h"
#include "round/data/round_overlays_state.h"
#include "round/data/round_random.h"
#include "round/data/round_relays.h"
#include "round/data/round_states.h"
#include "round/data/shot_records.h"
#include "round/data/surface_classes.h"
#include "round/data/swing_gauge_values.h"
#include "round/data/zel_battle_pot.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

class CCourseCues;
class CCourseData;
class CSky;
class CHoleRoute;
class CWorldScene;
class CShadowManager;
class CCameraDirector;
class CRenderToggle;
class CClubControl;
class CHelpPopup;
class CPlayerIcons;
class CClubModels;
struct RoundWorld;
class VModel;
class CGameInfo;
struct CharacterEquip;

/// A slot that the document owns and whose deleter the filler gives.
template <class T>
using OwnedSlot = std::unique_ptr<T, void (*)(T*)>;

template <class T>
OwnedSlot<T> EmptySlot()
{
    return OwnedSlot<T>(nullptr, [](T*) {});
}

/// A slot that owns a new object; made where the object's class is known.
template <class T, class... Args>
OwnedSlot<T> MakeSlot(Args&&... args)
{
    return OwnedSlot<T>(new T(std::forward<Args>(args)...), [](T* object) { delete object; });
}

/// One player of the round.
struct PlayerRoundRecord {
    static constexpr uint32_t kLeft = 3; ///< In `state`: no longer counts.
    static constexpr uint8_t kNoPartner = 255;

    using HeldBytes = std::array<CValueHolder, kCourseHoles>;

    uint32_t state = 0;
    uint32_t connectionId = 0; ///< Beside the state: the round's packets ask after both.
    uint8_t order = 0;
    Vec3 teePosition; ///< The ball's last safe resting place.
    Vec3 ballPosition;
    HeldBytes holeStrokes{};
    HeldBytes holePutts{};
    HeldBytes holeScores{};
    HeldBytes holeValues{};
    uint32_t playerColour = 0;
    uint8_t hasItems = 0;
    ItemTypeId armedItem = 0; ///< The item in use for the shot.
    uint8_t presentBefore = 0;
    CValueHolder powerGauge; ///< 0..99.
    uint8_t lieVariant = 0;  ///< The sand-lie state: 0 normal, 1 settled in sand, 2 plugged.
    uint8_t timeOutsOnHole = 0;
    uint8_t giveUps = 0;
    uint32_t shotEventFlags = 0;
    uint32_t despairShown = 0;
    uint8_t penaltyCount = 0;
    uint8_t team = 0;
    uint8_t partner = kNoPartner;
    uint32_t playTimeMs = 0;
    uint8_t turnNibbles = 0;
    uint8_t totalStrokesByte = 0;
    uint32_t totalScore = 0;
    CValueHolder roundZel;
    CValueHolder roundValue;
    uint32_t holePosition = 0; ///< In the round's hole order, from 0.
    CValueHolder statPower, statImpact, statControl, statSpin, statCurve;
    uint8_t chatBlocked = 0;
    RoundPrizes prizes; ///< Given by the server, announced after the hole.
    uint8_t shotBonusKind = 0, shotBonusFlag = 0;
    uint32_t zelGain = 0;
    int32_t roundBalance = 0;
    int32_t holeZelResult = 0;
    uint8_t level = 0;

    bool HasLeft() const { return state == kLeft; }
    /// The place in the standings, which equal players share: the high nibble of `turnNibbles`.
    uint8_t Place() const { return turnNibbles >> 4; }
    /// The position in the standings, one to a player: the low nibble.
    uint8_t Position() const { return turnNibbles & 0x0F; }
};

/// One side of a match.
struct PlayerInfoRecord {
    uint32_t state = 0;
    PlayerRoundRecord::HeldBytes holeStrokes{};
    PlayerRoundRecord::HeldBytes holePutts{};
    PlayerRoundRecord::HeldBytes holeScores{};
    uint8_t present = 0;
    uint32_t holesWon = 0;
    uint8_t strokeSum = 0;             ///< Over the holes finished.
    CValueHolder roundZel, roundValue; ///< The side's round Zel and bonus counter.
    Vec3 teePosition;
    uint32_t colour = 0;
    CValueHolder powerGauge;
    uint8_t spare = 0;
    uint8_t holeStartSlot = 0; ///< The side's player who started the hole, then the one who shot last.
    uint8_t lastClubKind = 0;  ///< A `ClubKind`: that player's club.
    std::array<uint8_t, 2> sideTurnBytes{};
    uint8_t shotBonusKind = 0, shotBonusFlag = 0;
};

/// One hole of the round, hole n at index n - 1.
struct HoleEntry {
    static constexpr uint8_t kNotPlayed = 3;
    /// A player who has not holed out after par + this many strokes gives the hole up ...
    static constexpr int kStrokeLimitOverPar = 4;
    /// ... and is counted par + this many.
    static constexpr int kGivenUpOverPar = kStrokeLimitOverPar + 1;

    Vec3 teePosition;
    Vec3 pinPosition;
    uint8_t par = 0;
    uint8_t activePlayers = 0;
    std::array<uint8_t, 4> teeOrderBySlot{};
    uint8_t holeState = 0; ///< 0 side or player 0 won, 1 the other, 2 halved, 3 `kNotPlayed`.
    uint8_t potCarried = 0;
    uint32_t pot = 0, potInitial = 0, holeValue = 0;
    uint32_t checkSum = 0; ///< Of the hole file's first bytes.
};

/// The data half of the round's document.
class RoundDocument {
public:
    static constexpr uint32_t kOrdinaryPhase = 6;

    RoundDocument();
    virtual ~RoundDocument();
    RoundDocument(const RoundDocument&) = delete;
    RoundDocument& operator=(const RoundDocument&) = delete;

    /// The game state that the round is played in: its room, its settings and the tables. The golf document's is its
    /// task's; another document has the one that it is given, or none.
    virtual CGameInfo* FindGame() const { return m_game; }
    void TakeGame(CGameInfo& game) { m_game = &game; }

    /// Null when no records exist; in the tournament modes every slot has the first record.
    PlayerRoundRecord* GetPlayer(uint8_t slot);
    /// The first player record with that connection id.
    PlayerRoundRecord* FindPlayer(UserNumber connectionId);
    /// The user is a player who has not left.
    bool IsActivePlayer(UserNumber user) const;
    /// Both false for somebody who is no player of the round.
    bool SetPrizeItems(UserNumber user, const RoundPrizes::ScorePrizes& items);
    /// Items beyond the room of the player's list are dropped.
    bool AddPrizeItems(UserNumber user, std::span<const ItemTypeId> items);
    PlayerInfoRecord* GetPlayerInfo(uint8_t side);
    /// 1-based; null outside 1..18.
    HoleEntry* GetHole(uint8_t holeNumber);
    HoleEntry* CurrentHole() { return GetHole(holeNumber); }

    void AllocPlayers(uint8_t count);
    void AllocSides();
    void AllocHoles();

    // Owned by the document, filled and freed by the code that knows them. The world goes last, after everything
    // that holds on to its collision or its clubs.
    OwnedSlot<RoundWorld> world = EmptySlot<RoundWorld>();
    OwnedSlot<CCourseData> courseData = EmptySlot<CCourseData>();
    /// What the hole's movers and cannon play and show, which the world's collision tells.
    OwnedSlot<CCourseCues> courseCues = EmptySlot<CCourseCues>();
    OwnedSlot<CSky> sky = EmptySlot<CSky>();
    OwnedSlot<CHoleRoute> holeRoute = EmptySlot<CHoleRoute>();
    OwnedSlot<CWorldScene> worldScene = EmptySlot<CWorldScene>();
    /// Made and dropped by the course background.
    OwnedSlot<CShadowManager> shadows = EmptySlot<CShadowManager>();
    // The round's camera director, its lean-drawing toggle and its club-choice bar: made when its rules start and gone
    // when they are released.
    OwnedSlot<CCameraDirector> cameraDirector = EmptySlot<CCameraDirector>();
    OwnedSlot<CRenderToggle> renderToggle = EmptySlot<CRenderToggle>();
    OwnedSlot<CClubControl> clubControl = EmptySlot<CClubControl>();
    /// The help pop-up, which the screen makes in full play and drops at its release.
    OwnedSlot<CHelpPopup> helpPopup = EmptySlot<CHelpPopup>();
    /// The players' icons and emoticons, which the golf task makes as the round loads.
    OwnedSlot<CPlayerIcons> playerIcons = EmptySlot<CPlayerIcons>();
    /// The club sets' models, which the golfer makes when it starts and fills as it loads.
    OwnedSlot<CClubModels> clubModels = EmptySlot<CClubModels>();

    /// The round's own chance, new at every start of its rules and seeded once its players are set up.
    CMersenneTwister random;
    /// The quit form and the item window, as their owners say.
    RoundOverlays overlays;

    SurfaceClassTable surfaceClasses;
    std::map<std::string, std::string> holeTextNames; ///< The current hole's "wep" entries.
    WaveTable waveTable;
    RiverTable riverTable;
    std::string propertyFile; ///< Loaded last.
    std::vector<std::string> missingModels;

    GameMode gameMode = GameMode::Stroke; ///< As the room had it when the round began.
    uint32_t phase = kOrdinaryPhase;      ///< Lower in the tutorial stages.
    uint32_t stateBits = 0;               ///< One `RoundState`.
    uint8_t currentSlot = 0;
    uint8_t holeNumber = 1; ///< 1-based.
    HolePhase holePhase = HolePhase::StartDue;
    uint8_t firstShotPlayed = 0; ///< 0 until the hole's first shot; the tee spot then has lie 0.
    uint8_t teeBoxFlag = 0;      ///< The random tee box ("*extra") is used.
    uint8_t dayFlag = 1;         ///< Cleared by a night marker.
    uint8_t holeLoaded = 1;
    uint8_t playOff = 0;         ///< An extra hole decides a tie.
    uint8_t reportRequested = 0; ///< The player confirmed a chat report in this round.
    uint8_t reportAccepted = 0;  ///< The server had this round reported already.
    uint8_t goStopAsked = 0;     ///< The opponent left and the player is asked whether to play on.
    uint8_t chatVisible = 1;
    uint32_t savedChatFiles = 0; ///< The number of the last chat history file written.

    // Aim and camera.
    float aimYaw = 0; ///< Radians.
    float aimOffset = 0;
    float aimPitch = 0;
    Matrix43 aimFrame;
    Vec3 aimDirection;
    Vec3 ballPosition;
    float originDistance = 0, originHeight = 0;
    float shotCameraDistance = 0, shotCameraHeight = 0;
    float shotCameraClearance = 3.0f; ///< Added to the ground by the ground-info query.
    Vec3 shotCameraTarget;
    float shotCameraYawOffset = 0.34906584f; ///< 20 degrees.
    uint8_t viewByte = 0;
    uint8_t ballMoveMode = 0;
    uint8_t paused = 0;
    uint8_t hold = 0;              ///< The shot clock stands still while it is set, as while paused.
    uint8_t tournamentPreview = 0; ///< The hole was set up in a thirty-player mode or a guild battle.
    uint8_t shadowFlag = 0;
    uint8_t cameraMode = 255;
    uint8_t replayingShot = 0; ///< The flight shown is a replay: its outcome adds no stroke again.

    // The swing gauge and the shot's classification.
    SwingGaugeValues gauge;
    int32_t swingStep = 0;    ///< The clicks of the swing made so far; 0 before the first.
    uint32_t roundTimeMs = 0; ///< Left for the current shot; counted down by the round clock.
    uint8_t gaugeAlpha = 255; ///< Of the gauge's parts that fade.
    uint8_t unplayable = 0;   ///< The player declared the ball unplayable; the rules clear it.
    float powerMark = 0, impactMark = 0, impactBase = 0;
    float clubGaugeA = 105.0f, clubGaugeB = 105.0f; ///< 140 each for a putter.
    float impactTuning = 1.0f;
    float controlTuning = 15.0f;
    /// The swing's command-key codes and the peers' relayed entries, sent with the shot.
    std::vector<uint32_t> relayIds;
    ShotRecord shotRecord;                       ///< The shot that the server relayed last.
    std::array<ShotEndReport, 4> shotEndRecords; ///< The relayed report of each slot; result 0 before one came.

    // The tutorial's lesson target.
    Vec3 tutorialTarget;
    uint8_t tutorialTargetActive = 0;
    VModel* cameraTargetModel = nullptr; ///< Loaded and given back by the tutorial.

    float brightness = 1.0f; ///< Scales the course colours, the fog and the sky tint.

    // The HUD.
    uint8_t hudAlpha = 255;   ///< Of the gauge cluster's readouts.
    float calipersX = 140.0f; ///< The power gauge's marker; the gauge's start when there is none.
    float greenAngle = 0;     ///< Radians: -13 degrees while the ball lies on the green.

    ZelBattlePot zelPot;

    std::vector<PlayerRoundRecord> players;
    std::vector<PlayerInfoRecord> sides;
    std::vector<HoleEntry> holes;
    uint8_t playerCount = 0;
    uint8_t activePlayerCount = 0;
    uint32_t matchWinner = 2;
    uint8_t levelGrade = 0; ///< Of the players' levels; only ever raised.

    // What the server relays and settles.
    std::array<FinalResultRecord, 4> finalResults{};
    ShooterEvent shooterEvent;
    uint8_t roundFinished = 0; ///< The own player's round is over, or the game end was handled.
    int32_t chatTargetIndex = -1;
    uint32_t shotTimeMs = 0; ///< Used on the current shot: since the clock's last reset, pauses left out.
    int32_t zelBattleHoleWinner = -1, zelBattleRoundWinner = -1; ///< Connection ids, -1 for none.
    int16_t zelBattleTurnKind = 0;

    static constexpr size_t kMaxRelayIds = 255;

    // Hooks: what lower rows ask of the round that only the golf document can answer. Unset, they do nothing.

    /// The overhead view's camera; with `smallMovesOnly` the current view when the new one would jump.
    std::function<Matrix43(bool smallMovesOnly)> computeTopView;
    /// Scales the course's colours; see `brightness`.
    std::function<void(float brightness)> setBrightness;
    /// Fills a slot's five shot stats from its equipment.
    std::function<void(uint8_t slot)> computePlayerStats;
    /// What a slot wears in this round; null for a slot outside the four.
    std::function<CharacterEquip*(uint8_t slot)> slotEquip;
    /// The hook's answer; null while it is unset.
    CharacterEquip* SlotEquip(uint8_t slot) const { return slotEquip ? slotEquip(slot) : nullptr; }

private:
    CGameInfo* m_game = nullptr;
};

/// The game state that a round is played in; null without a round or a game state.
inline CGameInfo* GameOf(const RoundDocument* round)
{
    return round ? round->FindGame() : nullptr;
}
