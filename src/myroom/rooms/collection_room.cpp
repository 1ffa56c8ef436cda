/*
 * Runs the collection screen on one list box that is refilled for whichever category button is
 * selected. The constructor wires the controls, Prepare sets the starting team, and FillCollection
 * empties the list, notes the category in m_shown and adds the rows. A row holds a bare pointer or
 * number, and m_shown, with m_trophyKind for trophies, tells drawing and clicks how to read it, so
 * both change only while the list is empty. Clicks keep their choice in m_chosenCaddie or
 * m_chosenTrophy; the caddie choice also goes into the user's selection. FillStats adds up that
 * caddie, the previewed character and the club set.
 */
#include "myroom/rooms/collection_room.h"

#include "base/encoding.h"
#include "dialogs/caddie_info_dialog.h"
#include "engine/core/render/render_view.h"
#include "engine/core/text/local_format.h"
#include "gamedata/find.h"
#include "gamedata/game_info.h"
#include "gamedata/tables/golf_data.h"
#include "myroom/ability_rules.h"
#include "net/packet_writer.h"
#include "ui/controls/control_metrics.h"
#include "ui/desktop.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

namespace {

constexpr std::string_view kShopPack = "NEW_SHOP";
// Slots in the row icons that belong to the main window, not to this room. FillCollection loads
// them for the quest category, and DrawQuestRow and PressQuest read them back by these numbers.
constexpr size_t kCompoundIcon = 6;
constexpr size_t kPublishIcon = 7;

// Caddie cells and text rows share one list box, so FillCollection switches the item size between
// these two. The drawing offsets below are measured against them.
constexpr int kCellWidth = 90, kCellHeight = 170;
constexpr int kRowWidth = 360, kRowHeight = 85;

// The top byte is the opacity. kDark is a black at 0x60, about 38 percent, which turns the picture
// of something not owned into a faint silhouette.
constexpr uint32_t kInk = 0xff000000;
constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kBright = 0xffffffff;
constexpr uint32_t kDark = 0x60000000;

// From a caddie cell's corner.
constexpr Vec2 kIndicator{25, 55};
constexpr Vec2 kVacation{50, 85};

// From a trophy row's corner.
constexpr Vec2 kMatchName{5, 38};
// The left edge of medal n is 145 + 60 * n, so medal 1 stands at 205. MedalAt divides clicks by
// the same step of 60 but starts at 130, so the two must be changed together.
constexpr float kMedalLeft = 145, kMedalStep = 60, kMedalTop = 3;
constexpr Vec2 kIndicatorShift{10, 15};
constexpr float kCountAboveBottom = 15;
constexpr Vec2 kSpecialName{5, 30};
constexpr float kSpecialLine = 15;
constexpr Vec2 kSpecialPicture{205, 3};

// From a quest row's corner.
constexpr Vec2 kQuestIcon{222, 7};
constexpr Vec2 kQuestCountEnd{290, 60};
constexpr Vec2 kQuestName{60, 15};
constexpr Vec2 kOpenPeriod{115, 35};
constexpr Vec2 kPeriod{40, 35};

// Icons of 34 pixels at steps of 35 leave a gap of one pixel between neighbours.
constexpr float kEquipmentIcon = 34;
constexpr float kEquipmentStep = 35;

constexpr Vec2 kBubbleCorner{483, 138};
constexpr float kBubbleMiddle = 162;

constexpr uint32_t kQuestFinished = 1;

// Gives 0 when the selected serial belongs to no owned caddie, which callers take as "no caddie".
// The result is the caddie's own id even if a costume is worn; ChosenCaddieOf gives the costume.
ItemTypeId SelectedCaddieId(const CGameInfo& game)
{
    const OwnedCaddieRecord* current = FindValue(game.inventory.caddies, game.user.selection.caddieSerial);
    return current ? current->caddieId : 0;
}

/// A line along the row's top that fades in and out at its ends.
void DrawSeparator(const FrListBox& list, Vec2 corner, float inset)
{
    // Three strokes make the line: fade in, solid, fade out. With an inset of 30 in a row of 360
    // they run from 30 to 45, 45 to 315 and 315 to 330.
    VRenderView& view = list.GetRenderer().GetView();
    const float left = corner.x + inset, right = corner.x + kRowWidth - inset, y = corner.y;
    constexpr float kFade = 15;
    view.DrawLine2D({left, y}, {left + kFade, y}, kClear, kInk);
    view.DrawLine2D({left + kFade, y}, {right - kFade, y}, kInk, kInk);
    view.DrawLine2D({right - kFade, y}, {right, y}, kInk, kClear);
}

const DescData* DescriptionOf(ItemTypeId id)
{
    return GetGameDataTables().FindDesc(id);
}

// Asks the server for the reward of a quest of the Direct kind. Nothing changes locally here; the
// list is refilled when owned things are reported as added or removed.
void SendQuestReward(ItemTypeId questId)
{
    CPacketWriter packet(ToGame::Compound);
    packet.WriteU32(questId);
    SendPacket(packet);
}

} // namespace

