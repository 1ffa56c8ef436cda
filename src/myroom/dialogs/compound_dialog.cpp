/*
 * Asks whether to spend a quest's materials, sends the request and reveals the outcome when the
 * gauge is full and the server has answered. SetItem prepares the question before the dialog
 * opens, Send passes the request on, and SetResult merely stores the answer. Update watches for
 * both conditions and calls ShowOutcome once. The flags m_enough, m_sent and m_finished keep these
 * stages in order and are never taken back after sending, so one dialog sends one request at most.
 */
#include "myroom/dialogs/compound_dialog.h"

#include "app/app_state.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "base/object_factory.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "net/packet_writer.h"
#include "ui/render/digit_font.h"

#include <cmath>

REGISTER_CLASS_WITH(FrCompoundDlg, CGameInfo);

namespace {

constexpr uint32_t kGaugeColour = 0xffff0000;
// How near to 1 the picture's alpha must be to count as fully shown, so that no exact comparison
// of floats is needed.
constexpr float kFadedInWithin = 0.00001f;
constexpr Vec2 kCountOffset{68, 63};

/// The pack of the made item's picture; empty for a type that shows none.
std::string_view PictureSet(ItemType type)
{
    switch (type) {
    case ItemType::Part: return "FASHION";
    case ItemType::ClubSet:
    case ItemType::Ball:
    case ItemType::Item:
    case ItemType::Caddie: return "ITEMS";
    case ItemType::Skin: return "SKINS";
    case ItemType::AuxPart: return "AUXPART";
    default: return {};
    }
}

} // namespace

FrCompoundDlg::FrCompoundDlg(CGameInfo& game) : m_game(game), m_digits(std::make_unique<DigitFont>())
{
    auto on = AddEvents(this);
    m_request.Bind(on, *this, &FrCompoundDlg::Send, FrResult::Cancel);
    on.Bind("etext", m_text);
    on.Bind("compres", m_picture);
    on.Draw("compres", &FrCompoundDlg::DrawCount);
}

FrCompoundDlg::~FrCompoundDlg() = default;

std::string FrCompoundDlg::MaterialName(bool questionMark) const
{
    if (const QuestDropData* drop = GetGameDataTables().FindQuestDrop(m_quest.requiredItems[0]))
        return std::string(drop->name.View());
    return questionMark ? "??" : "";
}

void FrCompoundDlg::SetItem(const QuestData& quest)
{
    m_quest = quest;
    FrEdit* text = m_text;
    if (text)
        text->Clear();
    const std::string name = MaterialName(true);
    // Set ahead of the early return, so that CanCompound answers even when the layout has no text
    // control.
    m_enough = m_game.HasQuestItems(quest.id);
    if (!text)
        return;
    text->InsertText(FormatLocal(
        "\\c0xffff0000\\c유니크 아이템\\c0xff000000\\c의 조합에\n\\c0xffff0000\\c%s %d\\c0xff000000\\c개가 소비됩니다."_ko,
        name, quest.requiredCounts[0]));
    if (m_enough) {
        text->InsertText(GetLocalText("조합을 하시겠습니까?"_ko));
        m_request.Ask(true);
    } else {
        text->InsertText(FormatLocal("\\c0xffff0000\\c%s\\c0xff000000\\c가 부족합니다."_ko, name));
        m_request.Ask(false);
    }
}

void FrCompoundDlg::SetResult(bool made, const OwnedItemRecord& item)
{
    // Nothing is shown yet, because the answer may come while the gauge is still filling; Update
    // picks it up.
    m_answer = made ? Answer::Made : Answer::Nothing;
    m_obtained = item;
}

void FrCompoundDlg::Send()
{
    if (m_sent || !m_enough)
        return;
    // Stays set for the rest of the dialog's life, so a further press ends at the check above.
    m_sent = true;
    m_request.StartWaiting(kGaugeColour);
    if (FrEdit* text = m_text) {
        text->Clear();
        text->InsertText(FormatLocal("\\c0xffff0000\\c%s\\c0xff000000\\c을 조합 중 입니다.\n잠시만 기다려 주세요."_ko,
                                     MaterialName(false)));
    }
    CPacketWriter request(ToGame::Compound);
    request.WriteU32(m_quest.id);
    SendPacket(request);
}

void FrCompoundDlg::Update(float dt)
{
    FrForm::Update(dt);
    // Either condition may come first. A quick answer waits for the gauge, and a full gauge waits
    // for the answer.
    if (m_request.IsGaugeFull() && !m_finished && m_answer != Answer::None)
        ShowOutcome();
    if (m_finished)
        if (FrArea* picture = m_picture)
            picture->SetAlpha(std::min(picture->GetAlpha() + dt, 1.0f));
}

void FrCompoundDlg::ShowOutcome()
{
    m_finished = true;
    // The button works again, but pressing it can't send a second request, since m_sent is still
    // set.
    m_request.ok.Enable(true);
    FrEdit* text = m_text;
    if (text)
        text->Clear();
    if (m_answer == Answer::Nothing) {
        if (text)
            text->InsertText(GetLocalText("조합에 실패했습니다."_ko));
        // A failure leaves the picture as it is and plays no sound.
        return;
    }
    const CGameDataTables& tables = GetGameDataTables();
    std::string name(tables.GetName(m_obtained.itemId));
    if (name.empty())
        name = "??";
    if (text)
        text->InsertText(FormatLocal(
            "축하합니다!\n\\c0xffff0000\\c%s\\c0xff000000\\c를 획득하셨습니다.\n'마이룸 > 의상실'에서 확인하세요."_ko,
            name));
    const std::string_view set = PictureSet(ItemTypeOf(m_obtained.itemId));
    if (FrArea* picture = m_picture; picture && !set.empty()) {
        if (const ItemBaseData* record = tables.FindAny(m_obtained.itemId))
            picture->SetImageFrom(set, record->icon.View());
        // Starts the fade that Update carries on. A type without a pack skips this and leaves the
        // picture alone.
        picture->SetAlpha(0);
    }
    PlayCue("ui_desktop_icon_click");
}

void FrCompoundDlg::DrawCount(FrArea& area)
{
    const ItemType type = ItemTypeOf(m_obtained.itemId);
    // The number waits until the picture has faded in, and it is drawn just for balls and
    // accessories of the AuxPart type.
    if (!m_finished || std::fabs(area.GetAlpha() - 1.0f) >= kFadedInWithin ||
        (type != ItemType::Ball && type != ItemType::AuxPart))
        return;
    if (VRenderView* view = GetAppState().mainView)
        m_digits->Draw(*view, area.GetPosition() + kCountOffset, FormatText("%d", m_obtained.Count()), 0,
                       FrAlign::Right, 1, 0xffffffff);
}
