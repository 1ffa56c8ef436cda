/*
 * Runs the help window of a round: it picks an entry, formats its live value, lays out its text
 * and draws it. Update chooses the entry from the shot state, the hot region under the pointer and
 * the hovered item, and passes it with its value to SetText, which ShowHelp also calls directly.
 * SetText fills m_current, and Measure cuts the body into tokens and derives the height from them.
 * Draw fills in the key and the value only while it walks the tokens, so a value may change
 * without a new layout. Entry numbers are indices into the text table.
 */
#include "round/widgets/help_popup.h"

#include "app/app_state.h"
#include "app/input/input_map.h"
#include "app/options/options.h"
#include "app/pointer/mouse_cursor.h"
#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/devices/primitive_flags.h"
#include "engine/core/fonts/font_base.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_format.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/data/round_states.h"
#include "round/data/yards.h"
#include "round/scoring/round_seats.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/round_world.h"
#include "round/widgets/text_codes.h"
#include "task/session_query.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kTitleColour = 0xFFFF0000;
constexpr uint32_t kTextColour = 0xFF000000;
constexpr float kBandWidth = 256;
// Top() in the header takes the same 8 pixels off the middle part, so the two must change
// together.
constexpr float kBandHeight = 8;
constexpr float kLineAdvance = 15;
// Measure reserves this height and Draw moves down by it; both leave it out for an entry without a
// title.
constexpr float kTitleHeight = 20;
// Four bytes of "/c0x", eight digits and two bytes of "/c".
constexpr size_t kColourCodeBytes = 14;
// An item with this id gets the general texts of entry 7 instead of its own name and description.
constexpr ItemTypeId kNoHelpItem = 0x18000018;

// The colour read here is thrown away; only whether a whole, valid code stands at the start
// counts.
bool StartsCode(std::string_view text)
{
    uint32_t colour = 0;
    return text.starts_with("/k") || text.starts_with("/v") || ReadHelpColour(text, colour);
}

/// Bytes of the character at the start; a lead byte at the very end stands alone.
size_t CharacterBytes(std::string_view text)
{
    // The text must not be empty, since its first byte is read unchecked; the loop in
    // ParseHelpText tests the position first.
    return IsLeadByte(text[0]) && text.size() > 1 ? 2 : 1;
}

// The two flags send a string to the window as it stands, without the lookup in the local texts.
struct EntryText {
    const char* title; ///< Null for none.
    const char* text;
    const char* key; ///< Null for none.
    bool textAsIs = false;
    bool keyAsIs = false;
};

