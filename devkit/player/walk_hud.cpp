// What the walk's round looks at on the HUD: each picture is held against what it must show, part of the screen by
// part, so that a HUD piece that is not drawn stops the walk. The pieces' places are the HUD's own.
#include "app/app_state.h"

#include "app/pointer/mouse_cursor.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/object.h"
#include "devkit/player/walk.h"
#include "round/widgets/running_round.h"

#include "devkit/player/layout_faults.h"
#include "gamedata/game_info.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "round/data/item_window_messages.h"
#include "round/data/round_document.h"
#include "round/hud/hole_start.h"
#include "round/hud/hud_widgets.h"
#include "round/hud/item_window.h"
#include "round/hud/letter.h"
#include "round/hud/screen.h"
#include "round/hud/shot_bonus_panel.h"
#include "round/rules/golf_rule.h"
#include "round/rules/golf_task.h"
#include "round/widgets/help_popup.h"
#include "round/widgets/player_icons.h"
#include "round/widgets/round_overlays.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

constexpr uint32_t kPureWhite = 0xFFFFFF;
/// The colours of the sample's HUD pictures (content/palette.xml).
constexpr uint32_t kBlueLight = 0x6CC4FF, kGreenLight = 0x8FE064, kRed = 0xE5484D, kNavy = 0x1F4275;
/// The stamp's red as the boxes dim it.
constexpr uint32_t kStampRed = 0x783030;
constexpr uint32_t kHelpPaper = 0xFFF8E0, kEmoticonRim = 0x7A4A12, kMist = 0xE3F0FB, kBlueDark = 0x155A9E;
constexpr uint32_t kGreyLight = 0xC3D1DF, kPaper = 0xF7FBFF;
/// The game clock frame's gold, as its opacity shows it.
constexpr uint32_t kClockGold = 0xDCB428;

template <class Actor>
Actor* Find(std::string_view name)
{
    CGolfTask* task = CurrentGolfTask();
    return task ? ObjectCast<Actor>(task->FindActor(name)) : nullptr;
}

bool Near(const uint8_t* bgr, uint32_t rgb, int tolerance)
{
    return std::abs(bgr[2] - static_cast<int>(rgb >> 16 & 0xFF)) <= tolerance &&
           std::abs(bgr[1] - static_cast<int>(rgb >> 8 & 0xFF)) <= tolerance &&
           std::abs(bgr[0] - static_cast<int>(rgb & 0xFF)) <= tolerance;
}

} // namespace

int Walk::Sight::Count(const VDib& picture) const
{
    const int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
    const int x1 = std::min(picture.Width(), static_cast<int>(std::ceil(area.Right())));
    const int y1 = std::min(picture.Height(), static_cast<int>(std::ceil(area.Bottom())));
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += Near(picture.PixelAt(x, y), rgb, tolerance) ? 1 : 0;
    return count;
}

void Walk::Photograph(std::string_view name, std::initializer_list<Sight> sights, bool settle)
{
    if (std::find(m_photographed.begin(), m_photographed.end(), name) != m_photographed.end())
        return;
    m_photographed.emplace_back(name);
    if (settle)
        m_player.Wait(kSettleMs);
    // A picture that is neither kept nor looked at is not taken: the screen's copy is a frame's worth of memory
    // that the game itself never holds, and the benchmarks measure the game. A game that draws nothing has no
    // pictures to look at; the walk that keeps them draws. The texts are checked after it, in a frame of their own.
    if (m_folder.empty() && (sights.size() == 0 || !m_player.Draws())) {
        CheckTheLayout(name);
        return;
    }
    const VDib picture = m_player.Capture();
    if (!m_folder.empty())
        ScriptedPlayer::SavePng(FormatText("%s/%02d-%s.png", m_folder, m_photographed.size(), name), picture);
    for (const Sight& sight : sights) {
        const int count = sight.Count(picture);
        Log("Walk: the picture %s shows %d pixels of %s", std::string(name), count, std::string(sight.what));
        if (count < sight.least)
            throw std::runtime_error(
                FormatText("the picture %s does not show %s (%d of %d pixels)", name, sight.what, count, sight.least));
    }
    CheckTheLayout(name);
}

