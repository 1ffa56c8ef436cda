/*
 * Builds the property file as XML in one string that the helpers append to, so the order of the
 * calls is the order of the elements. Classes come first, then the holes' entries.
 */
#include "devkit/courses/property_file.h"

#include "base/format.h"

namespace {

void AppendElement(std::string& xml, std::string_view name, std::string_view text)
{
    xml += FormatText("      <%s>%s</%s>\n", name, text, name);
}

void AppendClass(std::string& xml, const SurfaceSource& surface)
{
    xml += FormatText("    <class name=\"%s\">\n", surface.name);
    AppendElement(xml, "bound", FormatText("%g", surface.bound));
    AppendElement(xml, "roll", FormatText("%g", surface.roll));
    // Paired by index with the surface's lie values, so both must keep the same order.
    static constexpr const char* kLieNames[] = {"min", "max", "min2", "max2", "min3", "max3"};
    for (size_t i = 0; i < surface.lie.size(); ++i)
        AppendElement(xml, kLieNames[i], FormatText("%g", surface.lie[i]));
    AppendElement(xml, "pass", FormatText("%d", surface.pass));
    // An empty word or sound is written as "none", so the element is present in every class.
    AppendElement(xml, "pet", surface.pet.empty() ? "none" : surface.pet);
    AppendElement(xml, "bound_sound", surface.boundSound.empty() ? "none" : surface.boundSound);
    AppendElement(xml, "roll_sound", surface.rollSound.empty() ? "none" : surface.rollSound);
    // A surface without textures gets no list at all, rather than an empty one.
    if (!surface.textures.empty()) {
        xml += "      <textures>\n";
        for (const std::string& texture : surface.textures)
            xml += FormatText("        <item>%s</item>\n", texture);
        xml += "      </textures>\n";
    }
    xml += "    </class>\n";
}

} // namespace

std::string WritePropertyFile(const CourseSource& course)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"euc-kr\"?>\n<round>\n";
    // The count and the loop below use the same list, so they agree.
    xml += FormatText("  <declare count=\"%d\">\n", static_cast<int>(course.surfaces.size()));
    for (const SurfaceSource& surface : course.surfaces)
        AppendClass(xml, surface);
    xml += "  </declare>\n  <project>\n";
    // Only the number of holes matters here; nothing of their content is written.
    for (size_t hole = 0; hole < course.holes.size(); ++hole)
        xml += "    <wep/>\n";
    xml += "  </project>\n</round>\n";
    return xml;
}
