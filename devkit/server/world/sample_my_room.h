// What my room's rooms find on the stand-in: the gifts that wait for Alex and the extra things that he owns, and the
// few facts of the tables that the answers need (the stand-in reads no tables).
#pragma once

#include "devkit/server/world/world.h"

#include <span>

namespace stand_in {

/// A gift of Zel, whose amount is the Zel.
constexpr ItemTypeId kSampleZelGiftId = 0x1a000010;
/// Of every sample character.
constexpr uint32_t kSampleClothedSlots = 5;

/// The members of a set, which a gift hands out one by one; empty for anything that is no sample set.
std::span<const ItemTypeId> SampleSetMembers(ItemTypeId id);
/// What a gift of a thing owned already brings in cookies: nothing for a thing priced in Zel.
int32_t SampleCookieValue(ItemTypeId id);
/// What a refund pays in Zel.
uint32_t SampleRefundValue(ItemTypeId id);

struct SampleQuestReward {
    ItemTypeId quest = 0;
    ItemTypeId drop = 0; ///< The collected material, which the reward uses up.
    int dropsNeeded = 0;
    ItemTypeId item = 0;
};
/// Null for a quest without a reward.
const SampleQuestReward* FindSampleQuestReward(ItemTypeId quest);

/// Alex's gifts, and the characters, parts and balls that make every list of my room worth a look.
void GiveMyRoomSample(World& world);
/// After the owned lists at log-in: Alex's quests, which are all finished, and his trophies.
void SendMyRoomSample(const User& user);

} // namespace stand_in
