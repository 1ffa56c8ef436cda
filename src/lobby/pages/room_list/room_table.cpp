/*
 * Fills, sorts and draws the list of rooms and keeps the user's choice as a room number. Lobby
 * messages come in through OnMessage, which adds, removes or clears rows; a room's row points to
 * its LobbyRoomEntry, a filler row to nothing. An entry must therefore stay alive until Remove or
 * Clear has dealt with its row. Select sets the number, the buttons and the list's own mark
 * together, so a change of selection belongs there. Messages may arrive while there is no list
 * window; they then add no rows, and SetUp fills a new list from the lobby state.
 */
#include "lobby/pages/room_list/room_table.h"

#include "base/encoding.h"
#include "community/emblem_cache.h"
#include "community/emoticon_dialog.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "gamedata/tables/game_data_tables.h"
#include "lobby/core/lobby_lookup.h"
#include "lobby/dialogs/room_description.h"
#include "ui/controls/control_metrics.h"
#include "ui/controls/scroll_bar.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

namespace {

/// Fewer rooms than this are followed by filler rows.
constexpr int kLeastRows = 6;

constexpr std::string_view kPack = "NEW_LOBBY";
// Combined with other colours by a bitwise AND, so it lowers the top byte alone: kNumberColour
// 0xFFFFB258 becomes 0xB2FFB258.
constexpr uint32_t kClosedTint = 0xB2FFFFFF;
constexpr uint32_t kNumberColour = 0xFFFFB258;

// From a row's corner.
constexpr Vec2 kSelection{-2, -2};
constexpr Vec2 kCourse{20, -10};
constexpr Vec2 kTitle{110, 16};
/// Either side of "VS".
constexpr std::array kGuildEmblems = {Vec2{135, 10}, Vec2{180, 10}};
constexpr float kTitleWidth = 136; ///< up to the game type's column, less a margin
constexpr Vec2 kGameTypeCentre{290, 16};
constexpr Vec2 kHolesEnd{352, 16};
constexpr Vec2 kPlayersEnd{420, 16};
constexpr Vec2 kNumberEnd{480, 10};

/// A row is wider than a picture can be, so each comes in two halves.
void DrawHalves(const FrManager& manager, std::string_view leftName, std::string_view rightName, Vec2 corner)
{
    // The right half starts where the left one ends, so the left picture's width sets the seam: at
    // corner x 20 with a left half 300 wide, the right half is drawn at 320.
    const VDib* left = manager.GetImage(kPack, leftName);
    manager.GetRenderer().DrawImageAt(left, corner);
    manager.GetRenderer().DrawImageAt(manager.GetImage(kPack, rightName), corner + Vec2{ImageSize(left).x, 0});
}

void DrawCourse(const FrManager& manager, const LobbyRoomEntry& room, Vec2 corner, uint32_t tint)
{
    // A course without a picture leaves its place in the row empty; the rest of the row is drawn
    // all the same.
    if (const CourseData* course = FindPicturedCourse(room.course))
        manager.GetRenderer().DrawImageAt(manager.GetImage(kPack, course->icon), corner + kCourse, tint);
}

void DrawTexts(const CGameInfo& game, FrManager& manager, const LobbyRoomEntry& room, Vec2 corner, uint32_t tint)
{
    FrRenderer& renderer = manager.GetRenderer();
    // The pen set here serves the renderer's own text calls below, which take no colour; the calls
    // through the manager are given the tint directly.
    renderer.SetColors(kBlack & tint, kWhite);
    renderer.SetStyle(FrTextStyle::Plain);

    // A guild battle shows the two guilds' emblems in place of a title. Its one fixed string
    // covers the title and the game type columns, its spaces placing the words, so a change to
    // either column's position means respacing the string.
    if (room.mode == GameMode::GuildBattle) {
        for (const Team team : {kRedTeam, kBlueTeam}) {
            // The version goes into the key along with the guild's number, so the emblem asked for
            // is the one the room entry names.
            const GuildEmblem guild{room.guildIds[team], static_cast<uint32_t>(room.emblemVersions[team])};
            renderer.DrawImageAt(GetEmblem(guild), corner + kGuildEmblems[team]);
        }
        manager.DrawText(corner + kTitle, FrAlign::Left,
                         GetLocalText("             VS                     길드대전"_ko), kAnyWidth, tint);
    } else {
        manager.DrawText(corner + kTitle, FrAlign::Left, room.title, kTitleWidth, tint);
        renderer.Printf(corner + kGameTypeCentre, FrAlign::Centre, "%s %s", GetGameTypeName(room.mode, room.matchId),
                        GetTeamSuffix(room.mode));
    }
    renderer.DrawText(corner + kHolesEnd, FrAlign::Right, FormatLocal("%d홀"_ko, room.holeCount));
    // In a ladder channel the head count is replaced by a dash, whatever the entry holds.
    renderer.DrawText(corner + kPlayersEnd, FrAlign::Right,
                      game.lobby.ChannelHas(LobbyChannelEntry::kLadder)
                          ? "  -  "
                          : FormatLocal("%d/%d명"_ko, room.players, room.maxPlayers));
}

} // namespace

