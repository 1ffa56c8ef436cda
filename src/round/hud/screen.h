// The round's heads-up display ("Screen"): the gauge cluster, the club picture and bar, the wind windows, the clocks,
// the players' boxes and the lesson aids, drawn over the course in one fixed order. It owns the HUD's named pictures,
// its sheets and its readouts, answers the rules' and the other actors' messages, hands the pointer its hot regions
// and turns clicks on them into messages. The one input of the swing that it computes itself is the impact line,
// shifted by the slope under the ball.
//
// screen.cpp holds the state, the messages and the update; screen_draw.cpp the drawing; screen_regions.cpp the hot
// regions.
#pragma once

#include "app/pointer/mouse_cursor.h"
#include "base/color.h"
#include "base/math/vec3.h"
#include "engine/core/draw2d/rect.h"
#include "round/hud/hud_sprites.h"
#include "round/sim/round_world.h"
#include "task/task_main.h"
#include "ui/window_ref.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class CConditionLine;
class CInputMap;
class CHelpPopup;
class FrForm;
class CHudBarText;
class CHudCalipers;
class CHudClubIcon;
class CHudGaugeDistance;
class CHudImpactGrade;
class CHudPlayerPanel;
class CHudShotBonus;
class CHudSkinsResult;
class CHudWidgetGroup;
class CHudWindMeters;
class CPlayerInfoPanel;
class CRoundOptionMenu;
class CSpriteAtlas;
class CWindIndicator;
struct ClubModelEntry;
class VDib;
class VFont;
class VFontBase;
class VModel;
class VRenderView;

/// The pointer's hot regions that the screen declares or reacts to.
enum HudRegion : int {
    kRegionClubPicture = 1,
    kRegionClubNumber = 2,
    kRegionBallFace = 3,
    kRegionChatLine = 4,   ///< The open chat line, over what lies below it.
    kRegionPowerGauge = 5, ///< With the SHOT button beside it.
    kRegionItemButton = 6,
    kRegionChatButton = 7,
    kRegionPlayerBox = 10,  ///< Up to 13: the box of room slot 0 to 3, or in a match that slot's row.
    kRegionPowerShots = 14, ///< Up to 17: the special gauge of a box, or in a match of side 0 and 1.
    kRegionItemStrip = 18,  ///< The open item window's slots.
    kRegionWind = 19,
    kRegionClock = 20,
    kRegionCupMark = 21,
    kRegionCameraLeft = 23,
    kRegionCameraRight = 24,
    kRegionCameraUp = 25,
    kRegionCameraDown = 26,
    kRegionCameraForward = 27,
    kRegionCameraBackward = 28,
    kRegionLessonNext = 31,
    kRegionKeyPoint = 32,
    kRegionTournamentBoard = 33,
    kRegionPracticeOptions = 35,
    kRegionFirstOption = 38, ///< 38 to 43: the main form's option buttons.
    kRegionUnplayable = 40,
    kRegionPause = 41,
    kRegionLastOption = 43,
};

/// The steps of the screen's drawing, in the order of `CScreen::DrawOrder`.
enum class ScreenDrawStep {
    kButtons,      ///< Lesson aim area, button window, wind windows, camera buttons.
    kClubPicture,  ///< The flat club picture or the small 3D club view.
    kGameClock,    ///< The tournaments' title and game clock.
    kBaseCircle,   ///< The circle behind the club picture.
    kTimeCircle,   ///< The shot clock's pie.
    kGauge,        ///< The power gauge, its scale, marker, impact line, putt grid and click marks.
    kItemsRates,   ///< The item window and the chat frame, then the bonus rates.
    kClubBar,      ///< Club bar, condition line, ball condition, club icon.
    kClockIcon,    ///< Clock icon and the seconds readout.
    kSpinPoint,    ///< Where the ball is struck.
    kWidgets,      ///< The widget group, the players' boxes, the view helps, the help pop-up, the bonus panel.
    kLessons,      ///< Mission pictures, lesson title and key point; the practice options icon.
    kCommandKeys,  ///< The command keys entered for the shot.
    kLastReadouts, ///< Impact grade, skins result and panel, the update notice.
};

/// What one frame of drawing reads, gathered once before the steps run.
struct ScreenFrame {
    VRenderView* view = nullptr;
    float width = 0, height = 0;
    float base = 0; ///< The HUD's base line, 62 above the bottom.
    uint32_t stateBits = 0;
    uint32_t phase = 0;
    int32_t swingStep = 0;
    bool swingView = false; ///< The swing render toggle is on.
    bool putter = false;
    bool onGreen = false;
    bool localTurn = false;
    bool watching = false;
    float gaugeTop = 0, gaugeHeight = 9;
    uint8_t gaugeAlpha = 255;
    uint32_t gaugeTint = kWhite; ///< The gauge alpha with white.
    float powerRange = 0;
};

