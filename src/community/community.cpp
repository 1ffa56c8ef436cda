/*
 * Makes, updates and draws the community's managers as one unit. Members are destroyed in reverse
 * order, so without the explicit Shutdown the user information and the board would be gone while
 * an emblem thread still ran.
 */
#include "community/community.h"

#include "community/emblem_cache.h"
#include "community/notice_banner.h"
#include "community/oneline_board.h"
#include "community/user_info/user_info_manager.h"

CCommunity::CCommunity(const EmblemSource& emblems, CGameInfo& game, const AppServices& services)
    : m_banner(std::make_unique<CNoticeBanner>()),
      m_emblems(std::make_unique<CEmblemCache>(emblems)),
      m_board(std::make_unique<COneLineBoard>()),
      m_userInfo(std::make_unique<CUserInfoManager>(game, services))
{
}

CCommunity::~CCommunity()
{
    // The fetching threads end before anything that they might still hand a result to.
    m_emblems->Shutdown();
}

void CCommunity::Update(float seconds)
{
    m_banner->Update(seconds);
    m_board->Update(seconds);
    m_userInfo->Reopen();
}

void CCommunity::Draw()
{
    m_banner->Render();
}
