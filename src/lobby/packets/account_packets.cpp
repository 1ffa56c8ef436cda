// The user's account: nickname, school, mail and cookies.
#include "community/user_info/user_info_manager.h"
#include "gamedata/school_result.h"
#include "lobby/dialogs/mail_box_dialog.h"
#include "lobby/packets/handler_support.h"
#include "task/messages/shop_messages.h"

namespace {

enum NicknameResult : uint8_t { kNicknameChanged, kNicknameTaken, kNicknameBadLength, kNoCookies, kNicknameForbidden };

// A nickname that is taken has no row in the table, so it gets the text passed to FindResultText
// as the fallback, as does a code outside the enum. LM_NICK_CHANGED goes out for refusals too, so
// its receiver must look at the result it carries.
void ReportNicknameResult(uint8_t result)
{
    const ResultText texts[] = {
        {kNicknameChanged, "대화명이 변경 되었습니다."_ko},
        {kNicknameBadLength, "대화명은 \\c0xffff0000\\c영문 4 - 16 글자\\c0xff000000\\c 또는 "
                             "\\c0xffff0000\\c한글 2 - 8글자\\c0xff000000\\c의 길이를 가져야 하며, "
                             "\\c0xffff0000\\c공백문자\\c0xff000000\\c를 포함할 수 없습니다."_ko},
        {kNoCookies, "\\c0xffff0000\\c쿠키\\c0xff000000\\c가 부족합니다.\n상점에서 쿠키를 충전해 주세요."_ko},
        {kNicknameForbidden, "\\c0xffff0000\\c사용이 금지된 대화명입니다."_ko},
    };

    EndWait();
    Notify(FindResultText(texts, result, "\\c0xffff0000\\c이미 사용되고 있는 대화명입니다."_ko));
    TellLobby<LM_NICK_CHANGED>(result);
}

/// With a voucher if the user has one, else with cookies.
void PayForNickname(CGameInfo& game, uint32_t cookiesLeft)
{
    constexpr ItemTypeId kNicknameVoucher = 0x1A000003;
    // A voucher spares the cookies, so cookiesLeft is ignored when one is found. A stack of 3
    // becomes 2, while a single voucher leaves the inventory. It is removed by its address, so
    // that another record of the same type would stay.
    OwnedItemRecord* voucher = game.inventory.FindItem(kNicknameVoucher);
    if (!voucher)
        game.user.stats.cookies = cookiesLeft;
    else if (voucher->Count() > 1)
        voucher->SetCount(voucher->Count() - 1);
    else
        game.inventory.items.remove_if([&](const OwnedItemRecord& item) { return &item == voucher; });
}

void OnNicknameChanged(CGameInfo& game, ByteReader& in)
{
    constexpr size_t kShortest = 4, kLongest = 21;

    // Both fields are read before anything changes: a packet cut short costs neither voucher nor
    // cookies.
    const std::string nickname = in.ReadString();
    const uint32_t cookiesLeft = in.ReadU32();
    if (in.Failed())
        return;

    // The server has charged for it, whether or not we can hold it.
    PayForNickname(game, cookiesLeft);
    // The size is counted in bytes, not characters. An ASCII name of 4 letters passes; one of 3 is
    // reported as kNicknameBadLength, and the old nickname stays.
    const bool fits = nickname.size() >= kShortest && nickname.size() <= kLongest;
    if (fits)
        game.user.info.nickname = nickname;
    ReportNicknameResult(fits ? kNicknameChanged : kNicknameBadLength);
}

void OnNicknameResult(CGameInfo& game, ByteReader& in)
{
    // Only a success carries more fields, the nickname and the cookies left, which
    // OnNicknameChanged reads on from the same reader.
    const uint8_t result = in.ReadU8();
    if (result == kNicknameChanged)
        OnNicknameChanged(game, in);
    else
        ReportNicknameResult(result);
}

void OnSchoolResult(CGameInfo& game, ByteReader& in)
{
    const SchoolResult result = SchoolResult::Read(in);
    if (in.Failed())
        return;
    EndWait();
    Notify(ApplySchoolResult(game, result));
}

void OnMailbox(CGameInfo& game, ByteReader& in)
{
    auto mail = ReadRecords<MailEntry, std::list>(in, in.ReadU8());
    if (in.Failed())
        return;
    // The order matters if the mail box is open: it drops its notes while the old entries still
    // exist, since the assignment destroys them, and lists them again once the new mail is in
    // place.
    FrMailBoxDlg* box = FrMailBoxDlg::FindOpen();
    if (box)
        box->DropNotes();
    game.social.mail = std::move(mail);
    if (box)
        box->ListNotes();
}

void OnShopEntry(CGameInfo& game, ByteReader& in)
{
    const uint32_t cookies = in.ReadU32();
    const SystemTime time = SystemTime::Read(in);
    if (in.Failed())
        return;
    game.user.stats.cookies = cookies;
    game.server.time = time;
    EndWait();
    // The cookies and the time are taken over in either case, but the shop opens only if a start
    // page was asked for. CLobbyMain::OnInit empties that request, so an old one does not lead
    // there.
    if (game.lobby.shopStartPage.empty())
        return;
    CloseUserInfo();
    // The item page reads the requested page again for its tab, and empties it.
    SwitchToShop(game.lobby.shopStartPage);
}

constexpr PacketRow kRows[] = {
    {FromGame::NicknameResult, OnNicknameResult},
    {FromGame::SchoolResult, OnSchoolResult},
    {FromGame::Mailbox, OnMailbox},
    {FromGame::ShopEntry, OnShopEntry},
};

} // namespace

const PacketTable kAccountPackets = kRows;
