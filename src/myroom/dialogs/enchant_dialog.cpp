/*
 * Walks one ability change through price, question, request and answer. SetTarget looks up the
 * level and its price, and Ask turns them into a yes/no question or a message with only "ok".
 * "yes" leads to Send, which starts the gauge and writes the request; Update then waits for both a
 * full gauge and the answer stored by SetResult before ShowOutcome reports it. Inventory and Zel
 * are only read here; a changed level is announced to the room by message.
 */
#include "myroom/dialogs/enchant_dialog.h"

#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "base/object_factory.h"
#include "engine/core/text/local_format.h"
#include "gamedata/find.h"
#include "gamedata/game_info.h"
#include "myroom/ability_rules.h"
#include "myroom/dialogs/upgrade_overview_dialog.h"
#include "myroom/myroom_messages.h"
#include "myroom/upgrade_rules.h"
#include "net/packet_writer.h"

namespace {

constexpr uint32_t kStatColours[kStatCount] = {0xffff0000, 0xffffa100, 0xff14cf00, 0xff00c9ca, 0xff941de5};

// Texts with fewer lines start lower: three lines at y 45, two at 55, one at 60. The wait message
// shares the two-line place.
constexpr Rect kShortPlace{45, 55, 200, 100};
constexpr Rect kQuestionPlace{45, 45, 200, 100};
constexpr Rect kOutcomePlace{45, 60, 200, 80};

namespace enchant_result {
constexpr uint8_t kRaised = 1, kLowered = 2, kShort = 3, kNoSlot = 4, kAtBottom = 5, kFailed = 6;
}

} // namespace

FrEnchantDlg::FrEnchantDlg(CGameInfo& game, CWaveSoundTable* sounds) : m_game(game), m_sounds(sounds)
{
    auto on = AddEvents(this);
    m_request.Bind(on, *this, &FrEnchantDlg::Send, FrResult::None);
    on.Bind("etext", m_text);
    on.Bind("title", m_title);
    on.Bind("base", m_base);
}

bool FrEnchantDlg::IsClubSet() const
{
    return (m_mode & EnchantMode::kClubSet) != 0;
}

bool FrEnchantDlg::IsDowngrade() const
{
    return (m_mode & EnchantMode::kDowngrade) != 0;
}

const char* FrEnchantDlg::Verb() const
{
    return IsDowngrade() ? "다운그레이드"_ko : "업그레이드"_ko;
}

void FrEnchantDlg::SetLines(Rect place, std::initializer_list<std::string> lines)
{
    FrEdit* text = m_text;
    if (!text)
        return;
    text->Clear();
    text->SetRectRelative(place);
    for (const std::string& line : lines)
        text->InsertText(line);
}

// The mode is stored first because IsClubSet and IsDowngrade read it below. A stat out of range,
// such as 7, falls back to 0, which keeps the later lookups by m_stat inside their tables.
void FrEnchantDlg::SetTarget(uint8_t mode, uint8_t stat)
{
    m_mode = mode;
    m_stat = stat < kStatCount ? stat : 0;
    CGameInfo& game = m_game;
    const char* kind = IsClubSet() ? "club" : "cha";
    if (m_title)
        m_title->SetImage(FormatText(IsDowngrade() ? "%s_dn" : "%s_up", kind));
    if (m_base)
        m_base->SetImage(FormatText("%s_up", kind));

    std::optional<int> level;
    if (IsClubSet()) {
        // A club set is named by its item id, a character by its serial; Send writes this number
        // as the target.
        m_target = game.user.selection.clubSetId;
        if (const OwnedItemRecord* owned = FindBy(game.inventory.clubSets, &OwnedItemRecord::itemId, m_target))
            level = owned->values[m_stat];
    } else {
        m_target = game.user.selection.characterSerial;
        if (const EquipmentRecord* owned = game.inventory.FindCharacter(m_target))
            level = owned->upgrades[m_stat];
    }
    // An empty question keeps Send blocked until Ask has found enough Zel, and it leaves no price
    // when the thing is not owned.
    m_question = {};
    if (level)
        m_question.price = EnchantPrice(game.GetDataTables(), m_stat, *level, IsDowngrade());
    Ask();
}

