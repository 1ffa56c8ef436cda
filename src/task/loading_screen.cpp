/*
 * Drives the display shown during loading. The constructor loads the layout and shows its screen;
 * ShowTip may then open a dialog with a random tip and keep its gauge. ShowProgress moves that
 * gauge, and does nothing visible without one.
 */
#include "task/loading_screen.h"

#include "base/random.h"
#include "base/text.h"
#include "engine/core/resources/resource_manager.h"
#include "ui/controls/gauge_bar.h"
#include "ui/form.h"

namespace {

constexpr int kGaugeUnitsPerActor = 100;

float GaugeValue(int actorCount)
{
    return static_cast<float>(actorCount * kGaugeUnitsPerActor);
}

} // namespace

LoadingScreen::LoadingScreen(std::string_view wallpaper)
{
    m_ui.LoadLayout(kLoadingLayoutFile, false, wallpaper);
    m_ui.ShowScreen("LOADING", this);
}

void LoadingScreen::ShowTip(int actorCount)
{
    const std::vector<std::string> tips = LoadTips();
    if (tips.empty())
        return;
    const std::string& tip = tips[Random() % tips.size()];
    FrForm* form = CreateDialog(m_ui.GetManager(), this, "TIP");
    if (!form)
        return;
    form->SetMessage(tip);
    form->SetDraggable(false);
    form->Open(nullptr, FrOpen::kNoZoom);

    m_gauge = form->FindChild<FrGaugeBar>("progress");
    if (m_gauge) {
        // Each actor is worth 100 units, which leaves steps to glide through between two actors.
        // Five actors give a range of 0 to 500, and the gauge first heads for 100.
        m_gauge->SetRange(0, actorCount * kGaugeUnitsPerActor);
        m_gauge->SetValue(GaugeValue(1));
    }
}

void LoadingScreen::ShowProgress(int loadedCount)
{
    // A repeated count returns here, so that calling this again does not throw a glide back to its
    // start.
    if (std::exchange(m_shownCount, loadedCount) == loadedCount || !m_gauge)
        return;
    m_gauge->SetValueNow(GaugeValue(loadedCount));
    m_gauge->SetValue(GaugeValue(loadedCount + 1));
}

std::vector<std::string> LoadTips()
{
    const Bytes file = Resources().ReadFile("tip.txt").value_or(Bytes());
    std::vector<std::string> tips;
    for (std::string_view piece : SplitText(AsText(file), "\t\r\n")) {
        if (!ReadWord(piece))
            continue;
        // After the number of "3 Aim" is read, " Aim" remains, and the blank is cut off below. One
        // character or less means no text, which also discards the tips gathered so far.
        if (piece.size() <= 1)
            return {};
        ReplaceAll(tips.emplace_back(piece.substr(1)), "\\n", "\n");
    }
    return tips;
}
