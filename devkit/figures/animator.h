// Makes the motions of a figure from named poses: it eases from one to the next, and lays the motions end to end.
#pragma once

#include "devkit/formats/model/model_writer.h"

#include <map>

class Armature;
class Statement;

class Animator {
public:
    Animator(const Armature& armature, ModelSource& model) : m_armature(armature), m_model(model) {}

    /// False if the line is neither a pose nor a motion.
    bool Read(Statement& in);
    /// After the last motion.
    void WriteKeys() const;

private:
    /// How far a figure is from its rest.
    struct Pose {
        std::map<int, Vec3> turns; ///< Degrees, by bone.
        Vec3 shift;                ///< Of the first bone.

        void Add(const Pose& other, float weight = 1);
    };

    struct KeyPose {
        int frame; ///< On the timeline.
        Pose pose;
    };

    void ReadPose(Statement& in);
    void ReadMotion(Statement& in);
    /// The sum of the poses that the line names, if it names any.
    std::optional<Pose> ReadMoment(Statement& in, int frame);
    void EaseTo(const KeyPose& target);

    const Armature& m_armature;
    ModelSource& m_model;
    std::map<std::string, Pose> m_poses;
    std::vector<KeyPose> m_timeline;
};