class CScreen : public CTaskMain, public IPointerScene, public HeldRound {
    DECLARE_CLASS(CScreen, CTaskMain);

public:
    static constexpr int kLayer = 4;
    static constexpr float kHudHeight = 62;
    /// The HUD's base line: the bottom group hangs from it.
    static float BaseLine();
    static constexpr uint32_t kActorFlag = 1024;
    static constexpr float kGaugeLeft = 140;
    static constexpr float kGaugeLength = 360;
    static constexpr float kImpactLineRest = 140;
    static constexpr uint32_t kHoleZoneColour = 0x8000FF96;
    static constexpr int kMaxPuttCells = 20;
    /// The putting grid's cells until a slope profile says otherwise, and the scale drawn off the green.
    static constexpr int kStartPuttCells = 10;
    static constexpr int kLessonFlags = 6;
    static constexpr float kBlinkSeconds = 0.25f;
    static constexpr float kKeyPointSeconds = 5.0f;
    static constexpr uint32_t kFullPlay = 6;

    /// One step of the drawing: whether it also runs while the swing is drawn, and what draws it.
    struct DrawRow {
        ScreenDrawStep step;
        bool duringSwing;
        void (CScreen::*draw)(const ScreenFrame&);
    };
    /// The one order in which the screen draws.
    static std::span<const DrawRow> DrawOrder();

    CScreen();
    ~CScreen() override;

    void OnInit() override;
    void OnLoad() override;
    void OnStart(CTask& task) override;
    void Update(float seconds) override;
    void Render() override;
    void OnRelease() override;
    void OnMessage(const ActorMessage& message) override;

    /// Enters a named picture; see `CHudSprites::Add`.
    bool AddSprite(std::string_view key, std::string_view image, uint32_t flags = 0);
    void DrawSprite(std::string_view key, const Rect& at, uint32_t alpha, uint32_t flags = 0,
                    const Rect& source = kWholeTexture);
    void DrawSpriteTinted(std::string_view key, const Rect& at, uint32_t colour, uint32_t flags = 0,
                          const Rect& source = kWholeTexture);
    const CHudSprites& Sprites() const { return m_sprites; }

    /// The hot regions of this frame, which the screen hands the pointer: ids and rectangles. The pointer keeps
    /// whether each id is enabled.
    std::span<const HotRegion> HotRegions() const { return {m_regions.data(), m_regionCount}; }
    /// Fills the hot regions for this frame's screen and state.
    void DeclareRegions();

    // What the pointer asks when no rectangle holds it: the camera dial's sectors and the screen's edges.
    PointerHit Classify(CMouseCursor& cursor) override;
    bool IsQuitMenuOpen() const override;
    bool HidesPointer() const override { return false; }

    CHudWidgetGroup* Widgets() const { return m_widgets.get(); }
    CConditionLine* ConditionLine() const { return m_conditionLine.get(); }
    CHudShotBonus* ShotBonus() const { return m_shotBonus.get(); }
    CPlayerInfoPanel* PlayerPanel() const { return m_playerPanel.get(); }
    CRoundOptionMenu* OptionMenu() const { return m_optionMenu.get(); }

    /// The gauge colour of a 0..1 value: from 0xFE006995 to 0xFEC71D41.
    static uint32_t GaugeColour(float value);
    /// The impact line for the slope under the ball (radians), the club's scaled power range and the item's margin.
    static float ImpactLine(float slope, float powerRange, bool wideItem);
    /// The colour of a putt grid dot `rise` pixels below the first one (negative: above).
    static uint32_t PuttDotColour(float rise);
    /// The hole zone's colour for the angle between the aim and the cup.
    static uint32_t HoleZoneColour(float angle, bool powerShot);

    // The state that the messages and the update keep; the drawing and the tests read it.
    struct PuttRow {
        float y = 0;
        uint32_t colour = 0;
    };
    struct Blink {
        uint8_t count = 0;
        uint8_t state = 0;
        float clock = 0;
    };

    float aimAngle = 0;
    float updateNotice = 0;
    float shownClockAngle = 0, clockAngle = 0;
    uint32_t clockColour = kWhite;
    bool timeCircleShown = true;
    float timeBlinkClock = 0;
    uint32_t gaugeColour = 0;
    int32_t puttCupCell = 0, puttCells = kStartPuttCells;
    uint32_t holeZoneColour = kHoleZoneColour;
    float sweepPhase = 0;
    float puttFirstRow = 0;
    std::array<PuttRow, kMaxPuttCells + 1> puttRows{};
    uint32_t inputBits = 0; ///< 1: the gauge is live; 2: clicks on the gauge may start the swing.
    float windFade = 0;
    float lieFactor = 1;
    std::array<uint8_t, kLessonFlags> lessonFlags{};
    Blink blinkA, blinkB;
    int32_t lessonStep = -1;
    float viewHelpAlpha = 0;
    uint32_t lastViewState = 0;
    int32_t titleState = 2;
    uint8_t titleAlpha = 0;
    float titleX = 0, titleY = 0, titleClock = 0;
    float keyPointClock = 0;
    bool keyPointOpen = false;
    bool hudShown = true;
    bool topHoleShown = false, lieShown = false;
    float clubSwingAngle = 0, clubSwingPhase = 0;
    int32_t clubSwingDirection = 0;
    uint32_t clubEffectsOwner = 0;

