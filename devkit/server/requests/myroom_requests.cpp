// The requests of my room's core: the saves of the equipment on leaving, the gift list in pages, the upgrade of an
// ability, a fortune box opened, and the page switch. The stand-in keeps no tables, so the prices of the upgrades are
// those of devkit/content/tables/enchants.txt, written again here.
#include "devkit/server/requests/requests.h"

#include "gamedata/find.h"

#include <algorithm>
#include <array>

namespace stand_in {
namespace {

// The same values as Result in OnChangeEquipment, since both go out in EquipmentResult; change
// them together.
constexpr uint8_t kSaved = 4, kUnknownItem = 0;
constexpr size_t kGiftPage = 4;

/// What raising a stat from each upgrade level costs; the last level that is priced is the cap.
constexpr std::array<std::array<uint32_t, 6>, kStatCount> kEnchantPrices = {{
    {1000, 1500, 2200, 3000, 4000, 5200},
    {800, 1200, 1800, 2500, 3300, 4200},
    {800, 1200, 1800, 2500, 3300, 4200},
    {600, 900, 1400, 2000, 2700, 3500},
    {600, 900, 1400, 2000, 2700, 3500},
}};
// One price for every stat and every level.
constexpr uint32_t kDowngradePrice = 3000;
// The first two results are followed by an EnhancementRecord; the other three are sent alone and
// cost nothing.
enum EnchantResult : uint8_t { kRaised = 1, kLowered = 2, kZelShort = 3, kAtCap = 4, kAtBottom = 5 };
// Bits of the mode that the client sends: 0 raises a character's stat, 1 a club set's, 2 lowers a
// character's and 3 a club set's.
constexpr uint8_t kClubSetTarget = 0x01, kDowngrade = 0x02;

constexpr ItemTypeId kFortuneBox = 0x1A000004;
/// What a sample fortune box holds: things priced in cookies, which its dialog lists, two feathers and a charm.
constexpr ItemTypeId kFortuneContents[] = {MakeItemId(ItemType::Item, 3), MakeItemId(ItemType::Item, 3),
                                           MakeItemId(ItemType::Item, 0x13)};

bool SaveOutfit(User& user, CPacketReader& in)
{
    const EquipmentRecord saved = EquipmentRecord::Read(in);
    if (in.Failed())
        return false;
    // The serial finds the character and its id must then agree, so parts meant for one character
    // are not put on another.
    const auto owned = std::ranges::find(user.characters, saved.serial, &EquipmentRecord::serial);
    if (owned == user.characters.end() || owned->characterId != saved.characterId) {
        user.Send(Packet(FromGame::EquipmentResult, kUnknownItem));
        return true;
    }
    // Only the clothing is taken from the client's record; the rest of the owned one, the upgrades
    // among it, stays as it was.
    owned->parts = saved.parts;
    owned->accessories = saved.accessories;
    user.Send(Packet(FromGame::EquipmentResult, kSaved, SavedEquipment::Outfit));
    return true;
}

/// Caddie, ball and club set, skins, character: each answered as saved once it is read whole.
bool SaveChoice(User& user, uint8_t kind, CPacketReader& in)
{
    // The fields are read into a copy, so a packet that ends too early leaves the user's selection
    // untouched.
    SelectionBlock chosen = user.selection;
    switch (kind) {
    case 1: chosen.caddieSerial = in.ReadU32(); break;
    case 3:
        chosen.ballId = in.ReadU32();
        chosen.clubSetId = in.ReadU32();
        break;
    case 4: ReadFields(in, chosen.skins); break;
    case 5: chosen.characterSerial = in.ReadU32(); break;
    default: return false;
    }
    if (in.Failed())
        return false;
    user.selection = chosen;
    // Skins are the one kind whose reply repeats what was saved.
    if (kind == static_cast<uint8_t>(SavedEquipment::Skins))
        user.Send(Packet(FromGame::EquipmentResult, kSaved, kind, chosen.skins));
    else
        user.Send(Packet(FromGame::EquipmentResult, kSaved, kind));
    return true;
}

bool OnGiftListPage(const Request& request)
{
    // How many gifts the client already has, which is also the index of the first one to send.
    const uint16_t held = request.in.ReadU16();
    if (request.in.Failed())
        return false;
    const std::vector<GiftRecord>& gifts = request.world.gifts[request.user.Number()];
    // Held down to the size of the list, so that both iterators below stay within it. Of 10 gifts,
    // a client that holds 8 gets the last 2, and one that claims 12 gets an empty page that starts
    // at 10.
    const size_t first = std::min<size_t>(held, gifts.size());
    const std::vector<GiftRecord> page(gifts.begin() + static_cast<std::ptrdiff_t>(first),
                                       gifts.begin() +
                                           static_cast<std::ptrdiff_t>(std::min(first + kGiftPage, gifts.size())));
    // The client gets the start, the size of the page and the total, and can tell from them
    // whether more is to come.
    request.user.Send(Packet(FromGame::GiftCounters, static_cast<uint16_t>(first), Count<uint16_t>(page),
                             Count<uint16_t>(gifts), page));
    return true;
}

/// The level of the stat on the owned target, or null when the target is not owned.
template <class Level>
Level* LevelOf(User& user, bool clubSet, uint32_t target, uint8_t stat)
{
    // The type picks the place: int16_t looks for a club set by its item id, the other type for a
    // character by serial. As clubSet must agree with the type, at most one of the two calls in
    // OnEnchant gives a pointer. The stat is used as an index unchecked, so the caller has to test
    // it first.
    if constexpr (std::is_same_v<Level, int16_t>) {
        const auto clubs = std::ranges::find(user.items, target, &OwnedItemRecord::itemId);
        return clubSet && clubs != user.items.end() ? &clubs->values[stat] : nullptr;
    } else {
        const auto character = std::ranges::find(user.characters, target, &EquipmentRecord::serial);
        return !clubSet && character != user.characters.end() ? &character->upgrades[stat] : nullptr;
    }
}

bool OnEnchant(const Request& request)
{
    const uint8_t mode = request.in.ReadU8();
    const uint8_t stat = request.in.ReadU8();
    const uint32_t target = request.in.ReadU32();
    // The stat indexes both the owned values and the price table, so it is tested before either is
    // touched.
    if (request.in.Failed() || stat >= kStatCount)
        return false;
    User& user = request.user;
    const bool clubSet = mode & kClubSetTarget;
    const bool down = mode & kDowngrade;
    int16_t* clubLevel = LevelOf<int16_t>(user, clubSet, target, stat);
    uint8_t* characterLevel = LevelOf<uint8_t>(user, clubSet, target, stat);
    if (!clubLevel && !characterLevel)
        return false;
    const int level = clubLevel ? *clubLevel : *characterLevel;
    const auto answer = [&](EnchantResult result) { user.Send(Packet(FromGame::Enhanced, result)); };

    if (down && level <= 0)
        return answer(kAtBottom), true;
    // Has to come before the price lookup, where the level is the index. For the first stat, going
    // up from level 2 costs 2200 and from level 5 costs 5200; at level 6 no price is left, and the
    // answer is kAtCap.
    if (!down && level >= static_cast<int>(kEnchantPrices[stat].size()))
        return answer(kAtCap), true;
    const uint32_t price = down ? kDowngradePrice : kEnchantPrices[stat][static_cast<size_t>(level)];
    // Tested before anything changes, so a user who is short keeps both his zel and his level.
    if (user.stats.zel < price)
        return answer(kZelShort), true;

    user.stats.zel -= price;
    const int step = down ? -1 : 1;
    if (clubLevel)
        *clubLevel = static_cast<int16_t>(*clubLevel + step);
    else
        *characterLevel = static_cast<uint8_t>(*characterLevel + step);
    // A club set was named by item id, but the reply needs its serial. The search succeeds, as
    // clubLevel came from the same one. A character's target is its serial already.
    const uint32_t serial =
        clubLevel ? std::ranges::find(user.items, target, &OwnedItemRecord::itemId)->serial : target;
    user.Send(Packet(FromGame::Enhanced, down ? kLowered : kRaised,
                     EnhancementRecord{.target = clubSet ? EnhancementRecord::kClubSet : uint8_t{0},
                                       .stat = stat,
                                       .serial = serial,
                                       .price = price}));
    return true;
}

bool OnOpenFortuneBox(const Request& request)
{
    User& user = request.user;
    const auto box = std::ranges::find(user.items, kFortuneBox, &OwnedItemRecord::itemId);
    // The zero stands where the number of contents goes, so having no box reads as an empty list.
    if (box == user.items.end()) {
        user.Send(Packet(FromGame::FortuneResult, uint8_t{0}));
        return true;
    }
    // Uses up one box of the stack; the record goes with the last one, and the iterator is not
    // used after that.
    box->SetCount(box->Count() - 1);
    if (box->Count() <= 0)
        user.items.erase(box);
    const std::vector<ItemTypeId> contents(std::begin(kFortuneContents), std::end(kFortuneContents));
    user.Send(Packet(FromGame::FortuneResult, Count(contents), contents));
    return true;
}

// The page switch changes nothing here and gets no reply.
bool TakeNote(const Request&)
{
    return true;
}

constexpr RequestRow kRows[] = {
    {ToGame::GiftListPage, Place::Anywhere, OnGiftListPage},
    {ToGame::Enchant, Place::Anywhere, OnEnchant},
    {ToGame::OpenFortuneBox, Place::Anywhere, OnOpenFortuneBox},
    {ToGame::PageSwitch, Place::Anywhere, TakeNote},
};

} // namespace

// Called by OnChangeEquipment, which has already read the kind and deals with the item slots
// itself. The reader must therefore stand just behind the kind.
bool SaveMyRoomEquipment(const Request& request, uint8_t kind)
{
    if (kind == static_cast<uint8_t>(SavedEquipment::Outfit))
        return SaveOutfit(request.user, request.in);
    return SaveChoice(request.user, kind, request.in);
}

std::span<const RequestRow> MyRoomRequests()
{
    return kRows;
}

} // namespace stand_in
