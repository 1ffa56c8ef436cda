#include "lobby/dialogs/login_dialog.h"

#include "app/app_state.h"
#include "app/options/options.h"
#include "base/crypto/md5.h"
#include "base/encoding.h"
#include "base/object_factory.h"
#include "base/text.h"
#include "engine/core/text/local_format.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "lobby/core/lobby_calls.h"
#include "lobby/core/shown_page.h"
#include "net/network_manager.h"
#include "net/packet_writer.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"

#include <algorithm>

namespace {

constexpr int kMaxIdLength = sizeof(UserName::bytes);
constexpr int kMaxWrongPasswords = 5;

bool HasLaunchLogin()
{
    const LaunchValues& launch = GetAppState().launch;
    return launch.autoLogin || launch.handOff;
}

bool IsIdCharacter(char character)
{
    const char lower = ToLowerAscii(character);
    return (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9') || lower == '_';
}

bool IsAttemptRunning(LoginStatus state)
{
    using enum LoginStatus;
    return state == Connecting || state == Accepted || state == ShowingSuccess || state == Finished;
}

bool HoldsText(const FrEdit* field)
{
    return field && !field->GetText().empty();
}

void Focus(FrEdit* field)
{
    if (field)
        field->SetFocus();
}

std::string Dashes(size_t count)
{
    return std::string(count, '-');
}

std::string NoticeHeading(size_t dashes)
{
    return GetLocalText("(알림)"_ko) + Dashes(dashes);
}

std::string_view HostOf(std::string_view url)
{
    url.remove_prefix(FindAfter(url, url.size(), "://").value_or(0));
    return url.substr(0, url.find_first_of(":/"));
}

void MoveOnTo(std::string_view page)
{
    TellLobby<LM_SHOW_PAGE>(page);
    TellLobby<LM_LOGIN_CLOSE>();
}

} // namespace

std::string& FrLoginDlg::RememberedId() const
{
    return m_options.GetValues().lastLoginId;
}

FrLoginDlg::FrLoginDlg(CGameInfo& game, COptions& options)
    : m_game(game), m_options(options), m_submitsItself(HasLaunchLogin())
{
    const auto keepText = [] { return false; };

    auto on = AddEvents(this);
    on.Bind("id", m_idEdit, &FrLoginDlg::SetUpId);
    on.Enter("id", keepText);
    on.Bind("password", m_passwordEdit, &FrLoginDlg::SetUpPassword);
    on.Enter("password", keepText);
    on.Bind("auto_id", m_autoIdButton, [this](FrButton& box) { box.SetSelected(!RememberedId().empty()); });
    on.Click("auto_id", [this](const FrButton& box) {
        if (!box.IsSelected())
            RememberedId().clear();
    });
    on.Bind("view", m_viewEdit, [this] {
        SayWrapped(
            "\\c0xff0000ff,0xffffffff\\c안녕하세요. 젤보의 시즌2를 시작 합니다.\n\\c0xff0000ff,0xffffffff\\c"_ko);
    });
    on.Bind("login", m_loginButton);
    on.Click("login", &FrLoginDlg::OnLogin);
    on.Click("join", &FrLoginDlg::AskAboutSignUp);
}

void FrLoginDlg::SetUpId(FrEdit& field)
{
    field.SetCharLimit(kMaxIdLength, /*clamp=*/true);
    field.SetLineText(1, HasLaunchLogin() ? GetAppState().launch.userId : RememberedId());
    if (!HoldsText(&field))
        field.SetFocus();
}

void FrLoginDlg::SetUpPassword(FrEdit& field)
{
    if (HasLaunchLogin())
        field.SetLineText(1, GetAppState().launch.password);
    if (HoldsText(m_idEdit))
        field.SetFocus();
}

void FrLoginDlg::AskAboutSignUp()
{
    const std::string url = Settings::Get("signup_url", "http://localhost:8000/signup");
    Ask(std::string(HostOf(url)) + GetLocalText(" 에서\n젤보 아이디를 만드시겠습니까?"_ko),
        [url, options = &m_options](FrResult answer) {
            // The browser would be hidden behind a full screen.
            if (answer == FrResult::Ok && OpenUrl(url) && !options->IsWindowMode())
                QuitGame();
        });
}

void FrLoginDlg::OnLogin()
{
    TakeTypedKeys();
    if (!m_loginButton || !m_loginButton->IsEnabled())
        return;
    m_idText = m_idEdit ? TrimChars(m_idEdit->GetLineText()) : "";
    std::string typed = m_passwordEdit ? m_passwordEdit->GetLineText() : "";
    if (const std::string_view password = TrimChars(typed); CheckInput(password))
        Connect(password);
    WipeText(typed);
}

bool FrLoginDlg::CheckInput(std::string_view password)
{
    if (!std::all_of(m_idText.begin(), m_idText.end(), IsIdCharacter)) {
        Say("아이디는 영문자와 숫자 '_'만 사용하실 수 있습니다."_ko);
        return false;
    }
    if (m_idText.empty()) {
        Say("아이디를 넣어주세요."_ko);
        Focus(m_idEdit);
        return false;
    }
    if (password.empty()) {
        Say("비밀번호를 입력해주세요."_ko);
        Focus(m_passwordEdit);
        return false;
    }
    return true;
}

void FrLoginDlg::Connect(std::string_view password)
{
    SetDefaultResult(FrResult::None);
    m_loginButton.Enable(false);

    CGameInfo& game = m_game;
    game.user.info.loginName = m_idText;
    game.account.passwordDigest = Md5HexString(password);
    ClearPassword();
    WipeText(GetAppState().launch.password);

    GetServerLinks().CallAll();
    Say(FormatLocal("%s 접속 중...|"_ko, game.user.info.loginName.View()));
    m_state = LoginStatus::Connecting;
    GetServerLinks().CallConnectionArg(Link::Login, LinkEvent::Step);
}

void FrLoginDlg::TakeTypedKeys()
{
    // Enter reaches the form before its fields have their turn: what was typed with it counts, as the button will
    // show at the end of this update. A form still zooming open takes no keys.
    if (IsInTransition())
        return;
    for (FrEdit* field : {m_idEdit.Get(), m_passwordEdit.Get()}) {
        if (field)
            field->TakeTypedText();
    }
    EnableLogin();
}

void FrLoginDlg::EnableLogin()
{
    if (!IsAttemptRunning(m_state))
        m_loginButton.Enable(HoldsText(m_idEdit) && HoldsText(m_passwordEdit));
}

void FrLoginDlg::Update(float dt)
{
    if (std::exchange(m_submitsItself, false) && m_state == LoginStatus::Idle)
        OnLogin();
    EnableLogin();

    switch (m_state) {
    case LoginStatus::Idle:
    case LoginStatus::InputOpen:
    case LoginStatus::Finished: break;
    case LoginStatus::Connecting: WatchConnection(dt); break;
    case LoginStatus::Accepted:
        Say("로그인 성공."_ko);
        m_successDelay = kSuccessSeconds;
        m_state = LoginStatus::ShowingSuccess;
        break;
    case LoginStatus::ShowingSuccess:
        m_successDelay -= dt;
        if (m_successDelay < 0)
            FinishSuccess();
        break;
    case LoginStatus::NeedsCharacter: MoveOnTo(Page::kCreate); break;
    case LoginStatus::IdInUse: AskAboutOtherSession(); break;
    default: ShowVerdict();
    }
}

void FrLoginDlg::WatchConnection(float dt)
{
    TurnSpinner(dt);
    if (HasLinkFailed(Link::Login)) {
        m_state = LoginStatus::InputOpen;
        Say("로그인 서버에 접속 할 수 없습니다."_ko);
        Focus(m_passwordEdit); // another attempt needs the password again
    }
}

void FrLoginDlg::TurnSpinner(float dt)
{
    if (!m_viewEdit)
        return;
    const int last = m_viewEdit->GetLineCount();
    std::string line = m_viewEdit->GetLineText(last);
    if (line.empty() || !Spinner::IsFrame(line.back()))
        return;
    line.back() = m_spinner.Turn(dt);
    m_viewEdit->SetLineText(last, line);
}

void FrLoginDlg::FinishSuccess()
{
    if (m_autoIdButton && m_autoIdButton->IsSelected())
        RememberedId() = m_idText;
    m_state = LoginStatus::Finished;
    MoveOnTo(Page::kServer);
}

void FrLoginDlg::ShowVerdict()
{
    switch (std::exchange(m_state, LoginStatus::InputOpen)) {
    case LoginStatus::UnknownId: return ResetInput("아이디가 잘못되었습니다."_ko);
    case LoginStatus::WrongPassword: return OnWrongPassword();
    case LoginStatus::Banned: return ResetInput("사용금지된 아이디입니다."_ko);
    case LoginStatus::ServerProblem: return ResetInput("서버문제로 로그인 할수 없습니다."_ko);
    case LoginStatus::Withdrawn: return ResetInput("회원을 탈퇴한 아이디입니다."_ko);
    case LoginStatus::InvitedOnly: return ResetInput("입장 자격을 받은 유저만 접속할 수 있습니다."_ko);
    case LoginStatus::BlockedForHours:
        SayWrapped("일정기간 사용금지된 아이디입니다."_ko);
        SayWrapped(FormatLocal("블록 해제시간까지 %d (시간) 남았습니다."_ko, m_game.account.blockedHours));
        return;
    case LoginStatus::TooManyWrongPasswords:
        Say("비밀번호가 5회 잘못 입력되어"_ko);
        Say("1시간동안 서버에 접속할 수 없습니다!"_ko);
        Say(Dashes(36));
        Say("====== 젤보를 종료하겠습니다. ======"_ko);
        Say(Dashes(36));
        ResetInput();
        return QuitGame();
    case LoginStatus::ConsentPending:
        SayWrapped(NoticeHeading(34));
        SayWrapped("\\c0xffff0000,0xffffffff\\c만 14세 미만\\c0xffffffff,0xff000000\\c의 회원은 "
                   "\\c0xffff0000,0xffffffff\\c부모님의 동의\\c0xffffffff,0xff000000\\c가 필요합니다. "
                   "부모님 동의서가 아직 승인되지 않은 상태입니다."_ko);
        SayWrapped("\n\\c0xff0000ff,0xffffffff\\c젤보 홈페이지에 방문하여 문의하시기 바랍니다."
                   "\\c0xffffffff,0xff000000\\c"_ko);
        return SayWrapped(Dashes(39));
    case LoginStatus::ConsentMissing:
        SayWrapped(NoticeHeading(35));
        SayWrapped("\\c0xffff0000,0xffffffff\\c만 14세 미만\\c0xffffffff,0xff000000\\c의 회원은 "
                   "\\c0xffff0000,0xffffffff\\c부모님의 동의\\c0xffffffff,0xff000000\\c가 필요합니다. "
                   "현재 부모님 동의 가입이 되어 있지 않습니다. "
                   "\\c0xffff0000,0xffffffff\\c젤보 홈페이지\\c0xffffffff,0xff000000\\c에 로그인한 후 "
                   "\\c0xffff0000,0xffffffff\\c부모동의서 재발송\\c0xffffffff,0xff000000\\c을 누르면 "
                   "부모님동의 신청이 이루어지고 바로 게임이 가능합니다."_ko);
        return SayWrapped(Dashes(40));
    case LoginStatus::BadRegistrationNumber:
        Say("가입된 주민 번호가 올바르지 않습니다."_ko);
        return Say("\\c0xffff0000,0xffffffff\\c'고객 지원'\\c0xff000000,0xffffffff\\c 의 메일 문의를 바랍니다."_ko);
    case LoginStatus::RegionNotServed:
        SayWrapped("ZelVo is not available from your area.");
        SayWrapped("We are truly sorry for any inconvenience.");
        return ResetInput();
    default: return ResetInput();
    }
}

void FrLoginDlg::OnWrongPassword()
{
    Say("아이디나 비밀번호가 잘못 입력되었습니다."_ko);
    Say("\\c0xffff0000,0xffffffff\\c'Caps Lock'\\c0xff000000,0xffffffff\\c 키가 눌러져 있는지 확인해보세요."_ko);
    if (++m_wrongPasswordCount >= kMaxWrongPasswords)
        QuitGame();
    ResetInput();
    Focus(m_passwordEdit);
}

void FrLoginDlg::AskAboutOtherSession()
{
    m_state = LoginStatus::Finished;
    Ask(GetLocalText("현재 아이디가 사용중입니다.\n이전 접속을 종료하시겠습니까?"_ko), [](FrResult answer) {
        if (answer == FrResult::Ok) {
            MoveOnTo(Page::kServer);
            SendPacket(CPacketWriter(ToLogin::EndOtherSession));
        } else if (answer == FrResult::Cancel) {
            QuitGame();
        }
    });
}

void FrLoginDlg::Ask(std::string_view question, FrCloseCallback onAnswer)
{
    if (FrForm* form = CreateDialog(this, "notify_okcancel")) {
        form->SetMessage(question);
        form->Open(std::move(onAnswer), FrOpen::kNone);
    }
}

void FrLoginDlg::ResetInput(std::string_view reason)
{
    if (!reason.empty())
        Say(reason);
    ClearPassword();
    ReloadFocusedField();
    m_loginButton.Enable(false);
    m_state = LoginStatus::InputOpen;
}

void FrLoginDlg::ClearPassword()
{
    if (m_passwordEdit)
        m_passwordEdit->Wipe();
}

// The focused field asks for the focus again, so that the edit buffer holds what the field now shows.
void FrLoginDlg::ReloadFocusedField()
{
    for (FrEdit* field : {m_idEdit.Get(), m_passwordEdit.Get()})
        if (field && field->HasFocus())
            field->SetFocus();
}

void FrLoginDlg::Say(std::string_view line)
{
    if (m_viewEdit)
        m_viewEdit->AppendText(GetLocalText(line));
}

void FrLoginDlg::SayWrapped(std::string_view text)
{
    if (m_viewEdit)
        m_viewEdit->InsertText(GetLocalText(text));
}
