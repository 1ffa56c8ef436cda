/*
 * Leafs through picture pages that are found by asking the pack for a file name, with no stored
 * page count. CGuideBook turns actor messages into opening, closing and querying one dialog, whose
 * reference Open sets and OnClosed clears. In the dialog the button handlers go through Load,
 * which replaces the sprite that DrawPage paints and, on success, the chapter and page numbers the
 * next turn starts from. The handlers also update the buttons themselves, so a new way of turning
 * pages must do that too.
 */
#include "round/hud/guide_book.h"

#include "app/app_state.h"
#include "base/format.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "round/data/guide_book_messages.h"
#include "task/actor_registry.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"
#include "ui/events/event_table.h"
#include "ui/ui.h"

#include <cmath>

REGISTER_ACTOR(CGuideBook);
REGISTER_CLASS(FrGuideBookDlg);

namespace {

constexpr std::string_view kLayout = "guide_book";
constexpr uint32_t kProbePage = 0x80000000;

std::string PageName(int chapter, int page)
{
    // Chapter 2, page 3 gives "2_3.tga?tipbook_ephemeral.bres", with the pack's name after the
    // question mark.
    return FormatText("%d_%d.tga?tipbook_ephemeral.bres", chapter, page);
}

} // namespace

FrGuideBookDlg::FrGuideBookDlg()
{
    auto on = AddEvents(this);
    on.Bind("content", m_content);
    on.Draw("content", [this](FrArea& content) { DrawPage(content); });
    on.Bind("prev", m_prev, [this](FrButton& button) {
        button.Enable(false);
        Load(1, 1);
    });
    on.Click("prev", [this] { PreviousPage(); });
    on.Bind("next", m_next);
    on.Click("next", [this] { NextPage(); });
    for (int n = 1; n <= kChapters; ++n) {
        const std::string name = FormatText("tip%d", n);
        if (n == 1)
            on.Bind(name, m_tips[0], [](FrButton& button) { button.SetSelected(true); });
        else
            on.Bind(name, m_tips[static_cast<size_t>(n - 1)]);
        on.Click(name, [this, n] { ShowChapter(n); });
    }
}

FrGuideBookDlg::~FrGuideBookDlg() = default;

bool FrGuideBookDlg::PageExists(int chapter, int page)
{
    // Tests by creating the sprite and dropping it at once, which leaves the shown page alone.
    return HasResources() && Resources().CreateSprite(PageName(chapter, page), kProbePage) != nullptr;
}

bool FrGuideBookDlg::Load(int chapter, int page)
{
    // The old picture goes first, so a failed load leaves no sprite while m_chapter and m_page
    // still name the former page.
    m_sprite.reset();
    if (!HasResources())
        return false;
    m_sprite = Resources().CreateSprite(PageName(chapter, page), kProbePage);
    if (!m_sprite)
        return false;
    m_chapter = chapter;
    m_page = page;
    return true;
}

void FrGuideBookDlg::SelectTip(int chapter)
{
    for (int n = 1; n <= kChapters; ++n)
        if (FrButton* tip = m_tips[static_cast<size_t>(n - 1)])
            tip->SetSelected(n == chapter);
}

void FrGuideBookDlg::ShowChapter(int chapter)
{
    m_prev.Enable(chapter > 1);
    for (int n = 1; n <= kChapters; ++n)
        if (FrButton* tip = m_tips[static_cast<size_t>(n - 1)]; tip && n != chapter)
            tip->SetSelected(false);
    // A jump may come from the last page, where "next" was switched off.
    if (Load(chapter, 1))
        m_next.Enable(true);
}

void FrGuideBookDlg::PreviousPage()
{
    int chapter = m_chapter, page = m_page - 1;
    while (page < 1) {
        if (--chapter < 1)
            return;
        // Counts up to the last page of the chapter before: from 3_1, with 2_1 to 2_4 in the pack,
        // it lands on 2_4. A chapter without a first page gives 0, and the outer loop goes back
        // one more.
        page = 1;
        while (PageExists(chapter, page + 1))
            ++page;
        if (!PageExists(chapter, page))
            page = 0;
    }
    const int oldChapter = m_chapter, oldPage = m_page;
    while (page >= 1 && !Load(chapter, page))
        --page;
    if (page < 1) {
        // The failed attempts dropped the sprite, so the former page has to be loaded again.
        Load(oldChapter, oldPage);
        return;
    }
    m_next.Enable(true);
    SelectTip(chapter);
    if (chapter == 1 && page == 1)
        m_prev.Enable(false);
}

void FrGuideBookDlg::NextPage()
{
    const int chapter = m_chapter, page = m_page;
    // Checked before loading, because Load would drop the shown picture even when the next one is
    // missing.
    if (PageExists(chapter, page + 1) && Load(chapter, page + 1)) {
        m_prev.Enable(true);
        return;
    }
    if (chapter < kChapters && PageExists(chapter + 1, 1) && Load(chapter + 1, 1)) {
        m_prev.Enable(true);
        SelectTip(chapter + 1);
        return;
    }
    // Nothing follows: the last page stays on show, and the button goes off with this click, not
    // on arrival at the page.
    m_next.Enable(false);
}

void FrGuideBookDlg::DrawPage(FrArea& content)
{
    VRenderView* view = GetAppState().mainView;
    if (!m_sprite || !view)
        return;
    // Centred in the content area where it stands on the screen, wherever the form has been placed.
    const Rect area = content.GetScreenRect();
    const float width = static_cast<float>(m_sprite->ImageWidth());
    const float height = static_cast<float>(m_sprite->ImageHeight());
    // Truncation keeps the picture on whole pixels: a page 300 wide in an area 400 wide at x 100
    // gives 150.5, hence 150.
    const float x = std::trunc(area.x + (area.width - width + 1) * 0.5f);
    const float y = std::trunc(area.y + (area.height - height + 1) * 0.5f);
    m_sprite->Draw(*view, {0, 0, 1, 1}, {x, y, width, height});
}

CGuideBook::CGuideBook()
{
    m_layer = kLayer;
}

CGuideBook::~CGuideBook()
{
    m_form.Close(FrResult::Ok);
}

void CGuideBook::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case GBM_OPEN: Open(); break;
    case GBM_CLOSE: m_form.Close(FrResult::Ok); break;
    case GBM_IS_OPEN:
        if (uint8_t* open = message.p1.AsPointer<uint8_t>())
            *open = IsOpen() ? 1 : 0;
        break;
    default: CTaskMain::OnMessage(message); break;
    }
}

void CGuideBook::Open()
{
    if (m_form)
        return;
    FrGuideBookDlg* form = CreateDialog<FrGuideBookDlg>(this, kLayout);
    if (!form)
        return;
    m_form = form;
    form->SetDraggable(false);
    form->Open([this] { OnClosed(); }, FrOpen::kEscapeCancels);
}

void CGuideBook::OnClosed()
{
    // Open returns early while this is set, so it has to be cleared before the book can be opened
    // again.
    m_form = nullptr;
}
