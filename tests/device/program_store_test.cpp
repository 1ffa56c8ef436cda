#include "video_fixture.h"

#include "support/common/temp_folder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

/// Keeps the programs of the devices made while it lives in a folder of its own.
class ProgramFolder : public TempFolder {
public:
    ProgramFolder() : m_old(std::getenv("XDG_CACHE_HOME")) { setenv("XDG_CACHE_HOME", Path().c_str(), true); }
    ~ProgramFolder() { setenv("XDG_CACHE_HOME", m_old.c_str(), true); }

    /// Each kept program's file by its name, with its inode, which a file written anew does not keep.
    std::map<std::string, ino_t> Files() const
    {
        std::map<std::string, ino_t> files;
        std::error_code missing;
        for (const auto& entry : fs::directory_iterator(Path("zelvo/programs"), missing)) {
            struct stat status {};
            if (stat(entry.path().c_str(), &status) == 0)
                files[entry.path().filename()] = status.st_ino;
        }
        return files;
    }

private:
    std::string m_old;
};

/// A device of its own that draws with three programs: colour alone, a texture, and a texture with its cut-outs.
class ThreePrograms : public VideoTest {
public:
    void TestBody() override {}

    /// Three pixels, one drawn by each program.
    std::array<uint32_t, 3> Draw()
    {
        const uint32_t texture = Texture(2, {kGreen, 0x00FFFFFF, kGreen, 0x00FFFFFF});
        ClearTo(kBlue);
        VideoTest::Draw(Quad(kRed, 0.5f, {0, 0, 8, 8}), 0);
        const uint32_t red = rig.Pixel(2, 2); // Drawn alone, or it would share the textured program.
        VideoTest::Draw(Quad(0xFFFFFFFF, 0.5f, {8, 0, 8, 8}), texture | Prim::kNearest);
        VideoTest::Draw(Quad(0xFFFFFFFF, 0.5f, {16, 0, 8, 8}), texture | Prim::kNearest | Prim::kAlphaTest);
        return {red, rig.Pixel(10, 2), rig.Pixel(22, 2)};
    }
};

std::array<uint32_t, 3> DrawThreePrograms()
{
    return ThreePrograms().Draw();
}

TEST(ProgramStore, ADeviceDrawsWithTheProgramsThatAnEarlierOneKept)
{
    const ProgramFolder folder;
    const std::array<uint32_t, 3> linked = DrawThreePrograms();
    EXPECT_THAT(linked[0], IsColour(kRed));
    EXPECT_THAT(linked[1], IsColour(kGreen));
    EXPECT_THAT(linked[2], IsColour(kBlue)) << "the cut-out shows what lies behind";
    const std::map<std::string, ino_t> kept = folder.Files();
    ASSERT_GE(kept.size(), 3U) << "every program is kept";

    EXPECT_EQ(DrawThreePrograms(), linked);
    EXPECT_EQ(folder.Files(), kept) << "a program that the driver took back is not linked and kept again";
}

TEST(ProgramStore, AProgramFileThatTheDriverRefusesIsLinkedAndKeptAgain)
{
    const ProgramFolder folder;
    const std::array<uint32_t, 3> linked = DrawThreePrograms();
    const std::map<std::string, ino_t> kept = folder.Files();
    ASSERT_FALSE(kept.empty());

    // Cut short, changed in its body, or empty: all but the last still name the driver's format.
    size_t next = 0;
    for (const auto& [name, inode] : kept) {
        std::string bytes = folder.ReadText("zelvo/programs/" + name);
        switch (next++ % 3) {
        case 0: bytes.resize(bytes.size() / 2); break;
        case 1:
            for (size_t i = 4; i < bytes.size(); i += 7)
                bytes[i] = static_cast<char>(~bytes[i]);
            break;
        default: bytes.clear(); break;
        }
        folder.Write("zelvo/programs/" + name, bytes);
    }

    EXPECT_EQ(DrawThreePrograms(), linked);
    for (const auto& [name, inode] : folder.Files())
        EXPECT_GT(fs::file_size(folder.Path("zelvo/programs/" + name)), 16U) << name << " is whole again";
}

} // namespace
