// A character of stacked tubes, six units from its feet to its head bone, and a game that knows it.
//
//     hat    6.0 - 6.5   extra slot 5; hides the hair
//     hair   5.0 - 6.0   red, or in the second colour blue
//     face   4.0 - 5.0   the skin: yellow; happy cyan, sad magenta
//     shirt  2.0 - 4.0   green, or in the second colour magenta
//     legs   0.0 - 2.0   blue
#pragma once

#include "avatar/avatar_view.h"
#include "avatar/character_model.h"
#include "base/encoding.h"
#include "support/app/app_rig.h"
#include "support/gamedata/game_data_rig.h"

#include <gmock/gmock.h>

constexpr ItemTypeId kHat = PartId(0, 5, 1);
/// The mesh of the default legs, in cyan.
constexpr ItemTypeId kCyanLegs = PartId(0, 3, 1);
constexpr ItemTypeId kLegsWithoutFile = PartId(0, 3, 2);
/// Paints the skin blue.
constexpr ItemTypeId kMask = PartId(0, 1, 0x1001);
/// Makes the box on the head sparkle.
constexpr ItemTypeId kRing = MakeItemId(ItemType::AuxPart, 1);

constexpr ItemTypeId kCharacterWithoutBody = CharacterId(1);
/// Has an overlay for its second hair colour, which turns the skin blue, and no animations.
constexpr ItemTypeId kBeardedCharacter = CharacterId(3);

/// Paints the sample caddie magenta.
constexpr ItemTypeId kCostume = MakeItemId(ItemType::CaddieItem, ItemNumberOf(kSampleCaddieId) << 21);
/// Both are the red ball and name a cyan effect, but only the first is one that shows it in a view.
constexpr ItemTypeId kGlowingBall = MakeItemId(ItemType::Ball, 5), kDullBall = MakeItemId(ItemType::Ball, 6);

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;
constexpr uint32_t kYellow = 0xFFFF00, kCyan = 0x00FFFF, kMagenta = 0xFF00FF;

class AvatarFixture : public testing::Test {
protected:
    // Heights on the character.
    static constexpr float kLegs = 1, kShirt = 3, kFace = 4.5f, kHair = 5.5f, kAboveHair = 6.3f;

    AvatarFixture();

    /// A view 200 by 240 at (x, 300), in which a unit is 30 pixels: there the character keeps its size.
    static std::unique_ptr<CAvatarView> MakeView(float x, bool autoReturn = false);
    /// Shows `equip` in `view`, faded in.
    void Show(const AuxPartList* auxParts = nullptr);
    void Run(float seconds);

    /// Draws a frame and gives the colour at a point, with each channel rounded to on or off.
    uint32_t HueAt(CAvatarView& shown, Vec2 point);
    /// The same at a height on the character.
    uint32_t HueAt(float height) { return HueAt(*view, PointAt(*view, height)); }
    static Vec2 PointAt(const CAvatarView& shown, float height);

    AppRig app;
    GameDataRig data;
    CharacterEquip equip;
    std::unique_ptr<CAvatarView> view = MakeView(200);
};
