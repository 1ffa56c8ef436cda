// The five gauges of a golfer's abilities with their numbers, and the hint that too much power costs control. The
// game rooms show those of the viewed player, the creation page those of the bare character.
#pragma once

#include "gamedata/loadout.h"
#include "lobby/core/lobby_piece.h"

class FrArea;
class FrEdit;
class FrGaugeBar;
struct StatSources;

class AbilityGauges : public LobbyPiece {
public:
    explicit AbilityGauges(CLobbyMain& lobby);

    /// On the creation page the character is that of `GetCurrentEquip`.
    void RefreshStatGauges();
    /// For an observer who follows nobody.
    void Clear();

    void Update(float dt) override;

private:
    struct Row {
        WindowRef<FrGaugeBar> gauge;
        WindowRef<FrEdit> text;
    };

    void BindControls(std::string_view page);
    void Show(const StatSources& sources);

    PerStat<Row> m_rows;
    WindowRef<FrArea> m_unbalanceHint;
    float m_hintSeconds = 0;
};
