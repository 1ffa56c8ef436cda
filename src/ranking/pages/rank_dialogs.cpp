/*
 * Helpers behind the ranking pages' dialogs: they open the search form, block a second OK and
 * reject a rank that isn't digits.
 */
#include "ranking/pages/rank_dialogs.h"

#include "base/encoding.h"
#include "engine/core/text/local_text.h"
#include "ranking/dialogs/id_search_dialog.h"
#include "ranking/ranking_messages.h"

void DisableOk(FrForm& dialog)
{
    // A form without an "ok" child is left as it is.
    if (FrWnd* ok = dialog.FindChild("ok"))
        ok->Enable(false);
}

FrIdSearchDlg* OpenSearchDialog(CRankingMain& main, std::string_view titleImage, const char* caption,
                                std::function<bool(FrIdSearchDlg&)> onOk)
{
    FrIdSearchDlg* dialog = OpenRankDialog<FrIdSearchDlg>(main, "search", std::move(onOk));
    if (dialog) {
        dialog->SetTitleImage(titleImage);
        dialog->SetCaptionText(GetLocalText(caption));
    }
    return dialog;
}

bool CheckRankText(CRankingMain& main, const std::string& text)
{
    if (IsRankText(text))
        return true;
    // The notice goes through the main actor; the false result keeps the dialog open for another
    // try.
    main.OnMessage(MakeMessage<RM_NOTICE>(std::string_view(GetLocalText("숫자를 넣어주세요."_ko))));
    return false;
}