CollectionRoom::CollectionRoom(CMyRoomMain& main) : MyRoomPiece(main)
{
    auto on = main.AddEvents(this, Room::kCollection);
    on.ScreenCreated([this] { Prepare(); });
    // Filling comes first because it settles m_chosenCaddie when the caddies are shown, and
    // FillStats reads that value for the bars.
    on.ScreenShown([this] {
        FillCollection();
        m_main.RefreshStats();
    });
    on.Bind("left_item", m_list, [this](FrListBox& list) {
        LoadImages(list.GetManager());
        list.SetFocus();
        list.SetRightButton(true);
        list.SetDataItemsOnly(true);
    });
    on.Draw("left_item", &CollectionRoom::DrawRow);
    on.Press("left_item", [this](FrListBox& list) {
        if (FrListItem* row = list.GetHoveredItem())
            Press(list, *row);
    });
    // A right press selects the row itself and then takes the path of a left press, since
    // PressCaddie decides by row.selected. On a caddie not owned, PressCaddie puts the earlier
    // choice back, so the dialog that opens is about that earlier caddie.
    on.RightPress("left_item", [this](FrListBox& list) {
        FrListItem* row = list.GetHoveredItem();
        if (!row)
            return;
        list.Select(row);
        Press(list, *row);
        if (m_chosenCaddie)
            OpenCaddieInfo();
    });
    // FillCollection reads the selected entry to learn the category, so one is selected as soon as
    // the control exists.
    on.Bind("category", m_category, [](FrTextButton& category) { category.Select(category.GetEntry(0)); });
    on.Click("category", [this] {
        RewindList(m_list);
        FillCollection();
    });
    on.Bind("sub_category", m_subCategory);
    on.Click("sub_category", [this] {
        RewindList(m_list);
        FillTrophyList();
    });
    on.Bind("type", m_type);
    on.Bind("caption", m_caption);
    on.Bind("bar01", m_bar01);
    on.Bind("bar02", m_bar02);
    on.Bind("equip_level", m_equipment);
    on.Draw("equip_level", &CollectionRoom::DrawEquipment);
    on.Created("pet", [this](FrWnd& area) { m_main.BindPreviewArea(area); });
    // The text is set once and kept hidden; ShowRehire later shows it together with the button.
    on.Bind("ereemploy", m_rehireText, [](FrEdit& text) {
        text.Show(false);
        text.Clear();
        text.InsertText(GetLocalText("선택하신 캐디는 현재 휴가중입니다.\n휴가복귀를 위해서는 일정 젤을\n지불하여 "
                                     "캐디 재고용을 해야합니다."_ko));
    });
    on.Bind("reemploy", m_rehire, [](FrButton& button) { button.Show(false); });
    on.Click("reemploy", [this] {
        if (m_chosenCaddie)
            OpenCaddieInfo();
    });
    on.Bind("npc", m_npc);
    on.Created("bubble", [this](FrWnd& bubble) {
        m_bubble = BubblePicture::Load(bubble.GetManager(), kShopPack, "gift_message%02d");
    });
    on.Draw("bubble", &CollectionRoom::DrawBubble);
}

