#include "lobby/dialogs/training_dialog.h"

#include "base/encoding.h"
#include "base/object_factory.h"
#include "engine/core/text/local_text.h"
#include "lobby/dialogs/choice_cells.h"
#include "ui/controls/list_box.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

REGISTER_CLASS(FrTrainingDlg);

namespace {

constexpr Vec2 kIconOffset{17, 5};
constexpr Vec2 kTextOffset{80, 17};

struct PracticeChoice {
    std::string_view icon;
    const char* text;
};

const PracticeChoice kChoices[] = {
    {"i61", "캐디랑 배우기"_ko},
    {"i62", "혼자 연습하기"_ko},
};

void FillChoices(FrListBox& list)
{
    for (const PracticeChoice& choice : kChoices)
        list.AddItem(&choice);
}

} // namespace

FrTrainingDlg::FrTrainingDlg()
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

void FrTrainingDlg::Choose()
{
    // TODO(round): set the round up for the hovered choice, and tell the server of a practice alone.
    Close(FrResult::Ok);
}
