/*
 * Builds a golfer out of tubes, and the table records that lead to it. Skeleton gives the body,
 * the animations and the parts the same bones, so a bone number means the same in each of them.
 * The tables refer to the models and the skin by file name, so names in GolferFiles and
 * GolferTables have to change together.
 */
#include "support/golfer/golfer_content.h"

#include "base/encoding.h"
#include "engine/core/images/image_writers.h"
#include "gamedata/loadout.h"
#include "support/content/test_content.h"
#include "support/gamedata/game_data_rig.h"
#include "support/model/test_figure.h"

namespace {

// These values serve as bone numbers for parents, keys and tubes, so their order must be that of
// the list in Skeleton.
enum GolferBone { kRoot, kHead, kHeadNub, kLeftFoot, kRightFoot, kClub, kClubNear, kClubFar, kFace };

ModelSource Skeleton()
{
    ModelSource figure;
    // Each matrix is relative to the parent: club_far lies 2.8 below the club bone at 3, so at
    // height 0.2.
    figure.bones = {{"Bip01"},
                    {"Bip01 Head", kRoot, Matrix43::Translation({0, 6, 0})},
                    {"Bip01 HeadNub", kRoot, Matrix43::Translation({0, 6.3f, 0})},
                    {"L Foot", kRoot, Matrix43::Translation({0.9f, 0.15f, 0})},
                    {"R Foot", kRoot, Matrix43::Translation({-0.9f, 0.15f, 0})},
                    {"club", kRoot, Matrix43::Translation({-1, 3, 0})},
                    {"club_near", kClub, Matrix43::Translation({0, -1, 0})},
                    {"club_far", kClub, Matrix43::Translation({0, -2.8f, 0})},
                    {"Head", kRoot, Matrix43::Translation({0, 5, 0})}};
    return figure;
}

ModelSource Body()
{
    ModelSource body = Skeleton();
    // The box reaches from the ground to the height of the head nub, 6.3.
    body.boxes = {{"center", "Bip01", {{-1, 0, -1}, {1, 6.3f, 1}}}};
    return body;
}

ModelSource Animations()
{
    ModelSource set = Skeleton();
    // The wood's swing (10 to 12 s) lifts the club out to the side and brings it down through the ball at 10.5 s.
    const VQuaternion down, out = VQuaternion::FromAxisAngle({0, 0, 1}, -kPi / 2);
    // The club bone's place in Skeleton, keyed at both ends, so that the swing only turns the
    // club.
    const Vec3 grip{-1, 3, 0};
    // Keys are in seconds, while motions and notes count frames, 30 to the second. The shot note
    // at frame 315 is thus at 10.5 s, just when the club is down again.
    set.keys = {
        {.bone = kRoot, .positions = {{0, {}}, {20, {}}}},
        {.bone = kClub,
         .positions = {{0, grip}, {20, grip}},
         .rotations = {{0, down}, {10, down}, {10.3f, out}, {10.5f, down}, {10.7f, out}, {11, down}, {20, down}}}};
    // The same numbers as kBallDistance and kGrip in the header; they have to change together.
    const std::string ready = "*ball_dist 2.5 *grip_pos 0.2";
    // The ranges do not overlap, and the last one ends at frame 580, about 19.3 s, within the keys
    // that run to 20 s.
    set.motions = {{"등장모션"_ko, 0, 30, "우드샷준비"_ko},
                   {"우드샷준비"_ko, 60, 90, "우드샷준비"_ko},
                   {"아이언샷준비"_ko, 120, 150, "아이언샷준비"_ko},
                   {"샌드웻지샷준비"_ko, 180, 210},
                   {"퍼팅샷준비"_ko, 240, 270},
                   {"우드샷"_ko, 300, 360, "우드샷준비"_ko},
                   {"우드샷게걸음"_ko, 390, 400},
                   {"우드샷파워준비"_ko, 420, 450},
                   {"우드샷파워준비끝"_ko, 480, 510},
                   {"우드샷게걸음파워"_ko, 540, 550},
                   {"퍼팅샷게걸음"_ko, 570, 580}};
    // A note belongs to the motion whose range holds its frame: 60, 120, 180 and 240 open the four
    // ready motions, while 315 and 320 lie in the wood's swing.
    set.notes = {{0, "*hideclub"},     {15, "*showclub"}, {60, ready},
                 {120, ready},         {180, ready},      {240, "*ball_dist 1.5 *grip_pos 0"},
                 {315, "*shot *tail"}, {320, "*lockclub"}};
    return set;
}

NamedBytes PartFile(std::string_view name, std::vector<std::pair<Tube, std::string>> tubes)
{
    ModelSource part = Skeleton();
    for (auto& [tube, texture] : tubes) {
        // The texture's number is the count before the push. Each tube adds its own entry, so the
        // feet list "red.png" twice.
        tube.texture = uint8_t(part.textures.size());
        part.textures.push_back({texture});
        AddTube(part.mesh, tube);
    }
    MakePart(part, name);
    // The tubes are laid out in model space, so this waits until the whole mesh is there.
    MoveIntoBoneSpaces(part, ModelKind::Part);
    return ModelFileOf(std::string(name) + ".mpet", part);
}

NamedBytes Paint(std::string_view name, uint32_t rgb)
{
    return {name, EncodePng(SolidImage(16, 16, rgb | 0xFF000000, 24))};
}

} // namespace

