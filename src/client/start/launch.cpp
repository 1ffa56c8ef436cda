/*
 * Turns the command line into a `Launch`, drawing on two sources of a user's id and password: the
 * launcher's encoded block in shared memory, and the words behind a `*`. ReadLaunch copies the
 * line first, fills the values from the block if its switch is present, and reads the marked words
 * last, which therefore win.
 */
#include "client/start/launch.h"

#include "base/byte_reader.h"
#include "base/crypto/xor_chain.h"
#include "base/text.h"
#include "platform/settings.h"
#include "platform/shared_memory.h"

#include <array>
#include <cstring>

namespace {

constexpr std::string_view kHandOffSwitch = "-rhemddj";
constexpr std::string_view kUpdaterSwitch = "-babo";
constexpr char kAutoLoginMark = '*';

/// Of the user's id and the password; longer ones are cut.
constexpr size_t kMaxLaunchText = 31;

constexpr std::string_view kHandOffName = "Kavrin";
constexpr uint32_t kHandOffMagic = 0x1234;
constexpr uint32_t kDefaultHandOffSeed[] = {0x4B617672};
constexpr size_t kHandOffAreaSize = 160;
constexpr size_t kHandOffFieldSize = 40;

bool ReadLauncherHandOff(LaunchValues& values)
{
    CSharedMemory memory;
    std::array<uint8_t, kHandOffSize> block{};
    return memory.Open(kHandOffName) && memory.Read(block) && DecodeHandOff(block, values);
}

// One sign may stand in front, so "-5" and "+5" pass while "-" and "--5" do not.
bool StartsWithNumber(std::string_view word)
{
    if (word.starts_with('-') || word.starts_with('+'))
        word.remove_prefix(1);
    return !word.empty() && word[0] >= '0' && word[0] <= '9';
}

/// Behind the mark stand the user's id, the password, one more word and a number.
void ReadAutoLogin(std::string_view commandLine, Launch& launch)
{
    const size_t mark = commandLine.find(kAutoLoginMark);
    if (mark == std::string_view::npos)
        return;
    std::vector<std::string_view> words = SplitText(commandLine.substr(mark + 1), kWhitespace);
    // Two blanks in a row leave an empty word, which would shift the fields behind it.
    std::erase(words, std::string_view());

    enum Field : size_t { kUserId, kPassword, kExtraText, kNumber };
    // Comes before the check of the number, so that a password is blanked even where the login is
    // then refused.
    if (words.size() > kPassword) {
        const std::string_view password = words[kPassword];
        // The words are views into `commandLine`, and `launch.commandLine` is a copy of equal
        // length, so an offset in one fits the other: in "*bob pw x 1" the password begins at 5
        // and two characters become blanks.
        std::fill_n(launch.commandLine.begin() + (password.data() - commandLine.data()), password.size(), ' ');
    }
    if (words.size() <= kNumber || !StartsWithNumber(words[kNumber]))
        return;

    LaunchValues& values = launch.values;
    WipeText(values.password);
    values.autoLogin = true;
    values.userId = words[kUserId].substr(0, kMaxLaunchText);
    values.password = words[kPassword].substr(0, kMaxLaunchText);
    values.extraText = words[kExtraText];
    values.number = LeadingInt(words[kNumber]);
}

} // namespace

Launch ReadLaunch(std::string_view commandLine)
{
    Launch launch{.commandLine = std::string(commandLine)};
    if (Contains(commandLine, kHandOffSwitch))
        ReadLauncherHandOff(launch.values);
    else
        launch.needsUpdater = Contains(commandLine, kUpdaterSwitch);
    ReadAutoLogin(commandLine, launch);
    return launch;
}

bool DecodeHandOff(ByteSpan block, LaunchValues& values)
{
    ByteReader in(block);
    const uint32_t magic = in.ReadU32();
    std::array<uint8_t, kHandOffAreaSize> area{};
    in.ReadInto(area);
    if (in.Failed() || magic != kHandOffMagic)
        return false;
    XorChainDecode(area, Settings::GetHexWords("hand_off_seed", kDefaultHandOffSeed).front());

    // The decoded area holds the user's id from byte 0 and the password from byte 40.
    ByteReader fields(area);
    values.handOff = true;
    values.userId = fields.ReadFixedString(kMaxLaunchText);
    fields.Seek(kHandOffFieldSize);
    values.password = fields.ReadFixedString(kMaxLaunchText);
    explicit_bzero(area.data(), area.size());
    return true;
}
