/*
 * Shows guild news in two dialogs. The first downloads an RSS index into a file, reads its items
 * back from there and shows the description of the chosen row. The second pages through a list of
 * notices that it is given and does not own; each way of turning a page ends in ShowArticle, which
 * checks the range and keeps the buttons in step.
 */
#include "lobby/dialogs/guild_boards.h"

#include "base/encoding.h"
#include "base/format.h"
#include "base/object_factory.h"
#include "base/xml/xml.h"
#include "community/guild_news.h"
#include "engine/core/text/local_text.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_rows.h"
#include "ui/controls/scroll_bar.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <algorithm>

REGISTER_CLASS(FrGuildDlg);
REGISTER_CLASS(FrGuildNoticeDlg);

namespace {

constexpr std::string_view kBoardUrlKey = "guild_board_url";
constexpr std::string_view kNoBoardUrl = "about:blank";
constexpr std::string_view kAgent = "cHttp DownLoad";
constexpr float kSelectionInset = 4;
constexpr float kSelectionHeight = 16;

// Takes the text of the child's first node, so markup that follows inside the element is not
// included.
std::string ChildText(pugi::xml_node parent, const char* name)
{
    return XmlText(parent.child(name).first_child());
}

} // namespace

FrGuildDlg::FrGuildDlg()
{
    auto on = AddEvents(this);
    on.Bind("board", m_board);
    on.Press("board", [this](FrListBox& board) { Choose(board.GetHoveredItem()); });
    on.Draw("board", &FrGuildDlg::DrawRow);
    on.Click("board", [] {});
    on.Bind("view", m_view);
    on.Click("view", [] {});
}

void FrGuildDlg::OnOpen()
{
    if (FrListBox* board = m_board) {
        // The order matters: the file is fetched before it is read, and a row can be chosen only
        // once the list is filled.
        FetchIndex();
        ReadIndex();
        Choose(board->GetItem(0));
    }
    FrForm::OnOpen();
}

void FrGuildDlg::FetchIndex()
{
    // The default has neither of the two prefixes, so a missing setting ends here as well, and
    // ReadIndex makes do with a file that is already there.
    const std::string url = Settings::Get(kBoardUrlKey, kNoBoardUrl);
    if (!url.starts_with("http://") && !url.starts_with("https://"))
        return; // not set: nothing is fetched
    Bytes body;
    HttpRequest request;
    request.url = url;
    request.agent = kAgent;
    request.onData = [&body](ByteSpan piece) {
        // Tested before the piece is added, so the body never grows beyond the limit, however much
        // the server sends.
        if (body.size() + piece.size() > kMaxIndexBytes)
            return false;
        body.insert(body.end(), piece.begin(), piece.end());
        return true;
    };
    // The file is replaced only after a successful request; a failed one leaves the former index
    // to be read.
    if (HttpGet(request))
        WriteWholeFile(kIndexFile, body);
}

void FrGuildDlg::ReadIndex()
{
    std::optional<Bytes> bytes = ReadWholeFile(kIndexFile);
    FrListBox* board = m_board;
    if (!bytes || !board)
        return;
    XmlFault fault;
    const std::unique_ptr<XmlDocument> document = XmlDocument::Parse(AsText(*bytes), fault);
    // An index that cannot be parsed is logged and leaves the list without new rows.
    if (!document) {
        Log("%s: %s", kIndexFile, fault.Describe());
        return;
    }
    const pugi::xml_node channel = document->Child("rss").child("channel");
    for (pugi::xml_node item = channel.child("item"); item; item = item.next_sibling("item")) {
        m_items.push_back({ChildText(item, "title"), ChildText(item, "description")});
        // The row points to the stored item, so m_items has to keep its elements in place while it
        // grows and for as long as the rows exist.
        board->AddItem(&m_items.back());
    }
}

void FrGuildDlg::Choose(FrListItem* row)
{
    FrListBox* board = m_board;
    if (!board)
        return;
    // No row, as when the press hits none, takes the selection away but leaves the description in
    // view.
    if (!row) {
        if (FrListItem* selected = board->GetCurrentItem())
            board->Unselect(selected);
        return;
    }
    board->Select(row);
    if (FrEdit* view = m_view) {
        view->Clear();
        if (const BoardItem* item = EntryOf<BoardItem>(row))
            view->InsertText(item->description);
    }
}

