// The rules of the gift room over the received gifts: which gifts share a row, what a row counts, whether the player
// owns the thing already, and the note that a gift's row shows.
#pragma once

#include "gamedata/records/owned_records.h"
#include "gamedata/state/inventory.h"

#include <list>
#include <optional>
#include <string>
#include <vector>

class CGameDataTables;

/// A gift of Zel: it never shares a row.
constexpr ItemTypeId kZelGiftId = 0x1a000010;

/// The gifts of one row, pointing into the gift list, which does not move them.
using GiftGroup = std::vector<GiftRecord*>;

/// Equal gifts of one sender with one note share a group. Groups come in the order of their first gift, and so do the
/// gifts inside a group. Takes time in proportion to the list.
std::vector<GiftGroup> GroupGifts(std::list<GiftRecord>& gifts);
bool IsSameGift(const GiftRecord& a, const GiftRecord& b);

enum class GiftCategory { Diary, Box };
GiftCategory GiftCategoryOf(std::string_view entryText);

/// The number a row shows beside its icon; none for a ball that comes in no packs.
std::optional<int> GiftRowCount(const CGameDataTables& tables, const GiftGroup& group);

/// How many copies of the thing the player owns, counted only among things that the tables know.
int CountOwned(const Inventory& inventory, const CGameDataTables& tables, ItemTypeId id);

/// A caddie's costume for a caddie who rests: it cannot be taken until the caddie is hired again.
bool IsCostumeOfRestingCaddie(const Inventory& inventory, const CGameDataTables& tables, ItemTypeId costume);

/// "13-12-2006" of "2006-12-13 15:06:28".
std::string GiftDate(std::string_view sentAt);
/// "15:06:28": what follows the first blank.
std::string GiftTime(std::string_view sentAt);
/// Sender, date, time and message, each followed by a blank line, in the user's language.
std::string GiftNote(const GiftRecord& gift);
/// A sender whose name begins with "@" cannot be answered.
bool CanAnswerGift(const GiftRecord& gift);
