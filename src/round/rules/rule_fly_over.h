// The camera's fly-over of a hole at its set-up: along the path that the course background gives, three points to a
// piece, a piece every five seconds, looking ahead along the next piece. After the last piece the path is asked for
// anew and flown from its first piece again.
#pragma once

#include "base/math/matrix43.h"
#include "base/math/vec3.h"

#include <cstddef>
#include <optional>
#include <span>

class RuleFlyOver {
public:
    static constexpr float kPieceSeconds = 5.0f;

    /// Each fly-over starts from the first piece.
    void Restart() { *this = {}; }
    /// Moves on by the seconds along a path of `pointCount` points, which a path of fewer than three never does. True
    /// when the last piece is over and the path should be asked for anew.
    bool Advance(float seconds, size_t pointCount);
    /// The camera at the time reached; none on a path too short for the piece.
    std::optional<Matrix43> Camera(std::span<const Vec3> points) const;

    /// The piece's first point: 0, 2, 4 and so on.
    int Piece() const { return m_piece; }

private:
    float m_time = 0; ///< Within the piece.
    int m_piece = 0;
};
