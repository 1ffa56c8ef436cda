/*
 * Runs the shop screen as one actor: it takes messages, hands them to the frame and the four
 * pages, and owns what these share. OnMessage either consumes a message or passes it to the
 * pieces, and a purchase is first entered in the game state. The pages call back to show previews
 * and open dialogs; the check-out, gift, fortune and information dialogs each have a reference
 * that keeps a second one from opening. OnInit must run before the first page switch, because it
 * creates the cart that SwitchPage clears along with the preview and those references.
 */
#include "shop/shop_main.h"

#include "avatar/avatar_view.h"
#include "avatar/character_model.h"
#include "base/encoding.h"
#include "community/user_info/user_info_manager.h"
#include "dialogs/fortune_dialogs.h"
#include "dialogs/set_item_dialog.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "gamedata/levels.h"
#include "net/packet_writer.h"
#include "screens/leave_to_lobby.h"
#include "screens/music.h"
#include "screens/preview_stage.h"
#include "shop/dialogs/checkout_dialog.h"
#include "shop/dialogs/gift_dialog.h"
#include "shop/dialogs/shop_dialog_rows.h"
#include "shop/pages/caddie_page.h"
#include "shop/pages/character_page.h"
#include "shop/pages/item_page.h"
#include "shop/pages/shop_frame.h"
#include "shop/pages/skin_page.h"
#include "shop/shop_cart.h"
#include "shop/shop_checks.h"
#include "shop/shop_purchases.h"
#include "task/actor_registry.h"
#include "task/messages/myroom_entry.h"
#include "task/messages/shop_messages.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "ui/controls/area.h"
#include "ui/render/digit_font.h"
#include "ui/ui.h"

REGISTER_ACTOR(CShopMain);

namespace {

/// Where each page of the shop leads in my room.
constexpr std::pair<std::string_view, std::string_view> kMyRoomOfPage[] = {
    {ShopPageName::kCharacters, MyRoomName::kDress},
    {ShopPageName::kCaddies, MyRoomName::kCollection},
    {ShopPageName::kItems, MyRoomName::kItem},
    {ShopPageName::kSkins, MyRoomName::kSkin},
};

constexpr float kPersonScale = 0.35f;
constexpr float kPersonDrop = 15;

// LookOf fills this by position, so the order of the fields matters: least zoom, greatest zoom,
// zoom, scale, dropped. Where there is a range, the starting zoom is its middle, as 18 between 16
// and 20.
struct ViewLook {
    float minZoom = 0, maxZoom = 0; ///< No range when both are 0.
    float zoom = 0;
    float scale = 0;
    bool dropped = false; ///< Centred 15 pixels lower.
};

/// How the preview frames a thing of each type; nullopt for a type without a 3D view.
std::optional<ViewLook> LookOf(ItemType type, bool skinPage)
{
    switch (type) {
    case ItemType::Character:
        if (skinPage)
            return ViewLook{16, 20, 18, kPersonScale, false};
        return ViewLook{8, 12, 10, kPersonScale, true};
    case ItemType::ClubSet: return ViewLook{0, 0, 6, 0, false};
    case ItemType::Ball: return ViewLook{0, 0, 1, 0, false};
    case ItemType::Caddie:
    case ItemType::CaddieItem: return ViewLook{9, 13, 11, kPersonScale, true};
    default: return std::nullopt;
    }
}

/// The view state that the skin page's character is shown with: every way of turning and zooming.
constexpr uint32_t kSkinPageViewFlags = 15;

} // namespace

CShopMain::CShopMain()
    : m_wait(*this, kShopWaitSeconds, LeaveToLobbyLogin),
      m_preview(
          std::make_unique<PreviewStage>([this](ItemTypeId id, const Rect& area) { return BuildPreview(id, area); }))
{
    // The frame is added first, so it gets updates, messages and page changes before the pages do.
    m_frame = AddPiece<ShopFrame>();
    m_pages.push_back(AddPiece<CharacterPage>());
    m_pages.push_back(AddPiece<CaddiePage>());
    m_pages.push_back(AddPiece<ItemPage>());
    m_pages.push_back(AddPiece<SkinPage>());
}

// Members are destroyed in reverse order of declaration, which would take m_pieces away before
// m_preview; the explicit reset turns that order round.
CShopMain::~CShopMain()
{
    // The worker may be building a view of the page's controls: it ends before anything goes.
    m_preview.reset();
}

