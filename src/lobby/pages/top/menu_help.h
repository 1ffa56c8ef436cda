// The picture and the text that slide in at the foot of the main menu, to explain the button on which the pointer
// rests.
#pragma once

#include "lobby/core/lobby_piece.h"

class FrArea;

class MenuHelp : public LobbyPiece {
public:
    explicit MenuHelp(CLobbyMain& lobby);

    void Update(float dt) override;

private:
    void ShowMenuHelp(std::string_view picture, const char* text);
    void Hide();
    void SlideTo(float slide);

    WindowRef<FrArea> m_image;
    WindowRef<FrEdit> m_text;
    float m_slide = 1; ///< from 0, out of sight, to 1
};
