/*
 * Shows the result of a round and counts each player's gained experience into a bar over time. The
 * constructor ties controls to members by name; creating the user list then fixes the player count
 * and the row order, which OnOpen needs to size the form and fill the controls. Update moves the
 * bars on once a delay has passed, and FinishSlot completes each one. Two indexes run through the
 * code: a slot picks a player and his bar, a position picks a row of controls, and m_positions
 * leads from the first to the second.
 */
#include "round/score/award_form.h"

#include "app/app_state.h"
#include "app/sound/wave_sound_table.h"
#include "base/format.h"
#include "base/object_factory.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "engine/core/render/render_view.h"
#include "gamedata/game_info.h"
#include "gamedata/levels.h"
#include "gamedata/lobby/lobby_state.h"
#include "net/network_manager.h"
#include "round/data/round_document.h"
#include "round/scoring/round_seats.h"
#include "round/widgets/player_icons.h"
#include "task/session_query.h"
#include "ui/controls/area.h"
#include "ui/controls/gauge_bar.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_item.h"
#include "ui/controls/static.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::string_view kCountingCue = "player_exp_up";
constexpr std::string_view kLevelUpCue = "level_up";
constexpr uint32_t kOwnRowColour = 0x999B9DFF;
constexpr uint32_t kLeftRowColour = 0x80808080;
constexpr uint32_t kTextColour = 0xFF000000;
constexpr float kNameWidth = 70.0f;
// One step is a hundredth of a second, and Update uses the matching 0.01 when it takes the spent
// time off. The two must change together.
constexpr float kStepsPerSecond = 100.0f;
constexpr float kMatchControlShift = 3.0f;
constexpr float kFirstPictureShift = -15.0f, kSecondPictureShift = -43.0f;
constexpr int kLevelBits = 0x3F;

// The move is relative, so a second call shifts the window again. A null window is skipped.
void MoveBy(FrWnd* window, float dy)
{
    if (window)
        window->SetPosition(window->GetPosition() + Vec2{0, dy});
}

} // namespace

FrAwardForm::FrAwardForm(CGameInfo& game, RoundDocument& round, CWaveSoundTable* sounds)
    : m_game(game), m_sounds(sounds)
{
    TakeRound(round);
    const GameMode mode = m_game.round.mode;
    auto on = AddEvents(this);
    // Other modes keep the pictures of the layout. The mode is captured by value because the
    // handler can run after the constructor's local is gone.
    for (std::string_view tab : {"tab0", "tab1"})
        on.Created(tab, [mode, first = tab == "tab0"](FrArea& area) {
            if (mode == GameMode::Ladder)
                area.SetImage(first ? "result01_ladder" : "result02_ladder");
            else if (mode == GameMode::ZelBattle)
                area.SetImage(first ? "result01_skins" : "result02_skins");
        });
    on.Bind("userlist", m_userList, &FrAwardForm::OnUserListCreated);
    on.Draw("userlist", &FrAwardForm::DrawUserRow);
    // All row controls start hidden, so rows without a player stay blank. ShowBar reveals the bar,
    // texts and level, while the level-up picture waits for FinishSlot.
    const auto hide = [](FrWnd& control) { control.Show(false); };
    for (size_t n = 0; n < kPositions; ++n) {
        const std::string number = std::to_string(n);
        on.Bind("expbar" + number, m_controls[n].bar, hide);
        on.Bind("exp" + number, m_controls[n].experience, hide);
        on.Bind("expend" + number, m_controls[n].end, hide);
        on.Bind("level" + number, m_controls[n].level, hide);
        on.Bind("levelup" + number, m_controls[n].levelUp, hide);
    }
    const auto hideInStrokePlay = [mode](FrArea& area) { area.Show(mode != GameMode::Stroke); };
    on.Bind("match_res0", m_matchResult0, hideInStrokePlay);
    on.Bind("match_res1", m_matchResult1, hideInStrokePlay);
    // The ladder has just two rows of points, which is why SetupLadder refuses positions from 2
    // up.
    for (size_t n = 0; n < 2; ++n) {
        on.Bind("GainedLadderPoint" + std::to_string(n), m_gainedLadderPoints[n]);
        on.Bind("LadderPoint" + std::to_string(n), m_ladderPoints[n]);
    }
}

FrAwardForm::~FrAwardForm()
{
    StopSound();
}

bool FrAwardForm::Close(bool animate)
{
    StopSound();
    return FrForm::Close(animate);
}

