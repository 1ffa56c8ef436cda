/*
 * Lets the player pick how many of an owned item to delete, asks once more and sends the request.
 * SetItem gives the item and the owned number that Confirm checks against. The chosen count lives
 * only in the text of the "num" field: the steppers rewrite it, Count parses it, and Confirm reads
 * it before the question and again after the answer.
 */
#include "myroom/dialogs/delete_item_dialog.h"

#include "base/encoding.h"
#include "base/format.h"
#include "base/object_factory.h"
#include "dialogs/item_rows.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/levels.h"
#include "myroom/myroom_messages.h"
#include "net/packet_writer.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <charconv>

REGISTER_CLASS(FrDeleteItemDlg);

namespace {

constexpr float kRepeatDelay = 0;
constexpr float kRepeatInterval = 0.1f;
// Labels end at x 100 and values start at 110, which leaves a gap of 10 between them.
constexpr float kLabelRight = 100;
constexpr float kValueLeft = 110;
constexpr float kLevelLine = 30;
constexpr float kLevelPictureRise = 3;
constexpr float kLimitWordLeft = 170;

/// The leading decimal number of the text, as the player typed it; 0 for none.
int ParseCount(std::string_view text)
{
    // std::from_chars does not skip blanks by itself, so they are removed first.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // "12abc" gives 12 and "-3" gives -3, which is left to the callers to judge. Text without a
    // number, one with a leading plus, or a number too large for an int gives 0.
    return error == std::errc() ? count : 0;
}

void SetUpStepper(FrButton& button)
{
    button.SetRepeatDelay(kRepeatDelay);
    button.SetRepeatTimer(kRepeatInterval);
}

void DrawAligned(FrRenderer& renderer, Vec2 at, FrAlign align, std::string_view text)
{
    renderer.SetColors(kRowBlack, kWhite);
    renderer.SetStyle(FrTextStyle::Plain);
    renderer.DrawText(at, align, text);
}

} // namespace

FrDeleteItemDlg::FrDeleteItemDlg()
{
    auto on = AddEvents(this);
    on.Bind("item", m_item);
    on.Draw("item", &FrDeleteItemDlg::DrawItem);
    on.Bind("desc", m_desc);
    on.Created("warn", [](FrEdit& warning) {
        warning.Clear();
        warning.InsertText(GetLocalText(
            "나에게 필요없는 아이템들을 삭제하여 창고를 정리할 수 있습니다.\n필요없는 아이템을 삭제하시겠습니까?"_ko));
    });
    on.Bind("item_num", m_owned);
    on.Bind("num", m_count, [](FrEdit& count) { SetShownText(&count, "1"); });
    // Enter in the count field is taken and does nothing; it does not run Confirm.
    on.Enter("num", [] {});
    on.Bind("num_prev", m_minus, SetUpStepper);
    on.Click("num_prev", [this] { Step(-1); });
    on.Bind("num_next", m_plus, SetUpStepper);
    on.Click("num_next", [this] { Step(+1); });
    on.Click("check", &FrDeleteItemDlg::Confirm);
}

void FrDeleteItemDlg::SetItem(ItemTypeId id, uint32_t owned)
{
    m_itemId = id;
    m_ownedCount = owned;
    SetShownText(m_owned, FormatText("%d", owned));
    if (FrEdit* desc = m_desc) {
        // Cleared first, so an item without a description doesn't keep the text of the one before.
        desc->Clear();
        if (const DescData* text = GetGameDataTables().FindDesc(id))
            desc->InsertText(text->text.View());
    }
}

int FrDeleteItemDlg::Count() const
{
    return ParseCount(GetShownText(m_count));
}

void FrDeleteItemDlg::Step(int by)
{
    const int count = Count();
    // Each limit holds for its own direction only, so a typed count beyond the step maximum can
    // still be stepped down. The owned number is not looked at here; Confirm does that.
    if ((by < 0 && count > kDeleteCountMin) || (by > 0 && count < kDeleteCountStepMax))
        SetShownText(m_count, FormatText("%d", count + by));
}

void FrDeleteItemDlg::Confirm()
{
    const int count = Count();
    // A negative count could not pass as a large one: -1 becomes 4294967295 as unsigned and
    // exceeds what is owned. An open question blocks a second one.
    if (count < kDeleteCountMin || static_cast<uint32_t>(count) > m_ownedCount || m_question)
        return;
    m_question = CreateDialog(this, "notify_okcancel");
    if (!m_question)
        return;
    m_question->SetMessage(GetLocalText("\\c0xffff0000\\c정말 삭제하시겠습니까?"_ko));
    m_question->Open(
        [this](FrResult result) {
            // The count may have been typed anew behind the question.
            const int now = Count();
            // The question names no number, so what counts is the field at the moment of the
            // answer, and it has to pass the same limits again. If it fails, nothing is sent and
            // this dialog stays open.
            if (result != FrResult::Ok || now < kDeleteCountMin || static_cast<uint32_t>(now) > m_ownedCount)
                return;
            CPacketWriter request(ToGame::DeleteItems);
            request.WriteU32(m_itemId);
            request.WriteU32(static_cast<uint32_t>(now));
            SendPacket(request);
            // The wait begins right after the request goes out and before the dialog closes.
            Send<MR_WAIT_BEGIN>(kMyRoomActor);
            Close(FrResult::Ok);
        },
        FrOpen::kKeys);
}

void FrDeleteItemDlg::DrawItem(FrArea& area)
{
    // An item that the tables lack leaves the area empty.
    const ItemBaseData* item = GetGameDataTables().FindAny(m_itemId);
    if (!item)
        return;
    FrManager& manager = GetManager();
    FrRenderer& renderer = manager.GetRenderer();
    const Vec2 at = area.GetPosition();
    renderer.DrawImageAt(FindItemIcon(manager, *item, {"ITEMS", "ITEMS_FASHION"}), at);
    DrawAligned(renderer, at + Vec2{kLabelRight, 0}, FrAlign::Right, GetLocalText("이름:"_ko));
    DrawAligned(renderer, at + Vec2{kValueLeft, 0}, FrAlign::Left, item->name.View());
    DrawAligned(renderer, at + Vec2{kLabelRight, kLevelLine}, FrAlign::Right, GetLocalText("레벨:"_ko));
    // The level's picture sits 3 above its line of text, at 27 instead of 30.
    renderer.DrawImageAt(manager.GetImage("LEVELS", GetLevelImageName(item->RequiredLevel())),
                         at + Vec2{kValueLeft, kLevelLine - kLevelPictureRise});
    // This word means "or above" and follows the picture, so the line reads as the lowest level
    // required.
    DrawAligned(renderer, at + Vec2{kLimitWordLeft, kLevelLine}, FrAlign::Left, GetLocalText("이상"_ko));
}
