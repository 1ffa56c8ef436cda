// Guild emblems for the boards' and dialogs' pictures: a cache over the game folder that has fetched a red emblem for
// guild 7 (version 2) and a blue one for guild 8 (version 3), each 20 x 18.
#pragma once

#include "community/emblem_cache.h"
#include "support/common/temp_folder.h"
#include "support/engine/engine_rig.h"

#include <chrono>
#include <memory>
#include <thread>

struct EmblemPictures {
    explicit EmblemPictures(const TempGameFolder& folder)
    {
        folder.Write("emblem/7_2.png", EncodePng(SolidImage(20, 18, 0xFFFF0000)));
        folder.Write("emblem/8_3.png", EncodePng(SolidImage(20, 18, 0xFF0000FF)));
        cache = std::make_unique<CEmblemCache>(EmblemSource{.folder = folder.Path()});
        GetIconImage(7, 2);
        GetIconImage(8, 3);
        // The cache's own thread reads the files; a few milliseconds are plenty.
        for (int wait = 0; wait < 1000 && !cache->IsIdle(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    std::unique_ptr<CEmblemCache> cache;
};
