/*
 * Shows the marks that go with players in a round: emoticon and item bubbles, name tags over
 * heads, and small marks beside the panels. The state is kept per slot, under the same index as
 * the round's players. Reload fills the icons, SetPlayerScreenPos stores where a head lies in the
 * view, ShowEmoticon and Update start and end emoticons, and the drawing methods read the result.
 * A head position must therefore be stored for the current camera before DrawNameTags, or the tag
 * appears at the old place.
 */
#include "round/widgets/player_icons.h"

#include "app/app_state.h"
#include "base/encoding.h"
#include "base/format.h"
#include "community/emblem_cache.h"
#include "engine/core/devices/vertex.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/fonts/glyph_font.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "net/network_manager.h"
#include "net/packet_ids.h"
#include "net/packet_writer.h"
#include "round/data/round_document.h"
#include "round/data/round_states.h"
#include "round/scoring/round_seats.h"
#include "task/session_query.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"
#include "ui/ui.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr float kCellUnits = 0.25f;
constexpr float kCellPixels = 64;
constexpr float kTagReach = 640.0f;
constexpr int kChatBanCell = 3;      ///< Column 3, row 0.
constexpr int kNoHelpBubbleCell = 2; ///< The bubble of the item that needs none.
constexpr int kItemBubbleCell = 0;   ///< Behind an item's icon.
constexpr ItemTypeId kBubbleItem = 0x18000018;
constexpr ItemTypeId kHiddenItem = 0x1800000E;
constexpr ItemTypeId kItemKindBase = 0x18000000;
// White at alpha 0xCC, 204 of 255, so the panel marks are about 80 percent opaque.
constexpr uint32_t kPanelColour = 0xCCFFFFFF;
constexpr float kEmblemShift = 27;

/// Whether a room of this session tells the game server about its emoticons.
bool RoomSendsEmoticons(const CGameInfo& game)
{
    if (IsCurrentTask(kLobbyTask) || IsCurrentTask(kShopTask))
        return true;
    const GameMode mode = game.round.mode;
    return game.round.playType == PlayType::Online && mode != GameMode::FirstStart && mode != GameMode::CaddieLessons;
}

// Bounds a loop by both the slot array and the round's player list, so that one index is valid in
// each.
uint8_t PlayersShown(const RoundDocument& round)
{
    return static_cast<uint8_t>(std::min<size_t>(CPlayerIcons::kSlots, round.players.size()));
}

} // namespace

// The sheet is four cells by four, counted row by row. Emoticon 6 has column 6 & 3 = 2 and row 6
// >> 2 = 1, which gives (0.5, 0.25). The masks keep larger numbers inside the sheet: 16 lands on
// cell 0 again.
std::pair<float, float> CPlayerIcons::EmoticonCell(int emoticon)
{
    return {static_cast<float>(emoticon & 3) * kCellUnits, static_cast<float>(emoticon >> 2 & 3) * kCellUnits};
}

CPlayerIcons::CPlayerIcons(RoundDocument& round, CGameInfo* game) : m_game(game)
{
    TakeRound(round);
}
CPlayerIcons::~CPlayerIcons() = default;

CPlayerIcons* CPlayerIcons::Of(const RoundDocument* round)
{
    return round ? round->playerIcons.get() : nullptr;
}

// The flag limits loading to one attempt, made by the first call. The result may be null, so
// callers check it.
const VSprite* CPlayerIcons::Sheet() const
{
    // Only a round shows its cells, so the start of the game does not wait for it.
    if (!std::exchange(m_sheetLoaded, true) && HasResources())
        m_sheet = Resources().CreateSpriteWhenDrawn("[emoti_object.png");
    return m_sheet.get();
}

