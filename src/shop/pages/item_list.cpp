/*
 * Fills the list of goods in the shop, draws its cells and tells which part of a cell the pointer
 * is on. Bind comes first: it stores the list and loads the pictures, and without a list the
 * filling, selecting and drawing methods do nothing. A row carries a pointer to its table record,
 * and RecordOf is the way back to it, answering null for a blank cell. Draw and SpotOf share the
 * CellShows tests, the icon offsets and IconRect, so an icon is clicked where it is drawn; a
 * change to one has to be made in the other.
 */
#include "shop/pages/item_list.h"

#include "base/encoding.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "engine/core/images/dib.h"
#include "engine/core/text/local_format.h"
#include "gamedata/levels.h"
#include "gamedata/tables/game_data_tables.h"
#include "screens/item_icons.h"
#include "shop/pages/shop_frame.h"
#include "ui/controls/scroll_bar.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <algorithm>

namespace {

constexpr uint32_t kBlackText = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kIconHovered = 0xFFFFFFFF;
constexpr uint32_t kIconResting = 0xC0FFFFFF;
constexpr uint32_t kIconUnavailable = 0x50FFFFFF;

/// Texts of a cell end here, from its corner.
constexpr float kTextRight = 175;
constexpr Vec2 kLevelMark = {10, 4};
constexpr float kBonusTop = 46;
constexpr float kBonusPitch = 14;
constexpr float kCrowdedLift = 6;
constexpr Vec2 kBuyIcon = {135, 65};
constexpr Vec2 kGiftIcon = {85, 65};
/// The character page's icons sit two pixels lower.
constexpr float kCharacterIconDrop = 2;

bool IsItemPage(const ShopCellState& state)
{
    return state.page == ShopCellPage::Items;
}

// On the item page sale kind 28 passes whichever kinds are asked for, so such an item gets the buy
// icon and, if priced in cookies, the gift icon. Elsewhere only the kinds passed in count.
bool OfferedKind(ItemSaleKind kind, bool itemPage, std::initializer_list<ItemSaleKind> kinds)
{
    constexpr auto kAlsoBuyAndGift = static_cast<ItemSaleKind>(28);
    return std::ranges::find(kinds, kind) != kinds.end() || (itemPage && kind == kAlsoBuyAndGift);
}

Vec2 IconPlace(const ItemBaseData& item, const ShopCellState& state)
{
    // The item page settles the place by its tab alone; the item's type matters only on the other
    // pages.
    if (IsItemPage(state))
        return {20, state.clubOrBallTab ? 30.0f : 35.0f};
    switch (ItemTypeOf(item.id)) {
    case ItemType::Character: return {15, 20};
    case ItemType::Caddie: return {15, 22};
    default: return {10, 4};
    }
}

float NameTop(const ItemBaseData& item, const ShopCellState& state)
{
    if (IsItemPage(state))
        return 10;
    return ItemTypeOf(item.id) == ItemType::Caddie ? 15 : 12;
}

float PriceTop(const ItemBaseData& item, const ShopCellState& state)
{
    if (IsItemPage(state))
        return 30;
    return ItemTypeOf(item.id) == ItemType::Caddie ? 35 : 32;
}

/// Copies of one purchase that the item page names after a ball or an item; 0 for none.
int UnitCountOf(const ItemBaseData& item)
{
    const CGameDataTables& tables = GetGameDataTables();
    if (ItemTypeOf(item.id) == ItemType::Ball)
        if (const BallData* ball = tables.FindBall(item.id))
            return ball->packSize;
    if (ItemTypeOf(item.id) == ItemType::Item)
        if (const ItemData* data = tables.FindItem(item.id))
            return data->packSize;
    // Other types, and a ball or item whose record is not found, get no count after the name.
    return 0;
}

void DrawBold(FrRenderer& renderer, Vec2 at, FrAlign align, std::string_view text)
{
    renderer.DrawText(at, align, text);
    // The second pass lies one pixel to the right and thickens the strokes, so right-aligned bold
    // text ends one pixel past its edge.
    renderer.DrawText({at.x + 1, at.y}, align, text);
}

/// One blue line for each stat that the part raises, under its name; answers whether the name moves up.
std::vector<std::string> BonusLines(const PartData& part)
{
    std::vector<std::string> lines;
    for (size_t stat = 0; stat < ShopFrame::kStats; ++stat) {
        const int plain = part.statBonus[stat];
        const int slots = part.maxBonus[stat];
        // A stat with neither a bonus nor slots takes no line, so the number of lines varies from
        // part to part, and Draw decides by it whether to lift the name.
        if (plain == 0 && slots == 0)
            continue;
        const char* name = StatLabel(stat);
        // Bonus and slots share one line: bonus 2 with slots 1 gives the stat's name, +2, a slash
        // and the slot text with +1. With bonus 0 the name goes before the slot text instead.
        std::string line = plain != 0 ? FormatText("%s%+d", name, plain) : std::string();
        if (slots != 0)
            line += FormatLocal("%s슬롯%+d"_ko, plain != 0 ? "/" : name, slots);
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

ShopCellPictures ShopCellPictures::Load(const FrManager& manager)
{
    constexpr std::string_view kItems = "ITEMS";
    constexpr std::string_view kShop = "NEW_SHOP";
    return {
        .cells = ItemCellImages::Load(manager),
        .markNew = manager.GetImage(kItems, "mark_new"),
        .markHot = manager.GetImage(kItems, "mark_hot"),
        .markLimited = manager.GetImage(kItems, "mark_lim"),
        .buy = manager.GetImage(kShop, "icon_buy"),
        .gift = manager.GetImage(kShop, "icon_gift"),
        .employ = manager.GetImage(kShop, "icon_employ"),
        .reemploy = manager.GetImage(kShop, "icon_reemploy"),
    };
}

const ItemBaseData* RecordOf(const FrListItem* row)
{
    // Covers both a null row and a row without a record, so callers can pass the hovered row
    // unchecked and need only test the answer.
    return row && row->data.Holds<const ItemBaseData>() ? row->data.AsPointer<const ItemBaseData>() : nullptr;
}

bool CellShowsBuy(const ItemBaseData& item, const ShopCellState& state)
{
    return OfferedKind(item.SaleKind(), IsItemPage(state), {ItemSaleKind::BuyOrGift, ItemSaleKind::BuyOnly});
}

bool CellShowsGift(const ItemBaseData& item, const ShopCellState& state)
{
    const ItemType type = ItemTypeOf(item.id);
    // Hair styles on the character page and caddie items on the caddie page are never offered as
    // gifts, whatever their sale kind.
    if ((state.page == ShopCellPage::Characters && type == ItemType::HairStyle) ||
        (state.page == ShopCellPage::Caddies && type == ItemType::CaddieItem))
        return false;
    // A gift also needs a price in cookies, which the buy icon does not ask for.
    return IsCookiePriced(item) &&
           OfferedKind(item.SaleKind(), IsItemPage(state), {ItemSaleKind::BuyOrGift, ItemSaleKind::GiftOnly});
}

void DrawPrice(FrRenderer& renderer, const ItemBaseData& item, float rightX, float y, uint32_t colour)
{
    if (item.SaleKind() == ItemSaleKind::DisplayOnly)
        return;
    const PriceText price = ListPriceText(item);
    renderer.SetColors(colour, 0);
    // An empty struck price means there is no reduction, and the plain text is the whole price.
    if (price.struck.empty()) {
        renderer.DrawText({rightX, y}, FrAlign::Right, price.plain);
        return;
    }
    // The whole text ends at the edge: lead-in, struck price, reduced price.
    const float reducedWidth = renderer.GetTextWidth(price.reduced);
    const float struckWidth = renderer.GetTextWidth(price.struck);
    // With the edge at 175, a reduced price 30 wide and a struck one 40 wide, this is 105: the
    // lead-in ends there, the struck price runs to 145 and the reduced one to 175. The line
    // through it goes from 103 to 147.
    const float struckLeft = rightX - reducedWidth - struckWidth;
    renderer.DrawText({struckLeft, y}, FrAlign::Right, price.plain);
    renderer.DrawText({struckLeft, y}, FrAlign::Left, price.struck);
    const float middle = y + renderer.GetFontHeight() * 0.5f;
    VDrawLine(renderer.GetView(), {struckLeft - 2, middle}, {struckLeft + struckWidth + 2, middle}, 0, colour);
    renderer.SetColors(kRed, 0);
    renderer.DrawText({rightX, y}, FrAlign::Right, price.reduced);
    // The caller's colour is put back, so red does not carry over into the text drawn next.
    renderer.SetColors(colour, 0);
}

void ShopItemList::Bind(FrListBox& list, const FrManager& manager)
{
    m_list = &list;
    m_pictures = ShopCellPictures::Load(manager);
    list.GetManager().SetFocus(&list);
}

void ShopItemList::Fill(std::span<const ShopRow> rows, std::span<const ItemBaseData* const> cart)
{
    FrListBox* list = m_list;
    if (!list)
        return;
    list->Clear();
    for (const ShopRow row : rows) {
        // A null row still becomes an item without data, which holds its place in the grid and is
        // drawn as an empty cell.
        FrListItem* item = list->AddItem(row ? MessageArg(row) : MessageArg());
        // Records are matched by address, so the rows and the cart must point at the same table
        // entries. This is how a refilled list shows what is already in the cart.
        if (row && std::ranges::find(cart, row) != cart.end())
            item->selected = true;
    }
}

void ShopItemList::UnselectAll(const ItemBaseData* except)
{
    if (FrListBox* list = m_list)
        for (FrListItem* row : list->GetItems())
            if (row->selected && RecordOf(row) != except)
                list->Unselect(row);
}

void ShopItemList::Unselect(const ItemBaseData& record)
{
    if (FrListBox* list = m_list)
        if (FrListItem* row = list->FindByData(MessageArg(&record)))
            list->Unselect(row);
}

void ShopItemList::Select(const ItemBaseData& record)
{
    if (FrListBox* list = m_list)
        if (FrListItem* row = list->FindByData(MessageArg(&record)); row && !row->selected)
            list->Select(row, false);
}

void ShopItemList::Rewind()
{
    if (FrListBox* list = m_list) {
        list->GetManager().SetFocus(list);
        list->GetScrollBar().Reset();
    }
}

Rect ShopItemList::IconRect(const FrListItem& row, const VDib* icon, Vec2 offset) const
{
    // The icons of a selected cell move 3 pixels right and down. On the character page a row at
    // (100, 200) has its buy icon at (235, 267), or at (238, 270) once selected. A missing picture
    // gives a rectangle of no size.
    const float shift = row.selected ? 3.0f : 0.0f;
    const float w = icon ? static_cast<float>(icon->Width()) : 0;
    const float h = icon ? static_cast<float>(icon->Height()) : 0;
    return {row.x + shift + offset.x, row.y + shift + offset.y, w, h};
}

CellSpot ShopItemList::SpotOf(const FrListItem& row, Vec2 pointer, const ShopCellState& state) const
{
    const ItemBaseData* item = RecordOf(&row);
    if (!item)
        return CellSpot::Elsewhere;
    const float drop = state.page == ShopCellPage::Characters ? kCharacterIconDrop : 0;
    const Vec2 buy{kBuyIcon.x, kBuyIcon.y + drop};
    const Vec2 gift{kGiftIcon.x, kGiftIcon.y + drop};
    const bool caddieRow = state.page == ShopCellPage::Caddies && ItemTypeOf(item->id) == ItemType::Caddie;
    // The picture sets the size of the clickable area, so the choice between hiring, rehiring and
    // buying has to be the same as in Draw.
    const VDib* buyIcon =
        caddieRow ? (item->id == state.ownedCaddie ? m_pictures.reemploy : m_pictures.employ) : m_pictures.buy;
    // A caddie that the player already has and that is priced in cookies shows no buy icon, so
    // there is nothing to hit either.
    const bool ownedCookieCaddie = caddieRow && item->id == state.ownedCaddie && IsCookiePriced(*item);
    if (CellShowsBuy(*item, state) && !ownedCookieCaddie && IconRect(row, buyIcon, buy).Contains(pointer))
        return CellSpot::BuyIcon;
    if (CellShowsGift(*item, state) && IconRect(row, m_pictures.gift, gift).Contains(pointer))
        return CellSpot::GiftIcon;
    return CellSpot::Elsewhere;
}

void ShopItemList::Draw(const FrListItem& row, const ItemIconMap& icons, const ShopCellState& state) const
{
    FrListBox* list = m_list;
    if (!list)
        return;
    FrRenderer& renderer = list->GetRenderer();
    const ItemBaseData* item = RecordOf(&row);
    if (!item) {
        DrawItemCell(renderer, m_pictures.cells, row.Position(), ItemCellState::Empty);
        return;
    }
    // The cell's drawing answers how far its contents shift, and texts, item picture and marks are
    // all placed from that shifted corner.
    const float shift = DrawItemCell(renderer, m_pictures.cells, row.Position(),
                                     row.selected ? ItemCellState::Selected : ItemCellState::Normal);
    const Vec2 corner = row.Position() + Vec2{shift, shift};
    const uint32_t pen = row.selected ? kRed : kBlackText;
    const ItemType type = ItemTypeOf(item->id);

    renderer.DrawImageAt(icons.Find(item->id), corner + IconPlace(*item, state));

    float nameTop = NameTop(*item, state);
    std::vector<std::string> bonuses;
    if (state.page == ShopCellPage::Characters && type == ItemType::Part)
        if (const PartData* part = GetGameDataTables().FindPart(item->id))
            bonuses = BonusLines(*part);
    // Two or more stat lines push everything up by 6. A part's name then goes from 12 to 6, its
    // price from 32 to 26, and its stat lines start at 40 and 54; a single line stays at 46.
    const float lift = bonuses.size() > 1 ? kCrowdedLift : 0;
    renderer.SetColors(pen, 0);
    const int units = IsItemPage(state) ? UnitCountOf(*item) : 0;
    const std::string name = units >= 1 ? FormatLocal("%s(%d개)"_ko, item->name.View(), units) : item->name.Str();
    DrawBold(renderer, {corner.x + kTextRight, corner.y + nameTop - lift}, FrAlign::Right, name);
    renderer.SetColors(kBlue, 0);
    for (size_t line = 0; line < bonuses.size(); ++line)
        renderer.DrawText({corner.x + kTextRight, corner.y + kBonusTop - lift + line * kBonusPitch}, FrAlign::Right,
                          bonuses[line]);

    // The price rises with the name, or the first stat line would run over it.
    DrawPrice(renderer, *item, corner.x + kTextRight, corner.y + PriceTop(*item, state) - lift, pen);
    // The wage line is for caddies not priced in cookies; a caddie item has its rental days at the
    // same height instead, taken from the first period offered.
    if (type == ItemType::Caddie && !IsCookiePriced(*item)) {
        if (const CaddieData* caddie = GetGameDataTables().FindCaddie(item->id)) {
            renderer.SetColors(pen, 0);
            renderer.DrawText({corner.x + kTextRight, corner.y + 49}, FrAlign::Right,
                              FormatLocal("월급: %d젤"_ko, caddie->rehireFee));
        }
    } else if (type == ItemType::CaddieItem) {
        if (const RentalPrices* prices = FindRentalPrices(GetGameDataTables(), item->id)) {
            renderer.SetColors(kRed, 0);
            renderer.DrawText({corner.x + kTextRight, corner.y + 49}, FrAlign::Right,
                              FormatLocal("기간 %d일"_ko, kRentalDays[FirstOfferedPeriod(*prices, 0)]));
        }
    }

    // The level mark appears only on a selected row, and only when the required level is above the
    // player's; an equal level draws none.
    if (row.selected && item->RequiredLevel() > state.playerLevel)
        if (const FrManager* manager = &list->GetManager())
            renderer.DrawImageAt(manager->GetImage("LEVELS", GetLevelImageName(item->RequiredLevel())),
                                 corner + kLevelMark);
    // All three marks share the corner, so a later one covers an earlier one: hot over new, new
    // over limited.
    if (HasLimitedSale(*item))
        renderer.DrawImageAt(m_pictures.markLimited, corner);
    if (IsMarkedNew(*item))
        renderer.DrawImageAt(m_pictures.markNew, corner);
    if (IsMarkedHot(*item))
        renderer.DrawImageAt(m_pictures.markHot, corner);

    // The icons: full colour under the pointer.
    const Vec2 pointer = list->GetManager().GetPointer();
    const bool hovered = row.hovered;
    const float drop = state.page == ShopCellPage::Characters ? kCharacterIconDrop : 0;
    const bool caddieRow = state.page == ShopCellPage::Caddies && type == ItemType::Caddie;
    if (CellShowsBuy(*item, state)) {
        const bool owned = caddieRow && item->id == state.ownedCaddie;
        if (!(owned && IsCookiePriced(*item))) {
            const VDib* icon = caddieRow ? (owned ? m_pictures.reemploy : m_pictures.employ) : m_pictures.buy;
            const Rect place = IconRect(row, icon, {kBuyIcon.x, kBuyIcon.y + drop});
            // The unavailable tint is tested first and wins even under the pointer. Otherwise an
            // icon lights up only when its row is hovered and the pointer is inside its rectangle.
            const uint32_t tint = owned && !state.canRehire            ? kIconUnavailable
                                  : hovered && place.Contains(pointer) ? kIconHovered
                                                                       : kIconResting;
            renderer.DrawImageAt(icon, place.Position(), tint);
        }
    }
    if (CellShowsGift(*item, state)) {
        const Rect place = IconRect(row, m_pictures.gift, {kGiftIcon.x, kGiftIcon.y + drop});
        renderer.DrawImageAt(m_pictures.gift, place.Position(),
                             hovered && place.Contains(pointer) ? kIconHovered : kIconResting);
    }
}
