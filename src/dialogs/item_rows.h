// What the rows of the shop's and my room's item dialogs draw alike: the item's icon, its required level as a picture,
// and texts that a label or an edit shows.
#pragma once

#include "engine/core/draw2d/rect.h"
#include "gamedata/tables/item_base_data.h"

#include <initializer_list>
#include <string_view>

class FrManager;
class FrRenderer;
class FrWnd;
class VDib;

constexpr uint32_t kRowBlack = 0xFF000000;
constexpr uint32_t kRowRed = 0xFFFF0000;

/// The record's icon from the first of the image packs that has it; null when none has.
const VDib* FindItemIcon(const FrManager& manager, const ItemBaseData& item,
                         std::initializer_list<std::string_view> packs);

/// The level line: its label at `at`, the level's picture after it and the word for a minimum or a maximum. Nothing
/// is drawn when the picture of the level is missing. Gives the right end of the word, or nothing drawn: 0.
float DrawLevelLine(FrRenderer& renderer, const FrManager& manager, Vec2 at, const ItemBaseData& item,
                    bool showLimitWord = true);

/// Draws a text in one colour, left-aligned; gives its width.
float DrawRowText(FrRenderer& renderer, Vec2 at, std::string_view text, uint32_t colour, bool bold = false);

/// A price that a lower one replaces, struck through from two pixels before it to two after, half a line down.
void StrikeThrough(FrRenderer& renderer, Vec2 at, float width);

/// Puts a text into a label, or into the first line of an edit; nothing without the window.
void SetShownText(FrWnd* window, std::string_view text);
/// What a label, or the first line of an edit, shows.
std::string GetShownText(const FrWnd* window);