RoomTable::RoomTable(CLobbyMain& lobby) : LobbyPiece(lobby)
{
    // Nothing can be entered or looked at before a room is chosen, so the buttons start disabled
    // and Select turns them on.
    const auto disable = [](FrWnd& button) { button.Enable(false); };

    auto on = lobby.AddEvents(this, Page::kRoomList);
    on.Bind("room", m_list, &RoomTable::SetUp);
    on.Draw("room", &RoomTable::DrawRow);
    on.Press("room", &RoomTable::SelectHoveredRoom);
    on.Bind("enter", m_enterButton, disable);
    on.Bind("room_info", m_roomInfoButton, disable);
    on.Created("gallery", disable);
    m_headers.Bind(on, {"roomstate", "roomno", "roomtitle", "roomhole", "roomgametype", "roomuser", "roomcourse"},
                   [this](RoomColumn column) { SortBy(column); });
}

void RoomTable::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case LM_ROOM_ADDED: return Add(Unpack<LM_ROOM_ADDED>(message).room);
    case LM_ROOM_REMOVED: return Remove(Unpack<LM_ROOM_REMOVED>(message).room);
    case LM_ROOM_LIST_CLEAR: return Clear();
    case LM_ROOM_LIST_PAD: return PadAndSort();
    default: return;
    }
}

void RoomTable::Update(float)
{
    // The arrow keys belong to the emoticon chooser while that is open.
    if (!m_list || IsEmoticonDialogOpen())
        return;
    if (WasActionPressed("상"_ko))
        m_list->GetScrollBar().ScrollUp(1);
    if (WasActionPressed("하"_ko))
        m_list->GetScrollBar().ScrollDown(1);
}

// The selection

const LobbyRoomEntry* RoomTable::GetSelectedRoom() const
{
    // The room is looked up by number at each call, so no pointer to an entry outlives the room. A
    // number whose room has gone gives null, just as no selection does.
    return m_selectedRoom ? Game().lobby.FindRoom(*m_selectedRoom) : nullptr;
}

void RoomTable::SelectHoveredRoom()
{
    Select(m_list ? m_list->GetHoveredItem() : nullptr);
}

void RoomTable::Select(FrListItem* row)
{
    // A null row and a filler row both yield no entry. That clears the number and disables the
    // buttons, which is how Remove and Clear deselect.
    const LobbyRoomEntry* room = EntryOf<LobbyRoomEntry>(row);
    m_selectedRoom = room ? std::optional(room->roomNumber) : std::nullopt;
    m_enterButton.Enable(room != nullptr);
    m_roomInfoButton.Enable(room != nullptr);
    if (m_list)
        m_list->Select(row);
}

void RoomTable::Enable(bool enabled)
{
    m_list.Enable(enabled);
    // Enabling the list again must not enable the button by itself: a room has to be selected and
    // still exist. In a ladder channel this call leaves the button as it is.
    if (!Game().lobby.ChannelHas(LobbyChannelEntry::kLadder))
        m_enterButton.Enable(enabled && GetSelectedRoom());
}

