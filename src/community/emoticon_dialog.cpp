/*
 * Fills a list with one row for each emoticon in the UI manager's table and turns the row the user
 * settles on into a text code. Each row carries only its table index; drawing, caption and code
 * are all worked out from that index and the Shift keys as they are at that moment. A click and
 * the form's OK both store the code in the dialog before it closes, and the free functions at the
 * top then carry it into the opener's edit.
 */
#include "community/emoticon_dialog.h"

#include "app/app_state.h"
#include "app/input/input_map.h"
#include "base/object_factory.h"
#include "engine/core/fonts/glyph_font.h"
#include "engine/core/text/local_text.h"
#include "platform/clock.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_box.h"
#include "ui/controls/skin_frame.h"
#include "ui/desktop.h"
#include "ui/manager.h"
#include "ui/render/emoticon_renderer.h"
#include "ui/text_input/edit_buffer.h"

REGISTER_CLASS(FrEmoticonDlg);

namespace {

/// The current item is drawn this much larger on every side.
constexpr float kHighlightGrowth = 3.0f;

// Null without a UI manager and also for an empty table, so a caller that gets a pointer can count
// on at least one emoticon. The table belongs to the manager.
FrEmoticonRenderer* Table()
{
    FrManager* manager = GetUIManager();
    return manager && manager->GetEmoticonRenderer().GetCount() > 0 ? &manager->GetEmoticonRenderer() : nullptr;
}

/// The item under the pointer or the arrow keys, else the one last pressed.
const FrListItem* PointedItem(const FrListBox& list)
{
    return list.GetHoveredItem() ? list.GetHoveredItem() : list.GetCurrentItem();
}

// The index is the integer that FillList stored in the row; a row with other data counts as having
// no emoticon.
int IndexOf(const FrListItem& row)
{
    return row.data.IsInteger() ? row.data.AsInt() : FrEmoticonRenderer::kNoEmoticon;
}

} // namespace

// With untranslated brackets, "smile" gives "(smile)", or "(-smile)" when mirrored. The three
// translated pieces are looked up at the first call and kept for the life of the process.
std::string EmoticonCode(std::string_view name, bool mirrored)
{
    static const std::string opener(GetLocalText("("));
    static const std::string mirror(GetLocalText("-"));
    static const std::string closer(GetLocalText(")"));
    if (name.empty())
        return {};
    std::string code = opener + (mirrored ? mirror : std::string()) + std::string(name) + closer;
    // Leaves room for an end within kCodeBytes: the code has at most 63 bytes, counted as bytes
    // and not as characters.
    if (code.size() >= FrEmoticonDlg::kCodeBytes)
        code.resize(FrEmoticonDlg::kCodeBytes - 1);
    return code;
}

bool IsEmoticonDialogOpen()
{
    const FrManager* manager = GetUIManager();
    const FrDesktop* desktop = manager ? manager->GetDesktop() : nullptr;
    return desktop && desktop->FindChild(FrEmoticonDlg::kLayout);
}

bool IsShiftHeld()
{
    const CInputMap* input = CInputMap::Find();
    return input && (input->IsDown("LSHIFT", false) || input->IsDown("RSHIFT", false));
}

// Builds the whole new line first and sets it only if it fits, so a code goes in complete or not
// at all. Text still being composed becomes part of the line, in front of the code.
void InsertEmoticonCode(FrEdit& edit, std::string_view code)
{
    const FrTextParts& parts = edit.GetParts();
    const std::string joined = parts.beforeCaret + parts.composition + std::string(code) + parts.afterCaret;
    // Measured as the edit buffer measures what is typed.
    const FrEditBuffer* buffer = GetEditBuffer();
    const VGlyphFont* font = buffer ? buffer->GetFont() : nullptr;
    // Without an edit buffer or font the width counts as 0, which passes for every edit with a
    // positive width limit. A line exactly as wide as the limit is refused.
    const float width = font ? font->MeasureString(GetAppState().mainView, joined) : 0.0f;
    if (!code.empty() && width < edit.GetLimits().width)
        edit.SetLineText(1, joined);
    edit.SetFocus();
}

