/*
 * Checks AimAreaAt with a table of pointer positions on one screen size, covering the ring's
 * sectors, the screen edges and places that belong to neither.
 */
#include "round/shot/camera_ring.h"

#include "round/shot/aim_input.h"

#include <gtest/gtest.h>

namespace {

TEST(CameraRing, TheRingsSectorsAndTheScreenEdgesHaveTheirAreas)
{
    // An 800 x 600 screen: the ring's centre is at (520, 450).
    const struct {
        // Distance from the centre decides first: {530, 460} is 14 pixels away and still the
        // centre, {520, 420} is 30 away and a sector.
        Vec2 pointer;
        // When true, the forward and back sectors give 0 while the right sector still answers.
        bool courseCamera;
        int area;
    } cases[] = {
        {{520, 450}, false, kAreaRingCentre},
        {{530, 460}, false, kAreaRingCentre},
        {{520, 420}, false, kAreaRingUp},
        {{520, 480}, false, kAreaRingDown},
        {{548, 440}, false, kAreaRingRight},
        {{492, 440}, false, kAreaRingLeft},
        {{548, 462}, false, kAreaRingForward},
        {{492, 462}, false, kAreaRingBack},
        {{548, 462}, true, 0},
        {{492, 462}, true, 0},
        {{548, 440}, true, kAreaRingRight},
        {{520, 407}, false, 0}, // beyond the ring's 42 pixels
        {{300, 1}, false, kAreaTopEdge},
        {{300, 597}, false, kAreaBottomEdge},
        {{300, 300}, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AimAreaAt(c.pointer, 800, 600, c.courseCamera), c.area) << c.pointer.x << ", " << c.pointer.y;
}

} // namespace
