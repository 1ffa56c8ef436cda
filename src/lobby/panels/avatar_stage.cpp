/*
 * Builds, moves, animates and drops the figures held in the lobby state's avatar map, where an
 * entry pairs a player's character with a view and the screen area it fills. Room messages reach
 * OnMessage; Seat and ChangeCharacter write the entry, and RefreshRoomPlayer then finds its area
 * and builds the view. Update advances the views and sends the own player's turns and poses to the
 * server, and PlayAction replays such actions on the figure of the user that a message names. The
 * map outlives a page but the areas do not, so OnPageChange forgets them.
 */
#include "lobby/panels/avatar_stage.h"

#include "avatar/avatar_view.h"
#include "base/format.h"
#include "community/chat/chat_filter.h"
#include "gamedata/find.h"
#include "gamedata/game_info.h"
#include "lobby/core/lobby_lookup.h"
#include "lobby/core/viewed_player.h"
#include "lobby/panels/ability_gauges.h"
#include "net/packet_kinds.h"
#include "net/packet_writer.h"
#include "ui/controls/area.h"

namespace {

constexpr float kViewScale = 0.35f;
constexpr float kNearestZoom = 10;
constexpr float kUsualZoom = 12;
constexpr float kFarthestZoom = 14;
/// So that the figures of a room do not move in step.
constexpr float kMaxStartDelay = 3;

std::map<UserNumber, AvatarSlotEntry>& Entries(CGameInfo& game)
{
    return game.lobby.avatars;
}

CAvatarView* FindView(CGameInfo& game, UserNumber user)
{
    const AvatarSlotEntry* entry = FindValue(Entries(game), user);
    return entry ? entry->view.get() : nullptr;
}

/// Only the own figure turns and poses at the mouse.
uint32_t ChooseMouseRules(bool own)
{
    using namespace AvatarFlag;
    if (!own)
        return kFollowBody;
    // The creation page lets the own figure be zoomed and tilted; elsewhere kFollowBody takes the
    // place of both.
    return kYaw | kCyclePoses | (IsPageShown(Page::kCreate) ? kZoom | kPitch : kFollowBody);
}

// Changes the entry but not its view: a new high rank shows its effect at the next ShowCharacter
// or when Unseat moves the figure.
void TakeMarks(AvatarSlotEntry& entry, const UserListEntry& player)
{
    entry.angel = player.Has(UserListEntry::kAngel);
    entry.highRank = player.Has(UserListEntry::kHighRank);
}

void ShowCharacter(AvatarSlotEntry& entry, int instance)
{
    entry.view->SetCharacter(entry.equip, &entry.character.accessories, {}, kMaxStartDelay, instance);
    if (entry.highRank)
        entry.view->ShowHighRankEffect();
}

// Needs a set `area`, which gives the view its centre and size; RefreshRoomPlayer returns early
// without one. The equipment and marks in the entry must be up to date too, because ShowCharacter
// reads them here.
void BuildView(AvatarSlotEntry& entry, UserNumber user, bool own)
{
    const Rect& area = entry.area->GetScreenRect();
    const bool autoReturn = !own;
    entry.view = std::make_shared<CAvatarView>(area.Centre().x, area.Centre().y, kViewScale, autoReturn);
    entry.view->SetZoomRange(kNearestZoom, kFarthestZoom);
    entry.view->SetZoom(kUsualZoom, /*snap=*/true);
    entry.view->SetViewSize(area.width, area.height);
    ShowCharacter(entry, static_cast<int>(user));
    entry.view->SetFlags(ChooseMouseRules(own));
}

void ReportOwnActions(CAvatarView& view)
{
    if (view.WasTurned()) {
        CPacketWriter packet(ToGame::AvatarAction);
        packet.Write(AvatarAction::Turn);
        packet.WriteFloat(view.GetYaw());
        SendPacket(packet);
    }
    if (view.WasClicked()) {
        CPacketWriter packet(ToGame::AvatarAction);
        packet.Write(AvatarAction::Pose);
        packet.WriteString(view.GetAnimationName());
        SendPacket(packet);
    }
}

// Reads `detail` as ReportOwnActions writes it: the yaw as a number for a turn, the animation's
// name as text for a pose. A user without a figure is passed over.
void PlayAction(CGameInfo& game, UserNumber user, AvatarAction action, const MessageArg& detail)
{
    CAvatarView* view = FindView(game, user);
    if (view && action == AvatarAction::Turn)
        view->SetRestYaw(detail.AsFloat());
    else if (view && action == AvatarAction::Pose)
        view->PlayAnimation(detail.AsText());
}

/// A player's face follows the mood of what they say.
void ShowMood(CGameInfo& game, std::string_view nickname, std::string_view text)
{
    const ChatMood mood = CChatFilter::ClassifyMood(text);
    // A chat line names its speaker by nickname, while the figures are kept by user number, so the
    // room list has to translate.
    const UserListEntry* speaker = FindBy(game.lobby.roomPlayers, &UserListEntry::nickname, nickname);
    if (mood == kNoMood || !speaker || !IsPageShown(Page::kGameRoom))
        return;
    if (CAvatarView* view = FindView(game, speaker->userNumber))
        view->SetFaceExpression(mood, speaker->characterId);
}

void UpdateMarks(CGameInfo& game, const UserListEntry& player)
{
    if (AvatarSlotEntry* entry = FindValue(Entries(game), player.userNumber))
        TakeMarks(*entry, player);
}

void SelectViewedCharacter(CGameInfo& game, const EquipmentRecord& character)
{
    if (game.IsObserver()) {
        // For an observer the first room slot stands for the watched player, so the observer's own
        // selection stays as it is.
        UserInfoRecord& observed = game.room.slots.front();
        observed.selection.characterSerial = character.serial;
        observed.character = character;
    } else {
        game.user.selection.characterSerial = character.serial;
    }
    game.SetCurrentCharacter(character);
}

} // namespace