template <class Piece>
Piece* CShopMain::AddPiece()
{
    // The pointer stays valid when the vector grows, since only the owning unique_ptr moves and
    // not the piece itself.
    return static_cast<Piece*>(m_pieces.emplace_back(std::make_unique<Piece>(*this)).get());
}

// Null at any missing step: no task manager, no current task, no actor of that name, or an actor
// of another class.
CShopMain* CShopMain::Find()
{
    CTaskManager* tasks = CTaskManager::Find();
    CTask* task = tasks ? tasks->GetCurrentTask() : nullptr;
    return task ? dynamic_cast<CShopMain*>(task->FindActor(kShopActor)) : nullptr;
}

bool CShopMain::IsPage(std::string_view page) const
{
    return m_page == page;
}

ShopPagePiece* CShopMain::ShownPage() const
{
    for (ShopPagePiece* page : m_pages)
        if (page->IsShown())
            return page;
    return nullptr;
}

void CShopMain::OnInit()
{
    // The cart gets the current outfit itself to work on, so what it tries on shows up wherever
    // GetCurrentEquip is read, as in BuildPreview.
    m_cart = std::make_unique<CShopCart>(Game().GetCurrentEquip());
}

void CShopMain::OnLoad()
{
    m_digitFont = std::make_unique<DigitFont>();
    if (FrManager* manager = GetUIManager())
        m_icons.Fill(GetGameDataTables(), *manager);
}

void CShopMain::OnStart(CTask&)
{
    PlayTeaTimeMusic(Services().sounds);
}

void CShopMain::Update(float dt)
{
    // The second argument is false only while a ball or a club set is in view outside the skin
    // page; with no view it is true.
    const CAvatarView* view = m_preview->GetView();
    const bool still = view && (view->GetKind() == AvatarKind::Ball || view->GetKind() == AvatarKind::ClubSet);
    m_preview->Update(dt, IsPage(ShopPageName::kSkins) || !still);
    m_wait.Update(dt);
    m_notices.Update(dt);
    if (FrCheckoutDlg* checkout = m_checkout)
        checkout->PollQuantity();
    for (const auto& piece : m_pieces)
        piece->Update(dt);
}

void CShopMain::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case kShowPageMessage: return SwitchPage(Unpack<kShowPageMessage>(message).page);
    case SM_WAIT_BEGIN: return m_wait.Begin();
    case SM_WAIT_END: return m_wait.End();
    case SM_NOTIFY: return Notify(Unpack<SM_NOTIFY>(message).text);
    case SM_NOTICE: {
        const auto [text, colour] = Unpack<SM_NOTICE>(message);
        return m_notices.Add(text, colour);
    }
    case SM_GIFT_RECEIVER:
    case SM_FRIENDS_CHANGED: return OnGiftMessage(message);
    case SM_FORTUNE_OPENED: {
        const auto [items, count] = Unpack<SM_FORTUNE_OPENED>(message);
        // A null list opens nothing. The count is cut to what the dialog can hold, since the
        // packet's own limit is set apart from it.
        if (items)
            OpenFortune({items, std::min<size_t>(count, FrFortuneOpenDlg::kMostItems)});
        return;
    }
    default: break;
    }
    // The purchase goes into the game state before the pieces hear of it, so that they find the
    // new thing there. When EnterPurchase returns 0 the message ends here and no page reacts.
    if (const std::optional<BoughtThing> bought = BoughtOf(message)) {
        if (EnterPurchase(Game(), *bought) == 0)
            return;
    }
    for (const auto& piece : m_pieces)
        piece->OnMessage(message);
}

std::optional<BoughtThing> CShopMain::BoughtOf(const ActorMessage& message)
{
    // One generic lambda serves all the cases because their arguments share the fields serial,
    // item and extra. The switch is still needed, as Unpack takes the code at compile time.
    const auto thing = [](const auto& args) { return BoughtThing{args.serial, args.item, args.extra}; };
    switch (message.code) {
    case SM_BOUGHT_CHARACTER: return thing(Unpack<SM_BOUGHT_CHARACTER>(message));
    case SM_BOUGHT_PART: return thing(Unpack<SM_BOUGHT_PART>(message));
    case SM_BOUGHT_CADDIE: return thing(Unpack<SM_BOUGHT_CADDIE>(message));
    case SM_BOUGHT_CADDIE_ITEM: return thing(Unpack<SM_BOUGHT_CADDIE_ITEM>(message));
    case SM_BOUGHT_ITEM: return thing(Unpack<SM_BOUGHT_ITEM>(message));
    case SM_BOUGHT_CLUB_SET: return thing(Unpack<SM_BOUGHT_CLUB_SET>(message));
    case SM_BOUGHT_BALL: return thing(Unpack<SM_BOUGHT_BALL>(message));
    case SM_BOUGHT_SKIN: return thing(Unpack<SM_BOUGHT_SKIN>(message));
    case SM_BOUGHT_HAIR_STYLE: return thing(Unpack<SM_BOUGHT_HAIR_STYLE>(message));
    default: return std::nullopt;
    }
}

