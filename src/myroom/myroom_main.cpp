/*
 * Runs the actor that holds the rooms together. OnInit copies the owned characters and the
 * selection; Leave later has them compared with the current state and sends what changed.
 * SwitchRoom clears the wait and the preview before it shows another screen, and Update drives the
 * preview, the wait, the logo, the bubble and the pieces. The answers to saves are counted in the
 * shared MyRoomReplies, not in the actor.
 */
#include "myroom/myroom_main.h"

#include "app/app_state.h"
#include "app/pointer/mouse_cursor.h"
#include "app/sound/wave_sound_table.h"
#include "base/text.h"
#include "community/user_info/user_info_manager.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "myroom/leave_saves.h"
#include "myroom/leave_state.h"
#include "myroom/myroom_messages.h"
#include "myroom/panels/shared_panels.h"
#include "myroom/rooms/rooms.h"
#include "net/packet_writer.h"
#include "screens/leave_to_lobby.h"
#include "screens/preview_stage.h"
#include "task/actor_registry.h"
#include "ui/manager.h"
#include "ui/render/digit_font.h"
#include "ui/ui.h"

#include <utility>

REGISTER_ACTOR(CMyRoomMain);

namespace {

/// The logo bobs this far around its resting height, at this many pixels a second.
constexpr float kLogoRestY = 497.0f;
// The logo thus moves between about 492 and 502, and one way takes about two seconds.
constexpr float kLogoSwing = 5.0f;
constexpr float kLogoSpeed = 5.0f;

} // namespace

// Splits the total into two segments: 12 filled of 20 sets the value to 12 and the preview to 8. A
// bar that the current screen lacks is null and is skipped.
void StatPanel::SetBar(size_t stat, int filled, int total) const
{
    if (stat >= kStatCount)
        return;
    if (FrGaugeBar* bar = bars[stat]) {
        bar->SetValue(static_cast<float>(filled));
        bar->SetPreview(static_cast<float>(total - filled));
    }
}

void StatPanel::SetText(size_t stat, std::string_view text) const
{
    if (stat < kStatCount)
        if (FrEdit* edit = texts[stat])
            edit->SetLineText(1, text); // an edit shows its lines, not its caption
}

CMyRoomMain::CMyRoomMain()
    : m_wait(*this, kMyRoomWaitSeconds, LeaveToLobbyLogin),
      m_preview(
          std::make_unique<PreviewStage>([this](ItemTypeId id, const Rect& area) { return BuildPreview(id, area); }))
{
    // The shared panels come first, so TellRooms reaches them before the rooms.
    AddPiece<SharedPanels>();
    for (std::unique_ptr<MyRoomPiece>& room : MakeRooms(*this))
        m_pieces.push_back(std::move(room));
    Reset();
}

CMyRoomMain::~CMyRoomMain()
{
    // The preview is destroyed by hand because its build callback uses this actor. Members go in
    // reverse order of declaration, so it would otherwise outlive the pieces, the stat panel and
    // the character preview.
    m_preview.reset();
    m_wait.End();
}

template <class Piece>
Piece* CMyRoomMain::AddPiece()
{
    return static_cast<Piece*>(m_pieces.emplace_back(std::make_unique<Piece>(*this)).get());
}

void CMyRoomMain::OnInit()
{
    // What leaving compares with, to save only what changed here.
    m_charactersAtEntry = Game().inventory.characters;
    m_selectionAtEntry = Game().user.selection;
    m_giftListReceived = false;
    m_logoDirection = 1.0f;
}

void CMyRoomMain::OnLoad()
{
    m_digitFont = std::make_unique<DigitFont>();
    Reset();
    if (const FrManager* manager = GetUIManager())
        m_itemIcons.Fill(Game().GetDataTables(), *manager);
}

void CMyRoomMain::OnStart(CTask& /*task*/)
{
    if (CWaveSoundTable* sounds = Services().sounds)
        sounds->PlayMusic("myroom.mp3", /*once=*/false, /*fade=*/true);
}

void CMyRoomMain::Update(float dt)
{
    // Zoom needs a view that is neither a ball nor a club set, except in the skin room, where it
    // is allowed even without a view.
    const bool allowZoom =
        IsRoom(Room::kSkin) || (m_preview->GetView() && m_preview->GetView()->GetKind() != AvatarKind::Ball &&
                                m_preview->GetView()->GetKind() != AvatarKind::ClubSet);
    m_preview->Update(dt, allowZoom);
    m_wait.Update(dt);

    if (FrWnd* logo = m_logo) {
        Vec2 position = logo->GetPosition();
        position.y += dt * m_logoDirection * kLogoSpeed;
        logo->SetPosition(position);
        // The direction is set, not flipped, so a long frame that overshoots the limit cannot
        // leave the logo jittering outside it.
        if (position.y > kLogoRestY + kLogoSwing)
            m_logoDirection = -1.0f;
        else if (position.y < kLogoRestY - kLogoSwing)
            m_logoDirection = 1.0f;
    }

    m_bubble.Update(dt);

    TellRooms([dt](MyRoomPiece& piece) { piece.Update(dt); });
}

