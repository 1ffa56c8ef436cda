// The shop's main actor, "Shop": the frame that its four pages share (balances, page buttons, the wait for the server,
// the notice line, the 3D preview, the cart) and the pages themselves, each a piece with its own rows (pages/).
//
// Dialogs talk to the shop only through messages (task/messages/shop_messages.h): a wait when they have sent a request,
// a notice to show. The shop opens them, hands them what they show, and forwards the server's answers to them: the
// check-out with the cart's lines, the gift with the one record given, the caddie information (the caddie page), the
// fortune box and the set-item information.
#pragma once

#include "gamedata/basics/item_id.h"
#include "screens/item_icons.h"
#include "screens/notice_line.h"
#include "screens/server_wait.h"
#include "task/task_main.h"
#include "ui/form.h"
#include "ui/window_ref.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CAvatarView;
class CShopCart;
class CShopMain;
class DigitFont;
class FrCheckoutDlg;
class FrForm;
class FrFortuneOpenDlg;
class FrGiftDlg;
class PreviewStage;
class ShopFrame;
class ShopPagePiece;
struct ActorMessage;
struct BoughtThing;
struct ItemBaseData;
struct Rect;
template <class Main>
class ScreenPiece;
using ShopPiece = ScreenPiece<CShopMain>;

class CShopMain : public CTaskMain {
    DECLARE_CLASS(CShopMain, CTaskMain);

public:
    CShopMain();
    ~CShopMain() override;

    /// The running shop's main actor, or null.
    static CShopMain* Find();

    /// The cart tries clothes on the character that the game state shows.
    void OnInit() override;
    void OnLoad() override;
    void OnStart(CTask& task) override;
    void Update(float dt) override;
    void OnMessage(const ActorMessage& message) override;

    /// Shows a page; a name is cut at its first "_". Every page starts with an empty cart and no preview.
    void SwitchPage(std::string_view name);
    /// The screen that is showing: "CHARSHOP", "CADDIESHOP", "ITEMSHOP" or "SKINSHOP"; empty before the first.
    const std::string& Page() const { return m_page; }
    bool IsPage(std::string_view page) const;

    // What the pages share

    CShopCart& Cart() { return *m_cart; }
    PreviewStage& Preview() { return *m_preview; }
    const ItemIconMap& Icons() const { return m_icons; }
    /// Null until the shop has loaded.
    DigitFont* Digits() const { return m_digitFont.get(); }
    NoticeLine& Notices() { return m_notices; }
    ShopFrame& Frame() { return *m_frame; }

    /// Starts building the item's 3D view; a newer request replaces one still waiting.
    void ShowPreview(ItemTypeId id);
    /// A notice form with a translated text.
    void Notify(std::string_view text);
    /// A request is now with the server.
    void BeginWait() { m_wait.Begin(); }

    /// The check-out of the cart, or the notice that refuses it.
    void OpenCheckout();
    /// The gift of one record, after the checks of the cart.
    void OpenGift(const ItemBaseData& record);
    /// The information form of any record; the set-item dialog for a set.
    void ShowItemInfo(ItemTypeId id);
    /// The cookie top-up page, unless the player is under age.
    void OpenTopUp();

    /// My room, in the room that matches the page.
    void LeaveToMyRoom();

    // Trying on: the cart changes the current outfit, and these bring the preview's figure in line with it.

    /// Whether a character is shown and no build runs, so that its outfit may change.
    bool IsTryingOn() const;
    /// Dresses the previewed character in the current outfit.
    void ApplyOutfit();
    /// Takes the cart's entries out, except characters when asked, and off the preview when `takeOff`.
    void UndoTryOn(bool keepCharacters, bool takeOff);
    /// The hair colour of the owned record of the current character; the outfit's own without one.
    uint8_t OwnedHairColour() const;

    /// The name line of the information form: the name, the sale note, the sale period and the level's sense.
    static std::string DescribeItem(const ItemBaseData& record);

private:
    template <class Piece>
    Piece* AddPiece();
    ShopPagePiece* ShownPage() const;
    static std::optional<BoughtThing> BoughtOf(const ActorMessage& message);
    std::unique_ptr<CAvatarView> BuildPreview(ItemTypeId id, const Rect& area);
    void OnCheckoutClosed(FrResult result);
    void OpenFortune(std::span<const ItemTypeId> items);
    /// Answers for the open gift dialog, which its friend picker shares.
    void OnGiftMessage(const ActorMessage& message);

    std::string m_page;
    ServerWait m_wait;
    NoticeLine m_notices;
    ItemIconMap m_icons;
    std::unique_ptr<DigitFont> m_digitFont;
    std::unique_ptr<CShopCart> m_cart;
    std::unique_ptr<PreviewStage> m_preview;
    std::vector<std::unique_ptr<ShopPiece>> m_pieces; ///< in the order in which they hear of things
    ShopFrame* m_frame = nullptr;
    std::vector<ShopPagePiece*> m_pages;
    WindowRef<FrCheckoutDlg> m_checkout;
    WindowRef<FrGiftDlg> m_gift;
    WindowRef<FrFortuneOpenDlg> m_fortune;
    WindowRef<FrForm> m_information;
};
