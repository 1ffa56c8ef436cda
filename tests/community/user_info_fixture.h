// The information form on a small layout of every control it knows, with its manager, a lobby whose actor notes what
// it is told, and a game server that only listens.
#pragma once

#include "chat_fixture.h"
#include "community/user_info/user_info_form.h"
#include "community/user_info/user_info_manager.h"
#include "support/packets/sent_packet.h"
#include "support/ui/ui_rig.h"

class UserInfoFixture : public testing::Test {
protected:
    static constexpr UserNumber kOwnUser = 7;
    static constexpr UserNumber kRobin = 20;

    UserInfoFixture();
    ~UserInfoFixture() override;

    /// A user in the lobby, level 4, of guild 3, with a few statistics.
    static UserInfoCacheEntry Entry(UserNumber user, std::string_view nickname);
    /// Stores the entry as received now.
    void Cache(UserInfoCacheEntry entry);
    /// Shows the user from a cached record.
    FrUserInfoForm& ShowCached(UserNumber user, std::string_view nickname);

    /// One frame of the application: the manager, then the UI.
    void Frame();
    Sent TakeSent() { return ToSent(server.TakeSent()); }
    FrUserInfoForm* Form() const { return manager.GetForm(); }
    /// The form's control, visible or not; throws if there is none.
    template <class T = FrWnd>
    T& Control(std::string_view name)
    {
        T* control = Form() ? Form()->FindChild<T>(name) : nullptr;
        if (!control)
            throw std::runtime_error("no such control: " + std::string(name));
        return *control;
    }
    /// A line of an edit without its colour codes.
    std::string PlainText(std::string_view edit, int line = 1);
    const VDib* Image(std::string_view name) { return ui.Manager().GetImage("ART", name); }

    UiRig ui;
    GameDataRig data;
    CGameInfo& game = data.game;
    PacketTrap server{ui.Folder()};
    CTaskManager tasks{&data.game, ui.TaskServices()};
    CUserInfoManager manager{data.game, ui.TaskServices()};
};