    static constexpr uint32_t kInputGaugeLive = 1;
    static constexpr uint32_t kInputGaugeClicks = 2;

private:
    void SetAim(float angle);
    void OnNewShot();
    void OnLessonStep(bool started);
    void OnLessonFlag(int32_t mode);
    void AttachClubEffects();
    void RemoveClubEffects();
    const ClubModelEntry* CurrentClubModels() const;
    void LoadSprites(uint32_t phase, int mode);
    void LoadSheets(uint32_t phase, int mode);
    void PlaceWindModel();
    void OnResized();

    void StepLessonBlinks(float seconds);
    void StepLessonTitle(float seconds);
    void StepClubSwing(float seconds);
    void StepTimeCircle(float seconds);
    void StepViewHelp(float seconds);
    void StepHoleZone();
    void StepKeyPoint(float seconds);
    /// What the help window shows of the club, the lie and the spin marker.
    void TellHelpReadings(CHelpPopup& help);
    void StepHotRegions();
    void ClickPlayerBox(int slot, const CInputMap& input, ButtonState left);
    void OpenPracticeOptions();
    void StepImpactLine();
    bool CalipersShown() const;
    /// The cup's mark, where no spot, the dial nor an edge holds the pointer.
    PointerHit BeneathTheDial(const CMouseCursor& cursor) const;
    void AddRegion(const HotRegion& spot);
    void AddRegion(int id, const Rect& area) { AddRegion({id, area}); }
    void DrawClubChoice(VRenderView& view, float base);
    void DrawKeyHelp();
    void BuildPuttRows(int32_t cells, const float* heights);

    bool GatherFrame(ScreenFrame& frame) const;
    void DrawButtons(const ScreenFrame& frame);
    void DrawClubPicture(const ScreenFrame& frame);
    /// The club in hand, turning in a small 3D view of its own over the bottom left corner.
    void DrawClubView(const ScreenFrame& frame);
    void DrawGameClock(const ScreenFrame& frame);
    void DrawBaseCircle(const ScreenFrame& frame);
    void DrawTimeCircle(const ScreenFrame& frame);
    void DrawGauge(const ScreenFrame& frame);
    void DrawItemsRates(const ScreenFrame& frame);
    void DrawClubBar(const ScreenFrame& frame);
    void DrawClockIcon(const ScreenFrame& frame);
    void DrawSpinPoint(const ScreenFrame& frame);
    void DrawWidgets(const ScreenFrame& frame);
    void DrawLessons(const ScreenFrame& frame);
    void DrawCommandKeys(const ScreenFrame& frame);
    void DrawLastReadouts(const ScreenFrame& frame);
    /// The bonus panel's messages; false for any other.
    bool OnBonusMessage(const ActorMessage& message);

    CHudSprites m_sprites;
    std::unique_ptr<CSpriteAtlas> m_cameraSheet, m_clubSheet, m_clubMarkerSheet, m_lessonTitleSheet, m_keySheet,
        m_escapeHintSheet;
    std::unique_ptr<CHudWidgetGroup> m_widgets;
    std::unique_ptr<CConditionLine> m_conditionLine;
    std::unique_ptr<CHudWindMeters> m_windMeters;
    std::unique_ptr<CHudBarText> m_barText;
    std::unique_ptr<CHudClubIcon> m_clubIcon;
    std::unique_ptr<CHudGaugeDistance> m_spotReadout;
    std::unique_ptr<CHudImpactGrade> m_impactGrade;
    std::unique_ptr<CPlayerInfoPanel> m_playerPanel;
    std::unique_ptr<CRoundOptionMenu> m_optionMenu;
    std::unique_ptr<CHudShotBonus> m_shotBonus;
    std::unique_ptr<CHudSkinsResult> m_skinsResult;
    std::unique_ptr<CHudPlayerPanel> m_skinsPanel;
    std::unique_ptr<CHudCalipers> m_calipers;
    std::unique_ptr<CWindIndicator> m_windIndicator;
    WindowRef<FrForm> m_trainingDialog;
    std::array<HotRegion, kRegionCount> m_regions{};
    size_t m_regionCount = 0;
    VModel* m_windModel = nullptr; ///< Given back through the resource manager.
    std::unique_ptr<VFont> m_digitsFont;
    std::array<const VDib*, 3> m_rateLayouts{};
    std::array<float, 3> m_rates{};
    VFontBase* m_textFont = nullptr;
    std::string m_gameTitle; ///< The tournaments' title over their clock, made once a match record answers.
};
