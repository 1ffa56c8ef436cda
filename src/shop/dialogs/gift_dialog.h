// A gift of one shop item to a mutual friend, who is picked from the friend picker. A Zel price carries a fee of five
// percent. The gift is sent after a confirmation; short of cookies, the top-up page is offered instead.
#pragma once

#include "gamedata/basics/user_basics.h"
#include "gamedata/records/user_record.h"
#include "shop/dialogs/shop_dialog_rows.h"
#include "shop/shop_rules.h"
#include "ui/form.h"
#include "ui/window_ref.h"

class CGameInfo;
class FrButton;
class FrComboBox;
class FrEdit;
class FrFriendDlg;
class FrListBox;
class VDib;

class FrGiftDlg : public FrForm {
    DECLARE_CLASS(FrGiftDlg, FrForm);

public:
    static constexpr std::string_view kLayoutName = "send_gift";

    explicit FrGiftDlg(CGameInfo& game);

    /// Call it right after making the dialog.
    void SetCart(const ItemBaseData& item, int64_t ownZel, int64_t ownCookies);
    /// The server found the receiver that "receiver" names.
    void SetReceiver(UserNumber userId, const UserInfoBlock& receiver);
    /// Applies a number in the quantity, kept within the steps' range; the dialog also does it each frame.
    void PollQuantity();
    void Update(float dt) override;

    FrFriendDlg* GetFriendPicker() const { return m_friendPicker; }
    int GetQuantity() const { return m_quantity; }
    Totals GetTotals() const { return m_totals; }
    UserNumber GetReceiverId() const { return m_receiverId; }

private:
    friend class FrFriendDlg;

    void UpdateTotals(int64_t ownZel, int64_t ownCookies, bool refreshTexts);
    void SetQuantity(int n);
    void DrawLine(FrListBox& list, const FrListItem& row);
    void OnPeriodChosen();
    void OnFriend();
    bool OnFriendPicked(FrResult result);
    void OnCheckReceiver();
    void OnCheckout();
    bool OnTopUpAnswer(FrResult result);
    bool OnSend(FrResult result);

    CGameInfo& m_game;
    WindowRef<FrWnd> m_send, m_friend;
    WindowRef<FrListBox> m_cart;
    WindowRef<FrWnd> m_receiverLabel;
    WindowRef<FrEdit> m_receiver, m_message;
    WindowRef<FrWnd> m_nick;
    ShopMoneyFields m_money;
    ShopQuantityControls m_quantityControls;
    WindowRef<FrWnd> m_check, m_warn;
    WindowRef<FrComboBox> m_periodCombo;

    const ItemBaseData* m_item = nullptr;
    int m_period = kDefaultRentalPeriod;
    bool m_periodNeedsFill = false;
    Totals m_totals;
    int m_quantity = 1;
    std::string m_confirmedName;
    UserNumber m_receiverId = kNoUser;
    WindowRef<FrFriendDlg> m_friendPicker;
    bool m_sent = false;
};

/// The mutual friends, of whom the player picks the gift's receiver.
class FrFriendDlg : public FrForm {
    DECLARE_CLASS(FrFriendDlg, FrForm);

public:
    static constexpr std::string_view kLayoutName = "friend_list_form";

    explicit FrFriendDlg(CGameInfo& game);

    void SetOwner(FrGiftDlg* owner) { m_owner = owner; }
    /// Lists the mutual friends anew.
    void Refresh();
    UserNumber GetSelectedId() const { return m_selectedId; }

private:
    void DrawFriend(FrListBox& list, const FrListItem& row);
    void OnFriendClick(const FrListItem& row);
    void OnCancelPick();

    CGameInfo& m_game;
    FrRef<FrGiftDlg> m_owner;
    WindowRef<FrListBox> m_friends;
    const VDib* m_maleIcon = nullptr;
    const VDib* m_femaleIcon = nullptr;
    UserNumber m_selectedId = kNoUser;
    std::string m_savedReceiver, m_savedNick;
};
