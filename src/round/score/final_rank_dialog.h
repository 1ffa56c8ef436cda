// The final ranking of a tournament room ("FrFinalRankDlg"): every room player ranked once, when it is made, in two
// lists: the first fifteen places on the left, the rest and those who left on the right.
#pragma once

#include "ui/form.h"

class CGameInfo;
class FrListBox;
struct FrListItem;
struct RoomPlayerRecord;

class FrFinalRankDlg : public FrForm {
    DECLARE_CLASS(FrFinalRankDlg, FrForm);

public:
    static constexpr uint8_t kLeftPlaces = 15;
    static constexpr uint8_t kLeftRank = 255;

    explicit FrFinalRankDlg(CGameInfo& game);

    /// Writes every room player's rank; those who left get 255.
    void RankRoom() const;

private:
    void FillList(FrListBox& list, bool left) const;
    void DrawRow(FrListBox& list, const FrListItem& row) const;

    CGameInfo& m_game;
};
