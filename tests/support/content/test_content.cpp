#include "support/content/test_content.h"

#include "devkit/formats/pak_writer.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/files/missing_files.h"

#include <cstring>

TestContent::TestContent(const std::vector<NamedBytes>& files)
{
    ForgetMissingFiles();
    Mount(files);
}

TestContent::~TestContent()
{
    VUnmountAllArchives();
}

void TestContent::Mount(const std::vector<NamedBytes>& files)
{
    if (!files.empty())
        VMountArchiveStream(std::make_unique<VMemoryStream>(MakePak(files)), "the test's content");
    m_manager.SetSearchDirectory("data");
}

VDib SolidImage(int width, int height, uint32_t argb, int bitsPerPixel)
{
    VDib image(width, height, bitsPerPixel);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::memcpy(image.PixelAt(x, y), &argb, image.BytesPerPixel());
    return image;
}
