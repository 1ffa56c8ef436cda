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

#include <atomic>
#include <memory>

/// Makes the process's resource manager, with bare names switched on. A video device given to it must outlive this.
class TestContent {
public:
    explicit TestContent(const std::vector<NamedBytes>& files = {});
    ~TestContent();

    /// Mounts one more archive, whose files hide earlier ones of the same name.
    void Mount(const std::vector<NamedBytes>& files);

    VResourceManager& Manager() { return m_manager; }
    /// How many bytes have been read from the archives that this content mounted.
    size_t BytesRead() const { return *m_bytesRead; }

private:
    VResourceManager m_manager;
    /// Shared with the archives' streams, which may outlive the content.
    std::shared_ptr<std::atomic<size_t>> m_bytesRead = std::make_shared<std::atomic<size_t>>(0);
};

/// A picture of one ARGB colour, of 24 or 32 bits.
VDib SolidImage(int width, int height, uint32_t argb, int bitsPerPixel = 32);
/// A 32-bit picture of pseudo-random bytes, which do not deflate: its file is as large in an archive as outside.
VDib NoiseImage(int width, int height);
