// The shot saves, round recordings and round states: their layouts byte for byte, their round trips, the refusal of
// a damaged file as a whole, and what the rule does with them.
#include "round/rules/round_saves.h"

#include "app/options/options.h"
#include "platform/files.h"
#include "round/rules/rule_rig.h"
#include "round/sim/ball_state.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

/// A record whose every field holds a value of its own.
PlayerRoundRecord FilledRecord(uint32_t seed)
{
    PlayerRoundRecord r;
    // The seed reaches only the state and the connection id. Records of different seeds are told
    // apart by these two: seed 2 gives the id 0xC0DE0002.
    r.state = seed;
    r.order = 2;
    r.teePosition = {1.5f, 2.5f, 3.5f};
    r.ballPosition = {-4, 5, -6};
    for (size_t i = 0; i < kCourseHoles; ++i) {
        r.holeStrokes[i].Set(static_cast<int32_t>(i + 1));
        r.holePutts[i].Set(static_cast<int32_t>(i + 2));
        // The unsigned negation wraps round and the cast brings it back as a negative number:
        // index 3 gives -3. This puts negative values through the layout as well.
        r.holeScores[i].Set(static_cast<int32_t>(-i));
        r.holeValues[i].Set(static_cast<int32_t>(100 * i));
    }
    r.playerColour = 0xFF8040;
    r.connectionId = 0xC0DE0000 + seed;
    r.hasItems = 1;
    r.armedItem = 0x1800000E;
    r.presentBefore = 3;
    r.powerGauge.Set(55.5f);
    r.lieVariant = 2;
    r.timeOutsOnHole = 1;
    r.giveUps = 4;
    r.shotEventFlags = 0x81;
    r.despairShown = 1;
    r.penaltyCount = 2;
    r.team = 1;
    r.partner = 3;
    r.playTimeMs = 123456;
    r.turnNibbles = 0x21;
    r.totalStrokesByte = 77;
    r.totalScore = 9;
    r.roundZel.Set(5000);
    r.roundValue.Set(-12);
    r.holePosition = 17;
    r.statPower.Set(1), r.statImpact.Set(2), r.statControl.Set(3), r.statSpin.Set(4), r.statCurve.Set(5);
    r.chatBlocked = 1;
    r.prizes.prizeItems = {1, 2, 3, 4, 5, 6};
    r.prizes.extraCount = 2;
    r.prizes.extraValues[0] = 0x74000001, r.prizes.extraValues[15] = 99;
    r.shotBonusKind = 7, r.shotBonusFlag = 8;
    r.zelGain = 300;
    r.roundBalance = -200;
    r.holeZelResult = 40;
    r.level = 42;
    return r;
}

// Lets the tests compare two records by their bytes instead of field by field.
Bytes Encoded(const PlayerRoundRecord& record)
{
    ByteWriter out;
    WriteRoundRecord(out, record);
    return out.Take();
}

