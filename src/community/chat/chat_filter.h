// The way of every line that the player types: commands, the bans for flooding and swearing, censoring, and at last the
// packet. It also judges nicknames and titles. The game state owns it (CGameInfo::SetChatFilter).
#pragma once

#include "base/process_wide.h"
#include "community/chat/word_list.h"
#include "gamedata/state/chat_routing.h"

#include <cstdint>
#include <string>
#include <string_view>

class CGameInfo;

/// The first three are also an avatar's face expressions, by number.
enum ChatMood : int { kMoodHappy, kMoodSad, kMoodAngry, kNoMood = 5 };

class CChatFilter : public IChatFilter {
public:
    /// Keeps the chat of that game state.
    explicit CChatFilter(CGameInfo& game);

    /// True if at least one list could be read. A missing file throws VAppException; a damaged one forbids nothing.
    bool LoadWordLists() override;
    bool LoadChatWords();
    bool LoadNickWords();

    // Sending

    void FilterText(std::string_view text, std::string_view whisperTarget, bool team) override;
    void SendChatLobby(std::string_view text, std::string_view whisperTarget, bool team) override;
    /// Every update of a round: tells the other players once the ban is over.
    void EndBanIfExpired();

    /// Whom the whisper command last addressed.
    const std::string& GetWhisperTarget() const { return m_whisperTarget; }
    void SetWhisperTarget(std::string_view nickname) override { m_whisperTarget = nickname; }

    /// Shows a notice in the round's chat or in the lobby's.
    static void ShowSystemLine(std::string_view text, bool inRound);
    /// Makes it the newest of the lines that the arrow keys call back.
    void AddSentLine(std::string_view text);

    // Judging texts

    /// Turns forbidden words into asterisks and escapes the quotes. True if there was such a word.
    bool CensorText(std::string& text) const;
    /// Whether the text holds a word of the nickname list. It too escapes the quotes.
    bool HasNickWord(std::string& text) const override;
    /// The translated reason why the nickname cannot be used, or null if it can.
    const char* IsNickAllowed(std::string_view nickname) const;
    static ChatMood ClassifyMood(std::string_view text);
    /// Semicolons, double quotes and apostrophes travel as control bytes: `encode` to send, and not to read.
    [[nodiscard]] static std::string EscapeQuotes(std::string_view text, bool encode);

    // History files

    /// Saves the chat log under that number or, for a negative one, the lowest free. The number used; 0 on failure.
    static int SaveChatHistory(const CGameInfo& game, int number, bool inRound);
    /// Saves the table of a tournament, once nobody is playing any more.
    static void SaveTournamentResult(const CGameInfo& game);

private:
    /// Offences are counted until there are enough for a ban.
    struct Offence {
        int count = 0;
        bool banned = false;
    };

    void Send(std::string_view text, std::string_view whisperTarget, bool team, bool inRound);
    uint32_t SilentMs() const;
    bool IsBanned();
    bool IsFlooding();
    bool SwearsTooMuch(std::string& text);
    void Ban(Offence& offence, const char* reason, bool inRound);

    CGameInfo& m_game;
    WordList m_chatWords;
    WordList m_nickWords;
    uint32_t m_lastSentMs; ///< Or when the last ban began.
    Offence m_swearing;
    Offence m_flooding;
    std::string m_whisperTarget;
};