AvatarStage::AvatarStage(CLobbyMain& lobby) : LobbyPiece(lobby)
{
    auto on = lobby.AddEvents(this, Page::kGameRoom);
    for (size_t index = 0; index < m_areas.size(); ++index)
        on.Bind(FormatText("pet%d", index), m_areas[index]);

    auto inLargeRoom = on.In(Page::kLargeRoom);
    // Shares its field with "pet0", so `m_areas.front()` is the own player's area here but the
    // first seat's in a small room.
    inLargeRoom.Bind("pet", m_areas.front());
    inLargeRoom.Draw("pet", [this] { Draw(Game().OwnUserId()); });
}

AvatarStage::~AvatarStage()
{
    // The entries belong to the game state and stay in it, losing just their view and area. The
    // state may be gone before the stage, hence the check.
    CGameInfo* game = FindGame();
    if (!game)
        return;
    for (auto& [user, entry] : Entries(*game)) {
        entry.view.reset();
        entry.area = nullptr;
    }
}

void AvatarStage::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case LM_ROOM_PLAYER_SET: {
        const auto [player, character] = Unpack<LM_ROOM_PLAYER_SET>(message);
        return Seat(*player, character);
    }
    case LM_ROOM_PLAYER_ADDED: {
        const auto [player, character] = Unpack<LM_ROOM_PLAYER_ADDED>(message);
        return Seat(*player, character);
    }
    case LM_ROOM_PLAYER_REMOVED: return Unseat(Unpack<LM_ROOM_PLAYER_REMOVED>(message).player->userNumber);
    case LM_ROOM_PLAYER_UPDATED: return UpdateMarks(Game(), *Unpack<LM_ROOM_PLAYER_UPDATED>(message).player);
    case LM_AVATARS_CLEAR: return Clear();
    case LM_CHARACTER_CHANGED: {
        const auto [user, character] = Unpack<LM_CHARACTER_CHANGED>(message);
        return ChangeCharacter(user, *character);
    }
    case LM_AVATAR_ACTION: {
        const auto [user, action, argument] = Unpack<LM_AVATAR_ACTION>(message);
        return PlayAction(Game(), user, action, argument);
    }
    case LM_CHAT_EXPRESSION: {
        const auto [speaker, text] = Unpack<LM_CHAT_EXPRESSION>(message);
        return ShowMood(Game(), speaker, text);
    }
    default: return;
    }
}

void AvatarStage::Update(float dt)
{
    for (auto& [user, entry] : Entries(Game())) {
        if (!entry.view)
            continue;
        entry.view->Update(dt, /*allowZoom=*/false);
        if (user == Game().OwnUserId() && IsPageShown(Page::kGameRoom))
            ReportOwnActions(*entry.view);
    }
}

void AvatarStage::OnPageChange(std::string_view)
{
    for (auto& [user, entry] : Entries(Game()))
        entry.area = nullptr;
}

void AvatarStage::Draw(UserNumber user) const
{
    if (CAvatarView* view = FindView(Game(), user))
        view->Render();
}

void AvatarStage::Clear()
{
    Entries(Game()).clear();
    IgnoreMouse();
}

