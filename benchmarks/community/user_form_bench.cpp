// Filling the information form from a cached record must cost little more than writing its texts into its edits
// directly: the colour rules and the lists come on top, and nothing else. The figure is left out, as the layout has no
// place for it.
#include "benchmarks/support/targets.h"
#include "community/user_info/user_info_form.h"
#include "community/user_info/user_stats.h"
#include "support/gamedata/game_data_rig.h"
#include "support/ui/ui_rig.h"
#include "ui/controls/edit.h"
#include "ui/controls/text_button.h"

namespace {

// Rows lie 20 apart, each 16 high and 140 wide, and their names count from 0. Row 3 of "eg" at x
// 10 becomes "eg3" with the rect 10 100 150 116.
std::string EditRows(std::string_view prefix, int count, int x)
{
    std::string rows;
    for (int row = 0; row < count; ++row)
        rows += FormatText(R"(<item type="EDIT" name="%s%d" rect="%d %d %d %d"/>)", prefix, row, x, 40 + 20 * row,
                           x + 140, 56 + 20 * row);
    return rows;
}

// The names here are a contract with `WriteTextsDirectly`, which finds its edits and selectors by
// them. It looks up one edit for each value of a page, so a page that gains a value needs a
// further row here.
std::string FormLayout()
{
    return R"(<element type="LAYOUT" name="PAGE"><base/></element><element type="FORM" name="userinfo" size="700 400">)" +
           EditRows("eg", 12, 10) + EditRows("er", 10, 160) + EditRows("et", 10, 310) +
           R"(<item type="TEXTBUTTON" name="tritypes" rect="460 40 690 56"/>
              <item type="TEXTBUTTON" name="category" rect="460 60 690 76"/>
              <item type="LISTBOX" name="trispecialbox" rect="460 80 690 280"><param name="itemsize" var="230 66"/></item>
              <item type="LISTBOX" name="trinormalbox" rect="460 80 690 280"><param name="itemsize" var="230 66"/></item>
              <item type="LISTBOX" name="scorelist" rect="460 80 690 280"><param name="itemsize" var="230 82"/></item>
              <item type="EDIT" name="myguild_info" rect="460 300 690 380"/></element>)";
}

// Most fields are set to non-zero values, so that the form has real texts to format. The 90,000
// played seconds, for example, make 25 hours.
UserInfoCacheEntry Record()
{
    UserInfoCacheEntry entry;
    UserInfoRecord& record = entry.record;
    record.roomNumber = 0xFF;
    record.info.userNumber = 20;
    record.info.loginName = "robin_id";
    record.info.nickname = "robin";
    record.info.guildName = "Eagles";
    record.info.guild = {3, 1};
    RoundStatsRecord& s = record.stats;
    s.level = 30, s.experience = 1200, s.zel = 1234567, s.shots = 3000, s.putts = 900, s.playSeconds = 90000;
    s.holesPlayed = 500, s.fairwayHits = 300, s.holedPutts = 400, s.gamesPlayed = 80, s.forcedQuits = 4;
    s.longestShot = 280.5f, s.ladderWins = 5, s.ladderDraws = 1, s.recordRateHits = 3, s.recordRateTries = 9;
    // Steps by two, so that kinds with medals and kinds left at their defaults alternate.
    for (size_t kind = 0; kind < TrophyTable::kKinds; kind += 2)
        record.trophies.medals[kind] = {1, 2, 3};
    // The four best scores become 0, -1, -2 and -3. The index is made an int before the minus, as
    // negating a `size_t` would wrap round to a huge number.
    for (size_t course = 0; course < 4; ++course) {
        record.courseRecords[course].course = static_cast<uint8_t>(course);
        record.courseRecords[course].bestScore = static_cast<int8_t>(-static_cast<int>(course));
    }
    SpecialTrophyEntry special;
    special.matchId = MakeItemId(ItemType::Match, 0x200000);
    special.count = 2;
    entry.specialTrophies = {special};
    return entry;
}

