// The buttons that every ranking page shares: the tabs to the other pages, and the way back to the lobby.
#pragma once

#include "ranking/ranking_main.h"
#include "task/screen_piece.h"

class PageTabs : public RankingPiece {
public:
    explicit PageTabs(CRankingMain& main);
};