void Walk::CheckTheLayout(std::string_view screen)
{
    FrManager* manager = GetUIManager();
    if (!manager)
        return;
    std::vector<FrDrawnText> drawn;
    manager->GetRenderer().RecordTexts(&drawn);
    m_player.Wait(1); // a frame
    manager->GetRenderer().RecordTexts(nullptr);
    for (const TextFault& fault : FindTextFaults(*manager, drawn)) {
        if (IsMeant(fault))
            continue;
        Log("Walk: on the screen %s %s", std::string(screen), fault.Describe());
        ++m_layoutFaults;
    }
    for (const ButtonFault& fault : FindButtonFaults(*manager)) {
        Log("Walk: on the screen %s %s", std::string(screen), fault.Describe());
        ++m_layoutFaults;
    }
}

bool Walk::IsMeant(const TextFault& fault)
{
    // The one-line board scrolls its lines in and out through its strip.
    constexpr std::string_view kScrolledThrough[] = {"onelineview"};
    return fault.kind == TextFault::Kind::Cut &&
           std::ranges::find(kScrolledThrough, fault.control) != std::end(kScrolledThrough);
}

// The pieces of the HUD, each where the screen draws it.

Walk::Sight Walk::GaugeFill()
{
    const RoundDocument& round = *RunningRound();
    const float base = CScreen::BaseLine();
    return {"the gauge's power",
            {CScreen::kGaugeLeft, base + 1, round.gauge.gaugeCursor - CScreen::kGaugeLeft - 6, 7},
            kBlueLight,
            150};
}

void Walk::PhotographPuttingGrid()
{
    const CScreen* screen = Find<CScreen>("Screen");
    if (!screen)
        return;
    // Each row's dot in its own colour, and the cup's cell of the gauge.
    const int cells = std::clamp(screen->puttCells, 1, CScreen::kMaxPuttCells);
    const float cell = CScreen::kGaugeLength / static_cast<float>(cells);
    const float base = CScreen::BaseLine();
    const auto dot = [&](int i) {
        const CScreen::PuttRow& row = screen->puttRows[static_cast<size_t>(i)];
        return Sight{"a dot of the putting grid",
                     {(static_cast<float>(i) - 0.5f) * cell + CScreen::kGaugeLeft - 1, row.y, 3, 3},
                     row.colour & 0xFFFFFF,
                     6,
                     40};
    };
    Photograph("putting-grid", {dot(1), dot(cells / 2), dot(cells),
                                Sight{"the cup's cell of the putting gauge",
                                      {CScreen::kGaugeLeft + static_cast<float>(screen->puttCupCell) * cell + 1,
                                       base - 9, cell - 2, 17},
                                      screen->holeZoneColour & 0xFFFFFF,
                                      20,
                                      90}});
}

void Walk::PhotographConditionRing()
{
    const float base = CScreen::BaseLine();
    // The ring's segments about the ball's view, which carry the lie's percentage off the tee and the green.
    Photograph("condition-ring", {Sight{"the condition ring", {8, base - 40, 100, 90}, 0x3CF0A0, 80, 70}});
}

