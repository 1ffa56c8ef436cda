/*
 * Wires the note form's named controls to window references, fills them in Setup and hands the
 * written text back through GetMessageText. Enter in an enabled note edit runs OnOK, which refuses
 * an empty note with a notice in the lobby and otherwise lets FrForm close the form. The note
 * itself is not sent from here.
 */
#include "dialogs/note_dialog.h"

#include "base/encoding.h"
#include "base/object_factory.h"
#include "engine/core/text/local_format.h"
#include "gamedata/records/social_records.h"
#include "task/messages/lobby_messages.h"
#include "ui/controls/area.h"
#include "ui/controls/edit.h"
#include "ui/controls/static.h"

REGISTER_CLASS(FrNoteDlg);

namespace {

/// A quote takes room above the note.
constexpr float kQuoteDrop = 30;

} // namespace

FrNoteDlg::FrNoteDlg()
{
    auto on = AddEvents(this);
    on.Bind("paid", m_stamp);
    on.Bind("nick", m_addressee);
    on.Bind("snick", m_addresseeLabel);
    on.Bind("received", m_quoted);
    on.Bind("sreceived", m_quotedLabel);
    on.Bind("note", m_note);
    on.Bind("snote", m_noteLabel);
    on.Enter("note", [this](FrEdit& edit) {
        if (edit.IsEnabled())
            OnOK();
        return false;
    });
}

void FrNoteDlg::Setup(std::string_view addressee, std::optional<std::string_view> quoted)
{
    if (m_addressee)
        m_addressee->SetLineText(1, addressee);
    if (quoted) {
        if (m_quoted)
            m_quoted->SetLineText(1, *quoted);
        // Label and edit both move 30 down, from y 100 to 130 for instance, to clear the quote.
        // The move is relative, so a second call with a quote would shift them again.
        for (FrWnd* below : {static_cast<FrWnd*>(m_note.Get()), static_cast<FrWnd*>(m_noteLabel.Get())})
            if (below)
                below->SetPosition(below->GetPosition() + Vec2{0, kQuoteDrop});
    } else {
        m_quoted.Show(false);
        m_quotedLabel.Show(false);
        m_stamp.Show(false);
    }
    if (GetMessageLabel() || GetMessageEdit())
        SetMessage(FormatLocal("쪽지를 보내면 우표값으로 %d젤이 소비됩니다."_ko, kNotePostage));
}

std::string FrNoteDlg::GetMessageText() const
{
    return m_note ? m_note->GetLineText(1) : std::string();
}

bool FrNoteDlg::OnOK()
{
    if (IsClosing())
        return false; // one note, one stamp
    if (GetMessageText().empty()) {
        Send<LM_NOTIFY>(kLobbyActor, GetLocalText("쪽지 내용을 입력해주세요."_ko));
        return false;
    }
    return FrForm::OnOK();
}