/// The team that the bars add up: the current character, club set and caddie.
void CollectionRoom::Prepare()
{
    CGameInfo& game = Game();
    // The preview keeps the addresses of the record's upgrades, parts and accessories, not copies,
    // so it depends on that inventory record staying in place. If the character isn't found, the
    // preview is left as it was.
    if (EquipmentRecord* record = game.inventory.FindCharacter(game.user.selection.characterSerial))
        m_main.GetCharacterPreview() = {record->characterId, &record->upgrades, &record->parts, &record->accessories};
    // This is the caddie without its costume. FillCollection replaces it with the costume, if one
    // is worn, when it lists the caddies.
    m_chosenCaddie = SelectedCaddieId(game);
    const OwnedItemRecord* clubSet =
        FindBy(game.inventory.clubSets, &OwnedItemRecord::itemId, game.user.selection.clubSetId);
    // An id that isn't among the owned club sets becomes 0, so the bars count no club set that the
    // player lacks.
    m_clubSetId = clubSet ? clubSet->itemId : 0;
}

void CollectionRoom::LoadImages(const FrManager& manager)
{
    m_vacation = manager.GetImage(kShopPack, "vacation");
    m_indicator = manager.GetImage(kShopPack, "select_indicator");
}

// Filling

void CollectionRoom::FillCollection()
{
    // Filling can be asked for by events and inventory messages, so it does nothing until both the
    // list and the category buttons are bound.
    if (!m_list || !m_category)
        return;
    m_main.ClearPreview();
    FrEdit* desc = m_main.Description();
    if (desc)
        desc->Clear();
    // The old rows must go before m_shown changes: a quest row read as a caddie would be a pointer
    // to the wrong type.
    m_list->Clear();
    m_shown = CollectionCategoryOf(SelectedCategory(m_category));

    // Relies on the order of the enum, in which Characters, Caddies and ClubSets come before
    // Trophies and Quests. A new category has to be placed on the proper side of ClubSets.
    const bool cells = m_shown <= CollectionCategory::ClubSets;
    m_list->SetItemSize(cells ? kCellWidth : kRowWidth, cells ? kCellHeight : kRowHeight);
    m_list->SetHoverEvents(cells, 0);
    m_list->SetHandPointer(cells);

    ShowRehire(false);
    m_subCategory.Show(m_shown == CollectionCategory::Trophies);
    // The entry has to be selected before FillTrophyList runs below, because that reads the kind
    // of trophy from it.
    if (m_shown == CollectionCategory::Trophies && m_subCategory)
        m_subCategory->Select(m_subCategory->GetEntry(1));
    if (desc)
        desc->Show(false);
    m_npc.Show(false);
    m_bar01.Show(m_shown == CollectionCategory::Caddies);
    m_bar02.Show(m_shown == CollectionCategory::Caddies);
    if (FrStatic* name = m_main.NameLabel())
        name->Show(m_shown == CollectionCategory::Caddies);

    // Both tables are indexed by the value of CollectionCategory, so they need one entry per
    // category in the order of the enum. Trophies is 3 and gives "trophy" and "mytrophy".
    static const char* const kTypes[] = {"ability", "ability", "ability", "trophy", "quest"};
    static const char* const kCaptions[] = {"mycharacter", "mycaddie", "myclub", "mytrophy", "myquest"};
    const auto index = static_cast<size_t>(m_shown);
    if (FrArea* type = m_type)
        type->SetImage(kTypes[index]);
    if (FrArea* caption = m_caption)
        caption->SetImage(kCaptions[index]);

    CGameInfo& game = Game();
    switch (m_shown) {
    case CollectionCategory::Characters:
    case CollectionCategory::ClubSets: break; // what they should list is not settled
    case CollectionCategory::Caddies: {
        // Cleared first, so that no earlier choice remains marked if the user has no current
        // caddie.
        m_chosenCaddie = 0;
        const OwnedCaddieRecord* current = FindValue(game.inventory.caddies, game.user.selection.caddieSerial);
        for (const CaddieData* caddie : ListedCaddies(game.GetDataTables())) {
            // The cell holds a pointer to the table's record, not to an owned one. DrawCaddieCell
            // and PressCaddie look up the ownership by id each time.
            FrListItem* cell = m_list->AddItem(caddie);
            if (current && caddie->id == current->caddieId)
                m_list->Select(cell);
        }
        if (current) {
            // Set before ShowChosenCaddie, which previews whatever m_chosenCaddie holds.
            m_chosenCaddie = ChosenCaddieOf(*current);
            ShowChosenCaddie(!IsOnVacation(*current, game.GetDataTables()));
        }
        break;
    }
    case CollectionCategory::Trophies:
        m_chosenTrophy = 0;
        FillTrophyList();
        break;
    case CollectionCategory::Quests: {
        if (desc)
            desc->Show(true);
        m_npc.Show(true);
        auto& icons = m_main.RowIcons();
        icons[kCompoundIcon] = LoadRowIcon(m_list->GetManager(), kShopPack, "icon_compound", {65, 55});
        icons[kPublishIcon] = LoadRowIcon(m_list->GetManager(), kShopPack, "icon_publish", {65, 55});
        // Both icons get one place, so PressQuest can test a click against the compound icon even
        // when the row shows the publish icon.
        icons[kPublishIcon].place = icons[kCompoundIcon].place;
        const QuestRows rows = ListQuests(game.inventory, game.GetDataTables());
        // The rows point into the inventory's quests, and ListQuests has already set their data
        // and enoughCollected, which the drawing and the clicks rely on.
        for (OwnedQuest* quest : rows.quests) {
            m_list->AddItem(quest);
            if (const DescData* text = desc ? DescriptionOf(quest->questId) : nullptr) {
                // Each quest replaces the text of the one before, so the box ends up with the last
                // listed quest that has a description.
                desc->Clear();
                desc->InsertText(text->text.View());
            }
        }
        if (!rows.complete)
            return; // the list ends at a quest that the tables lack, and so does the filling
        break;
    }
    }
    ShowStatControls(cells);
}

