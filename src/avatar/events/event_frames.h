// Which animation frames' notes fall due while a motion's clock moves from one time to another. The golfers, the model
// actors (and the avatar view) and the course's creatures each round the two times to frames in their own way, and
// the content is timed to each: a note one frame off sounds or shows at the wrong instant.
#pragma once

#include "engine/model/motion.h"

/// Animation frames, both ends included; empty when `last` is below `first`.
struct EventFrameRange {
    int first = 0;
    int last = -1;

    bool Empty() const { return last < first; }
    bool operator==(const EventFrameRange&) const = default;
};

/// The golfer's frame of a time: truncated toward zero, then one frame further from zero when the dropped fraction
/// is 0.03 or more. Also the single frame of a motion's start that fires when it is played.
int PlayerEventFrame(float seconds);
/// The golfer's range: from the frame of `from` to the floor of min(to, end) (one less when that is whole to within
/// 0.00001), skipping the motion's start frame, whose notes fired when it was played. Empty when `from` lies past the
/// end or equals `to`.
EventFrameRange PlayerEventFrames(const VMotion& motion, float from, float to);

/// The model actor's range: from the floor of `from` (one more when its fraction is 0.03 or more) to the floor of
/// min(to, end) (one less when that is whole). Empty when `from` lies past the end or equals `to`.
EventFrameRange ModelActorEventFrames(const VMotion& motion, float from, float to);

/// The course creatures' rounding of a range's first frame: ceil(v - 0.03) above 0, floor(v + 0.03) otherwise.
int NpcFirstEventFrame(float frames);
/// Of its last frame: floor(v), one less when v is whole.
int NpcLastEventFrame(float frames);
/// Their range between two times, without the wrap that a looping motion adds.
EventFrameRange NpcEventFrames(float from, float to);