// A non-empty m_sound marks a counting loop that was started. Clearing it makes further calls
// harmless, as when Close is followed by the destructor.
void FrAwardForm::StopSound()
{
    if (m_sound.empty())
        return;
    if (m_sounds)
        m_sounds->Stop(m_sound);
    m_sound.clear();
}

// An observer has no slot of his own in the usual sense: in tournament modes the lookup goes by
// user id with a flag set, otherwise the game names a local player's slot.
uint8_t FrAwardForm::OwnSlot() const
{
    const CGameInfo& game = m_game;
    const uint8_t turn = Round().currentSlot;
    const bool online = IsOnlineSession(m_game);
    if (game.IsObserver())
        return IsTournamentMode(game.round.mode) ? game.GetSlotOfUser(m_game.OwnUserId(true), turn, online)
                                                 : game.GetLocalPlayerSlot(turn, online);
    return game.GetSlotOfUser(m_game.OwnUserId(), turn, online);
}

// Must run before OnOpen, which relies on m_count and m_order. The count is the smallest of the
// stated players, the records held and the four rows, so later loops can index all three without
// running over.
void FrAwardForm::OnUserListCreated(FrListBox& list)
{
    RoundDocument& round = Round();
    m_count = std::min<int>(round.playerCount, static_cast<int>(round.players.size()));
    m_count = std::min(m_count, kPositions);
    if (m_game.round.mode == GameMode::Match) {
        // Any value but 1 puts team 0 on top, and that includes 2, which stands for a draw.
        const uint8_t winner = round.matchWinner == 1 ? 1 : 0;
        m_order.fill(kNoRow);
        for (int s = 0; s < m_count; ++s) {
            PlayerRoundRecord& player = round.players[static_cast<size_t>(s)];
            const bool won = player.team == winner;
            int position;
            // Winning pairs take rows 0 and 1, losing pairs 2 and 3, with the lower slot first. If
            // slots 1 and 3 are partners and lost, slot 1 gets 2 + 0 = 2 and slot 3 gets 2 + 1 =
            // 3.
            if (player.partner != PlayerRoundRecord::kNoPartner)
                position = (won ? 0 : 2) + (s >= player.partner ? 1 : 0);
            else
                position = won ? 0 : 1;
            m_order[static_cast<size_t>(position)] = s;
            // Writes the one-based position into both halves of the byte, so row 2 gives 0x33.
            // This changes the round's own record, not a copy.
            player.turnNibbles = static_cast<uint8_t>((position + 1) << 4 | (position + 1));
        }
    } else {
        m_order =
            FillOrder(m_game.round.mode, std::span(round.players).first(static_cast<size_t>(m_count)), round.sides);
    }
    // The item carries the slot number, which DrawUserRow reads back to find the player. Rows with
    // no player are left out.
    for (int i = 0; i < m_count; ++i)
        if (m_order[static_cast<size_t>(i)] != kNoRow)
            list.AddItem(m_order[static_cast<size_t>(i)]);
}

