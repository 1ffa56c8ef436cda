/*
 * Keeps four rows of pictures and arrows in step with the viewed player, who is somebody else when
 * the user observes. A click runs through Step, which takes the neighbouring choice, stores it at
 * once or, for a character, waits for the answer, and sends it. Messages come back through
 * OnMessage and end in the same Show methods that the refreshes use. Those read the game data
 * again through FindViewedPlayer, so data has to be stored before a picture is refreshed. Item
 * slots follow a path of their own, from dialog to request to confirmation.
 */
#include "lobby/pages/game_room/equipment_panel.h"

#include "dialogs/equip_dialog.h"
#include "gamedata/game_info.h"
#include "lobby/core/lobby_lookup.h"
#include "lobby/core/viewed_player.h"
#include "lobby/pages/game_room/equipment_names.h"
#include "lobby/panels/ability_gauges.h"
#include "lobby/panels/avatar_stage.h"
#include "lobby/panels/information_popups.h"
#include "net/packet_writer.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"

namespace {

/// Everybody in a small room builds the new figure, so characters cannot be changed in quick succession.
void SetUpCharacterArrow(const CGameInfo& game, FrButton& arrow)
{
    constexpr float kRestSeconds = 2.0f;
    constexpr float kRestedSeconds = 2.1f;
    if (game.lobby.ChannelHas(LobbyChannelEntry::kTournament))
        return AcceptEveryClick(arrow);
    arrow.SetRepeatDelay(kRestSeconds);
    // The timer starts at 2.1 seconds, already beyond the delay of 2.0, so that the first click
    // need not wait.
    arrow.SetRepeatTimer(kRestedSeconds);
}

void ClearPicture(FrButton* picture)
{
    if (picture)
        picture->AssignImages(nullptr, nullptr, nullptr);
}

// Needs at least one slot, since front() on an empty container is undefined. The Observe methods
// write to this slot and OpenItemSlots reads an observer's items from it.
UserInfoRecord& ObservedPlayer(CGameInfo& game)
{
    return game.room.slots.front();
}

/// The id of the viewed player's thing of that kind, or 0.
ItemTypeId GetViewedId(CGameInfo& game, RoomEquipment kind)
{
    const std::optional<ViewedPlayer> player = FindViewedPlayer(game);
    // The 0 travels on as "nothing there": ShowClubSet and ShowBall clear their picture for it,
    // and DrawEquipmentName finds no record to draw.
    if (!player)
        return 0;
    switch (kind) {
    case RoomEquipment::Character: return player->character ? player->character->characterId : 0;
    case RoomEquipment::Caddie: return player->caddie ? player->caddie->caddieId : 0;
    case RoomEquipment::ClubSet: return player->clubSetId;
    case RoomEquipment::Ball: return player->ballId;
    default: return 0;
    }
}

/// What takes the place of a choice that is no longer owned.
uint32_t GetFallbackChoice(RoomEquipment kind)
{
    // For a caddie 0 means going without one, which EquipmentChoices lists as its first entry and
    // so counts as owned. RefreshOwnRow returns before it would ask for a character.
    return kind == RoomEquipment::ClubSet ? kDefaultClubSetId : kind == RoomEquipment::Ball ? kDefaultBallId : 0;
}

// True for a caddie who is resting or whose required level is above the player's: level 8 against
// a required 10 keeps them at home. Without a caddie, or without a record for them, the answer is
// false.
bool WillCaddieStayAtHome(const ViewedPlayer& player)
{
    const CaddieData* data = player.caddie ? GetGameDataTables().FindCaddie(player.caddie->caddieId) : nullptr;
    return data && (player.caddie->IsResting(*data) || player.level < data->RequiredLevel());
}

} // namespace

EquipmentPanel::EquipmentPanel(CLobbyMain& lobby) : LobbyPiece(lobby)
{
    // The waiting room pages share one set of rows, so a row's references serve whichever of these
    // pages bound them. The names are drawn on one page only and are registered apart from this
    // loop.
    for (const std::string_view page : Page::kWaitingRooms)
        BindControls(page);

    auto on = lobby.AddEvents(this, Page::kGameRoom);
    // Takes `on` by reference because it is used only inside this constructor. The inner handler
    // outlives the constructor and therefore copies `kind`.
    const auto drawName = [this, &on](std::string_view control, RoomEquipment kind) {
        on.Draw(control,
                [this, kind](FrWnd& area) { DrawEquipmentName(area.GetManager(), kind, GetViewedId(Game(), kind)); });
    };
    drawName("char_name", RoomEquipment::Character);
    drawName("caddie_name", RoomEquipment::Caddie);
    drawName("club_name", RoomEquipment::ClubSet);
    drawName("ball_name", RoomEquipment::Ball);
}

