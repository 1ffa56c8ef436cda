/*
 * Serves the controls that the shop's pages have in common and gives the pages setters for the
 * stat bars and the name. The constructor registers nearly the same handlers for each page in
 * kShopPages, and the controls of all these screens are bound into the same members. Balances and
 * equipment are read from the game at each draw, while the level picture and the place are set
 * when their controls are created. The setters pass over missing controls, so callers needn't know
 * a page's layout.
 */
#include "shop/pages/shop_frame.h"

#include "base/encoding.h"
#include "community/user_info/user_info_manager.h"
#include "dialogs/options/option_dialog.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/levels.h"
#include "gamedata/lobby/lobby_state.h"
#include "screens/leave_to_lobby.h"
#include "screens/preview_stage.h"
#include "screens/top_bar.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"

namespace {

// The index is the stat's number, shared by both tables, StatLabel, m_bars, m_texts and the club
// set's statBonus and maxStats. A change of order here must be made in all of them.
constexpr std::array<std::string_view, ShopFrame::kStats> kBarNames = {"powerbar", "controlbar", "impactbar", "spinbar",
                                                                       "curvebar"};
constexpr std::array<std::string_view, ShopFrame::kStats> kTextNames = {"epower", "econtrol", "eimpact", "espin",
                                                                        "ecurve"};
// The ranges differ, so equal values fill the bars differently: 15 is 30% of the power bar and
// half of each other bar.
constexpr int kPowerBarTop = 50;
constexpr int kOtherBarTop = 30;

/// The page buttons, and the page each shows.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kPageButtons = {{
    {"character_shop", ShopPageName::kCharacters},
    {"caddie_shop", ShopPageName::kCaddies},
    {"item_shop", ShopPageName::kItems},
    {"skin_shop", ShopPageName::kSkins},
}};

// The selection keeps a caddie by serial while the strip wants its id, so the inventory is
// searched for it. With serial 0 or a serial that isn't owned, the strip's caddie stays at its
// default.
EquipmentStrip CurrentEquipment(CGameInfo& game)
{
    const SelectionBlock& selection = game.user.selection;
    EquipmentStrip items{
        .character = game.GetCurrentEquip().characterId, .clubSet = selection.clubSetId, .ball = selection.ballId};
    const auto caddie = game.inventory.caddies.find(selection.caddieSerial);
    if (selection.caddieSerial != 0 && caddie != game.inventory.caddies.end())
        items.caddie = caddie->second.caddieId;
    return items;
}

} // namespace

// An index out of range gives an empty string and not null, so the result can go straight into a
// "%s".
const char* StatLabel(size_t stat)
{
    const char* const names[] = {"파워"_ko, "컨트롤"_ko, "정확도"_ko, "스핀"_ko, "커브"_ko};
    return stat < std::size(names) ? GetLocalText(names[stat]) : "";
}

ShopFrame::ShopFrame(CShopMain& shop) : ShopPiece(shop)
{
    for (const std::string_view page : kShopPages)
        BindControls(page);
}

void ShopFrame::BindControls(std::string_view page)
{
    auto on = m_main.AddEvents(this, page);
    on.Draw("zel", [this](FrArea& area) { DrawBalance(m_main.Digits(), area, Game().user.stats.zel); });
    on.Draw("cookie", [this](FrArea& area) { DrawBalance(m_main.Digits(), area, Game().user.stats.cookies); });
    on.Created("level", [this](FrArea& area) { area.SetImage(GetLevelImageName(Game().user.stats.level)); });
    on.Created("site", [this](FrWnd& site) {
        const LobbyState& lobby = Game().lobby;
        // With neither a server nor a channel name, the control keeps the text it was created
        // with.
        if (!lobby.currentServer.name.Empty() || !lobby.currentChannel.name.Empty())
            site.SetText(DescribeSite(Game()));
    });
    on.Created("chatview", [this](FrEdit& line) { m_main.Notices().Bind(line); });
    on.Created("cart_item", [](FrWnd& cart) { cart.Show(false); });
    on.Bind("pet", m_previewArea, [this](FrWnd& area) {
        area.SetHoverEvents(true, 0);
        m_main.Preview().BindArea(area);
    });
    // The skin page handles this control's drawing itself, because it has to render the preview
    // between its background and its frame.
    if (page != ShopPageName::kSkins)
        on.Draw("pet", [this] { m_main.Preview().Render(); });
    on.Created("pet_load", [this](FrGaugeBar& gauge) { m_main.Preview().BindGauge(gauge); });
    for (size_t stat = 0; stat < kStats; ++stat) {
        on.Bind(kBarNames[stat], m_bars[stat],
                [stat](FrGaugeBar& bar) { bar.SetRange(0, stat == 0 ? kPowerBarTop : kOtherBarTop); });
        on.Bind(kTextNames[stat], m_texts[stat]);
    }
    on.Bind("name", m_name);

    for (const auto& [button, target] : kPageButtons) {
        // The page's own button is only marked as selected and gets no click handler, so it can't
        // switch to the page already shown.
        if (target == page)
            on.Created(button, [](FrButton& own) { own.SetState(FrButtonState::Selected); });
        else
            on.Click(button, [this, target = target] { m_main.SwitchPage(target); });
    }
    on.Click("my_room", [this] { m_main.LeaveToMyRoom(); });
    on.Click("close", [this] { LeaveToLobby(Game()); });
    on.Created("option", [](FrButton& button) {
        button.SetClickSound("ui_desktop_icon_click");
        button.SetHoverEvents(true, 0);
    });
    on.Click("option", &ShopFrame::OpenOptions);
    on.Click("myinfo", [this] { ShowUserInfo(Game().OwnUserId()); });
    on.Click("cash_charge", [this] { m_main.OpenTopUp(); });
    on.Draw("equips", [this](FrArea& area) { DrawEquipmentStrip(area, CurrentEquipment(Game())); });
}

// A reference still set would make OpenOptions return at once on the next page.
void ShopFrame::OnPageChange(std::string_view)
{
    m_options = nullptr;
}

void ShopFrame::OpenOptions(FrButton& button)
{
    // The dialog is modeless, so the button can be clicked again while it is open; this keeps it
    // to one dialog until the closing callback resets the reference.
    if (m_options)
        return;
    auto* dialog = CreateDialog<FrOptionDlg>(&m_main, "option", Game(), Services());
    if (!dialog)
        return;
    m_options = dialog;
    dialog->SetInRound(false);
    dialog->Open([this] { m_options = nullptr; }, FrOpen::kEscapeCancels | FrOpen::kModeless | FrOpen::kKeepZoomOrigin);
    dialog->SetTransitionOrigin(button.GetScreenRect());
}

void ShopFrame::SetStatBar(size_t stat, float value, float extra, std::string_view text)
{
    if (stat >= kStats)
        return;
    if (FrGaugeBar* bar = m_bars[stat]) {
        bar->SetValue(value);
        bar->SetPreview(extra);
    }
    if (FrEdit* edit = m_texts[stat]) {
        edit->Clear();
        edit->InsertText(text);
    }
}

// Values are cleared even when the bars are to be hidden, so they come back empty. Visibility is
// set for each control on its own, since a layout may lack a bar or its text.
void ShopFrame::ResetStatBars(bool show)
{
    for (size_t stat = 0; stat < kStats; ++stat) {
        SetStatBar(stat, 0, 0, {});
        if (m_bars[stat])
            m_bars[stat]->Show(show);
        if (m_texts[stat])
            m_texts[stat]->Show(show);
    }
}

void ShopFrame::SetName(std::string_view name)
{
    if (m_name)
        m_name->SetText(name);
}
