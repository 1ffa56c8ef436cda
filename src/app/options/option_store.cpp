/*
 * Moves the options between an OptionValues and the registry, where each is a text under the
 * product's key. One list of names, defaults and fields serves both directions: reading visits it
 * with a function that creates and parses values, writing with one that formats them. The
 * overloads of ProductKey choose the text form by the field's type. No range is checked here, so
 * what is read still has to go through the load rules.
 */
#include "app/options/option_store.h"

#include "app/options/option_values.h"
#include "base/encoding.h"
#include "engine/core/text/local_text.h"
#include "platform/registry.h"

namespace {

constexpr std::string_view kProductKey = "HKEY_LOCAL_MACHINE\\Software\\Drovic\\Zelvo";
// Named once because the full list and WriteStoredRestoreStamp must reach the same value.
constexpr std::string_view kRestoreStampName = "Option\\gRestore";

const char* const kDefaultMacros[kMacroCount] = {
    "안녕하세요."_ko, "반갑습니다."_ko, "아~~~ 아깝다."_ko, "젤보 너무 재미있어요."_ko, "이번 한방에 끝내겠어요."_ko,
    "나이스~ 샷!"_ko, "굿! 샷!"_ko,     "오오..멋져요."_ko,
};

/// Calls `visit(name, default, field)` for every value that is both read and written.
template <class Values, class Visit>
void ForEachStoredValue(Values& values, Visit visit)
{
    // The defaults are texts because they are written to the registry as they stand. They, and not
    // the initialisers of OptionValues, decide a first start: the colour depth is 32 here but 16
    // there, and reflection is off here but on there. Renaming a value makes the stored one count
    // as missing, so the user's choice falls back to the default.
    visit("Option\\vWindowMode", "0", values.windowed);
    visit("Option\\vOverall", "-1", values.videoQuality);
    visit("Option\\vScreenWidth", "800", values.screen.width);
    visit("Option\\vScreenHeight", "600", values.screen.height);
    visit("Option\\vScreenColor", "32", values.screen.depth);
    visit("Option\\vTnLMode", "1", values.tnlMode);
    visit("Option\\Mip\\vDDSRes", "0", values.textureDetail);
    visit("Option\\Mip\\vUseMipmap", "0", values.useMipmaps);
    visit("Option\\Mip\\vMaxMipLvl", "1", values.maxMipLevel);
    visit("Option\\Mip\\vMipCreateFilter", "2", values.mipFilter);
    visit("Option\\vEffectLevel", "1", values.effectLevel);
    visit("Option\\vProjectionShadow", "1", values.characterShadows);
    visit("Option\\vShadowmap", "1", values.objectShadows);
    visit("Option\\vReflection", "0", values.reflection);
    visit("Option\\vLod", "0", values.lod);
    visit("Option\\vNpc", "1", values.npcs);
    visit("Option\\vCoordX", "0", values.windowX);
    visit("Option\\vCoordY", "0", values.windowY);

    visit("Option\\aMssOn", "1", values.soundOn);
    visit("Option\\aOverall", "0", values.soundQuality);
    visit("Option\\aMssFreq", "44100", values.outputRate);
    visit("Option\\aMssBits", "16", values.sampleBits);
    visit("Option\\aMssChannels", "2", values.channels);
    visit("Option\\aMssEnableHwSound", "1", values.hardwareSound);
    visit("Option\\aMssBalance", "128", values.balance);
    visit("Option\\aMssSpeaker", "0", values.speakerType);
    visit("Option\\aSfxVolume", "1.00", values.effectsVolume);
    visit("Option\\aBGMVolume", "1.00", values.musicVolume);

    visit("Option\\gMouseSensitivity", "1.00", values.mouseSensitivity);
    visit("Option\\gWhisper", "1", values.allowWhispers);
    visit("Option\\gInvitation", "1", values.allowInvitations);
    visit("Option\\gFriendConfirm", "1", values.friendConfirm);
    visit("Option\\gTransChatWin", "1", values.transparentChat);
    visit("Option\\gUiEffect", "1", values.windowAnimations);
    visit("Option\\gLastLoginID", "", values.lastLoginId);
    visit("Option\\gIdentity", "0", values.identity);
    visit("Option\\gExtendChatLine", "0", values.extendedChat);
    visit("Option\\gUserSort", "0", values.userSort);
    visit("Option\\gKVT_Enable", "1", values.kvtEnabled);
    visit("Option\\gKVT_Size", "0", values.kvtSize);
    visit("Option\\gPowerGauge", "1", values.improvedPowerGauge);
    visit("Option\\gCaptureLogo", "1", values.captureLogo);
    visit(kRestoreStampName, "0", values.restoreStamp);
    visit("Option\\gChatWnd", "0", values.chatWindowState);

    // The stored names count from 1, so macros[0] is "Option\mMacro1" and the last is
    // "Option\mMacro8".
    for (size_t i = 0; i < kMacroCount; ++i)
        visit(FormatText("Option\\mMacro%d", i + 1), kDefaultMacros[i], values.macros[i]);
}

/// The product's key, with the text form of each kind of value.
class ProductKey {
public:
    // The path is set before any read or write can happen, as the names given to the methods are
    // relative to it.
    ProductKey() { m_key.SetPath(kProductKey); }