// A row's place is its entry number, which IsTimed, EntryForRegion, ValueOf and Update use as
// plain numbers. A new row in the middle would shift the meaning of those after it.
const std::array<EntryText, CHelpPopup::kEntries>& EntryTexts()
{
    static const std::array<EntryText, CHelpPopup::kEntries> texts = {{
        {"젤보 콤보게이지"_ko, "젤보 콤보 게이지를 모두 채우면 파워샷을 할 수 있습니다.\n/v"_ko, nullptr},
        {"파워샷"_ko, "젤보 콤보 게이지가 모자라서 파워샷을 할 수 없습니다."_ko, nullptr},
        {"플레이어 정보"_ko, "현재 참가자의 타수나 개인 정보를 볼 수 있는 곳 입니다."_ko, nullptr},
        {"홀컵지점 정보"_ko, "홀컵 지점의 위치를 거리와 높이 좌표로 알려 줍니다.\n/v"_ko, nullptr},
        {"클럽 선택 /k"_ko, "마우스 휠을 이용해 적절한 비거리의 클럽을 선택 하십시요. /v"_ko, "(PgUp, PgDn)", false,
         true},
        {"채팅 창 /k"_ko, "채팅창을 열고 닫습니다."_ko, "(ENTER)"},
        {"아이템 창 /k"_ko, "아이템창을 열고 닫습니다."_ko, "(I)", false, true},
        {"아이템 창 /k"_ko,
         "게임 중에 필요한 아이템을 쓸 수 있습니다. 아이템은 한타수에 1회 밖에 못쓰니 신중히 사용하세요."_ko, "(I)",
         false, true},
        {"타구 제한 시계 /v"_ko, "제한시간안에 샷을 하지 못하면 시계가 울리면서 벌점을 받습니다."_ko, nullptr},
        {"풍향 풍속 표시기"_ko, "바람의 세기와 방향을 표시해 줍니다."_ko, nullptr},
        {nullptr, "Bunker에 빠지면 후퇴 하더라도 일단은 가까운 Fairway로 공을 치세요."_ko, nullptr},
        {"타구 바 /k"_ko, "샷을 하려면 이곳을 클릭 하세요."_ko, "(SPACE)"},
        {"타점 결정 /k"_ko, "마우스 드래그로 공의 타점을 결정하여 스핀을 가능하게 합니다."_ko, "(CTRL+방향키)"_ko},
        {"볼컨디션과 지면 상황"_ko,
         "지면 특성과 기울기에 따라 공의 힘 전달 상태가 달라 집니다. /v\n/c0xFF007A39/cFairway : "
         "90~100%\n/c0xFF063100/cRough : 85~95%\n/c0xFFD38600/cBunker : 55~85%"_ko,
         nullptr},
        {nullptr, "/c0xFFFF0000/cAlt /c0xFF000000/c키로 캐릭터를 투명하게 할 수 있습니다."_ko, nullptr},
        {"이모티콘 그룹"_ko, "/v", nullptr, true},
        {"클럽사용제한"_ko, "더 이상의 클럽은 현위치에서 사용할 수 없습니다."_ko, nullptr},
        {"아이템사용제한"_ko, "선택한 아이템은 현재 상황에서 사용할 수 없습니다."_ko, nullptr},
        {"클럽사용제한"_ko, "파워샷 상태에서는 퍼터를 사용할 수 없습니다."_ko, nullptr},
        {"공 옮기기 모드"_ko, "검은 원을 제외한 페어웨이 부분에 Ctrl+마우스 왼쪽 클릭을 하여 공을 옮길 수 있습니다."_ko,
         nullptr},
        {"공 이동 불가 지역"_ko, "이곳엔 공을 옮길 수 없습니다. 이곳을 제외한 페어웨이에 공을 옮겨 주십시요."_ko,
         nullptr},
        {"리플레이 /k"_ko,
         "샷을 하여 날아간 공이 완전히 멈춘 후 또는 리플레이 도중, R키를 눌러 샷을 다시 볼 수 있습니다.\n/v"_ko, "(R)",
         false, true},
        {"기능사용불가"_ko, "래더전에서는 상대 턴일때 탑뷰를 볼 수 없습니다."_ko, nullptr},
        {"기능사용불가"_ko, "연장전에서는 공 옮기기를 할 수 없습니다."_ko, nullptr},
    }};
    return texts;
}

std::string Local(const char* text, bool asIs)
{
    // A missing string becomes an empty one, which is how Measure and Draw recognise an entry
    // without a title.
    if (!text)
        return {};
    return std::string(asIs ? std::string_view(text) : GetLocalText(std::string_view(text)));
}

/// The part of a title before its mark, and whether it has the mark.
std::pair<std::string_view, bool> BeforeMark(std::string_view title, std::string_view mark)
{
    // What follows the mark is dropped along with it, so a title can show its key or value only at
    // its end.
    const size_t at = title.find(mark);
    return at == std::string_view::npos ? std::pair(title, false) : std::pair(title.substr(0, at), true);
}

// Ignores the height, which PinReadings reports on its own.
float LevelDistance(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

} // namespace

bool ReadHelpColour(std::string_view text, uint32_t& colour)
{
    // The length is tested first, because substr(12, 2) throws on a text shorter than 12 bytes.
    if (text.size() < kColourCodeBytes || !text.starts_with("/c0x") || text.substr(12, 2) != "/c")
        return false;
    // The digits gather in a local, so the caller's colour is untouched when one of them is bad.
    // "/c0xFF007A39/c" gives 0xFF007A39.
    uint32_t value = 0;
    for (size_t i = 4; i < 12; ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0)
            return false;
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    colour = value;
    return true;
}

