/*
 * Runs the shop page where a tab picks the rows for sale, a second list shows owned things, and a
 * click previews, buys or gifts a record. The constructor registers handlers, and the work happens
 * when they fire. FillItemTab copies the category control's choice into m_tab; drawing, clicks and
 * the stat bars go by that copy, so it changes only together with the rows. The bag reads
 * m_ownedCounts, which is counted when the screen is created and again after the owned items
 * change.
 */
#include "shop/pages/item_page.h"

#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "screens/preview_stage.h"
#include "shop/pages/shop_frame.h"
#include "shop/shop_cart.h"
#include "shop/shop_purchases.h"
#include "ui/controls/control_metrics.h"
#include "ui/manager.h"
#include "ui/render/digit_font.h"
#include "ui/render/renderer.h"

#include <algorithm>

namespace {

constexpr float kTypeRight = 785;
constexpr float kTypeTop = 67;
constexpr Vec2 kBagPicture = {500, 92};
constexpr Vec2 kBagIcon = {18, 11};
constexpr Vec2 kBagCount = {70, 45};
constexpr Vec2 kBubbleCorner = {437, 303};
constexpr float kBubbleLineHeight = 14;
constexpr uint32_t kCountColour = 0xFFFFFFFF;

// Tabs whose rows are shown in the preview: FillItemTab shows the preview area, type label and
// name for them and hides the bag area, and does the reverse for the other tabs.
bool ShowsThings(ItemTab tab)
{
    return tab == ItemTab::ClubSets || tab == ItemTab::Balls;
}

} // namespace

ItemPage::ItemPage(CShopMain& shop) : ShopPagePiece(shop, ShopPageName::kItems)
{
    auto on = shop.AddEvents(this, m_page);
    on.ScreenCreated([this] {
        m_clubSet = 0;
        m_previewed = 0;
        m_ownedCounts = CountItemsOutsideBag(Game().inventory, Game().user.selection.items);
        if (const FrManager* manager = GetUIManager()) {
            m_bubble = BubblePicture::Load(*manager, "NEW_SHOP", "npc_tip%02d");
            m_bagCell = manager->GetImage("ITEMS", "shop_icon_base02");
            m_bagCellChosen = manager->GetImage("ITEMS", "shop_icon_base02sel");
        }
    });
    on.ScreenShown([this] { FillItemTab(); });
    on.Bind("category", m_category, &ItemPage::ChooseStartTab);
    on.Click("category", [this] {
        m_items.Rewind();
        FillItemTab();
    });

    m_items.BindEvents(
        on, m_main.Icons(), [](FrListBox& list) { list.SetDataItemsOnly(true); }, [this] { return CellState(); },
        [this](FrListBox& list, bool rightButton) { ClickItem(list, rightButton); });
    on.Bind("right_item", m_bag);
    on.Draw("right_item", &ItemPage::DrawBagCell);
    on.Bind("desc", m_description);
    on.Bind("npc", m_npc);
    on.Bind("mybag", m_bagArea);
    on.Bind("type", m_type);
    on.Draw("bubble", &ItemPage::DrawBubble);
}

// Forgetting m_previewed matters: ClickItem skips a record that equals it, so an old value would
// keep that record from being previewed on the next visit.
void ItemPage::OnPageChange(std::string_view)
{
    m_clubSet = 0;
    m_previewed = 0;
}

// Built anew for each cell drawn and each click tested, so the icons that can be hit are judged by
// the same tab and level as those drawn.
ShopCellState ItemPage::CellState() const
{
    return {.page = ShopCellPage::Items, .clubOrBallTab = ShowsThings(m_tab), .playerLevel = Game().user.stats.level};
}

void ItemPage::ChooseStartTab(FrTextButton& category)
{
    // The page that the lobby asked for counts once.
    std::string& requested = Game().lobby.shopStartPage;
    // The enumerator's number serves as the entry's index, so ItemTab and the entries of the
    // category control must keep the same order.
    category.GetEntry(static_cast<size_t>(ItemTabOfPage(requested)));
    // This is a reference to the lobby's own string, so clearing it ends the request itself and
    // not a local copy.
    requested.clear();
}

