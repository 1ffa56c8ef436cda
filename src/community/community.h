// The community's long-lived managers, which the application makes once it has its content, updates after the tasks
// in every frame, draws over every screen and deletes at exit. Each is also reachable through its own header.
#pragma once

#include "task/app_services.h"

#include <memory>

class CEmblemCache;
class CGameInfo;
class CNoticeBanner;
class COneLineBoard;
class CUserInfoManager;
struct EmblemSource;

class CCommunity {
public:
    /// Needs the resource manager and the sound table.
    /// The user information's form takes its keys and sounds from the services.
    CCommunity(const EmblemSource& emblems, CGameInfo& game, const AppServices& services);
    /// Stops the fetching threads before anything else goes.
    ~CCommunity();
    CCommunity(const CCommunity&) = delete;
    CCommunity& operator=(const CCommunity&) = delete;

    /// After the task manager's update, with the frame's time. A user form that waits for its record is filled here.
    void Update(float seconds);
    /// Over every screen: the notice banner.
    void Draw();

    CNoticeBanner& Banner() { return *m_banner; }
    COneLineBoard& Board() { return *m_board; }
    CEmblemCache& Emblems() { return *m_emblems; }
    CUserInfoManager& UserInfo() { return *m_userInfo; }

private:
    std::unique_ptr<CNoticeBanner> m_banner;
    std::unique_ptr<CEmblemCache> m_emblems;
    std::unique_ptr<COneLineBoard> m_board;
    std::unique_ptr<CUserInfoManager> m_userInfo;
};