void CPlayerIcons::LoadItemIcons()
{
    // Only a round shows the item icons too.
    Sheet();
    const CGameInfo* game = m_game;
    // The null test comes first, so a call without a game leaves the flag unset and a later call
    // can still load.
    if (!game || std::exchange(m_itemIconsLoaded, true))
        return;
    for (uint32_t kind = 0; kind <= 22; ++kind) {
        if (kind == 13)
            continue;
        const ItemData* item = game->GetDataTables().FindItem(kItemKindBase | kind);
        if (!item)
            continue;
        // The icons are stored under the item's full id because DrawPlayerTag looks them up by the
        // player's armed item. An item without a picture gets no entry, and its bubble is then
        // drawn empty.
        if (auto icon = Resources().CreateSprite(FormatText("%s.tga?items.bres", item->icon.View())))
            m_itemIcons[item->id] = std::move(icon);
    }
}

// Picks one icon per slot: the ladder rank in a ladder channel, otherwise the title, or the level
// for a player without a title. It has to run again when the players or their titles change, since
// the drawing uses the stored icon.
void CPlayerIcons::Reload()
{
    CGameInfo* game = m_game;
    const RoundDocument& round = Round();
    if (!game || !HasResources())
        return;
    LoadItemIcons();
    const bool ladder = (game->lobby.currentChannel.flags & LobbyChannelEntry::kLadder) != 0;
    for (uint8_t i = 0; i < PlayersShown(round); ++i) {
        Slot& slot = m_slots[i];
        // Dropped before the room is asked, so a slot whose player has gone does not keep the old
        // icon.
        slot.icon.reset();
        const UserInfoRecord* player = game->room.Slot(i);
        if (!player)
            continue;
        std::string name;
        if (ladder)
            name = FormatText("ladder_%03d.tga?level.bres", player->stats.ladderPoints / 100);
        else if (ItemNumberOf(player->selection.titleId) == ItemNumberOf(kNoTitleId))
            name = FormatText("level_%03d.tga?level.bres", player->stats.level + 1);
        else
            name = FormatText("title_%03d.tga?title.bres", player->selection.titleId & 0x3FFFFFF);
        slot.icon = Resources().CreateSprite(name);
    }
}

void CPlayerIcons::SetPlayerScreenPos(int slot, const Vec3& head, VRenderView& view)
{
    if (slot < 0 || slot >= kSlots)
        return;
    Slot& s = m_slots[static_cast<size_t>(slot)];
    VVertex projected;
    view.ProjectWorldPoint(projected, head);
    // Kept as a vector because DrawPlayerTag needs both its length, for the tag's offset, and its
    // direction, to drop heads behind the camera.
    s.fromCamera = head - view.EyePosition();
    const float ahead = Vec3::Dot(s.fromCamera, view.CameraMatrix().zAxis);
    s.screenX = projected.x;
    s.screenY = projected.y;
    // A negative depth marks a head behind the camera. 0.25 is stored as -1.25, and the extra -1
    // keeps a depth of 0 negative too.
    s.depth = ahead < 0 ? -projected.depth - 1 : projected.depth;
}

bool CPlayerIcons::ShowEmoticon(UserNumber user, uint32_t emoticon)
{
    const CGameInfo* game = m_game;
    const RoundDocument& round = Round();
    if (!game)
        return false;
    // The slot comes from the round for the current player, from the room's user table when the
    // server is told of emoticons, and otherwise, in a round, from the current player whoever the
    // user is.
    uint8_t slot = kNoPlayerSlot;
    const bool inRound = IsCurrentTask(kGolfTask);
    if (user == kCurrentPlayer) {
        if (inRound)
            slot = round.currentSlot;
    } else if (IsLinkUp(Link::Game) && RoomSendsEmoticons(*game)) {
        // Looked up only: a user whom the room does not know has no slot.
        if (const auto found = game->room.slotOfUser.find(user); found != game->room.slotOfUser.end())
            slot = found->second;
    } else if (inRound) {
        slot = round.currentSlot;
    }
    // Catches both an unresolved slot and one past the array before it is used as an index.
    if (slot >= kSlots)
        return false;
    m_slots[slot].emoticon = static_cast<int16_t>(emoticon & 0xFFFF);
    // The timer also runs while no emoticon is shown, so without this reset a new one could vanish
    // on the next Update.
    m_slots[slot].timer = 0;
    return true;
}