bool CMyRoomMain::IsRoom(std::string_view room) const
{
    return EqualsNoCase(m_room, room);
}

MyRoomPiece* CMyRoomMain::ShownRoom() const
{
    // Shared panels have an empty name and are passed over; before the first room m_room is empty
    // too and would match them.
    for (const std::unique_ptr<MyRoomPiece>& piece : m_pieces)
        if (!piece->RoomName().empty() && IsRoom(piece->RoomName()))
            return piece.get();
    return nullptr;
}

void CMyRoomMain::SwitchRoom(std::string_view room)
{
    const std::string name = ToUpperAscii(room);
    SendPacket(CPacketWriter(ToGame::PageSwitch));
    FrUI* ui = GetUI();
    if (!ui)
        return;
    CloseUserInfo();
    Reset();
    m_preview->Clear();
    TellRooms([&](MyRoomPiece& piece) { piece.OnPageChange(name); });
    // The pieces have heard the new name while m_room still held the old one. It changes before
    // ShowScreen, so that code run during that call sees the new room, and the old name returns if
    // the screen cannot be shown.
    const std::string previous = std::exchange(m_room, name);
    if (!ui->ShowScreen(name, this))
        m_room = previous;
}

void CMyRoomMain::Reset()
{
    m_wait.End();
    m_rowIcons = {};
    m_characterPreview = {};
    m_itemPreviewId = 0;
}

// Leaving

void CMyRoomMain::LeaveForShop()
{
    Leave(true);
}

void CMyRoomMain::LeaveForLobby()
{
    Leave(false);
}

void CMyRoomMain::Leave(bool toShop)
{
    if (m_leaveSent)
        return;
    MyRoomReplies& replies = GetMyRoomReplies();
    // The count starts anew. If the chosen character and the ball have changed, two packets go out
    // and pending becomes 2.
    replies.pending = 0;
    for (const EquipmentSave& save : PlanLeaveSaves(Game(), m_charactersAtEntry, m_selectionAtEntry)) {
        SendPacket(save.ToPacket());
        ++replies.pending;
    }
    const LeaveTarget target = toShop ? ShopTargetOf(m_room) : LeaveTarget::Lobby;
    if (replies.pending < 1) {
        // With nothing to wait for, the shop opens on the room's own page.
        LeaveMyRoomFor(Game(), toShop ? ImmediateShopTargetOf(m_room) : LeaveTarget::Lobby);
        return;
    }
    // The last answer may come after this actor has gone, so the target is kept in the shared
    // replies.
    replies.target = target;
    replies.leaving = true;
    m_leaveSent = true;
    BeginWait();
}

/// A refunded part that is worn leaves the outfit first, so that the server keeps no part that is gone.
void CMyRoomMain::RefundWornPart()
{
    MyRoomReplies& replies = GetMyRoomReplies();
    replies.pending = 0;
    replies.leaving = false; // its answer leaves nothing, even after a leave whose wait was given up
    if (std::optional<EquipmentSave> save = PlanWornPartSave(Game())) {
        SendPacket(save->ToPacket());
        replies.pending = 1;
    }
}

// Waiting

void CMyRoomMain::BeginWait()
{
    m_wait.Begin();
}

void CMyRoomMain::EndWait()
{
    m_wait.End();
}

// Pop-ups

void CMyRoomMain::Notify(std::string_view text)
{
    if (FrForm* box = CreateDialog(this, "notify")) {
        box->SetMessage(GetLocalText(text));
        box->Open(nullptr, FrOpen::kKeys);
    }
}

void CMyRoomMain::KeepNotice(std::string_view text)
{
    if (m_keptNotice)
        return;
    m_keptNotice = CreateDialog(this, "notify");
    if (m_keptNotice) {
        m_keptNotice->SetMessage(GetLocalText(text));
        m_keptNotice->Open(nullptr, FrOpen::kKeys);
    }
}

void CMyRoomMain::CloseKeptNotice()
{
    m_keptNotice.Close(FrResult::Ok);
}

void CMyRoomMain::Bubble(std::string_view text, uint32_t colour)
{
    m_bubble.Add(text, colour);
}

bool CMyRoomMain::IsRefundMode() const
{
    return Game().lobby.hiddenItemFlag;
}

void CMyRoomMain::DrawDigitText(Vec2 position, std::string_view text, float spacing, FrAlign align, float scale,
                                uint32_t colour) const
{
    // Nothing is drawn before OnLoad has made the font or while there is no main view.
    VRenderView* view = GetAppState().mainView;
    if (m_digitFont && view)
        m_digitFont->Draw(*view, position, text, spacing, align, scale, colour);
}
