/*
 * Runs the dialog that sends one shop item to another player. SetCart fixes the item and the
 * rental period; UpdateTotals then prices one piece and SetQuantity multiplies it into the money
 * texts, and a change of period goes through both again. The receiver's id and name come either
 * from the friend picker or from SetReceiver after a lookup by name. OnCheckout lets CheckGift
 * judge the gathered state and opens a question, and only the OK to its confirmation reaches
 * OnSend, which writes the packet and sets m_sent so that the gift goes out at most once per
 * dialog.
 */
#include "shop/dialogs/gift_dialog.h"

#include "base/encoding.h"
#include "base/object_factory.h"
#include "base/text.h"
#include "dialogs/item_rows.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "gamedata/state/friend_list.h"
#include "net/packet_kinds.h"
#include "net/packet_writer.h"
#include "shop/dialogs/shop_dialog_rows.h"
#include "shop/shop_checks.h"
#include "task/messages/actor_messages.h"
#include "task/messages/shop_messages.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_box.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

REGISTER_CLASS_WITH(FrGiftDlg, CGameInfo);

namespace {

// The same spot as kShopRowLevel: a sale period takes the level's place, and the level moves down
// by kLevelDrop.
constexpr Vec2 kSalePeriodLine{90, 54};
constexpr float kLevelDrop = 20; ///< when a sale period is shown above the level
constexpr float kLineHeight = 20;
constexpr float kGap = 5;
constexpr Vec2 kPickerPlace{582, 35};

// Makes the same test as DrawShopRowSalePeriod, so the level drops exactly when that line is
// drawn. A year of 0 at either end counts as no period.
bool HasSalePeriod(const ItemBaseData& item)
{
    SystemTime start, end;
    return GetGameDataTables().GetSalePeriod(item.id, start, end) && start.year != 0 && end.year != 0;
}

/// Whether the account may send gifts at all; being under age is no reason by itself.
bool AccountMayGive(const CGameInfo& game)
{
    return !game.account.giftsForbidden;
}

} // namespace

// Binds the layout's controls by name and ties their events to the handlers. Later methods test a
// reference such as m_cart or m_receiver before they use it, so keep those tests when adding a
// control.
FrGiftDlg::FrGiftDlg(CGameInfo& game) : m_game(game)
{
    auto on = AddEvents(this);
    on.Bind("checkout", m_send);
    on.Bind("friend", m_friend);
    on.Bind("cart", m_cart);
    on.Bind("sreceiver", m_receiverLabel);
    on.Bind("receiver", m_receiver, [](FrEdit& receiver) { receiver.SetFocus(); });
    on.Bind("message", m_message);
    on.Bind("nick", m_nick, [](FrWnd& nick) { SetShownText(&nick, GetLocalText("<확인 안됨>"_ko)); });
    m_money.Bind(on);
    m_quantityControls.Bind(on);
    on.Bind("check", m_check);
    on.Bind("warn", m_warn,
            [](FrWnd& warn) { SetShownText(&warn, GetLocalText("젤아이템은 친구에게만 선물할 수 있습니다."_ko)); });
    on.Bind("days", m_periodCombo);
    on.Click("checkout", &FrGiftDlg::OnCheckout);
    on.Click("friend", &FrGiftDlg::OnFriend);
    on.Draw("cart", &FrGiftDlg::DrawLine);
    on.Enter("receiver", [this] {
        OnCheckReceiver();
        return false;
    });
    on.Enter("message", [] { return false; });
    on.Click("check", &FrGiftDlg::OnCheckReceiver);
    // At 1 this step does nothing, as the next one does at kMaxGiftQuantity, so the texts are not
    // rewritten for a click at the end of the range.
    on.Click("num_prev", [this] {
        if (m_quantity > 1)
            SetQuantity(m_quantity - 1);
    });
    on.Click("num_next", [this] {
        if (m_quantity < kMaxGiftQuantity)
            SetQuantity(m_quantity + 1);
    });
    on.Event("days", FrEvent::LeftPressed, &FrGiftDlg::OnPeriodChosen);
}

