/*
 * Tests which values the editor of a room's settings offers and how it treats settings that do not
 * fit. The choices depend on the flags of the channel and the server, on privilege and on the
 * options already set. Choices() walks a copy of the editor through one option and collects every
 * value, so that a case compares the complete list; After() takes one step beforehand, for choices
 * that depend on another option.
 */
#include "lobby/dialogs/room_settings.h"

#include "gamedata/records/server_records.h"

#include <gtest/gtest.h>

namespace {

using Channel = LobbyChannelEntry;
using enum RoomOption;

constexpr RoomCircumstances kOrdinary{Channel::kOrdinary};
constexpr RoomCircumstances kLadder{Channel::kOrdinary | Channel::kLadder};
constexpr RoomCircumstances kZelBattle{Channel::kOrdinary | Channel::kZelBattle};
constexpr RoomCircumstances kThirty{Channel::kTournament};
constexpr RoomCircumstances kPrivileged{.channelFlags = Channel::kOrdinary, .privileged = true};

/// Times are in seconds.
uint32_t ValueOf(const RoomSettings& settings, RoomOption option)
{
    // Tournament modes limit the whole game and the others a single shot, but both are the same
    // option: 1'200'000 ms gives 1200, and 40'000 ms gives 40.
    const uint32_t time = IsTournamentMode(settings.mode) ? settings.gameTimeMs : settings.shotTimeMs;
    // The option is used as the index, so the values must stand in the order of the RoomOption
    // enumerators.
    const uint32_t values[] = {static_cast<uint32_t>(settings.mode), settings.userLimit, settings.holeCount,
                               time / 1000};
    return values[static_cast<int>(option)];
}

/// Steps back as far as it goes, and then lists every value on the way forward.
std::vector<uint32_t> Choices(RoomSettingsEditor editor, RoomOption option)
{
    // Far more steps than any list has values. Going back does not ask CanStep, so it also shows
    // that extra steps at the first value do no harm; going forward, the limit ends a loop that
    // would otherwise never stop.
    constexpr size_t kRunaway = 50;
    for (size_t steps = 0; steps < kRunaway; ++steps)
        editor.TakeStep(option, Step::Previous);
    std::vector choices = {ValueOf(editor.GetSettings(), option)};
    while (editor.CanStep(option, Step::Next) && choices.size() < kRunaway) {
        editor.TakeStep(option, Step::Next);
        choices.push_back(ValueOf(editor.GetSettings(), option));
    }
    return choices;
}

RoomSettingsEditor After(RoomSettingsEditor editor, RoomOption option)
{
    editor.TakeStep(option, Step::Next);
    return editor;
}

} // namespace

TEST(RoomSettingsEditor, OffersTheChoicesOfItsChannelAndMode)
{
    using Editor = RoomSettingsEditor;
    const Editor match = After(Editor(kOrdinary), Mode);
    const Editor rookieThirty({Channel::kTournament, ServerEntry::kRookiesOnly});
    // Holes shift the times: thirty-player rooms start at 900 seconds with 9 holes and at 1800
    // with 18, and on a rookie server at 2400.
    const struct {
        Editor editor;
        RoomOption option;
        std::vector<uint32_t> choices;
    } cases[] = {
        {Editor(kOrdinary), Mode, {0, 1}},
        {Editor(kLadder), Mode, {2}},
        {Editor(kZelBattle), Mode, {6}},
        {Editor(kThirty), Mode, {3, 4}},
        {Editor({Channel::kLadder}), Mode, {4}},
        {Editor(kOrdinary), UserLimit, {2, 3, 4}},
        {match, UserLimit, {2, 4}},
        {Editor(kThirty), UserLimit, {10, 20, 30}},
        {Editor(kOrdinary), Holes, {3, 6, 9, 18}},
        {Editor(kPrivileged), Holes, {1, 3, 6, 9, 18}},
        {match, Holes, {6, 9, 18}},
        {Editor(kThirty), Holes, {9, 18}},
        {Editor(kOrdinary), TimeLimit, {40, 60, 90, 120}},
        {Editor(kLadder), TimeLimit, {60}},
        {Editor(kThirty), TimeLimit, {900, 1200, 1500, 1800}},
        {After(Editor(kThirty), Holes), TimeLimit, {1800, 2100, 2400, 2700, 3000}},
        {After(rookieThirty, Holes), TimeLimit, {2400, 2700, 3000}},
        // Rooms that exist
        {Editor(kZelBattle, {GameMode::ZelBattle, 9, 4, 40'000}), Holes, {9}},
        {Editor(kThirty, {GameMode::GuildBattle, 9, 30, 0, 1'200'000}), Mode, {5}},
        {Editor(kThirty, {GameMode::GuildBattle, 9, 30, 0, 1'200'000}), TimeLimit, {1200}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Choices(c.editor, c.option), c.choices) << "case " << &c - cases;
}

TEST(RoomSettingsEditor, BringsAnOddRoomIntoRangeAndNeverStepsOutOfIt)
{
    // A match offers neither 3 holes nor 3 players, so both rise to the next choice, 6 and 4; the
    // time fits and stays.
    EXPECT_EQ(RoomSettingsEditor(kOrdinary, {GameMode::Match, 3, 3, 40'000}).GetSettings(),
              (RoomSettings{GameMode::Match, 6, 4, 40'000}));

    // A privileged master has left it with two minutes and fifteen places.
    const RoomSettingsEditor odd(kThirty, {GameMode::Tournament, 9, 15, 0, 120'000});
    // Two minutes lie below the usual 900 seconds, yet the editor keeps them as the lowest choice.
    EXPECT_EQ(Choices(odd, TimeLimit).front(), 120u);
    EXPECT_EQ(Choices(odd, UserLimit), (std::vector<uint32_t>{10, 20, 30}));

    // An unknown mode is kept as it is, with no step in either direction.
    EXPECT_EQ(Choices({kThirty, {GameMode{200}, 9, 4}}, Mode), std::vector<uint32_t>{200});
}
