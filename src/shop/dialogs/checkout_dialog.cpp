/*
 * Shows the cart's lines with a price for each, keeps the totals in step with period and quantity,
 * and sends the purchase once the player confirms. The shop fills the lines first and then calls
 * SetMoney, which settles the periods, fills the list and sums the prices. Drawing a rented row
 * also places and fills its period combo box. A change of period or quantity passes through
 * SetQuantity, which updates the money texts and the number field together. OnCheckout checks the
 * whole cart and acts on the verdict, and only OnBuy sends the packet.
 */
#include "shop/dialogs/checkout_dialog.h"

#include "base/encoding.h"
#include "base/object_factory.h"
#include "base/text.h"
#include "dialogs/caddie_info_dialog.h"
#include "dialogs/item_rows.h"
#include "dialogs/web_popup.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "net/packet_writer.h"
#include "shop/dialogs/shop_dialog_rows.h"
#include "task/messages/actor_messages.h"
#include "task/messages/shop_messages.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_box.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

REGISTER_CLASS_WITH(FrCheckoutDlg, CGameInfo);

namespace {

constexpr Vec2 kTermLine{90, 74};
constexpr Vec2 kOwnedNote{230, 74};
constexpr Vec2 kOwnedCount{90, 94};
constexpr Vec2 kSalePeriodLine{90, 94};
constexpr Vec2 kPeriodChooser{160, 70};
constexpr float kGap = 5;
/// The days after which a caddie with a fee asks to be hired again.
constexpr int kCaddieTermDays = 30;
/// The period that a decoration starts at.
constexpr int kDecorationStartPeriod = 2;

} // namespace

FrCheckoutDlg::FrCheckoutDlg(CGameInfo& game) : m_game(game)
{
    auto on = AddEvents(this);
    on.Bind("checkout", m_checkout);
    on.Bind("cart", m_cart, [](FrListBox& cart) { cart.SetFocus(); });
    m_money.Bind(on);
    m_quantityControls.Bind(on);
    on.Bind("days", m_slots[0].combo);
    on.Bind("days2", m_slots[1].combo);
    on.Click("checkout", &FrCheckoutDlg::OnCheckout);
    on.Draw("cart", &FrCheckoutDlg::DrawLine);
    on.Enter("num", [] { return false; });
    on.Click("num_prev", [this] {
        if (m_quantity > 1)
            SetQuantity(m_quantity - 1);
    });
    on.Click("num_next", [this] {
        if (m_quantity < kMaxCheckoutQuantity)
            SetQuantity(m_quantity + 1);
    });
    on.Event("days", FrEvent::LeftPressed, [this] { OnPeriodChosen(0); });
    on.Event("days2", FrEvent::LeftPressed, [this] { OnPeriodChosen(1); });
}

// The periods are settled before UpdateTotals, because the unit prices depend on them. Calling
// this again rebuilds the list and hides both period combo boxes until their rows are drawn.
void FrCheckoutDlg::SetMoney(int64_t ownZel, int64_t ownCookies)
{
    const CGameDataTables& tables = GetGameDataTables();
    if (m_cart)
        m_cart->Clear();
    for (size_t index = 0; index < m_lines.size(); ++index) {
        CheckoutLine& line = m_lines[index];
        if (!line.item)
            continue;
        if (const RentalPrices* prices = FindRentalPrices(tables, line.item->id))
            line.period = FirstOfferedPeriod(*prices, line.period);
        if (m_cart)
            m_cart->AddItem(static_cast<int>(index));
    }
    // The combo boxes are only marked here; the first draw of a rented row fills and shows its
    // box.
    for (PeriodSlot& slot : m_slots) {
        slot.combo.Show(false);
        slot.needsFill = true;
        slot.line = -1;
    }
    UpdateTotals(ownZel, ownCookies, true);
    // This comes after UpdateTotals, which writes 1 into the number field and would overwrite the
    // start quantity.
    SetUpQuantityControls();
}

void FrCheckoutDlg::SetUpQuantityControls()
{
    const CGameDataTables& tables = GetGameDataTables();
    // The unit count of a single Item is its quantity; with further lines the quantity does not apply.
    if (const int start = StartQuantity(tables, m_lines); start > 1)
        m_quantityControls.Show(start);
    const bool offered = OffersQuantity(tables, m_lines);
    // `front()` is reached only when a quantity is offered, so an empty cart does not get that
    // far.
    m_quantityControls.Place(offered, offered && IsCookiePriced(*m_lines.front().item));
}

void FrCheckoutDlg::Update(float dt)
{
    FrForm::Update(dt);
    PollQuantity();
}

void FrCheckoutDlg::PollQuantity()
{
    // A closing dialog no longer takes numbers from its field.
    if (IsClosing())
        return;
    if (const std::optional<int> typed = m_quantityControls.TypedOtherThan(m_quantity))
        SetQuantity(*typed);
}

