// The trophy, course-record and guild pages of the information form, their selectors and the drawing of their rows.
#include "base/encoding.h"
#include "base/format.h"
#include "base/text.h"
#include "community/user_info/guild_emblem.h"
#include "community/user_info/user_info_form.h"
#include "engine/core/images/dib.h"
#include "engine/core/render/render_view.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "ui/controls/area.h"
#include "ui/controls/colour_codes.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_box.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static.h"
#include "ui/controls/text_button.h"
#include "ui/controls/word_wrap.h"
#include "ui/manager.h"
#include "ui/render/digit_font.h"
#include "ui/render/renderer.h"

#include <algorithm>

namespace {

constexpr uint32_t kMissing = 0x60000000; ///< A picture of something not won or not played.
// Length of the fade at each end of a separator line.
constexpr float kSeparatorFade = 15;
constexpr float kCountLine = 15; ///< Above the row's bottom.
constexpr float kCourseTextLine = 33;
constexpr float kCourseRowHeight = 82;
// Offsets from the row's left edge for the best score, the character's picture and the points.
constexpr std::array<float, 3> kCourseColumns = {120, 200, 280};
constexpr Vec2 kEmblemInGuildFrame{21, 12};

const char* const kSpecialLabel = "스페셜 트로피"_ko;
const char* const kNormalLabel = "일반 트로피"_ko;
// The trailing blank is part of the label: the category text has one before its bar, and
// ApplyCategory compares the whole label and not a part of it.
const char* const kGeneralRecords = "일반 신기록 "_ko;

const CGameDataTables& Tables(const CGameInfo& game)
{
    return game.GetDataTables();
}

// List rows carry an index into the form's data. A row with other data gives -1, which the drawing
// methods reject before they use it.
int RowIndex(const FrListItem& row)
{
    return row.data.IsInteger() ? row.data.AsInt() : -1;
}

// Null if the tables hold no course of that number; callers must check.
const CourseData* FindCourseOf(const CGameInfo& game, const CourseRecordEntry& entry)
{
    return Tables(game).FindCourse(CourseId(CourseNumberOf(entry.course)));
}

// Draws three pieces so that the line fades at both ends. With x = 0 and a width of 300, it rises
// from colour 0 to black over 0 to 15, stays black to 285 and falls back to 0 at 300.
void DrawSeparatorLine(const FrListBox& list, const FrListItem& row)
{
    VRenderView& view = list.GetRenderer().GetView();
    const float x = row.x, y = row.y;
    const auto width = static_cast<float>(list.GetItemWidth());
    view.DrawLine2D({x, y}, {x + kSeparatorFade, y}, 0, kBlack);
    view.DrawLine2D({x + kSeparatorFade, y}, {x + width - kSeparatorFade, y}, kBlack, kBlack);
    view.DrawLine2D({x + width - kSeparatorFade, y}, {x + width, y}, kBlack, 0);
}

/// A medal's or trophy's count, centred under its picture.
void DrawCount(FrRenderer& renderer, const VDib& picture, Vec2 pictureAt, float rowBottom, uint32_t count)
{
    renderer.Printf({pictureAt.x + static_cast<float>(picture.Width() / 2), rowBottom - kCountLine}, FrAlign::Centre,
                    "%d", count);
}

bool ContainsText(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

/// The widths of ever longer starts of one line, in the order in which the wrap asks for them: each whole character is
/// measured once and added to the width of those before it, so that a line costs its length and not its square. Only
/// for a text whose width is the sum of its characters' widths: without emoticons and the font's own escapes.
class GrowingWidth {
public:
    explicit GrowingWidth(const FrRenderer& renderer) : m_renderer(renderer) {}

    // Adds only what is new since the last call: after "ab", the text "abc" costs one measurement,
    // that of "c". A text that does not continue the measured start, such as the beginning of the
    // next line, resets the sum to zero.
    float operator()(std::string_view text)
    {
        if (!text.starts_with(m_measured)) {
            m_measured.clear();
            m_width = 0;
        }
        size_t end = m_measured.size();
        while (end < text.size()) {
            // A two-byte character must be measured as a pair, since its bytes alone are not the
            // character.
            const size_t size = IsLeadByte(text[end]) ? 2 : 1;
            if (end + size > text.size())
                break; // half a character: measured alone, until its second byte comes
            m_width += m_renderer.GetTextWidth(text.substr(end, size));
            end += size;
        }
        // Only whole characters are remembered. A trailing half adds its width to this result but
        // not to m_width, so the next call measures the complete pair without counting the half
        // twice.
        m_measured.assign(text.substr(0, end));
        return end == text.size() ? m_width : m_width + m_renderer.GetTextWidth(text.substr(end));
    }

private:
    // Lead bytes run from 0x81 to 0xFE. The cast is needed because plain char may be signed, and
    // such a byte would then compare as negative.
    static bool IsLeadByte(char c) { return static_cast<unsigned char>(c) >= 0x81 && c != '\xFF'; }

    const FrRenderer& m_renderer;
    std::string m_measured; ///< The start whose width is `m_width`; it ends on a whole character.
    float m_width = 0;
};

/// Appends a text wrapped and justified as the edit's own `InsertText` does it, measured in one pass over each line. A
/// paragraph that is narrower than the edit as a whole is one line, as each of its starts is narrower still, and its
/// last line is never justified. The edit's own text is left to the caller, which sets it to the first line as
/// `InsertText` does.
void AppendWrapped(FrEdit& edit, std::string_view text)
{
    // As the emoticons read them: translated once.
    static const std::string_view opener = GetLocalText("(");
    static const std::string_view closer = GetLocalText(")");
    // Taking the colour codes away leaves no character that was not there.
    const bool coloured = text.find('\\') != std::string_view::npos;
    // Emoticons, and a backslash that remains after the colour codes are taken away, make a line's
    // width differ from the sum of its characters. GrowingWidth cannot measure such text, so all
    // of it goes through the edit's own, slower path.
    if (ContainsText(text, opener) || ContainsText(text, closer) ||
        (coloured && ContainsText(StripColourCodes(text), "\\")))
        return edit.InsertText(text, /*justify=*/true);
    const FrEditLook& look = edit.GetLook();
    // The room for text is the edit's width less its margin, counted twice if the look is
    // symmetric, and less the scroll bar. A width of 300 with a symmetric margin of 10 and a bar
    // of 16 leaves 264.
    const float width = edit.GetRect().width - static_cast<float>(look.leftMargin) * (look.symmetric ? 2.0f : 1.0f) -
                        edit.GetScrollBar().GetScreenRect().width;
    const FrRenderer& renderer = edit.GetRenderer();
    for (bool last = false; !last;) {
        // Cuts one paragraph per pass and drops the '\r' of a "\r\n" pair. A break at the very
        // start or end yields an empty paragraph, which becomes an empty line: "\nabc" gives ""
        // and then "abc".
        const size_t lineBreak = text.find('\n');
        last = lineBreak == std::string_view::npos;
        std::string_view paragraph = text.substr(0, lineBreak);
        text.remove_prefix(last ? text.size() : lineBreak + 1);
        if (paragraph.ends_with('\r'))
            paragraph.remove_suffix(1);
        // Colour codes take no room on screen, so they are stripped for measuring only; the
        // paragraph is appended with its codes.
        const bool plainAlready = paragraph.find('\\') == std::string_view::npos; // no colour codes to strip
        const float whole = plainAlready ? renderer.GetTextWidth(WithoutTrailingBlank(paragraph))
                                         : renderer.GetTextWidth(WithoutTrailingBlank(StripColourCodes(paragraph)));
        if (whole < width) {
            edit.AppendText(paragraph);
            continue;
        }
        // A fresh measure for each paragraph. It is passed by reference because it carries state:
        // a copy would keep its own sum and start.
        GrowingWidth measure(renderer);
        // The line that ends a paragraph stays unjustified; the others are stretched to the width.
        for (const FrWrappedLine& line : WrapText(paragraph, width, std::ref(measure)))
            edit.AppendText(line.text, 0, /*justify=*/!line.endsParagraph);
    }
}

} // namespace

// Refills the trophy lists, the course list, both selectors and the guild text from the record.
// The lists come before their selectors because the totals in the selector labels are summed while
// the rows are added. Each control may be missing, and its part is then skipped.
void FrUserInfoForm::WriteLists()
{
    uint32_t specialTotal = 0;
    if (FrListBox* list = m_specialList) {
        list->Clear();
        // The user's own trophies come from the live inventory, another player's from the cached
        // entry. The rows hold indexes into m_specialRows, so that vector and the list must be
        // refilled together.
        if (IsSelf())
            m_specialRows.assign(m_game.inventory.specialTrophies.begin(), m_game.inventory.specialTrophies.end());
        else
            m_specialRows = m_specialTrophies;
        for (size_t index = 0; index < m_specialRows.size(); ++index) {
            list->AddItem(index);
            specialTotal += m_specialRows[index].count;
        }
    }

    uint32_t normalTotal = 0;
    if (FrListBox* list = m_normalList) {
        list->Clear();
        // Counts down to and including 0 with an unsigned index: the test reads the value before
        // the decrement, so three kinds would give 2, 1, 0 and the loop then ends.
        for (size_t kind = TrophyTable::kKinds; kind-- > 0;) {
            const auto& medals = m_record.trophies.medals[kind];
            // A kind without a single medal gets no row, so the list's item count tells
            // ApplyTrophyType whether to show the no-trophy label.
            if (medals[0] == 0 && medals[1] == 0 && medals[2] == 0)
                continue;
            list->AddItem(kind);
            // The first count is widened so that the sum is made in 32 bits.
            normalTotal += uint32_t{medals[0]} + medals[1] + medals[2];
        }
    }

    if (FrTextButton* types = m_trophyTypes) {
        // A total of zero leaves the bare label; a total of 12 gives "스페셜 트로피(12)". Because the
        // label varies, ApplyTrophyType looks for the name within the entry and does not compare
        // the whole.
        const std::string special = specialTotal == 0 ? FormatPlain("스페셜 트로피"_local)
                                                      : FormatPlain("스페셜 트로피(%d)"_local, specialTotal);
        const std::string normal =
            normalTotal == 0 ? FormatPlain("일반 트로피"_local) : FormatPlain("일반 트로피(%d)"_local, normalTotal);
        types->SetText(special + " | " + normal);
        types->Select(types->GetEntry(1));
    }

    int courseSum = 0;
    if (FrListBox* list = m_courseList) {
        list->Clear();
        // The rows in the order that the list shows them, sorted as they are found: the harder courses first, and
        // those of equal difficulty in the record's order.
        std::array<size_t, UserProfile::kCourseRecords> rows{};
        // Indexed by the record's index, like the values in rows, and not by the place in the
        // list.
        std::array<int, UserProfile::kCourseRecords> difficulty{};
        size_t count = 0;
        for (size_t index = 0; index < m_record.courseRecords.size(); ++index) {
            const CourseRecordEntry& entry = m_record.courseRecords[index];
            const CourseData* course = FindCourseOf(m_game, entry);
            // A course that is unknown or disabled gets neither a row nor a share in the sum.
            if (!course || course->enabled == 0)
                continue;
            difficulty[index] = course->Difficulty();
            size_t place = count++;
            // Insertion from the back: easier courses move down one place until the new one fits.
            // Difficulties 2, 3, 2 for records 0, 1, 2 give the rows 0, then 1 0, then 1 0 2. The
            // strict comparison is what keeps equals in the record's order.
            for (; place > 0 && difficulty[rows[place - 1]] < difficulty[index]; --place)
                rows[place] = rows[place - 1];
            rows[place] = index;
            // Unplayed courses hold a mark instead of a score and must stay out of the sum: -3,
            // unplayed and 2 give -1.
            if (entry.bestScore != kNoBestScore)
                courseSum += entry.bestScore;
        }
        // Each item carries the record's index, by which DrawCourseRow finds its entry again after
        // the sorting.
        for (size_t row = 0; row < count; ++row)
            list->AddItem(rows[row]);
    }
    if (FrTextButton* category = m_category) {
        category->SetText(FormatPlain("일반 신기록 | 코스별 신기록(%d)"_local, courseSum));
        category->Select(category->GetEntry(0));
    }

    // Without a guild nothing is written; the guild tab and StepPage both refuse that page then.
    if (FrEdit* info = m_guildInfo; info && m_record.info.guild.id != 0) {
        info->Clear();
        AppendWrapped(*info, FormatPlain("\\cT\\c%s\\cN\\c 길드\n\n길드젤 : %d"_local, m_record.info.guildName.View(),
                                         m_guildPoints));
        AppendWrapped(*info, FormatPlain("\n총 내 기여도는 %d 점입니다"_local, m_contribution));
        info->SetText(info->GetLineText(1));
    }
}

// Shows the list that the selector names, gives it the focus and hides the other one. It runs on a
// click and whenever the trophy page is shown. An entry that matches neither name leaves the
// visible controls as they are.
void FrUserInfoForm::ApplyTrophyType()
{
    FrTextButton* types = m_trophyTypes;
    if (!types)
        return;
    m_trophyTypeText = types->GetSelectedData() ? *types->GetSelectedData() : std::string();
    static const std::string_view special = GetLocalText(kSpecialLabel);
    static const std::string_view normal = GetLocalText(kNormalLabel);
    // A missing list counts as empty.
    const auto isEmpty = [](const WindowRef<FrListBox>& list) { return !list || list->GetItemCount() == 0; };
    if (ContainsText(m_trophyTypeText, special)) {
        m_specialList.Show(true);
        if (FrListBox* list = m_specialList)
            list->SetFocus();
        m_noTrophy.Show(isEmpty(m_specialList));
        m_normalList.Show(false);
    } else if (ContainsText(m_trophyTypeText, normal)) {
        m_specialList.Show(false);
        m_normalList.Show(true);
        if (FrListBox* list = m_normalList)
            list->SetFocus();
        m_noTrophy.Show(isEmpty(m_normalList));
    }
}

// Switches the total page between the figure with its statistics rows and the course list, which
// take turns on the form. It runs on a click and whenever the total page is shown.
void FrUserInfoForm::ApplyCategory()
{
    FrTextButton* category = m_category;
    if (!category)
        return;
    const std::string* selected = category->GetSelectedData();
    // Anything but the statistics label, including no selection at all, shows the course list.
    const bool statistics = selected && EqualsNoCase(*selected, GetLocalText(kGeneralRecords));
    m_pet.Show(statistics);
    m_level.Show(statistics);
    m_nick.Show(statistics);
    for (size_t row = 0; row < kStatRows; ++row) {
        m_totalLabels[row].Show(statistics);
        m_totalValues[row].Show(statistics);
    }
    m_courseList.Show(!statistics);
    m_listTitle.Show(!statistics);
    // Most forms are closed before their course records are shown, so their digits are read only then.
    if (!statistics && !m_digitFont)
        m_digitFont = std::make_unique<DigitFont>();
}

void FrUserInfoForm::DrawSpecialRow(FrListBox& list, const FrListItem& row) const
{
    DrawSeparatorLine(list, row);
    const int index = RowIndex(row);
    // A row without a valid index keeps only its separator line, as does one whose match is not in
    // the tables.
    if (index < 0 || static_cast<size_t>(index) >= m_specialRows.size())
        return;
    const SpecialTrophyEntry& trophy = m_specialRows[static_cast<size_t>(index)];
    const MatchData* match = Tables(m_game).FindMatch(trophy.matchId);
    if (!match)
        return;
    FrRenderer& renderer = list.GetRenderer();
    renderer.SetColors(kBlack, kWhite);
    const std::string_view name = match->name.View();
    size_t start = 0;
    // Draws a name of several lines, 15 apart, with all but the last embossed. "A\nB" puts an
    // embossed A at 30 below the row's top and a plain B at 45; a name without a break is its own
    // last line and so plain.
    for (int line = 0;; ++line) {
        const size_t end = name.find('\n', start);
        const bool last = end == std::string_view::npos;
        renderer.SetStyle(last ? FrTextStyle::Plain : FrTextStyle::Embossed);
        renderer.DrawText({row.x + 5, row.y + 30 + 15.0f * line}, FrAlign::Left, name.substr(start, end - start));
        if (last)
            break;
        start = end + 1;
    }
    renderer.SetStyle(FrTextStyle::Plain);
    const Vec2 at{row.x + 205, row.y + 3};
    if (const VDib* picture = GetManager().GetImage("TROPHY", match->trophyNames[0].View())) {
        // A count of zero draws the picture in the kMissing colour. The number appears only from
        // two upwards, since the picture itself stands for one.
        renderer.DrawImageAt(picture, at, trophy.count == 0 ? kMissing : kWhite);
        if (trophy.count >= 2)
            DrawCount(renderer, *picture, at, row.y + static_cast<float>(list.GetItemHeight()), trophy.count);
    }
}

void FrUserInfoForm::DrawNormalRow(FrListBox& list, const FrListItem& row) const
{
    DrawSeparatorLine(list, row);
    const int kind = RowIndex(row);
    if (kind < 0 || static_cast<size_t>(kind) >= TrophyTable::kKinds)
        return;
    // The row's kind is turned into a match id, whose table entry supplies the name and the medal
    // pictures.
    const MatchData* match = Tables(m_game).FindMatch(TrophyMatchId(static_cast<uint32_t>(kind)));
    if (!match)
        return;
    FrRenderer& renderer = list.GetRenderer();
    renderer.SetColors(kBlack, kWhite);
    renderer.SetStyle(FrTextStyle::Embossed);
    renderer.DrawText({row.x + 5, row.y + 38}, FrAlign::Left, match->name.View());
    renderer.SetStyle(FrTextStyle::Plain);
    const auto& medals = m_record.trophies.medals[static_cast<size_t>(kind)];
    for (size_t medal = 0; medal < TrophyTable::kMedals; ++medal) {
        const VDib* picture = GetManager().GetImage("TROPHY", match->trophyNames[medal].View());
        // A missing picture leaves its column empty; the others keep their places, as each
        // position comes from the medal's number: 145, 205, 265 and so on from the row's left.
        if (!picture)
            continue;
        const Vec2 at{row.x + 145 + 60.0f * static_cast<float>(medal), row.y + 3};
        renderer.DrawImageAt(picture, at, medals[medal] == 0 ? kMissing : kWhite);
        // Unlike the special trophies, a medal has its count drawn even when it is 0 or 1.
        DrawCount(renderer, *picture, at, row.y + static_cast<float>(list.GetItemHeight()), medals[medal]);
    }
}

void FrUserInfoForm::DrawCourseRow(FrListBox& list, const FrListItem& row) const
{
    DrawSeparatorLine(list, row);
    const int index = RowIndex(row);
    if (index < 0 || static_cast<size_t>(index) >= m_record.courseRecords.size())
        return;
    const CourseRecordEntry& entry = m_record.courseRecords[static_cast<size_t>(index)];
    FrRenderer& renderer = list.GetRenderer();
    // kNoBestScore marks a course without a score. It must be tested before the score is printed,
    // or the mark itself would appear as a number.
    const bool played = entry.bestScore != kNoBestScore;
    if (const CourseData* course = FindCourseOf(m_game, entry)) {
        if (const VDib* picture = GetManager().GetImage("CAPTION", course->icon.View()))
            renderer.DrawImageAt(picture, row.Position(), played ? kWhite : kMissing);
    }
    // ApplyCategory creates the digit font when it first shows the course list. Without it the row
    // has only its line and the course picture.
    if (!m_digitFont)
        return;
    VRenderView& view = renderer.GetView();
    const float line = row.y + kCourseTextLine;
    const auto write = [&](size_t column, std::string_view text) {
        m_digitFont->Draw(view, {row.x + kCourseColumns[column], line}, text, 0, FrAlign::Left, 1.0f, kWhite);
    };
    // An unplayed course shows a dash in each of the three columns.
    if (!played) {
        for (size_t column = 0; column < kCourseColumns.size(); ++column)
            write(column, "-");
        return;
    }
    write(0, FormatPlain("%d", entry.bestScore));
    // Id 0 means that no character is recorded and gives a dash. A character that has an id but no
    // table entry or picture leaves the column blank.
    const CharacterData* character = entry.characterId != 0 ? Tables(m_game).FindCharacter(entry.characterId) : nullptr;
    const VDib* picture = character ? GetManager().GetImage("ITEMS", character->icon.View()) : nullptr;
    // Centred in the row's height of 82: a picture 50 high starts 16 below the row's top.
    if (picture)
        renderer.DrawImageAt(picture, {row.x + kCourseColumns[1],
                                       row.y + (kCourseRowHeight - static_cast<float>(picture->Height())) * 0.5f});
    else if (entry.characterId == 0)
        write(1, "-");
    write(2, FormatPlain("%d", entry.points));
}

// Both guild drawing handlers ask this, so the emblem with its frame and the separator appear or
// vanish together. The guild text does not depend on it.
bool FrUserInfoForm::ShowsGuildEmblem() const
{
    const UserInfoBlock& info = m_record.info;
    return info.guild.id != 0 && !info.flags.HasFlags(UserFlags::kPrivileged | UserFlags::kConcealed);
}

void FrUserInfoForm::DrawGuildArea(FrArea& area) const
{
    if (!ShowsGuildEmblem())
        return;
    const Vec2 corner = area.GetScreenRect().Position();
    // The frame goes first so that the emblem lies on top of it. For an area at (100, 50) the
    // emblem is drawn at (121, 62).
    if (m_guildFrame)
        area.GetRenderer().DrawImageAt(m_guildFrame, corner);
    DrawGuildEmblem(area.GetRenderer(), m_record.info.guild, corner + kEmblemInGuildFrame);
}

void FrUserInfoForm::DrawSeparator(FrArea& area) const
{
    if (!ShowsGuildEmblem())
        return;
    // The line runs along the area's top edge over its full width.
    const Rect rect = area.GetScreenRect();
    area.GetRenderer().GetView().DrawLine2DColour(rect.Position(), {rect.Right(), rect.y}, kBlack);
}
