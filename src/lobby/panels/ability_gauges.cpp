#include "lobby/panels/ability_gauges.h"

#include "base/format.h"
#include "gamedata/game_info.h"
#include "lobby/core/viewed_player.h"
#include "ui/controls/area.h"
#include "ui/controls/edit.h"
#include "ui/controls/gauge_bar.h"

#include <algorithm>

namespace {

/// Each point of power above this costs one of control and one of accuracy.
constexpr int kBalancedPower = 20;
constexpr float kHintSeconds = 3;

struct RowLayout {
    std::string_view gauge;
    std::string_view text;
    int maximum;
    bool weakenedByPower;
};

constexpr PerStat<RowLayout> kRowLayouts = {{
    {"powerbar", "epower", 50, false},
    {"controlbar", "econtrol", 30, true},
    {"accuratebar", "eimpact", 30, true},
    {"spinbar", "espin", 30, false},
    {"curvebar", "ecurve", 30, false},
}};

StatSources BareCharacter(ItemTypeId characterId)
{
    static constexpr CharacterUpgrades kNoUpgrades{};
    return {.characterId = characterId, .upgrades = &kNoUpgrades};
}

StatSources Equipped(const EquipmentRecord& character, const ViewedPlayer& player)
{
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
    const std::optional<ViewedPlayer> player = FindViewedPlayer();
    if (IsPageShown(Page::kCreate))
        Show(BareCharacter(GetGameInfo().GetCurrentEquip().characterId));
    else if (IsWaitingPageShown() && player && player->character)
        Show(Equipped(*player->character, *player));
}

void AbilityGauges::Show(const StatSources& sources)
{
    const CGameDataTables& tables = GetGameDataTables();
    const int excessPower = std::max(tables.GetStatParts(kStatPower, sources) - kBalancedPower, 0);
    for (size_t stat = 0; stat < kStatCount; ++stat) {
        const Row& row = m_rows[stat];
        const int value = tables.GetStatParts(stat, sources);
        const int loss = kRowLayouts[stat].weakenedByPower ? excessPower : 0;
        if (row.gauge) {
            row.gauge->SetValue(static_cast<float>(value));
            row.gauge->SetPreview(static_cast<float>(-loss));
        }
        if (row.text) {
            const int effective = std::max(value - loss, 0);
            row.text->SetLineText(1, FormatText("\\c0xffff0000\\c%d\\c0xff000000\\c/%d", effective, value));
        }
    }
    if (!GetGameInfo().IsObserver()) {
        m_hintSeconds = 0;
        m_unbalanceHint.Show(excessPower > 0);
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
