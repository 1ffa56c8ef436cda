// The rules of the options dialog's panels, and the keyboard help, which only a layout of its class opens.
#include "base/object_factory.h"
#include "dialogs/options/keyboard_manual_dialog.h"
#include "dialogs/options/option_panel.h"
#include "support/ui/ui_rig.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionPanel, TheNicknameAndTitleChangeOnlyOnlineOutsideARound)
{
    // Each status sets only what it names. The lobby status is paired below with a play type and a
    // mode that are both refused elsewhere, which shows that being there is enough while the link
    // is up.
    const SessionStatus lobby{.gameLinkUp = true, .inLobbyOrShop = true};
    const SessionStatus elsewhere{.gameLinkUp = true};
    const SessionStatus round{.gameLinkUp = true, .inRound = true};
    // In the lobby but without a game link, to show that the link is needed even there.
    const SessionStatus offline{.inLobbyOrShop = true};
    // Outside the lobby three things must hold together: online play, no round under way, and a
    // mode other than FirstStart and CaddieLessons. Each refused row there breaks just one of
    // them.
    const struct {
        SessionStatus session;
        PlayType play;
        GameMode mode;
        bool allowed;
    } cases[] = {
        {lobby, PlayType::Family, GameMode::FirstStart, true},
        {elsewhere, PlayType::Online, GameMode::Stroke, true},
        {elsewhere, PlayType::Family, GameMode::Stroke, false},
        {elsewhere, PlayType::Online, GameMode::FirstStart, false},
        {elsewhere, PlayType::Online, GameMode::CaddieLessons, false},
        {round, PlayType::Online, GameMode::Stroke, false},
        {offline, PlayType::Online, GameMode::Stroke, false},
    };
    for (const auto& c : cases) {
        // A new panel for each case, so that no permission is left over from the one before.
        COptionPanel panel(OptionTab::Game, {});
        panel.OnTabButtonBound(c.session, c.play, c.mode);
        EXPECT_EQ(panel.IsNickChangeAllowed(), c.allowed) << static_cast<int>(c.mode);
        EXPECT_EQ(panel.IsTitleChangeAllowed(), c.allowed);
    }
    COptionPanel video(OptionTab::Video, {});
    // The same lobby that allows the change on the game tab.
    video.OnTabButtonBound(lobby, PlayType::Online, GameMode::Stroke);
    EXPECT_FALSE(video.IsNickChangeAllowed()) << "only the game tab decides";
}

TEST(OptionPanel, DisabledRowsFollowTheDevicesAtConstruction)
{
    // Only the effects are missing, so the sound device cannot be what disables a row. Comparing
    // both ways also proves that the rows other than these two stay enabled.
    const COptionPanel plainVideo(OptionTab::Video, {.advancedEffects = false, .soundDevice = true});
    for (size_t row = 0; row < plainVideo.Rows().size(); ++row)
        EXPECT_EQ(plainVideo.IsRowDisabled(row), row == VideoRow::kReflection || row == VideoRow::kLod) << row;
    // Without a sound device the whole tab is disabled, even though the effects are there.
    const COptionPanel silent(OptionTab::Audio, {.advancedEffects = true, .soundDevice = false});
    for (size_t row = 0; row < silent.Rows().size(); ++row)
        EXPECT_TRUE(silent.IsRowDisabled(row)) << row;
    // No device is named here, and still no row of the game tab is disabled.
    const COptionPanel game(OptionTab::Game, {});
    for (size_t row = 0; row < game.Rows().size(); ++row)
        EXPECT_FALSE(game.IsRowDisabled(row)) << row;
}

TEST(KeyboardManual, ItsCloseAndYesConfirmAndCancelAndNoCancel)
{
    // One small form with the four buttons that the dialog knows by name. They are 40 wide and 50
    // apart, so a click on one cannot hit its neighbour.
    UiRig ui(R"(<element type="RESOURCE" name="ART" filename="art.bres"/>
                <element type="FORM" name="keys" size="300 100">
                  <item type="BUTTON" name="close" id="ART" pos="10 60"><param name="normal" var="button"/></item>
                  <item type="BUTTON" name="yes" id="ART" pos="60 60"><param name="normal" var="button"/></item>
                  <item type="BUTTON" name="cancel" id="ART" pos="110 60"><param name="normal" var="button"/></item>
                  <item type="BUTTON" name="no" id="ART" pos="160 60"><param name="normal" var="button"/></item>
                </element>
                <element type="LAYOUT" name="PAGE"><base/></element>)",
             {{"art.bres", MakeZip({PackImage("button", 40, 20, kWhite)})}});
    ui.Show("PAGE");
    const std::pair<const char*, FrResult> cases[] = {
        {"close", FrResult::Ok}, {"yes", FrResult::Ok}, {"cancel", FrResult::Cancel}, {"no", FrResult::Cancel}};
    for (const auto& [button, expected] : cases) {
        // Made by class name through the factory, the way a layout would ask for it.
        std::unique_ptr<IObject> made = CObjectFactory::Instance().Create("FrKbdManualDlg");
        auto* form = dynamic_cast<FrKbdManualDlg*>(made.get());
        ASSERT_NE(form, nullptr);
        // Ownership passes from `made` to the pointer handed to Create. The release comes after
        // the check, so that an object of the wrong class is still freed.
        made.release();
        ASSERT_TRUE(FrForm::Create(std::unique_ptr<FrForm>(form), ui.Manager(), nullptr, "keys"));
        // Stays None if the click closes nothing, which matches no expected result.
        FrResult result = FrResult::None;
        form->Open([&](FrResult closed) { result = closed; }, FrOpen::kNone);
        // Lets the form finish opening before it is clicked.
        ui.Settle();
        ui.Click(std::string("keys.") + button);
        ui.Settle();
        EXPECT_EQ(result, expected) << button;
    }
}

} // namespace