// Keeps the address of the item, not a copy, so the record must outlive the dialog. The receiver's
// field, label and check button are hidden here, which leaves the friend picker as the way to
// choose; the focus moves to the message for the same reason.
void FrGiftDlg::SetCart(const ItemBaseData& item, int64_t ownZel, int64_t ownCookies)
{
    const CGameDataTables& tables = GetGameDataTables();
    m_item = &item;
    m_totals = {};
    m_receiverLabel.Show(false);
    m_receiver.Show(false);
    m_check.Show(false);
    if (m_message)
        m_message->SetFocus();
    m_warn.Show(true);

    m_period = kDefaultRentalPeriod;
    if (const RentalPrices* prices = FindRentalPrices(tables, item.id)) {
        // For a caddie's item only the period indexes 0 to 3 are considered, that is 1, 7, 15 and
        // 30 days, and the 365 days at index 4 are left out. DrawLine uses the same limit when it
        // fills the chooser.
        const bool decoration = ItemTypeOf(item.id) == ItemType::CaddieItem;
        m_period = FirstOfferedPeriod(*prices, m_period, decoration ? 4 : kRentalDays.size());
    }
    // Must come before the quantity is set below, because UpdateTotals ends by putting the
    // quantity back to 1.
    UpdateTotals(ownZel, ownCookies, true);

    const bool singleItem = ItemTypeOf(item.id) == ItemType::Item && !IsCountedItem(item.id);
    // An item with a unit count of its own starts at that count, so 10 units give a quantity of 10
    // as far as ClampQuantity allows, and its quantity controls are then hidden.
    if (const int units = QuantityUnitCount(tables, item.id); units > 0)
        SetQuantity(units);
    // Place shifts the controls from where they stand, so a second SetCart on the same dialog
    // would move them once more.
    m_quantityControls.Place(singleItem && QuantityUnitCount(tables, item.id) == 0, IsCookiePriced(item));
    // The chooser is filled by DrawLine, on the first drawing of a rented item's row, and stays
    // hidden for everything else.
    m_periodNeedsFill = true;
    m_periodCombo.Show(false);
}

// The name is copied into a string of the dialog's own, so the block need not outlive the call.
void FrGiftDlg::SetReceiver(UserNumber userId, const UserInfoBlock& receiver)
{
    m_receiverId = userId;
    m_confirmedName = receiver.loginName.View();
    SetShownText(m_nick, receiver.nickname.View());
}

void FrGiftDlg::Update(float dt)
{
    FrForm::Update(dt);
    PollQuantity();
}

// Compares the number field with m_quantity and takes over a difference. SetQuantity writes the
// clamped number back into the field, so the next poll finds both alike and does nothing.
void FrGiftDlg::PollQuantity()
{
    if (!m_item || IsClosing())
        return;
    if (const std::optional<int> typed = m_quantityControls.TypedOtherThan(m_quantity))
        SetQuantity(*typed);
}

// Prices a single piece; m_totals never includes the quantity, which SetQuantity multiplies in for
// display only. Without refreshTexts the two balances are not read.
void FrGiftDlg::UpdateTotals(int64_t ownZel, int64_t ownCookies, bool refreshTexts)
{
    m_totals = {};
    if (m_cart && m_item) {
        m_cart->Clear();
        const Price price = GiftUnitPrice(GetGameDataTables(), *m_item, m_period);
        (price.cookies ? m_totals.cookies : m_totals.zel) += price.amount;
        m_cart->AddItem(m_item);
    }
    if (refreshTexts)
        m_money.ShowTotals(m_totals, ownZel, ownCookies);
    // Comes after ShowTotals, since ShowQuantity may copy the balance text that ShowTotals has
    // just written. It also means that each change of period starts again from one piece.
    SetQuantity(1);
}

void FrGiftDlg::SetQuantity(int n)
{
    m_quantity = ClampQuantity(n, kMaxGiftQuantity);
    m_money.ShowQuantity(m_game, m_totals, m_quantity, /*cookiesAtNoPrice=*/false);
    m_quantityControls.Show(m_quantity);
}

