// Small textures of models lie together on atlas pages, so that more faces can be drawn at once. All models share the
// placements by name, and a page lasts as long as any placement on it is held. Use it under the game lock.
#pragma once

#include "engine/core/images/dib.h"
#include "engine/model/frame/material.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class VResourceManager;

/// Where one picture lies.
struct VAtlasEntry {
    int texture = 0;
    VTextureRect rect;
};

struct AtlasImage {
    std::string name;
    std::unique_ptr<VDib> image;
};

/// Whether a picture fits a page and leaves room on it.
bool SharesAtlasPage(const VDib& image);

/// Null unless somebody holds a placement of that name. A name's first folder does not count.
std::shared_ptr<const VAtlasEntry> FindAtlasEntry(std::string_view name);

/// Packs pictures that share pages onto new ones, and gives an entry for each. Pages have no alpha.
std::vector<std::shared_ptr<const VAtlasEntry>> AddAtlasEntries(VResourceManager& resources,
                                                                std::span<const AtlasImage> images);
