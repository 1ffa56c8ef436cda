// Shows the information form of any player from any screen. The record comes from the game state's cache when it is
// young enough; otherwise the game server is asked, and the form fills on the first frame after its answer is cached.
#pragma once

#include "base/process_wide.h"
#include "engine/core/common/engine_object.h"
#include "gamedata/basics/user_basics.h"
#include "task/app_services.h"
#include "ui/events/event_handler.h"

class CGameInfo;
class FrUserInfoForm;

class CUserInfoManager : public VObject, public ProcessWide<CUserInfoManager>, public FrEventHandler {
public:
    /// A cached record older than this is asked for again, where the caller cares.
    static constexpr uint32_t kRecordLifetimeMs = 60000;

    /// Its form takes its keys and sounds from the services.
    CUserInfoManager(CGameInfo& game, const AppServices& services) : m_game(game), m_services(services) {}
    ~CUserInfoManager() override;

    /// With `checkAge` an old record is asked for again; with `mayRequest` a missing or old one is asked for at all.
    void Show(UserNumber user, bool checkAge = true, bool mayRequest = true);
    /// Once a frame: fills a waiting form from the cache. The form's own frame runs with the rest of the UI.
    void Reopen();
    /// Writes the open form's texts again, after the own user's record has changed.
    void Refresh();
    void Close();
    bool IsOpen() const { return m_form != nullptr; }
    FrUserInfoForm* GetForm() const { return m_form; }
    UserNumber GetRequestedUser() const { return m_user; }
    bool IsPending() const { return m_pending; }

    /// The form is going away.
    void ForgetForm(const FrUserInfoForm* form);

private:
    /// Whether forms may be shown in the running task.
    bool IsAllowedHere() const;
    bool IsHiddenFromViewer(UserNumber user) const;
    bool OpenForm();
    bool OnFormClosed();

    CGameInfo& m_game;
    AppServices m_services;
    FrUserInfoForm* m_form = nullptr;
    UserNumber m_user = kNoUser;
    bool m_checkAge = false;
    bool m_pending = false;
};

// What the screens call; each does nothing while there is no manager.

/// The score boards pass `checkAge` false: any cached record will do there.
void ShowUserInfo(UserNumber user, bool checkAge = true);
void CloseUserInfo();
/// Screens keep their own mouse and keyboard handling quiet meanwhile.
bool IsUserInfoOpen();
