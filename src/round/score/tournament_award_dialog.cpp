/*
 * Shows a round's award winners straight from the room's award table, without a copy of its own.
 * The constructor ties each line to an entry of the table and each section label to a reference,
 * and names are looked up when a line is drawn. On opening and at each update the medals are
 * counted by AwardGradeOf, and the labels move only when the counts differ from those they were
 * last placed for. The game info is held by reference and must outlive the window.
 */
#include "round/score/tournament_award_dialog.h"

#include "base/encoding.h"
#include "base/name_map.h"
#include "base/object_factory.h"
#include "community/emblem_cache.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "ui/controls/area.h"
#include "ui/controls/static.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <algorithm>
#include <string>

REGISTER_CLASS_WITH(FrAwardDlg, CGameInfo);

namespace {

constexpr uint32_t kOwnColour = 0xFFFF0000;
constexpr float kEmblemShift = 27;
constexpr size_t kFewestGuildPlayers = 6;
// The order must match the table's special awards, since the constructor pairs name and entry by
// index: "runner" shows special[2].
constexpr std::array<std::string_view, 6> kSpecialAwards{"luck", "speeder", "runner", "chipin", "longputt", "recovery"};

const std::array<AwardTable::Award, 6>& Winners(const CGameInfo& game)
{
    return game.room.results.awards.winners;
}

} // namespace

AwardGrade FrAwardDlg::AwardGradeOf(UserNumber user) const
{
    const CGameInfo& game = m_game;
    // By the room's map: the window is the lobby's, where no round's own slot stands in.
    const uint8_t slot = game.room.SlotOf(user);
    const RoomPlayerRecord* player = slot < game.room.players.size() ? &game.room.players[slot] : nullptr;
    // This limit comes before the mode is looked at, so a rank value above 3 rules out a medal in
    // a guild battle too.
    if (!player || player->rankValue > 3)
        return AwardGrade::None;
    if (game.round.mode != GameMode::GuildBattle) {
        const AwardFacts facts{game.GetHoleCount(), [&game](uint8_t hole) { return game.FindSlot18(hole); }};
        return GetAwardGrade(game.room.players, slot, facts);
    }
    // A guild battle with fewer than six players in the room gives no medals, even if the table
    // names winners.
    if (game.room.players.size() < kFewestGuildPlayers)
        return AwardGrade::None;
    const auto& winners = Winners(m_game);
    const auto found = std::find_if(winners.begin(), winners.end(),
                                    [user](const AwardTable::Award& award) { return award.userNumber == user; });
    // The index in the table is the place: index 0 is gold, 1 and 2 silver, 3 to 5 bronze. A user
    // who isn't there gives the end, index 6, and so no medal.
    switch (found - winners.begin()) {
    case 0: return AwardGrade::Gold;
    case 1:
    case 2: return AwardGrade::Silver;
    case 3:
    case 4:
    case 5: return AwardGrade::Bronze;
    default: return AwardGrade::None;
    }
}

std::string FrAwardDlg::WinnerText(UserNumber user) const
{
    const CGameInfo& game = m_game;
    const uint8_t slot = game.room.SlotOf(user);
    if (slot >= game.room.players.size())
        return GetLocalText("    -    "_ko);
    return std::string(game.room.players[slot].nickname.View());
}

FrAwardDlg::FrAwardDlg(CGameInfo& game) : m_game(game)
{
    auto on = AddEvents(this);
    const bool guild = m_game.round.mode == GameMode::GuildBattle;
    const auto section = [&on, guild](std::string_view name, WindowRef<FrStatic>& kept, const char* guildText) {
        // Outside a guild battle the label keeps the text from the layout.
        on.Bind(name, kept, [guild, guildText](FrStatic& label) {
            if (guild)
                label.SetText(GetLocalText(guildText));
        });
    };
    section("sgold", m_sections[0], "길드기여도 1위 :"_ko);
    section("ssilver", m_sections[1], "길드기여도 2위 :"_ko);
    section("sbronze", m_sections[2], "길드기여도 3위 :"_ko);

    const auto line = [&on, this](const std::string& name, const AwardTable::Award& award) {
        // The entry is captured by reference into the game's own table, so results that arrive
        // after the window opened show at the next draw.
        on.Draw(name, [this, &award](FrArea& label) { DrawWinner(label, award.userNumber); });
    };
    auto& awards = m_game.room.results.awards;
    for (size_t n = 0; n < awards.winners.size(); ++n)
        line("winner" + std::to_string(n + 1), awards.winners[n]);
    for (size_t n = 0; n < kSpecialAwards.size(); ++n)
        line(std::string(kSpecialAwards[n]), awards.special[n]);
}

