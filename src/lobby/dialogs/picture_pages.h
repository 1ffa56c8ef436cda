// The announcements beside the channel list: pictures, on which small icons lead to things in the shop. Their file is
// described in docs/content.md.
#pragma once

#include "engine/core/draw2d/rect.h"
#include "gamedata/basics/item_id.h"

#include <string>
#include <vector>

constexpr std::string_view kPicturePagesFile = "notice_popup.ini";
constexpr size_t kMaxPicturePages = 10;

struct PageSpot {
    ItemTypeId itemId = 0;
    Vec2 position; ///< of the icon, from the picture's top left corner

    bool operator==(const PageSpot&) const = default;
};

struct ChannelPage {
    std::string imageName; ///< empty for a blank line
    std::vector<PageSpot> spots;

    bool operator==(const ChannelPage&) const = default;
};

/// Lines beyond the last page are ignored, and so is a spot with fewer than three values.
std::vector<ChannelPage> ParsePicturePages(std::string_view text);
