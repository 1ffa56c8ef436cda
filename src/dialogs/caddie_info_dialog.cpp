/*
 * Shows one caddie record and lets the player pay to take a resting caddie back. OpenCaddieInfo
 * creates the form, copies the record into it and then opens it, and OnOpen fills the controls
 * from that copy and the caddie's table record. A click on signup leads through OnSignup to a
 * second form that lists the cost, and its answer reaches OnContractAnswer, which sends the
 * request. SetMode takes the result and, on success, updates the copy. These steps share m_caddie,
 * so it has to be set before the form opens.
 */
#include "dialogs/caddie_info_dialog.h"

#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "base/object_factory.h"
#include "dialogs/item_rows.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "gamedata/levels.h"
#include "net/packet_writer.h"
#include "task/messages/actor_messages.h"
#include "task/messages/shop_messages.h"
#include "ui/controls/area.h"
#include "ui/controls/edit.h"
#include "ui/controls/static.h"
#include "ui/desktop.h"
#include "ui/manager.h"

REGISTER_CLASS_WITH(FrCaddieInfoDlg, CGameInfo);

namespace {

constexpr std::string_view kContractLayout = "cad_contract";
constexpr std::string_view kRehireMusic = "caddie_return.mp3";
/// The sale kind of caddies whose level is not shown.
constexpr uint8_t kLevellessKind = 20;
/// Bits of a decoration id that name one.
constexpr uint32_t kDecorationNumberMask = 0x1FFF;
// Costume time above this is shown in days, anything up to it in hours.
constexpr int16_t kHoursPerDay = 24;
// A contract bit that OnOpen accepts beside kUnderContract: either one is enough to count as
// having a contract.
constexpr uint8_t kFurtherContract = 0x01;
/// The serial of a caddie that is shown without being owned.
constexpr uint32_t kNotOwnedSerial = 0xFFFFFFFF;

} // namespace

FrCaddieInfoDlg::FrCaddieInfoDlg(CGameInfo& game) : m_game(game)
{
    auto on = AddEvents(this);
    on.Bind("portrait", m_portrait);
    on.Bind("vacation", m_vacation);
    // Shown only to a player below the caddie's level.
    on.Bind("limit", m_limit, [](FrWnd& limit) { limit.Show(false); });
    on.Bind("name", m_name);
    on.Bind("contract", m_contract);
    on.Bind("caddiefee", m_fee);
    on.Bind("signup", m_signup);
    on.Bind("cancel", m_cancel);
    // The ok button starts hidden. HideActions brings it in when there is nothing to pay, in place
    // of signup and cancel.
    on.Bind("ok", m_ok, [](FrWnd& ok) { ok.Show(false); });
    on.Click("signup", &FrCaddieInfoDlg::OnSignup);
}

// Looked up again on each use from the id in m_caddie. It is null when the tables have no such
// caddie, so callers test it.
const CaddieData* FrCaddieInfoDlg::Record() const
{
    return GetGameDataTables().FindCaddie(m_caddie.caddieId);
}

std::string FrCaddieInfoDlg::DescribeCaddie(const CaddieData& caddie) const
{
    std::string text = FormatLocal("이  름: %s"_ko, caddie.name.View());
    // Levels are stored from 0 and shown from 1, so a stored 0 reads as 1. At kCaddieLevelSteps
    // and above the whole line is left out, which also keeps GetCaddieLevel to levels below that
    // bound.
    if (m_caddie.level < kCaddieLevelSteps && (caddie.flags & ItemBaseData::kSaleKindMask) != kLevellessKind)
        text += FormatLocal("\n레  벨: %d / %d ( %d / %d )"_ko, m_caddie.level + 1, kCaddieLevelSteps + 1,
                            m_caddie.experience, GetCaddieLevel(m_caddie.level).needed);
    // Only a caddie with a re-hire fee has a term to show. Zero days left under a contract reads
    // as being on vacation.
    if ((m_caddie.contract & OwnedCaddieRecord::kUnderContract) && caddie.rehireFee != 0) {
        const int days = m_caddie.ContractDaysLeft();
        text += days ? FormatLocal("\n남은 고용기간: %d일"_ko, days) : std::string(GetLocalText("\n휴가중"_ko));
    }
    // Only the low 13 bits decide whether a costume is worn; higher bits alone do not count as
    // one.
    if (m_caddie.costumeId & kDecorationNumberMask) {
        text += FormatLocal("\n업그레이드: \\c0xffff0000\\c%s\\c0xff000000\\c"_ko,
                            GetGameDataTables().GetName(m_caddie.costumeId));
        const int16_t hours = m_caddie.costumeHours;
        // The division drops the rest: 49 hours read as 2 days and 25 as 1 day, while exactly 24
        // still read as 24 hours.
        text +=
            hours > kHoursPerDay
                ? FormatLocal("\n캐디꾸미기 남은 기간: \\c0xffff0000\\c%d일\\c0xff000000\\c"_ko, hours / kHoursPerDay)
                : FormatLocal("\n캐디꾸미기 남은 기간: \\c0xffff0000\\c%d시간\\c0xff000000\\c"_ko, hours);
    }
    return text;
}