void CollectionRoom::ShowStatControls(bool shown)
{
    const StatPanel& stats = m_main.Stats();
    for (size_t stat = 0; stat < kStatCount; ++stat) {
        stats.bars[stat].Show(shown);
        stats.texts[stat].Show(shown);
    }
    m_equipment.Show(shown);
}

// The preview and the re-hire controls exclude each other: a caddie on vacation gets the offer and
// an empty preview, any other gets the preview alone.
void CollectionRoom::ShowChosenCaddie(bool preview)
{
    ShowRehire(!preview);
    if (preview)
        m_main.ShowItemPreview(m_chosenCaddie);
    else
        m_main.ClearPreview();
}

void CollectionRoom::ShowRehire(bool shown)
{
    m_rehire.Show(shown);
    m_rehireText.Show(shown);
}

void CollectionRoom::FillTrophyList()
{
    if (!m_list || !m_subCategory)
        return;
    m_main.ClearPreview();
    if (FrStatic* name = m_main.NameLabel())
        name->SetText({});
    if (FrEdit* desc = m_main.Description())
        desc->Clear();
    // Cleared before m_trophyKind changes, since special rows hold pointers and medal rows hold a
    // plain match class number.
    m_list->Clear();
    m_chosenTrophy = 0;
    m_trophyKind = TrophyKindOf(SelectedCategory(m_subCategory));
    CGameInfo& game = Game();
    if (m_trophyKind == TrophyKind::Special) {
        for (const SpecialTrophyEntry& trophy : game.inventory.specialTrophies)
            m_list->AddItem(&trophy);
    } else {
        // The number is an index into the user's medals, which DrawMedalRow and Press check
        // against kKinds before use.
        for (const size_t matchClass : MedalRows(game.user.trophies))
            m_list->AddItem(matchClass);
    }
}

// Drawing

void CollectionRoom::DrawRow(const FrListBox& list, const FrListItem& row)
{
    if (row.data.IsEmpty())
        return;
    switch (m_shown) {
    case CollectionCategory::Caddies:
        if (const CaddieData* caddie = row.data.AsPointer<const CaddieData>())
            DrawCaddieCell(list, row, *caddie);
        break;
    case CollectionCategory::Trophies:
        if (m_trophyKind == TrophyKind::Medals)
            DrawMedalRow(list, row, row.data.AsUint());
        else if (const SpecialTrophyEntry* trophy = row.data.AsPointer<const SpecialTrophyEntry>())
            DrawSpecialRow(list, row, *trophy);
        break;
    case CollectionCategory::Quests:
        if (const OwnedQuest* quest = row.data.AsPointer<OwnedQuest>())
            DrawQuestRow(list, row, *quest);
        break;
    default: break;
    }
}

