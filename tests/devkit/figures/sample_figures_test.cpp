// Everything that the sample tables name is there, and shows in the game's own avatar view.
#include "app/mount_archives.h"
#include "avatar/avatar_view.h"
#include "base/encoding.h"
#include "devkit/sample_content/sample_content.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/files/missing_files.h"
#include "engine/core/files/zip_reader.h"
#include "engine/core/resources/file_stream.h"
#include "gamedata/equip/character_equip.h"
#include "support/app/app_rig.h"
#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

namespace {

// The view is centred here on the screen; snapshots cover x 330 to 469 and y 180 to 419.
constexpr int kCenterX = 400;
constexpr int kCenterY = 300;
constexpr int kViewWidth = 140;
constexpr int kViewHeight = 240;
// Pure green has no red or blue, so the brightness check below can judge a figure by those two
// channels.
constexpr uint32_t kBackdrop = 0x00FF00;
constexpr uint8_t kColours = 8;

/// The pixels of the view's rectangle.
using Snapshot = std::vector<uint32_t>;

// Both snapshots must be of the same size, as the length of the first one governs the loop.
size_t CountDifferences(const Snapshot& a, const Snapshot& b)
{
    size_t count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i];
    return count;
}

// Installs the sample content, loads the tables from it and gives each test an avatar view. SetUp
// forgets failed lookups last, and TearDown then fails any test during which a file was missing.
// The view is the last member, so it is destroyed before the rigs.
class SampleFigures : public testing::Test {
protected:
    void SetUp() override
    {
        VUnmountAllArchives();
        ASSERT_TRUE(InstallSampleContent(m_rig.Folder().Path()));
        MountArchives();
        ASSERT_TRUE(m_data.game.GetDataTables().Load());
        ForgetMissingFiles();
        m_view.SetViewSize(kViewWidth, kViewHeight);
        m_view.SetZoomRange(1, 12);
    }

    void TearDown() override { EXPECT_EQ(MissingFiles(), std::vector<std::string>()); }

    /// After the fade-in, so that snapshots of one figure show the same moment.
    Snapshot Shoot(float seconds = 0.3f)
    {
        // Time is advanced before the frame is cleared to the backdrop and the figure drawn. The
        // pixels are then stored row by row, 140 times 240 or 33600 of them, in the same order
        // each time, so that two snapshots can be compared by index.
        m_view.Update(seconds, false);
        m_rig.NextFrame(WithAlpha(kBackdrop, 0xFF));
        m_view.Render();
        const VDib screen = m_rig.Capture();
        Snapshot pixels;
        for (int y = -kViewHeight / 2; y < kViewHeight / 2; ++y)
            for (int x = -kViewWidth / 2; x < kViewWidth / 2; ++x)
                pixels.push_back(RgbAt(screen, kCenterX + x, kCenterY + y));
        return pixels;
    }

    // Sets the character anew before each picture, even when the equipment is unchanged, and then
    // lets the default 0.3 seconds pass.
    Snapshot Shoot(CharacterEquip equip)
    {
        m_view.SetZoom(12, true);
        EXPECT_TRUE(m_view.SetCharacter(equip, nullptr, {}, 0, 1));
        return Shoot();
    }

    // Shows that each motion really moves and then ends by itself. The figure must already be in
    // the view. A picture at the start and one half a second later have to differ; after 3 more
    // seconds the view must have gone back to the motion named by rest. A failed ASSERT leaves
    // this helper but not the test that called it.
    void ExpectMotions(std::initializer_list<const char*> names, const char* rest)
    {
        for (const char* name : names) {
            ASSERT_TRUE(m_view.PlayAnimation(name)) << Cp949ToUtf8(name);
            const Snapshot first = Shoot(0);
            EXPECT_GT(CountDifferences(first, Shoot(0.5f)), 1000u) << Cp949ToUtf8(name);
            for (int step = 0; step < 30; ++step)
                m_view.Update(0.1f, false);
            EXPECT_EQ(m_view.GetAnimationName(), rest) << Cp949ToUtf8(name);
        }
    }

    // What a snapshot looks like when nothing is drawn.
    const Snapshot m_empty = Snapshot(kViewWidth * kViewHeight, kBackdrop);
    AppRig m_rig;
    GameDataRig m_data;
    CAvatarView m_view{kCenterX, kCenterY, 0.35f, true};
};

} // namespace

TEST_F(SampleFigures, EveryPartAndColourOfAGolferShows)
{
    for (const uint32_t serial : {0, 1}) {
        CharacterEquip plain;
        ASSERT_TRUE(plain.SetDefault(CharacterId(serial)) && plain.IsValid());
        const Snapshot usual = Shoot(plain);
        // Two pictures of the same golfer must be identical, or the differences counted below
        // could come from timing instead of a colour or a part.
        ASSERT_EQ(CountDifferences(usual, Shoot(plain)), 0u);

        // A mesh that is inside out, or whose ink is, leaves a dark shape.
        const auto isBright = [](uint32_t rgb) { return rgb != kBackdrop && std::max(RedOf(rgb), BlueOf(rgb)) > 160; };
        // White counts as bright; the backdrop and a dark grey such as 0x202020 do not.
        EXPECT_GT(std::ranges::count_if(usual, isBright), 4000);

        // Goes through hair and shirt by pointer to member, each starting from the plain golfer so
        // that one colour changes at a time. The field is its own counter and runs from 1 to 7.
        for (uint8_t CharacterEquip::*colour : {&CharacterEquip::hairColour, &CharacterEquip::shirtColour}) {
            CharacterEquip dyed = plain;
            for (dyed.*colour = 1; dyed.*colour < kColours; ++(dyed.*colour))
                EXPECT_GT(CountDifferences(usual, Shoot(dyed)), 500u) << int{dyed.*colour};
        }
        for (const PartData& part : GetGameDataTables().Table<PartData>()) {
            CharacterEquip dressed = plain;
            // Parts of another golfer are passed over, and so are those already worn, which would
            // change nothing in the picture.
            if (!PartBelongsTo(part.id, plain.characterId) || plain.FindPart(part.id))
                continue;
            dressed.EquipPart(part.id);
            EXPECT_GT(CountDifferences(usual, Shoot(dressed)), 100u) << part.name.View();
        }
    }
}

