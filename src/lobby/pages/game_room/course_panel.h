// The room's title line, its course and its holes, and the controls with which the master changes them. Every change is
// only a request: the panel shows what the server answers.
#pragma once

#include "lobby/core/lobby_piece.h"

class FrArea;
class FrMapSelectDlg;
class FrViewer;
class StartHint;

class CoursePanel : public LobbyPiece {
public:
    CoursePanel(CLobbyMain& lobby, const StartHint& hint);

    void UpdateControls(bool isMaster);
    void EnableCourseButton(bool on) { m_courseButton.Enable(on); }
    void CloseCourseDialog();

    void OnMessage(const ActorMessage& message) override;

private:
    void BindControls(std::string_view page);
    void ShowTitle(std::string_view timeText);
    void ShowCourse(uint8_t course);
    void UpdateCourseArrows(bool isMaster, bool free);
    void UpdateHoleSelection(bool isMaster, bool free);

    void OpenSettings();
    void OpenCourseDialog();
    void StepCourse(int step);
    void StepHoles(int step);

    const StartHint& m_hint;
    WindowRef<FrEdit> m_title;
    WindowRef<FrViewer> m_background;
    WindowRef<FrButton> m_settingsButton;

    WindowRef<FrButton> m_coursePicture;
    WindowRef<FrButton> m_courseButton;
    WindowRef<FrButton> m_previousCourse;
    WindowRef<FrButton> m_nextCourse;
    WindowRef<FrArea> m_courseLock;
    WindowRef<FrMapSelectDlg> m_courseDialog;

    WindowRef<FrArea> m_holesPicture;
    WindowRef<FrButton> m_towardsFront;
    WindowRef<FrButton> m_towardsBack;
};
