// The one-line notice of the shop and the speech bubble of my room: an edit that comes up with a ding when a notice
// arrives and goes again seven seconds after the last one.
#pragma once

#include "ui/controls/edit.h"
#include "ui/window_ref.h"

class NoticeLine {
public:
    /// When the control is created: it stays hidden until a notice comes.
    void Bind(FrEdit& line);

    /// `colour` is a chat colour, written in its dark twin; 0 is the line's own colour.
    void Add(std::string_view text, uint32_t colour);
    void Update(float dt);

private:
    static constexpr float kIdle = -10;

    WindowRef<FrEdit> m_line;
    float m_secondsLeft = kIdle;
};