void FrGuildDlg::DrawRow(FrListBox& list, const FrListItem& row) const
{
    const BoardItem* item = EntryOf<BoardItem>(&row);
    if (!item)
        return;
    // Being the current item is not enough for the bar; the row must also still be marked as
    // selected.
    if (&row == list.GetCurrentItem() && row.selected)
        DrawSelectionBar(list, {row.x + kSelectionInset, row.y, list.GetScreenRect().width, kSelectionHeight});
    // Set after the bar has been drawn, right before the text that uses it.
    SetRowPen(list, row.hovered, kBlack);
    list.GetManager().DrawText(row.Position(), FrAlign::Left, item->title, kAnyWidth);
}

FrGuildNoticeDlg::FrGuildNoticeDlg()
{
    auto on = AddEvents(this);
    on.Bind("close", m_close);
    on.Bind("index", m_index);
    on.Bind("article", m_article);
    on.Bind("prev", m_prev);
    on.Bind("next", m_next);
    on.Click("close", [this] { Close(FrResult::None, true); });
    on.Click("prev", &FrGuildNoticeDlg::ShowPrevArticle);
    on.Click("next", &FrGuildNoticeDlg::ShowNextArticle);
}

void FrGuildNoticeDlg::SetNoticeList(const CGuildNoticeList* list, uint32_t article)
{
    if (!list)
        return;
    // Only the pointer is kept, so the list has to outlive its use here. A null list leaves the
    // former one in place.
    m_notices = list;
    ShowArticle(article);
}

void FrGuildNoticeDlg::ShowPrevArticle()
{
    // From article 0 this asks for 4294967295, which ShowArticle turns down as out of range. The
    // focus goes to the text in either case.
    ShowArticle(m_current - 1);
    if (FrEdit* article = m_article)
        article->SetFocus();
}

void FrGuildNoticeDlg::ShowNextArticle()
{
    ShowArticle(m_current + 1);
    if (FrEdit* article = m_article)
        article->SetFocus();
}

void FrGuildNoticeDlg::ShowArticle(uint32_t article)
{
    FrEdit* view = m_article;
    FrEdit* index = m_index;
    // The index field is optional, but without one of the others nothing is shown.
    if (!m_notices || !m_close || !view || !m_prev || !m_next)
        return;
    // A negative count is taken as 0; converted directly it would become a huge number and let any
    // article pass.
    const auto count = static_cast<uint32_t>(std::max(m_notices->GetCount(), 0));
    if (count == 0) {
        if (index)
            index->Clear();
        view->AppendText(GetLocalText("길드 공지사항을 얻어오지 못했습니다."_ko));
        m_prev.Show(false);
        m_next.Show(false);
        return;
    }
    // Unsigned, so the article before the first one is never shown.
    if (article >= count || article == m_current)
        return;
    const GuildNotice* notice = m_notices->GetAt(static_cast<int>(article));
    // Up to here nothing has been altered, so a notice that cannot be found leaves the shown
    // article, its number and the buttons as they were.
    if (!notice)
        return;
    m_current = article;
    // Of 3 notices, article 0 disables "prev" and article 2 disables "next", since 2 + 1 = 3. A
    // single notice disables both.
    m_prev.Enable(article != 0);
    m_next.Enable(article + 1 != count);
    if (index) {
        index->Clear();
        index->SetLineText(1, FormatText("%d / %d", article + 1, count));
    }
    // Works on a copy, as the notice belongs to the list. Each semicolon in it stands for a line
    // break.
    std::string content = notice->content;
    std::replace(content.begin(), content.end(), ';', '\n');
    view->Clear();
    view->InsertText("\\cT\\c\\c0xffff0000\\c" + notice->title + "\\c0xff000000\\c");
    view->InsertText("\\cT\\c" + notice->userId + " / " + notice->regDate);
    view->InsertText("\n\\cN\\c" + content);
    // Comes after the new text is in, so that the scroll position of the former article does not
    // carry over.
    view->GetScrollBar().Reset();
}