void CollectionRoom::DrawCaddieCell(const FrListBox& list, const FrListItem& row, const CaddieData& caddie)
{
    FrRenderer& renderer = list.GetRenderer();
    const CGameInfo& game = Game();
    // Looked up on every draw, so a cell brightens or darkens with the inventory without a refill.
    // Caddies not owned get neither of the marks below.
    const OwnedCaddieRecord* owned = FindOwnedCaddie(game.inventory, caddie.id);
    renderer.DrawImageAt(list.GetManager().GetImage("NEW_MYROOM", caddie.icon.View()), row.Position(),
                         owned ? kBright : kDark);
    if (!owned)
        return;
    // m_chosenCaddie may be a costume, so it is turned back into its caddie before the comparison
    // with the cell.
    if (m_chosenCaddie && CaddieIdOf(m_chosenCaddie) == caddie.id)
        renderer.DrawImageAt(m_indicator, row.Position() + kIndicator);
    if (IsOnVacation(*owned, game.GetDataTables()))
        renderer.DrawImageAt(m_vacation, row.Position() + kVacation);
}

void CollectionRoom::DrawMedalRow(const FrListBox& list, const FrListItem& row, size_t matchClass)
{
    if (matchClass >= TrophyTable::kKinds)
        return;
    FrRenderer& renderer = list.GetRenderer();
    const Vec2 corner = row.Position();
    DrawSeparator(list, corner, 0);
    const MatchData* match = GetGameDataTables().FindMatch(TrophyMatchId(static_cast<uint32_t>(matchClass)));
    if (match)
        DrawRowText(list, corner + kMatchName, FrAlign::Left, match->name.View(), kInk, true);
    // Taken by reference from the user's table, so the check of matchClass above must stay ahead
    // of it.
    const auto& counts = Game().user.trophies.medals[matchClass];
    for (size_t medal = 0; medal < TrophyTable::kMedals; ++medal) {
        const Vec2 at = corner + Vec2{kMedalLeft + kMedalStep * static_cast<float>(medal), kMedalTop};
        const VDib* picture = match ? list.GetManager().GetImage("TROPHY", match->trophyNames[medal].View()) : nullptr;
        renderer.DrawImageAt(picture, at, counts[medal] ? kBright : kDark);
        const Vec2 size = ImageSize(picture);
        // Compares the combined id of class and medal, so only one medal of one row can carry the
        // indicator.
        if (m_chosenTrophy == MedalTrophyId(matchClass, medal))
            renderer.DrawImageAt(m_indicator, at + kIndicatorShift);
        // The count is centred under the middle of its picture, at 85 - 15 = 70 below the row's
        // top.
        DrawRowText(list, {at.x + size.x * 0.5f, corner.y + kRowHeight - kCountAboveBottom}, FrAlign::Centre,
                    std::to_string(counts[medal]), kInk, false);
    }
}

void CollectionRoom::DrawSpecialRow(const FrListBox& list, const FrListItem& row, const SpecialTrophyEntry& trophy)
{
    FrRenderer& renderer = list.GetRenderer();
    const Vec2 corner = row.Position();
    DrawSeparator(list, corner, 0);
    const CGameDataTables& tables = GetGameDataTables();
    Vec2 line = corner + kSpecialName;
    // A name may hold line breaks. Each part is drawn 15 lower than the last, so a name of two
    // lines stands at 30 and 45.
    for (const std::string_view part : SplitText(tables.GetName(trophy.matchId), "\n")) {
        DrawRowText(list, line, FrAlign::Left, part, kInk, true);
        line.y += kSpecialLine;
    }
    const MatchData* match = tables.FindMatch(trophy.matchId);
    // A special trophy uses the first of the match's trophy pictures. kSpecialPicture puts it at
    // 205, the same column as medal 1 of a medal row.
    const VDib* picture = match ? list.GetManager().GetImage("TROPHY", match->trophyNames[0].View()) : nullptr;
    const Vec2 at = corner + kSpecialPicture;
    renderer.DrawImageAt(picture, at, trophy.count ? kBright : kDark);
    if (m_chosenTrophy == trophy.matchId)
        renderer.DrawImageAt(m_indicator, at + kIndicatorShift);
    // A count is written only from two up; for a single trophy the bright picture says enough.
    if (trophy.count >= 2)
        DrawRowText(list, {at.x + ImageSize(picture).x * 0.5f, corner.y + kRowHeight - kCountAboveBottom},
                    FrAlign::Centre, std::to_string(trophy.count), kInk, false);
}