void CShopMain::OnGiftMessage(const ActorMessage& message)
{
    FrGiftDlg* gift = m_gift;
    if (!gift)
        return;
    // Both answers matter only while the gift dialog is open. A null receiver leaves the dialog as
    // it was.
    if (message.code == SM_GIFT_RECEIVER) {
        const auto [user, receiver] = Unpack<SM_GIFT_RECEIVER>(message);
        if (receiver)
            gift->SetReceiver(user, *receiver);
    } else if (FrFriendDlg* picker = gift->GetFriendPicker()) {
        // The refresh has to happen within this call: the packet handler keeps the replaced friend
        // records alive only until its Send has returned.
        picker->Refresh();
    }
}

void CShopMain::OpenFortune(std::span<const ItemTypeId> items)
{
    // A result that arrives while a fortune dialog is still open is dropped, and then no box is
    // taken off for it either, as that happens in the closing callback.
    if (m_fortune)
        return;
    FrFortuneOpenDlg* dialog = CreateDialog<FrFortuneOpenDlg>(this, "fortune_open");
    if (!dialog)
        return;
    m_fortune = dialog;
    dialog->SetItems(items);
    dialog->Open(
        [this] {
            m_fortune = nullptr;
            // The box that was opened is used up.
            OwnedItemList& owned = Game().inventory.items;
            // The box is taken off when the dialog closes: a stack of 3 becomes 2, a stack of 1 is
            // erased, and without a box the list stays as it is. The pages are told in every case.
            const auto box = std::ranges::find(owned, kFortuneBoxId, &OwnedItemRecord::itemId);
            if (box != owned.end() && box->Count() <= 1)
                owned.erase(box);
            else if (box != owned.end())
                box->SetCount(box->Count() - 1);
            for (ShopPagePiece* page : m_pages)
                page->OnItemsChanged();
        },
        FrOpen::kNone);
}

void CShopMain::SwitchPage(std::string_view name)
{
    // Checked before anything else, so that without a UI neither the server is told nor the cart
    // emptied.
    FrUI* ui = GetUI();
    if (!ui)
        return;
    SendPacket(CPacketWriter(ToGame::PageSwitch));
    CloseUserInfo();

    // "ITEMSHOP_BALL" becomes "ITEMSHOP"; a name without "_" stays whole, because find then gives
    // npos. The copy also keeps the text alive should the view point at something that changes
    // below.
    const std::string page(name.substr(0, name.find('_')));
    m_wait.End();
    // The pieces hear of the new page while m_page still holds the old one, so IsPage answers for
    // the page being left.
    for (const auto& piece : m_pieces)
        piece->OnPageChange(page);
    // Without this a reference from the old page could keep the same dialog from opening on the
    // new one.
    m_checkout = nullptr;
    m_gift = nullptr;
    m_fortune = nullptr;
    m_information = nullptr;
    m_cart->Clear();
    m_cart->ForgetDisplaced();
    m_preview->Clear();

    m_page = page;
    ui->ShowScreen(m_page, this);
}

void CShopMain::LeaveToMyRoom()
{
    // The dressing room is the fallback when no page matches, as before the first page is shown.
    std::string_view room = MyRoomName::kDress;
    for (const auto& [page, target] : kMyRoomOfPage)
        if (IsPage(page))
            room = target;
    SwitchToMyRoom(room);
}

// --- The preview ---

void CShopMain::ShowPreview(ItemTypeId id)
{
    m_preview->Show(id);
}