void EquipmentPanel::BindControls(std::string_view page)
{
    BindRow(page, m_character, "char");
    BindRow(page, m_caddie, "caddie");
    BindRow(page, m_clubSet, "club");
    BindRow(page, m_ball, "ball");

    auto on = m_main.AddEvents(this, page);
    on.Created("caddie_penalty", [](FrArea& area) { area.Show(false); });
    on.Draw("ball", &EquipmentPanel::DrawBallCount);
    on.Bind("equip", m_itemsButton);
    on.Click("equip", &EquipmentPanel::OpenItemSlots);
}

// Control names are put together from the prefix: "char" leads to "charprev", "charnext",
// "charinfo" and "char_limit". The handlers keep a reference to `row`, so it must be one of the
// panel's own members and never a temporary.
void EquipmentPanel::BindRow(std::string_view page, Row& row, const std::string& name)
{
    auto on = m_main.AddEvents(this, page);
    const bool character = row.kind == RoomEquipment::Character;
    const auto setUpArrow = [this, character](FrButton& arrow) {
        character ? SetUpCharacterArrow(Game(), arrow) : AcceptEveryClick(arrow);
    };
    on.Bind(name + "prev", row.previous, setUpArrow);
    on.Click(name + "prev", [this, &row] { Step(row, -1); });
    on.Bind(name + "next", row.next, setUpArrow);
    on.Click(name + "next", [this, &row] { Step(row, +1); });

    on.Bind(name + "info", row.picture, [](FrButton& picture) { picture.SetRightButton(true); });
    on.RightPress(name + "info", [this, &row](FrButton& picture) {
        picture.SetState(FrButtonState::Normal);
        ShowInformation(row);
    });
    on.Bind(name + "_limit", row.limit, [](FrArea& mark) { mark.Show(false); });
}

void EquipmentPanel::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case LM_CHARACTER_CHANGED:
        // Another player's change is of no concern here, and the viewed player must still be
        // listed in the room. For the own character this refresh also turns the arrows back on
        // that Step had disabled.
        if (const UserNumber user = Unpack<LM_CHARACTER_CHANGED>(message).user;
            IsViewedPlayer(Game(), user) && Game().lobby.FindRoomPlayer(user))
            RefreshRow(m_character);
        return;
    case LM_CADDIE_CHANGED: return ShowCaddie(Unpack<LM_CADDIE_CHANGED>(message).caddie);
    case LM_CLUBSET_CHANGED: return ShowClubSet(Unpack<LM_CLUBSET_CHANGED>(message).clubSet);
    case LM_BALL_CHANGED: return ShowBall(Unpack<LM_BALL_CHANGED>(message).ball);
    // The messages for an observed caddie and club set carry pointers, which are followed without
    // a check, so the sender must supply a record. The Observe methods copy it into the slot.
    case LM_CADDIE_SELECTED: return ObserveCaddie(*Unpack<LM_CADDIE_SELECTED>(message).caddie);
    case LM_CLUBSET_SELECTED: return ObserveClubSet(*Unpack<LM_CLUBSET_SELECTED>(message).clubSet);
    case LM_BALL_SELECTED: return ObserveBall(Unpack<LM_BALL_SELECTED>(message).ball);
    case LM_REFRESH_OWN_SLOT: return RefreshObservedPlayer();
    // Completes the request from OnEquipClosed. Until this message arrives, the selection keeps
    // its former items.
    case LM_EQUIP_ITEMS_APPLIED: Game().user.selection.items = m_requestedItems; return;
    // Whatever the re-hire's answer, the caddie is no longer marked as staying at home.
    case LM_CADDIE_INFO_MODE: m_caddie.limit.Show(false); return;
    }
}

void EquipmentPanel::UpdateControls(bool isMaster)
{
    const UserFlags flags = Game().user.info.flags;
    // An observer needs a gallery account and somebody to look at. A player may open the slots
    // until they are ready, and the master even then.
    const bool mayOpen = flags.IsObserver() ? flags.IsGalleryAccount() && FindViewedPlayer(Game()).has_value()
                                            : isMaster || !m_main.Room().isReady;
    m_itemsButton.Enable(mayOpen && !Game().lobby.ChannelHas(LobbyChannelEntry::kLadder | LobbyChannelEntry::kNoItems));
    RefreshRows();
}

// Steppers

