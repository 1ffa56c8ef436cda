// The document of one golf round: the round's data (`RoundDocument`) as a task's document. It fills the owning slots
// with the course data, and sets the hooks through which lower rows ask for the overhead view, the brightness and the
// players' shot stats. While it lives the game state knows it as the running round.
#pragma once

#include "gamedata/state/round_link.h"
#include "round/data/round_document.h"
#include "task/task.h"

struct UserInfoRecord;

/// The five shot stats as the tables give them, in the order power, control, impact, spin, curve.
struct ShotStats {
    int32_t power = 0, control = 0, impact = 0, spin = 0, curve = 0;
};

/// Power above 20 costs control and impact; every stat is then kept in its range.
ShotStats AdjustShotStats(ShotStats stats);

class CGolfDoc : public CTaskDoc, public RoundDocument, public IRoundDocument {
    DECLARE_CLASS(CGolfDoc, CTaskDoc);

public:
    CGolfDoc();
    ~CGolfDoc() override;

    /// Two sides, both back to their colours and every count at 0.
    void ResetSides();
    void CountActivePlayers();
    void ClearShotEndRecords();
    /// Every player's report puts the ball on the current hole's tee, raised by the ball's radius.
    void PlaceShotEndRecordsAtTee();
    Vec3 GetCurrentTee();

    /// The slot's stats from its room record's equipment; nothing for a slot without one.
    void ComputePlayerStats(uint8_t slot);
    /// Nothing for a change below 0.00001; see `RoundDocument::brightness`.
    void SetBrightness(float brightness);

    // IRoundDocument
    uint8_t GetPlayerCount() const override { return playerCount; }
    uint8_t GetCurrentSlot() const override { return currentSlot; }
    bool IsActivePlayer(UserNumber user) const override;
    RoundPrizes* FindPrizes(UserNumber user) override;

    /// The player records with that connection id, in slot order.
    PlayerRoundRecord* FindPlayer(UserNumber connectionId);
};

/// Null outside a round.
CGolfDoc* GetGolfDoc();
