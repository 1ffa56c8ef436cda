// The content builder. It is run from the project's root.
#include "base/text.h"
#include "devkit/builder/art/art.h"
#include "devkit/builder/content_build.h"
#include "devkit/builder/steps.h"
#include "devkit/builder/text/translations.h"
#include "engine/core/images/image_writers.h"
#include "platform/files.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::string_view kSourceFolder = "devkit/content";
// Run throws this text as a format, so a percent sign in it would be taken for a field.
constexpr const char* kUsage = R"(usage: content_builder build FOLDER
       content_builder preview ART_SOURCE OUT.png [ZOOM]
       content_builder untranslated CODE_FOLDER)";

void Print(const std::string& line)
{
    std::puts(line.c_str());
}

std::vector<UntranslatedLiteral> Untranslated(const ContentBuild& build, const std::string& codeFolder)
{
    return FindUntranslated(ReadSourceTree(codeFolder, "*"), ReadTranslations(build.Sources("translations")));
}

// Writing starts only when all the steps have succeeded, so a faulty source ends the build before
// a file reaches the folder. A failed write stops at that file, with the earlier ones already
// written.
void Build(ContentBuild& build, const std::string& folder)
{
    BuildEverything(build);
    for (const NamedBytes& file : build.Finish()) {
        if (!MakeFolder(folder) || !WriteWholeFile(folder + '/' + file.name, file.bytes))
            throw ContentError("%s/%s cannot be written", folder, file.name);
    }
    for (const std::string& warning : build.Warnings())
        Print("warning: " + warning);
    // Only literals passed straight to GetLocalText are reported here; the "untranslated" command
    // lists the uncertain ones too.
    for (const UntranslatedLiteral& literal : Untranslated(build, "src")) {
        if (literal.certain)
            Print(FormatText("untranslated: %s: %s", literal.place, literal.spelling));
    }
}

void Preview(const ContentBuild& build, const std::string& source, const std::string& path, int zoom)
{
    const ArtStudio studio(build);
    const std::vector<Picture> pictures = studio.Pictures(source);
    if (pictures.empty())
        throw ContentError("%s has no pictures", source);
    if (!WritePngFile(path, studio.DrawContactSheet(pictures, zoom)))
        throw ContentError("%s cannot be written", path);
}

void Run(const std::vector<std::string>& arguments)
{
    ContentBuild build(kSourceFolder);
    const size_t count = arguments.size();
    if (count == 2 && arguments[0] == "build") {
        Build(build, arguments[1]);
    } else if ((count == 3 || count == 4) && arguments[0] == "preview") {
        // The zoom is at least 1: "0" and "-3" both give 1, as does leaving it out.
        Preview(build, arguments[1], arguments[2], count == 4 ? std::max(LeadingInt(arguments[3]), 1) : 1);
    } else if (count == 2 && arguments[0] == "untranslated") {
        // Has the form of an entry in a translation source, with the place as a trailing comment,
        // so that a line can be pasted there and its empty quotes filled in.
        for (const UntranslatedLiteral& literal : Untranslated(build, arguments[1]))
            Print(literal.spelling + " = \"\" # " + literal.place);
    } else {
        throw ContentError(kUsage);
    }
}

} // namespace

// The try block spans the whole function, so a fault thrown by a command, the usage text included,
// goes to stderr and gives a failing exit code.
int main(int argc, char** argv)
try {
    Run({argv + 1, argv + argc});
    return EXIT_SUCCESS;
} catch (const std::exception& fault) {
    std::fprintf(stderr, "%s\n", fault.what());
    return EXIT_FAILURE;
}
