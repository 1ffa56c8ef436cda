/*
 * Opens the information form on demand and fills it from the cache of user records. Show notes the
 * wanted user as pending; if the cache has no usable record it may ask the game server, and Reopen
 * later tries again from the cache without asking. The form belongs to the UI, and the plain
 * pointer here is cleared when the form closes or is destroyed.
 */
#include "community/user_info/user_info_manager.h"

#include "app/app_state.h"
#include "community/user_info/user_info_form.h"
#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "net/packet_writer.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/ui.h"

namespace {

/// The own record shows what the user wears and holds now, whatever the server sent earlier.
void RefreshOwnRecord(CGameInfo& game, UserInfoRecord& record)
{
    if (const EquipmentRecord* worn = game.inventory.FindCharacter(game.user.selection.characterSerial))
        record.character = *worn;
    // During a golf task the record keeps its own value.
    if (!IsCurrentTask(kGolfTask))
        record.stats.zel = game.user.stats.zel;
}

} // namespace

CUserInfoManager::~CUserInfoManager()
{
    Close();
}

// The lobby and the shop always allow the form; elsewhere it takes an online round that is not a
// lesson.
bool CUserInfoManager::IsAllowedHere() const
{
    if (IsCurrentTask(kLobbyTask) || IsCurrentTask(kShopTask))
        return true;
    const CGameInfo& game = m_game;
    return game.round.playType == PlayType::Online && !IsLessonMode(m_game.round.mode);
}

// Staff in the lobby's user list are hidden from viewers without privileges. One's own record is
// never hidden, and a user missing from the list does not count as staff.
bool CUserInfoManager::IsHiddenFromViewer(UserNumber user) const
{
    const CGameInfo& game = m_game;
    if (game.user.info.flags.IsPrivileged() || user == m_game.OwnUserId())
        return false;
    const auto listed = game.lobby.users.find(user);
    return listed != game.lobby.users.end() && listed->second.flags.IsStaff();
}

void CUserInfoManager::Show(UserNumber user, bool checkAge, bool mayRequest)
{
    if (!IsLinkUp(Link::Game) || !IsAllowedHere() || user == kNoUser || IsHiddenFromViewer(user))
        return;
    if (!m_form && !OpenForm())
        return;
    m_user = user;
    m_checkAge = checkAge;
    m_pending = true;

    UserInfoCacheEntry* entry = m_game.social.userCache.Find(user);
    const uint32_t now = GetAppState().frameStamp;
    // Age matters only if the caller asks for it. On a miss the form stays open and m_pending
    // stays set, so that Reopen can finish the job.
    if (!entry || (checkAge && now - entry->received >= kRecordLifetimeMs)) {
        if (mayRequest) {
            CPacketWriter packet(ToGame::RequestUserInfo);
            packet.WriteU32(user);
            SendPacket(packet);
        }
        return;
    }
    // Writes into the cache entry itself, not into a copy.
    if (user == m_game.OwnUserId())
        RefreshOwnRecord(m_game, entry->record);
    m_form->SetRecord(*entry);
    m_pending = false;
}

bool CUserInfoManager::OpenForm()
{
    auto form = std::make_unique<FrUserInfoForm>(m_game, m_services.input, m_services.sounds);
    // Taken before the move, which empties the owning pointer. It is stored in m_form only after
    // creation succeeds.
    FrUserInfoForm* const made = form.get();
    FrManager* manager = GetUIManager();
    if (!manager || !FrForm::Create(std::move(form), *manager, this, "userinfo"))
        return false;
    m_form = made;
    m_form->Open({this, &CUserInfoManager::OnFormClosed}, FrOpen::kEscapeCancels);
    return true;
}

bool CUserInfoManager::OnFormClosed()
{
    m_form = nullptr;
    m_pending = false;
    m_user = kNoUser;
    return true;
}

void CUserInfoManager::ForgetForm(const FrUserInfoForm* form)
{
    // After a normal close m_form is already null, so the form's destructor changes nothing here.
    if (m_form == form)
        OnFormClosed();
}

void CUserInfoManager::Reopen()
{
    if (m_pending)
        Show(m_user, m_checkAge, false);
}

void CUserInfoManager::Refresh()
{
    if (m_form)
        m_form->UpdateTexts();
}

void CUserInfoManager::Close()
{
    // m_form is not cleared here; OnFormClosed does that.
    if (m_form)
        m_form->Close(FrResult::None, true);
}

void ShowUserInfo(UserNumber user, bool checkAge)
{
    if (CUserInfoManager* manager = CUserInfoManager::Find())
        manager->Show(user, checkAge, true);
}

void CloseUserInfo()
{
    if (CUserInfoManager* manager = CUserInfoManager::Find())
        manager->Close();
}

bool IsUserInfoOpen()
{
    const CUserInfoManager* manager = CUserInfoManager::Find();
    return manager && manager->IsOpen();
}