void CollectionRoom::DrawQuestRow(const FrListBox& list, const FrListItem& row, const OwnedQuest& quest)
{
    // The data pointer is filled in by ListQuests, and everything below reads through it.
    if (!quest.data)
        return;
    FrRenderer& renderer = list.GetRenderer();
    const Vec2 corner = row.Position();
    const bool finished = quest.state == kQuestFinished;
    DrawSeparator(list, corner, 30);
    // An unfinished quest has its icon, name and dates drawn at half opacity, 0x80, and the number
    // of drops at full brightness.
    renderer.DrawImageAt(m_main.Icons().Find(quest.questId), corner + kQuestIcon, finished ? kBright : 0x80ffffff);
    const QuestData& data = *quest.data;
    m_main.DrawDigitText(corner + kQuestCountEnd, std::to_string(CollectedDrops(Game().inventory, data)), 0,
                         FrAlign::Right, 1, kBright);
    DrawRowText(list, corner + kQuestName, FrAlign::Left, data.name.View(), finished ? kInk : 0x80000000, true);
    const uint32_t dateColour = finished ? 0xff0000ff : 0x800000ff;
    // A quest without a start date shows no period at all, even if an end is set. With a start
    // alone the text ends in an open "~" and begins further right.
    if (data.start.IsSet()) {
        if (!data.end.IsSet())
            DrawRowText(list, corner + kOpenPeriod, FrAlign::Left,
                        FormatText("%d.%d.%d ~", data.start.year, data.start.month, data.start.day), dateColour, false);
        else
            DrawRowText(list, corner + kPeriod, FrAlign::Left,
                        FormatText("%d.%d.%d ~ %d.%d.%d", data.start.year, data.start.month, data.start.day,
                                   data.end.year, data.end.month, data.end.day),
                        dateColour, false);
    }
    if (finished && quest.enoughCollected) {
        const size_t icon = data.kind == QuestKind::Direct ? kPublishIcon : kCompoundIcon;
        // The icon moves by 3 pixels both ways while the row is selected, which looks like a
        // pressed button. PressQuest takes the selection off again.
        const float shift = row.selected ? 3 : 0;
        DrawRowIcon(list, m_main.RowIcons()[icon], row, {shift, shift});
    }
}

void CollectionRoom::DrawEquipment(const FrWnd& area)
{
    const CGameInfo& game = Game();
    const CGameDataTables& tables = game.GetDataTables();
    FrRenderer& renderer = area.GetRenderer();
    const FrManager& manager = area.GetManager();
    // Draws the record's icon, or the fallback picture if there is no record. An empty name or an
    // image that isn't found leaves the slot blank.
    const auto draw = [&](const ItemBaseData* record, std::string_view fallback, float x) {
        const std::string_view name = record ? record->icon.View() : fallback;
        if (const VDib* picture = name.empty() ? nullptr : manager.GetImage("ITEMS", name))
            renderer.DrawImage(picture,
                               {area.GetPosition().x + x, area.GetPosition().y, kEquipmentIcon, kEquipmentIcon});
    };
    const EquipmentRecord* character = FindValue(game.inventory.characters, game.user.selection.characterSerial);
    draw(character ? tables.FindCharacter(character->characterId) : nullptr, {}, 0);
    const ItemTypeId caddie = SelectedCaddieId(game);
    // Only the caddie has a picture for "none"; a missing character or club set leaves its slot
    // empty. The three slots start at 0, 35 and 70.
    draw(caddie ? tables.FindCaddie(caddie) : nullptr, "caddie_no", kEquipmentStep);
    draw(tables.FindClubSet(game.user.selection.clubSetId), {}, 2 * kEquipmentStep);
}

