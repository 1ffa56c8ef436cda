/*
 * Fills a place's two forms and keeps its slot record in step with them. An arrow click goes to
 * Pick, which lets a picker change the record, redraws that thing from it, sets its arrows and
 * recomputes the abilities. An empty loginName marks a free place: CreatePlayer names the slot and
 * hands over to the player's form, and Remove clears the name and hands back. SetIndex must come
 * first, because without an index there is no record to work on.
 */
#include "family/player_dialogs.h"

#include "avatar/avatar_view.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/object_factory.h"
#include "base/random.h"
#include "family/family_messages.h"
#include "family/quick_button.h"
#include "gamedata/equip/character_equip.h"
#include "gamedata/game_info.h"
#include "screens/ability_readout.h"
#include "ui/controls/area.h"
#include "ui/controls/edit.h"
#include "ui/controls/gauge_bar.h"

REGISTER_CLASS_WITH(FrPlayerDlg, CGameInfo);
REGISTER_CLASS_WITH(FrPlayerEmptyDlg, CGameInfo);

namespace {

constexpr float kViewScale = 0.35f;
constexpr float kNearestZoom = 15, kFarthestZoom = 25, kStartZoom = 20;
constexpr float kFigureDelay = 3;
constexpr int kStatBarMaximum = 30;
constexpr size_t kLastFixedSlot = 1; ///< Slots 1 and 2 always play.

constexpr PerStat<std::string_view> kStatBarNames = {"powerbar", "controlbar", "impactbar", "spinbar", "curvebar"};
constexpr PerStat<std::string_view> kStatTextNames = {"epower", "econtrol", "eimpact", "espin", "ecurve"};

// The sign is tested before the cast, since the -1 that a form starts with would turn into a huge
// index. Callers take null to mean that there is no place to work on.
UserInfoRecord* SlotRecord(CGameInfo& game, int slot)
{
    return slot >= 0 ? game.room.Slot(static_cast<size_t>(slot)) : nullptr;
}

// The limit counts bytes, and a Korean character takes two of them in CP949. Both names get the
// same cut text, and an empty one would mark the place as free.
void NameSlot(UserInfoRecord& slot, std::string_view name)
{
    name = CutCp949(name, kFamilyNameBytes);
    slot.info.loginName = name;
    slot.info.nickname = name;
}

// The picture counts from 1: slot 0 gives "1p" and slot 3 gives "4p".
std::string IndexImage(int slot)
{
    return FormatText("%dp", slot + 1);
}

int RandomPick()
{
    return Random();
}

// All four places are measured against the one account's level, since their things come from its
// inventory.
uint8_t AccountLevel(const CGameInfo& game)
{
    return game.user.stats.level;
}

} // namespace

