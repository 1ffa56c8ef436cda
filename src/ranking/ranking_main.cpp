/*
 * Runs the ranking screen from its list of pieces: it passes time, page changes and unclaimed
 * messages to them in the order they were added. Showing a page tells the pieces first, then
 * brings up the screen, then sends the page's first request. Each request is noted in m_query
 * before it is sent. Leaving by any route cuts the ranking link, in Close and again in the
 * destructor.
 */
#include "ranking/ranking_main.h"

#include "app/pointer/mouse_cursor.h"
#include "base/text.h"
#include "community/user_info/user_info_manager.h"
#include "gamedata/game_info.h"
#include "gamedata/records/rank_records.h"
#include "net/network_manager.h"
#include "net/packet_writer.h"
#include "ranking/pages/own_record.h"
#include "ranking/pages/page_names.h"
#include "ranking/pages/page_tabs.h"
#include "ranking/pages/school_page.h"
#include "ranking/pages/user_pages.h"
#include "ranking/rank_lists.h"
#include "ranking/ranking_messages.h"
#include "screens/leave_to_lobby.h"
#include "task/actor_registry.h"
#include "ui/ui.h"

REGISTER_ACTOR(CRankingMain);

namespace {

/// How each page opens: users or schools, and the course and category of the first request.
struct PageOpening {
    std::string_view page;
    bool schools;
    uint32_t courseIndex;
    uint32_t category;
};

// The names are compared exactly with the upper-case page name. A page without an entry still
// opens, but sends no request.
constexpr PageOpening kOpenings[] = {
    {RankPage::kAll, false, 0, static_cast<uint32_t>(UserCategory::AverageStrokes)},
    {RankPage::kCourse, false, 1, static_cast<uint32_t>(UserCategory::AverageStrokes)},
    {RankPage::kSchools, true, 0, static_cast<uint32_t>(SchoolCategory::HolesPlayed)},
    {RankPage::kLadder, false, 0, static_cast<uint32_t>(UserCategory::LadderPoints)},
};

} // namespace

// The pieces are built in the body, when the members are ready, but they receive a main actor
// whose constructor has not finished.
CRankingMain::CRankingMain() : m_wait(*this, kRankingWaitSeconds, LeaveToLobbyLogin)
{
    // Set before the pieces exist, so they find both notices pending from the start.
    GetRankLists().ownRankNoticePending = true;
    GetRankLists().schoolRankNoticePending = true;

    AddPiece<PageTabs>();
    AddPiece<OwnRecord>();
    for (const UserPageKind& kind : kUserPages)
        AddPiece<UserRankPage>(kind);
    AddPiece<CourseList>();
    AddPiece<SchoolRankPage>();
}

CRankingMain::~CRankingMain()
{
    // However the screen is left. The lobby takes the ranking server's ids for the log-in server's.
    if (CNetworkManager* links = CNetworkManager::Find())
        links->Disconnect(Link::Ranking);
}

// Pieces are owned by m_pieces. The returned pointer survives growth of the vector, which moves
// the owning pointers and not the pieces.
template <class Piece, class... Arguments>
Piece* CRankingMain::AddPiece(Arguments&&... arguments)
{
    auto piece = std::make_unique<Piece>(*this, std::forward<Arguments>(arguments)...);
    Piece* const added = piece.get();
    m_pieces.push_back(std::move(piece));
    return added;
}

void CRankingMain::Update(float dt)
{
    m_wait.Update(dt);
    for (const auto& piece : m_pieces)
        piece->Update(dt);
}

// The codes named here stop here; the pieces see only the rest.
void CRankingMain::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case RM_SHOW_PAGE: return ShowPage(Unpack<RM_SHOW_PAGE>(message).page);
    case RM_WAIT_BEGIN: return m_wait.Begin();
    case RM_WAIT_END: return m_wait.End();
    case RM_NOTICE: return Notice(Unpack<RM_NOTICE>(message).text);
    // Only the searched name goes back, not the rest of the query. After "Ann" and then "Bob", the
    // rows of "Ann" stand out again; a second restore changes nothing.
    case RM_RESTORE_SEARCH: m_query.searchName = m_query.previousSearchName; return;
    case RM_CLOSE: return Close();
    default:
        for (const auto& piece : m_pieces)
            piece->OnMessage(message);
    }
}

// When the dialog cannot be made, the notice is dropped.
void CRankingMain::Notice(std::string_view text)
{
    if (FrForm* form = CreateDialog(this, "notify")) {
        form->SetMessage(text);
        form->Open(nullptr, FrOpen::kKeys);
    }
}

void CRankingMain::ShowPage(std::string_view name)
{
    FrUI* ui = GetUI();
    // Without a UI nothing changes, not even m_page, and no request goes out.
    if (!ui)
        return;
    CloseUserInfo();
    m_page = ToUpperAscii(name);
    // The pieces get the new name before ShowScreen, and before the request that fills the page.
    for (const auto& piece : m_pieces)
        piece->OnPageChange(m_page);
    ui->ShowScreen(m_page, this);

    const CGameInfo& game = Game();
    for (const PageOpening& opening : kOpenings) {
        if (opening.page != m_page)
            continue;
        // A page opens around the user's own row: the key is the own school id or the own
        // nickname.
        if (opening.schools)
            RequestSchoolRanking(0, opening.category, game.user.info.schoolId,
                                 static_cast<uint8_t>(RankPaging::Around));
        else
            RequestUserRanking(opening.courseIndex, opening.category, game.user.info.nickname.View(),
                               static_cast<uint8_t>(RankPaging::Around));
    }
}

void CRankingMain::RequestUserRanking(uint32_t courseIndex, uint32_t category, std::string_view name, uint8_t paging)
{
    m_query.courseIndex = courseIndex;
    m_query.userCategory = category;
    // The old name moves back one place with each request, even when the name is the same; asking
    // for "Bob" twice leaves "Bob" in both fields.
    m_query.previousSearchName = std::exchange(m_query.searchName, std::string(name));

    RankUserRequestPacket request;
    // The packet carries only the low 8 bits of the course and category, while m_query keeps the
    // full values.
    request.courseIndex = static_cast<uint8_t>(courseIndex);
    request.category = static_cast<uint8_t>(category);
    request.name = name;
    request.isOwnName = name == Game().user.info.nickname.View();
    request.paging = static_cast<RankPaging>(paging);
    CPacketWriter packet(ToRanking::UserRanking);
    request.Write(packet);
    SendPacket(packet);
}

// No earlier school key is kept, so RM_RESTORE_SEARCH has nothing to restore for schools.
void CRankingMain::RequestSchoolRanking(uint32_t schoolKind, uint32_t category, uint32_t key, uint8_t paging)
{
    m_query.schoolKind = schoolKind;
    m_query.schoolCategory = category;
    m_query.schoolKey = key;

    RankSchoolRequestPacket request;
    request.schoolKind = static_cast<uint8_t>(schoolKind);
    request.category = static_cast<uint8_t>(category);
    request.key = key;
    request.isOwnSchool = key == Game().user.info.schoolId;
    request.paging = static_cast<RankPaging>(paging);
    CPacketWriter packet(ToRanking::SchoolRanking);
    request.Write(packet);
    SendPacket(packet);
}

void CRankingMain::Close()
{
    if (CNetworkManager* links = CNetworkManager::Find())
        links->Disconnect(Link::Ranking);
    LeaveToLobby(Game());
}