void FrCaddieInfoDlg::OnOpen()
{
    if (m_caddie.caddieId != 0) {
        const CaddieData* caddie = Record();
        if (caddie && m_portrait)
            m_portrait->SetImageFrom("ITEMS", caddie->icon.View());
        // A caddie without a table record gets placeholder texts in place of its data. A layout
        // without a portrait control takes the same path, even when the record exists.
        if (!caddie || !m_portrait) {
            if (m_portrait)
                m_portrait->SetImage("hide");
            if (m_name)
                m_name->InsertText(GetLocalText("이름: 불명\n\n레벨: 불명"_ko));
            SetMessage(GetLocalText("베일에 싸인 정체불명의 존재"_ko));
        } else if (m_name) {
            m_name->Clear();
            m_name->InsertText(DescribeCaddie(*caddie));
            const bool noDaysLeft = m_caddie.ContractDaysLeft() == 0;
            const bool noContract = !(m_caddie.contract & (kFurtherContract | OwnedCaddieRecord::kUnderContract));
            // The offer to pay replaces the description only for an owned caddie with a fee, and
            // then either reason is enough: no days left, or neither contract bit set. A caddie
            // with a fee of 0 gets its description whatever its days say.
            if (caddie->rehireFee != 0 && m_caddie.serial != kNotOwnedSerial && (noDaysLeft || noContract)) {
                SetMessage(FormatLocal("현재 캐디는 휴가중이므로 캐디 꾸미기를 할 수 없습니다. %d 젤을 지급하여 캐디를 "
                                       "휴가복귀시키시겠습니까?"_ko,
                                       caddie->rehireFee));
            } else if (const DescData* description = GetGameDataTables().FindDesc(m_caddie.caddieId)) {
                SetMessage(description->text.View());
            }
        } else {
            SetMessage(GetLocalText("베일에 싸인 정체불명의 존재"_ko));
        }

        if (caddie) {
            // IsResting decides which controls are offered, separately from the message chosen
            // above. A layout without the fee control also ends in the plain view with just the ok
            // button.
            if (m_caddie.IsResting(*caddie) && m_fee) {
                SetShownText(m_fee, FormatLocal("%d 젤"_ko, caddie->rehireFee));
                SetCaptionText(GetLocalText("'지급' 버튼을 눌러 캐디를 재고용 할 수 있습니다."_ko));
            } else {
                HideActions();
            }
            // This has to come after the choice above, because HideActions hides m_limit and
            // empties the caption, which would undo both calls here.
            if (m_game.user.stats.level < caddie->RequiredLevel()) {
                m_limit.Show(true);
                SetCaptionText(GetLocalText("레벨 제한으로 사용할 수 없는 캐디입니다."_ko));
            }
        }
    }
    // The base class opens last, when the controls have their contents. It also runs for caddie id
    // 0, for which nothing is filled in.
    FrForm::OnOpen();
}

// Turns the form into a plain notice: everything about paying goes, the level limit included, and
// ok takes its place. OnOpen uses it for a caddie that needs no payment and SetMode after a
// successful re-hire.
void FrCaddieInfoDlg::HideActions()
{
    for (const WindowRef<FrWnd>* control : {&m_vacation, &m_contract, &m_fee, &m_signup, &m_limit, &m_cancel})
        control->Show(false);
    m_ok.Show(true);
    SetCaptionText({});
}