template <class T>
T At(const Bytes& bytes, size_t offset)
{
    T value;
    // Copied instead of read through a pointer, because many values lie at odd offsets, such as 33
    // + 1188 in a shot save. The range is not checked, so callers first assert the size of the
    // bytes.
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// True when the count bytes from offset on are all zero; a count of 0 is true as well. The range
// must lie within the bytes.
bool ZeroAt(const Bytes& bytes, size_t offset, size_t count)
{
    return std::all_of(bytes.begin() + static_cast<ptrdiff_t>(offset),
                       bytes.begin() + static_cast<ptrdiff_t>(offset + count), [](uint8_t b) { return b == 0; });
}

TEST(RoundSaves, ARoundRecordTakes1480BytesWithItsFieldsOnFourByteBoundariesAndHeldValuesInCells)
{
    const PlayerRoundRecord record = FilledRecord(1);
    const Bytes bytes = Encoded(record);
    // An assertion and not an expectation: the reads below go to fixed offsets and would run past
    // the end of a shorter result.
    ASSERT_EQ(bytes.size(), kRoundRecordSize);
    EXPECT_EQ(At<uint8_t>(bytes, 4), 2) << "order";
    EXPECT_TRUE(ZeroAt(bytes, 5, 3)) << "the gap before the tee is zero";
    EXPECT_EQ(At<float>(bytes, 8), 1.5f) << "tee";
    // The strokes start at 32 and each hole has a cell of 16 bytes with its value in the first
    // four. Hole index 1 is therefore at 48 and holds 1 + 1 = 2, while bytes 36 to 47 fill up the
    // first cell.
    EXPECT_EQ(At<int32_t>(bytes, 32 + 16), 2) << "the second hole's strokes, one 16-byte cell on";
    EXPECT_TRUE(ZeroAt(bytes, 36, 12)) << "a cell's other bytes are zero";
    EXPECT_EQ(At<uint32_t>(bytes, 1188), record.connectionId);
    EXPECT_EQ(At<uint32_t>(bytes, 1196), record.armedItem);
    EXPECT_EQ(At<float>(bytes, 1204), 55.5f) << "power gauge";
    EXPECT_EQ(At<uint32_t>(bytes, 1236), record.playTimeMs);
    EXPECT_EQ(At<int32_t>(bytes, 1248), 5000) << "Zel of the round";
    EXPECT_EQ(At<uint32_t>(bytes, 1368), 1u) << "the first prize item";
    EXPECT_EQ(At<uint32_t>(bytes, 1396), record.prizes.extraValues[0]);
    EXPECT_EQ(At<int32_t>(bytes, 1472), 40) << "hole's Zel result";
    EXPECT_EQ(At<uint8_t>(bytes, 1476), 42) << "level";
    // The level is one byte at 1476; three zeros after it bring the record to 1480, so that the
    // next one in a file follows without a gap of its own.
    EXPECT_TRUE(ZeroAt(bytes, 1477, 3));

    PlayerRoundRecord read;
    ByteReader in(bytes);
    ASSERT_TRUE(ReadRoundRecord(in, read));
    EXPECT_EQ(Encoded(read), bytes) << "every field comes back";
    // The reader must also step over the zeros at the end, or the next record in a file would be
    // read from the wrong place.
    EXPECT_TRUE(in.AtEnd());
}

TEST(RoundSaves, ASnapshotTakes104BytesWithZerosBetweenItsFields)
{
    ShotSnapshot s;
    s.hole = 7;
    s.wind = {1, 0, -2};
    s.weather = 2;
    s.shotNumber = 3;
    s.gauge.gaugePower = 140, s.gauge.gaugeImpact = 12.5f, s.gauge.gaugeCursor = 105, s.gauge.gaugeCursorRounded = 105;
    s.gauge.impactGrade = 4, s.gauge.impactFlag = 1, s.gauge.swingWord = 9, s.gauge.idealImpact = 13,
    s.gauge.presetPower = 140;
    s.ballPosition = {10, 20, 30};
    s.aimYaw = 0.5f, s.spinX = -1, s.spinY = 2;
    s.objectClock = 4321, s.shotFlags = 0x30, s.powerShotArmed = 1;
    s.SetClubName("2PT");
    s.lieVariant = 1;
    s.armedItem = 0x18000006;
    ByteWriter out;
    WriteShotSnapshot(out, s);
    const Bytes bytes = out.Take();
    ASSERT_EQ(bytes.size(), ShotSnapshot::kSize);
    // Each gap brings the next four-byte field onto its boundary: the one-byte hole is followed by
    // the wind at 4, the weather and shot number by the gauge at 20, and the lie by the armed item
    // at 100.
    for (auto [offset, count] : {std::pair{1, 3}, {18, 2}, {97, 3}})
        EXPECT_TRUE(ZeroAt(bytes, offset, count)) << "the gap at " << offset;
    EXPECT_EQ(At<float>(bytes, 56), 10.0f) << "ball position";
    EXPECT_EQ(At<uint32_t>(bytes, 80), 4321u) << "object clock";
    // The name takes the four bytes from 92 to 95. A shorter name such as this one does not fill
    // them, so three characters are compared.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 92), 3), "2PT");
    EXPECT_EQ(At<uint32_t>(bytes, 100), s.armedItem);

    ShotSnapshot read;
    ByteReader in(bytes);
    ASSERT_TRUE(ReadShotSnapshot(in, read));
    // Written out a second time, so that one comparison of the bytes covers each field the layout
    // holds.
    ByteWriter again;
    WriteShotSnapshot(again, read);
    EXPECT_EQ(again.Take(), bytes);
    EXPECT_EQ(read.ClubName(), "2PT");
    s.SetClubName("LONGNAME");
    EXPECT_EQ(s.ClubName(), "LONG") << "a long name keeps what fits";
}

// Slot 1 is the highest that two players allow, so the state is valid but one step from being
// refused. The test that loads it into a round relies on course 3 and hole 5.
RoundStateFile TwoPlayers()
{
    return {.course = 3, .hole = 5, .players = {FilledRecord(1), FilledRecord(2)}, .currentSlot = 1};
}

TEST(RoundSaves, ARoundStateComesBackWholeAndADamagedOneIsRefusedWhole)
{
    const Bytes good = TwoPlayers().Encode();
    // Three bytes lead: the course at 0, the hole at 1 and the number of players at 2. The records
    // follow, and the current slot is the last byte: 3 + 2 * 1480 + 1 = 2964.
    ASSERT_EQ(good.size(), 3 + 2 * kRoundRecordSize + 1);
    const std::optional<RoundStateFile> read = RoundStateFile::Decode(good);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Encode(), good);

    struct Damage {
        std::string_view name;
        size_t offset; ///< Of the byte changed; SIZE_MAX cuts the last byte, SIZE_MAX - 1 adds one.
        uint8_t value;
    };
    // The bad values lie right beside the permitted ones: holes 0 and 19 around 1 to 18, five
    // players where four is the most, and slot 2 where two players have slots 0 and 1. Each case
    // changes a fresh copy in one place, so a refusal can be put down to that change.
    for (const Damage& d : {Damage{"cut short", SIZE_MAX, 0}, Damage{"a byte too many", SIZE_MAX - 1, 0},
                            Damage{"no players", 2, 0}, Damage{"five players", 2, 5}, Damage{"hole 0", 1, 0},
                            Damage{"hole 19", 1, 19}, Damage{"a slot beyond the players", good.size() - 1, 2}}) {
        SCOPED_TRACE(d.name);
        Bytes bad = good;
        if (d.offset == SIZE_MAX)
            bad.pop_back();
        else if (d.offset == SIZE_MAX - 1)
            bad.push_back(0);
        else
            bad[d.offset] = d.value;
        EXPECT_FALSE(RoundStateFile::Decode(bad));
    }
}