void FrAwardForm::DrawUserRow(FrListBox& list, const FrListItem& row)
{
    RoundDocument& round = Round();
    FrManager* manager = GetUIManager();
    VRenderView* view = GetAppState().mainView;
    const int slot = row.data.AsInt();
    if (!manager || !view || slot < 0 || slot >= m_count)
        return;
    const CGameInfo& game = m_game;
    const PlayerRoundRecord& player = round.players[static_cast<size_t>(slot)];
    const float x = row.x, y = row.y;
    const Rect rect{x, y, static_cast<float>(list.GetItemWidth()), static_cast<float>(list.GetItemHeight())};
    const std::string_view nickname = game.room.slots[static_cast<size_t>(slot)].info.nickname.View();
    FrRenderer& renderer = manager->GetRenderer();
    renderer.SetColors(kTextColour, 0);
    const uint8_t own = OwnSlot();
    const PlayerRoundRecord* ownPlayer = round.GetPlayer(own);

    // A match shows values per side, not per player, so its rows are drawn apart from the other
    // modes and the function returns here.
    if (m_game.round.mode == GameMode::Match) {
        const bool partnered = ownPlayer && ownPlayer->partner != PlayerRoundRecord::kNoPartner;
        if (slot == own || (partnered && slot == ownPlayer->partner))
            VDrawRect(*view, rect, 0, kOwnRowColour);
        const bool upper = player.partner != PlayerRoundRecord::kNoPartner && slot < player.partner;
        // With four players the names of a pair move towards each other: the upper one sits at 11
        // and the lower one at 5, instead of 8 for both.
        const float d = m_count < 4 ? 8.0f : (upper ? 11.0f : 5.0f);
        manager->DrawText({x + 77, y + d}, FrAlign::Centre, nickname, kNameWidth);
        // The side's values are drawn once for a pair, by its lower row. That row lifts them to y
        // - 6 when there are four players, so they sit between the two names.
        if (upper)
            return;
        const PlayerInfoRecord* side = round.GetPlayerInfo(player.team);
        if (!side)
            return;
        const float valuesY = m_count == 4 ? y - 6 : y + 8;
        renderer.Printf({x + 140, valuesY}, FrAlign::Centre, "%d", side->holesWon);
        renderer.Printf({x + 191, valuesY}, FrAlign::Centre, "%d", side->roundZel.GetInt());
        return;
    }
    // The player's own colour takes precedence, so his row never gets the colour for those who
    // left.
    if (player.connectionId == m_game.OwnUserId())
        VDrawRect(*view, rect, 0, kOwnRowColour);
    else if (player.HasLeft())
        VDrawRect(*view, rect, 0, kLeftRowColour);
    const GameMode mode = m_game.round.mode;
    if (mode == GameMode::Stroke)
        renderer.Printf({x + 24, y + 8}, FrAlign::Centre, "%d", player.Position());
    manager->DrawText({x + 77, y + 8}, FrAlign::Centre, nickname, kNameWidth);
    const int32_t score = static_cast<int32_t>(player.totalScore);
    // Zero is handled apart because "%+d" would print it as "+0". Other scores carry their sign,
    // such as "+4" or "-3".
    if (mode == GameMode::Stroke)
        renderer.DrawText({x + 140, y + 8}, FrAlign::Centre, score == 0 ? "0" : FormatText("%+d", score));
    else if (mode == GameMode::ZelBattle)
        renderer.Printf({x + 140, y + 8}, FrAlign::Centre, "%d", player.roundBalance);
    else
        renderer.Printf({x + 140, y + 8}, FrAlign::Centre, "%d", score);
    renderer.Printf({x + 191, y + 8}, FrAlign::Centre, "%d", player.roundZel.GetInt());
}

void FrAwardForm::OnOpen()
{
    FrForm::OnOpen();
    if (FrListBox* list = m_userList) {
        list->ShowScrollBar(false);
        // The list and the form grow by the same amount, and the form's top moves up to match.
        // With rows of 24 and four players, a form of 200 becomes 296; on a screen 600 high its
        // top goes to 309, leaving the bottom 5 below the edge.
        const float grow = static_cast<float>(list->GetItemHeight() * m_count);
        Rect listRect = list->GetScreenRect();
        listRect.height = grow;
        list->SetRect(listRect);
        Rect form = GetScreenRect();
        form.height += grow;
        form.y = GetAppState().GetScreenHeight() - form.height + 5;
        SetFormRect(form);
    }
    RoundDocument& round = Round();
    // A slot without a record counts as place 0 and as not having left, so a round with fewer than
    // two players can still be asked about slots 0 and 1.
    const auto placeOf = [&](size_t slot) { return slot < round.players.size() ? round.players[slot].Place() : 0; };
    const auto leftAt = [&](size_t slot) { return slot < round.players.size() && round.players[slot].HasLeft(); };
    switch (m_game.round.mode) {
    case GameMode::Stroke: SetupExperience(); break;
    case GameMode::Match:
        for (size_t n = 0; n < kPositions; ++n) {
            const int32_t slot = m_order[n];
            if (slot == kNoRow || slot >= m_count)
                continue;
            const PlayerRoundRecord& player = round.players[static_cast<size_t>(slot)];
            // Brings the controls of a pair closer together, the upper row down by 3 and the lower
            // one up by 3. A player without a partner counts as upper.
            const bool upper = player.partner == PlayerRoundRecord::kNoPartner || slot < player.partner;
            const float dy = upper ? kMatchControlShift : -kMatchControlShift;
            PositionControls& c = m_controls[n];
            for (FrWnd* control : {static_cast<FrWnd*>(c.bar.Get()), static_cast<FrWnd*>(c.experience.Get()),
                                   static_cast<FrWnd*>(c.end.Get()), static_cast<FrWnd*>(c.level.Get()),
                                   static_cast<FrWnd*>(c.levelUp.Get())})
                MoveBy(control, dy);
        }
        if (round.matchWinner == 2) {
            if (m_matchResult0)
                m_matchResult0->SetImage("draw");
            if (m_matchResult1)
                m_matchResult1->SetImage("draw");
        } else {
            if (m_matchResult0)
                m_matchResult0->SetImage("win");
            if (m_matchResult1)
                m_matchResult1->SetImage("lose");
        }
        // The draw argument has no effect in a match, whose pictures were chosen just above. The
        // call only moves them to suit the smaller number of rows.
        if (m_count < 4)
            PlaceMatchPictures(false, true);
        SetupExperience();
        break;
    case GameMode::ZelBattle: {
        // Equal places mean a draw, shown by a single picture, so the second one is hidden.
        const bool draw = placeOf(0) == placeOf(1);
        PlaceMatchPictures(draw, !draw);
        SetupExperience();
        break;
    }
    case GameMode::Ladder:
        // The second picture also disappears if either player left, even when the places differ.
        PlaceMatchPictures(placeOf(0) == placeOf(1), !(leftAt(0) || leftAt(1)));
        SetupLadder();
        break;
    default: break;
    }
}

