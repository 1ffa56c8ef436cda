/*
 * Offers two ways to practise as cells of a list and prepares the one that is clicked. The cells
 * point into a constant table, which drives both the drawing and the choice. Lessons only write
 * the local round, while practising alone also tells the game server.
 */
#include "lobby/dialogs/training_dialog.h"

#include "base/encoding.h"
#include "base/object_factory.h"
#include "base/random.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/local_round.h"
#include "lobby/dialogs/choice_cells.h"
#include "lobby/panels/round_handover.h"
#include "net/packet_writer.h"
#include "ui/controls/list_box.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

REGISTER_CLASS_WITH(FrTrainingDlg, CGameInfo);

namespace {

constexpr Vec2 kIconOffset{17, 5};
constexpr Vec2 kTextOffset{80, 17};

enum class PracticeKind : uint8_t { CaddieLessons, Alone };

// The text is kept untranslated and goes through GetLocalText each time the cell is drawn.
struct PracticeChoice {
    PracticeKind kind;
    std::string_view icon;
    const char* text;
};

// The cells hold addresses of these rows, so the table needs static storage.
const PracticeChoice kChoices[] = {
    {PracticeKind::CaddieLessons, "i61", "캐디랑 배우기"_ko},
    {PracticeKind::Alone, "i62", "혼자 연습하기"_ko},
};

constexpr uint8_t kPracticeCourse = 0;

/// The whole first course from its first hole, each hole's pin left to chance.
void SetUpPracticeAlone(CGameInfo& game)
{
    game.round.playType = PlayType::Practice;
    game.SetCourse(kPracticeCourse);
    game.SetGameMode(GameMode::Stroke);
    PlanHoles(game.round, kCourseHoles, HoleSelection::Front, Random);
}

void FillChoices(FrListBox& list)
{
    // By reference, so that the address is that of the table's row and not of a loop variable.
    for (const PracticeChoice& choice : kChoices)
        list.AddItem(&choice);
}

} // namespace

FrTrainingDlg::FrTrainingDlg(CGameInfo& game) : m_game(game)
{
    auto on = AddEvents(this);
    on.Created("training", FillChoices);
    on.Draw("training", &FrTrainingDlg::DrawChoice);
    on.Click("training", &FrTrainingDlg::Choose);
    on.Click("close", [this] { Close(FrResult::Cancel); });
}

void FrTrainingDlg::DrawChoice(const FrListBox& list, const FrListItem& cell) const
{
    const PracticeChoice& choice = *cell.data.AsPointer<const PracticeChoice>();
    GetRenderer().DrawImageAt(GetManager().GetImage("ITEMS", "ch_base"), cell.Position());
    GetRenderer().DrawImageAt(GetManager().GetImage("ICONS", choice.icon), cell.Position() + kIconOffset);
    DrawCellName(list, cell.Position() + kTextOffset, cell.hovered, GetLocalText(choice.text));
}

void FrTrainingDlg::Choose(const FrListBox& list)
{
    // The cell under the pointer is the one clicked. It is null when the click lands beside the
    // cells, and the dialog then stays open.
    const FrListItem* cell = list.GetHoveredItem();
    const PracticeChoice* choice =
        cell && cell->data.Holds<const PracticeChoice>() ? cell->data.AsPointer<const PracticeChoice>() : nullptr;
    if (!choice)
        return;
    CGameInfo& game = m_game;
    switch (choice->kind) {
    case PracticeKind::CaddieLessons: SetUpLessonRound(game, GameMode::CaddieLessons); break;
    case PracticeKind::Alone:
        SetUpPracticeAlone(game);
        // Sent once the round is written. The lessons branch sends no packet from here.
        CPacketWriter packet(ToGame::StartPractice);
        packet.WriteU8(0);
        SendPacket(packet);
        break;
    }
    // Comes last, because the round has to be complete when the opener sees Ok.
    Close(FrResult::Ok);
}