// Falls back to the Equipped tab while the control is missing or has no selected entry.
ItemTab ItemPage::ChosenTab() const
{
    const FrTextButton* category = m_category;
    const std::string* entry = category ? category->GetSelectedData() : nullptr;
    return entry ? ItemTabOfCategory(*entry) : ItemTab::Equipped;
}

void ItemPage::FillItemTab()
{
    m_tab = ChosenTab();
    // The preview and m_previewed are cleared together; otherwise a click on the record shown
    // before would count as already previewed and leave the area empty.
    m_main.Preview().Clear();
    m_previewed = 0;
    if (FrEdit* description = m_description)
        description->Clear();

    const FrManager* manager = GetUIManager();
    const bool things = ShowsThings(m_tab);
    if (FrArea* npc = m_npc)
        npc->SetImage(things ? "npc_wing" : "npc_dual");
    if (FrArea* type = m_type; type && manager) {
        const char* picture = m_tab == ItemTab::ClubSets ? "club" : m_tab == ItemTab::Balls ? "aztec" : "my_bag";
        type->SetImage(picture);
        // The label takes its picture's size, so that a set's or a ball's ends at the right edge.
        const Rect place = type->GetRect();
        // Without a picture the label keeps its present size. On the ball tab a picture 120 wide
        // is placed at x = 785 - 120 = 665.
        const Vec2 size = type->GetImage() ? ImageSize(type->GetImage()) : Vec2{place.width, place.height};
        const Vec2 corner = things ? Vec2{kTypeRight - size.x, kTypeTop} : kBagPicture;
        type->SetRectRelative({corner.x, corner.y, size.x, size.y});
    }
    if (m_tab == ItemTab::ClubSets)
        m_clubSet = 0;

    m_items.Fill(ItemTabRows(GetGameDataTables(), m_tab, Game().server.time), m_main.Cart().Entries());
    FillBag();

    if (FrArea* bag = m_bagArea)
        bag->Show(!things);
    if (FrWnd* preview = m_main.Frame().PreviewArea())
        preview->Show(things);
    if (FrArea* type = m_type)
        type->Show(things);
    if (FrWnd* name = m_main.Frame().NameControl())
        name->Show(things);
    // Done on each fill, so numbers of a set chosen earlier don't stay on the bars when the club
    // set tab comes back.
    m_main.Frame().ResetStatBars(m_tab == ItemTab::ClubSets);
}

void ItemPage::FillBag()
{
    FrListBox* bag = m_bag;
    if (!bag)
        return;
    std::vector<ItemTypeId> rows = BagRows(m_ownedCounts, m_tab);
    // Fewest owned first, and equal counts keep the order of BagRows: counts 3, 1, 3 for A, B, C
    // give B, A, C. The lookup adds a count of 0 for an id that has none, which DrawBagCell treats
    // like a missing one.
    std::ranges::stable_sort(rows, {}, [this](ItemTypeId id) { return m_ownedCounts[id]; });
    bag->Clear();
    for (const ItemTypeId id : rows)
        bag->AddItem(MessageArg(id));
    // Empty rows fill up the first page of this tab; DrawBagCell draws just the cell's picture for
    // them.
    if (m_tab == ItemTab::Owned)
        while (bag->GetItemCount() < static_cast<int>(kShopListPage))
            bag->AddItem({});
}