void EquipmentPanel::Step(Row& row, int step)
{
    const RoomStatus& status = m_main.Room();
    const UserListEntry* own = Game().lobby.FindRoomPlayer(Game().OwnUserId());
    // The state can change while the arrows are on screen, so it is tested again at the click.
    // Being ready stops a player but not the master.
    if (status.locked || !own || (status.isReady && !own->IsMaster()))
        return;
    // Built anew for each click, so the step starts from the inventory and the choice as they are
    // now.
    const std::optional<uint32_t> choice = EquipmentChoices(Game(), row.kind).Neighbour(step);
    if (!choice)
        return;

    if (row.kind == RoomEquipment::Character) {
        // The others see the character, so it changes only with the server's answer.
        row.previous.Enable(false);
        row.next.Enable(false);
    } else {
        // Stored before the refresh, which reads the choice back to set the arrows and the
        // picture. The stat gauges follow for a caddie or a club set but are left alone for a
        // ball.
        GetOwnChoice(Game(), row.kind) = *choice;
        RefreshOwnRow(row);
        if (row.kind != RoomEquipment::Ball)
            m_main.Abilities().RefreshStatGauges();
    }
    SendEquipmentChoice(row.kind, *choice);
}

void EquipmentPanel::RefreshRows()
{
    for (Row* row : {&m_character, &m_caddie, &m_clubSet, &m_ball})
        RefreshRow(*row);
}

void EquipmentPanel::RefreshRow(Row& row)
{
    const CGameInfo& game = Game();
    // Only the caddie row can be without anything to choose, because its list still holds the
    // entry for no caddie when the inventory has none.
    const bool nothingToChoose = row.kind == RoomEquipment::Caddie && game.inventory.caddies.empty();
    const bool steps = !game.IsObserver() && !m_main.Room().isReady && !nothingToChoose;
    for (const WindowRef<FrButton>& arrow : {row.previous, row.next}) {
        arrow.Show(steps);
        // Both arrows start disabled, and RefreshOwnRow enables those that have a neighbour. For
        // an observer or a ready player they stay hidden and disabled.
        arrow.Enable(false);
    }

    if (game.IsObserver()) {
        row.picture.Show(FindViewedPlayer(Game()).has_value());
        ShowViewed(row);
    } else if (steps) {
        RefreshOwnRow(row);
    }
}

void EquipmentPanel::RefreshOwnRow(Row& row)
{
    if (!EquipmentChoices(Game(), row.kind).OwnsCurrent()) {
        // There is no default character to fall back on, so the row stays as it is, with the
        // arrows still off after RefreshRow.
        if (row.kind == RoomEquipment::Character)
            return;
        GetOwnChoice(Game(), row.kind) = GetFallbackChoice(row.kind);
    }

    // Built again because the fallback may have changed the choice. If balls 20 and 30 are owned
    // and the default is neither, the position is 2: the previous arrow leads to 30 and the next
    // one stays off.
    const EquipmentChoices choices(Game(), row.kind);
    row.previous.Enable(choices.Neighbour(-1).has_value());
    row.next.Enable(choices.Neighbour(+1).has_value());
    ShowViewed(row);
}

void EquipmentPanel::RefreshObservedPlayer()
{
    if (!Game().IsObserver())
        return;

    RefreshRows();
    const UserNumber observed = Game().user.info.observedUserNumber;
    // With nobody observed the gauges are emptied. A number that is not in the room's list changes
    // neither gauges nor avatar.
    if (observed == kNoUser)
        m_main.Abilities().Clear();
    else if (Game().lobby.FindRoomPlayer(observed))
        m_main.Avatars().RefreshRoomPlayer(observed);
}

// Pictures

void EquipmentPanel::ShowViewed(Row& row)
{
    const ItemTypeId id = GetViewedId(Game(), row.kind);
    switch (row.kind) {
    case RoomEquipment::Character: return ShowCharacter(id);
    case RoomEquipment::Caddie: return ShowCaddie(id);
    case RoomEquipment::ClubSet: return ShowClubSet(id);
    case RoomEquipment::Ball: return ShowBall(id);
    case RoomEquipment::All: return;
    }
}

void EquipmentPanel::ShowCharacter(ItemTypeId characterId)
{
    // An id without a record, 0 included, leaves the last picture in place.
    const CharacterData* data = GetGameDataTables().FindCharacter(characterId);
    if (data && m_character.picture)
        m_character.picture->SetImages(data->icon);
}

void EquipmentPanel::ShowCaddie(ItemTypeId caddieId)
{
    const UserProfile& user = Game().user;
    const CaddieData* data = GetGameDataTables().FindCaddie(caddieId);
    // No caddie gives an empty picture on a gallery account and the "caddie_no" image on others.
    // An id without a record also gives "caddie_no".
    if (caddieId == 0 && user.info.flags.IsGalleryAccount())
        ClearPicture(m_caddie.picture);
    else if (m_caddie.picture)
        m_caddie.picture->SetImages(data ? data->icon.View() : "caddie_no");

    const std::optional<ViewedPlayer> player = FindViewedPlayer(Game());
    // The test looks at the viewed player's own caddie and not at `caddieId`, which is why
    // ObserveCaddie stores the record before it calls this method.
    m_caddie.limit.Show(data && player && WillCaddieStayAtHome(*player));
    if (data && m_caddie.limit)
        m_caddie.limit->SetImage(user.stats.level >= data->RequiredLevel() ? "caddie_rest" : "unused");
}