TEST(RoundSaves, AShotSaveHoldsItsPartsAtTheirPlacesAndIsRefusedShortOrWithAnImpossibleHole)
{
    ShotSaveFile file;
    // Longer than the 32 bytes that the file has for it: 31 characters are kept, byte 31 is the
    // closing zero, and the course follows at 32.
    file.version = std::string(40, 'v');
    file.course = 2;
    file.player = FilledRecord(3);
    // A hole has to be set, because a save whose snapshot names hole 0 is refused, as the end of
    // this test shows.
    file.snapshot.hole = 4;
    file.snapshot.objectClock = 99;
    file.holeVariant = 2;
    const Bytes bytes = file.Encode();
    ASSERT_EQ(bytes.size(), ShotSaveFile::kSize);
    EXPECT_EQ(bytes[31], 0) << "a long version text is cut so that it ends in a zero";
    EXPECT_EQ(bytes[32], 2);
    // The player's record starts at 33, right after the course, so its connection id lies at 33 +
    // 1188 = 1221.
    EXPECT_EQ(At<uint32_t>(bytes, 33 + 1188), file.player.connectionId);
    EXPECT_EQ(bytes[2840], 4) << "the snapshot's hole";
    // The hole variant comes directly after the snapshot: 2840 + 104 = 2944.
    EXPECT_EQ(bytes[2944], 2);

    const std::optional<ShotSaveFile> read = ShotSaveFile::Decode(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Encode(), bytes);
    EXPECT_FALSE(ShotSaveFile::Decode(ByteSpan(bytes).first(bytes.size() - 1)));
    Bytes badHole = bytes;
    badHole[2840] = 0;
    EXPECT_FALSE(ShotSaveFile::Decode(badHole));
}

