// A model animates along one timeline, in seconds. Motions name stretches of it, notes mark instants of it, and
// animation sets from further files lengthen it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class VFrame;

/// Model files count time in animation frames.
constexpr float kAnimationFramesPerSecond = 30.0f;

/// The animation frame nearest to a time.
constexpr int NearestAnimationFrame(float seconds)
{
    return static_cast<int>(seconds * kAnimationFramesPerSecond + 0.5f);
}

/// What a motion that is evaluated by name shows after its end.
enum class VMotionType {
    RunsOn = 0,         ///< Whatever follows it on the timeline.
    BlendsIntoNext = 1, ///< Its last pose, turning into the first of the next motion.
};

struct VMotion {
    std::string name;
    std::string next;        ///< may be empty
    std::string targetFrame; ///< the frame that it drives, with its descendants; empty for the whole model
    float start = 0.0f;
    float end = 0.0f;
    float blendEnd = 0.0f; ///< `end`, or a second later; a motion's clock stops here
    VMotionType type = VMotionType::BlendsIntoNext;
    float blendValue = 0.0f; ///< as in the file

    /// Moves it along the timeline.
    void Shift(float seconds)
    {
        start += seconds;
        end += seconds;
        blendEnd += seconds;
    }
};

/// In file order.
using VMotionTable = std::vector<VMotion>;

/// Keywords that start sounds and effects at an instant of the timeline.
struct VMotionNote {
    static constexpr int kNoLastFrame = -1;

    int firstFrame = 0;
    int lastFrame = kNoLastFrame;
    std::string text;
};

struct VAnimSet {
    std::string name;
    VMotionTable motions;
    std::unique_ptr<VFrame> root; ///< carries the keys
    float start = 0.0f;
    float end = 0.0f;
    float length = 0.0f;
    float heightOffset = 0.0f; ///< of its root over the model's, at time 0
};

/// Of several records with one name the last counts, as everywhere in a model.
template <typename Records>
auto FindLastNamed(Records& records, std::string_view name) -> decltype(records.data())
{
    for (auto record = records.rbegin(); record != records.rend(); ++record)
        if (record->name == name)
            return &*record;
    return nullptr;
}
