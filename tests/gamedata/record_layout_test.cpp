// Offsets and sizes here are those of the servers and the files, not of the structs.
#include "gamedata/records/room_records.h"
#include "gamedata/records/server_records.h"
#include "gamedata/records/social_records.h"
#include "gamedata/records/user_record.h"
#include "gamedata/tables/data_archive.h"

#include <gtest/gtest.h>

#include <random>

namespace {

/// A record read from noise, so that a field which is taken from the wrong place shows.
template <class Record>
struct Probe {
    // Does the checks common to all records: Read uses up exactly size bytes, Write gives the same
    // bytes back, and one byte less fails. Padding and unused bits must survive as well, since the
    // noise fills them too. Two fields swapped alike in Read and Write would still pass; At is
    // there to catch that.
    explicit Probe(size_t size)
    {
        // Seeded with the size, the generator gives the same bytes on each run, so a failure can
        // be repeated.
        std::mt19937 noise(static_cast<uint32_t>(size));
        while (bytes.size() < size)
            bytes.push_back(static_cast<uint8_t>(noise()));

        ByteReader in(bytes);
        record = Record::Read(in);
        // Both halves are needed: Failed catches a Read that wants too much, AtEnd one that stops
        // early.
        EXPECT_TRUE(!in.Failed() && in.AtEnd()) << "record of " << size;

        ByteWriter out;
        record.Write(out);
        EXPECT_EQ(out.Data(), bytes) << "record of " << size;

        ByteReader tooShort(ByteSpan(bytes).first(size - 1));
        Record::Read(tooShort);
        EXPECT_TRUE(tooShort.Failed()) << "record of " << size;
    }

    // Writes the field alone and compares it with the noise at its offset, which ties it to a
    // place whatever the struct's own layout. The ASSERT leaves just this call, before the
    // comparison could run past the end of bytes.
    void At(size_t offset, const auto& field) const
    {
        ByteWriter out;
        WriteFields(out, field);
        ASSERT_LE(offset + out.Size(), bytes.size());
        EXPECT_TRUE(std::equal(out.Data().begin(), out.Data().end(), &bytes[offset]))
            << "offset " << offset << " of the record of " << bytes.size();
    }
    // Peels off one offset and field and passes the rest on, down to the overload above, so the
    // arguments have to come in pairs.
    void At(size_t offset, const auto& field, size_t nextOffset, const auto&... rest) const
    {
        At(offset, field);
        At(nextOffset, rest...);
    }