void AvatarStage::RefreshRoomPlayer(UserNumber user)
{
    AvatarSlotEntry* entry = FindValue(Entries(Game()), user);
    if (!entry)
        return;
    // Dropped before the checks below, so a player who has lost their seat, or an observed player
    // who cannot be found, is left without a figure and not with an outdated one.
    entry->view.reset();
    if (IsWaitingPageShown())
        entry->area = FindRoomArea(user);
    if (!entry->area)
        return;
    const bool isOwn = user == Game().OwnUserId();
    entry->area->SetMouseEvents(isOwn);

    if (Game().IsObserver() && IsViewedPlayer(Game(), user)) {
        const std::optional<ViewedPlayer> observed = FindViewedPlayer(Game());
        if (!observed)
            return;
        entry->equip = CharacterEquip::FromRecord(*observed->character);
    } else {
        entry->equip = CharacterEquip::FromRecord(entry->character);
        if (isOwn)
            Game().SelectCurrentCharacter();
    }
    if (IsViewedPlayer(Game(), user))
        m_main.Abilities().RefreshStatGauges();
    BuildView(*entry, user, user == Game().OwnUserId());
}

void AvatarStage::RefreshOwnPlayer()
{
    CGameInfo& game = Game();
    const EquipmentRecord* character = game.inventory.FindCharacter(game.user.selection.characterSerial);
    // Replaces the whole entry, old view included. A selected character missing from the inventory
    // yields an empty record, and the marks come from the user's own appearance bits, so no room
    // list entry is needed.
    Entries(Game())[Game().OwnUserId()] = {
        .area = m_areas.front(),
        .equip = game.GetCurrentEquip(),
        .character = character ? *character : EquipmentRecord{},
        .angel = (game.user.info.appearance & UserInfoBlock::kAngel) != 0,
        .highRank = (game.user.info.appearance & UserInfoBlock::kHighRank) != 0,
    };
    RefreshRoomPlayer(Game().OwnUserId());
}

FrArea* AvatarStage::FindRoomArea(UserNumber user) const
{
    if (IsPageShown(Page::kLargeRoom))
        return user == Game().OwnUserId() ? m_areas.front().Get() : nullptr;
    const UserListEntry* player = Game().lobby.FindRoomPlayer(user);
    // Seats count from 1: seat 3 has the area "pet2". Seat 0 or one past the last is refused
    // before the index is formed.
    return player && player->seat >= 1 && player->seat <= m_areas.size() ? m_areas[player->seat - 1].Get() : nullptr;
}

void AvatarStage::IgnoreMouse() const
{
    for (const WindowRef<FrArea>& area : m_areas)
        if (area)
            area->SetMouseEvents(false);
}

void AvatarStage::Seat(const UserListEntry& player, const EquipmentRecord* character)
{
    if (!character || IsTournamentMode(Game().lobby.currentRoom.mode))
        return;
    // A new entry takes the place of an older one for the same user, and its marks must be in
    // before the refresh, which shows the high rank effect while it builds the view.
    TakeMarks(Entries(Game())[player.userNumber] = {.character = *character}, player);
    RefreshRoomPlayer(player.userNumber);
}

void AvatarStage::Unseat(UserNumber leaver)
{
    if (IsTournamentMode(Game().lobby.currentRoom.mode))
        return;
    Entries(Game()).erase(leaver);
    IgnoreMouse();

    // Those who sat behind the leaver have moved up.
    for (auto& [user, entry] : Entries(Game())) {
        // Reads the seat from the room list, so the others must have their new seat numbers before
        // this message is handled. The views are moved and not rebuilt.
        entry.area = FindRoomArea(user);
        if (!entry.area || !entry.view)
            continue;
        entry.area->SetMouseEvents(user == Game().OwnUserId());
        const Vec2 centre = entry.area->GetScreenRect().Centre();
        entry.view->SetPosition(centre.x, centre.y);
        if (entry.highRank)
            entry.view->ShowHighRankEffect();
    }
}

void AvatarStage::ChangeCharacter(UserNumber user, const EquipmentRecord& character)
{
    UserListEntry* player = Game().lobby.FindRoomPlayer(user);
    if (!player)
        return;
    player->characterId = character.characterId;
    AvatarSlotEntry& entry = Entries(Game())[user];
    entry.character = character;
    if (!IsViewedPlayer(Game(), user)) {
        RefreshRoomPlayer(user);
        return;
    }
    // This view stays, and with it the angle to which its player has turned it.
    entry.equip = CharacterEquip::FromRecord(character);
    if (entry.view)
        ShowCharacter(entry, /*instance=*/0);
    // The selection changes even when there is no view to update, and before the gauges are
    // refreshed, the same order as in RefreshRoomPlayer.
    SelectViewedCharacter(Game(), character);
    m_main.Abilities().RefreshStatGauges();
}
