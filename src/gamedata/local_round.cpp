/*
 * Prepares a round on this machine in separate steps. SetUpFamilyTable resets the room's slots and
 * the round's settings, PlanHoles draws holes and pins, FillSeats turns seats into the room's
 * player list, and FitOutfitToLevel trims one slot's outfit. The functions keep no state of their
 * own and write into what the caller passes. A slot needs its level before its outfit is fitted,
 * since the limit is read from there.
 */
#include "gamedata/local_round.h"

#include "base/format.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"

namespace {

constexpr uint8_t kBackNineStart = 9;

uint8_t FirstHoleIndex(uint8_t count, HoleSelection selection, const RandomSource& random)
{
    switch (selection) {
    case HoleSelection::Front: return 0;
    case HoleSelection::Back: return kBackNineStart;
    case HoleSelection::Random: break;
    }
    // The unsigned cast keeps the remainder from going negative. With a count of 3 the index is 0
    // to 15, so the last possible run is holes 16, 17 and 18.
    return static_cast<uint8_t>(static_cast<uint32_t>(random()) % (kCourseHoles + 1 - count));
}

} // namespace

std::string DefaultFamilyName(size_t slot)
{
    return FormatText(GetLocalText("Jogador%d"), static_cast<int>(slot + 1));
}

void SetUpFamilyTable(CGameInfo& game)
{
    constexpr size_t kNamedSlots = 2;
    constexpr uint8_t kStartingHoles = 3;
    for (size_t slot = 0; slot < kRoomSlots; ++slot) {
        UserInfoRecord& record = game.room.slots[slot];
        // Clears what an earlier table left behind; the slots past kNamedSlots therefore end up
        // without a name.
        record = {};
        if (slot < kNamedSlots) {
            record.info.loginName = DefaultFamilyName(slot);
            record.info.nickname = DefaultFamilyName(slot);
        }
        record.stats.level = game.user.stats.level;
        record.selection.titleId = game.user.selection.titleId;
    }
    game.room.familyItems = {};
    game.SetTimeLimit(0);
    game.SetCourse(0);
    game.SetGameMode(GameMode::Stroke);
    game.SetHoleCount(kStartingHoles);
    game.SetHoleSelection(HoleSelection::Front);
    game.aftermath.showResults = false;
}

void PlanHoles(RoundSettings& round, uint8_t count, HoleSelection selection, const RandomSource& random)
{
    count = std::clamp<uint8_t>(count, 1, kCourseHoles);
    // The back half has room for nine holes, so ten or more start from the front instead. The
    // selection is corrected before it is stored, so that the round records what is really played.
    if (count == kCourseHoles || (selection == HoleSelection::Back && count > kCourseHoles - kBackNineStart))
        selection = HoleSelection::Front;
    round.holeCount = count;
    round.holeSelection = selection;
    const uint8_t first = FirstHoleIndex(count, selection, random);
    for (uint8_t index = 0; index < count; ++index)
        round.holeOrder[index] = static_cast<uint8_t>(first + index + 1);
    for (uint8_t index = 0; index < count; ++index)
        round.holeVariants[index] =
            static_cast<uint8_t>(static_cast<uint32_t>(random()) % RoundSettings::kHoleVariants);
}

UserListEntry MakeSeatEntry(size_t slot, const LocalSeat& seat)
{
    constexpr uint8_t kLevelBits = 0x3F;
    UserListEntry entry;
    entry.titleId = kNoTitleId;
    if (!seat.taken) {
        entry.userNumber = kNoUser;
        return entry;
    }
    entry.userNumber = static_cast<UserNumber>(slot);
    entry.loginName = seat.name;
    entry.nickname = seat.name;
    entry.seat = static_cast<uint8_t>(slot + 1);
    entry.SetField(UserListEntry::kTeamMask, seat.team & UserListEntry::kTeamMask);
    entry.SetField(UserListEntry::kLevelMask, seat.level & kLevelBits);
    return entry;
}

void FillSeats(std::list<UserListEntry>& players, const std::array<LocalSeat, 4>& seats)
{
    players.clear();
    // An empty seat gets an entry too, so that an entry's position in the list equals its slot.
    for (size_t slot = 0; slot < seats.size(); ++slot)
        players.push_back(MakeSeatEntry(slot, seats[slot]));
}

void FitOutfitToLevel(const CGameInfo& game, UserInfoRecord& slot)
{
    const uint8_t level = slot.stats.level;
    EquipmentRecord& character = slot.character;
    CharacterEquip equip;
    // The local equip is dropped on return, so of this call only what it changes in
    // character.parts can last.
    equip.Set(character.characterId, character.HairColour(), character.ShirtColour(), character.parts, level);
    game.DropUnavailableCaddie(slot);
    const ClubSetData* clubSet = game.GetDataTables().FindClubSet(slot.selection.clubSetId);
    // A club set that the tables do not know is left alone, and one that requires exactly this
    // level stays. The selection and the record change together, so that both name the same set.
    if (clubSet && clubSet->RequiredLevel() > level) {
        slot.selection.clubSetId = kDefaultClubSetId;
        slot.clubSet.clubSetId = kDefaultClubSetId;
    }
}
