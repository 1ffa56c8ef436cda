// Content for a test: a resource manager, and real archives made of the files that the test names.
//
//     TestContent content({{"data/tip.txt", "Aim left."}, {"data/ui/red.tga", EncodeTga(redImage)}});
//     auto tip = Resources().OpenFile("tip.txt");
#pragma once

#include "devkit/formats/named_bytes.h"
#include "devkit/formats/tga_writer.h"
#include "devkit/formats/zip_writer.h"
#include "engine/core/images/image_writers.h"
#include "engine/core/resources/resource_manager.h"

/// Makes the process's resource manager, with bare names switched on. A video device given to it must outlive this.
class TestContent {
public:
    explicit TestContent(const std::vector<NamedBytes>& files = {});
    ~TestContent();

    /// Mounts one more archive, whose files hide earlier ones of the same name.
    void Mount(const std::vector<NamedBytes>& files);

    VResourceManager& Manager() { return m_manager; }

private:
    VResourceManager m_manager;
};

/// A picture of one ARGB colour, of 24 or 32 bits.
VDib SolidImage(int width, int height, uint32_t argb, int bitsPerPixel = 32);