FrPlayerDlg::FrPlayerDlg(CGameInfo& game) : m_game(game)
{
    auto on = AddEvents(this);
    on.Bind("base", m_baseButton);
    on.Click("base", [this] { Send<kFamilySelectSlotMessage>(kFamilyActor, m_slot); });
    on.Bind("select", m_selectFrame, [](FrArea& frame) { frame.Show(false); });
    on.Bind("pet", m_petArea);
    on.Draw("pet", [this] {
        if (m_view)
            m_view->Render();
    });

    const struct {
        Thing thing;
        std::string_view previous, next;
        WindowRef<FrButton>*previousButton, *nextButton;
    } arrows[] = {
        {Thing::Character, "charprev", "charnext", &m_charPrev, &m_charNext},
        {Thing::Caddie, "caddieprev", "caddienext", &m_caddiePrev, &m_caddieNext},
        {Thing::ClubSet, "clubprev", "clubnext", &m_clubPrev, &m_clubNext},
        {Thing::Ball, "ballprev", "ballnext", &m_ballPrev, &m_ballNext},
    };
    // The table is a local that ends with the constructor, so each handler keeps its own copy of
    // the Thing, while the bound references are members of the form.
    for (const auto& arrow : arrows) {
        on.Bind(arrow.previous, *arrow.previousButton, TakeEveryClick);
        on.Bind(arrow.next, *arrow.nextButton, TakeEveryClick);
        on.Click(arrow.previous, [this, thing = arrow.thing] { Pick(thing, PickMode::Previous); });
        on.Click(arrow.next, [this, thing = arrow.thing] { Pick(thing, PickMode::Next); });
    }
    on.Bind("caddie", m_caddieArea);
    on.Bind("caddie_limit", m_caddieLimit);
    on.Bind("club", m_clubArea);
    on.Bind("club_limit", m_clubLimit);
    on.Bind("ball", m_ballArea);
    on.Bind("name", m_nameEdit, [](FrEdit& edit) { edit.SetCharLimit(kFamilyNameBytes); });
    on.Bind("remove", m_removeButton, TakeEveryClick);
    on.Click("remove", &FrPlayerDlg::Remove);
    on.Bind("index", m_indexArea);
    // The power bar gets no range here and keeps the one it has; the other four run from 0 to 30.
    for (size_t stat = 0; stat < kStatCount; ++stat) {
        if (stat == kStatPower)
            on.Bind(kStatBarNames[stat], m_statBars[stat]);
        else
            on.Bind(kStatBarNames[stat], m_statBars[stat], [](FrGaugeBar& bar) { bar.SetRange(0, kStatBarMaximum); });
        on.Bind(kStatTextNames[stat], m_statTexts[stat]);
    }
}

// Defined here because the unique_ptr members need the full types of CAvatarView and
// CharacterEquip to delete them, and the header only declares those.
FrPlayerDlg::~FrPlayerDlg() = default;

UserInfoRecord* FrPlayerDlg::Slot() const
{
    return SlotRecord(m_game, m_slot);
}

void FrPlayerDlg::SetIndex(int slot)
{
    m_slot = slot;
    if (m_indexArea)
        m_indexArea->SetImage(IndexImage(slot));
    // Slot 1 gets no remove button; slot 2 is the first that has one.
    m_removeButton.Show(slot > static_cast<int>(kLastFixedSlot));
    const UserInfoRecord* record = Slot();
    Show(record && !record->info.loginName.Empty());
}

// Without a pet area there is no view and no equipment, and ShowCharacter then returns early, but
// the picks still reach the record.
void FrPlayerDlg::Init(bool fresh)
{
    m_view.reset();
    m_equip.reset();
    if (m_petArea) {
        const Rect area = m_petArea->GetScreenRect();
        m_view = std::make_unique<CAvatarView>(area.x + area.width / 2, area.y + area.height / 2, kViewScale, true);
        m_view->SetZoomRange(kNearestZoom, kFarthestZoom);
        m_view->SetZoom(kStartZoom, true);
        m_view->SetViewSize(area.width, area.height);
        m_equip = std::make_unique<CharacterEquip>();
    }
    const UserInfoRecord* record = Slot();
    if (record && !record->info.loginName.Empty())
        PickEverything(fresh ? PickMode::Random : PickMode::Keep);
}

void FrPlayerDlg::PickEverything(PickMode mode)
{
    if (const UserInfoRecord* record = Slot(); record && !record->info.loginName.Empty() && m_nameEdit)
        m_nameEdit->SetLineText(1, record->info.loginName.View());
    // Each Pick that succeeds recomputes the abilities from the whole record, so the last one to
    // do so leaves figures that fit all four choices.
    for (const Thing thing : {Thing::Character, Thing::Caddie, Thing::ClubSet, Thing::Ball})
        Pick(thing, mode);
}

// SlotPair::Update calls this on every update while the form shows, so the edit is rewritten only
// when its text differs. The cut comes first, so that the comparison is made with the text that
// will be stored.
void FrPlayerDlg::SetName(std::string_view name)
{
    name = CutCp949(name, kFamilyNameBytes);
    if (m_nameEdit && m_nameEdit->GetLineText(1) != name)
        m_nameEdit->SetLineText(1, name);
    if (UserInfoRecord* record = Slot())
        NameSlot(*record, name);
}