HelpLayout ParseHelpText(std::string_view text)
{
    HelpLayout layout;
    // `line` counts the bytes of text on the current line; the codes add nothing to it, and
    // neither do the key and value that are put in later.
    size_t at = 0, line = 0;
    bool skipBlanks = false;
    const auto lineBreak = [&] {
        layout.tokens.push_back({HelpToken::Kind::kBreak});
        ++layout.lineBreaks;
        line = 0;
        // Blanks at the head of a new line are dropped, both after a newline and after an
        // automatic break, where the space that the line broke at is still unread. Blanks at the
        // very start of the text stay.
        skipBlanks = true;
    };
    while (at < text.size()) {
        if (skipBlanks) {
            while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
                ++at;
            skipBlanks = false;
            // The blanks may have run to the end of the text, so the loop condition has to be
            // tested again before the next read.
            continue;
        }
        const std::string_view rest = text.substr(at);
        uint32_t colour = 0;
        if (ReadHelpColour(rest, colour)) {
            layout.tokens.push_back({HelpToken::Kind::kColour, {}, colour});
            at += kColourCodeBytes;
        } else if (rest.starts_with("/k") || rest.starts_with("/v")) {
            layout.tokens.push_back({rest[1] == 'k' ? HelpToken::Kind::kKey : HelpToken::Kind::kValue});
            at += 2;
        } else if (rest.starts_with("/c0x")) {
            // A colour code that the text ends inside: nothing past the end is read.
            if (rest.size() < kColourCodeBytes)
                break;
            // A code of full length with a wrong digit or ending is shown as text. The slash goes
            // out alone, and the next pass reads the rest, from "c0x" on, as an ordinary run.
            layout.tokens.push_back({HelpToken::Kind::kText, "/"});
            ++at, ++line;
        } else if (rest[0] == '\n') {
            ++at;
            lineBreak();
        } else {
            const size_t start = at;
            bool full = false;
            const auto stops = [&](std::string_view from) { return StartsCode(from) || from.starts_with("/c0x"); };
            // A run ends at a newline, at a code or at a full line, so each text token has one
            // colour and lies on one line.
            while (at < text.size() && text[at] != '\n' && !(at > start && stops(text.substr(at)))) {
                const size_t bytes = CharacterBytes(text.substr(at));
                // Thirteen two-byte characters fill the 26 bytes exactly, and the fourteenth sets
                // `full`. On a fresh line a character always fits, so the outer loop moves on
                // after each break.
                if (line + bytes > kHelpLineBytes) {
                    full = true;
                    break;
                }
                at += bytes;
                line += bytes;
            }
            size_t end = at;
            if (full) {
                // Only this run is searched for a space, not the text before a code on the same
                // line. A space at its first byte does not count, as breaking there would leave an
                // empty run.
                const size_t space = text.substr(start, at - start).rfind(' ');
                // Moving `at` back makes the next line start again from that space; the cut word
                // is read a second time as a whole.
                if (space != std::string_view::npos && space > 0)
                    end = at = start + space;
            }
            // The run is empty when earlier tokens had already filled the line; then only the
            // break goes out.
            if (end > start)
                layout.tokens.push_back({HelpToken::Kind::kText, std::string(text.substr(start, end - start))});
            if (full)
                lineBreak();
        }
    }
    return layout;
}

