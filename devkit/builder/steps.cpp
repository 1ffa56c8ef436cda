#include "devkit/builder/steps.h"

#include "base/encoding.h"
#include "devkit/builder/content_build.h"

void BuildPlainFiles(ContentBuild& build)
{
    for (const SourceFile& source : build.Sources("files"))
        build.AddFile(Utf8ToCp949(source.Name()), ToBytes(Utf8ToCp949(source.text)));
}

void BuildEverything(ContentBuild& build)
{
    BuildArt(build);
    BuildLayouts(build);
    BuildGlyphFile(build);
    BuildTranslations(build);
    BuildPlainFiles(build);
}
