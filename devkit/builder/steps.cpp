/*
 * Holds the builder's shorter steps and the order in which all of them run. The short ones hand a
 * folder's sources to a compiler or an encoding and add what comes back to the build.
 */
#include "devkit/builder/steps.h"

#include "base/encoding.h"
#include "devkit/builder/content_build.h"
#include "devkit/figures/figure_compiler.h"
#include "devkit/formats/eft_writer.h"
#include "devkit/tables/table_compiler.h"

void BuildTables(ContentBuild& build)
{
    NamedBytes archive = CompileTables(build.SourcePath("tables"));
    build.AddFile(archive.name, std::move(archive.bytes));
}

void BuildFigures(ContentBuild& build)
{
    for (NamedBytes& file : CompileFigures(build.SourcePath("figures")))
        build.AddFile(file.name, std::move(file.bytes));
}

void BuildPlainFiles(ContentBuild& build)
{
    for (const SourceFile& source : build.Sources("files"))
        build.AddFile(Utf8ToCp949(source.Name()), ToBytes(Utf8ToCp949(source.text)));
}

void BuildEmitters(ContentBuild& build)
{
    for (const SourceFile& source : build.Sources("emitters", "*.eft.txt")) {
        std::string error;
        Bytes bytes = CompileEft(source.text, &error);
        // An empty result is how the compiler reports failure; the reason is then in the error
        // text.
        if (bytes.empty())
            throw ContentError("%s: %s", source.path, error);
        build.AddFile(source.Stem(), std::move(bytes));
    }
}

// The order counts: layouts are checked against the image packs that the art step fills, and of
// two files with one name the earlier step's holds.
void BuildEverything(ContentBuild& build)
{
    BuildArt(build);
    BuildLayouts(build);
    BuildFonts(build);
    BuildSounds(build);
    BuildWordLists(build);
    BuildTranslations(build);
    BuildTables(build);
    BuildFigures(build);
    BuildCourses(build);
    BuildPlainFiles(build);
    BuildEmitters(build);
}