// The entries are translated once, here, and m_entries is not written again. Layout measures a
// still empty m_current, so the window has a valid place before its first text.
CHelpPopup::CHelpPopup(RoundDocument& round, const AppServices& services, CGameInfo* game, VFontBase* font)
    : m_game(game), m_services(services), m_font(font ? font : GetAppHost().GetConsoleFont())
{
    TakeRound(round);
    // Without resources m_sheet stays null, and Draw then leaves out the frame but still writes
    // the text.
    if (HasResources())
        m_sheet = Resources().CreateSpriteWhenDrawn("[help.jpg");
    const auto& texts = EntryTexts();
    for (int i = 0; i < kEntries; ++i) {
        const EntryText& row = texts[static_cast<size_t>(i)];
        m_entries[static_cast<size_t>(i)] = {Local(row.title, false), Local(row.text, row.textAsIs),
                                             Local(row.key, row.keyAsIs)};
    }
    Layout();
    RefreshItemEntry();
}

// Defined here because the header only declares VSprite, and the unique_ptr needs the whole type
// to destroy it.
CHelpPopup::~CHelpPopup() = default;

// These entries say why something was refused. EntryForRegion returns none of them, and while one
// is up Update leaves the pointer aside until kTimedSeconds have passed.
bool CHelpPopup::IsTimed(int entry)
{
    switch (entry) {
    case 1:
    case 16:
    case 17:
    case 18:
    case 20:
    case 22:
    case 23: return true;
    default: return false;
    }
}

void CHelpPopup::SetText(int entry, std::string_view value)
{
    if (entry < 0 || entry >= kEntries) {
        m_shown = kNone;
        return;
    }
    // Comes before the returns below, so that repeating a refusal already on screen starts its
    // time again.
    if (IsTimed(entry))
        m_timer = 0;
    // For the emoticon groups ValueOf hands back m_value itself, and there is nothing to copy. A
    // call without a value empties m_value.
    if (value.data() != m_value.data())
        m_value = value;
    if (entry == kItemEntry && m_hoveredItem != 0 && m_hoveredItem != kNoHelpItem) {
        // The item's texts are the same while it stays under the pointer.
        if (m_shown == kItemEntry && m_shownItem == m_hoveredItem)
            return;
        const CGameInfo* game = m_game;
        const ItemData* item = game ? game->GetDataTables().FindItem(m_hoveredItem) : nullptr;
        const DescData* description = game ? game->GetDataTables().FindDesc(m_hoveredItem) : nullptr;
        // The added "/k" makes Draw write the key after the item's name. An item missing from the
        // tables gets no title, and so no key either.
        m_current.title = item ? std::string(item->name.View()) + " /k" : std::string();
        m_current.text = description ? std::string(description->text.View()) : std::string();
        m_current.key = GetLocalText(std::string_view("(스페이스바)"_ko));
        m_shown = entry;
        m_shownItem = m_hoveredItem;
        Measure();
        return;
    }
    if (entry == m_shown)
        return;
    m_current = m_entries[static_cast<size_t>(entry)];
    m_shown = entry;
    // Zero stands for the table's own texts. An item hovered later differs from it, so the check
    // above lets its texts through.
    m_shownItem = 0;
    Measure();
}

// The item is forgotten as well, or the next Update could bring its description straight back.
void CHelpPopup::Hide()
{
    m_shown = kNone;
    m_hoveredItem = 0;
}

void CHelpPopup::SetHoveredItem(ItemTypeId item)
{
    // Marks a newly hovered item, so that Update prefers it to the region's entry. Leaving an
    // item, with id 0, sets no mark.
    if (item != m_hoveredItem && item != 0)
        m_itemHintPending = true;
    m_hoveredItem = item;
}

void CHelpPopup::RefreshItemEntry()
{
    CGameInfo* game = m_game;
    const OwnedItemRecord* replay = game ? game->inventory.FindItem(kReplayItem) : nullptr;
    // -1 tells an item that is not owned from one with a count of 0; Update offers the replay from
    // 0 upwards.
    m_replayCount = replay ? replay->Count() : int16_t{-1};
}

// Fixes the left edge and the bottom band; the window grows upwards from there. Without a view it
// assumes a width of 800, which puts the left edge at 632.
void CHelpPopup::Layout()
{
    const VRenderView* view = GetAppState().mainView;
    const COptions* options = m_services.options;
    m_left = (view ? static_cast<float>(view->Width()) : 800.0f) - 168.0f;
    m_bottomY = HudBaseOf(options) - 110.0f;
    Measure();
}

