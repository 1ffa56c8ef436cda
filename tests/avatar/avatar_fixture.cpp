/*
 * Builds an in-memory game for the avatar tests. Files supplies the models, textures and effects,
 * Tables the item rows that refer to them by name, and AvatarFixture starts the app and the game
 * data from the two. A test then dresses the view with Show, advances time with Run and samples
 * the picture with HueAt. A name therefore has to agree in both places; the rows for "nobody" and
 * "gone" have no model in Files, which is how missing bodies and parts are tested.
 */
#include "avatar_fixture.h"

#include "engine/core/images/image_writers.h"
#include "support/model/test_figure.h"

namespace {

constexpr float kPixelsPerUnit = 30;

// Body, Animations and Piece all start from this list, so bone index 0 means the root in each of
// them. Reordering the bones would break the keys and the parent indices.
ModelSource Skeleton()
{
    ModelSource figure;
    figure.bones = {{"Bip01"},
                    {"Bip01 Footsteps", 0},
                    {"Bip01 Head", 0, Matrix43::Translation({0, 6, 0})},
                    {"Bip01 R Finger1", 0, Matrix43::Translation({-2, 3, 0})}};
    return figure;
}

ModelSource Body()
{
    ModelSource body = Skeleton();
    // The halo box is a single point, 2 beside the head bone and 1 below it, so its effect appears
    // at height 6 - 1 = 5.
    body.boxes = {{"center", "Bip01", {{-1, 0, -1}, {1, 6.5f, 1}}},
                  {"halo", "Bip01 Head", {{2, -1, 0}, {2, -1, 0}}, R"(*fx("dot.spr" "&1" "&1879048193"))"}};
    return body;
}

/// Each lasts a second. "step" stands two units to the right.
ModelSource Animations()
{
    ModelSource set = Skeleton();
    // Key times are in seconds, while motions and notes count frames, 30 to the second. "step"
    // covers frames 120 to 150, seconds 4 to 5, where the root stays at x = 2. The keys at 3.5 and
    // 5.5 confine the shift, so the other motions stay on the axis.
    set.keys = {{.bone = 0, .positions = {{0, {}}, {3.5f, {}}, {4, {2, 0, 0}}, {5, {2, 0, 0}}, {5.5f, {}}, {11, {}}}}};
    // The last field names the motion that follows. "step" has none, so the figure stays where
    // that motion left it.
    set.motions = {{"기본자세"_ko, 0, 30, "기본자세"_ko},
                   {"1등모션"_ko, 60, 90, "기본자세"_ko},
                   {"step", 120, 150},
                   {"weep", 180, 210, "기본자세"_ko},
                   {"tip hat", 240, 270},
                   {"fidget", 300, 330}};
    // Notes count frames of the whole set, not of one motion: 195 is frame 15 of "weep", half a
    // second in. Those at 180, 240 and 300 lie on the first frame of their motion.
    set.notes = {{180, R"(*hidebone("legs") *fx("@other" "dot.spr" "Bip01 Head"))"},
                 {195, R"(*ptex("@WEEP" "face" "m_skin_01-f04.png") *fx("dot.spr" "Bip01 R Finger1"))"},
                 {240, R"(*playif("cap;hat" "step"))"},
                 {300, R"(*playif("legs" "fidget"))"}};
    return set;
}

ModelSource Piece(std::string_view texture, float bottom, float top)
{
    ModelSource piece = Skeleton();
    piece.textures = {{std::string(texture)}};
    AddTube(piece.mesh, {{0, bottom, 0}, {0, top, 0}});
    return piece;
}

// The file is called name + ".mpet", while the rows in Tables carry the bare name.
NamedBytes PartFile(const std::string& name, std::string_view texture, float bottom, float top)
{
    ModelSource part = Piece(texture, bottom, top);
    MakePart(part, name);
    MoveIntoBoneSpaces(part, ModelKind::Part);
    return ModelFileOf(name + ".mpet", part);
}

NamedBytes Paint(std::string_view name, uint32_t rgb)
{
    return {name, EncodePng(SolidImage(16, 16, rgb | kAlphaMask, 24))};
}

/// Covers all of a texture but its keyed border.
NamedBytes Patch(std::string_view name, uint32_t rgb)
{
    VDib image = SolidImage(16, 16, kGreen | kAlphaMask, 24);
    // Rows and columns 1 to 14 are filled, which leaves a green frame one pixel wide.
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < 15; ++x)
            image.SetPixel24(x, y, uint8_t(RedOf(rgb)), uint8_t(GreenOf(rgb)), uint8_t(BlueOf(rgb)));
    return {name, EncodePng(image)};
}

