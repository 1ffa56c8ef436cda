// The stand-in's web listener and a folder for the fetched files, for the fetchers' tests. The test's own thread polls
// the listener while it waits, so nothing sleeps.
#pragma once

#include "devkit/server/web/web_listener.h"
#include "platform/clock.h"
#include "support/common/temp_folder.h"

#include <functional>

class WebFixture {
public:
    /// Polls the listener until `done` holds; false when it takes longer than any loopback answer may.
    bool PollUntil(const std::function<bool()>& done);

    /// A PNG picture of one colour.
    static Bytes Png(int width, int height, uint8_t red = 200);

    // The fetchers' pauses pass at once while it lives.
    ManualClock clock;
    TempFolder folder;
    WebListener web;
};