// Gives the stage the view for an item, or null when its type has no 3D look or its model cannot
// be set. The name and the stat bars are brought up to date in either case, so an item without a
// view still shows its name.
std::unique_ptr<CAvatarView> CShopMain::BuildPreview(ItemTypeId id, const Rect& area)
{
    const ItemType type = ItemTypeOf(id);
    const bool skinPage = IsPage(ShopPageName::kSkins);
    std::unique_ptr<CAvatarView> view;
    if (const std::optional<ViewLook> look = LookOf(type, skinPage)) {
        // The view is centred on the area: with x 100 and width 200, cx is 200; with y 50 and
        // height 300, cy is 200, or 215 for a dropped figure.
        const float cx = area.x + area.width * 0.5f;
        const float cy = area.y + area.height * 0.5f + (look->dropped ? kPersonDrop : 0);
        view = std::make_unique<CAvatarView>(cx, cy, look->scale, false);
        view->SetViewSize(area.width, area.height);
        if (look->maxZoom > 0)
            view->SetZoomRange(look->minZoom, look->maxZoom);
        view->SetZoom(look->zoom, true);
        if (type == ItemType::Character && skinPage)
            view->SetFlags(kSkinPageViewFlags);
        // A character is built from the current outfit and not from the id, so clothes being tried
        // on appear in the new view. Other types are built from the id alone.
        const bool shown = type == ItemType::Character
                               ? view->SetCharacter(Game().GetCurrentEquip(), &Game().GetCurrentAuxParts(), {}, 3.0f, 0)
                               : view->SetItem(id);
        if (!shown)
            view.reset();
    }
    m_frame->SetName(GetGameDataTables().GetName(id));
    // The skin page and balls leave the bars alone. The page is looked up by what is shown, and
    // there may be none.
    if (!skinPage && type != ItemType::Ball)
        if (ShopPagePiece* page = ShownPage())
            page->RefreshStatBars();
    return view;
}

void CShopMain::ApplyOutfit()
{
    // While a build runs the view on hand is not touched; a view without a character model has
    // nothing to dress.
    if (m_preview->IsBuilding())
        return;
    CAvatarView* view = m_preview->GetView();
    CCharacterModel* model = view ? view->GetCharacterModel() : nullptr;
    if (!model)
        return;
    model->SetEquip(Game().GetCurrentEquip(), &Game().GetCurrentAuxParts(), 0);
    // Comes after SetEquip so that the effects are attached to the figure as it is now dressed.
    view->AttachNodeEffects();
}

bool CShopMain::IsTryingOn() const
{
    const CAvatarView* view = m_preview->GetView();
    return view && view->GetCharacterModel() && !m_preview->IsBuilding();
}

uint8_t CShopMain::OwnedHairColour() const
{
    CGameInfo& game = Game();
    // The selected character may differ from the one being tried on. Its record counts only if
    // both have the same characterId; for a character tried on over another, the outfit's own
    // colour is used.
    const EquipmentRecord* owned = game.inventory.FindCharacter(game.user.selection.characterSerial);
    return owned && owned->characterId == game.GetCurrentEquip().characterId ? owned->HairColour()
                                                                             : game.GetCurrentEquip().hairColour;
}

void CShopMain::UndoTryOn(bool keepCharacters, bool takeOff)
{
    // Settled before the cart changes, and used twice: the cart is told whether to restore the
    // outfit, and the preview is redressed only in that case. With takeOff false the entries go
    // but the figure keeps its clothes.
    const bool tryOn = takeOff && IsTryingOn();
    m_cart->Undo(keepCharacters, tryOn, OwnedHairColour());
    if (tryOn)
        ApplyOutfit();
}

// --- Forms ---

void CShopMain::Notify(std::string_view text)
{
    if (FrForm* form = CreateDialog(this, "notify")) {
        form->SetMessage(text);
        form->Open({}, FrOpen::kKeys);
    }
}

void CShopMain::OpenCheckout()
{
    // The refusal comes first, so a cart that cannot be paid for gives its notice even while a
    // check-out is open.
    const std::string_view refusal = CheckoutCartRefusal(m_cart->Entries());
    if (!refusal.empty())
        return Notify(GetLocalText(refusal));
    if (m_checkout)
        return;
    FrCheckoutDlg* dialog = CreateDialog<FrCheckoutDlg>(this, FrCheckoutDlg::kLayoutName, Game());
    if (!dialog)
        return;
    m_checkout = dialog;
    CGameInfo& game = Game();
    // The lines are made from the cart as it is at this moment.
    dialog->GetLines() = MakeCheckoutLines(game.inventory, GetGameDataTables(), m_cart->Entries());
    dialog->SetMoney(game.user.stats.zel, game.user.stats.cookies);
    dialog->Open({this, &CShopMain::OnCheckoutClosed}, FrOpen::kEscapeCancels | FrOpen::kDefaultCancel);
}