// Selection, description and preview come first, so they happen for a press on an icon or with the
// right button as well.
void ItemPage::ClickItem(FrListBox& list, bool rightButton)
{
    FrListItem* row = list.GetHoveredItem();
    const ItemBaseData* record = RecordOf(row);
    if (!record)
        return;
    list.Select(row, false);
    if (FrEdit* description = m_description) {
        description->Clear();
        if (const DescData* text = GetGameDataTables().FindDesc(record->id))
            description->InsertText(text->text.View());
    }
    const ItemType type = ItemTypeOf(record->id);
    // Plain items have no preview and leave the last one standing. Pressing the same record again
    // neither reloads its preview nor repeats the sound.
    if (type != ItemType::Item && record->id != m_previewed) {
        // Set before ShowPreview, because RefreshStatBars reads m_clubSet and is also called on
        // the preview's worker.
        if (type == ItemType::ClubSet)
            m_clubSet = record->id;
        m_previewed = record->id;
        m_main.ShowPreview(record->id);
        if (m_tab == ItemTab::ClubSets)
            PlayCue("item_select_club");
        else if (m_tab == ItemTab::Balls)
            PlayCue("item_select_aztec");
    }
    // The right button ends here, before the icons are tested, so it can't change the cart.
    if (rightButton)
        return m_main.ShowItemInfo(record->id);
    switch (m_items.SpotOf(*row, list.GetManager().GetPointer(), CellState())) {
    case CellSpot::BuyIcon: m_main.Cart().PutAlone(*record); return m_main.OpenCheckout();
    case CellSpot::GiftIcon: m_main.Cart().PutAlone(*record); return m_main.OpenGift(*record);
    case CellSpot::Elsewhere: return;
    }
}

void ItemPage::DrawBagCell(FrListBox& list, const FrListItem* row)
{
    if (!row)
        return;
    FrRenderer& renderer = list.GetRenderer();
    renderer.DrawImageAt(row->selected ? m_bagCellChosen : m_bagCell, row->Position());
    if (row->data.IsEmpty())
        return;
    const auto id = row->data.AsUint();
    renderer.DrawImageAt(m_main.Icons().Find(id), row->Position() + kBagIcon);
    const auto count = m_ownedCounts.find(id);
    if (count == m_ownedCounts.end() || count->second == 0)
        return;
    if (DigitFont* digits = m_main.Digits())
        digits->Draw(renderer.GetView(), row->Position() + kBagCount, FormatText("%d", count->second), 0,
                     FrAlign::Right, 1.0f, kCountColour);
}

// Needs both a description and a selected row, so UnselectRows hides the bubble although the text
// is still there. Its height follows the text: three lines give 3 * 14 = 42.
void ItemPage::DrawBubble()
{
    const FrListBox* list = m_items.List();
    const FrEdit* description = m_description;
    if (!list || !description || description->GetLineCount() == 0)
        return;
    const bool chosen = std::ranges::any_of(list->GetItems(), [](const FrListItem* row) { return row->selected; });
    if (chosen)
        m_bubble.Draw(list->GetRenderer(), kBubbleCorner, kBubbleLineHeight * description->GetLineCount());
}

void ItemPage::OnMessage(const ActorMessage& message)
{
    if (message.code == SM_BOUGHT_ITEM)
        OnItemsChanged();
}

// Nothing is counted while another page is shown, since creating this page's screen counts afresh.
void ItemPage::OnItemsChanged()
{
    if (!IsShown())
        return;
    m_ownedCounts = CountItemsOutsideBag(Game().inventory, Game().user.selection.items);
    FillBag();
}

void ItemPage::RefreshStatBars()
{
    if (!IsShown() || m_tab != ItemTab::ClubSets)
        return;
    const ClubSetData* clubSet = GetGameDataTables().FindClubSet(m_clubSet);
    for (size_t stat = 0; stat < ShopFrame::kStats; ++stat) {
        const int value = clubSet ? clubSet->statBonus[stat] : 0;
        const int most = clubSet ? static_cast<int>(clubSet->maxStats[stat]) : 0;
        // The room left up to the set's maximum, never negative: a bonus of 4 with a maximum of 10
        // gives 6, and 12 with a maximum of 10 gives 0. With no set found, both numbers are 0.
        const int free = std::max(most - value, 0);
        m_main.Frame().SetStatBar(stat, static_cast<float>(value), static_cast<float>(free),
                                  FormatLocal("%s %d/슬롯+%d"_ko, StatLabel(stat), value, free));
    }
}
