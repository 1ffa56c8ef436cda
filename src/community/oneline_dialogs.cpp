/*
 * Walks a player through buying a line, with the board object as the store between the steps.
 * Request checks the typed text, keeps it on the board and asks the server for a place; TakeQueue
 * stores the server's answer there. The check-out form then reads those figures, and Buy sends the
 * kept text. The functions that can refuse return the message to show, and nullopt when there is
 * nothing to report.
 */
#include "community/oneline_dialogs.h"

#include "base/encoding.h"
#include "base/format.h"
#include "base/object_factory.h"
#include "community/chat/chat_filter.h"
#include "community/emoticon_dialog.h"
#include "community/oneline_board.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "net/packet_writer.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"
#include "ui/text_input/edit_buffer.h"

REGISTER_CLASS(FrOnelineReqDlg);
// This form's constructor takes a CGameInfo, so its registration names that type.
REGISTER_CLASS_WITH(FrOnelineReqChkOutDlg, CGameInfo);

namespace {

/// The chooser opens this far left of and above the emoticon button.
constexpr Vec2 kEmoticonsFromButton{200, 260};
constexpr int kMsPerMinute = 60'000;

// Signed, so that the price can be taken off and a negative result clamped to 0.
int OwnCookies(const CGameInfo& game)
{
    return static_cast<int>(game.user.stats.cookies);
}

} // namespace

// The handlers fill the control references, which are null until then; the methods that use the
// language picture, the edit's text or the emoticon button test for that.
FrOnelineReqDlg::FrOnelineReqDlg()
{
    auto on = AddEvents(this);
    on.Created("explain", [this](FrEdit& text) { FillExplanation(text); });
    on.Bind("chatinput", m_input, [](FrEdit& edit) { edit.SetFocus(); });
    on.Bind("emoticon", m_emoticonButton);
    on.Click("emoticon", [this] { OpenEmoticons(); });
    on.Bind("language", m_language, [this](FrArea&) { SetLanguage(IsEnglishInput()); });
}

FrOnelineReqDlg::~FrOnelineReqDlg() = default;

void FrOnelineReqDlg::FillExplanation(FrEdit& text)
{
    const auto local = [](std::string_view source) { return std::string(GetLocalText(source)); };
    text.AppendText(local("\\c0xff000000,t\\c전광판 소개\\c0xff000000,n\\c"_ko));
    text.InsertText(local("- 게임 내에서 유저간 소식을 전할 수 있는 광고입니다."_ko), true);
    // Translated first and formatted afterwards, so a translation has to keep the %d for the
    // price.
    text.InsertText(FormatText(local("- 전광판에 글 등록 시 %d쿠키가 소비됩니다."_ko), OneLine::kPriceCookies), true);
    text.InsertText(local("- 한글 기본으로 최대 20자까지 쓰기가 가능합니다."_ko), true);
    text.AppendText(local(" "));
    text.AppendText(local("\\c0xff000000,t\\c전광판 신청\\c0xff000000,n\\c"_ko));
    text.AppendText(local("\\c0xffff0000\\c*주의"_ko));
    text.InsertText(local("- 전광판 신청이 완료된 글은 수정, 취소가 불가능합니다."_ko), true);
    text.AppendText(local("- 음란글, 욕설, 상업적 광고를 올릴 시 게임내 제재를 "_ko));
    text.AppendText(local("  받을 수 있습니다.\\c0xff000000\\c"_ko));
}

void FrOnelineReqDlg::SetLanguage(bool english)
{
    if (m_language)
        m_language->SetImage(english ? "chat_eng" : "chat_kor");
}

std::string FrOnelineReqDlg::GetText() const
{
    return m_input ? m_input->GetLineText(1) : std::string();
}

void FrOnelineReqDlg::OpenEmoticons()
{
    // A click while the chooser is open does nothing; OnEmoticonClosed clears the reference and so
    // allows the next one.
    if (!m_emoticonButton || m_emoticons)
        return;
    FrEmoticonDlg* dialog = CreateDialog<FrEmoticonDlg>(&GetManager(), this, FrEmoticonDlg::kLayout);
    if (!dialog)
        return;
    // Stored before OpenAt, which is handed the callback that clears it.
    m_emoticons = dialog;
    // With the button at (500, 400) the chooser opens at (300, 140).
    dialog->OpenAt({this, &FrOnelineReqDlg::OnEmoticonClosed}, m_emoticonButton->GetPosition() - kEmoticonsFromButton,
                   FrOpen::kKeys);
}

bool FrOnelineReqDlg::OnEmoticonClosed(FrResult result, FrForm& form)
{
    InsertChosenEmoticon(result, form, m_input);
    m_emoticons = nullptr;
    return true;
}

