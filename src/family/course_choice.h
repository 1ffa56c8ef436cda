// The course of a family round and its holes: the course picture with its stars and arrows, the number of holes, and
// whether the front, the back or a random run of them is played. The round's type and time limit are shown only.
#pragma once

#include "family/family_main.h"
#include "gamedata/basics/game_mode.h"
#include "task/screen_piece.h"

class FrArea;
class FrEdit;
class FrListItem;

class CourseChoice : public FamilyPiece {
public:
    explicit CourseChoice(CFamilyMain& main);

    /// Starts from the room's hole count and selection; once the table's task holds it.
    void TakeRoomSettings();
    uint8_t GetHoleCount() const { return m_holeCount; }
    HoleSelection GetHoleSelection() const { return m_holeSelection; }

private:
    void StepCourse(int step);
    void ShowCourse();
    void DrawStars(const FrArea& area) const;
    void StepHoleCount(int step);
    void StepHoleSelection(int step);
    void ShowHoleControls();
    void ShowHoleText();

    WindowRef<FrArea> m_courseArea, m_holePartArea;
    WindowRef<FrButton> m_coursePrev, m_courseNext, m_frontButton, m_backButton;
    WindowRef<FrButton> m_holePrev, m_holeNext;
    WindowRef<FrEdit> m_typeText, m_holeText, m_timeLimitText;

    uint8_t m_holeCount = 3;
    HoleSelection m_holeSelection = HoleSelection::Front;
};
