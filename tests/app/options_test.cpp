/*
 * Checks how the options are loaded from the registry, corrected, changed and saved again.
 * Constructing the options object already does a full round: it reads the stored values, applies
 * defaults and limits, and writes the result back. The tests therefore store raw text first,
 * construct the object, and compare both the values in memory and the text in the registry. Later
 * changes go through a pending set that counts only once it is applied. User and round state come
 * from the fixture, which acts as the application's host.
 */
#include "app/options/options.h"

#include "app/options/option_rules.h"
#include "base/encoding.h"
#include "devkit/formats/translation_writer.h"
#include "engine/core/text/local_text.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "support/common/temp_folder.h"

#include <gtest/gtest.h>

namespace {

class StoredOptions : public testing::Test, protected IAppHost {
protected:
    // The translations must be loaded before an options object is built, because default texts
    // such as the macros are looked up in them.
    StoredOptions()
    {
        key.SetPath("HKEY_LOCAL_MACHINE\\Software\\Drovic\\Zelvo");
        WriteTranslationFiles(
            folder.Path(),
            {{"안녕하세요."_ko, "Hello."}, {"채팅 매크로를 설정해 주세요."_ko, "Set me."}, {"낮음"_ko, "Low"}});
        ReloadLocalTexts();
        GetAppState().host = this;
    }
    // Clears the whole shared state, so that neither the pointer to this fixture nor a command
    // line set by a test reaches the next one.
    ~StoredOptions() override { GetAppState() = {}; }

    std::string GetOwnUserId() const override { return userId; }
    bool IsInRound() const override { return inRound; }

    // The text is passed as an argument and not as the format, so a value such as "100%s" is
    // stored unchanged.
    void Store(const std::string& name, std::string_view text) { key.WriteValueF("Option\\" + name, "%s", text); }
    // The word "missing" tells an absent value from one that is stored as empty.
    std::string Stored(const std::string& name) const { return key.ReadValue("Option\\" + name).value_or("missing"); }