void CHelpPopup::Measure()
{
    m_body = ParseHelpText(m_current.text);
    // Counts breaks, not lines: the last line has to fit in the closing 11 pixels. A title and two
    // breaks give 20 + 30 + 11 = 61.
    m_bodyHeight = (m_current.title.empty() ? 0.0f : kTitleHeight) + kLineAdvance * m_body.lineBreaks + 11.0f;
    m_middleY = m_bottomY - m_bodyHeight;
}

// Both readings are 0 without a current hole or player. The height is positive when the pin lies
// above the ball; 0.9144 turns its yards into metres, while the distance stays in yards.
std::pair<double, double> CHelpPopup::PinReadings() const
{
    RoundDocument& round = Round();
    const HoleEntry* hole = round.CurrentHole();
    const PlayerRoundRecord* player = round.GetPlayer(round.currentSlot);
    if (!hole || !player)
        return {0, 0};
    const float height = (hole->pinPosition.y - player->ballPosition.y) * kYardsPerUnit * 0.9144f;
    const float distance = LevelDistance(hole->pinPosition, player->ballPosition) * kYardsPerUnit;
    return {height, distance};
}

int CHelpPopup::EntryForRegion(int region, ValueSource& source) const
{
    // The source only views the text, here the club name in `readings`; ValueOf makes the copy
    // that outlasts the call.
    const auto valued = [&source](int entry, double first, double second = 0, std::string_view text = {}) {
        source = {entry, first, second, text};
        return entry;
    };
    source = {};
    switch (region) {
    case 1:
    case 2: return valued(4, readings.clubYards, 0, readings.clubName);
    case 3: {
        const CInputMap* input = m_services.input;
        // No help covers the ball face while the mouse button is held on it.
        if (input && input->GetMouseButton(0) != kButtonUp)
            return kNone;
        // The offset is squared, so 25 means within five pixels of the marker. With a putter the
        // region always explains the ground.
        if (!readings.putter && readings.markerOffsetSquared < 25.0f)
            return 12;
        return valued(13, readings.groundPowerFactor * 100.0f);
    }
    case 5: return 11;
    case 6: return 6;
    case 7: return 5;
    case 10:
    case 11:
    case 12:
    case 13: return 2;
    case 14:
    case 15:
    case 16:
    case 17: {
        RoundDocument& round = Round();
        // Regions 14 to 17 belong to the player slots 0 to 3.
        const auto slot = static_cast<uint8_t>(region - 14);
        const CGameInfo* game = m_game;
        float gauge = 0;
        // In match mode the gauge belongs to the side, so it is read from the record of the
        // player's team. A missing record leaves it at 0.
        if (game && game->round.mode == GameMode::Match) {
            const PlayerRoundRecord* player = round.GetPlayer(slot);
            if (const PlayerInfoRecord* side = player ? round.GetPlayerInfo(player->team) : nullptr)
                gauge = side->powerGauge.GetFloat();
        } else if (const PlayerRoundRecord* player = round.GetPlayer(slot)) {
            gauge = player->powerGauge.GetFloat();
        }
        // One power shot for each full 33 of the gauge: 70 / 33 is 2.1 and shows as 2.
        return valued(0, static_cast<int>(gauge / 33));
    }
    case 18: return 7;
    case 19: return 9;
    case 20: {
        const RoundDocument& round = Round();
        const uint32_t left = round.roundTimeMs;
        // Rounds up to whole seconds: 1001 ms shows 2, 1000 ms shows 1, and 0 appears only when no
        // time is left.
        return valued(8, (left + 999) / 1000);
    }
    case 21: {
        const auto [height, distance] = PinReadings();
        return valued(3, height, distance);
    }
    default:
        if (region >= 50 && region <= 61) {
            source.entry = kKeptValue;
            return 15;
        }
        return kNone;
    }
}

