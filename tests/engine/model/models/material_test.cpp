/*
 * Checks how texture names and pictures become the materials of a model. Characters in a name
 * choose render flags and decide whether a picture keeps its own texture or is packed into a
 * shared page, and a material then records the texture and the rectangle it occupies there. The
 * later tests follow those pages through several owners and through mesh groups that switch the
 * look of one clone. Textures live as long as a ModelTextures or a model holds them, so handles
 * are looked up before their holder goes.
 */
#include "base/encoding.h"
#include "engine/core/devices/primitive_flags.h"
#include "engine/model/file/model_textures.h"
#include "engine/model/shared_models.h"
#include "platform/log.h"
#include "support/model/model_rig.h"

#include <gtest/gtest.h>

namespace {

NamedBytes Picture(std::string_view name, int width, int height)
{
    // The pictures are all the same grey, since the tests compare sizes, places and handles but
    // not colours.
    return {name, EncodeTga(SolidImage(width, height, 0xFF808080, 24))};
}

/// With the mode bytes that reading would give them.
std::vector<ModelTextureRecord> Records(std::initializer_list<std::string> names)
{
    std::vector<ModelTextureRecord> records;
    // The record is added first, and then the start of the name is copied into its mode bytes. The
    // copy stops at the end of a shorter name and adds no terminator.
    for (const std::string& name : names)
        name.copy(records.emplace_back(ModelTextureRecord{name}).modeBytes.data(), ModelTextureRecord::kModeBytes);
    return records;
}

/// Where a material lies in its texture, in pixels, and then the size of that.
std::array<int, 6> PlaceOf(const VMaterial& material)
{
    const int width = Resources().GetTextureWidth(material.texture);
    const int height = Resources().GetTextureHeight(material.texture);
    // The cast cuts off fractions, which loses nothing here: the page sides are powers of two, so
    // the shares are exact.
    const auto pixels = [](float share, int side) { return static_cast<int>(share * static_cast<float>(side)); };
    const VTextureRect& rect = material.rect;
    return {pixels(rect.uOffset, width),
            pixels(rect.vOffset, height),
            pixels(rect.uScale, width),
            pixels(rect.vScale, height),
            width,
            height};
}

TEST(ModelMaterials, ModeCharactersChooseFlagsAndFile)
{
    // A '+' in third place sets flags, but in fourth place it is an ordinary part of the name. The
    // '[' changes its render flags with cutOutMasks, and '{' then loads the picture whose name
    // starts with '['.
    const struct {
        const char* name;
        bool cutOutMasks;
        uint32_t renderFlags;
        uint32_t lightingFlags;
        const char* texture; ///< null when it goes into the atlas
    } cases[] = {
        {"a.tga", false, 0, 0, nullptr},
        {"2#a.tga", false, 0, 0x1000, nullptr},
        {"~a.tga", false, 0x20C00000, 0, nullptr},
        {"ab+.tga", false, 0x400000, 0x200, nullptr},
        {"abc+.tga", false, 0, 0, nullptr},
        {"}a.tga", false, 0x21C00000, 0, "}a.tga"},
        {"]a.tga", false, 0x80000000, 0x4, "]a.tga"},
        {"[a.tga", false, 0x400000, 0, "[a.tga"},
        {"[a.tga", true, 0x80000000, 0, "[a.tga"},
        {"{a.tga", true, 0x80000000, 0, "[a.tga"},
        {"a!.tga", false, 0, 0, "a!.tga"},
    };
    ModelRig rig;
    for (const auto& c : cases) {
        // Mounts the picture under the name that should be looked up, which for "{a.tga" differs
        // from the name in the record.
        rig.content.Mount({Picture(c.texture ? c.texture : c.name, 16, 16)});
        ModelTextures textures(Resources());
        const VMaterial material = textures.LoadMaterials(Records({c.name, "null"}), c.cutOutMasks)[0];
        EXPECT_EQ(material.renderFlags, c.renderFlags) << c.name;
        EXPECT_EQ(material.lightingFlags, c.lightingFlags) << c.name;
        // An atlas page belongs to no single file, so its texture goes by the name "unknown". The
        // lookup needs textures to be alive still.
        EXPECT_EQ(Resources().FindTextureByHandle(material.texture)->name, c.texture ? c.texture : "unknown") << c.name;
    }
}

TEST(ModelMaterials, AHighlightPictureShinesOnTheWholeModelAndItsClones)
{
    ModelSource source = WholeFigure();
    // No face names this record, since it is appended after the mesh is built, yet the mesh has to
    // take it as its second texture.
    source.textures.push_back({"!shine.tga"});
    ModelRig rig;
    rig.content.Mount({Picture("!shine.tga", 16, 16), ModelFileOf("shiny.pet", source)});
    // The first pass loads the master, and the second gets a clone of it.
    for (const char* which : {"master", "clone"}) {
        const uint32_t flags = LoadModel(Resources(), "shiny.pet")->RootFrame()->meshes.at(0)->flagsWord;
        EXPECT_EQ(Prim::SecondTexture(flags), Resources().FindTexture("!shine.tga")->handle) << which;
        EXPECT_TRUE(flags & Prim::kAddSecondTexture) << which;
    }
}

TEST(ModelMaterials, SmallPicturesShareTheSmallestPage)
{
    using Places = std::vector<std::array<int, 6>>;
    // Each place is x, y, width and height, then the page's size. 64 and 32 stack into a page of
    // 64 by 128, with the smaller at y = 64. The wide and tall pictures both start at (0, 0), so
    // they lie on different pages, and the 32 goes below the wide one. An absent picture still
    // takes up 32 by 32.
    const struct {
        std::vector<ModelTextureRecord> records;
        Places places;
    } cases[] = {
        {Records({"64.tga", "32.tga"}), {{0, 0, 64, 64, 64, 128}, {0, 64, 32, 32, 64, 128}}},
        {Records({"32.tga"}), {{0, 0, 32, 32, 32, 32}}},
        {Records({"256.tga", "wide.tga"}), {{0, 0, 256, 256, 256, 256}, {0, 0, 256, 128, 256, 128}}},
        {Records({"wide.tga", "tall.tga", "32.tga"}),
         {{0, 0, 256, 128, 256, 256}, {0, 0, 128, 256, 256, 256}, {0, 128, 32, 32, 256, 256}}},
        {Records({"absent.tga", "32.tga"}), {{0, 0, 32, 32, 32, 64}, {0, 32, 32, 32, 32, 64}}},
    };
    ModelRig rig;
    rig.content.Mount({Picture("32.tga", 32, 32), Picture("64.tga", 64, 64), Picture("256.tga", 256, 256),
                       Picture("wide.tga", 256, 128), Picture("tall.tga", 128, 256)});
    const LogRecorder quiet;
    for (const auto& c : cases) {
        ModelTextures textures(Resources());
        Places places;
        for (const VMaterial& material : textures.LoadMaterials(c.records, false))
            places.push_back(PlaceOf(material));
        EXPECT_EQ(places, c.places) << c.records[0].name;
    }
    // Each ModelTextures ended with its pass of the loop, and its pages have to end with it.
    EXPECT_EQ(rig.device.GetUsage().textures, 0);
}

TEST(ModelMaterials, APageLastsAsLongAsAnyModelUsesIt)
{
    ModelRig rig;
    auto first = std::make_unique<ModelTextures>(Resources());
    auto second = std::make_unique<ModelTextures>(Resources());
    const VMaterial green = first->LoadMaterials(Records({"red.tga", "green.tga"}), false)[1];
    // The folder differs but the file name does not, so the second owner gets the page that
    // already holds green.
    const VMaterial shared = second->LoadMaterials(Records({"other/green.tga", "null"}), false)[0];
    EXPECT_EQ(shared.texture, green.texture);
    EXPECT_EQ(PlaceOf(shared), PlaceOf(green));

    first.reset();
    // The one texture left is the page with red and green, now held by the second owner alone.
    EXPECT_EQ(rig.device.GetUsage().textures, 1);
    second.reset();
    EXPECT_EQ(rig.device.GetUsage().textures, 0);
}

TEST(MeshGroups, SwitchOneCopyOfAModelAndSwitchItBack)
{
    ModelSource source = {.textures = {{"red.tga", false, 1}, {"green.tga"}, {"]blue.tga"}}, .bones = {{"face"}}};
    AddTube(source.mesh, {.to = {0, 1, 0}});
    source.meshGroups = {{1, "sick", "green.tga"}, {1, "cold", "]blue.tga"}, {2, "other", "red.tga"}};
    ModelRig rig;
    rig.content.Mount({Picture("]blue.tga", 8, 8)});
    const VMesh& masters = *rig.Load(ModelFileOf("face.pet", source))->RootFrame()->meshes.at(0);
    VModel& clone = *LoadModel(Resources(), "face.pet");
    const VMesh& mesh = *clone.RootFrame()->meshes.at(0);

    // The last vertex has v = 1. On the page of 32 pixels green lies below red, and each is 8 high.
    const auto look = [](const VMesh& m) { return std::pair(Prim::Texture(m.flagsWord), m.uv[m.uv.size() - 1].v); };
    const int page = mesh.materialTexture;
    clone.SelectMeshGroup("sick");
    EXPECT_EQ(look(mesh), std::pair(page, 0.5f));
    // The master keeps its look, so the clone cannot be writing into shared coordinates.
    EXPECT_EQ(look(masters), std::pair(page, 0.25f));
    clone.SelectMeshGroup("cold");
    // This group has another number than the mesh, so the mesh stays on the blue picture, which
    // has a texture to itself and ends at v = 1.
    clone.SelectMeshGroup("other");
    EXPECT_EQ(look(mesh), std::pair(Resources().FindTexture("]blue.tga")->handle, 1.0f));
    // The file lists no group of this name; selecting it brings back the mesh's first material.
    clone.SelectMeshGroup("기본"_ko);
    EXPECT_EQ(look(mesh), std::pair(page, 0.25f));

    // Lists the other names with the same group number, each followed by a blank, and leaves out
    // the name asked for.
    EXPECT_EQ(clone.GetGroupNamesLike("sick"), "cold ");
    EXPECT_EQ(clone.GetGroupNamesLike("other"), "");
}

} // namespace
