// The own user's record beside every ranking: nickname, level, experience, averages, school and, on the ladder's
// page, the ladder's points and games. The fields are filled once, when the page is built.
#pragma once

#include "ranking/ranking_main.h"
#include "task/screen_piece.h"
#include "ui/window_ref.h"

class FrEdit;

class OwnRecord : public RankingPiece {
public:
    explicit OwnRecord(CRankingMain& main);

    void OnMessage(const ActorMessage& message) override;

private:
    /// The own school has changed: its name, and the schools' ranking around it.
    void ShowNewSchool();

    WindowRef<FrEdit> m_school;
};