void CollectionRoom::DrawBubble()
{
    const FrEdit* desc = m_main.Description();
    // The bubble belongs to the description text, which FillCollection shows only for quests, so
    // it follows that control's visibility.
    if (desc && !desc->IsVisible())
        return;
    if (const FrWnd* list = m_list)
        m_bubble.Draw(list->GetRenderer(), kBubbleCorner, kBubbleMiddle);
}

// Clicks

void CollectionRoom::Press(FrListBox& list, FrListItem& row)
{
    if (row.data.IsEmpty())
        return;
    switch (m_shown) {
    case CollectionCategory::Caddies:
        if (const CaddieData* caddie = row.data.AsPointer<const CaddieData>())
            PressCaddie(list, row, *caddie);
        break;
    case CollectionCategory::Trophies:
        if (m_trophyKind == TrophyKind::Special) {
            const SpecialTrophyEntry* trophy = row.data.AsPointer<const SpecialTrophyEntry>();
            // A trophy already in the preview isn't loaded again when it is clicked once more.
            if (trophy && m_main.GetItemPreviewId() != trophy->matchId) {
                m_chosenTrophy = trophy->matchId;
                m_main.ShowItemPreview(m_chosenTrophy);
            }
        } else {
            const size_t matchClass = row.data.AsUint();
            // MedalAt counts from the row's left edge, so the row's position is taken off the
            // pointer's first.
            const std::optional<size_t> medal = MedalAt(list.GetManager().GetPointer().x - row.x);
            if (!medal || matchClass >= TrophyTable::kKinds)
                break;
            const ItemTypeId trophy = MedalTrophyId(matchClass, *medal);
            // A medal the player has never won stays dark and can't be previewed. The range check
            // above has to pass before this index is used.
            if (Game().user.trophies.medals[matchClass][*medal] != 0 && m_main.GetItemPreviewId() != trophy) {
                m_chosenTrophy = trophy;
                m_main.ShowItemPreview(trophy);
            }
        }
        break;
    case CollectionCategory::Quests:
        if (OwnedQuest* quest = row.data.AsPointer<OwnedQuest>())
            PressQuest(list, row, *quest);
        break;
    default: break;
    }
}

void CollectionRoom::PressCaddie(FrListBox& list, FrListItem& row, const CaddieData& caddie)
{
    CGameInfo& game = Game();
    const OwnedCaddieRecord* owned = FindOwnedCaddie(game.inventory, caddie.id);
    if (!owned) {
        // A caddie not owned can't be chosen. The press is undone and the cell of the caddie
        // chosen before is selected again, found through its caddie id because m_chosenCaddie may
        // be a costume.
        list.Unselect(&row);
        if (m_chosenCaddie) {
            const ItemTypeId chosen = CaddieIdOf(m_chosenCaddie);
            list.Select(list.FindIf([&](const FrListItem& cell) {
                const CaddieData* listed = cell.data.IsEmpty() ? nullptr : cell.data.AsPointer<const CaddieData>();
                return listed && listed->id == chosen;
            }));
        }
        return;
    }
    if (row.selected) {
        // Read before the serial is overwritten; it tells below whether the caddie really changed,
        // so that pressing the current one doesn't reload its preview.
        const ItemTypeId before = SelectedCaddieId(game);
        m_chosenCaddie = ChosenCaddieOf(*owned);
        game.user.selection.caddieSerial = owned->serial;
        if (IsOnVacation(*owned, game.GetDataTables())) {
            ShowChosenCaddie(false);
            m_main.RefreshStats();
        } else {
            ShowRehire(false);
            if (before != caddie.id)
                m_main.ShowItemPreview(m_chosenCaddie);
        }
        return;
    }
    // The press took the selection off an owned caddie, so the user now goes without one: serial 0
    // and choice 0, with preview, re-hire controls and bars following.
    game.user.selection.caddieSerial = 0;
    m_chosenCaddie = 0;
    ShowRehire(false);
    m_main.ClearPreview();
    m_main.RefreshStats();
}

