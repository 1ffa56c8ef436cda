/*
 * Takes the price once, when the form is built, and lets the labels, the pay button and the final
 * check work from that snapshot. The labels are filled as the layout creates them, and OnOpen
 * composes the message. A click on "checkout" opens a second question, whose answer arrives in
 * OnConfirmed; only Ok with a payable price sends the nickname. The options dialog that opened the
 * form has its confirm buttons switched along the way.
 */
#include "dialogs/options/change_nick_dialog.h"

#include "base/encoding.h"
#include "base/format.h"
#include "base/object_factory.h"
#include "dialogs/options/option_dialog.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "net/packet_ids.h"
#include "net/packet_writer.h"
#include "task/messages/lobby_messages.h"
#include "task/typed_messages.h"
#include "ui/controls/button.h"
#include "ui/controls/static.h"

REGISTER_CLASS_WITH(FrChangeNickDlg, CGameInfo);

namespace {

/// Server flags that let an account change its nickname for nothing.
constexpr uint32_t kFreeNicknameFlags = 0x004 | 0x200;

// The count is cast because %d takes an int.
std::string CookieText(const char* format, uint32_t count)
{
    return FormatText(GetLocalText(format), static_cast<int>(count));
}

} // namespace

NicknamePrice NicknamePrice::OfOwnAccount(CGameInfo& game)
{
    return {.ownsChangeItem = game.inventory.FindItem(kChangeItem) != nullptr,
            .freeAccount = game.user.info.flags.HasFlags(kFreeNicknameFlags),
            .cookies = game.user.stats.cookies};
}

// With no opener given, EnableOptionDialog matches no dialog and does nothing.
FrChangeNickDlg::FrChangeNickDlg(CGameInfo& game) : FrChangeNickDlg(game, nullptr, {}) {}

FrChangeNickDlg::FrChangeNickDlg(CGameInfo& game, FrOptionDlg* optionDialog, std::string newNickname)
    : m_game(game),
      m_optionDialog(optionDialog),
      m_newNickname(std::move(newNickname)),
      m_price(NicknamePrice::OfOwnAccount(game))
{
    auto on = AddEvents(this);
    const auto hideWhenFree = [this](FrStatic& label) {
        if (m_price.IsFree())
            label.Show(false);
    };
    for (const char* label : {"sprice", "smycookie", "sremaincookie"})
        on.Created(label, hideWhenFree);
    const auto showUnlessFree = [this](FrStatic& label, const std::string& text) {
        if (m_price.IsFree())
            label.Show(false);
        else
            label.SetText(text);
    };
    // The handlers hold copies of showUnlessFree, because they may run after this constructor's
    // locals are gone.
    on.Created("price",
               [=](FrStatic& label) { showUnlessFree(label, CookieText("%d개(CK)"_ko, NicknamePrice::kCookies)); });
    on.Created("mycookie",
               [=, this](FrStatic& label) { showUnlessFree(label, CookieText("%d개(CK)"_ko, m_price.cookies)); });
    // With a price of 15, a balance of 12 shows 3 as lacking and a balance of 40 shows 25 as left.
    // The comparison picks the order of the subtraction, since 12 - 15 would wrap around in
    // uint32_t.
    on.Created("remaincookie", [=, this](FrStatic& label) {
        const uint32_t cookies = m_price.cookies;
        showUnlessFree(label, cookies < NicknamePrice::kCookies
                                  ? CookieText("%d개 부족"_ko, NicknamePrice::kCookies - cookies)
                                  : CookieText("%d개(CK)"_ko, cookies - NicknamePrice::kCookies));
    });
    on.Created("checkout", [this](FrButton& button) {
        if (!m_price.CanPay())
            button.Enable(false);
    });
    on.Click("checkout", &FrChangeNickDlg::AskToConfirm);
}

FrChangeNickDlg::~FrChangeNickDlg() = default;

void FrChangeNickDlg::OnOpen()
{
    const std::string own(m_game.user.info.nickname.View());
    std::string message = FormatText(GetLocalText("대화명을 '%s'에서\n'%s'(으)로 변경합니다."_ko), own, m_newNickname);
    // An account can be flagged free and own the item as well; then both lines appear.
    if (m_price.freeAccount)
        message += GetLocalText("\nPrice Free ID.");
    if (m_price.ownsChangeItem)
        message += GetLocalText("\n\n대화명을 변경할 때 \\c0xffff0000\\c대화명 변경 아이템\\c0xff000000\\c이 1개 "
                                "소모됩니다."_ko);
    SetMessage(message);
    FrForm::OnOpen();
}

void FrChangeNickDlg::AskToConfirm()
{
    if (FrForm* question = CreateDialog(this, "notify_okcancel")) {
        question->SetMessage(GetLocalText("\\c0xffff0000\\c대화명을 변경 하시겠습니까?"_ko));
        question->Open({this, &FrChangeNickDlg::OnConfirmed}, FrOpen::kEscapeCancels);
    }
}

bool FrChangeNickDlg::OnConfirmed(FrResult result)
{
    // Any answer but Ok sends nothing and gives the options dialog its buttons back.
    if (result != FrResult::Ok) {
        EnableOptionDialog(true);
        return true;
    }
    if (!m_price.CanPay()) {
        Send<LM_NOTIFY>(kLobbyActor, GetLocalText("\\c0xffff0000\\c쿠키\\c0xff000000\\c가 부족합니다.\n상점에서 쿠키를 "
                                                  "충전해 주세요."_ko));
        EnableOptionDialog(false);
        return true;
    }
    CPacketWriter packet(ToGame::ChangeNickname);
    packet.WriteString(m_newNickname);
    SendPacket(packet);
    Send<LM_WAIT_BEGIN>(kLobbyActor);
    EnableOptionDialog(false);
    Close(FrResult::Ok);
    return true;
}

void FrChangeNickDlg::EnableOptionDialog(bool on) const
{
    // m_optionDialog is only compared, not followed: the dialog used is the one FindOpen gives, so
    // one that is closing or already gone stays untouched.
    if (FrOptionDlg* dialog = FrOptionDlg::FindOpen(); dialog && dialog == m_optionDialog)
        dialog->EnableConfirmButtons(on);
}