// The balances are used only with `refreshTexts`, which is why the period changes pass zeros. The
// quantity goes back to 1 each time.
void FrCheckoutDlg::UpdateTotals(int64_t ownZel, int64_t ownCookies, bool refreshTexts)
{
    m_totals = SumUnitPrices(GetGameDataTables(), m_lines);
    if (refreshTexts)
        m_money.ShowTotals(m_totals, ownZel, ownCookies);
    SetQuantity(1);
}

void FrCheckoutDlg::SetQuantity(int n)
{
    // Every change of quantity ends here, so the clamped number is what the money texts, the field
    // and `m_quantity` all hold.
    m_quantity = ClampQuantity(n, kMaxCheckoutQuantity);
    m_money.ShowQuantity(m_game, m_totals, m_quantity, /*cookiesAtNoPrice=*/true);
    m_quantityControls.Show(m_quantity);
}

// Drawing

void FrCheckoutDlg::DrawLine(FrListBox& list, const FrListItem& row)
{
    // A negative index turns into a huge one in the cast, so the single range check covers both
    // ends.
    const auto index = static_cast<size_t>(row.data.AsInt());
    if (index >= m_lines.size() || !m_lines[index].item)
        return;
    CheckoutLine& line = m_lines[index];
    const ItemBaseData& item = *line.item;
    const CGameDataTables& tables = GetGameDataTables();
    FrManager& manager = GetManager();
    FrRenderer& renderer = list.GetRenderer();
    const Vec2 at = row.Position();

    DrawShopRowIcon(renderer, manager, at, item, /*dyeAtCorner=*/false);
    const std::string_view note = item.SaleKind() == ItemSaleKind::BuyOnly ? GetLocalText("(구입전용)"_ko) : "";
    DrawShopRowName(m_game, renderer, at, item, note);
    DrawShopRowPrice(renderer, at, item, UnitPrice(tables, item, line.period), /*gift=*/false);

    const float wordEnd = DrawLevelLine(renderer, manager, at + kShopRowLevel, item);
    // The note follows the level text and appears only where that text was drawn and the player's
    // level does not fit.
    if (wordEnd > 0 && CheckLevel(item, m_game.user.stats.level) != LevelFit::Fits)
        DrawRowText(renderer, {wordEnd + kGap, at.y + kShopRowLevel.y}, GetLocalText("(구입불가)"_ko), kRowRed);

    const ItemType type = ItemTypeOf(item.id);
    if (type == ItemType::Caddie) {
        const float label = DrawRowText(renderer, at + kTermLine, GetLocalText("사용기간:"_ko), kRowBlack);
        const CaddieData* caddie = tables.FindCaddie(item.id);
        // A caddie without a record gets the 30-day term as well; only a record with a fee of 0
        // reads as unlimited.
        const std::string term = !caddie || caddie->rehireFee != 0
                                     ? FormatLocal("구입일로부터 %d일 후 재고용"_ko, kCaddieTermDays)
                                     : std::string(GetLocalText("무제한"_ko));
        DrawRowText(renderer, at + kTermLine + Vec2{label + kGap, 0}, term, kRowRed);
        if (line.owned != 0)
            DrawRowText(renderer, at + kOwnedCount, FormatLocal(" (이미 가진 아이템 수 %d)"_ko, line.owned), kRowRed);
    } else if (IsRentedType(item.id)) {
        DrawRowText(renderer, at + kTermLine, GetLocalText("사용기간:"_ko), kRowBlack);
        if (line.owned != 0)
            DrawRowText(renderer, at + kOwnedNote, GetLocalText("(이미 소유중)"_ko), kRowRed);
        DrawPeriodChooser(row, line, at);
    }
    DrawShopRowSalePeriod(renderer, at + kSalePeriodLine, item);
}

// Runs while a rented row is drawn, so the combo box moves with its row. `line` must be an element
// of `m_lines`, because its index is worked out from its address.
void FrCheckoutDlg::DrawPeriodChooser(const FrListItem& row, CheckoutLine& line, Vec2 at)
{
    const int rowIndex = m_cart ? m_cart->IndexOf(&row) : 0;
    // Neighbouring rows get different boxes: rows 0 and 1 use slots 0 and 1, and row 2 uses slot 0
    // again. A row that is not found counts as row 0.
    PeriodSlot& slot = m_slots[static_cast<size_t>(std::max(rowIndex, 0)) % m_slots.size()];
    slot.line = static_cast<int>(&line - m_lines.data());
    FrComboBox* combo = slot.combo;
    if (!combo)
        return;
    combo->SetPosition(at + kPeriodChooser);
    // The position is set on every draw but the contents only once after SetMoney, so a redraw
    // does not undo the player's choice.
    if (!slot.needsFill)
        return;
    slot.needsFill = false;
    const RentalPrices* prices = FindRentalPrices(GetGameDataTables(), line.item->id);
    combo->ClearItems();
    const bool decoration = ItemTypeOf(line.item->id) == ItemType::CaddieItem;
    // Without rental prices the list stays empty. Decorations have their own rule for which
    // periods are offered; for other items a price of 0 means the period is not offered.
    for (size_t period = 0; prices && period < kRentalDays.size(); ++period) {
        const bool offered = decoration ? CheckoutOffersDecorationPeriod(*prices, period) : (*prices)[period] != 0;
        if (offered)
            combo->AddString(RentalPeriodText(period));
    }
    // A decoration's period is set here, after SetMoney has already summed the prices, so the
    // totals have to be worked out again.
    if (decoration) {
        line.period = kDecorationStartPeriod;
        combo->SetLineText(1, RentalPeriodText(kDecorationStartPeriod));
        combo->Show(true);
        UpdateTotals(0, 0, false);
    } else {
        combo->SetLineText(1, RentalPeriodText(static_cast<size_t>(line.period)));
        combo->Show(true);
    }
}