std::vector<NamedBytes> Files()
{
    ModelSource caddie = Piece("legs.png", 0, 6);
    MoveIntoBoneSpaces(caddie, ModelKind::Whole);
    // Copied after the move into bone spaces, so the second model shares the converted mesh and
    // differs only in its texture and mesh group.
    ModelSource dressed = caddie;
    dressed.textures = {{"skin.png"}};
    dressed.meshGroups = {{0, "body", "skin.png"}};
    // Off the axis, so that it can be seen to turn.
    ModelSource ball = {.textures = {{"hair1.png"}}, .bones = {{"ball"}}};
    AddTube(ball.mesh, {{1, 0, 0}, {1, 4, 0}});
    // A single point at height 5, one above the tube's top at 4, so an effect there can be told
    // from the ball itself.
    ball.boxes = {{"center", "ball", {{0, 5, 0}, {0, 5, 0}}}};

    return {
        ModelFileOf("tubes.bpet", Body()),
        ModelFileOf("tubes.apet", Animations()),
        ModelFileOf("bearded.bpet", Body()),
        ModelFileOf("caddie.pet", caddie),
        ModelFileOf("caddie_ex.pet", dressed),
        ModelFileOf("ball.pet", ball),
        ModelFileOf("s4.pet", ball),
        PartFile("hat", "cyan.png", 6, 6.5f),
        PartFile("hair", "hair1.png", 5, 6),
        PartFile("face", "skin.png", 4, 5),
        PartFile("masked", "skin.png", 4, 5),
        PartFile("shirt", "shirt1.png", 2, 4),
        PartFile("legs", "legs.png", 0, 2),
        Paint("hair1.png", kRed),
        Paint("hair2.png", kBlue),
        Paint("shirt1.png", kGreen),
        Paint("shirt2.png", kMagenta),
        Paint("skin.png", kYellow),
        Paint("legs.png", kBlue),
        Paint("cyan.png", kCyan),
        Patch("m_skin_01-f03.png", kCyan),
        Patch("m_skin_01-f04.png", kMagenta),
        Patch("m_skin_01-reset.png", kYellow),
        Patch("mask.png", kBlue),
        {"skin_hr02.tga", EncodeTga(SolidImage(16, 16, kBlue | kAlphaMask))},
        {"dot.spr", "source = cyan.png, 16, 16\nadd_generation = 0, 0, 1\nlifetime = 9000, 9000\ninit_size = 1, 1\n"},
        {"High-Rank.seq", "0: spray = dot.spr\n9000: spray = dot.spr\n"},
    };
}

// The slot mask is derived from the id, so the two cannot disagree. Returns the row so that the
// caller can add to it, as Tables does with the hat's hideMask.
PartData& AddPiece(DataArchiveWriter& tables, ItemTypeId id, std::string_view mesh, std::string_view replacement = {},
                   std::string_view replaced = {})
{
    PartData& part = tables.Add<PartData>(id);
    part.modelName = mesh;
    part.slotMask = SlotBit(PartSlotOf(id));
    part.textureSwaps.replacements[0] = replacement;
    part.textureSwaps.replaced[0] = replaced;
    return part;
}

// Slots 0 to 3 take the default hair, face, shirt and legs. The two extra slots come after them as
// 4 and 5, so the hat can sit in 5. Every character shares the same piece models and differs only
// in its body.
void AddCharacter(DataArchiveWriter& tables, ItemTypeId id, std::string_view model)
{
    CharacterData& character = tables.Add<CharacterData>(id);
    character.modelName = model;
    character.hairTexture = "hair1.png";
    character.shirtTexture = "shirt1.png";
    character.skinTexture = "skin.png";
    character.partSlots = 4;
    character.extraSlots = 2;
    AddPiece(tables, DefaultPartId(id, 0), "hair");
    AddPiece(tables, DefaultPartId(id, 1), "face");
    AddPiece(tables, DefaultPartId(id, 2), "shirt", "shirt1.png", "shirt1.png");
    AddPiece(tables, DefaultPartId(id, 3), "legs");
}

