/*
 * Turns the abilities of one golfer into five gauges with numbers, and shows a short hint when
 * power is in excess. A refresh picks the golfer by the page on the screen, gathers what
 * contributes to the abilities and has them computed in one readout, from which the rows are
 * filled. The controls of three pages are bound to the same members. A refresh has to be called
 * for; Update only takes the hint away again.
 */
#include "lobby/panels/ability_gauges.h"

#include "gamedata/game_info.h"
#include "lobby/core/viewed_player.h"
#include "screens/ability_readout.h"
#include "ui/controls/area.h"
#include "ui/controls/edit.h"
#include "ui/controls/gauge_bar.h"

namespace {

constexpr float kHintSeconds = 3;

struct RowLayout {
    std::string_view gauge;
    std::string_view text;
    int maximum;
};

// Indexed by stat together with m_rows and the readout, so the order of the entries matters. The
// last number is the full length of the gauge.
constexpr PerStat<RowLayout> kRowLayouts = {{
    {"powerbar", "epower", 50},
    {"controlbar", "econtrol", 30},
    {"accuratebar", "eimpact", 30},
    {"spinbar", "espin", 30},
    {"curvebar", "ecurve", 30},
}};

StatSources BareCharacter(ItemTypeId characterId)
{
    // Static because the result carries its address out of the function.
    static constexpr CharacterUpgrades kNoUpgrades{};
    return {.characterId = characterId, .upgrades = &kNoUpgrades};
}

StatSources Equipped(const EquipmentRecord& character, const ViewedPlayer& player)
{
    // Points into both arguments instead of copying, so the result must be used while they live.
    // In RefreshStatGauges the local player outlasts the call to Show.
    return {
        .characterId = character.characterId,
        .upgrades = &character.upgrades,
        .parts = &character.parts,
        .accessories = &character.accessories,
        .clubSetId = player.clubSetId,
        .clubSetUpgrades = player.clubSetUpgrades,
        .caddieId = player.caddie ? player.caddie->caddieId : 0,
        .level = player.level,
    };
}

} // namespace

AbilityGauges::AbilityGauges(CLobbyMain& lobby) : LobbyPiece(lobby)
{
    for (const std::string_view page : {Page::kCreate, Page::kGameRoom, Page::kLargeRoom})
        BindControls(page);
}

void AbilityGauges::BindControls(std::string_view page)
{
    auto on = m_main.AddEvents(this, page);
    for (size_t stat = 0; stat < kStatCount; ++stat) {
        const RowLayout& layout = kRowLayouts[stat];
        on.Bind(layout.gauge, m_rows[stat].gauge, [&layout](FrGaugeBar& gauge) { gauge.SetRange(0, layout.maximum); });
        on.Bind(layout.text, m_rows[stat].text);
    }
    on.Bind("unbalance", m_unbalanceHint, [](FrArea& hint) { hint.Show(false); });
}

void AbilityGauges::RefreshStatGauges()
{
    const std::optional<ViewedPlayer> player = FindViewedPlayer(Game());
    // The creation page comes first and ignores the viewed player. On other pages nothing changes
    // if there is no player or character to show.
    if (IsPageShown(Page::kCreate))
        Show(BareCharacter(Game().GetCurrentEquip().characterId));
    else if (IsWaitingPageShown() && player && player->character)
        Show(Equipped(*player->character, *player));
}

void AbilityGauges::Show(const StatSources& sources)
{
    const AbilityReadout readout = ReadAbilities(GetGameDataTables(), sources);
    for (size_t stat = 0; stat < kStatCount; ++stat) {
        const Row& row = m_rows[stat];
        if (row.gauge) {
            row.gauge->SetValue(static_cast<float>(readout.values[stat]));
            // A loss is passed as a negative preview: a loss of 4 becomes -4 beside the value.
            row.gauge->SetPreview(static_cast<float>(-readout.losses[stat]));
        }
        if (row.text)
            row.text->SetLineText(1, readout.Text(stat));
    }
    // An observer's refresh leaves the hint and its clock alone. For others each refresh starts
    // the 3 seconds anew, so the hint stays while changes keep coming.
    if (!Game().IsObserver()) {
        m_hintSeconds = 0;
        m_unbalanceHint.Show(readout.ExcessPower() > 0);
    }
}

void AbilityGauges::Clear()
{
    for (const Row& row : m_rows) {
        if (row.gauge) {
            row.gauge->SetValue(0);
            row.gauge->SetPreview(0);
        }
        if (row.text)
            row.text->Clear();
    }
}

void AbilityGauges::Update(float dt)
{
    m_hintSeconds += dt;
    if (m_hintSeconds > kHintSeconds)
        m_unbalanceHint.Show(false);
}