// Keeps one formatted value with the source it came from. The reference it returns is to a member,
// whose content the next call may replace.
const std::string& CHelpPopup::ValueOf(const ValueSource& source)
{
    if (source.entry == kKeptValue)
        return m_value;
    // m_source starts out as kKeptValue, which has returned above, so the first call cannot match
    // and does format.
    if (source == m_source)
        return m_sourceValue;
    const double first = source.first, second = source.second;
    switch (source.entry) {
    case 0: m_sourceValue = FormatLocal("(파워샷을 %d번 사용 가능)"_ko, static_cast<int>(first)); break;
    case 3:
        // Above 10 m the height is in whole metres, from 0.1 m with one decimal, and below that a
        // fixed text without a sign: 12.4 gives +12m, -3.2 gives -3.2m and 0.04 gives 0.0m.
        m_sourceValue = std::fabs(first) > 10.0   ? FormatLocal("(높이:%+.0fm, "_ko, first)
                        : std::fabs(first) >= 0.1 ? FormatLocal("(높이:%+.1fm, "_ko, first)
                                                  : std::string(GetLocalText(std::string_view("(높이:0.0m, "_ko)));
        m_sourceValue += second >= 1.0 ? FormatLocal("거리:%.0fy)"_ko, second) : FormatLocal("거리:%.1fy)"_ko, second);
        break;
    case 4: m_sourceValue = FormatLocal("(%.0fy용 %s)"_ko, first, source.text); break;
    case 8: m_sourceValue = FormatLocal("(현재 %d초)"_ko, static_cast<int>(first)); break;
    case 13: m_sourceValue = FormatLocal("(현재 %.0f%%)"_ko, first); break;
    case kReplayEntry: m_sourceValue = FormatLocal("(%d번 사용 가능)"_ko, static_cast<int>(first)); break;
    default: m_sourceValue.clear(); break;
    }
    // The text is copied first and m_source then views the copy. A view of the caller's string
    // would compare equal to itself even after that string had changed in place.
    m_sourceText.assign(source.text);
    m_source = source;
    m_source.text = m_sourceText;
    return m_sourceValue;
}

void CHelpPopup::Update(float seconds)
{
    RoundDocument& round = Round();
    const CGameInfo* game = m_game;
    const uint32_t state = round.stateBits;
    // During a shot the pointer gives no help; only the replay may be offered, and other entries
    // are taken down.
    if (state & (RS_IMPACT | RS_BALL_FLIGHT)) {
        // The count of the replay item as it is now: a replay that the server granted has used one.
        RefreshItemEntry();
        const bool online =
            round.phase == RoundDocument::kOrdinaryPhase && game && game->round.playType == PlayType::Online;
        // In an online session only the player whose turn it is gets the offer, and an observer
        // does not.
        const bool ownTurn =
            game && !game->IsObserver() && LocalPlayerSlot(*game, round, IsOnlineSession(*game)) == round.currentSlot;
        const CBallState& ball = World().ball;
        // The offer waits until the ball rests or a replay is running, and gives way to a hovered
        // item or another entry on screen.
        if (online && m_replayCount >= 0 && (m_shown == kNone || m_shown == kReplayEntry) && m_hoveredItem == 0 &&
            (!IsOnlineSession(*game) || ownTurn) && (state & RS_BALL_FLIGHT) &&
            (ball.motion == kBallAtRest || ball.replayIndex >= 0)) {
            SetText(kReplayEntry, ValueOf({.entry = kReplayEntry, .first = static_cast<double>(m_replayCount)}));
            return;
        }
        // An offer already made stays up when its conditions lapse; it is taken down below, once
        // the shot states are over.
        if (m_shown != kReplayEntry)
            m_shown = kNone;
        return;
    }
    if (m_shown == kReplayEntry)
        m_shown = kNone;

    const CMouseCursor* pointer = m_services.pointer;
    // With the pointer hidden the window keeps what it shows, and the time of a timed entry stands
    // still.
    if (!pointer || !pointer->IsVisible())
        return;
    if (IsTimed(m_shown)) {
        m_timer += seconds;
        if (m_timer > kTimedSeconds)
            m_shown = kNone;
        return;
    }
    ValueSource source;
    int entry = EntryForRegion(pointer->GetRegion(), source);
    if (m_hoveredItem != 0) {
        // A new item wins over the region it lies in until the pointer reaches a region with
        // another entry. If entry 5 was last and still applies, the item shows; moving on to entry
        // 8 clears the mark and shows 8.
        if (entry != m_lastRegionEntry)
            m_itemHintPending = false;
        m_lastRegionEntry = entry;
        if (entry == kNone || m_itemHintPending)
            entry = kItemEntry;
    } else {
        m_lastRegionEntry = entry;
    }
    // Comes after the choice above, so this entry replaces the region's and the item's, and shows
    // even where there is neither.
    if (round.ballMoveMode)
        entry = 19;
    if (entry == kNone) {
        m_shown = kNone;
        return;
    }
    SetText(entry, ValueOf(source));
}

