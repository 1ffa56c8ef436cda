/*
 * Checks how a character model is put together: which parts show, what colours and overlays they
 * get, and what happens when files are missing. The tests change the model directly or hand a new
 * outfit to the view, then compare the colours at fixed heights. The outfit and the model have to
 * stay in step, so several tests reach the same look by both ways.
 */
#include "avatar_fixture.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"

using testing::ElementsAre;

namespace {

using CharacterModel = AvatarFixture;

TEST_F(CharacterModel, ShowsItsColoursWhereTheyBelong)
{
    Show();
    const auto hues = [&] { return std::vector{HueAt(kHair), HueAt(kFace), HueAt(kShirt), HueAt(kLegs)}; };
    EXPECT_THAT(hues(), ElementsAre(kRed, kYellow, kGreen, kBlue));

    CCharacterModel& character = *view->GetCharacterModel();
    EXPECT_FALSE(character.SetHairColour(&equip, 0)) << "it has that colour already";
    // The colour is also written into the outfit passed in, which is why the Show further down
    // keeps it.
    EXPECT_TRUE(character.SetHairColour(&equip, 1));
    EXPECT_THAT(hues(), ElementsAre(kBlue, kYellow, kGreen, kBlue));
    EXPECT_TRUE(character.SetShirtColour(&equip, 1));
    EXPECT_THAT(hues(), ElementsAre(kBlue, kYellow, kMagenta, kBlue));

    Show();
    EXPECT_THAT(hues(), ElementsAre(kBlue, kYellow, kMagenta, kBlue)) << "the outfit has not kept the colours";
    // Files has only hair1.png and hair2.png, so this colour finds no texture and the hair falls
    // back to the first one, red.
    view->GetCharacterModel()->SetHairColour(&equip, 7);
    EXPECT_EQ(HueAt(kHair), kRed) << "a colour without a file";
}

TEST_F(CharacterModel, PutsPartsOnAndTakesThemOff)
{
    Show();
    CCharacterModel& character = *view->GetCharacterModel();
    // Returns the bit of the slot that changed. A part made for another character changes nothing
    // and gives 0.
    EXPECT_EQ(character.EquipPart(equip, kHat), SlotBit(5));
    EXPECT_EQ(character.EquipPart(equip, kCyanLegs), SlotBit(3));
    EXPECT_EQ(character.EquipPart(equip, PartId(1, 5, 1)), 0u);
    character.SetHidden(false);
    const auto hues = [&] { return std::vector{HueAt(kAboveHair), HueAt(kHair), HueAt(kLegs)}; };
    // The hair stays hidden under the hat even after SetHidden(false).
    EXPECT_THAT(hues(), ElementsAre(kCyan, 0, kCyan));

    CharacterEquip dressed = equip;
    // Equipping a part that is already worn takes it off, and the slot's default returns. The copy
    // above is made first because equip changes with each call.
    character.EquipPart(equip, kHat);
    character.EquipPart(equip, kCyanLegs);
    EXPECT_THAT(hues(), ElementsAre(0, kRed, kBlue));

    // The same changes made by whole outfits.
    character.SetEquip(dressed, nullptr, 0);
    EXPECT_THAT(hues(), ElementsAre(kCyan, 0, kCyan));
    character.SetEquip(equip, nullptr, 0);
    EXPECT_THAT(hues(), ElementsAre(0, kRed, kBlue));
}

TEST_F(CharacterModel, PaintsMasksAndBeardsOnTheSkin)
{
    Show();
    view->GetCharacterModel()->EquipPart(equip, kMask);
    // EquipPart alone leaves the skin as it was; the mask appears, and later disappears, only with
    // RefreshSkin.
    EXPECT_EQ(HueAt(kFace), kYellow);
    EXPECT_TRUE(view->GetCharacterModel()->RefreshSkin(equip));
    EXPECT_EQ(HueAt(kFace), kBlue);
    view->GetCharacterModel()->EquipPart(equip, kMask);
    view->GetCharacterModel()->RefreshSkin(equip);
    EXPECT_EQ(HueAt(kFace), kYellow);

    equip.EquipPart(kMask);
    Show();
    EXPECT_EQ(HueAt(kFace), kBlue) << "a view shows the worn part's skin image at once";

    equip.SetDefault(kBeardedCharacter);
    // The second hair colour brings in the character's own overlay, skin_hr02.tga, without any
    // mask being worn.
    equip.hairColour = 1;
    Show();
    EXPECT_EQ(HueAt(kFace), kBlue);
}

TEST_F(CharacterModel, GoesWithoutAMissingPartButNotWithoutABody)
{
    CCharacterModel character;
    std::vector<std::string> missing;
    character.SetMissingPartHandler([&](std::string_view file) { missing.emplace_back(file); });
    equip.EquipPart(kLegsWithoutFile);
    EXPECT_TRUE(character.SetEquip(equip, nullptr, 0));
    // The handler gets the file name with its extension, and the outfit still counts as set. The
    // next check shows that HasMesh ignores case.
    EXPECT_THAT(missing, ElementsAre("gone.mpet"));
    EXPECT_TRUE(character.HasMesh("HAIR.mpet"));

    character.UpdateBounds();
    // The hair ends at 6. The body's box reaches 6.5, so the bounds must come from the meshes.
    EXPECT_NEAR(character.GetModel()->Bounds().max.y, 6, 0.01f);

    // The first id has a row but no body file, the second has no row at all. Both drop the model
    // that was there before instead of keeping the old figure.
    for (const ItemTypeId id : {kCharacterWithoutBody, CharacterId(99)}) {
        equip.characterId = id;
        EXPECT_FALSE(character.SetEquip(equip, nullptr, 0));
        EXPECT_EQ(character.GetModel(), nullptr);
        EXPECT_FALSE(view->SetCharacter(equip, nullptr, {}, 0, 0));
        Run(0.1f);
        EXPECT_EQ(HueAt(kShirt), 0u);
    }
}

TEST_F(CharacterModel, GivesBackItsOwnTextures)
{
    equip.hairColour = 1;
    equip.EquipPart(kCyanLegs);
    const auto held = [] {
        const auto isLoaded = [](const char* name) { return Resources().FindTexture(name) != nullptr; };
        // No file is called skin_-1.png, so this is a texture the character has made for itself.
        // The app outlives the view here, so only the view's destruction can free the three.
        return std::vector{isLoaded("skin_-1.png"), isLoaded("hair2.png"), isLoaded("cyan.png")};
    };
    view->SetCharacter(equip, nullptr, {}, 0, -1);
    EXPECT_THAT(held(), testing::Each(true));
    view.reset();
    EXPECT_THAT(held(), testing::Each(false));
}

} // namespace
