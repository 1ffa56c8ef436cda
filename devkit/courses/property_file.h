// The property file of a course: its surface classes, and an empty entry of texts for each hole.
#pragma once

#include "devkit/courses/course_source.h"

std::string WritePropertyFile(const CourseSource& course);
