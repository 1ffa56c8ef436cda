// How my room's messages and the server's replies change what the player owns. Free functions over the game state, so
// that each rule can be tried without a screen. Each answers whether it changed anything: an unknown serial, id or
// record changes nothing.
#pragma once

#include "dialogs/fortune_dialogs.h"
#include "gamedata/basics/item_id.h"
#include "gamedata/records/owned_records.h"

#include <cstdint>
#include <optional>
#include <span>

class CGameInfo;

/// A skin's state, in bits 4-6 of its flags.
enum class SkinState : uint8_t { None = 0, Owned = 1, Worn = 2 };

SkinState GetSkinState(const OwnedItemRecord& skin);
void SetSkinState(OwnedItemRecord& skin, SkinState state);

constexpr ItemTypeId kZelItemId = 0x1a000010;
/// A caddie hired again, or newly given, is hired for this long.
constexpr uint8_t kHireDays = 30;

/// The current character's record; a default one in the current character's default parts when it is missing.
EquipmentRecord& EnsureCurrentCharacterRecord(CGameInfo& game);

// What a moved gift brings

/// A character in its default parts, marked as added by the client.
bool AddGiftCharacter(CGameInfo& game, uint32_t serial, ItemTypeId characterId);
/// The hair style's colour goes to the owned character that the style is made for.
bool DyeHair(CGameInfo& game, ItemTypeId hairStyleId);
bool AddGiftPart(CGameInfo& game, uint32_t serial, ItemTypeId partId);
bool AddGiftCaddie(CGameInfo& game, uint32_t serial, ItemTypeId caddieId);
/// The caddie wears the costume for `hours` more; its hire period grows to cover them, up to what the period holds.
bool DressCaddie(CGameInfo& game, uint32_t caddieSerial, ItemTypeId costumeId, uint32_t hours);
/// Zel, balls, items, accessories and quest drops: a copy with the serial grows, else a new one is appended.
bool AddCounted(CGameInfo& game, uint32_t serial, ItemTypeId itemId, uint32_t count);
bool AddGiftClubSet(CGameInfo& game, uint32_t serial, ItemTypeId clubSetId);
/// Owned but not yet worn, for `days` days.
bool AddGiftSkin(CGameInfo& game, uint32_t serial, ItemTypeId skinId, uint32_t days);

// What goes

/// The skin goes, and its slot is emptied.
bool RemoveSkin(CGameInfo& game, uint32_t serial);
/// The character goes; the one after it (before it, for the last) becomes the current one. The only character stays.
bool RemoveCharacter(CGameInfo& game, uint32_t serial);
/// A part, caddie, item, club set or ball, by its serial.
bool RemoveOwned(CGameInfo& game, ItemType type, uint32_t serial);
/// One fortune box is used up; the entry goes at 0.
bool UseUpFortuneBox(CGameInfo& game);
/// Deleted items of the id: an item's copies whose serials are listed (each once), or the first skin of the id.
/// Gives how many records went.
size_t DeleteOwned(CGameInfo& game, ItemTypeId itemId, std::span<const uint32_t> serials);

// Money and upgrades

/// Adds a change to a balance, never below 0 nor past its top.
uint32_t ChangeBalance(uint32_t balance, int64_t change);

/// The enhancement that the server made: one level of a stat up (`raised`) or down, on a club set (`clubSet`) or a
/// character; only stats 0 to 4 change a level, and none goes below 0. The price is taken in any case that names an
/// owned target.
struct Enhancement {
    bool raised = true;
    bool clubSet = false;
    uint8_t stat = 0;
    uint32_t serial = 0;
    uint32_t price = 0;
};
bool ApplyEnhancement(CGameInfo& game, const Enhancement& change);

/// The caddie is hired for a month again; the Zel left replaces the own balance when it is lower.
bool RehireCaddie(CGameInfo& game, uint32_t caddieSerial, uint32_t zelLeft);