    /// A missing value is created first, in the user's language.
    template <class T>
    void ReadOrCreate(std::string_view name, const char* fallback, T& field) const
    {
        // The default goes through the text overload whatever the type of the field, so "1.00" is
        // stored literally. The read that follows parses it just like a value that was there
        // before, which leaves a single path into the field.
        if (!m_key.ReadValue(name))
            Write(name, std::string(GetLocalText(fallback)));
        Read(name, field);
    }

    // Also takes the bool fields: a bool promotes to int, so true is stored as "1" and false as
    // "0".
    void Write(std::string_view name, int value) const { m_key.WriteValueF(name, "%d", value); }
    // Two decimals are kept, so a sensitivity of 1.234 comes back as 1.23 at the next start.
    void Write(std::string_view name, float value) const { m_key.WriteValueF(name, "%.2f", value); }
    void Write(std::string_view name, const std::string& text) const { m_key.WriteValueF(name, "%s", text); }

private:
    void Read(std::string_view name, int& value) const { m_key.ReadValueF(name, "%d", &value); }
    void Read(std::string_view name, float& value) const { m_key.ReadValueF(name, "%f", &value); }

    void Read(std::string_view name, bool& flag) const
    {
        // Starts from the present flag, so a failed read keeps it. Any number but 0 counts as
        // true.
        int value = flag;
        Read(name, value);
        flag = value != 0;
    }

    void Read(std::string_view name, std::string& text) const
    {
        // Unlike the numbers, a text does not keep its old content when the read yields nothing:
        // it ends up empty.
        text.clear();
        m_key.ReadValueF(name, "%s", &text);
    }

    // Declared before the key, so it is constructed first and destroyed last, and spans the key's
    // whole life.
    RegistryBatch m_batch;
    VRegistryKey m_key;
};

} // namespace

void ReadStoredOptions(OptionValues& values)
{
    const ProductKey key;
    // The generic lambda is instantiated for each field type, and that is what selects the right
    // Read overload. A new type of field needs a Read and a Write that accept it.
    ForEachStoredValue(values, [&](std::string_view name, const char* fallback, auto& field) {
        key.ReadOrCreate(name, fallback, field);
    });
    // The gamma is set by hand, and never written back.
    key.ReadOrCreate("Option\\vGamma", "1.3", values.gamma);
}

void WriteStoredOptions(const OptionValues& values)
{
    const ProductKey key;
    // The set is const here, so the same list hands out const fields. The default is ignored, as a
    // write replaces whatever is stored.
    ForEachStoredValue(values, [&](std::string_view name, const char*, const auto& field) { key.Write(name, field); });
}

void WriteStoredRestoreStamp(int stamp)
{
    ProductKey().Write(kRestoreStampName, stamp);
}

std::string ReadInstalledVersion()
{
    std::string version;
    // On an installation without the value, "1.xx" is both stored and returned.
    ProductKey().ReadOrCreate("Ver", "1.xx", version);
    return version;
}

bool ReadMouseButtonsSwapped()
{
    // This setting belongs to the user and not to the product, so it has a key of its own and is
    // never created here. If it cannot be read, the 0 below stands and the buttons count as not
    // swapped.
    VRegistryKey key;
    key.SetPath("HKEY_CURRENT_USER\\Control Panel\\Mouse");
    int swapped = 0;
    key.ReadValueF("SwapMouseButtons", "%d", &swapped);
    return swapped != 0;
}
