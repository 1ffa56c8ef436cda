/*
 * Builds the two forms of a place and carries the player's name between the page and the slot. The
 * page's edit is the source: while the player's form shows, Update copies its text into the form,
 * which stores it in the slot. ShowName goes the other way and refills the edit from the slot.
 */
#include "family/slot_pair.h"

#include "base/format.h"
#include "family/player_dialogs.h"
#include "gamedata/game_info.h"
#include "ui/controls/edit.h"
#include "ui/controls/static.h"

namespace {

// Two columns and two rows, filled from left to right: slot 2 begins the lower row.
constexpr Vec2 kPlaces[] = {{20, 100}, {277, 100}, {20, 331}, {277, 331}};
constexpr uint32_t kOpenFlags = FrOpen::kModeless | FrOpen::kNoZoom | FrOpen::kSilent;

} // namespace

SlotPair::SlotPair(CFamilyMain& main, size_t slot) : FamilyPiece(main), m_slot(slot)
{
    auto on = main.AddEvents(this, kFamilyPage);
    // Window names count from 1, so slot 0 binds "sName1" and "eName1".
    const std::string number = FormatText("%d", static_cast<int>(slot + 1));
    const bool alwaysPlays = slot < 2;
    on.Bind("sName" + number, m_nameLabel, [this, alwaysPlays](FrStatic& label) {
        if (!alwaysPlays)
            label.Show(IsTaken());
    });
    on.Bind("eName" + number, m_nameEdit, [this, alwaysPlays](FrEdit& edit) {
        edit.SetCharLimit(kFamilyNameBytes);
        if (alwaysPlays || IsTaken())
            edit.SetLineText(1, Game().room.slots[m_slot].info.loginName.View());
        else
            edit.Show(false);
    });
    on.Enter("eName" + number, [] { return false; });
}

bool SlotPair::IsTaken() const
{
    return !Game().room.slots[m_slot].info.loginName.Empty();
}

// The forms hold plain pointers to each other, so both are closed and made again together, and
// each gets its partner only once both exist.
void SlotPair::Build(bool fresh)
{
    const int slot = static_cast<int>(m_slot);
    m_player.Close(FrResult::None, false);
    m_empty.Close(FrResult::None, false);
    FrPlayerDlg* player = CreateDialog<FrPlayerDlg>(&m_main, "player", Game());
    FrPlayerEmptyDlg* empty = CreateDialog<FrPlayerEmptyDlg>(&m_main, "player_empty", Game());
    m_player = player;
    m_empty = empty;
    if (player) {
        player->SetIndex(slot);
        player->SetPartner(empty);
    }
    if (empty) {
        empty->SetIndex(slot);
        empty->SetPartner(player);
    }
    // Opening shows a form, so each takes its own visibility again afterwards. Both belong to the screen: they take
    // the mouse beside each other and beside the page, and opening one takes no focus from the others.
    for (FrForm* form : {static_cast<FrForm*>(player), static_cast<FrForm*>(empty)}) {
        if (!form)
            continue;
        form->SetStyle(FrStyle::kPersistent, true);
        const bool shown = form->IsVisible();
        form->OpenAt(nullptr, kPlaces[m_slot], kOpenFlags);
        form->Show(shown);
    }
    // Init measures the pet area on the screen, so it has to follow OpenAt, which places the form.
    if (player)
        player->Init(fresh);
}

FrPlayerDlg* SlotPair::ShownPlayer() const
{
    FrPlayerDlg* player = m_player;
    return player && player->IsVisible() ? player : nullptr;
}

void SlotPair::ShowName(bool shown)
{
    m_nameLabel.Show(shown);
    m_nameEdit.Show(shown);
    if (shown && m_nameEdit)
        m_nameEdit->SetLineText(1, Game().room.slots[m_slot].info.loginName.View());
}

void SlotPair::Update(float dt)
{
    FrPlayerDlg* player = ShownPlayer();
    // Text left in the edit of a free place must not reach the slot, because a name there would
    // make the place count as taken.
    if (!player)
        return;
    player->UpdateView(dt);
    if (m_nameEdit)
        player->SetName(m_nameEdit->GetLineText(1));
}
