// The lobby's list of a thirty-player round's award winners ("FrAwardDlg", layout "award"): the six winners under the
// gold, silver and bronze labels, and the six special awards, each with the winner's nickname; the own one in red.
#pragma once

#include "gamedata/basics/user_basics.h"
#include "gamedata/tournament_ranks.h"
#include "ui/form.h"

#include <array>

class FrArea;

class FrAwardDlg : public FrForm {
    DECLARE_CLASS(FrAwardDlg, FrForm);

public:
    static constexpr float kSectionPitch = 25;

    FrAwardDlg();

    /// The medal of a room's user: the guild battle's by the place among the winners, else the ranking rules'.
    static AwardGrade AwardGradeOf(UserNumber user);
    /// The line of an award's winner: the nickname, or "    -    " for a user not in the room.
    static std::string WinnerText(UserNumber user);

private:
    void DrawWinner(FrArea& label, UserNumber user) const;
};
