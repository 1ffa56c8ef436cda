// The family table, "Family": four places for the players, each a piece that owns its pair of forms and its name on
// the screen, and a piece for the course and its holes. The core starts the round, opens the items and the options,
// selects a player, and leaves for the lobby.
#pragma once

#include "task/messages/actor_messages.h"
#include "task/task_main.h"
#include "ui/window_ref.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CFamilyMain;
class CourseChoice;
class FrButton;
class FrForm;
class FrOptionDlg;
class FrPlayerDlg;
class SlotPair;
template <class Main>
class ScreenPiece;
using FamilyPiece = ScreenPiece<CFamilyMain>;

class CFamilyMain : public CTaskMain {
    DECLARE_CLASS(CFamilyMain, CTaskMain);

public:
    CFamilyMain();
    ~CFamilyMain() override;

    void OnInit() override;
    void OnStart(CTask& task) override;
    void Update(float dt) override;
    void OnMessage(const ActorMessage& message) override;

    /// -1 while no player is selected.
    int GetSelectedSlot() const { return m_selectedSlot; }

private:
    template <class Piece, class... Arguments>
    Piece* AddPiece(Arguments&&... arguments);

    void ShowPage(std::string_view page, bool fresh);
    void Notify(std::string_view text);
    void OnSlotPresent(int slot, bool present);
    void SelectSlot(int slot);

    void Start();
    void Leave();
    void OpenEquipment();
    void OpenOptions();

    std::vector<std::unique_ptr<FamilyPiece>> m_pieces;
    CourseChoice* m_course = nullptr;
    std::array<SlotPair*, 4> m_slots{};

    WindowRef<FrButton> m_startButton, m_equipButton, m_optionButton;
    WindowRef<FrButton> m_redTeamButton, m_blueTeamButton;
    WindowRef<FrOptionDlg> m_optionDialog;
    int m_selectedSlot = -1;
};