TEST(RoundSaves, ARecordingIsReadPartByPartAndACutPartLeavesThePositionWhereItWas)
{
    ShotSnapshot shot;
    shot.hole = 2;
    shot.objectClock = 7;
    // The start has the same three leading bytes as a round state but no current slot at its end,
    // hence 3 + 1480 = 1483 for one player.
    Bytes recording = EncodeRecordingStart({.course = 1, .hole = 2, .players = {FilledRecord(5)}});
    EXPECT_EQ(recording.size(), 3 + kRoundRecordSize);
    // The parts are simply put one after the other. The reader has to ask for them in the order in
    // which they were written: start, wind, shot.
    for (const Bytes& part : {EncodeRecordingWind({3, 0, 4}), EncodeRecordingShot(shot)})
        recording.insert(recording.end(), part.begin(), part.end());

    ByteReader in(recording);
    const std::optional<RecordingStart> start = ReadRecordingStart(in);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->players.size(), 1u);
    EXPECT_EQ(start->players[0].connectionId, FilledRecord(5).connectionId);
    const std::optional<Vec3> wind = ReadRecordingWind(in);
    ASSERT_TRUE(wind);
    EXPECT_EQ(wind->z, 4.0f);
    ASSERT_TRUE(ReadRecordingShot(in));
    EXPECT_TRUE(in.AtEnd());

    // The missing byte belongs to the shot, the last part, so the start and the wind before it
    // must still be readable.
    ByteReader cut(ByteSpan(recording).first(recording.size() - 1));
    ASSERT_TRUE(ReadRecordingStart(cut));
    ASSERT_TRUE(ReadRecordingWind(cut));
    const size_t before = cut.Position();
    EXPECT_FALSE(ReadRecordingShot(cut));
    // With the position unmoved, a caller knows where the last whole part ended and does not go on
    // from the middle of a broken one.
    EXPECT_EQ(cut.Position(), before);

    Bytes tooMany = recording;
    // Four is a permitted number of players, so the refusal comes from the records that are not
    // there and not from the count itself.
    tooMany[2] = 4; // four players announced, one held
    ByteReader short4(tooMany);
    EXPECT_FALSE(ReadRecordingStart(short4));
    EXPECT_EQ(short4.Position(), 0u);
}

TEST(RoundSaves, ANumberThatIsNotFiniteRefusesTheSaveOrTheRecordingsPart)
{
    ShotSaveFile file;
    file.player = FilledRecord(3);
    file.snapshot.hole = 4;
    const Bytes good = file.Encode();
    // Shows that the save is accepted as it is, so that each refusal below is due to the one
    // number changed.
    ASSERT_TRUE(ShotSaveFile::Decode(good));
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The snapshot starts at 2840: its wind at +4, gauge power at +20, ball at +56, spin at +72.
    const struct {
        const char* what;
        // Counted from the start of the file. The ball's case takes the second of its three
        // floats, 56 + 4 = 60, so a check of the first alone would not pass.
        size_t offset;
        float value;
    } cases[] = {{"the wind", 2840 + 4, nan},
                 {"the gauge's power", 2840 + 20, inf},
                 {"the ball", 2840 + 60, -inf},
                 {"the spin", 2840 + 72, nan}};
    for (const auto& c : cases) {
        Bytes bad = good;
        // Overwrites the four bytes in place; the size stays right, and nothing but the value can
        // be the reason for the refusal.
        std::memcpy(bad.data() + c.offset, &c.value, sizeof(float));
        EXPECT_FALSE(ShotSaveFile::Decode(bad)) << c.what;
    }

    // The encoder writes the number as it is given. The refusal is the reader's part.
    const Bytes wind = EncodeRecordingWind({nan, 0, 4});
    ByteReader in(wind);
    EXPECT_FALSE(ReadRecordingWind(in));
}

// A rule with its saves within reach. The scope is asked for again at each call, so it fits the
// rule as it is then, and the rule must have one to give.
struct RuleSavesRig : RuleRig {
    RuleSaves& Saves() { return Rule().saves; }
    RuleSaves::Scope Scope() { return *Rule().SavesScope(); }
};