std::string FrPlayerDlg::GetName() const
{
    return m_nameEdit ? m_nameEdit->GetLineText(1) : std::string();
}

void FrPlayerDlg::SetTeam(uint8_t team)
{
    constexpr std::string_view kBases[] = {"team_base_red", "team_base_blue", "team_base"};
    m_team = team;
    if (m_baseButton && team < std::size(kBases))
        m_baseButton->SetImages(kBases[team]);
}

void FrPlayerDlg::SetSelected(bool selected)
{
    m_selectFrame.Show(selected);
}

void FrPlayerDlg::UpdateView(float dt)
{
    if (m_view)
        m_view->Update(dt, true);
}

void FrPlayerDlg::Pick(Thing thing, PickMode mode)
{
    using Picker = std::optional<PickPlace> (*)(UserInfoRecord&, const Inventory&, PickMode, const PickRandom&);
    struct PickerRow {
        Picker pick;
        void (FrPlayerDlg::*show)();
        WindowRef<FrButton> FrPlayerDlg::*previous;
        WindowRef<FrButton> FrPlayerDlg::*next;
    };
    // Thing indexes this table, so the rows must stay in the order of the enum.
    static constexpr PickerRow kPickers[] = {
        {PickCharacter, &FrPlayerDlg::ShowCharacter, &FrPlayerDlg::m_charPrev, &FrPlayerDlg::m_charNext},
        {PickCaddie, &FrPlayerDlg::ShowCaddie, &FrPlayerDlg::m_caddiePrev, &FrPlayerDlg::m_caddieNext},
        {PickClubSet, &FrPlayerDlg::ShowClubSet, &FrPlayerDlg::m_clubPrev, &FrPlayerDlg::m_clubNext},
        {PickBall, &FrPlayerDlg::ShowBall, &FrPlayerDlg::m_ballPrev, &FrPlayerDlg::m_ballNext},
    };
    UserInfoRecord* record = Slot();
    if (!record)
        return;
    const PickerRow& row = kPickers[static_cast<size_t>(thing)];
    const std::optional<PickPlace> place = row.pick(*record, m_game.inventory, mode, RandomPick);
    // A picker that returns nothing, such as the caddie's on a step past the last, leaves the
    // picture, the arrows and the abilities as they were. Otherwise the record has already
    // changed, and the show method reads the new choice back from it.
    if (!place)
        return;
    (this->*row.show)();
    SetArrows(*place, this->*row.previous, this->*row.next);
    RefreshAbilities();
}

void FrPlayerDlg::SetArrows(const PickPlace& place, FrButton* previous, FrButton* next)
{
    // A lone item is first and last at once, which disables both arrows.
    if (previous)
        previous->Enable(!place.first);
    if (next)
        next->Enable(!place.last);
}

void FrPlayerDlg::ShowCharacter()
{
    UserInfoRecord* record = Slot();
    if (!record || !m_view || !m_equip)
        return;
    EquipmentRecord& character = record->character;
    PartList parts = character.parts;
    m_equip->Set(character.characterId, character.HairColour(), character.ShirtColour(), parts,
                 CharacterEquip::kAnyLevel);
    m_view->SetCharacter(*m_equip, &character.accessories, {}, kFigureDelay, m_slot);
}

void FrPlayerDlg::ShowCaddie()
{
    UserInfoRecord* record = Slot();
    if (!record)
        return;
    const CGameInfo& game = m_game;
    const CaddieData* caddie = game.GetDataTables().FindCaddie(record->caddie.caddieId);
    if (m_caddieArea)
        m_caddieArea->SetImage(caddie ? caddie->icon.View() : "caddie_no");
    if (!caddie) {
        m_caddieLimit.Show(false);
        return;
    }
    const bool tooHigh = AccountLevel(m_game) < caddie->RequiredLevel();
    // A caddie that is both resting and too high in level gets the "unused" picture, as the level
    // decides first.
    if (m_caddieLimit)
        m_caddieLimit->SetImage(tooHigh ? "unused" : "caddie_rest");
    // Written only past the return above, because going without a caddie clears the selection's
    // serial and the caddie's id but leaves the old serial in record->caddie; copying that one
    // would bring the caddie back into the selection.
    record->selection.caddieSerial = record->caddie.serial;
    const OwnedCaddieRecord* owned = m_game.inventory.FindCaddie(record->caddie.serial);
    m_caddieLimit.Show(record->caddie.serial != 0 && owned && (owned->IsResting(*caddie) || tooHigh));
}