void FrCaddieInfoDlg::EnableAnswers()
{
    // Hidden buttons are passed over, so a form that HideActions has already changed keeps its
    // state.
    for (const WindowRef<FrWnd>* control : {&m_signup, &m_cancel})
        if (control->IsVisible())
            control->Enable(true);
}

// Any result but kCaddieRehired only gives the buttons back, so that the player can try again.
// Success changes the form's own copy of the record, which GetCaddie then returns with 30 days
// left.
void FrCaddieInfoDlg::SetMode(int result)
{
    if (result != kCaddieRehired) {
        EnableAnswers();
        return;
    }
    m_caddie.SetContractDaysLeft(30);
    HideActions();
    if (m_ok.IsVisible())
        m_ok.Enable(true);
}

void FrCaddieInfoDlg::OnSignup()
{
    // Both buttons go off before the second form opens, so that a further click cannot start
    // another request. They come back through EnableAnswers when that form cannot be created, when
    // the player declines, or when SetMode brings a failure.
    m_signup.Enable(false);
    m_cancel.Enable(false);
    const CaddieData* caddie = Record();
    if (!caddie || m_contractForm)
        return;
    FrForm* contract = CreateDialog<FrForm>(&GetManager(), this, kContractLayout);
    if (!contract) {
        EnableAnswers();
        return;
    }
    m_contractForm = contract;
    contract->SetMessage(GetLocalText("캐디를 재고용하면 아래와 같이 금액이 \\c0xffff0000\\c감소\\c0xff000000\\c합니다."
                                      "\n\n캐디를 \\c0xffff0000\\c한달간 \\c0xff000000\\c재고용 하시겠습니까?"_ko));
    const int64_t zel = m_game.user.stats.zel;
    // The remainder is computed as a signed 64-bit value: with 5000 zel and a fee of 3000 it is
    // 2000, and a fee above the balance gives a negative number. Labels that the layout lacks are
    // skipped.
    const std::pair<std::string_view, int64_t> figures[] = {
        {"fee", caddie->rehireFee},
        {"myzel", zel},
        {"remainzel", zel - caddie->rehireFee},
    };
    for (const auto& [name, value] : figures)
        if (auto* label = contract->FindChild<FrStatic>(name))
            label->SetText(FormatText("%d", value));
    contract->Open({this, &FrCaddieInfoDlg::OnContractAnswer}, FrOpen::kEscapeCancels);
}

bool FrCaddieInfoDlg::OnContractAnswer(FrResult result)
{
    // Cleared on either answer, because OnSignup returns early while a contract form is set.
    m_contractForm = nullptr;
    if (result != FrResult::Ok) {
        EnableAnswers();
        return true;
    }
    // The request carries the caddie's serial alone, without the fee. The local record stays as it
    // is until SetMode is told of success.
    CPacketWriter packet(ToGame::RehireCaddie);
    packet.WriteU32(m_caddie.serial);
    SendPacket(packet);
    Send<SM_WAIT_BEGIN>(kShopActor);
    if (CWaveSoundTable* sounds = CWaveSoundTable::Find())
        sounds->PlayMusic(kRehireMusic, /*once=*/true, /*fade=*/true);
    Close(FrResult::Ok);
    return true;
}

FrCaddieInfoDlg* OpenCaddieInfo(CGameInfo& game, FrEventHandler* owner, const OwnedCaddieRecord& caddie)
{
    FrManager* manager = GetUIManager();
    // The desktop is searched by layout name, so a second call while one form is there returns
    // null, even for another caddie.
    if (!manager || !manager->GetDesktop() || manager->GetDesktop()->FindChild(FrCaddieInfoDlg::kLayoutName))
        return nullptr;
    auto* dialog = CreateDialog<FrCaddieInfoDlg>(manager, owner, FrCaddieInfoDlg::kLayoutName, game);
    if (!dialog)
        return nullptr;
    // OnOpen reads the record, so it must be in place before Open.
    dialog->SetCaddie(caddie);
    dialog->Open({}, FrOpen::kKeys);
    return dialog;
}
