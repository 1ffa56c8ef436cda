// One tab of the options dialog: its button and, for each row, a label and a value control, which the dialog's layout
// builds and the panel shows, hides, enables and arms for the hint line. The rows are a table per tab; the game tab
// adds the nickname and school buttons and decides once whether the nickname and the title may be changed. A panel
// reads and writes no option values: the dialog does.
#pragma once

#include "gamedata/basics/game_mode.h"
#include "gamedata/state/session.h"
#include "task/app_services.h"
#include "ui/events/ref.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

class FrButton;
class FrStatic;
class FrWnd;

enum class OptionTab : int { Game, Video, Audio, Macro };
inline constexpr int kOptionTabCount = 4;

// The rows of each tab, in table order.
namespace GameRow {
enum : size_t {
    kSensitivity,
    kWhispers,
    kInvitations,
    kFriendConfirm,
    kTransparentChat,
    kWindowAnimations,
    kNickname,
    kSchool,
    kTitle,
    kExtendedChat,
    kPowerGauge
};
}
namespace VideoRow {
enum : size_t {
    kFullScreen,
    kQuality,
    kResolution,
    kTnl,
    kTexture,
    kCharacterShadows,
    kObjectShadows,
    kReflection,
    kLod,
    kNpcs,
    kEffects
};
}
namespace AudioRow {
enum : size_t { kSoundOn, kSoundQuality, kEffectsVolume, kMusicVolume, kSpeakers };
}

/// The class that a row's value control must have to be bound.
enum class OptionControl { Gauge, Check, Edit, Combo };

/// What keeps a row disabled whenever its tab is shown.
enum class OptionDisabled { Never, WithoutAdvancedEffects, WithoutSoundDevice };

struct OptionRow {
    const char* label;
    const char* control;
    OptionControl kind;
    const char* hint; ///< CP949, to be translated; null for none
    OptionDisabled disabled = OptionDisabled::Never;
};

struct OptionTabTable {
    const char* button;
    std::span<const OptionRow> rows;
};

/// The tabs in order: game, video, audio, macro.
const OptionTabTable& GetOptionTabTable(OptionTab tab);

/// What the device offers, as the disabled rules read it.
struct OptionDevices {
    bool advancedEffects = false;
    bool soundDevice = false;

    /// What the services' options and sound table have; nothing without them.
    static OptionDevices Query(const AppServices& services);
};

/// Whether the nickname and the title may be changed: with the game server's link up, outside a round, in the lobby
/// or the shop or else in an online game that is neither the first start nor the caddie's lessons.
bool MayChangeAccount(const SessionStatus& session, PlayType playType, GameMode mode);

class COptionPanel {
public:
    COptionPanel(OptionTab tab, const OptionDevices& devices);
    COptionPanel(const COptionPanel&) = delete;
    COptionPanel& operator=(const COptionPanel&) = delete;

    OptionTab GetTab() const { return m_tab; }
    std::span<const OptionRow> Rows() const { return m_table.rows; }
    bool IsActive() const { return m_active; }
    bool IsRowDisabled(size_t row) const { return m_disabled.at(row); }

    // Binding, as the layout creates the controls. A control of another class is bound as null.
    void BindTabButton(FrWnd& control);
    void BindLabel(size_t row, FrWnd& control);
    void BindValue(size_t row, FrWnd& control);
    /// The game tab's "g_changenick" and "g_changeschool".
    void BindNickButton(FrWnd& control);
    void BindSchoolButton(FrWnd& control);

    FrButton* GetTabButton() const { return m_tabButton; }
    FrWnd* GetValue(size_t row) const { return m_values.at(row); }
    /// The row whose value control this is, or -1.
    int FindRow(const FrWnd* control) const;
    FrButton* GetNickButton() const { return m_nickButton; }
    FrButton* GetSchoolButton() const { return m_schoolButton; }

    /// Shows, enables and arms the rows for the hint line, or hides them and lets the tab button go.
    void Activate(bool show);
    /// Called once the tab button is bound; the game tab decides its two flags there, once.
    void OnTabButtonBound(const SessionStatus& session, PlayType playType, GameMode mode);

    bool IsNickChangeAllowed() const { return m_nickChangeAllowed; }
    bool IsTitleChangeAllowed() const { return m_titleChangeAllowed; }

private:
    bool IsGame() const { return m_tab == OptionTab::Game; }
    void ActivateAccountControls(bool show);

    OptionTab m_tab;
    const OptionTabTable& m_table;
    bool m_active = true;
    FrRef<FrButton> m_tabButton;
    std::vector<FrRef<FrStatic>> m_labels;
    std::vector<FrRef<FrWnd>> m_values;
    std::vector<bool> m_disabled; ///< fixed when the panel is made

    FrRef<FrButton> m_nickButton;
    FrRef<FrButton> m_schoolButton;
    bool m_nickChangeAllowed = false;
    bool m_titleChangeAllowed = false;
};

/// The sensitivity slider runs from 0 to 100: 0 is 0.5, 50 is 1.0 and 100 is 2.0.
int SliderFromSensitivity(float sensitivity);
float SensitivityFromSlider(float slider);