// Openers can pass on whatever form has closed: the cast turns away forms of another class, and a
// null edit is ignored.
void InsertChosenEmoticon(FrResult result, const FrForm& form, FrEdit* edit)
{
    const auto* chooser = dynamic_cast<const FrEmoticonDlg*>(&form);
    if (result == FrResult::Ok && chooser && edit)
        InsertEmoticonCode(*edit, chooser->GetEmoticonCode());
}

FrEmoticonDlg::FrEmoticonDlg()
{
    auto on = AddEvents(this);
    on.Bind("list", m_list, [this](FrListBox& list) { FillList(list); });
    on.Draw("list", [this](FrListBox& list, const FrListItem& row) { DrawItem(list, row); });
    on.Click("list", [this] { Pick(); });
}

FrEmoticonDlg::~FrEmoticonDlg() = default;

void FrEmoticonDlg::OnOpen()
{
    // The caption shows the code as it is typed, not as its picture.
    if (FrFrame* frame = GetFrame())
        frame->SetDescriptionWithEmoticons(false);
    FrForm::OnOpen();
}

// Row order is table order, and the stored index is what DrawItem and CurrentCode look up later.
// Without a table the list stays empty and does not take the focus.
void FrEmoticonDlg::FillList(FrListBox& list)
{
    FrEmoticonRenderer* table = Table();
    if (!table)
        return;
    for (int index = 0; index < table->GetCount(); ++index)
        list.AddItem(MessageArg(index));
    m_openMs = Clock::NowMs();
    list.SetFocus();
}

// Also keeps the caption up to date: the pointed row sets it each time it is drawn, so pressing or
// releasing Shift shows at the next drawing.
void FrEmoticonDlg::DrawItem(FrListBox& list, const FrListItem& row)
{
    FrEmoticonRenderer* table = Table();
    const int index = IndexOf(row);
    if (!table || index == FrEmoticonRenderer::kNoEmoticon)
        return;
    const bool mirrored = IsShiftHeld();
    const Vec2 corner = row.Position();
    // The chooser's emoticons play their animations, from the moment it was filled.
    table->AnimateFrom(m_openMs);
    // Rows are told apart by address. The start time is state of the shared table, so both paths
    // set it back to nullopt after drawing; otherwise it would stay set for whoever draws with the
    // table next.
    if (&row != PointedItem(list)) {
        table->DrawEmoticonAt(index, corner, mirrored);
        table->AnimateFrom(std::nullopt);
        return;
    }
    table->DrawCell(index,
                    {corner.x - kHighlightGrowth, corner.y - kHighlightGrowth,
                     FrEmoticonRenderer::kCellWidth + 2 * kHighlightGrowth,
                     FrEmoticonRenderer::kCellHeight + 2 * kHighlightGrowth},
                    mirrored);
    table->AnimateFrom(std::nullopt);
    if (const std::string code = EmoticonCode(table->GetName(index), mirrored); !code.empty())
        SetCaptionText(code);
}

std::string FrEmoticonDlg::CurrentCode() const
{
    FrEmoticonRenderer* table = Table();
    const FrListItem* current = m_list ? PointedItem(*m_list) : nullptr;
    if (!table || !current)
        return {};
    return EmoticonCode(table->GetName(IndexOf(*current)), IsShiftHeld());
}

// With nothing pointed at, the dialog stays open. An item without a name still closes it with OK
// but leaves the stored code as it was.
void FrEmoticonDlg::Pick()
{
    if (!Table() || !m_list || !PointedItem(*m_list))
        return;
    if (std::string code = CurrentCode(); !code.empty())
        m_code = std::move(code);
    Close(FrResult::Ok);
}

// Unlike Pick, this goes on to the base class even when no item is current. The code may then be
// empty, in which case InsertEmoticonCode leaves the text alone and only sets the focus.
bool FrEmoticonDlg::OnOK()
{
    if (std::string code = CurrentCode(); !code.empty())
        m_code = std::move(code);
    return FrForm::OnOK();
}