DataArchiveWriter Tables()
{
    DataArchiveWriter tables;
    AddCharacter(tables, CharacterId(0), "tubes");
    AddCharacter(tables, kCharacterWithoutBody, "nobody");
    AddCharacter(tables, kBeardedCharacter, "bearded");
    AddPiece(tables, kHat, "hat").hideMask = SlotBit(0);
    AddPiece(tables, kCyanLegs, "legs", "cyan.png", "legs.png");
    AddPiece(tables, kLegsWithoutFile, "gone");
    AddPiece(tables, kMask, "masked", "mask.png");
    tables.Add<CaddieData>(kSampleCaddieId).modelName = "caddie";
    tables.Add<BallData>(kDefaultBallId).modelName = "ball";
    // The two rows are alike apart from their ids, so a difference in what a view shows can only
    // come from the id.
    for (const ItemTypeId id : {kGlowingBall, kDullBall}) {
        BallData& ball = tables.Add<BallData>(id);
        ball.modelName = "ball";
        ball.effectFiles[0] = "dot.spr";
    }
    tables.Add<CaddieItemData>(kCostume).bodyTexture = "m_skin_01-f04.png";
    tables.Add<MatchData>(TrophyMatchId(0)).trophyNames[1] = "ball";
    return tables;
}

} // namespace

// The members are built in the order of their declaration, so app and data exist before the view,
// and the outfit is filled in last. On destruction the view goes first, while the app and the
// tables are still there.
AvatarFixture::AvatarFixture() : app(Files()), data(Tables())
{
    equip.SetDefault(CharacterId(0));
}

std::unique_ptr<CAvatarView> AvatarFixture::MakeView(float x, bool autoReturn)
{
    auto made = std::make_unique<CAvatarView>(x, 300.0f, 0.375f, autoReturn);
    made->SetViewSize(200, 240);
    // A view at zoom z draws 400 / z pixels to a unit: 400 / 30 gives 30 pixels here, and a zoom
    // of 8 gives 50.
    made->SetZoom(400 / kPixelsPerUnit, true);
    return made;
}

void AvatarFixture::Show(const AuxPartList* auxParts)
{
    // A failed ASSERT leaves only this function, so the calling test goes on with whatever the
    // view then shows.
    ASSERT_TRUE(view->SetCharacter(equip, auxParts, {}, 0, 0));
    Run(0.3f);
}

void AvatarFixture::Run(float seconds)
{
    // Rounds to the nearest whole number of steps, so a float error in the product cannot cost
    // one. Less than half a step runs nothing.
    for (long steps = std::lround(seconds * 1000 / AppRig::kStepMs); steps > 0; --steps)
        view->Update(app.Step(), true);
}

Vec2 AvatarFixture::PointAt(const CAvatarView& shown, float height)
{
    // The view's position is at height 3, the middle of the figure, and screen y grows downwards:
    // height 6 lies 90 pixels above it, height 0 as far below.
    return shown.GetScreenPosition() + Vec2{0, (3 - height) * kPixelsPerUnit};
}

uint32_t AvatarFixture::HueAt(CAvatarView& shown, Vec2 point)
{
    app.NextFrame();
    shown.Render();
    const uint32_t pixel = app.Pixel(static_cast<int>(point.x), static_cast<int>(point.y));
    // Shading and filtering shift the channels, so each is snapped to 0 or 255 before it is
    // compared with a constant such as kGreen: (30, 180, 100) becomes 0x00FF00. Where nothing is
    // drawn the result is 0.
    const auto rounded = [](uint32_t channel) { return channel > 100 ? 255u : 0u; };
    return MakeArgb(0, rounded(RedOf(pixel)), rounded(GreenOf(pixel)), rounded(BlueOf(pixel)));
}