// The slot knows its line only once a row has been drawn with it; until then the index is -1 and
// the choice is ignored.
void FrCheckoutDlg::OnPeriodChosen(size_t slotIndex)
{
    PeriodSlot& slot = m_slots[slotIndex];
    if (!slot.combo || slot.line < 0 || static_cast<size_t>(slot.line) >= m_lines.size())
        return;
    // The period is found from the text shown in the box. A text that matches no period leaves the
    // line as it was.
    if (const int period = FindRentalPeriod(slot.combo->GetLineText(1)); period >= 0)
        m_lines[static_cast<size_t>(slot.line)].period = period;
    UpdateTotals(0, 0, false);
}

// The purchase

void FrCheckoutDlg::Notify(std::string_view text) const
{
    Send<SM_NOTIFY>(kShopActor, GetLocalText(text));
}

// The question is created as a child of this dialog, and its result goes to the given member
// function. Returns null when the dialog cannot be created, and then no answer comes.
FrForm* FrCheckoutDlg::Ask(std::string_view text, bool (FrCheckoutDlg::*answer)(FrResult))
{
    FrForm* question = CreateDialog<FrForm>(&GetManager(), this, "notify_okcancel");
    if (!question)
        return nullptr;
    question->SetMessage(GetLocalText(text));
    question->Open({this, answer}, FrOpen::kKeys);
    return question;
}

void FrCheckoutDlg::OnCheckout()
{
    if (m_sent)
        return;
    const CGameInfo& game = m_game;
    const CheckoutState state{.inventory = game.inventory,
                              .tables = GetGameDataTables(),
                              .playerLevel = game.user.stats.level,
                              .currentCharacter = game.user.selection.characterSerial,
                              .serverTime = game.server.time,
                              .zel = game.user.stats.zel,
                              .cookies = game.user.stats.cookies,
                              .quantity = m_quantity};
    // The verdict is reached from the current balances, level, inventory and quantity at each
    // click. Only the Confirm verdict leads on to OnBuy; the others send a notice, open the
    // caddie's dialog or offer the top-up page.
    const CheckoutVerdict verdict = CheckCheckout(state, m_lines);
    switch (verdict.kind) {
    case CheckoutVerdict::Kind::Refused: Notify(verdict.text); break;
    case CheckoutVerdict::Kind::RestingCaddie: OpenCaddieInfo(m_game, this, *verdict.caddie); break;
    case CheckoutVerdict::Kind::ShortOfCookies: Ask(verdict.text, &FrCheckoutDlg::OnTopUpAnswer); break;
    case CheckoutVerdict::Kind::Confirm: Ask(verdict.text, &FrCheckoutDlg::OnBuy); break;
    }
}

bool FrCheckoutDlg::OnTopUpAnswer(FrResult result)
{
    // The check-out closes only if the page was opened; otherwise it stays as it was.
    if (result == FrResult::Ok && OpenTopUpPage(m_game))
        Close(FrResult::Cancel);
    return true;
}

bool FrCheckoutDlg::OnBuy(FrResult result)
{
    // `m_sent` is tested again here, so a second Ok does not send a second purchase.
    if (result != FrResult::Ok || m_sent)
        return true;
    // The number is read from the field itself, since a digit typed after the last PollQuantity is
    // not yet in `m_quantity`. Without the field the stored quantity is used.
    const int n = m_quantityControls.num ? ParseQuantity(m_quantityControls.num->GetLineText(1)) : m_quantity;
    const PurchaseRequest request = BuildPurchase(GetGameDataTables(), m_lines, n);
    CPacketWriter packet(ToGame::Purchase);
    WritePurchaseEntries(packet, request);
    SendPacket(packet);
    m_sent = true;
    // Tells the shop that an answer is awaited, once the packet has gone out and before this
    // dialog closes.
    Send<SM_WAIT_BEGIN>(kShopActor);
    Close(FrResult::Ok);
    return true;
}
