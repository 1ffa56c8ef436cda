// The two small friend dialogs: one asks the game server to befriend a user by log-in name, after an optional check
// that the name exists; the other shows a friend who is logged in on another game server.
#pragma once

#include "base/encoding.h"
#include "ui/form.h"
#include "ui/window_ref.h"

class CGameInfo;
class FrButton;
class FrEdit;
struct FriendRecord;

/// What every opener of the add-friend dialog tells the user.
inline const char* const kAddFriendMessage =
    "찾을 친구 아이디에 친구가 되고 싶은 아이디를 입력하면 접속중이지 않은 유저에게도 친구 요청이 가능합니다."_ko;

/// The pictures of a button that puts a user on the ignore list or takes them off.
void ShowIgnoreState(FrButton* button, bool ignored);

class FrAddFriendDlg : public FrForm {
    DECLARE_CLASS(FrAddFriendDlg, FrForm);

public:
    FrAddFriendDlg();

    void SetId(std::string_view loginName);
    /// The nickname that a check found.
    void SetNick(std::string_view nickname);
    /// Asks the server whether the typed name exists; the lobby fills in the answer.
    void CheckId();

private:
    /// Sends the friend request and closes, unless no name has been typed.
    void Request();

    WindowRef<FrEdit> m_id;
    WindowRef<FrEdit> m_nick;
};

/// Opens the add-friend dialog under `owner`, filled in with a user unless the log-in name is empty, with the message
/// about friends who are not logged in; Escape cancels. Null when there is no such layout.
FrAddFriendDlg* OpenAddFriendDialog(FrEventHandler* owner, std::string_view loginName, std::string_view nickname);

class FrFriendInfoDlg : public FrForm {
    DECLARE_CLASS(FrFriendInfoDlg, FrForm);

public:
    explicit FrFriendInfoDlg(CGameInfo& game);

    void SetFriend(const FriendRecord& record);

private:
    void Whisper();
    /// Puts the nickname on the list of those whose chat is dropped, or takes it off.
    void ToggleIgnore() const;

    CGameInfo& m_game;
    WindowRef<FrEdit> m_id;
    WindowRef<FrEdit> m_nick;
    WindowRef<FrEdit> m_sex;
    WindowRef<FrEdit> m_server;
    WindowRef<FrEdit> m_channel;
    WindowRef<FrButton> m_ignore;
};