FrOnelineReqChkOutDlg::FrOnelineReqChkOutDlg(CGameInfo& game) : m_game(game)
{
    auto on = AddEvents(this);
    on.Created("explain", &FrOnelineReqChkOutDlg::FillExplanation);
    // Compared once, when the button is created: 5 cookies enable it, 4 do not.
    on.Created("yes", [this](FrButton& yes) { yes.Enable(OwnCookies(m_game) >= OneLine::kPriceCookies); });
}

// The figures are read once, as the text is filled in, so TakeQueue has to store them before this
// form is created. Without a board both count as 0.
void FrOnelineReqChkOutDlg::FillExplanation(FrEdit& text) const
{
    const auto local = [](std::string_view source) { return std::string(GetLocalText(source)); };
    const COneLineBoard* board = COneLineBoard::Find();
    const int waiting = board ? board->GetWaitingCount() : 0;
    // Whole minutes, rounded down: 150,000 ms shows 2, and less than a minute shows 0.
    const auto minutes = static_cast<int>((board ? board->GetWaitingTime() : 0) / kMsPerMinute);
    const int cookies = OwnCookies(m_game);
    text.AppendText(FormatText(local("전광판 신청을 하시면 \\c0xffff0000,t\\c%d쿠키\\c0xff000000,n\\c가 소비되며, "_ko),
                               OneLine::kPriceCookies));
    text.InsertText(FormatText(local("현재 %d명의 대기자가 있어 약 %d분뒤에 표시됩니다."_ko), waiting, minutes), true);
    text.AppendText(local("계속 진행하시겠습니까?"_ko));
    text.AppendText(local(" "));
    text.AppendText(
        FormatText(local("     \\c0xff000000,t\\c결제할 쿠키\\c0xff000000,n\\c:     %d"_ko), OneLine::kPriceCookies));
    text.AppendText(FormatText(local("     \\c0xff000000,t\\c보유한 쿠키\\c0xff000000,n\\c:     %d"_ko), cookies));
    // With 3 cookies this shows 0 instead of -2.
    text.AppendText(FormatText(local("        \\c0xff000000,t\\c남는 쿠키\\c0xff000000,n\\c:     %d"_ko),
                               std::max(cookies - OneLine::kPriceCookies, 0)));
}

// The word check comes before the test for empty text and is skipped when the game has no filter.
// The packet carries no text: the line waits on the board until Buy sends it.
std::optional<std::string> OneLine::Request(const CGameInfo& game, std::string text)
{
    const IChatFilter* filter = game.GetChatFilter();
    if (filter && filter->HasNickWord(text))
        return std::string(GetLocalText("적당하지않은 단어가 포함되었습니다."_ko));
    if (text.empty())
        return std::string(GetLocalText("보낼 내용이 없습니다."_ko));
    if (COneLineBoard* board = COneLineBoard::Find())
        board->SetRequestText(std::move(text));
    SendPacket(CPacketWriter(ToGame::ReserveOneLine));
    return std::nullopt;
}

// The cast gives null for a form of another class. A result of nullopt covers both a request that
// was sent and a form that asked for nothing, so callers can't tell the two apart by it.
std::optional<std::string> OneLine::TakeRequest(const CGameInfo& game, FrResult result, const FrForm& form)
{
    const auto* request = dynamic_cast<const FrOnelineReqDlg*>(&form);
    return result == FrResult::Ok && request ? Request(game, request->GetText()) : std::nullopt;
}

std::optional<std::string> OneLine::TakeQueue(uint32_t waiting, uint32_t waitingMs)
{
    if (COneLineBoard* board = COneLineBoard::Find()) {
        // The board keeps an int, so larger counts are capped before the conversion instead of
        // turning negative.
        board->SetWaitingCount(static_cast<int>(std::min<uint32_t>(waiting, INT32_MAX)));
        board->SetWaitingTime(waitingMs);
    }
    // Checked after storing, so the board has the new figures even when the queue is full. 1023
    // waiting lines still pass; 1024 are refused.
    if (waiting >= kMostWaiting)
        return std::string(GetLocalText("현재 예약된 메시지가 너무 많습니다. \n잠시후에 다시 해주십시오."_ko));
    return std::nullopt;
}

// Reads the text back without clearing it, so it stays on the board until the next request
// replaces it.
void OneLine::Buy()
{
    const COneLineBoard* board = COneLineBoard::Find();
    CPacketWriter packet(ToGame::PostOneLine);
    packet.WriteString(board ? board->GetRequestText() : std::string());
    SendPacket(packet);
}
