/*
 * Waits for loopback answers by polling the listener on the test's own thread, and encodes small
 * plain pictures as PNG.
 */
#include "web_fixture.h"

#include "engine/core/images/dib.h"
#include "engine/core/images/image_writers.h"
#include "support/net/loopback.h"

#include <chrono>
#include <thread>

bool WebFixture::PollUntil(const std::function<bool()>& done)
{
    const auto patience = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLoopbackPatienceMs);
    // The condition is asked before the time, so an answer that comes with the last poll still
    // counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > patience)
            return false;
        web.Poll();
        std::this_thread::yield();
    }
    return true;
}

Bytes WebFixture::Png(int width, int height, uint8_t red)
{
    VDib image(width, height, 32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel32(x, y, {10, 20, red, 255});
    return EncodePng(image);
}
