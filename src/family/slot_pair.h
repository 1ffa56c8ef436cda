// One place of the family table: its player's form and its empty form, which share the place, and the player's name
// label and name edit on the screen, which show while the place is taken.
#pragma once

#include "family/family_main.h"
#include "task/screen_piece.h"

class FrEdit;
class FrPlayerEmptyDlg;
class FrStatic;

class SlotPair : public FamilyPiece {
public:
    SlotPair(CFamilyMain& main, size_t slot);

    /// Makes and opens both forms at the slot's place; the one that fits the slot shows.
    void Build(bool fresh);
    /// Null while the slot has no form, or its form does not show.
    FrPlayerDlg* ShownPlayer() const;
    FrPlayerDlg* Player() const { return m_player; }
    /// Shows or hides the name, which the edit then takes from the slot.
    void ShowName(bool shown);

    void Update(float dt) override;

private:
    bool IsTaken() const;

    size_t m_slot;
    WindowRef<FrPlayerDlg> m_player;
    WindowRef<FrPlayerEmptyDlg> m_empty;
    WindowRef<FrStatic> m_nameLabel;
    WindowRef<FrEdit> m_nameEdit;
};