// An id of 0 clears the picture and hides the mark, while an unknown id leaves both untouched. The
// mark shows when the viewed player's level is below the required one.
void EquipmentPanel::ShowClubSet(ItemTypeId clubSetId)
{
    if (!m_clubSet.picture)
        return;
    if (clubSetId == 0) {
        ClearPicture(m_clubSet.picture);
        m_clubSet.limit.Show(false);
    } else if (const ClubSetData* data = GetGameDataTables().FindClubSet(clubSetId)) {
        const std::optional<ViewedPlayer> player = FindViewedPlayer(Game());
        m_clubSet.picture->SetImages(data->icon);
        m_clubSet.limit.Show(player && player->level < data->RequiredLevel());
    }
}

void EquipmentPanel::ShowBall(ItemTypeId ballId)
{
    if (!m_ball.picture)
        return;
    if (ballId == 0)
        ClearPicture(m_ball.picture);
    else if (const BallData* data = GetGameDataTables().FindBall(ballId))
        m_ball.picture->SetImages(data->icon);

    CGameInfo& game = Game();
    // The count comes from the user's own inventory, so an observer gets 0, as does a ball that is
    // not owned. DrawBallCount then draws nothing.
    const OwnedItemRecord* owned = game.IsObserver() ? nullptr : game.inventory.FindItem(ballId);
    m_ballCount = owned ? owned->Count() : 0;
}

void EquipmentPanel::DrawBallCount(const FrArea& area) const
{
    constexpr Vec2 kFromTopRight{-5, 33};
    constexpr float kSpacing = 2;
    if (m_ballCount < 1)
        return;
    const Rect& rect = area.GetScreenRect();
    // Right-aligned, so more digits grow to the left. An area with its right edge at 200 and its
    // top at 100 has the number end at x 195, y 133.
    m_main.DrawDigitText(Vec2{rect.Right(), rect.y} + kFromTopRight, std::to_string(m_ballCount), kSpacing,
                         FrAlign::Right, 1.0f, kWhite);
}

// The observed player's changes

void EquipmentPanel::ObserveCaddie(const OwnedCaddieRecord& caddie)
{
    // Record and serial are set together, so that the slot's selection names the caddie it holds.
    // The picture comes last, as it is worked out from the stored data.
    ObservedPlayer(Game()).caddie = caddie;
    ObservedPlayer(Game()).selection.caddieSerial = caddie.serial;
    ShowCaddie(caddie.caddieId);
}

void EquipmentPanel::ObserveClubSet(const ClubSetRecord& clubSet)
{
    ObservedPlayer(Game()).clubSet = clubSet;
    ObservedPlayer(Game()).selection.clubSetId = clubSet.clubSetId;
    ShowClubSet(clubSet.clubSetId);
}

void EquipmentPanel::ObserveBall(ItemTypeId ballId)
{
    ObservedPlayer(Game()).selection.ballId = ballId;
    ShowBall(ballId);
}

// Dialogs

void EquipmentPanel::ShowInformation(const Row& row)
{
    if (row.kind != RoomEquipment::Caddie)
        return m_main.Information().ShowInformation(GetViewedId(Game(), row.kind));
    // A caddie has a dialog of their own, with the contract.
    if (const std::optional<ViewedPlayer> player = FindViewedPlayer(Game()); player && player->caddie)
        m_main.Information().ShowCaddieInfo(*player->caddie);
}

void EquipmentPanel::OpenItemSlots()
{
    const CGameInfo& game = Game();
    if (auto* dialog = CreateDialog<FrEquipDlg>(&m_main, "equip", Game())) {
        // An observer sees the items of the observed player, taken from the first slot, and not
        // their own selection.
        const SelectionBlock& selection = game.IsObserver() ? ObservedPlayer(Game()).selection : game.user.selection;
        dialog->SetEquippedItems(selection.items, /*subtract=*/true);
        dialog->Open({this, &EquipmentPanel::OnEquipClosed}, FrOpen::kKeys);
    }
}

void EquipmentPanel::OnEquipClosed(FrResult result, FrForm& form)
{
    // An observer has only looked at somebody else's items.
    if (result != FrResult::Ok || Game().IsObserver())
        return;
    // The cast holds because OpenItemSlots passes this handler to an FrEquipDlg. The items are
    // kept before the packet goes out, since LM_EQUIP_ITEMS_APPLIED copies them from here into the
    // selection.
    m_requestedItems = static_cast<FrEquipDlg&>(form).GetEquippedItems();
    BeginWait();
    CPacketWriter packet(ToGame::ChangeEquipment);
    WriteFields(packet, SavedEquipment::Items, m_requestedItems);
    SendPacket(packet);
}
