// Turns a course source into the files of a course: a hole file and a land model for each hole, the property file and
// the pictures of the ground.
#pragma once

#include "devkit/formats/named_bytes.h"

#include <string>
#include <vector>

struct CompiledCourse {
    std::string stem;
    std::vector<Bytes> holes;      ///< Hole files, from hole 1.
    std::string propertyFile;      ///< The text of "%s_property.xml".
    std::vector<NamedBytes> files; ///< Land models and pictures, by their own names.
};

CompiledCourse CompileCourse(const std::string& folder, const std::string& fileName);

/// The hole file of hole `number` (1 to 18) of a course with the given holes: its own, or one of them again.
const Bytes& HoleFileFor(const CompiledCourse& course, int number);
