/*
 * Converts the two ends of a time step from seconds to frames and rounds them to an inclusive
 * range, in three separate ways that must not be merged. The player's and the model actor's ranges
 * stop at the motion's end, while the creatures' range knows no motion and takes its times as
 * given.
 */
#include "avatar/events/event_frames.h"

#include <algorithm>
#include <cmath>

namespace {

/// A time that begins this little after a frame still counts as beginning on it.
constexpr float kFrameSlack = 0.03f;
constexpr float kWholeSlack = 0.00001f;

} // namespace

// 2.02 frames give 2, 2.5 give 3, and -2.5 give -3.
int PlayerEventFrame(float seconds)
{
    const float frames = seconds * kAnimationFramesPerSecond;
    const float truncated = std::trunc(frames);
    const int frame = static_cast<int>(truncated);
    if (std::fabs(frames - truncated) < kFrameSlack)
        return frame;
    return frames < 0 ? frame - 1 : frame + 1;
}

EventFrameRange PlayerEventFrames(const VMotion& motion, float from, float to)
{
    // The default range runs from 0 to -1 and is therefore empty.
    if (from > motion.end || from == to)
        return {};
    const float lastFrames = std::min(to, motion.end) * kAnimationFramesPerSecond;
    const float truncated = std::trunc(lastFrames);
    // A step that ends at 10.0 frames has 9 as its last, and one that ends at 10.5 has 10.
    const int last = lastFrames - truncated < kWholeSlack ? static_cast<int>(truncated) - 1
                                                          : static_cast<int>(std::floor(lastFrames));
    int first = PlayerEventFrame(from);
    // The start is rounded to the nearest frame here, unlike the step's own ends: a start at 12.4
    // frames skips frame 12.
    if (first == static_cast<int>(std::floor(motion.start * kAnimationFramesPerSecond + 0.5f)))
        ++first;
    return {first, last};
}

EventFrameRange ModelActorEventFrames(const VMotion& motion, float from, float to)
{
    if (from > motion.end || from == to)
        return {};
    const float firstFrames = from * kAnimationFramesPerSecond;
    const float lastFrames = std::min(to, motion.end) * kAnimationFramesPerSecond;
    const float passed = std::floor(firstFrames);
    const float lastFloor = std::floor(lastFrames);
    // A step from 2.5 to 5.0 frames covers 3 and 4, and the next, from 5.0 to 7.5, covers 5 to 7.
    return {static_cast<int>(passed) + (firstFrames - passed >= kFrameSlack ? 1 : 0),
            static_cast<int>(lastFloor) - (lastFrames == lastFloor ? 1 : 0)};
}

int NpcFirstEventFrame(float frames)
{
    // 2.01 gives 2 and 2.5 gives 3.
    return static_cast<int>(frames > 0 ? std::ceil(frames - kFrameSlack) : std::floor(frames + kFrameSlack));
}

int NpcLastEventFrame(float frames)
{
    const float floor = std::floor(frames);
    return static_cast<int>(floor) - (frames == floor ? 1 : 0);
}

EventFrameRange NpcEventFrames(float from, float to)
{
    return {NpcFirstEventFrame(from * kAnimationFramesPerSecond), NpcLastEventFrame(to * kAnimationFramesPerSecond)};
}