TEST_F(RuleSavesRig, ShotSavesTakeTheFirstFreeNumberAndNothingIsSavedBeforeAShot)
{
    Saves().SaveShot(Scope());
    EXPECT_FALSE(FolderExists("save")) << "no shot recorded yet";

    // Stands for a recorded shot: a clock that has run and a hole that the decoder accepts. The
    // saves below go through with these two set.
    Rule().saves.shotSnapshot.objectClock = 10;
    Rule().saves.shotSnapshot.hole = 4;
    ASSERT_TRUE(MakeFolder("save"));
    // Takes number 1 ahead of the saves. The first save must then get 0 and the second 2, which
    // shows that the search goes by free names and not by the number of files or the highest one.
    // What the file contains plays no part.
    ASSERT_TRUE(WriteWholeFile("save/zelvo_001.sav", Bytes{1}));
    Saves().SaveShot(Scope());
    EXPECT_EQ(Rule().saves.saveFileName, "save/zelvo_000.sav") << "the gap first";
    Saves().SaveShot(Scope());
    EXPECT_EQ(Rule().saves.saveFileName, "save/zelvo_002.sav");
    const std::optional<Bytes> saved = ReadWholeFile("save/zelvo_002.sav");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), ShotSaveFile::kSize);
    EXPECT_TRUE(ShotSaveFile::Decode(*saved));
}

TEST_F(RuleSavesRig, AShotSaveKeepsWhatTheRoundsPlayerWearsAndDressesSlotZeroAgain)
{
    Rule().saves.shotSnapshot.objectClock = 10;
    Rule().saves.shotSnapshot.hole = 4;
    // The outfit and the room's slot are made to disagree: the round wears character 1, the slot
    // says 0. The saved id then tells which of the two was the source.
    outfits[0] = CharacterEquip::FromRecord(data.game.room.slots[0].character);
    outfits[0].SetDefault(CharacterId(1));
    outfits[0].hairColour = 2;
    data.game.room.slots[0].character.characterId = CharacterId(0); // not what the round wears
    Saves().SaveShot(Scope());
    const std::optional<Bytes> saved = ReadWholeFile(Rule().saves.saveFileName);
    ASSERT_TRUE(saved);
    const std::optional<ShotSaveFile> file = ShotSaveFile::Decode(*saved);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->equip.characterId, CharacterId(1));
    EXPECT_EQ(file->equip.parts, outfits[0].parts);

    // Emptied first, so that the checks below can pass only if loading puts the clothes back.
    outfits[0] = {};
    ASSERT_TRUE(Saves().LoadShotSave(Scope(), Saves().saveFileName));
    EXPECT_EQ(outfits[0].characterId, CharacterId(1));
    EXPECT_EQ(outfits[0].hairColour, 2);
    EXPECT_EQ(outfits[0].parts, file->equip.parts);
    EXPECT_TRUE(outfits[0].IsValid());
}

TEST_F(RuleSavesRig, ARecordingBeginsWithThePlayersWhenTheRoundIsMadeAndKeepsEachHolesWind)
{
    COptions& options = rig.Options();
    // Has to be set before OnInit, which is where the recording is begun.
    options.GetRuntimeValues().playMode = kPlayRecord;
    // Marks the second player, so that finding the id in the file shows that the record came from
    // this round and its place was kept.
    round.players[1].connectionId = 42;
    Rule().OnInit();
    const std::optional<Bytes> recording = ReadWholeFile("save/save_000.dat");
    ASSERT_TRUE(recording);
    ByteReader in(*recording);
    const std::optional<RecordingStart> start = ReadRecordingStart(in);
    ASSERT_TRUE(start);
    ASSERT_EQ(start->players.size(), 2u);
    EXPECT_EQ(start->players[1].connectionId, 42u);
    // Nothing follows the players yet: the wind is added only when a hole is set up.
    EXPECT_TRUE(in.AtEnd());

    // Each hole's set-up adds the hole's wind.
    Rule().context.online = false;
    WorldOf(round).wind.SetFromVector({1.5f, 0, -2.5f});
    Rule().SetState(RS_HOLE_SETUP);
    // The whole file is read again from its start, which shows that the wind was added behind the
    // players and did not replace them.
    const std::optional<Bytes> grown = ReadWholeFile("save/save_000.dat");
    ASSERT_TRUE(grown);
    ByteReader again(*grown);
    ASSERT_TRUE(ReadRecordingStart(again));
    const std::optional<Vec3> wind = ReadRecordingWind(again);
    ASSERT_TRUE(wind);
    // Compared with what the world now gives back and not with the numbers set above, because the
    // wind may come back slightly rounded.
    EXPECT_EQ(*wind, WorldOf(round).wind.GetVector());
    EXPECT_TRUE(again.AtEnd());
    WorldOf(round).wind.SetFromVector({});
}

