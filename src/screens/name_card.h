// The name card of the shop's skin page and of my room's skin room: the player's card and portrait skins over the
// team card, with their character, sex, level or title and nickname.
#pragma once

#include "gamedata/basics/item_id.h"

#include <string_view>

class FrWnd;
class VDib;

struct NameCard {
    const VDib* cardSkin = nullptr;      ///< over the whole card; null for none
    const VDib* portraitFrame = nullptr; ///< over the character's picture; null for none
    const VDib* characterIcon = nullptr;
    bool female = false;
    uint8_t level = 0;
    ItemTypeId titleId = kNoTitleId;
    std::string_view nickname;
};

/// At the control's corner, with the pictures of its screen's packs.
void DrawNameCard(const FrWnd& control, const NameCard& card);