void CHelpPopup::Draw(VRenderView& view) const
{
    if (m_shown == kNone)
        return;
    const float top = Top();
    // The sheet holds the top band in its first quarter, the middle in the next half and the
    // bottom band in the last quarter. Only the middle is stretched, to the height from Measure.
    if (m_sheet) {
        m_sheet->Draw(view, {0, 0, 1, 0.25f}, {m_left, top, kBandWidth, kBandHeight});
        m_sheet->Draw(view, {0, 0.25f, 1, 0.5f}, {m_left, m_middleY, kBandWidth, m_bodyHeight});
        m_sheet->Draw(view, {0, 0.75f, 1, 0.25f}, {m_left, m_bottomY, kBandWidth, kBandHeight});
    }
    if (!m_font)
        return;
    const float titleX = m_left + 9.0f, titleY = top + 8.0f;
    if (!m_current.title.empty()) {
        // A title takes one insert: "/v" is looked for first, and "/k" only when there is none.
        auto [before, hasValue] = BeforeMark(m_current.title, "/v");
        const std::string* after = hasValue ? &m_value : nullptr;
        if (!hasValue) {
            auto [beforeKey, hasKey] = BeforeMark(m_current.title, "/k");
            before = beforeKey;
            after = hasKey ? &m_current.key : nullptr;
        }
        const float width = m_font->DrawText(view, titleX, titleY, before, 0, kTitleColour);
        if (after)
            m_font->DrawText(view, titleX + width, titleY, *after, 0, kTitleColour);
    }
    const float lineX = m_left + 12.0f;
    float x = lineX;
    float y = titleY + (m_current.title.empty() ? 0.0f : kTitleHeight);
    // A colour code holds for the rest of the body, across line breaks. The key and the value are
    // drawn in the title's colour and leave the current one as it is.
    uint32_t colour = kTextColour;
    for (const HelpToken& token : m_body.tokens) {
        switch (token.kind) {
        case HelpToken::Kind::kText: x += m_font->DrawText(view, x, y, token.text, 0, colour); break;
        case HelpToken::Kind::kColour: colour = token.colour; break;
        case HelpToken::Kind::kKey: x += m_font->DrawText(view, x, y, m_current.key, 0, kTitleColour); break;
        case HelpToken::Kind::kValue: x += m_font->DrawText(view, x, y, m_value, 0, kTitleColour); break;
        case HelpToken::Kind::kBreak:
            x = lineX;
            y += kLineAdvance;
            break;
        }
    }
    // The font keeps its glyphs until it is flushed: the window's texts go out over its frame now.
    m_font->Flush(view);
}

CHelpPopup* CHelpPopup::Of(const RoundDocument* round)
{
    return round ? round->helpPopup.get() : nullptr;
}

// Passes no value, so the one from the entry before is cleared. Nothing happens without a round or
// before it has its window.
void ShowHelp(const RoundDocument* round, int entry)
{
    if (CHelpPopup* help = CHelpPopup::Of(round))
        help->SetText(entry);
}
