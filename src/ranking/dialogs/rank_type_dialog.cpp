/*
 * Keeps two separate choices, a category and a kind, each as an index into a row of buttons of
 * which only the chosen one is shown. The constructor registers the handlers by control name.
 * Binding a button applies the current choice again, and a click moves the mark from the old index
 * to the new.
 */
#include "ranking/dialogs/rank_type_dialog.h"

#include "base/format.h"
#include "base/object_factory.h"
#include "ui/controls/button.h"

REGISTER_CLASS(FrRankTypeDlg);

namespace {

constexpr float kClickTimer = 0.1f;

/// Every press counts.
void ReactToEveryPress(FrButton& button)
{
    button.SetRepeatDelay(0);
    button.SetRepeatTimer(kClickTimer);
}

} // namespace

FrRankTypeDlg::FrRankTypeDlg()
{
    auto on = AddEvents(this);
    on.Click("ok", [this] { OnOK(); });
    for (int index = 0; index < static_cast<int>(kCategories); ++index) {
        // Names count from 1 and indexes from 0: index 0 is "button1", with "button1_s" as its
        // partner. A click on either chooses the same category, but only the first is ever shown
        // or hidden here.
        const std::string name = FormatText("button%d", index + 1);
        on.Bind(name, m_categoryButtons[index], [this](FrButton& button) {
            ReactToEveryPress(button);
            SelectCategory(m_category);
        });
        on.Created(name + "_s", ReactToEveryPress);
        const auto choose = [this, index] {
            // The old mark goes first, so choosing the same category again leaves it shown.
            Mark(m_categoryButtons, m_category, false);
            m_category = index;
            Mark(m_categoryButtons, index, true);
        };
        on.Click(name, choose);
        on.Click(name + "_s", choose);
    }
    for (int index = 0; index + 1 < static_cast<int>(kKinds); ++index) {
        const std::string name = FormatText("button%c", 'a' + index);
        // The first kind's button re-applies the category, as the buttons of that row do.
        on.Bind(name, m_kindButtons[index], [this, index](FrButton& button) {
            ReactToEveryPress(button);
            if (index == 0)
                SelectCategory(m_category);
            else
                SelectKind(m_schoolKind);
        });
        on.Created(name + "_s", ReactToEveryPress);
        const auto choose = [this, index] {
            Mark(m_kindButtons, m_schoolKind, false);
            m_schoolKind = index;
            Mark(m_kindButtons, index, true);
        };
        on.Click(name, choose);
        on.Click(name + "_s", choose);
    }
}

FrRankTypeDlg::~FrRankTypeDlg() = default;

template <size_t N>
void FrRankTypeDlg::Mark(const std::array<WindowRef<FrButton>, N>& buttons, int index, bool shown)
{
    // An index without a button marks nothing.
    if (index >= 0 && index < static_cast<int>(N))
        buttons[static_cast<size_t>(index)].Show(shown);
}

void FrRankTypeDlg::SelectCategory(int index)
{
    // Hides the whole row, not just the old choice, since a button bound a moment ago may be
    // showing.
    for (const WindowRef<FrButton>& button : m_categoryButtons)
        button.Show(false);
    m_category = index;
    Mark(m_categoryButtons, index, true);
}

void FrRankTypeDlg::SelectKind(int index)
{
    for (const WindowRef<FrButton>& button : m_kindButtons)
        button.Show(false);
    m_schoolKind = index;
    Mark(m_kindButtons, index, true);
}
