// The notices that end a visit to the servers. Texts are already translated.
#pragma once

#include "base/process_wide.h"
#include "ui/events/ref.h"

#include <list>
#include <string>
#include <string_view>

class FrForm;

/// Once the user has confirmed it, the game returns to the log-in page.
void ShowNotice(std::string_view text);

/// Once the user has confirmed it, the program ends.
void ShowQuitNotice(std::string_view text);

/// Leaves the current task for the lobby's room list, without a word.
void SwitchToRoomList();

/// The notices that wait for the player's answer. A task switch deletes every window and a new screen closes every
/// form, so a notice that went that way unanswered is opened again on whatever comes next.
class CNoticeBoard : public ProcessWide<CNoticeBoard> {
public:
    /// Without a user interface, a message box answers at once.
    void Show(std::string_view text, void (*onAnswer)());
    /// Once a frame, after the tasks, which may have taken the notices away.
    void Restore();

private:
    struct Notice {
        std::string text;
        void (*onAnswer)();
        FrRef<FrForm> form;
    };

    static bool Open(Notice& notice);
    void Answer(const Notice* notice);

    std::list<Notice> m_unanswered; ///< oldest first
};