// Draws the cart's row from top to bottom. The level line and the term below it hang on y, which
// is 54 without a sale period and 74 with one, so the term lands at 74 or 94.
void FrGiftDlg::DrawLine(FrListBox& list, const FrListItem& row)
{
    const ItemBaseData* item = row.data.AsPointer<const ItemBaseData>();
    if (!item)
        return;
    const CGameDataTables& tables = GetGameDataTables();
    FrManager& manager = GetManager();
    FrRenderer& renderer = list.GetRenderer();
    const Vec2 at = row.Position();

    DrawShopRowIcon(renderer, manager, at, *item, /*dyeAtCorner=*/true);
    const std::string_view note = item->SaleKind() == ItemSaleKind::GiftOnly ? GetLocalText("(선물전용)"_ko) : "";
    DrawShopRowName(m_game, renderer, at, *item, note);
    DrawShopRowPrice(renderer, at, *item, UnitPrice(tables, *item, m_period), /*gift=*/true);

    float y = kShopRowLevel.y;
    if (HasSalePeriod(*item)) {
        DrawShopRowSalePeriod(renderer, at + kSalePeriodLine, *item);
        y += kLevelDrop;
    }
    DrawLevelLine(renderer, manager, at + Vec2{kShopRowLevel.x, y}, *item, /*showLimitWord=*/false);

    const Vec2 term = at + Vec2{kShopRowLevel.x, y + kLineHeight};
    // A caddie has no period to choose: one priced in cookies is shown as unlimited, one priced in
    // Zel as paid by the month.
    if (ItemTypeOf(item->id) == ItemType::Caddie) {
        const float label = DrawRowText(renderer, term, GetLocalText("사용기간:"_ko), kRowBlack);
        DrawRowText(renderer, term + Vec2{label + kGap, 0},
                    GetLocalText(IsCookiePriced(*item) ? "무제한"_ko : "월급제"_ko), kRowRed);
    } else if (IsRentedType(item->id)) {
        DrawRowText(renderer, term, GetLocalText("사용기간:"_ko), kRowBlack);
        if (m_periodNeedsFill && m_periodCombo) {
            // Cleared before filling, so that later frames do not rebuild the list and undo the
            // player's choice.
            m_periodNeedsFill = false;
            m_periodCombo->ClearItems();
            const RentalPrices* prices = FindRentalPrices(tables, item->id);
            const size_t periods = ItemTypeOf(item->id) == ItemType::CaddieItem ? 4 : kRentalDays.size();
            // Periods without a price are left out, so a row's place in the chooser is not its
            // period index. With prices only at indexes 1 and 3, the rows 0 and 1 stand for 7 and
            // 30 days.
            for (size_t period = 0; prices && period < periods; ++period)
                if ((*prices)[period] != 0)
                    m_periodCombo->AddString(RentalPeriodText(period));
            m_periodCombo->SetLineText(1, RentalPeriodText(static_cast<size_t>(m_period)));
            m_periodCombo->Show(true);
        }
    }
}

// Goes by the text in the chooser instead of the row number, because the rows skip periods without
// a price. A text that names no period leaves m_period as it was.
void FrGiftDlg::OnPeriodChosen()
{
    if (!m_periodCombo)
        return;
    if (const int period = FindRentalPeriod(m_periodCombo->GetLineText(1)); period >= 0)
        m_period = period;
    UpdateTotals(0, 0, false);
}

// The receiver

void FrGiftDlg::OnFriend()
{
    // With an empty friend list the server is asked for it, and the picker opens without waiting
    // for the answer.
    if (m_game.social.friends.GetCount() == 0) {
        CPacketWriter packet(ToGame::Friends);
        packet.Write(FriendRequest::List);
        SendPacket(packet);
    }
    // One picker at a time; OnFriendPicked clears the reference so that it can be opened again.
    if (m_friendPicker)
        return;
    auto* picker = CreateDialog<FrFriendDlg>(&GetManager(), this, FrFriendDlg::kLayoutName, m_game);
    if (!picker)
        return;
    picker->SetOwner(this);
    picker->Refresh();
    m_friendPicker = picker;
    picker->OpenAt({this, &FrGiftDlg::OnFriendPicked}, kPickerPlace, FrOpen::kEscapeCancels);
}

