/*
 * Stages the current first-ranked player as an animated character with a name over the head,
 * beside a ranked list of the room and a billboard line. Show resets the state and tries to pick a
 * leader; Update then retries the pick, waits for that user's record or advances the animation,
 * one of these per frame. List and name are drawn from m_snapshot, a copy of the room's players
 * made with the list and refreshed by PickLeader. Rows hold indices into that copy, so sorting
 * moves rows and must leave the copy's order alone.
 */
#include "round/score/rank_podium.h"

#include "app/app_state.h"
#include "avatar/avatar_view.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/object_factory.h"
#include "base/random.h"
#include "base/text.h"
#include "community/emblem_cache.h"
#include "engine/core/images/dib.h"
#include "engine/core/text/local_format.h"
#include "gamedata/equip/character_equip.h"
#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "net/packet_writer.h"
#include "round/data/round_document.h"
#include "round/scoring/round_seats.h"
#include "task/session_query.h"
#include "ui/controls/area.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_item.h"
#include "ui/controls/static.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr float kStageScale = 0.3f;
constexpr float kNameAboveHead = 52, kNameGap = 5, kEmblemWidth = 27;

} // namespace

FrRankFormEx::FrRankFormEx(CGameInfo& game, RoundDocument& round) : m_game(game)
{
    TakeRound(round);
    auto on = AddEvents(this);
    on.Bind("stage", m_stage, &FrRankFormEx::OnStageCreated);
    on.Draw("stage", &FrRankFormEx::DrawStage);
    on.Bind("list", m_list, &FrRankFormEx::OnListCreated);
    on.Draw("list", &FrRankFormEx::DrawListRow);
    on.Bind("billboard", m_billboard, &FrRankFormEx::OnBillboardCreated);
}

// Defined here, where CAvatarView is a complete type, because deleting it through the unique_ptr
// needs the full definition.
FrRankFormEx::~FrRankFormEx() = default;

// Hides through FrWnd::Show rather than this class's Show, which would also reset the leader and
// the timing.
void FrRankFormEx::OnOpen()
{
    FrForm::OnOpen();
    Enable(false);
    FrWnd::Show(false);
}

void FrRankFormEx::OnStageCreated(FrArea& area)
{
    const CGameInfo& game = m_game;
    if (const CourseData* course = game.round.courseData)
        area.SetImage(FormatText("30in_back_%s", course->fileStem.View()));
    const Rect rect = area.GetScreenRect();
    // The view is placed by the centre of the stage area in screen coordinates, so Relayout has to
    // repeat this sum when the area moves.
    m_stageView = std::make_unique<CAvatarView>(rect.x + rect.width / 2, rect.y + rect.height / 2, kStageScale, false);
    m_stageView->SetZoom(GetAppState().GetScreenWidth() * kZoomPerViewWidth, false);
    m_stageView->SetViewSize(rect.width, rect.height);
}

void FrRankFormEx::OnListCreated(FrListBox& list)
{
    // The copy must be filled before the rows are added, since each row's number is an index into
    // it.
    m_snapshot.assign(m_game.room.players.begin(), m_game.room.players.end());
    list.Clear();
    for (size_t index = 0; index < m_snapshot.size(); ++index)
        list.AddItem(static_cast<int>(index));
    m_painter.LoadPictures();
}

void FrRankFormEx::OnBillboardCreated(FrStatic& label)
{
    label.SetText("");
}

std::string FrRankFormEx::GetBillboardText() const
{
    const FrStatic* label = m_billboard;
    return label ? std::string(label->GetText()) : std::string();
}

// The resets run for hiding too, so no leader carries over to the next show. They must come before
// PickLeader, which may set the shown user, the pending request and the display time at once.
void FrRankFormEx::Show(bool visible)
{
    m_shownUser = m_requestedUser = kNoUser;
    m_displayTime = kFirstDisplaySeconds;
    m_elapsed = 0;
    if (visible) {
        PickLeader();
        if (FrListBox* list = m_list)
            list->SetFocus();
    }
    Enable(visible);
    FrWnd::Show(visible);
}

void FrRankFormEx::Update(float dt)
{
    // No automatic close: the form's own update is left out on purpose.
    if (!IsVisible())
        return;
    // Time spent waiting for a leader or a record counts as well, so IsShowDone can turn true even
    // if no character ever appears.
    m_elapsed += dt;
    if (m_shownUser == kNoUser)
        PickLeader();
    else if (m_requestedUser != kNoUser)
        LoadLeaderCharacter();
    else if (m_stageView)
        m_stageView->Update(dt, false);
}