void FrEnchantDlg::Ask()
{
    if (!m_question.price) {
        // Nothing to raise or lower: the player still needs a way out.
        m_request.Ask(false);
        return;
    }
    const uint32_t price = *m_question.price;
    const uint32_t zel = m_game.user.stats.zel;
    const std::string_view name = GetLocalText(StatName(m_stat));
    const std::string_view verb = GetLocalText(Verb());
    // Having exactly the price is enough. With 700 Zel and a price of 1000 the message names 300
    // missing; the unsigned subtraction is reached only when zel is below price, so it cannot
    // wrap.
    m_question.affordable = zel >= price;
    if (!m_question.affordable) {
        SetLines(kShortPlace,
                 {FormatLocal("\\c0xffff0000\\c%s능력\\c0xff000000\\c을 %s"_ko, name, verb),
                  FormatLocal("하기 위해서는 \\c0xffff0000\\c%d젤\\c0xff000000\\c이 더 필요합니다."_ko, price - zel)});
        m_request.Ask(false);
        return;
    }
    SetLines(kQuestionPlace, {FormatLocal("%s의 \\c0xffff0000\\c%s능력\\c0xff000000\\c을 %s"_ko,
                                          GetLocalText(IsClubSet() ? "장비"_ko : "캐릭터"_ko), name, verb),
                              FormatLocal("하기 위해서는 \\c0xffff0000\\c%d젤\\c0xff000000\\c이 필요합니다."_ko, price),
                              FormatLocal("%s 하시겠습니까?"_ko, verb)});
    m_request.Ask(true);
}

void FrEnchantDlg::Send()
{
    // m_sent is never cleared, so one dialog sends at most one request however often "yes" is
    // clicked.
    if (m_sent || !m_question.affordable)
        return;
    m_sent = true;
    m_request.StartWaiting(kStatColours[m_stat]);
    const char* progress =
        IsClubSet()
            ? (IsDowngrade() ? "장비의 속성을 다운그레이드 중입니다."_ko : "장비의 속성을 업그레이드 중입니다."_ko)
            : (IsDowngrade() ? "캐릭터 능력을 다운그레이드 중입니다."_ko : "캐릭터 능력을 업그레이드 중입니다."_ko);
    SetLines(kShortPlace, {std::string(GetLocalText(progress)), std::string(GetLocalText("잠시만 기다려 주세요."_ko))});

    CPacketWriter request(ToGame::Enchant);
    request.WriteU8(m_mode);
    request.WriteU8(m_stat);
    request.WriteU32(m_target);
    SendPacket(request);
}

void FrEnchantDlg::Update(float dt)
{
    FrForm::Update(dt);
    // An early answer waits for the gauge, and a full gauge waits for the answer. m_finished keeps
    // later updates from showing the outcome again.
    if (m_sent && m_request.IsGaugeFull() && !m_finished && m_result != 0)
        ShowOutcome();
}

void FrEnchantDlg::ShowOutcome()
{
    m_finished = true;
    m_request.ok.Enable(true);
    const bool club = IsClubSet();
    const bool down = IsDowngrade();
    // Stays null for a code without a case; the text is then left empty, and "ok" is enabled all
    // the same.
    const char* text = nullptr;
    switch (m_result) {
    case enchant_result::kRaised:
        text = club ? "장비 업그레이드를 성공했습니다."_ko : "캐릭터 업그레이드를 성공했습니다."_ko;
        if (m_sounds)
            m_sounds->PlayAt("enchant_up");
        break;
    case enchant_result::kLowered:
        text = club ? "장비 다운그레이드를 성공했습니다."_ko : "캐릭터 다운그레이드를 성공했습니다."_ko;
        if (m_sounds)
            m_sounds->PlayMusic("enchant_down.mp3", /*once=*/true, /*fade=*/true);
        break;
    case enchant_result::kShort:
        text = down ? "다운그레이드를 위한 젤이 부족합니다."_ko : "업그레이드를 위한 젤이 부족합니다."_ko;
        break;
    case enchant_result::kNoSlot: text = "더 이상 업그레이드할 수 있는 슬롯이 없습니다."_ko; break;
    case enchant_result::kAtBottom: text = "더 이상 다운그레이드 할 수 없습니다."_ko; break;
    case enchant_result::kFailed:
        text = down ? "다운그레이드를 실패했습니다."_ko : "업그레이드를 실패했습니다."_ko;
        break;
    default: break;
    }
    if (FrEdit* edit = m_text)
        edit->Clear();
    if (text)
        SetLines(kOutcomePlace, {std::string(GetLocalText(text))});
    // Only these two results mean that a level changed. The global Send needs its "::" because the
    // member Send hides it here.
    if (m_result == enchant_result::kRaised || m_result == enchant_result::kLowered)
        ::Send<MR_UPGRADES_CHANGED>(kMyRoomActor, club);
}