// Without a game server to tell, the emoticon goes to the current player. Otherwise it is sent and
// also shown at once for the own user, without waiting for an answer.
bool CPlayerIcons::SendEmoticon(uint32_t emoticon)
{
    const CGameInfo* game = m_game;
    if (!game || !IsLinkUp(Link::Game) || !RoomSendsEmoticons(*game))
        return ShowEmoticon(kCurrentPlayer, emoticon);
    CPacketWriter packet(ToGame::Emoticon);
    packet.WriteU16(static_cast<uint16_t>(emoticon));
    SendPacket(packet);
    return ShowEmoticon(game->user.info.userNumber, emoticon);
}

void CPlayerIcons::Update(float seconds)
{
    RoundDocument& round = Round();
    for (uint8_t i = 0; i < PlayersShown(round); ++i) {
        if (round.players[i].HasLeft())
            continue;
        Slot& slot = m_slots[i];
        slot.timer += seconds;
        // The lasting emoticon is exempt and stays until another replaces it.
        if (slot.timer > kEmoticonSeconds && slot.emoticon != kLastingEmoticon) {
            slot.emoticon = kNoEmoticon;
            slot.timer = 0;
        }
    }
}

void CPlayerIcons::DrawCell(VRenderView& view, int cell, float x, float y, uint32_t colour) const
{
    const VSprite* sheet = Sheet();
    if (!sheet)
        return;
    const auto [u, v] = EmoticonCell(cell);
    sheet->Draw(view, {u, v, kCellUnits, kCellUnits}, {x, y, kCellPixels, kCellPixels}, 0, colour);
}

// Chooses whose tags appear. When the game is over all players get one, less those who left in
// some modes; otherwise it is the current player. In the hole-in pose of some modes the local
// player takes that place, and in a match the partner is added.
void CPlayerIcons::DrawNameTags(VRenderView& view) const
{
    RoundDocument& round = Round();
    const CGameInfo* game = m_game;
    if (!visible || !game)
        return;
    const GameMode mode = game->round.mode;
    if (round.stateBits & RS_GAME_OVER) {
        const bool skipLeft = mode == GameMode::Stroke || mode == GameMode::Ladder || mode == GameMode::ZelBattle;
        for (uint8_t i = 0; i < PlayersShown(round); ++i)
            if (!skipLeft || !round.players[i].HasLeft())
                DrawPlayerTag(view, i);
        return;
    }
    uint8_t slot = round.currentSlot;
    if ((round.stateBits & RS_HOLE_IN_POSE) &&
        (mode == GameMode::Match || mode == GameMode::Ladder || mode == GameMode::ZelBattle) && !game->IsObserver())
        slot = LocalPlayerSlot(*game, round, IsOnlineSession(*game));
    DrawPlayerTag(view, slot);
    // DrawPlayerTag checks its own slot, but here the slot indexes the players directly and needs
    // the bound first.
    if ((round.stateBits & RS_HOLE_IN_POSE) && mode == GameMode::Match && slot < round.players.size())
        if (const uint8_t partner = round.players[slot].partner; partner != PlayerRoundRecord::kNoPartner)
            DrawPlayerTag(view, partner);
}

