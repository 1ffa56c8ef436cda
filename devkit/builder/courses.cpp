// courses/: the sample courses, and a full set of hole files for every course of the data tables.
#include "base/format.h"
#include "devkit/builder/content_build.h"
#include "devkit/builder/steps.h"
#include "devkit/courses/course_compiler.h"
#include "devkit/formats/outline.h"
#include "platform/files.h"

#include <set>

namespace {

constexpr int kHolesOfARound = 18;

/// The hole-file stems that the course records of the tables name.
std::set<std::string> StemsOfTables(const std::string& folder)
{
    std::set<std::string> stems;
    for (const std::string& fileName : ListFiles(folder, "*.txt"))
        for (Statement& record : ReadOutline(folder, fileName))
            if (record.Accept("course"))
                for (Statement& line : record.children)
                    if (line.Accept("stem"))
                        stems.insert(line.Word());
    return stems;
}

void AddCourseFiles(ContentBuild& build, const CompiledCourse& course, const std::string& stem)
{
    for (int hole = 1; hole <= kHolesOfARound; ++hole)
        build.AddFile(FormatText("%s_%02d.gbin", stem, hole), HoleFileFor(course, hole));
    build.AddFile(FormatText("%s_property.xml", stem), ToBytes(course.propertyFile));
    // The award scene is the first hole, whose placements include the ceremony's camera and podium.
    build.AddFile(FormatText("%s_rank.gbin", stem), HoleFileFor(course, 1));
}

} // namespace

void BuildCourses(ContentBuild& build)
{
    const std::string folder = build.SourcePath("courses");
    std::vector<CompiledCourse> courses;
    for (const std::string& fileName : ListFiles(folder, "*.txt"))
        courses.push_back(CompileCourse(folder, fileName));
    if (courses.empty())
        throw ContentError("%s holds no course", folder);

    std::set<std::string> stems = StemsOfTables(build.SourcePath("tables"));
    for (CompiledCourse& course : courses) {
        for (NamedBytes& file : course.files)
            build.AddFile(file.name, std::move(file.bytes));
        AddCourseFiles(build, course, course.stem);
        stems.erase(course.stem);
    }
    // A course of the tables without holes of its own plays those of the first course, so that none lacks a file.
    for (const std::string& stem : stems)
        AddCourseFiles(build, courses.front(), stem);
    // The lobby's background stands on the award scene of "blue".
    AddCourseFiles(build, courses.front(), "blue");
}
