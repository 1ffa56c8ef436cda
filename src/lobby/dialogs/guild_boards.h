// Two read-only boards of guild news. The index board fetches a small feed over HTTP each time it opens and lists its
// items' titles, showing the description of the chosen one; no screen opens it, it is reached by its class name. The
// notice dialog pages through the guild notices that the lobby has already read, one at a time.
#pragma once

#include "ui/form.h"
#include "ui/window_ref.h"

#include <deque>
#include <string>

class CGuildNoticeList;
class FrButton;
class FrEdit;
class FrListBox;
struct FrListItem;

class FrGuildDlg : public FrForm {
    DECLARE_CLASS(FrGuildDlg, FrForm);

public:
    /// Where the fetched feed is kept, in the game folder.
    static constexpr std::string_view kIndexFile = "index.xml";
    /// A larger feed is not kept.
    static constexpr size_t kMaxIndexBytes = 1024 * 1024;

    struct BoardItem {
        std::string title;
        std::string description;
    };

    FrGuildDlg();

    const std::deque<BoardItem>& GetItems() const { return m_items; }

protected:
    void OnOpen() override;

private:
    /// Replaces the kept feed with the server's, when the whole of it arrives.
    static void FetchIndex();
    /// Adds a row for each item of the kept feed.
    void ReadIndex();
    void Choose(FrListItem* row);
    void DrawRow(FrListBox& list, const FrListItem& row) const;

    WindowRef<FrListBox> m_board;
    WindowRef<FrEdit> m_view;
    std::deque<BoardItem> m_items;
};

class FrGuildNoticeDlg : public FrForm {
    DECLARE_CLASS(FrGuildNoticeDlg, FrForm);

public:
    static constexpr uint32_t kNoArticle = 0xFFFFFFFF;

    FrGuildNoticeDlg();

    /// The list stays the lobby's, and must outlive the dialog.
    void SetNoticeList(const CGuildNoticeList* list, uint32_t article);
    void ShowPrevArticle();
    void ShowNextArticle();
    uint32_t GetCurrentArticle() const { return m_current; }

private:
    void ShowArticle(uint32_t article);

    WindowRef<FrButton> m_close;
    WindowRef<FrEdit> m_index;
    WindowRef<FrEdit> m_article;
    WindowRef<FrButton> m_prev;
    WindowRef<FrButton> m_next;
    const CGuildNoticeList* m_notices = nullptr;
    uint32_t m_current = kNoArticle;
};