void Walk::WatchTheRoundsHud()
{
    const RoundDocument* round = RunningRound();
    const CGolfRule* rule = Find<CGolfRule>("GolfRule");
    if (!round || !rule)
        return;
    const uint8_t own = rule->context.ownSlot;

    // The hole's result over the own golfer once the ball is holed.
    if (const CLetter* letters = Find<CLetter>("Letter");
        letters && letters->Current() && letters->state == CLetter::kHolding && round->currentSlot == own) {
        const CLetter::Letter& letter = *letters->Current();
        const bool birdie = letter.key == "버디"_ko, par = letter.key == "파"_ko;
        if (birdie || par)
            Photograph("letter", {Sight{"the hole's result", letter.place, birdie ? kGreenLight : kBlueLight, 300}},
                       false);
    }

    // The own shot's bonuses, counted into the readouts.
    if (const CScreen* screen = Find<CScreen>("Screen"); screen && screen->ShotBonus() && round->currentSlot == own) {
        const CHudShotBonus& panel = *screen->ShotBonus();
        for (size_t n = 0; n < kShotBonusKinds; ++n) {
            const CHudShotBonus::Cell& cell = panel.CellOf(static_cast<ShotBonusKind>(n));
            if (cell.state != CHudShotBonus::kCounting)
                continue;
            const float width = static_cast<float>(GetAppState().GetScreenWidth());
            const Sight name{"a counted bonus's name", {width - 330, cell.y - 24, 330, 30}, kPureWhite, 40, 30};
            Photograph("bonus-counting", {name}, false);
            break;
        }
    }

    // The guest's emoticon over its golfer while it holds the turn, and its box's stamp once it holed out.
    const uint8_t guest = own == 0 ? 1 : 0;
    if (guest >= round->players.size())
        return;
    const CPlayerIcons* icons = CPlayerIcons::Of(RunningRound());
    if (icons && round->currentSlot == guest) {
        const CPlayerIcons::Slot& tag = icons->GetSlot(guest);
        if (tag.emoticon >= 4 && tag.depth >= 0) {
            const float d = tag.fromCamera.Length();
            const Rect cell{tag.screenX - 60 - 200 / d, tag.screenY - 52 - 800 / d, 64, 64};
            Photograph("guest-emoticon", {Sight{"the guest's emoticon", cell, kEmoticonRim, 20, 40}}, false);
        }
    }
    if (round->players[guest].state == 1 && round->currentSlot == own && round->stateBits == RS_AIM)
        Photograph("box-stamp", {Sight{"the guest's hole-out stamp", {0, 110, 200, 100}, kStampRed, 200, 20}});
}

/// In the first own aim: the help over the gauge, the item window opened and an item used through the server, and
/// the chat panel.
void Walk::TourTheHud()
{
    CScreen* screen = Find<CScreen>("Screen");
    if (!screen)
        throw std::runtime_error("the round has no screen");
    const auto regionRect = [&](int id) -> std::optional<Rect> {
        for (const HotRegion& region : screen->HotRegions())
            if (region.id == id)
                return region.area;
        return std::nullopt;
    };

    // The help of the gauge, from its hot region.
    const std::optional<Rect> gauge = regionRect(5);
    if (!gauge)
        throw std::runtime_error("the gauge has no hot region");
    m_player.PointAt(gauge->Centre());
    m_player.WaitUntil("the gauge's help", [] {
        const CHelpPopup* help = CHelpPopup::Of(RunningRound());
        return help && help->ShownEntry() >= 0;
    });
    const CHelpPopup& help = *CHelpPopup::Of(RunningRound());
    Photograph("gauge-help", {Sight{"the help's paper over the gauge",
                                    {GetAppState().GetScreenWidth() - 168.0f, help.Top(), 160, help.BodyHeight() + 16},
                                    kHelpPaper,
                                    300,
                                    12}});

    // The item key opens the window, and the first item that may be used here goes to the server, whose answer
    // arms it over the golfer.
    m_player.Tap('I');
    m_player.WaitUntil("the item window's slots", [&] {
        return GetItemWindowState(RunningRound()) == ItemWindowState::Open && regionRect(CItemWindow::kRegionStrip);
    });
    const std::optional<Rect> strip = regionRect(CItemWindow::kRegionStrip);
    const Rect window{0, strip->y - 11, strip->Right() + 10, 72};
    Photograph("item-window", {Sight{"the item window's strip", window, kNavy, 600, 24}});
    UseAnItem("item-used-online");

    // The chat panel, from the main form's record button.
    m_player.Click("record");
    FrWnd& panel = m_player.WaitFor("chat_func");
    const Rect place = panel.GetScreenRect();
    Photograph("chat-panel", {Sight{"the chat panel's report button", place, kRed, 300, 40}});
    m_player.Click("chat_func.closedlg");
    m_player.WaitUntil("the chat panel to close", [] { return !GetUIManager()->FindVisibleControl("chat_func"); });
}

