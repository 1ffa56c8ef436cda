/*
 * Pays a lesson's approach shot by testing rings from the smallest outwards, so the first ring
 * that holds the ball is the best paid.
 */
#include "round/scoring/lesson_scoring.h"

namespace {

struct Ring {
    float radius; ///< In units of the reach.
    int32_t zel;
};

constexpr Ring kRings[] = {{6.4f, 100}, {19.2f, 50}, {32.0f, 30}, {44.8f, 10}};

} // namespace

float LessonReach(uint32_t phase)
{
    switch (phase) {
    case 2: return 2.0f;
    case 3: return 1.0f;
    default: return 0.0f;
    }
}

LessonApproach ScoreLessonApproach(float distance, float reach)
{
    // With reach 2, a distance of 30 fails 12.8 and passes 38.4: 50 Zel.
    for (const Ring& ring : kRings)
        if (distance < ring.radius * reach)
            return {ring.zel, true};
    return {};
}