void CPlayerIcons::DrawPlayerTag(VRenderView& view, int slot) const
{
    RoundDocument& round = Round();
    CGameInfo* game = m_game;
    if (slot < 0 || slot >= kSlots || !game || static_cast<size_t>(slot) >= round.players.size())
        return;
    const Slot& s = m_slots[static_cast<size_t>(slot)];
    const float d = s.fromCamera.Length();
    // The offsets below divide by d, so a distance of zero must not get past this line.
    if (s.depth < 0 || Vec3::Dot(view.CameraMatrix().zAxis, s.fromCamera) < 0 || d > kTagReach || d <= 0)
        return;

    const PlayerRoundRecord& record = round.players[static_cast<size_t>(slot)];
    // The bubble moves away from the head as the camera nears. At distance 100 it lies 62 left and
    // 60 up, at distance 20 it lies 70 left and 92 up.
    const float bubbleX = s.screenX - 60 - 200 / d, bubbleY = s.screenY - 52 - 800 / d;
    // One bubble at most: an emoticon hides the armed item until it runs out.
    if (s.emoticon != kNoEmoticon) {
        DrawCell(view, s.emoticon, bubbleX, bubbleY, kWhite);
    } else if (record.armedItem == kBubbleItem) {
        DrawCell(view, kNoHelpBubbleCell, bubbleX, bubbleY, kWhite);
    } else if (record.armedItem != 0 && record.armedItem != kHiddenItem) {
        DrawCell(view, kItemBubbleCell, bubbleX, bubbleY, kWhite);
        if (const auto icon = m_itemIcons.find(record.armedItem); icon != m_itemIcons.end())
            icon->second->Draw(view, kWholeTexture, {bubbleX + 28, bubbleY + 30, 42, 42});
    }

    // Leaves out the name and icon when the top view is the only state bit set; the bubble has
    // been drawn by then.
    if (round.stateBits == RS_TOP_VIEW)
        return;
    // The tag's texts are the UI's, at their own size.
    FrManager* ui = GetUIManager();
    FrRenderer* renderer = ui ? &ui->GetRenderer() : nullptr;
    VGlyphFont* font = renderer ? renderer->GetFont() : nullptr;
    // The font is shared with the UI, so its scale is saved here and put back at the end. A return
    // added in between would leave the UI's texts at the wrong size.
    const float scale = font ? font->Scale() : 1.0f;
    if (font)
        font->SetScale(1.0f);
    const UserInfoRecord* entry = game->room.Slot(static_cast<size_t>(slot));
    std::string_view nickname = entry ? entry->info.nickname.View() : std::string_view();
    if (nickname.empty())
        nickname = "???";
    const float iconWidth = s.icon ? static_cast<float>(s.icon->ImageWidth()) : 0.0f;
    const float textWidth = renderer ? renderer->GetTextWidth(nickname) : 0.0f;
    // Centres icon, gap and name on the head: an icon of 20 and a name of 75 make 100 with the gap
    // of 5, so the tag starts 50 to the left. Rounding down keeps the texts on whole pixels. An
    // emblem is not counted and only pushes the name right.
    const float x = std::floor(s.screenX - (iconWidth + textWidth + 5.0f) * 0.5f);
    const float y = std::floor(s.screenY - 30.0f - 1200 / d);
    if (IsTournamentMode(game->round.mode))
        DrawRankFrame(*game, x, y);
    // The thirty-player list's icon-hiding flag would leave the icon out, but no packet sets it: the icon always shows.
    if (s.icon)
        s.icon->Draw(
            view, kWholeTexture,
            {x, y + 8.0f - s.icon->ImageHeight() * 0.5f, iconWidth, static_cast<float>(s.icon->ImageHeight())});
    float textX = x + iconWidth + 5.0f;
    if (const VDib* emblem = entry && renderer ? GetUserEmblem(entry->info.guild, entry->info.flags) : nullptr) {
        renderer->DrawImageAt(emblem, {textX, y - 6.0f});
        textX += kEmblemShift;
    }
    if (renderer) {
        // Style and colours are the renderer's shared state as well, so they are restored after
        // the name.
        const FrTextStyle style = renderer->GetStyle();
        const uint32_t text = renderer->GetTextColor(), shadow = renderer->GetShadowColor();
        renderer->SetStyle(FrTextStyle::Outlined);
        renderer->SetColors(kWhite, kBlack);
        renderer->DrawText({textX, y}, FrAlign::Left, nickname);
        renderer->SetColors(text, shadow);
        renderer->SetStyle(style);
    }
    if (font)
        font->SetScale(scale);
}