void FrAwardForm::PlaceMatchPictures(bool draw, bool secondShown)
{
    if (m_game.round.mode != GameMode::Match) {
        if (m_matchResult0)
            m_matchResult0->SetImage(draw ? "draw" : "win");
        if (m_matchResult1)
            m_matchResult1->SetImage(draw ? "draw" : "lose");
    }
    MoveBy(m_matchResult0, kFirstPictureShift);
    MoveBy(m_matchResult1, kSecondPictureShift);
    m_matchResult1.Show(secondShown);
}

// Online, a slot with no final result gains 0. Offline, the gain is worked out from the counted
// holes, and a drawn match counts as won for both teams.
int FrAwardForm::GainOf(size_t slot) const
{
    const RoundDocument& round = Round();
    if (slot >= round.players.size())
        return 0;
    if (IsLinkUp(Link::Game))
        return slot < round.finalResults.size() ? round.finalResults[slot].experienceGain : 0;
    const CGameInfo& game = m_game;
    const HoleCounts holes = CountHolesByPlayers(round, game.round.holeOrder, game.GetHoleCount());
    const PlayerRoundRecord& player = round.players[slot];
    if (m_game.round.mode == GameMode::Match)
        return OfflineMatchGain(holes, round.matchWinner == 2 || player.team == round.matchWinner);
    return OfflineStrokeGain(holes, player.Place());
}

// Experience is kept in tenths of what the texts show: 1234 reads as 123. The gauge works with the
// full value, so it moves more finely than the number beside it.
void FrAwardForm::ShowBar(size_t position, const ExperienceBar& bar)
{
    PositionControls& c = m_controls[position];
    if (FrGaugeBar* gauge = c.bar) {
        gauge->SetRange(0, bar.Full());
        gauge->SetValueNow(static_cast<float>(bar.experience));
        gauge->Show(true);
    }
    if (FrStatic* text = c.experience) {
        text->SetText(FormatText("%d", bar.experience / 10));
        text->Show(true);
    }
    if (FrStatic* text = c.end) {
        text->SetText(FormatText("/ %d", bar.Full() / 10));
        text->Show(true);
    }
    if (FrArea* level = c.level) {
        // The cap keeps a level above 255 from wrapping when it is narrowed to a byte.
        level->SetImageFrom("LEVELS", GetLevelImageName(static_cast<uint8_t>(std::min(bar.level, 255))));
        level->Show(true);
    }
}

void FrAwardForm::SetupExperience()
{
    RoundDocument& round = Round();
    const CGameInfo& game = m_game;
    const bool match = m_game.round.mode == GameMode::Match;
    for (size_t slot = 0; slot < static_cast<size_t>(m_count); ++slot) {
        const PlayerRoundRecord& player = round.players[slot];
        const int position = player.Position() - 1;
        // A skipped slot keeps -1 in m_positions, and that is what makes Update pass over it. In a
        // match, players who left still get their bar.
        if ((!match && player.HasLeft()) || position < 0 || position >= m_count)
            continue;
        const RoundStatsRecord& stats = game.room.slots[slot].stats;
        m_bars[slot] = ExperienceBar::Start(stats.level, static_cast<int>(stats.experience), GainOf(slot));
        m_positions[slot] = position;
        ShowBar(static_cast<size_t>(position), m_bars[slot]);
    }
}