TEST_F(RuleSavesRig, ADamagedRoundStateChangesNothingAndAGoodOneSetsThePlayersAndTheTurn)
{
    // Values that the file does not hold: its first player has the id 0xC0DE0001 and its slot is
    // another one. Had the load written anything before it refused, these would show it.
    round.players[0].connectionId = 5;
    round.currentSlot = 0;
    round.holeNumber = 5;
    Bytes bytes = TwoPlayers().Encode();
    // The last byte is the current slot, and two players have only 0 and 1. The damage sits behind
    // both records, so a loader that copied the players as it read would already have changed
    // them.
    bytes[bytes.size() - 1] = 7; // a slot that does not exist
    ASSERT_TRUE(WriteWholeFile("bad.sav", bytes));
    // The name is given without its ending; the file is bad.sav.
    EXPECT_FALSE(Rule().LoadRoundState("bad"));
    EXPECT_EQ(round.players[0].connectionId, 5u);
    EXPECT_EQ(round.currentSlot, 0);
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM});

    // Moved away from aiming, so that the check after the load proves that the load itself sets
    // the state.
    round.stateBits = RS_SCORE_BOARD;
    // The course and the hole of the round now agree with those in the file: course 3, hole 5.
    data.game.SetCourse(3);
    ASSERT_TRUE(WriteWholeFile("good.sav", TwoPlayers().Encode()));
    EXPECT_TRUE(Rule().LoadRoundState("good"));
    EXPECT_EQ(round.players[1].connectionId, FilledRecord(2).connectionId);
    EXPECT_EQ(round.currentSlot, 1);
    EXPECT_EQ(round.holeNumber, 5);
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM});

    EXPECT_TRUE(Saves().SaveRoundState(Scope(), "again"));
    // The saved bytes hold the course, the hole, both records and the slot, so equal files mean
    // that loading and saving lose none of them.
    EXPECT_EQ(ReadWholeFile("again.sav"), ReadWholeFile("good.sav")) << "saved as it was loaded";
}

} // namespace

TEST_F(RuleSavesRig, ASavedShotIsPlayedAgainFromWhereItWasStruckWithItsWindLieAndAim)
{
    COptions& options = rig.Options();
    options.GetRuntimeValues().playMode = kPlaySavedShot;
    // A reference to the rule's own snapshot: what is written here is what the set-up state reads,
    // without a file in between.
    ShotSnapshot& saved = Rule().saves.shotSnapshot;
    saved.ballPosition = {30, 5, 40};
    saved.wind = {1.5f, 0, -2};
    saved.lieVariant = 2;
    saved.aimYaw = 0.75f;
    // Set to something other than the saved values, so that the checks below cannot pass on what
    // was there before.
    round.players[0].lieVariant = 0;
    round.players[1].ballPosition = {};
    Rule().SetState(RS_SAVED_SHOT_SETUP);
    // Setting up does not wait for a frame: the one call to SetState already ends in aiming.
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM});
    const Vec3 ball = WorldOf(round).ball.position;
    EXPECT_FLOAT_EQ(ball.x, 30.0f);
    EXPECT_FLOAT_EQ(ball.z, 40.0f);
    // Slot 1 did not strike the saved shot and still gets the position, which is compared exactly
    // with that of the ball in the world.
    EXPECT_EQ(round.players[1].ballPosition, ball) << "every player starts from the saved ball";
    EXPECT_EQ(round.players[0].lieVariant, 2);
    const Vec3 wind = WorldOf(round).wind.GetVector();
    // The wind may lose a little when it is set from a vector and read back, so it is compared
    // within a thousandth.
    EXPECT_NEAR(wind.x, 1.5f, 1e-3f);
    EXPECT_NEAR(wind.z, -2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(round.aimYaw, 0.75f) << "aimed as it was";
}