void CShopMain::OnCheckoutClosed(FrResult result)
{
    // Released for every result, so that the check-out can be opened again. Any result but Ok
    // leaves the cart and the selected rows as they were.
    m_checkout = nullptr;
    if (result != FrResult::Ok)
        return;
    if (!IsPage(ShopPageName::kSkins))
        if (ShopPagePiece* page = ShownPage())
            page->UnselectRows();
    // All entries leave the cart, characters included, while the preview keeps wearing what was
    // tried on.
    UndoTryOn(false, false);
    m_cart->ForgetDisplaced();
}

void CShopMain::OpenGift(const ItemBaseData& record)
{
    const std::string_view refusal = GiftCartRefusal(m_cart->Entries(), !Game().account.giftsForbidden);
    if (!refusal.empty())
        return Notify(GetLocalText(refusal));
    if (m_gift)
        return;
    FrGiftDlg* dialog = CreateDialog<FrGiftDlg>(this, FrGiftDlg::kLayoutName, Game());
    if (!dialog)
        return;
    m_gift = dialog;
    const CGameInfo& game = Game();
    dialog->SetCart(record, game.user.stats.zel, game.user.stats.cookies);
    // Closing only releases the reference; unlike the check-out, a gift leaves the cart and the
    // rows alone.
    dialog->Open([this] { m_gift = nullptr; }, FrOpen::kEscapeCancels | FrOpen::kDefaultCancel);
}

void CShopMain::ShowItemInfo(ItemTypeId id)
{
    FrManager* manager = GetUIManager();
    // The set-item dialog and the plain form share this one reference, so only one of the two can
    // be open.
    if (m_information || !manager)
        return;
    const CGameDataTables& tables = GetGameDataTables();
    const ItemBaseData* record = tables.FindAny(id);
    if (!record)
        return;
    if (ItemTypeOf(id) == ItemType::SetItem) {
        if (FrSetItemDlg* dialog = CreateDialog<FrSetItemDlg>(this, FrSetItemDlg::kLayoutName)) {
            m_information = dialog;
            dialog->FillItems(id);
            dialog->Open([this] { m_information = nullptr; }, FrOpen::kKeys);
        }
        return;
    }
    FrForm* form = CreateDialog(this, "information");
    if (!form)
        return;
    m_information = form;
    if (auto* portrait = dynamic_cast<FrArea*>(form->FindChild("portrait"))) {
        // Icons of skins, hair styles and parts are looked up in a named pack; icons of other
        // types are set by name alone.
        const char* pack = ItemTypeOf(id) == ItemType::Skin        ? "SKINS"
                           : ItemTypeOf(id) == ItemType::HairStyle ? "HAIRS"
                           : ItemTypeOf(id) == ItemType::Part      ? "FASHION"
                                                                   : nullptr;
        if (pack)
            portrait->SetImageFrom(pack, record->icon.View());
        else
            portrait->SetImage(record->icon.View());
    }
    if (FrWnd* name = form->FindChild("name"))
        name->SetText(DescribeItem(*record));
    if (auto* level = dynamic_cast<FrArea*>(form->FindChild("level")))
        level->SetImage(GetLevelImageName(record->RequiredLevel()));
    // A record without a description leaves the form's message as the layout has it.
    if (const DescData* description = tables.FindDesc(id))
        form->SetMessage(description->text.View());
    form->Open([this] { m_information = nullptr; }, FrOpen::kKeys);
}

std::string CShopMain::DescribeItem(const ItemBaseData& record)
{
    std::string text = FormatLocal("이름: %s\\c0xffff0000\\c%s\\c0xff000000\\c"_ko, record.name.View(),
                                   GetLocalText(SaleKindNote(record)));
    // The period needs both dates; with only one of them set, a plain line break stands in its
    // place.
    if (record.saleStart.IsSet() && record.saleEnd.IsSet())
        text += FormatLocal("\\c0xffff0000\\c판매기간: %d월 %d일 ~ %d월 %d일\\c0xff000000\\c"_ko,
                            record.saleStart.month, record.saleStart.day, record.saleEnd.month, record.saleEnd.day);
    else
        text += "\n";
    // The text says only whether the level is an upper limit or a minimum. The level itself is not
    // in it: ShowItemInfo sets it as a picture, and the run of spaces keeps a gap in the line.
    text += GetLocalText(record.IsLevelLimit() ? "레벨:                이하"_ko : "레벨:                이상"_ko);
    return text;
}

void CShopMain::OpenTopUp()
{
    if (Game().account.isMinor)
        return Notify(
            GetLocalText("14세 미만인 분은\n회원가입(1) 및 결제(2)에 대한\n부모님의 승인이 있어야 합니다."_ko));
    OpenTopUpPage(Game());
}