void Walk::OpenTheItemWindowAndUseAnItem(std::string_view picture)
{
    const CScreen* screen = Find<CScreen>("Screen");
    if (!screen)
        throw std::runtime_error("the round has no screen");
    m_player.Tap('I');
    m_player.WaitUntil("the item window's slots", [&] {
        const auto regions = screen->HotRegions();
        return GetItemWindowState(RunningRound()) == ItemWindowState::Open &&
               std::any_of(regions.begin(), regions.end(),
                           [](const HotRegion& region) { return region.id == CItemWindow::kRegionStrip; });
    });
    UseAnItem(picture);
}

void Walk::UseAnItem(std::string_view picture)
{
    RoundDocument& round = *RunningRound();
    CScreen* screen = Find<CScreen>("Screen");
    const CItemWindow* window = Find<CItemWindow>(kItemWindowActor);
    const PlayerRoundRecord* player = round.GetPlayer(round.currentSlot);
    const UserInfoRecord* entry = m_player.Game().room.Slot(round.currentSlot);
    if (!screen || !window || !player || !entry)
        throw std::runtime_error("no items to use");
    std::optional<Rect> strip;
    for (const HotRegion& region : screen->HotRegions())
        if (region.id == CItemWindow::kRegionStrip)
            strip = region.area;
    int slot = 0;
    while (slot < std::min<int>(player->hasItems, CItemWindow::kSlots) &&
           !window->CanUseItem(entry->selection.items[static_cast<size_t>(slot)]))
        ++slot;
    if (!strip || slot >= std::min<int>(player->hasItems, CItemWindow::kSlots))
        throw std::runtime_error("no item that may be used here");
    const ItemTypeId item = entry->selection.items[static_cast<size_t>(slot)];
    m_player.ClickAt(
        {CItemWindow::kLeft + CItemWindow::kSlotWidth * (static_cast<float>(slot) + 1.5f), strip->Centre().y});
    m_player.WaitUntil("the item in use",
                       [&] { return RunningRound()->GetPlayer(round.currentSlot)->armedItem == item; });
    m_player.WaitUntil("the item window to close",
                       [] { return GetItemWindowState(RunningRound()) == ItemWindowState::Closed; });
    // The bubble's place once the camera has settled.
    m_player.Wait(kSettleMs);
    const CPlayerIcons::Slot& tag = CPlayerIcons::Of(RunningRound())->GetSlot(round.currentSlot);
    const float d = std::max(tag.fromCamera.Length(), 1.0f);
    Log("Walk: item %08x used; its bubble at (%.0f, %.0f)", item, tag.screenX - 60 - 200 / d,
        tag.screenY - 52 - 800 / d);
    Photograph(picture,
               {Sight{"the item's bubble over the golfer",
                      {tag.screenX - 60 - 200 / d, tag.screenY - 52 - 800 / d, 64, 64},
                      kPureWhite,
                      300,
                      10}},
               false);
}

bool Walk::Photographed(std::string_view name) const
{
    return std::find(m_photographed.begin(), m_photographed.end(), name) != m_photographed.end();
}

