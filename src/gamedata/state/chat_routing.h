// The two ends of a typed chat line: the field that says whom it is for, and the filter that sends it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The fixed targets that a screen offers.
enum ChatTargetFlag : uint32_t { kChatTargetTeam = 0x1, kChatTargetEverybody = 0x2 };

/// The drop-down beside a chat line.
class IChatTargetField {
public:
    virtual std::string GetTarget() const = 0;
    virtual void ShowTarget(std::string_view target) = 0;
    virtual void SetChoices(const std::vector<std::string>& targets) = 0;

protected:
    ~IChatTargetField() = default;
};

/// An empty `whisperTarget` is none.
class IChatFilter {
public:
    virtual ~IChatFilter() = default;

    virtual bool LoadWordLists() = 0;
    /// Sends a line that was typed in a round.
    virtual void FilterText(std::string_view text, std::string_view whisperTarget, bool team) = 0;
    /// Sends one that was typed anywhere else.
    virtual void SendChatLobby(std::string_view text, std::string_view whisperTarget, bool team) = 0;
    /// Whom the whisper command addresses now.
    virtual void SetWhisperTarget(std::string_view nickname) = 0;
    /// Whether the text holds a word that a name or a title may not. It also escapes the text's quotes.
    virtual bool HasNickWord(std::string& text) const = 0;
};