bool FrRankFormEx::IsShowDone() const
{
    // Measured from Show, not from the start of the motion; the upper limit applies however long
    // the animation is.
    return m_elapsed > std::min(m_displayTime + kAfterMotionSeconds, kLongestShowSeconds);
}

// The new ranks go into the live room's records; the snapshot receives them when PickLeader copies
// them over.
void FrRankFormEx::RecomputeRanks()
{
    CGameInfo& game = m_game;
    ::RecomputeRanks(game.room.players, TeamSumRule::WithoutLeavers, game.room.results.teamTotals);
    SortList();
    m_painter.TakeMedals(m_game);
}

void FrRankFormEx::SortList()
{
    FrListBox* list = m_list;
    if (!list)
        return;
    list->InsertItems([this](const FrListItem& a, const FrListItem& b) {
        const int first = a.data.AsInt(), second = b.data.AsInt();
        const auto valid = [this](int index) { return index >= 0 && static_cast<size_t>(index) < m_snapshot.size(); };
        // An index outside the snapshot sorts last. With 30 entries, 4 against 30 gives true and
        // 30 against 4 gives false; two invalid ones give false both ways, which keeps the
        // ordering consistent.
        if (!valid(first) || !valid(second))
            return valid(first);
        return CompareRankRows(m_snapshot[static_cast<size_t>(first)], m_snapshot[static_cast<size_t>(second)]);
    });
}

// Returning early leaves m_shownUser at kNoUser, which makes Update call this again next frame.
// The wait for the own player applies only while the game link is up and that player has a record.
void FrRankFormEx::PickLeader()
{
    CGameInfo& game = m_game;
    const RoundDocument& round = Round();
    // The own player, or the watched one of a spectator.
    const RoomPlayerRecord* own = game.room.Player(
        game.GetSlotOfUser(m_game.OwnUserId(/*orObserved=*/true), round.currentSlot, IsOnlineSession(m_game)));
    // Until the own player has moved past the hole on show, the ranks may still change.
    if (own && game.FindSlot18(own->currentHole) <= game.FindSlot18(round.holeNumber) && IsLinkUp(Link::Game))
        return;

    // The room keeps its length during the round: a leaver stays in it.
    const size_t count = std::min(m_snapshot.size(), game.room.players.size());
    // Entries are matched by index, and only the fields that ranking and the rows need to be
    // current are copied; the rest stays as first taken.
    for (size_t index = 0; index < count; ++index) {
        const RoomPlayerRecord& live = game.room.players[index];
        RoomPlayerRecord& entry = m_snapshot[index];
        entry.status = live.status;
        entry.zelTotal = live.zelTotal;
        entry.scoreTotal = live.scoreTotal;
        entry.currentHole = live.currentHole;
        entry.rank = live.rank;
        entry.giveUpRank = live.giveUpRank;
        entry.finishRank = live.finishRank;
    }
    SortList();

    const auto isFirst = [](const RoomPlayerRecord& player) { return player.rank == 1; };
    const auto leaders = std::count_if(m_snapshot.begin(), m_snapshot.end(), isFirst);
    // Also keeps the remainder below from dividing by zero.
    if (leaders == 0)
        return;
    // Players sharing rank 1 are drawn by lot. With three leaders and pick 1, the first leader
    // lowers it to 0 and the second matches; players of other ranks don't count it down. The
    // lambda must hold pick by reference for the countdown to work.
    auto pick = Random() % static_cast<int>(leaders);
    const auto leader = std::find_if(m_snapshot.begin(), m_snapshot.end(),
                                     [&](const RoomPlayerRecord& player) { return isFirst(player) && pick-- == 0; });
    // Must be set before the call, which looks up this user.
    m_shownUser = leader->userNumber;
    LoadLeaderCharacter();
    if (FrStatic* label = m_billboard)
        label->SetText(FormatLocal("현재 1위 %s님, 스코어 %d"_ko, leader->nickname.View(), leader->scoreTotal));
}

