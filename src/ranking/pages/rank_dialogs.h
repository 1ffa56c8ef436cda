// How the ranking pages open their dialogs: each is made from its layout under the main actor and opened with a
// callback that acts only on OK, with a dialog of its class.
#pragma once

#include "ranking/ranking_main.h"
#include "ui/form.h"

#include <functional>

/// The callback answers whether the dialog may close. Null when the layout has no such form.
template <class Dialog>
Dialog* OpenRankDialog(CRankingMain& main, std::string_view layout, std::function<bool(Dialog&)> onOk,
                       uint32_t flags = FrOpen::kKeys)
{
    Dialog* dialog = CreateDialog<Dialog>(&main, layout);
    if (!dialog)
        return nullptr;
    dialog->Open(
        [onOk](FrResult result, FrForm& form) {
            auto* typed = dynamic_cast<Dialog*>(&form);
            return result != FrResult::Ok || !typed || onOk(*typed);
        },
        flags);
    return dialog;
}

/// Keeps a confirmed dialog from sending twice.
void DisableOk(FrForm& dialog);

/// Opens the search form with its title picture and caption.
class FrIdSearchDlg;
FrIdSearchDlg* OpenSearchDialog(CRankingMain& main, std::string_view titleImage, const char* caption,
                                std::function<bool(FrIdSearchDlg&)> onOk);

/// The typed rank, when it is digits only; else the player is told, and the dialog stays.
bool CheckRankText(CRankingMain& main, const std::string& text);
