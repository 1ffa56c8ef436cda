// What a frame of the tournament's rank board with thirty rows costs, against the same board whose rows are drawn
// straight from their painter, with the medals that were worked out once when the ranks last changed.
#include "benchmarks/round/score/one_scene.h"
#include "benchmarks/support/targets.h"
#include "round/score/rank_boards.h"
#include "support/round_score/rank_rig.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_item.h"
#include "ui/controls/skin_frame.h"
#include "ui/render/renderer.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace {

constexpr int kRows = 30;

/// The board with its list stretched to all thirty rows, at the top of the view.
class BoardScene : public RankRig {
public:
    BoardScene()
    {
        Load();
        board = score->GetRankBoard();
        if (!board || !board->GetList())
            throw std::runtime_error("no rank board");
        round.stateBits = RS_ADDRESS; // the board stays where it is
        board->SetPosition({board->GetScreenRect().x, 0});
        FrListBox& list = *board->GetList();
        Rect rect = list.GetRect();
        rect.height = static_cast<float>(kRows * list.GetItemHeight());
        list.SetListRect(rect);
        list.Refresh();
        if (FrFrame* frame = board->GetFrame())
            frame->SetRectRelative({0, 0, board->GetScreenRect().width, rect.height + FrRankForm::kFrameAboveList});
        Wait(0.5f);
    }

    void DrawBoardFrame()
    {
        NextFrame();
        Root().Draw(true);
        Finish();
    }

    /// The same screen with the board's list hidden, and its rows drawn where the list drew them.
    void DrawRowsFrame()
    {
        FrListBox& list = *board->GetList();
        list.Show(false);
        NextFrame();
        Root().Draw(true);
        for (const FrListItem* row : list.GetItems())
            board->GetPainter().Draw(Game(), list, *row, FrRankForm::kRowLayout, kNoUser);
        Finish();
        list.Show(true);
    }

    FrRankForm* board = nullptr;

private:
    void Finish()
    {
        Video().Flush();
        glFinish();
    }
};

BoardScene& Shared()
{
    return OneScene<BoardScene>();
}

void DrawRankBoard(benchmark::State& state)
{
    BoardScene& scene = Shared();
    for (auto _ : state)
        scene.DrawBoardFrame();
    if (const char* folder = std::getenv("SCORE_BENCH_PICTURES"))
        scene.SavePng(std::string(folder) + "/rank_board.png");
}
BENCHMARK(DrawRankBoard)->Unit(benchmark::kMillisecond);

void DrawRankRows(benchmark::State& state)
{
    BoardScene& scene = Shared();
    for (auto _ : state)
        scene.DrawRowsFrame();
    if (const char* folder = std::getenv("SCORE_BENCH_PICTURES"))
        scene.SavePng(std::string(folder) + "/rank_rows.png");
}
BENCHMARK(DrawRankRows)->Unit(benchmark::kMillisecond);

RATIO_TARGET("a frame of the rank board's thirty rows against the rows drawn with their medals worked out once",
             "DrawRankBoard", "DrawRankRows", 1.2);

} // namespace
