/*
 * Compares the name of the manager's current screen with page names, ignoring case; without a
 * manager the name is empty, so no page with a name counts as shown.
 */
#include "lobby/core/shown_page.h"

#include "base/text.h"
#include "ui/manager.h"
#include "ui/ui.h"

std::string_view GetShownPage()
{
    const FrManager* manager = GetUIManager();
    return manager ? manager->GetScreenName() : std::string_view();
}

bool IsPageShown(std::string_view page)
{
    return EqualsNoCase(GetShownPage(), page);
}

bool IsWaitingPage(std::string_view page)
{
    return EqualsNoCase(page, Page::kGameRoom) || EqualsNoCase(page, Page::kLargeRoom);
}

bool IsWaitingPageShown()
{
    return IsWaitingPage(GetShownPage());
}