// Takes the id from the picker and the name from the receiver field, which is read even while
// hidden. Any result but OK leaves the earlier receiver in place.
bool FrGiftDlg::OnFriendPicked(FrResult result)
{
    if (result == FrResult::Ok && m_friendPicker) {
        m_receiverId = m_friendPicker->GetSelectedId();
        m_confirmedName = m_receiver ? m_receiver->GetLineText(1) : std::string();
    }
    m_friendPicker = nullptr;
    return true;
}

// Empties the nickname first, so that an old one does not stand beside a new name while the lookup
// runs. An empty name ends in a notice and sends nothing.
void FrGiftDlg::OnCheckReceiver()
{
    SetShownText(m_nick, {});
    const std::string name = m_receiver ? m_receiver->GetLineText(1) : std::string();
    if (name.empty()) {
        Send<SM_NOTIFY>(kShopActor, GetLocalText("받는 이 아이디를 넣어주세요"_ko));
        return;
    }
    CPacketWriter packet(ToGame::LookUpUser);
    packet.WriteString(name);
    SendPacket(packet);
    Send<SM_WAIT_BEGIN>(kShopActor);
}

// Sending

void FrGiftDlg::OnCheckout()
{
    if (!m_item || m_sent)
        return;
    const CGameInfo& game = m_game;
    std::vector<FriendRecord> friends;
    for (const auto& [name, record] : game.social.friends.GetMap())
        friends.push_back(record);
    const std::string receiverText = m_receiver ? m_receiver->GetLineText(1) : std::string();
    const GiftState state{.tables = GetGameDataTables(),
                          .friends = friends,
                          .confirmedName = m_confirmedName,
                          .receiverText = receiverText,
                          .receiverId = m_receiverId,
                          .ownAccountName = game.user.info.loginName.View(),
                          .accountMayGive = AccountMayGive(m_game),
                          .serverTime = game.server.time,
                          .zel = game.user.stats.zel,
                          .cookies = game.user.stats.cookies,
                          .quantity = m_quantity};
    const CheckoutVerdict verdict = CheckGift(state, *m_item, m_period);
    if (verdict.kind == CheckoutVerdict::Kind::Refused) {
        Send<SM_NOTIFY>(kShopActor, GetLocalText(verdict.text));
        return;
    }
    const bool confirm = verdict.kind == CheckoutVerdict::Kind::Confirm;
    FrForm* question = CreateDialog<FrForm>(&GetManager(), this, "notify_okcancel");
    if (!question)
        return;
    // The confirmation's text is a format that takes the receiver's name; the other text is shown
    // as it is.
    question->SetMessage(confirm ? FormatLocal(verdict.text.data(), m_confirmedName)
                                 : std::string(GetLocalText(verdict.text)));
    if (confirm)
        question->Open({this, &FrGiftDlg::OnSend}, FrOpen::kEscapeCancels);
    else
        question->Open({this, &FrGiftDlg::OnTopUpAnswer}, FrOpen::kKeys);
}

// The dialog closes only when the top-up page did open; otherwise the player stays with the gift
// as entered.
bool FrGiftDlg::OnTopUpAnswer(FrResult result)
{
    if (result == FrResult::Ok && OpenTopUpPage(m_game))
        Close(FrResult::Cancel);
    return true;
}

// Tests m_sent and m_item again, since the question was open in between.
bool FrGiftDlg::OnSend(FrResult result)
{
    if (result != FrResult::Ok || m_sent || !m_item)
        return true;
    // Takes in a number typed since the last frame, so that BuildGift gets the quantity the field
    // shows.
    PollQuantity();
    const PurchaseRequest request = BuildGift(GetGameDataTables(), *m_item, m_period, m_quantity);
    CPacketWriter packet(ToGame::Gift);
    // The order is fixed by the packet: receiver, message, then the entries. A missing message
    // field still writes an empty string to keep that order.
    packet.WriteU32(m_receiverId);
    packet.WriteString(m_message ? m_message->GetLineText(1) : std::string());
    WritePurchaseEntries(packet, request);
    SendPacket(packet);
    m_sent = true;
    Send<SM_WAIT_BEGIN>(kShopActor);
    Close(FrResult::Ok);
    return true;
}
