/*
 * Answers the requests that concern the player's own account: plain notes, practice starts, zel
 * claims, the ways into the shop and the ranking server, and equipment choices. AccountRequests
 * hands out kRows, which ties a request kind to the place it is listed under and to its handler.
 * Handlers that read fields test Failed() before they act on them, and return false to refuse a
 * request. Equipment arrives by two requests that both write user.selection: one for the room, and
 * one that saves the item slots here and passes other kinds to SaveMyRoomEquipment. A family
 * round's pay is the one effect that comes later, through the world's agenda.
 */
#include "devkit/server/requests/requests.h"
#include "devkit/server/round/round_start.h"
#include "devkit/server/world/records.h"
#include "gamedata/find.h"
#include "gamedata/levels.h"
#include "net/packet_kinds.h"

#include <algorithm>

namespace stand_in {
namespace {

// Accepts the request without reading its body, changing anything or replying. It serves the three
// kinds in kRows that need no answer.
bool TakeNote(const Request&)
{
    return true;
}

// A family round is played offline: the client tells of its start (138 {1}) and of its first hole (50), and of nothing
// later, not even its end. So the stand-in pays the round's experience a fixed time after its start, which a short
// round has ended by. See docs/packets.md.
constexpr uint32_t kFamilyRoundMs = 45'000;
// The other kinds of offline round are recorded as well, but earn nothing here.
constexpr uint8_t kFamilyRoundBegins = 1;
constexpr uint32_t kFamilyRoundExperience = 12;

/// The experience may lift the account by one level.
void PayFamilyRound(User& user)
{
    // This stays bound to the entry of the level the user had before the pay, so the amount taken
    // off below is the one that was compared.
    const LevelInfo& level = GetPlayerLevel(user.stats.level);
    user.stats.experience += kFamilyRoundExperience;
    // The surplus carries over: with 25 experience and 30 needed, the 12 make 37, and the user
    // starts the next level with 7. The second condition keeps the level at kPlayerLevels - 1 or
    // below; at that top level the experience just goes on growing.
    if (user.stats.experience >= level.needed && size_t{user.stats.level} + 1 < kPlayerLevels) {
        user.stats.experience -= level.needed;
        ++user.stats.level;
    }
    // Sent after the change, so the packet carries the new level.
    user.Send(Packet(FromGame::FamilyExperience, user.stats.level, kFamilyRoundExperience));
}

bool OnStartOfflineRound(const Request& request)
{
    const uint8_t kind = request.in.ReadU8();
    if (request.in.Failed())
        return false;
    request.world.offlineRounds.push_back(kind);
    if (kind == kFamilyRoundBegins) {
        User& user = request.user;
        // The callback keeps the number of the round that scheduled it, and pays only if no later
        // family round has begun. With starts at 0 s and 20 s, the callback at 45 s compares 2
        // with its own 1 and does nothing, and the one at 65 s pays. The user is captured by
        // reference, so the object must stay where it is until the callback has run.
        request.world.agenda.After(kFamilyRoundMs, [&user, round = ++user.familyRounds] {
            if (user.familyRounds == round)
                PayFamilyRound(user);
        });
    }
    return true;
}

// The client names the amount. A claim of exactly 3,000 is still paid; a larger one is refused
// whole rather than cut down. Nothing is sent back.
bool OnClaimPendingZel(const Request& request)
{
    constexpr uint32_t kLargestClaim = 3'000;
    const uint32_t zel = request.in.ReadU32();
    if (request.in.Failed() || zel > kLargestClaim)
        return false;
    request.user.stats.zel += zel;
    return true;
}

bool OnEnterShop(const Request& request)
{
    request.user.Send(Packet(FromGame::ShopEntry, request.user.stats.cookies, ServerTime()));
    return true;
}

// Port 0 means that there is no ranking server to point to, so the request is refused. The port is
// widened to 32 bits for the packet.
bool OnRequestRankingServer(const Request& request)
{
    if (request.world.rankingPort == 0)
        return false;
    request.user.Send(
        Packet(FromGame::RankingServer, std::string_view(kLoopbackHost), uint32_t{request.world.rankingPort}));
    return true;
}

// Equipment

const OwnedItemRecord* FindItem(const User& user, ItemType type, ItemTypeId id)
{
    // The type is compared first, so an owned item of another type is not found: a club set's id
    // sent as a ball gives null.
    return ItemTypeOf(id) == type ? FindBy(user.items, &OwnedItemRecord::itemId, id) : nullptr;
}

// Serial 0 takes the caddie away, and the reply then carries a default record. Any other serial
// must belong to an owned caddie, or the earlier choice stays.
bool ChooseCaddie(User& user, uint32_t serial)
{
    const OwnedCaddieRecord* caddie = FindBy(user.caddies, &OwnedCaddieRecord::serial, serial);
    if (!caddie && serial != 0)
        return false;
    user.selection.caddieSerial = serial;
    user.Send(Packet(FromGame::RoomEquipment, RoomEquipment::Caddie, caddie ? *caddie : OwnedCaddieRecord()));
    return true;
}

// Balls and club sets are chosen by item id, caddies and characters by serial.
bool ChooseBall(User& user, ItemTypeId id)
{
    if (!FindItem(user, ItemType::Ball, id))
        return false;
    user.selection.ballId = id;
    user.Send(Packet(FromGame::RoomEquipment, RoomEquipment::Ball, id));
    return true;
}

bool ChooseClubSet(User& user, ItemTypeId id)
{
    const OwnedItemRecord* owned = FindItem(user, ItemType::ClubSet, id);
    if (!owned)
        return false;
    user.selection.clubSetId = id;
    // The client chose by item id alone; the reply adds the serial and the stat values of the
    // owned record.
    user.Send(
        Packet(FromGame::RoomEquipment, RoomEquipment::ClubSet, ClubSetRecord{{}, owned->serial, id, owned->values}));
    return true;
}

/// The one choice that the other players see.
bool ChooseCharacter(User& user, uint32_t serial)
{
    if (!FindBy(user.characters, &EquipmentRecord::serial, serial))
        return false;
    user.selection.characterSerial = serial;
    // Goes through user.room, which must be set; kRows lists this request under Place::Room for
    // that reason.
    user.room->Send(Packet(FromGame::RoomEquipment, RoomEquipment::Character, user.Number(), user.Character()));
    return true;
}

/// Everything at once, as a player of a round that is about to start sends it. What the player does not own is
/// refused, as it is when sent alone, and the choice made before stays; no caddie at all may be chosen.
bool ChooseAll(const Request& request, uint32_t character)
{
    // The character was already read by OnChangeRoomEquipment as its choice, so three fields
    // remain, in this order.
    uint32_t caddie = 0;
    ItemTypeId clubSet = 0, ball = 0;
    ReadFields(request.in, caddie, clubSet, ball);
    if (request.in.Failed())
        return false;
    User& user = request.user;
    SelectionBlock& chosen = user.selection;
    if (FindBy(user.characters, &EquipmentRecord::serial, character))
        chosen.characterSerial = character;
    if (caddie == 0 || FindBy(user.caddies, &OwnedCaddieRecord::serial, caddie))
        chosen.caddieSerial = caddie;
    if (FindItem(user, ItemType::ClubSet, clubSet))
        chosen.clubSetId = clubSet;
    if (FindItem(user, ItemType::Ball, ball))
        chosen.ballId = ball;
    // Comes last, once all four choices are settled, so that the round takes the new selection and
    // not the old one.
    TakeRoundEquipment(request.world, user);
    return true;
}

bool OnChangeRoomEquipment(const Request& request)
{
    const auto kind = request.in.Read<RoomEquipment>();
    // The meaning depends on the kind: a serial for a caddie or a character, an item id for a ball
    // or a club set, and the character's serial when everything is sent at once.
    const uint32_t choice = request.in.ReadU32();
    if (request.in.Failed())
        return false;
    if (kind == RoomEquipment::All)
        return ChooseAll(request, choice);

    switch (kind) {
    case RoomEquipment::Caddie: return ChooseCaddie(request.user, choice);
    case RoomEquipment::Ball: return ChooseBall(request.user, choice);
    case RoomEquipment::ClubSet: return ChooseClubSet(request.user, choice);
    case RoomEquipment::Character: return ChooseCharacter(request.user, choice);
    default: return false;
    }
}

// An empty slot, id 0, passes. An id used in several slots needs as many owned records: the same
// item in two slots fails when the user has one record of it, whatever count that record holds.
bool OwnsAll(const User& user, const ItemSlots& slots)
{
    return std::all_of(slots.begin(), slots.end(), [&](ItemTypeId id) {
        const auto copies = std::count_if(user.items.begin(), user.items.end(),
                                          [id](const OwnedItemRecord& item) { return item.itemId == id; });
        return id == 0 || (ItemTypeOf(id) == ItemType::Item && copies >= std::count(slots.begin(), slots.end(), id));
    });
}

bool OnChangeEquipment(const Request& request)
{
    enum class Result : uint8_t { UnknownItem = 0, Saved = 4 };

    const auto kind = request.in.Read<SavedEquipment>();
    // Noted before the save is handled, so saves that are refused afterwards are in the list too.
    if (!request.in.Failed())
        request.user.equipmentSaves.push_back(static_cast<uint8_t>(kind));
    if (!request.in.Failed() && kind != SavedEquipment::Items)
        return SaveMyRoomEquipment(request, static_cast<uint8_t>(kind));
    // A kind that could not be read gets here as well, and is refused by the check that follows.
    ItemSlots slots{};
    ReadFields(request.in, slots);
    if (request.in.Failed())
        return false;

    User& user = request.user;
    // The slots are saved all together or not at all: one that is not owned leaves the earlier
    // selection whole. Either way the client is answered, so the request counts as handled.
    if (OwnsAll(user, slots)) {
        user.selection.items = slots;
        user.Send(Packet(FromGame::EquipmentResult, Result::Saved, kind));
    } else {
        user.Send(Packet(FromGame::EquipmentResult, Result::UnknownItem));
    }
    return true;
}

constexpr RequestRow kRows[] = {
    {ToGame::KeepAlive, Place::Anywhere, TakeNote},
    {ToGame::SetIdentity, Place::Anywhere, TakeNote},
    {ToGame::LogInComplete, Place::Anywhere, TakeNote},
    {ToGame::StartPractice, Place::Anywhere, OnStartOfflineRound},
    {ToGame::ClaimPendingZel, Place::Anywhere, OnClaimPendingZel},
    {ToGame::EnterShop, Place::Anywhere, OnEnterShop},
    {ToGame::RequestRankingServer, Place::Anywhere, OnRequestRankingServer},
    {ToGame::ChangeRoomEquipment, Place::Room, OnChangeRoomEquipment},
    {ToGame::ChangeEquipment, Place::Anywhere, OnChangeEquipment},
};

} // namespace

// The span points at kRows, which has static storage, so callers may keep it.
std::span<const RequestRow> AccountRequests()
{
    return kRows;
}

} // namespace stand_in
