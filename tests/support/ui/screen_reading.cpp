/*
 * Turns edits, notices and the records of missing content into plain strings that a test can
 * compare.
 */
#include "support/ui/screen_reading.h"

#include "base/encoding.h"
#include "base/text.h"
#include "engine/core/files/missing_files.h"
#include "engine/core/text/local_text.h"
#include "support/ui/ui_rig.h"

#include <regex>

std::string PlainTextOf(const FrEdit& edit)
{
    // Commas and further "0x" parts may stand inside a code, so "\c0xff,0x80\cHello" becomes
    // "Hello".
    static const std::regex kColourCode(R"(\\c0x[0-9a-fA-Fx,]+\\c)");
    std::string text;
    for (int line = 1; line <= edit.GetLineCount(); ++line)
        text += (line > 1 ? " " : "") + std::string(TrimChars(edit.GetLineText(line)));
    return std::regex_replace(text, kColourCode, "");
}

std::string TakeNotice(UiRig& rig)
{
    const FrWnd::Children& windows = rig.Desktop().GetChildren();
    // Later children lie on top, so the search runs backwards; a notice already closing is passed
    // over.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        auto* form = dynamic_cast<FrForm*>(window->get());
        if (!form || form->GetName() != "notify" || form->IsClosing())
            continue;
        // Read before Close, while the form and its edit are still there.
        const std::string text = PlainTextOf(*form->GetMessageEdit());
        form->Close(FrResult::Ok, /*animate=*/false);
        rig.Settle();
        return text;
    }
    return {};
}

std::vector<std::string> MissingContent()
{
    std::vector<std::string> missing = MissingFiles();
    for (const std::string& text : UntranslatedTexts())
        missing.push_back(Cp949ToUtf8(text));
    return missing;
}