void FrAwardForm::SetupLadder()
{
    RoundDocument& round = Round();
    // Without the game link there are no final results to show, so the point texts are not filled.
    if (!IsLinkUp(Link::Game))
        return;
    const CGameInfo& game = m_game;
    for (size_t slot = 0; slot < static_cast<size_t>(m_count); ++slot) {
        const PlayerRoundRecord& player = round.players[slot];
        const int position = player.Position() - 1;
        if (player.HasLeft() || position < 0 || position >= 2)
            continue;
        const int gained = slot < round.finalResults.size() ? round.finalResults[slot].experienceGain : 0;
        // In this mode the experienceGain field holds ladder points. Stored points of 1500 and a
        // gain of -20 show as -20 and 1480.
        const int points = static_cast<int>(game.room.slots[slot].stats.ladderPoints) + gained;
        // Update returns at once for the ladder, so this bar is never counted on and serves only
        // as a record that GetBar can return.
        m_bars[slot] = {0, gained, points, gained == 0};
        m_positions[slot] = position;
        if (FrStatic* text = m_gainedLadderPoints[static_cast<size_t>(position)]) {
            text->SetText(FormatText("%d", gained));
            text->Show(true);
        }
        if (FrStatic* text = m_ladderPoints[static_cast<size_t>(position)]) {
            text->SetText(FormatText("%d", points));
            text->Show(true);
        }
    }
}

void FrAwardForm::Update(float dt)
{
    if (m_game.round.mode == GameMode::Ladder)
        return;
    m_elapsed += dt;
    if (m_elapsed < kCountDelay)
        return;
    const uint8_t own = OwnSlot();
    // Starts the loop once, and only if the player's own bar still has something to count. The
    // other players' bars run without starting it.
    if (m_sound.empty() && own < kPositions && m_positions[own] >= 0 && !m_bars[own].done &&
        m_bars[own].remaining != 0) {
        m_sound = kCountingCue;
        if (m_sounds && !m_sounds->IsPlaying(m_sound))
            m_sounds->PlayAt(m_sound, nullptr, kSoundLoop, m_sound);
    }
    const float t = m_elapsed - kCountDelay;
    if (t < 0.01f)
        return;
    // Takes off only the time turned into steps, keeping the delay and the remainder. At 1.057
    // elapsed, t is 0.057, which gives 5 steps and leaves 1.007, so the next frame goes on without
    // waiting again.
    const int step = static_cast<int>(t * kStepsPerSecond);
    m_elapsed -= static_cast<float>(step) * 0.01f;
    for (size_t slot = 0; slot < kPositions; ++slot) {
        const int position = m_positions[slot];
        if (position < 0 || m_bars[slot].done)
            continue;
        ExperienceBar& bar = m_bars[slot];
        const ExperienceStep result = StepExperience(bar, step);
        PositionControls& c = m_controls[static_cast<size_t>(position)];
        // A new level changes the bar's full value and picture, so everything is set again through
        // ShowBar. Otherwise moving the gauge is enough.
        if (result.levelledUp) {
            if (m_sounds)
                m_sounds->PlayAt(kLevelUpCue, nullptr, kSoundOnce);
            ShowBar(static_cast<size_t>(position), bar);
        } else if (FrGaugeBar* gauge = c.bar) {
            gauge->SetValueNow(static_cast<float>(bar.experience));
        }
        if (FrStatic* text = c.experience)
            text->SetText(FormatText("%d", bar.experience / 10));
        // Comes last, because finishing may hide the experience text that was just updated.
        if (result.finished)
            FinishSlot(slot, static_cast<size_t>(position));
    }
}

void FrAwardForm::FinishSlot(size_t slot, size_t position)
{
    CGameInfo& game = m_game;
    UserInfoRecord& room = game.room.slots[slot];
    const ExperienceBar& bar = m_bars[slot];
    // The room's record still holds the level from before the round, so a difference means the
    // player rose. The level-up picture then takes the place of the experience texts.
    if (bar.level != room.stats.level) {
        PositionControls& c = m_controls[position];
        c.experience.Show(false);
        c.end.Show(false);
        c.levelUp.Show(true);
        const UserNumber user = room.info.userNumber;
        // The lobby's list keeps its own packed copy of the level, matched by user number. The
        // mask lets six bits through, values 0 to 63.
        for (UserListEntry& entry : m_game.lobby.roomPlayers)
            if (entry.userNumber == user)
                entry.SetField(UserListEntry::kLevelMask, static_cast<uint32_t>(bar.level) & kLevelBits);
        if (CPlayerIcons* icons = CPlayerIcons::Of(FindRound())) {
            // The icons read the room's levels, which hold the new one only while they reload.
            const uint8_t before = room.stats.level;
            room.stats.level = static_cast<uint8_t>(std::min(bar.level, 255));
            icons->Reload();
            room.stats.level = before;
        }
    }
    // The sound follows the player's own bar, so it ends here even while others are still
    // counting.
    if (slot == OwnSlot())
        StopSound();
}