void FrAwardDlg::OnOpen()
{
    FrForm::OnOpen();
    PlaceSections();
}

void FrAwardDlg::Update(float dt)
{
    FrForm::Update(dt);
    PlaceSections();
}

// Gold goes into both counts: one gold and two silver give 1 and 3. Empty entries are skipped
// before any grade is asked for.
FrAwardDlg::MedalCounts FrAwardDlg::CountMedals() const
{
    MedalCounts counts;
    for (const AwardTable::Award& award : Winners(m_game)) {
        if (award.userNumber == kNoUser)
            continue;
        const AwardGrade grade = AwardGradeOf(award.userNumber);
        counts.gold += grade == AwardGrade::Gold;
        counts.goldOrSilver += grade == AwardGrade::Gold || grade == AwardGrade::Silver;
    }
    return counts;
}

void FrAwardDlg::PlaceSections()
{
    const MedalCounts counts = CountMedals();
    // With nothing placed yet the comparison fails even for zero counts, so the first call always
    // runs and hides the labels that have no lines.
    if (m_placedFor == counts)
        return;
    // The labels stand where the layout put them plus the lines above them; the window itself may have moved since.
    const MedalCounts before = m_placedFor.value_or(MedalCounts{});
    m_placedFor = counts;
    // Gold's and silver's labels go by the gold lines alone: without gold neither shows.
    const int shownBy[] = {counts.gold, counts.gold, counts.goldOrSilver};
    // Moves are differences from the last placing, so repeated calls don't add up. Counts of 1 and
    // 3 first move silver down 25 and bronze 75; if gold then becomes 2 with the sum still 3,
    // silver moves 25 more and bronze stays.
    const int movedBy[] = {0, counts.gold - before.gold, counts.goldOrSilver - before.goldOrSilver};
    for (size_t n = 0; n < m_sections.size(); ++n) {
        FrStatic* label = m_sections[n];
        if (!label)
            continue;
        label->Show(shownBy[n] != 0);
        label->SetPosition(label->GetPosition() + Vec2{0, kSectionPitch * static_cast<float>(movedBy[n])});
    }
}

void FrAwardDlg::DrawWinner(FrArea& label, UserNumber user) const
{
    FrManager* manager = GetUIManager();
    if (!manager)
        return;
    FrRenderer& renderer = manager->GetRenderer();
    const Rect rect = label.GetScreenRect();
    Vec2 text{rect.x, rect.y};
    // The winner's guild emblem before the name, which then moves to the right.
    const CGameInfo& game = m_game;
    // A winner who isn't in the room, or whose guild has no emblem to hand, keeps the name at the
    // label's left edge.
    if (const uint8_t slot = game.room.SlotOf(user); slot < game.room.players.size())
        if (const VDib* emblem = GetEmblem(game.room.players[slot].guild)) {
            renderer.DrawImageAt(emblem, {rect.x, rect.y - 6});
            text.x += kEmblemShift;
        }
    renderer.SetStyle(FrTextStyle::Plain);
    // The test for no user keeps an empty entry from turning red should the own id be unset as
    // well.
    renderer.SetColors(user != kNoUser && user == m_game.OwnUserId() ? kOwnColour : kBlack, kWhite);
    manager->DrawText(text, FrAlign::Left, WinnerText(user));
}