    Bytes bytes;
    Record record;
};

TEST(RecordLayout, UserRecord)
{
    // Offsets count from the start of the whole record. The info block begins at 1, after the
    // one-byte room number, and its 133 bytes end at 134, where the statistics begin.
    const Probe<UserInfoRecord> p(1223);
    const UserInfoBlock& i = p.record.info;
    p.At(0, p.record.roomNumber, 1, i.loginName, 23, i.nickname, 45, i.guildName, 97, i.schoolId, 101, i.flags);
    p.At(105, i.observedUserNumber, 109, i.userNumber, 113, i.appearance, 126, i.guild.id, 130, i.guild.emblemVersion);

    const RoundStatsRecord& s = p.record.stats;
    p.At(134, s.shots, 138, s.putts, 142, s.playSeconds, 146, s.shotSeconds, 150, s.longestShot, 154, s.perfectImpacts);
    p.At(158, s.timeOuts, 180, s.bunkerFinishes, 188, s.holedBalls);
    p.At(162, s.outOfBounds, 166, s.totalDistance, 170, s.holesPlayed, 174, s.holesNotCounted, 178, s.holesInOne);
    p.At(182, s.fairwayHits, 186, s.albatrosses, 192, s.holedPutts, 196, s.longestPutt, 200, s.longestChipIn);
    p.At(204, s.experience, 208, s.level, 209, s.zel, 217, s.strokesOverPar, 221, s.bestScoreByStars);
    p.At(225, s.pointsByStars, 241, s.gamesPlayed, 249, s.recordRateHits, 253, s.recordRateTries, 257, s.ladderPoints);
    p.At(261, s.ladderWins, 265, s.ladderLosses, 269, s.ladderDraws, 277, s.generalPair, 281, s.forcedQuits);
    p.At(285, s.recordCount, 301, s.generalCount, 305, s.generalShortCount, 307 + 6 * 2, p.record.trophies.medals[2]);

    const SelectionBlock& c = p.record.selection;
    p.At(373, c.caddieSerial, 377, c.characterSerial, 381, c.clubSetId, 385, c.ballId, 389, c.items, 425, c.skins);
    // Probing the second entry proves the stride too: the first starts at 445 and each takes 38
    // bytes. Sixteen of them reach 445 + 608 = 1053, where the character begins.
    const CourseRecordEntry& best = p.record.courseRecords[1];
    p.At(483, best.course, 483 + 29, best.bestScore, 483 + 30, best.points, 483 + 34, best.characterId);

    const EquipmentRecord& e = p.record.character;
    p.At(1053, e.characterId, 1057, e.serial, 1061, e.parts, 1157, e.colours, 1158, e.upgrades, 1164, e.accessories);
    const OwnedCaddieRecord& k = p.record.caddie;
    p.At(1184, k.serial, 1188, k.caddieId, 1192, k.costumeId, 1196, k.level, 1197, k.experience, 1201, k.contract);
    p.At(1202, k.costumeHours);
    const ClubSetRecord& clubs = p.record.clubSet;
    p.At(1205, clubs.serial, 1209, clubs.clubSetId, 1213, clubs.upgrades);
}

TEST(RecordLayout, LobbyRecords)
{
    const Probe<LobbyRoomEntry> room(125);
    const auto& r = room.record;
    room.At(32, r.password, 48, r.isPublic, 49, r.isWaiting, 50, r.maxPlayers, 51, r.players, 52, r.maxGallery);
    // Four-byte values stand at 59, 63 and 67, off the four-byte boundaries. The record is packed,
    // so a plain copy of the struct's memory could not replace Read and Write.
    room.At(54, r.holeCount, 55, r.mode, 56, r.roomNumber, 57, r.holeSelection, 58, r.course, 59, r.shotTimeMs);
    room.At(53, r.gallery, 72, r.noAutoStart);
    room.At(63, r.gameTimeMs, 67, r.matchId, 71, r.isIdle, 73, r.guildIds, 81, r.emblemVersions, 85, r.guildNames);

    const Probe<LobbyUserEntry> user(71);
    const auto& u = user.record;
    user.At(4, u.roomNumber, 5, u.loginName, 27, u.nickname, 49, u.level, 50, u.flags, 54, u.titleId);
    user.At(58, u.ladderPoints, 62, u.look, 63, u.guild);

    const Probe<UserListEntry> player(113);
    const auto& p = player.record;
    // LadderGrade() is compared at 104, the last of the four bytes from 101 that hold the packed
    // bits.
    player.At(26, p.nickname, 68, p.seat, 69, p.flags, 73, p.titleId, 77, p.characterId, 93, p.skins[kSkinNameCard]);
    player.At(97, p.skins[kSkinPortrait], 104, p.LadderGrade(), 105, p.guild);

    const Probe<ServerEntry> server(82);
    const auto& s = server.record;
    server.At(40, s.serverId, 44, s.capacity, 48, s.users, 52, s.host, 70, s.port, 74, s.flags, 78, s.angelWings);

    const Probe<LobbyChannelEntry> channel(73);
    channel.At(64, channel.record.maxUsers, 68, channel.record.channelId, 69, channel.record.flags);

    const Probe<LobbyClubMemberEntry> member(63);
    member.At(22, member.record.nickname, 44, member.record.userNumber, 48, member.record.rank, 62, member.record.look);

    const Probe<RoomDetailInfo> detail(12);
    detail.At(1, detail.record.timeLimitMs, 5, detail.record.course, 6, detail.record.mode, 8, detail.record.matchId);

    const Probe<RoomDetailUser> guest(18);
    guest.At(4, guest.record.level, 5, guest.record.status, 6, guest.record.flags, 14, guest.record.ladderPoints);

    const Probe<FriendRecord> pal(72);
    const auto& f = pal.record;
    pal.At(44, f.memo, 56, f.userNumber, 60, f.infoNumber, 64, f.groupOpen, 65, f.serverId, 69, f.channelId, 71,
           f.flags);

    const Probe<MailEntry> mail(125);
    mail.At(22, mail.record.senderNickname, 44, mail.record.text, 108, mail.record.sentAt, 124, mail.record.replied);

    const Probe<OwnedItemRecord> item(24);
    item.At(4, item.record.itemId, 8, item.record.hours, 12, item.record.Count(), 22, item.record.flags);

    const Probe<GiftRecord> gift(144);
    gift.At(4, gift.record.itemId, 8, gift.record.amount, 10, gift.record.sender, 32, gift.record.message, 112,
            gift.record.sentAt);
}

TEST(RecordLayout, SmallRecords)
{
    const Probe<GrantRecord> grant(11);
    grant.At(0, grant.record.itemId, 4, grant.record.serial);
    const Probe<ItemCountUpdate> update(10);
    update.At(0, update.record.itemId, 4, update.record.serial, 8, update.record.count);
    const Probe<SpecialTrophyEntry> trophy(12);
    trophy.At(4, trophy.record.matchId, 8, trophy.record.count);
    const Probe<FriendLocation> location(30);
    location.At(22, location.record.serverNumber);
    const Probe<MatchPair> pair(9);
    pair.At(1, pair.record.first, 5, pair.record.second);
    const Probe<AwardTable> awards(96);
    awards.At(4, awards.record.special[0].itemId, 48, awards.record.winners[0].userNumber);
}

TEST(RecordLayout, RemainingRecordsComeBackByteForByte)
{
    // Temporaries are enough, since the constructor does the checking. The sizes also add up to
    // the user record: 1 + 133 + 173 + 66 + 72 + 16 * 38 + 131 + 21 + 18 = 1223.
    Probe<UserInfoBlock>{133}, Probe<RoundStatsRecord>{173}, Probe<TrophyTable>{66}, Probe<SelectionBlock>{72};
    Probe<CourseRecordEntry>{38}, Probe<EquipmentRecord>{131}, Probe<OwnedCaddieRecord>{21}, Probe<ClubSetRecord>{18};
    Probe<UserFormBlock>{28}, Probe<GuildMemberEntry>{38};
    Probe<RewardRates>{12}, Probe<SystemTime>{16}, Probe<TitleData>{88}, Probe<ClubData>{192}, Probe<DescData>{516};
}

TEST(RecordLayout, TableRecords)
{
    // This probe walks the first 140 bytes closely. For aux parts, club sets, items, caddies, sets
    // and hair styles the checks start at 140, where modelName starts here.
    const Probe<CharacterData> character(376);
    const auto& c = character.record;
    character.At(4, c.id, 8, c.name, 48, c.level, 49, c.icon, 92, c.price, 96, c.salePrice, 100, c.secondPrice);
    // A sale time takes 16 bytes, and its day lies behind three two-byte fields, as in the Windows
    // SYSTEMTIME: 124 + 6 = 130.
    character.At(104, c.flags, 105, c.priceKind, 108, c.saleStart, 124, c.saleEnd, 130, c.saleEnd.day);
    character.At(140, c.modelName, 180, c.hairTexture, 220, c.shirtTexture, 260, c.skinTexture, 300, c.maxStats);
    character.At(320, c.partSlots, 321, c.extraSlots, 324, c.scale, 328, c.startStats, 333, c.winnerPose);

    const Probe<PartData> part(500);
    const auto& p = part.record;
    part.At(180, p.category, 184, p.slotMask, 188, p.hideMask, 192, p.textureSwaps.replacements);
    part.At(312, p.textureSwaps.replaced, 432, p.statBonus, 442, p.maxBonus, 492, p.companionParts);

    const Probe<AuxPartData> aux(168);
    const auto& a = aux.record;
    aux.At(140, a.packSize, 150, a.statBonus, 155, a.maxBonus, 160, a.distanceBonus, 162, a.itemDropPercent);

    const Probe<CourseData> course(308);
    const auto& o = course.record;
    course.At(220, o.kindAndDifficulty, 221, o.propertyFile, 264, o.slopeFactor, 268, o.backgroundAnimation);

    const Probe<ClubSetData> clubs(188);
    clubs.At(140, clubs.record.maxStats, 160, clubs.record.clubs, 176, clubs.record.statBonus);
    const Probe<BallData> ball(760);
    ball.At(188, ball.record.effectFiles, 468, ball.record.effectFrames, 748, ball.record.packSize);
    const Probe<ItemData> item(152);
    item.At(140, item.record.packSize, 142, item.record.successPercent);
    const Probe<CaddieData> caddie(196);
    caddie.At(140, caddie.record.rehireFee, 144, caddie.record.modelName, 184, caddie.record.statBonus);
    const Probe<CaddieItemData> costume(232);
    costume.At(180, costume.record.bodyTexture, 220, costume.record.rentalPrices);
    const Probe<SetItemData> set(196);
    // The ids run to the record's end: 13 of four bytes are 52, and 144 + 52 = 196.
    set.At(140, set.record.itemCount, 144, set.record.itemIds);
    const Probe<MatchData> match(332);
    match.At(89, match.record.trophyNames);
    const Probe<EnchantData> enchant(16);
    enchant.At(4, enchant.record.id, 8, enchant.record.price);
    const Probe<SkinData> skin(192);
    skin.At(182, skin.record.rentalPrices);
    const Probe<HairStyleData> hair(144);
    hair.At(140, hair.record.hairColour, 141, hair.record.characterSerial);
    const Probe<QuestDropData> drop(240);
    drop.At(172, drop.record.effectFile);
    const Probe<QuestData> quest(216);
    quest.At(144, quest.record.requiredItems, 164, quest.record.requiredCounts, 212, quest.record.kind);
}

TEST(RecordLayout, PackedBitsLandWhereTheServerHasThem)
{
    UserListEntry player;
    player.SetField(UserListEntry::kTeamMask, kBlueTeam);
    player.SetField(UserListEntry::kLevelMask, 0x7F); // One bit too wide.
    player.Set(UserListEntry::kMaster, true);
    player.Set(UserListEntry::kReady, true);
    player.Set(UserListEntry::kHighRank, true);
    ByteWriter out;
    player.Write(out);
    // The bytes stand lowest first. The level starts at bit 9: 0x3F << 9 is 0x7E00, and with bit 8
    // set the second byte is 0x7F. Had the seventh bit of the level passed the mask, that byte
    // would be 0xFF.
    EXPECT_EQ(Bytes(&out.Data()[101], &out.Data()[105]), (Bytes{0x09, 0x7F, 0x01, 0x00}));
    EXPECT_EQ(player.Level(), 0x3F);

    EquipmentRecord character;
    // Starting from 0x7F shows that the old colours are cleared and the bit above them is kept: 1
    // + (2 << 3) + 0x40 = 0x51.
    character.colours = 0x7F;
    character.SetColours(1, 2);
    EXPECT_EQ(character.colours, 0x51);

    OwnedCaddieRecord caddie;
    // The days start at bit 2, so 30 becomes 0x78, and the two low bits of 0x83 stay: 0x78 + 3 =
    // 0x7B.
    caddie.contract = 0x83;
    caddie.SetContractDaysLeft(30);
    EXPECT_EQ(caddie.contract, 0x7B);
}

TEST(RecordBounds, CountsAndIndicesFromOutsideStopAtTheirArrays)
{
    SetItemData set;
    // The count is data from outside and may exceed the array, so Items() has to stop at thirteen.
    set.itemCount = 200;
    EXPECT_EQ(set.Items().size(), 13u);

    UserProfile user;
    EXPECT_TRUE(user.SetCourseRecord(15, {}));
    EXPECT_FALSE(user.SetCourseRecord(16, {}));

    // Two records of 9 bytes where three are asked for: the result is empty, not the two that
    // would fit, and the reader has failed.
    const Bytes twoPairs(18);
    ByteReader in(twoPairs);
    EXPECT_TRUE(ReadRecords<MatchPair>(in, 3).empty());
    EXPECT_TRUE(in.Failed());
}

TEST(FixedText, EndsWithItsFieldWhenTheTerminatorIsMissing)
{
    // No byte of this mail is a terminator, so the view must end at the field's 22 characters and
    // not run on into senderNickname.
    const Bytes bytes(125, 'x');
    ByteReader in(bytes);
    MailEntry mail = MailEntry::Read(in);
    EXPECT_EQ(mail.senderLoginName.View(), std::string(22, 'x'));

    // Thirty characters are cut to 22, and the last check shows that none spilled into the next
    // field.
    mail.senderLoginName = std::string(30, 'y');
    EXPECT_EQ(mail.senderLoginName.View(), std::string(22, 'y'));
    // The source is cut from the field being written, so the assignment has to cope with an
    // overlap, and none of the old characters may show behind the new two.
    mail.senderLoginName = mail.senderLoginName.View().substr(20);
    EXPECT_EQ(mail.senderLoginName.View(), "yy");
    EXPECT_EQ(mail.senderNickname.View(), std::string(22, 'x'));
}

} // namespace