void Walk::WatchTheClockRunDown()
{
    const CScreen* screen = Find<CScreen>("Screen");
    if (!screen || RunningRound()->roundTimeMs == 0)
        return;
    constexpr uint32_t kWarningMs = 10'000, kFrameMs = 20;
    m_player.WaitUntil("the shot clock's last ten seconds",
                       [] { return RunningRound()->roundTimeMs < kWarningMs - 2'000; });
    m_player.WaitUntil(
        "the clock's circle lit", [&] { return screen->timeCircleShown; }, kWarningMs);
    m_player.Frame(kFrameMs);
    const VDib lit = m_player.Draws() ? m_player.Capture() : VDib();
    m_player.WaitUntil(
        "the clock's circle to blink off", [&] { return !screen->timeCircleShown; }, kWarningMs);
    m_player.Frame(kFrameMs);
    if (!m_player.Draws() && m_folder.empty()) {
        m_photographed.insert(m_photographed.end(), {"clock-under-10s", "clock-blinked"});
        return;
    }
    const VDib off = m_player.Capture();

    // The circle's rim, outside the ball's view: what the blink takes away there is the clock's slice.
    const float base = CScreen::BaseLine();
    const Vec2 centre{58, base + 4};
    constexpr float kInner = 33, kOuter = 45;
    int blinked = 0;
    for (int y = static_cast<int>(centre.y - kOuter); y <= static_cast<int>(centre.y + kOuter); ++y)
        for (int x = static_cast<int>(centre.x - kOuter); x <= static_cast<int>(centre.x + kOuter); ++x) {
            const float r = std::hypot(static_cast<float>(x) - centre.x, static_cast<float>(y) - centre.y);
            if (r < kInner || r > kOuter || x < 0 || y < 0 || x >= lit.Width() || y >= lit.Height())
                continue;
            const uint8_t* a = lit.PixelAt(x, y);
            const uint8_t* b = off.PixelAt(x, y);
            blinked += std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])}) > 40 ? 1 : 0;
        }
    Log("Walk: the shot clock's blink changes %d pixels of its circle", blinked);
    for (const auto& [name, picture] : {std::pair{"clock-under-10s", &lit}, std::pair{"clock-blinked", &off}}) {
        m_photographed.emplace_back(name);
        if (!m_folder.empty())
            ScriptedPlayer::SavePng(FormatText("%s/%02d-%s.png", m_folder, m_photographed.size(), name), *picture);
    }
    if (blinked < 250)
        throw std::runtime_error(FormatText("the shot clock's circle does not blink (%d pixels)", blinked));
}

/// In a practice round's own aim: its options from their icon and a page of the caddie's guide book.
void Walk::TourThePractice()
{
    const Rect icon{0, 245, 32, 32};
    m_player.ClickAt(icon.Centre());
    FrWnd& options = m_player.WaitFor("training.ok");
    const Rect form = options.GetParent()->GetScreenRect();
    Photograph("practice-options", {Sight{"the practice options' wells", form, kMist, 2000, 6}});
    m_player.Click("training.ok");
    m_player.WaitUntil("the practice options to close",
                       [] { return !GetUIManager()->FindVisibleControl("training.ok"); });

    m_player.Click("caddiebook");
    FrWnd& page = m_player.WaitFor("guide_book.content");
    Photograph("guide-book", {Sight{"the guide book's page", page.GetScreenRect(), kBlueDark, 400, 30}});
    m_player.Tap(Key::kEscape);
    m_player.WaitUntil("the guide book to close",
                       [] { return !GetUIManager()->FindVisibleControl("guide_book.content"); });
}

/// While a Zel battle runs: the hole's banner with the pot and the five stamp coins, and the skins board at the
/// hole's end.
void Walk::LookAtTheZelBattle()
{
    const CScreen* screen = Find<CScreen>("Screen");
    const RoundDocument* round = RunningRound();
    if (!screen || !round || !screen->Widgets())
        return;
    const CHudHoleStart& banner = screen->Widgets()->HoleStart();
    const float width = static_cast<float>(GetAppState().GetScreenWidth());
    if (banner.GetState() == CHudHoleStart::kShowing && banner.AlphaB() >= 255) {
        const Rect coins{(width - 250) * 0.5f, 250, 250, 64};
        Photograph("zel-battle-banner", {Sight{"the stamp coins", coins, kGreyLight, 500, 16}}, false);
    }
    if (round->stateBits == RS_SCORE_BOARD)
        if (const FrWnd* board = GetUIManager()->FindVisibleControl("score_skins"))
            Photograph("skins-result", {Sight{"the skins board's paper", board->GetScreenRect(), kPaper, 20000, 4}});
}

/// In a tournament's round: the game clock at the bottom of the screen, its frame and its minutes and seconds.
void Walk::PhotographTournamentClock()
{
    const float width = static_cast<float>(GetAppState().GetScreenWidth());
    const float height = static_cast<float>(GetAppState().GetScreenHeight());
    Photograph("tournament-clock",
               {Sight{"the game clock's frame", {width / 2 - 87, height - 32, 256, 32}, kClockGold, 300, 24},
                Sight{"the game clock's time", {width / 2 + 37, height - 20, 64, 20}, kPureWhite, 20, 40}});
}