// The rows

void RoomTable::SetUp()
{
    m_list->SetDataItemsOnly(true);
    m_list->SetRightButton(true);
    m_list->SetWheelTarget();
    // A room that is known already is never announced again.
    for (const LobbyRoomEntry& room : Game().lobby.rooms)
        Add(&room);
    // Also needed with no rooms at all, since it adds the fillers that give an empty list its
    // rows.
    PadAndSort();
}

void RoomTable::Add(const LobbyRoomEntry* room)
{
    if (m_list)
        m_list->AddItem(room);
}

void RoomTable::Remove(const LobbyRoomEntry* room)
{
    // An empty optional equals no number, so without a selection this is false. The deselection
    // comes first, while the row it concerns is still in the list.
    if (m_selectedRoom == room->roomNumber)
        Select(nullptr);
    if (!m_list)
        return;
    // The row is found by the entry's address, so the pointer must be the one that Add was given.
    m_list->RemoveItemByPtr(room);
    AddFillers();
}

void RoomTable::Clear()
{
    Select(nullptr);
    if (m_list)
        m_list->Clear();
}

// Callers must have checked m_list. With four rows in the list, two fillers are added; with six or
// more, none.
void RoomTable::AddFillers()
{
    while (m_list->GetItemCount() < kLeastRows)
        m_list->AddItem({});
}

void RoomTable::PadAndSort()
{
    if (!m_list)
        return;
    AddFillers();
    // Fillers left over from a shorter list go one at a time. With 9 rows and a narrower count of
    // 7 the limit is max(6, 7) = 7, so two empty rows go; with 8 rows and a count of 3 the limit
    // is 6, and again two go. The loop relies on the surplus rows being empty, as it removes no
    // others.
    while (m_list->GetItemCount() > std::max(kLeastRows, m_list->GetItemCount(/*all=*/false)))
        m_list->RemoveFirstIf([](const FrListItem& row) { return row.data.IsEmpty(); });
    m_headers.Sort(*m_list, Game().lobby);
}

void RoomTable::SortBy(RoomColumn column)
{
    // The choice is recorded even without a list, so the next PadAndSort uses it.
    m_headers.Choose(column);
    if (!m_list)
        return;
    m_headers.Sort(*m_list, Game().lobby);
    // A sort the user asked for starts again at the top; PadAndSort leaves the scroll position
    // alone, so arriving rooms do not move the view.
    m_list->GetScrollBar().Reset();
}

void RoomTable::DrawRow(const FrListItem& row) const
{
    FrManager& manager = *GetUIManager();
    const LobbyRoomEntry* room = EntryOf<LobbyRoomEntry>(&row);
    const Vec2 corner = row.Position();

    // The brighter look is for a room that is waiting, public and outside a ladder channel.
    // Fillers, rooms in play, private rooms and a ladder channel's rooms share the other
    // background.
    const bool open = room && room->isWaiting && room->isPublic && !Game().lobby.ChannelHas(LobbyChannelEntry::kLadder);
    if (open)
        DrawHalves(manager, "room_list_base01", "room_list_base02", corner);
    else
        DrawHalves(manager, "room_play_base01", "room_play_base02", corner);
    if (!room)
        return;
    // Drawn after the background and before the texts, so that it covers the one and not the
    // other.
    if (m_selectedRoom == room->roomNumber)
        DrawHalves(manager, "room_list_over01", "room_list_over02", corner + kSelection);

    const uint32_t tint = open ? kWhite : kClosedTint;
    DrawCourse(manager, *room, corner, tint);
    DrawTexts(Game(), manager, *room, corner, tint);
    // Padded to three digits, so room 7 reads 007; the number is a byte, at most 255, and always
    // fits.
    m_main.DrawDigitText(corner + kNumberEnd, FormatText("%03d", room->roomNumber), 0, FrAlign::Right, 1,
                         kNumberColour & tint);
}
