#include "lobby/dialogs/mail_box_dialog.h"

#include "base/encoding.h"
#include "base/object_factory.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "lobby/core/lobby_calls.h"
#include "net/packet_kinds.h"
#include "net/packet_writer.h"
#include "ui/controls/list_rows.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

REGISTER_CLASS_WITH(FrMailBoxDlg, CGameInfo);

namespace {

constexpr uint32_t kAnsweredColour = 0xFF808080;

// From a row's corner.
constexpr Rect kSelection{5, 0, 560, 20};
constexpr Vec2 kSender{5, 3};
constexpr float kSenderWidth = 105;
constexpr Vec2 kText{115, 3};
constexpr Vec2 kSentAt{468, 3};

MailEntry* NoteOf(const FrListItem* row)
{
    return row ? row->data.AsPointer<MailEntry>() : nullptr;
}

FrMailBoxDlg* g_open = nullptr;

} // namespace

void SendNote(std::string_view loginName, std::string_view text)
{
    CPacketWriter packet(ToGame::Friends);
    packet.Write(FriendRequest::Note);
    packet.WriteString(loginName);
    packet.WriteString(text);
    packet.WriteU8(0);
    SendPacket(packet);
}

FrMailBoxDlg::FrMailBoxDlg(CGameInfo& game) : m_game(game)
{
    auto on = AddEvents(this);
    on.Click("cancel", &FrMailBoxDlg::AskToClose);
    on.Bind("note", m_list, &FrMailBoxDlg::SetUpList);
    on.Draw("note", &FrMailBoxDlg::DrawNote);
    on.Click("note", &FrMailBoxDlg::SelectHovered);
    on.RightClick("note", &FrMailBoxDlg::Reply);
    on.DoubleClick("note", &FrMailBoxDlg::Reply);
    g_open = this;
}

FrMailBoxDlg::~FrMailBoxDlg()
{
    if (g_open == this)
        g_open = nullptr;
}

FrMailBoxDlg* FrMailBoxDlg::FindOpen()
{
    return g_open && !g_open->IsClosing() ? g_open : nullptr;
}

void FrMailBoxDlg::SetUpList(FrListBox& list)
{
    list.SetRightButton(true);
    list.SetWheelTarget();
    ListNotes();
}

void FrMailBoxDlg::DropNotes()
{
    m_reply.Close(FrResult::Cancel);
    m_reply = nullptr;
    m_selected = nullptr;
    if (m_list)
        m_list->Clear();
}

void FrMailBoxDlg::ListNotes()
{
    if (!m_list)
        return;
    for (MailEntry& note : m_game.social.mail)
        m_list->AddItem(&note);
}

void FrMailBoxDlg::DrawNote(const FrListBox& list, const FrListItem& row) const
{
    const MailEntry* note = NoteOf(&row);
    if (!note)
        return;
    const Vec2 corner = row.Position();
    if (note == m_selected)
        DrawSelectionBar(list, kSelection.Moved(corner));

    FrRenderer& renderer = list.GetRenderer();
    renderer.SetStyle(FrTextStyle::Plain);
    renderer.SetColors(note->replied ? kAnsweredColour : kBlack, kWhite);
    FrManager& manager = list.GetManager();
    manager.DrawText(corner + kSender, FrAlign::Left, note->senderNickname.View(), kSenderWidth);
    manager.DrawText(corner + kText, FrAlign::Left, note->text.View());
    manager.DrawText(corner + kSentAt, FrAlign::Left, note->sentAt.View());
}

void FrMailBoxDlg::SelectHovered(const FrListBox& list)
{
    if (MailEntry* note = NoteOf(list.GetHoveredItem()))
        m_selected = note;
}

void FrMailBoxDlg::Reply(const FrListBox& list)
{
    MailEntry* note = NoteOf(list.GetHoveredItem());
    if (!note)
        return;
    m_selected = note;
    if (note->replied)
        return;
    if (m_game.user.stats.zel < kNotePostage)
        return TellLobby<LM_NOTIFY>(FormatLocal("쪽지를 보내기 위해서는 %d젤이 필요합니다."_ko, kNotePostage));
    if (m_reply)
        return;

    m_reply = CreateDialog<FrNoteDlg>(this, "note");
    if (!m_reply)
        return;
    m_reply->Setup(note->senderNickname.View(), note->text.View());
    // The reply is modal, so the box keeps its notes until it closes.
    m_reply->Open(
        [note](FrResult result, FrForm& form) {
            if (result == FrResult::Ok) {
                note->replied = 1;
                SendNote(note->senderLoginName.View(), static_cast<FrNoteDlg&>(form).GetMessageText());
            }
        },
        FrOpen::kEscapeCancels);
}

void FrMailBoxDlg::AskToClose()
{
    if (FrForm* question = CreateDialog(this, "notify_yesno")) {
        question->SetMessage(GetLocalText("쪽지함을 닫으면 쪽지가 모두 사라집니다.\n쪽지함을 닫으시겠습니까?"_ko));
        question->Open({this, &FrMailBoxDlg::OnCloseAnswered}, FrOpen::kNone);
    }
}

void FrMailBoxDlg::OnCloseAnswered(FrResult answer)
{
    if (answer != FrResult::Ok)
        return;
    // The rows point into the mail list, so they go first.
    DropNotes();
    m_game.social.mail.clear();
    Close(FrResult::Cancel);
}