void FrPlayerDlg::ShowClubSet()
{
    const UserInfoRecord* record = Slot();
    if (!record)
        return;
    const ClubSetData* clubSet = m_game.GetDataTables().FindClubSet(record->selection.clubSetId);
    if (m_clubArea)
        m_clubArea->SetImage(clubSet ? clubSet->icon.View() : "");
    // Only a mark, since PickClubSet has already stored the set. At account level 9 a set that
    // requires 10 is marked; at level 10 it is not.
    m_clubLimit.Show(clubSet && AccountLevel(m_game) < clubSet->RequiredLevel());
}

void FrPlayerDlg::ShowBall()
{
    const UserInfoRecord* record = Slot();
    if (!record)
        return;
    const BallData* ball = m_game.GetDataTables().FindBall(record->selection.ballId);
    if (m_ballArea)
        m_ballArea->SetImage(ball ? ball->icon.View() : "");
}

void FrPlayerDlg::RefreshAbilities()
{
    const UserInfoRecord* record = Slot();
    if (!record)
        return;
    const CGameInfo& game = m_game;
    const AbilityReadout readout =
        ReadAbilities(game.GetDataTables(), SlotStatSources(*record, game.inventory, AccountLevel(m_game)));
    for (size_t stat = 0; stat < kStatCount; ++stat) {
        if (FrGaugeBar* bar = m_statBars[stat]) {
            bar->SetValue(static_cast<float>(readout.values[stat]));
            if (m_statBars[kStatPower])
                bar->SetPreview(static_cast<float>(-readout.losses[stat]));
        }
        if (FrEdit* text = m_statTexts[stat])
            text->SetLineText(1, readout.Text(stat));
    }
}

// Only the two names are cleared; the other choices stay in the record until the place is taken
// again and CreatePlayer picks at random.
void FrPlayerDlg::Remove()
{
    UserInfoRecord* record = Slot();
    if (!record)
        return;
    Show(false);
    if (m_partner)
        m_partner->Show(true);
    record->info.loginName = "";
    record->info.nickname = "";
    Send<kFamilySlotPresentMessage>(kFamilyActor, m_slot, false);
}

FrPlayerEmptyDlg::FrPlayerEmptyDlg(CGameInfo& game) : m_game(game)
{
    auto on = AddEvents(this);
    on.Bind("base", m_baseArea);
    on.Bind("create", m_createButton, TakeEveryClick);
    on.Click("create", &FrPlayerEmptyDlg::CreatePlayer);
    on.Bind("index", m_indexArea);
}

UserInfoRecord* FrPlayerEmptyDlg::Slot() const
{
    return SlotRecord(m_game, m_slot);
}

void FrPlayerEmptyDlg::SetIndex(int slot)
{
    m_slot = slot;
    if (m_indexArea)
        m_indexArea->SetImage(IndexImage(slot));
    const UserInfoRecord* record = Slot();
    Show(record && record->info.loginName.Empty());
}

void FrPlayerEmptyDlg::CreatePlayer()
{
    UserInfoRecord* record = Slot();
    if (!record)
        return;
    Show(false);
    if (m_partner) {
        // The name goes in first, since PickEverything copies it to the form's name edit only when
        // the slot has one.
        NameSlot(*record, DefaultFamilyName(static_cast<size_t>(m_slot)));
        m_partner->Show(true);
        m_partner->PickEverything(PickMode::Random);
    }
    Send<kFamilySlotPresentMessage>(kFamilyActor, m_slot, true);
    Send<kFamilySelectSlotMessage>(kFamilyActor, m_slot);
}