std::vector<NamedBytes> GolferFiles()
{
    // The club has a skeleton of its own with the grip at the origin, and its tube reaches as far
    // down as club_far does.
    ModelSource club = {.textures = {{"white.png"}}, .bones = {{"grip"}}};
    AddTube(club.mesh, {{0, 0, 0}, {0, -2.8f, 0}, 0.12f});
    club.boxes = {{"center", "grip", {{-0.2f, -3, -0.2f}, {0.2f, 0, 0.2f}}}};
    MoveIntoBoneSpaces(club, ModelKind::Whole);
    return {
        ModelFileOf("golfer.bpet", Body()),
        ModelFileOf("golfer.apet", Animations()),
        ModelFileOf("club.pet", club),
        PartFile("torso", {{{{0, 0.3f, 0}, {0, 4.5f, 0}, 0.55f}, "blue.png"},
                           {{{0, 4.5f, 0}, {0, 6, 0}, 0.6f, kHead, kHead}, "yellow.png"}}),
        PartFile("feet", {{{{0.6f, 0.15f, -0.3f}, {1.4f, 0.15f, -0.3f}, 0.18f, kLeftFoot, kLeftFoot}, "red.png"},
                          {{{-0.6f, 0.15f, -0.3f}, {-1.4f, 0.15f, -0.3f}, 0.18f, kRightFoot, kRightFoot}, "red.png"}}),
        Paint("blue.png", 0x0000FF),
        Paint("yellow.png", 0xFFFF00),
        Paint("red.png", 0xFF0000),
        Paint("white.png", 0xFFFFFF),
        Paint("skin.png", 0xFFFF00),
        {"~swinglight01.jpg", EncodeJpeg(SolidImage(16, 16, 0xFF80FFFF, 24), 90)},
    };
}

DataArchiveWriter GolferTables()
{
    DataArchiveWriter tables = SampleTables();
    // Character 2, since the sample tables already hold 0 and 1.
    CharacterData& character = tables.Add<CharacterData>(kTubeGolfer);
    character.modelName = "golfer";
    character.skinTexture = "skin.png";
    character.partSlots = 2;
    character.scale = 1;
    for (const auto& [slot, mesh] : {std::pair{0u, "torso"}, std::pair{1u, "feet"}}) {
        PartData& part = tables.Add<PartData>(DefaultPartId(kTubeGolfer, slot));
        part.modelName = mesh;
        part.slotMask = SlotBit(slot);
    }
    ClubSetData& clubs = tables.Add<ClubSetData>(kTubeClubSet, "Tube clubs");
    // Item numbers start at 1: kind 0 gets item 1 and kind 3 gets item 4.
    for (uint32_t kind = 0; kind < clubs.clubs.size(); ++kind)
        clubs.clubs[kind] = MakeItemId(ItemType::Club, kind + 1);
    return tables;
}