// `ui` is declared before `data` and so outlives it. `form` is a plain pointer to the dialog made
// on the manager of `ui`; this struct does not delete it.
struct FormBench {
    FormBench()
    {
        // Showing the page, opening the form and settling all happen here, so both benchmarks
        // begin with an open form and none of this falls into their timed loops.
        ui.Show("PAGE");
        form = CreateDialog<FrUserInfoForm>(&ui.Manager(), nullptr, "userinfo", data.game, &ui.Input(), &ui.Sounds());
        form->Open(nullptr, FrOpen::kNone);
        ui.Settle();
    }

    UiRig ui{FormLayout()};
    GameDataRig data;
    FrUserInfoForm* form = nullptr;
};

// The record is built once, before the loop, so the time is that of `SetRecord` alone.
void FillFromRecord(benchmark::State& state)
{
    FormBench bench;
    const UserInfoCacheEntry entry = Record();
    for (auto _ : state)
        bench.form->SetRecord(entry);
}

/// The same texts of the five pages, made once, written into the same edits and selectors.
void WriteTextsDirectly(benchmark::State& state)
{
    FormBench bench;
    const UserInfoCacheEntry entry = Record();
    const user_stats::Viewer viewer{.own = bench.data.game.user};
    std::vector<std::pair<FrEdit*, user_stats::StatValue>> writes;
    // Finds the edit of each value by prefix and row, so that the timed loop holds pointers and
    // spends nothing on looking up names.
    const auto collect = [&](std::string_view prefix, const auto& values) {
        for (size_t row = 0; row < values.size(); ++row)
            writes.emplace_back(bench.form->FindChild<FrEdit>(FormatText("%s%d", prefix, row)), values[row]);
    };
    collect("eg", user_stats::GeneralPage(entry.record, viewer));
    collect("er", user_stats::RecordPage(entry.record, viewer));
    collect("et", user_stats::TotalPage(entry.record, viewer));
    // The guild's lines and the selectors' entries are not computed here but read back from the
    // form, so it has to be filled once before them.
    bench.form->SetRecord(entry);
    FrEdit* guild = bench.form->FindChild<FrEdit>("myguild_info");
    std::vector<std::string> guildText;
    // Lines of an edit count from 1 up to and including `GetLineCount`.
    for (int line = 1; line <= guild->GetLineCount(); ++line)
        guildText.push_back(guild->GetLineText(line));
    // A selector takes its entries as one string parted by bars: the entries "A" and "B" are
    // joined to "A|B". Joining them here keeps that work out of the timed loop.
    std::vector<std::pair<FrTextButton*, std::string>> selectors;
    for (const char* name : {"tritypes", "category"}) {
        auto* selector = bench.form->FindChild<FrTextButton>(name);
        std::string text;
        for (const FrTextButton::Entry& entry : selector->GetEntries())
            text += (text.empty() ? "" : "|") + entry.text;
        selectors.emplace_back(selector, text);
    }
    for (auto _ : state) {
        for (const auto& [edit, value] : writes) {
            // A value may have several lines, each with its own colour; they overwrite the edit's
            // lines from 1 on.
            int line = 1;
            for (const user_stats::StatLine& text : value)
                edit->SetLineText(line++, text.text, text.colour);
        }
        // `AppendText` adds to what is there, so without the clearing the guild's text would grow
        // with each pass and the passes would not cost the same.
        guild->Clear();
        for (const std::string& line : guildText)
            guild->AppendText(line);
        for (const auto& [selector, text] : selectors)
            selector->SetText(text);
    }
}

BENCHMARK(FillFromRecord);
BENCHMARK(WriteTextsDirectly);
// One thread's work without waits: its processor time, which a busy machine does not lengthen.
CPU_RATIO_TARGET("filling the user form from a cached record against writing its texts directly", "FillFromRecord",
                 "WriteTextsDirectly", 2.0);

} // namespace
