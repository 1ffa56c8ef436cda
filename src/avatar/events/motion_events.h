// Model files attach notes to instants of their animations, such as
//
//     *snd("cheer") *fx("@wave" "spark.spr" "Bip01 R Hand")
//
// Here is what all who play them have in common: which notes are due, and how one is read.
#pragma once

#include "engine/model/motion.h"

#include <optional>
#include <span>
#include <string_view>

class VModel;

/// The notes that fall due while the clock of `motion` moves between two times of the model's timeline. One on the very
/// frame where a step ends belongs to the next step.
std::span<const VMotionNote> NotesBetween(const VModel& model, const VMotion& motion, float from, float to);

class EventReader {
public:
    /// `motionName` is the motion that is playing. Both texts are borrowed.
    explicit EventReader(std::string_view text, std::string_view motionName = {})
        : m_rest(text), m_motionName(motionName)
    {
    }

    /// The next word that begins with "*", with its "(" if it has one. Empty at the end.
    std::string_view NextKeyword();
    /// The next text in double quotes. Empty after the last, and for one that is too long.
    std::string_view NextArgument();
    /// The same for a first argument, which may have a guard before it: "@name" makes it empty unless that motion is
    /// playing.
    std::string_view NextGuardedArgument();
    /// The bytes up to the next blank, for the keywords that have no parenthesis.
    std::string_view NextPlainWord();

    /// Reads any conditions "&id", and tells whether one of them holds or there are none.
    template <class Predicate>
    bool ReadConditions(Predicate holds)
    {
        bool any = false, met = false;
        while (const std::optional<uint32_t> id = NextCondition()) {
            any = true;
            met = met || holds(*id);
        }
        return met || !any;
    }

private:
    std::optional<uint32_t> NextCondition();

    std::string_view m_rest;
    std::string_view m_motionName;
};
