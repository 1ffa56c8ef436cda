// The lobby's list of a thirty-player round's award winners ("FrAwardDlg", layout "award"): the six winners under the
// gold, silver and bronze labels, and the six special awards, each with the winner's nickname; the own one in red.
#pragma once

#include "gamedata/basics/user_basics.h"
#include "gamedata/tournament_ranks.h"
#include "ui/form.h"
#include "ui/window_ref.h"

#include <array>
#include <optional>

class CGameInfo;
class FrArea;
class FrStatic;

class FrAwardDlg : public FrForm {
    DECLARE_CLASS(FrAwardDlg, FrForm);

public:
    static constexpr float kSectionPitch = 25;

    explicit FrAwardDlg(CGameInfo& game);

    /// The medal of a room's user: the guild battle's by the place among the winners, else the ranking rules'.
    AwardGrade AwardGradeOf(UserNumber user) const;
    /// The line of an award's winner: the nickname, or "    -    " for a user not in the room.
    std::string WinnerText(UserNumber user) const;

    void Update(float dt) override;

protected:
    void OnOpen() override;

private:
    /// How many winners hold gold, and how many gold or silver.
    struct MedalCounts {
        int gold = 0, goldOrSilver = 0;
        bool operator==(const MedalCounts&) const = default;
    };

    MedalCounts CountMedals() const;
    /// Shows the section labels and moves them down past the lines above them by the medals of the winners now in the
    /// award table, which the server may send after the window opened.
    void PlaceSections();
    void DrawWinner(FrArea& label, UserNumber user) const;

    CGameInfo& m_game;
    std::array<WindowRef<FrStatic>, 3> m_sections; ///< gold, silver, bronze
    std::optional<MedalCounts> m_placedFor;        ///< the medals that the labels stand for, none before the first time
};
