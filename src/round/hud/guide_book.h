// The caddie's guide book: a picture book of playing tips that the player opens in a round with the main form's
// caddie book button. Its pages are the pictures "chapter_page.tga" of the pack "tipbook_ephemeral.bres", in up to
// nine chapters; "prev" and "next" leaf through them and the nine tip buttons jump to a chapter's first page.
// `CGuideBook` ("GuideBook") opens and closes the form `FrGuideBookDlg`.
#pragma once

#include "task/task_main.h"
#include "ui/form.h"
#include "ui/window_ref.h"

#include <array>
#include <memory>

class FrArea;
class FrButton;
class VSprite;

class FrGuideBookDlg : public FrForm {
    DECLARE_CLASS(FrGuideBookDlg, FrForm);

public:
    static constexpr int kChapters = 9;

    FrGuideBookDlg();
    ~FrGuideBookDlg() override;

    /// The chapter's first page; "prev" is enabled from chapter 2 on.
    void ShowChapter(int chapter);
    void PreviousPage();
    void NextPage();

    int Chapter() const { return m_chapter; }
    int Page() const { return m_page; }
    const VSprite* PageSprite() const { return m_sprite.get(); }
    /// Whether the page's picture is in the pack.
    static bool PageExists(int chapter, int page);

private:
    /// The page, in place of the shown one; false when it is not in the pack.
    bool Load(int chapter, int page);
    void SelectTip(int chapter);
    void DrawPage(FrArea& content);

    int m_chapter = 1;
    int m_page = 1;
    WindowRef<FrArea> m_content;
    WindowRef<FrButton> m_prev, m_next;
    std::array<WindowRef<FrButton>, kChapters> m_tips;
    std::unique_ptr<VSprite> m_sprite;
};

class CGuideBook : public CTaskMain {
    DECLARE_CLASS(CGuideBook, CTaskMain);

public:
    static constexpr int kLayer = 4;

    CGuideBook();
    ~CGuideBook() override;

    void OnMessage(const ActorMessage& message) override;

    bool IsOpen() const { return static_cast<bool>(m_form); }
    FrGuideBookDlg* Form() { return m_form; }

private:
    void Open();
    void OnClosed();

    WindowRef<FrGuideBookDlg> m_form;
};
