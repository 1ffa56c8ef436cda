// What is shown while a task loads: a wallpaper and, if wanted, a tip with a progress gauge. It has a UI root of its
// own.
#pragma once

#include "ui/events/event_handler.h"
#include "ui/ui.h"

#include <string>
#include <string_view>
#include <vector>

class FrForm;
class FrGaugeBar;

inline constexpr std::string_view kLoadingLayoutFile = "loading.xml";

class LoadingScreen : public FrEventHandler {
public:
    explicit LoadingScreen(std::string_view wallpaper);

    /// Opens one of the tips, by chance, with a gauge for so many actors. Without tips there is neither.
    void ShowTip(int actorCount);
    /// The gauge jumps to the share of the loaded actors and glides into that of the next.
    void ShowProgress(int loadedCount);

    void Update(float seconds) { m_ui.Update(seconds); }
    void Draw() { m_ui.Draw(true); }

    FrGaugeBar* GetGauge() const { return m_gauge; }

private:
    FrUI m_ui;
    FrRef<FrGaugeBar> m_gauge;
    int m_shownCount = 0;
};

/// The tips of "tip.txt": each a number, a blank and its text, ended by a tab or a line end. One without a text spoils
/// the whole file.
std::vector<std::string> LoadTips();
