// Hands chat reports and connection problems to the reporting program in the game folder. The game starts it and
// neither waits for it nor hears back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ReportedPlayer {
    std::string loginId;
    std::string nickname;
};

// The two chat reports write "chat_history.txt" first. When that fails they return false and start nothing; they also
// return false when the program cannot be started.

/// A report about one user. The reason is the number that the report dialog shows.
bool ReportLobbyChat(std::string_view reportedUser, int reason, const std::vector<std::string>& chatHistory);
/// A report about the round that has just ended.
bool ReportRoundChat(const std::vector<ReportedPlayer>& players, const std::vector<std::string>& chatHistory);

/// The server let a round's wait run out.
void ReportUnansweredRequest(std::string_view waitName);
void ReportLostGameConnection(int socketError);