void CollectionRoom::PressQuest(FrListBox& list, FrListItem& row, OwnedQuest& quest)
{
    if (FrEdit* desc = m_main.Description()) {
        desc->Clear();
        if (const DescData* text = DescriptionOf(quest.questId))
            desc->InsertText(text->text.View());
    }
    // Stands for both icons, as FillCollection gave them the same place.
    const bool onIcon = IsOnRowIcon(list, m_main.RowIcons()[kCompoundIcon], row);
    if (row.selected)
        list.Unselect(&row);
    // IsQuestReady also makes sure that quest.data is set, which the lines below need. A press
    // beside the icon only shows the description.
    if (!IsQuestReady(quest) || !onIcon || !GetGameDataTables().FindQuest(quest.questId))
        return;
    // A Direct quest is settled by one packet; other kinds go on to the compound screen.
    if (quest.data->kind == QuestKind::Direct)
        SendQuestReward(quest.data->id);
    else
        m_main.OpenCompound(quest.questId);
}

void CollectionRoom::OpenCaddieInfo()
{
    CGameInfo& game = Game();
    const OwnedCaddieRecord* current = FindValue(game.inventory.caddies, game.user.selection.caddieSerial);
    // One dialog at a time: m_caddieInfo covers the one opened here, and the search of the desktop
    // below covers one with the same layout opened elsewhere.
    if (!current || m_caddieInfo)
        return;
    const FrManager* manager = GetUIManager();
    if (const FrWnd* desktop = manager ? manager->GetDesktop() : nullptr)
        if (desktop->FindChildForm(FrCaddieInfoDlg::kLayoutName))
            return;
    auto* dialog = CreateDialog<FrCaddieInfoDlg>(&m_main, FrCaddieInfoDlg::kLayoutName, Game());
    if (!dialog)
        return;
    // The caddie is set before opening, so the dialog has its contents when it appears.
    dialog->SetCaddie(*current);
    dialog->Open(nullptr, FrOpen::kKeys);
    m_caddieInfo = dialog;
}

// Stats and messages

void CollectionRoom::FillStats(const StatPanel& panel)
{
    const CGameInfo& game = Game();
    const CharacterPreview& preview = m_main.GetCharacterPreview();
    // Looked up by id on each fill rather than kept, so no pointer goes stale when the inventory
    // changes. Without a match the upgrades are null.
    const OwnedItemRecord* clubSet = FindBy(game.inventory.clubSets, &OwnedItemRecord::itemId, m_clubSetId);
    const StatSources sources{.characterId = preview.characterId,
                              .upgrades = preview.upgrades,
                              .parts = preview.parts,
                              .accessories = preview.accessories,
                              .clubSetId = m_clubSetId,
                              .clubSetUpgrades = clubSet ? &clubSet->values : nullptr,
                              .caddieId = m_chosenCaddie,
                              .level = game.user.stats.level};
    const StatBars bars = TeamStatBars(game.GetDataTables(), sources);
    for (size_t stat = 0; stat < kStatCount; ++stat) {
        // The second number is the total, not the extra: a value of 10 with 3 extra is passed as
        // 10 and 13.
        panel.SetBar(stat, bars[stat].value, bars[stat].value + bars[stat].extra);
        panel.SetText(stat, FormatTeamStatText(GetLocalText(StatName(stat)), bars[stat]));
    }
}

void CollectionRoom::OnOwnedRemoved(ItemType type, uint32_t, ItemTypeId)
{
    if (type == ItemType::Caddie || type == ItemType::QuestDrop) {
        // FillCollection resets the choice only in the caddie category. In the others a removed
        // caddie would still count in the bars without this line.
        m_chosenCaddie = SelectedCaddieId(Game());
        FillCollection();
    }
}

void CollectionRoom::OnOwnedAdded(ItemType type, uint32_t, ItemTypeId)
{
    if (type == ItemType::Caddie || type == ItemType::QuestDrop)
        FillCollection();
}

void CollectionRoom::OnCaddieRehired()
{
    // The caddie is no longer resting, so the offer goes away and the preview that it replaced
    // comes back.
    ShowRehire(false);
    if (m_chosenCaddie)
        m_main.ShowItemPreview(m_chosenCaddie);
}

void CollectionRoom::OnRefillCollection()
{
    FillCollection();
}
