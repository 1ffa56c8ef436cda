// The list of game servers, in three tabs. It is a part of the server page after a log-in, and a dialog of the main
// menu later. Choosing a server asks the lobby to connect to it.
#pragma once

#include "ui/form.h"
#include "ui/window_ref.h"

#include <array>

class CGameInfo;
class FrButton;
class FrListBox;
class VFont;
struct FrListItem;
struct ServerEntry;

class FrServerDlg : public FrForm {
    DECLARE_CLASS(FrServerDlg, FrForm);

public:
    enum Tab { kGeneral, kBattle, kSpecial, kTabCount };

    explicit FrServerDlg(CGameInfo& game);
    ~FrServerDlg() override;

    void SelectTab(Tab tab);
    /// Shows the tab of a server with these flags, or else the same tab again. The rows point into
    /// the lobby state's `servers`, so this has to follow every change of that.
    void SelectTabByFlags(uint32_t serverFlags);

private:
    void FillList();
    void DrawRow(const FrListBox& list, const FrListItem& row) const;
    void DrawWings(const FrListBox& list, Vec2 corner, uint32_t count) const;
    void ChooseServer(FrListBox& list);
    void MoveTo(const ServerEntry& server);

    CGameInfo& m_game;
    WindowRef<FrListBox> m_serverList;
    WindowRef<FrEdit> m_descEdit;
    std::array<WindowRef<FrButton>, kTabCount> m_tabButtons;
    Tab m_tab = kGeneral;
    std::unique_ptr<VFont> m_digitFont;
};
