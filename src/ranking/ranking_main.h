// The ranking screen's main actor, "Ranking": a small core that keeps what was asked of the server last, sends the
// requests, waits for a school registration and leads back to the lobby. Its pieces are the four pages (RANK, MAPRANK,
// SRANK, LRANK) and the panels that they share.
#pragma once

#include "screens/server_wait.h"
#include "task/task_main.h"

#include <memory>
#include <string>
#include <vector>

template <class Main>
class ScreenPiece;
class CRankingMain;
using RankingPiece = ScreenPiece<CRankingMain>;

/// What the last requests asked for. Only a request changes it.
struct RankingQuery {
    std::string searchName; ///< rows of this nickname stand out
    std::string previousSearchName;
    uint32_t schoolKey = 0; ///< the row of this school id stands out
    uint32_t courseIndex = 0;
    uint32_t userCategory = 0;
    uint32_t schoolKind = 0;
    uint32_t schoolCategory = 0;
};

class CRankingMain : public CTaskMain {
    DECLARE_CLASS(CRankingMain, CTaskMain);

public:
    CRankingMain();
    ~CRankingMain() override;

    void Update(float dt) override;
    void OnMessage(const ActorMessage& message) override;

    /// Rebuilds the page and sends its first request.
    void ShowPage(std::string_view page);
    /// The page on the screen, in capitals; empty before the first.
    const std::string& GetPage() const { return m_page; }

    const RankingQuery& Query() const { return m_query; }
    RankingQuery& Query() { return m_query; }

    // The requests. Each notes what it asks for first.

    void RequestUserRanking(uint32_t courseIndex, uint32_t category, std::string_view name, uint8_t paging);
    void RequestSchoolRanking(uint32_t schoolKind, uint32_t category, uint32_t key, uint8_t paging);

    /// Closes the ranking link and goes back to the room list.
    void Close();

private:
    template <class Piece, class... Arguments>
    Piece* AddPiece(Arguments&&... arguments);
    void Notice(std::string_view text);

    RankingQuery m_query;
    std::string m_page;
    ServerWait m_wait;
    std::vector<std::unique_ptr<RankingPiece>> m_pieces;
};