/// The leader's record comes from the cache of users' records, which the server fills on request.
void FrRankFormEx::LoadLeaderCharacter()
{
    constexpr float kMaxStartDelay = 0.5f;
    const UserNumber wanted = m_requestedUser != kNoUser ? m_requestedUser : m_shownUser;
    const UserInfoCacheEntry* entry = m_game.social.userCache.Find(wanted);
    if (!entry) {
        // Sent once per leader: while m_requestedUser is set, Update keeps calling this method,
        // and it only looks in the cache again.
        if (m_requestedUser == kNoUser) {
            m_requestedUser = m_shownUser;
            CPacketWriter request(ToGame::RequestUserInfo);
            request.WriteU32(m_shownUser);
            SendPacket(request);
        }
        return;
    }
    // Ends the waiting state, so DrawStage starts to draw and Update to animate.
    m_requestedUser = kNoUser;
    EquipmentRecord worn = entry->record.character;
    CharacterEquip equip;
    equip.Set(worn.characterId, worn.HairColour(), worn.ShirtColour(), worn.parts, CharacterEquip::kAnyLevel);
    if (!m_stageView)
        return;
    const CharacterData* character = m_game.GetDataTables().FindCharacter(worn.characterId);
    // The pose comes from the character's data, not from the player's rank; a character without
    // data gets the first-place motion.
    const bool second = character && EqualsNoCase(character->winnerPose.View(), "2nd_place");
    m_stageView->SetZoom(GetAppState().GetScreenWidth() * kZoomPerViewWidth, true);
    m_stageView->SetCharacter(equip, &worn.accessories, second ? "2등모션"_ko : "1등모션"_ko, kMaxStartDelay, 0);
    // Read after SetCharacter, since it depends on the animation just set; it replaces the
    // provisional time from Show.
    m_displayTime = m_stageView->GetFirstAnimationEnd();
}

void FrRankFormEx::DrawStage(FrArea&)
{
    if (m_shownUser == kNoUser || m_requestedUser != kNoUser || !m_stageView || !IsVisible())
        return;
    m_stageView->Render();
    DrawLeaderName();
}

// Relies on DrawStage having checked m_stageView. Without a projected head position or an icon,
// nothing is drawn, not even the nickname.
void FrRankFormEx::DrawLeaderName() const
{
    // Over the head: the level or title icon, the guild's emblem and the nickname, centred together.
    FrManager* manager = GetUIManager();
    const auto leader = std::find_if(m_snapshot.begin(), m_snapshot.end(), [this](const RoomPlayerRecord& player) {
        return player.userNumber == m_shownUser;
    });
    const std::optional<Vec2> head = m_stageView->ProjectFrame("Bip01 Head");
    if (!manager || leader == m_snapshot.end() || !head)
        return;
    const VDib* icon = LevelOrTitleIcon(*leader);
    if (!icon)
        return;
    FrRenderer& renderer = manager->GetRenderer();
    const float iconWidth = static_cast<float>(icon->Width());
    const float nameWidth = renderer.GetTextWidth(leader->nickname.View());
    // For a head at x 400, an icon 20 wide and a name 75 wide, the total with the gap is 100, so
    // the icon starts at 350 and the name at 375. Truncating keeps the pictures on whole pixels.
    const float left = std::trunc(head->x - (iconWidth + nameWidth + kNameGap) / 2);
    const float top = std::trunc(head->y - kNameAboveHead);
    renderer.DrawImageAt(icon, {left, top + std::trunc(8 - static_cast<float>(icon->Height()) / 2)});

    // The renderer is shared, so its style is put back after the name is drawn.
    const FrTextStyle style = renderer.GetStyle();
    renderer.SetStyle(FrTextStyle::Outlined);
    renderer.SetColors(kWhite, kBlack);
    Vec2 text{left + iconWidth + kNameGap, top + 2};
    if (const VDib* emblem = GetEmblem(leader->guild)) {
        renderer.DrawImageAt(emblem, {text.x, text.y - 6});
        text.x += kEmblemWidth;
    }
    renderer.DrawText(text, FrAlign::Left, leader->nickname.View());
    renderer.SetStyle(style);
}

void FrRankFormEx::DrawListRow(FrListBox& list, const FrListItem& row)
{
    // Passing the snapshot makes each row index refer to the copy it was made from; kNoUser means
    // that no row is marked as selected.
    m_painter.Draw(m_game, list, row, kRowLayout, kNoUser, &m_snapshot);
}

void FrRankFormEx::Relayout()
{
    const FrArea* stage = m_stage;
    if (!stage || !m_stageView)
        return;
    const Rect rect = stage->GetScreenRect();
    m_stageView->SetPosition(rect.x + rect.width / 2, rect.y + rect.height / 2);
    m_stageView->SetZoom(GetAppState().GetScreenWidth() * kZoomPerViewWidth, true);
}

// Events may still arrive afterwards: the other methods check for a missing view, and SortList
// treats every row index as invalid once the snapshot is empty.
void FrRankFormEx::Release()
{
    m_stageView.reset();
    m_snapshot.clear();
}