TEST_F(SampleFigures, GolfersHaveTheFacesAndMotionsThatTheGameAsksFor)
{
    for (const uint32_t serial : {0, 1}) {
        CharacterEquip equip;
        equip.SetDefault(CharacterId(serial));
        const Snapshot usual = Shoot(equip);
        for (int expression = 0; expression < 3; ++expression) {
            m_view.SetFaceExpression(expression, equip.characterId);
            // No time passes between the faces, so the body keeps its pose. The threshold is low
            // because a face covers a small part of the view.
            EXPECT_GT(CountDifferences(usual, Shoot(0)), 100u) << expression;
        }
        ExpectMotions({"세이브파승리포즈"_ko, "보기실격실망포즈"_ko, "1등모션"_ko, "2등모션"_ko, "3등모션"_ko,
                       "타임오버벙커OB실망포즈"_ko},
                      "기본자세"_ko);
    }
}

TEST_F(SampleFigures, CaddiesAndEquipmentShow)
{
    // Compares the item with the bare backdrop. Each kind has a zoom of its own: 11 for caddies, 2
    // for balls and 6 for club sets. A failed ASSERT ends this lambda, and the test goes on with
    // the next item.
    const auto expectShown = [&](const ItemBaseData& item, float zoom) {
        m_view.SetZoom(zoom, true);
        ASSERT_TRUE(m_view.SetItem(item.id)) << item.name.View();
        EXPECT_GT(CountDifferences(m_empty, Shoot()), 1000u) << item.name.View();
    };
    const CGameDataTables& tables = GetGameDataTables();
    for (const CaddieData& caddie : tables.Table<CaddieData>()) {
        expectShown(caddie, 11);
        // Plays on the caddie that expectShown has just put in the view.
        ExpectMotions({"벙커"_ko, "재촉하기"_ko, "찬스"_ko, "홀인"_ko}, "기본"_ko);
    }
    for (const BallData& ball : tables.Table<BallData>())
        expectShown(ball, 2);
    for (const ClubSetData& set : tables.Table<ClubSetData>()) {
        expectShown(set, 6);
        for (const ItemTypeId club : set.clubs) {
            // Stops the test before the next line reads the model name through the same lookup.
            ASSERT_NE(tables.FindClub(club), nullptr);
            EXPECT_NE(Resources().OpenFile(tables.FindClub(club)->modelName.Str() + ".pet"), nullptr);
        }
    }
}

TEST_F(SampleFigures, TheTablesNameOnlyPicturesThatAreThere)
{
    // Opens the pack itself as a zip and compares member names exactly, so the case of the letters
    // matters too.
    const auto expectInPack = [](const std::string& pack, const auto& item) {
        const auto zip = ZipReader::Open(CFileStream(pack).ReadAll(), pack);
        const auto isIcon = [&](const auto& member) { return member.name == item.icon.Str() + ".tga"; };
        EXPECT_TRUE(std::ranges::any_of(zip->Members(), isIcon)) << item.name.View() << " in " << pack;
    };
    // Each kind in the pack that the game's icon map reads it from.
    const auto expectIcons = [&](const auto& table, const std::string& pack) {
        for (const auto& item : table) {
            // An item may go without an icon; an empty name is not looked for.
            if (!item.icon.Empty())
                expectInPack(pack, item);
        }
    };
    const CGameDataTables& tables = GetGameDataTables();
    expectIcons(tables.Table<CharacterData>(), "ITEMS.bres");
    expectIcons(tables.Table<CaddieData>(), "ITEMS.bres");
    expectIcons(tables.Table<CaddieItemData>(), "ITEMS.bres");
    expectIcons(tables.Table<ClubSetData>(), "ITEMS.bres");
    expectIcons(tables.Table<BallData>(), "ITEMS.bres");
    expectIcons(tables.Table<ItemData>(), "ITEMS.bres");
    expectIcons(tables.Table<CourseData>(), "ITEMS.bres");
    expectIcons(tables.Table<PartData>(), "ITEMS_FASHION.bres");
    expectIcons(tables.Table<SetItemData>(), "ITEMS_FASHION.bres");
    expectIcons(tables.Table<SkinData>(), "SKINS.bres");
    expectIcons(tables.Table<HairStyleData>(), "HAIRS.bres");
    expectIcons(tables.Table<AuxPartData>(), "AUXPART.bres");
    expectIcons(tables.Table<QuestDropData>(), "QUESTDROP.bres");
    expectIcons(tables.Table<QuestData>(), "QUEST.bres");
    for (const CourseData& course : tables.Table<CourseData>()) {
        if (!course.enabled)
            continue;
        expectInPack("NEW_LOBBY.bres", course);
        // The part of the icon name from its first underscore on picks the lobby background:
        // "course_03" would ask for background_03.jpg. The name must contain an underscore, as
        // substr throws otherwise.
        const std::string icon = course.icon.Str();
        EXPECT_NE(Resources().OpenFile("background" + icon.substr(icon.find('_')) + ".jpg"), nullptr);
    }
}