// The team matters in the team tournament alone, where 0 is red and any other value blue.
std::string_view CPlayerIcons::RankFrameOf(GameMode mode, uint8_t team)
{
    switch (mode) {
    case GameMode::Tournament: return "30in_rank";
    case GameMode::GuildBattle: return "30in_rank_02";
    case GameMode::TeamTournament: return team == 0 ? "30in_team_redteam_rank" : "30in_team_blueteam_rank";
    default: return {};
    }
}

void CPlayerIcons::DrawRankFrame(const CGameInfo& game, float x, float y) const
{
    FrManager* ui = GetUIManager();
    if (!ui)
        return;
    // The frame and the rank are the own user's, or for a spectator the watched user's, of the thirty-player list.
    const UserNumber shown = game.IsObserver() ? game.user.info.observedUserNumber : game.user.info.userNumber;
    const auto entry = std::ranges::find(game.room.players, shown, &RoomPlayerRecord::userNumber);
    const bool found = entry != game.room.players.end();
    const GameMode mode = game.round.mode;
    const bool guild = mode == GameMode::GuildBattle;
    if (const VDib* frame = ui->GetImage("FRAMES4", RankFrameOf(mode, found ? entry->team : 0)))
        ui->GetRenderer().DrawImageAt(frame, {x - (guild ? 30.0f : 19.0f), y + (guild ? -1.0f : 1.0f)});
    // From here the tournaments read the entry, which must not be the end iterator. The guild
    // battle takes its number from the room and can go on without one.
    if (!guild && !found)
        return;
    FrRenderer& renderer = ui->GetRenderer();
    const uint32_t text = renderer.GetTextColor(), shadow = renderer.GetShadowColor();
    renderer.SetColors(kWhite, shadow);
    // The guild battle shows the own pair's group, the tournaments the rank.
    if (guild)
        renderer.DrawText({x - 15, y + 2}, FrAlign::Left,
                          FormatLocal("%d 조"_ko, static_cast<int>(game.room.guildBattle.ownPair.number)));
    else
        renderer.Printf({x - 10, y + 2}, FrAlign::Left, "%d", entry->rank);
    renderer.SetColors(text, shadow);
}

void CPlayerIcons::DrawPanelMarks(VRenderView& view, float leftX, float rightX) const
{
    RoundDocument& round = Round();
    const CGameInfo* game = m_game;
    // Some state bit other than these three must be set. During hole setup alone, for example, no
    // marks are drawn.
    if (!game || !(round.stateBits & ~uint32_t{RS_HOLE_SETUP | RS_BALL_FLIGHT | RS_TO_DEFAULT_CAMERA}))
        return;
    for (uint8_t i = 0; i < PlayersShown(round); ++i) {
        const PlayerRoundRecord& record = round.players[i];
        if (record.HasLeft())
            continue;
        const Slot& s = m_slots[i];
        int cell = -1;
        // A chat block outranks an emoticon and is shown for the current player too, whose
        // emoticon is left out here.
        if (record.chatBlocked != 0)
            cell = kChatBanCell;
        else if (i != round.currentSlot && s.emoticon != kNoEmoticon)
            cell = s.emoticon;
        if (cell < 0)
            continue;
        // Slots 0 and 1 stand on the left at 10 and 81, slots 2 and 3 on the right at the same
        // heights. A match goes by team instead, and of two partners the one with the higher slot
        // takes the lower place at 60.
        bool right = i >= 2;
        float y = i % 2 ? 81.0f : 10.0f;
        if (game->round.mode == GameMode::Match) {
            right = record.team == 1;
            y = 10.0f;
            if (record.partner != PlayerRoundRecord::kNoPartner && i > record.partner)
                y = 60.0f;
        }
        // rightX is the right edge of the marks, so a cell there starts its own width, 64 pixels,
        // before it.
        DrawCell(view, cell, right ? rightX - kCellPixels : leftX, y, kPanelColour);
    }
}