    TempGameFolder folder;
    VRegistryKey key;
    std::string userId = "ann";
    bool inRound = false;
};

TEST_F(StoredOptions, AFreshMachineGetsTheDefaultsInTheUsersLanguage)
{
    const COptions options;
    EXPECT_EQ(options.GetInstalledVersion(), "1.xx");
    EXPECT_EQ(key.ReadValue("Ver"), "1.xx");
    EXPECT_EQ(options.GetValues().screen.GetText(), "800x600x32");
    // The base line lies 62 pixels above the bottom of the screen: 600 - 62 = 538.
    EXPECT_EQ(options.GetHudBaseY(), 538);
    EXPECT_FALSE(options.IsReflection());
    EXPECT_EQ(options.GetValues().macros[0], "Hello.");
    EXPECT_EQ(Stored("mMacro1"), "Hello.");
    EXPECT_EQ(Stored("gLastLoginID"), "");
}

TEST_F(StoredOptions, ValuesOutOfRangeAreCorrectedAndSaved)
{
    // Numbers may be clamped to the nearest limit (balance 300 becomes 256) or replaced by another
    // permitted value (96000 becomes 22050). Fractions are saved with two decimals, so 0.256
    // becomes 0.26. Overlong texts are cut, to 22 characters for the login and 30 for a macro. A
    // macro of blanks is replaced, but a leading blank before real text is kept.
    const struct {
        std::string name, stored, saved;
    } cases[] = {
        {"vWindowMode", "7", "1"},
        {"vScreenWidth", "1234", "1234"},
        {"vTnLMode", "9", "2"},
        {"Mip\\vDDSRes", "-3", "0"},
        {"Mip\\vMaxMipLvl", "0", "1"},
        {"vCoordY", "-20", "0"},
        {"vGamma", "0.1", "0.1"},
        {"aMssFreq", "96000", "22050"},
        {"aMssBits", "24", "8"},
        {"aMssChannels", "6", "1"},
        {"aMssBalance", "300", "256"},
        {"aMssSpeaker", "6", "5"},
        {"aSfxVolume", "0.256", "0.26"},
        {"aBGMVolume", "nan", "0.00"},
        {"gMouseSensitivity", "3.5", "2.00"},
        {"gFriendConfirm", "5", "5"},
        {"gWhisper", "", "1"},
        {"gLastLoginID", std::string(30, 'x'), std::string(22, 'x')},
        {"mMacro2", "   ", "Set me."},
        {"mMacro3", std::string(40, 'y'), std::string(30, 'y')},
        {"mMacro8", " 100%s = a b", " 100%s = a b"},
    };
    for (const auto& c : cases)
        Store(c.name, c.stored);

    // The temporary object loads, corrects and saves all the values in one go. Gamma is the
    // exception: 0.5 is used while the stored 0.1 stays.
    EXPECT_EQ(COptions().GetValues().gamma, 0.5f);
    for (const auto& c : cases)
        EXPECT_EQ(Stored(c.name), c.saved) << c.name;
}

TEST(OptionRules, TheWindowIsKeptOnTheDesktop)
{
    OptionValues values;
    values.windowX = values.windowY = 5000;
    // The default window is 800 by 600, so its corner may be at most 1280 - 800 = 480 across and
    // 1024 - 600 = 424 down.
    ApplyLoadRules(values, {.width = 1280, .height = 1024});
    EXPECT_EQ(values.windowX, 480);
    EXPECT_EQ(values.windowY, 424);
}

TEST_F(StoredOptions, TheSafeSwitchOverridesWhatIsStored)
{
    Store("vScreenWidth", "1600");
    // The switch is found behind another argument and in capitals.
    GetAppState().commandLine = "-rhemddj -SAFE";
    const COptions options;
    EXPECT_TRUE(options.IsWindowMode());
    EXPECT_EQ(options.GetValues().screen.GetText(), "800x600x16");
    EXPECT_EQ(options.GetAppliedTnlMode(), kTnlSoftware);
    EXPECT_FALSE(options.IsShadowmap());
    EXPECT_EQ(Stored("vScreenWidth"), "1600") << "until the next save";
}

TEST_F(StoredOptions, APendingSetIsTakenOnceAndSparesWhatTheGameKeeps)
{
    COptions options;
    OptionValues next = options.GetValues();
    next.allowWhispers = false;
    next.tnlMode = kTnlSoftware;
    next.soundOn = false;
    next.musicVolume = 0.25f;
    next.macros[0] = " ";
    // This login is set after the copy was made, so the pending set holds an outdated one.
    // Applying the set must not write that back.
    options.GetValues().lastLoginId = "ann";
    options.SetPending(next, false);
    EXPECT_TRUE(options.IsWhisperAllowed());

    const OptionChanges changes = options.ApplyPending();
    EXPECT_TRUE(changes.whispers);
    EXPECT_FALSE(changes.screenValues || changes.characterShadows || changes.lod);
    EXPECT_EQ(Stored("gWhisper"), "0");
    EXPECT_EQ(Stored("gLastLoginID"), "ann");
    EXPECT_EQ(Stored("aBGMVolume"), "1.00") << "volumes count only while the sound is on";
    EXPECT_EQ(Stored("mMacro1"), "Set me.");
    EXPECT_EQ(Stored("vTnLMode"), "0");
    // The set asks for software, but the mode already applied does not change under the running
    // game.
    EXPECT_EQ(options.GetAppliedTnlMode(), kTnlHardware);

    options.SetPending(next, false);
    // Changes are reported against the current values, so the same set applied again changes
    // nothing.
    EXPECT_FALSE(options.ApplyPending().whispers);
}

TEST_F(StoredOptions, PresetsGoByTheirLocalNamesAndNeedACapableDevice)
{
    const COptions options;
    OptionValues values = options.GetValues();
    // The names are compared in their translated form, so the untranslated one matches no preset
    // and leaves the values alone.
    values.ApplyPreset("낮음"_ko);
    EXPECT_EQ(values.screen.GetText(), "800x600x32");

    values.ApplyPreset("Low");
    EXPECT_EQ(values.screen.GetText(), "640x480x16");
    EXPECT_EQ(OptionValues::GetQualityName(values.videoQuality), "Low");

    // Applying the preset left lod off, so the values no longer equal the preset and count as
    // custom until lod is turned on by hand.
    values.MatchPreset();
    EXPECT_EQ(values.videoQuality, kQualityCustom);
    values.lod = true;
    values.MatchPreset();
    EXPECT_EQ(values.videoQuality, kQualityLow);
}

TEST_F(StoredOptions, TheRestoreStampOutlivesACrashButOnlyForItsUser)
{
    ManualClock clock;
    clock.Advance(7 * 60'000);
    COptions options;
    options.SaveRestoreStamp();
    EXPECT_EQ(Stored("gRestore"), "0") << "outside a round";

    inRound = true;
    options.SaveRestoreStamp();
    // Loading again stands in for a restart: the stamp must come from the registry and not from
    // memory.
    options.Load();
    const LocalTime now = Clock::Local();
    // Month, day, hour and minute are packed into one number, with 6 bits for the minute and 5
    // each for hour and day. The clock stands at 12:07 and the minute is kept as 6, so the time
    // part is 12 * 64 + 6 = 774.
    EXPECT_EQ(options.GetRestoreStamp(), now.month * 65536u + now.day * 2048u + 12 * 64 + 6);

    userId = "bob";
    // Asking as another user returns nothing and also erases the stored stamp.
    EXPECT_EQ(options.GetRestoreStamp(), 0u);
    EXPECT_EQ(Stored("gRestore"), "0");
}

} // namespace
