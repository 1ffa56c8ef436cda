// What the user owns and wears: the lists that follow a log-in, and the answers to changes.
#include "gamedata/records/shop_records.h"
#include "lobby/packets/handler_support.h"

namespace {

/// A list may come in several packets. It counts as loaded with the one that holds all that is left of it.
template <class Record>
void ReadOwnedList(ByteReader& in, LobbyListBit list, auto store)
{
    // The total counts what is left, this packet included. If 25 records come in tens, the totals
    // are 25, 15 and 5 beside 10, 10 and 5 records, so only the last pair matches. An empty list,
    // 0 and 0, counts as loaded at once.
    const uint16_t total = in.ReadU16();
    const auto records = ReadRecords<Record>(in, in.ReadU16());
    if (in.Failed())
        return;
    // Nothing is cleared first, since an earlier packet may have brought part of the same list.
    std::ranges::for_each(records, store);
    if (records.size() == total)
        TellLobby<LM_LISTS_LOADED>(list);
}

void OnOwnedCharacters(CGameInfo& game, ByteReader& in)
{
    ReadOwnedList<EquipmentRecord>(in, kCharactersLoaded, [&game](auto& record) { game.AddOwnedCharacter(record); });
}

void OnOwnedCaddies(CGameInfo& game, ByteReader& in)
{
    ReadOwnedList<OwnedCaddieRecord>(in, kCaddiesLoaded, [&game](auto& record) { game.AddOwnedRecord(record); });
}

void OnOwnedItems(CGameInfo& game, ByteReader& in)
{
    ReadOwnedList<OwnedItemRecord>(in, kItemsLoaded, [&game](auto& record) { game.inventory.AddItem(record); });
}

void OnGiftCounters(CGameInfo&, ByteReader& in)
{
    in.Skip(sizeof(uint16_t));
    const uint16_t gifts = in.ReadU16();
    // The last counter is unused too, but skipping it before the check exposes a packet that is
    // too short.
    in.Skip(sizeof(uint16_t));
    if (in.Failed())
        return;
    // Reported even when there are no gifts, because the lobby is told that the answer came, not
    // that it held something.
    TellLobby<LM_LISTS_LOADED>(kGiftsLoaded);
    if (gifts != 0)
        Notify("선물이 도착했습니다.\n\\c0xffff0000\\c'마이룸>선물함'\\c0xff000000\\c에서 확인하세요"_ko);
}

void OnSelection(CGameInfo& game, ByteReader& in)
{
    const SelectionBlock selection = SelectionBlock::Read(in);
    if (!in.Failed())
        game.SetSelection(selection);
}

// Layout lists the fields in the order in which they are read: the id, then the state.
struct QuestState {
    ItemTypeId questId = 0;
    uint8_t state = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.questId, r.state); }
};

void OnQuests(CGameInfo& game, ByteReader& in)
{
    const auto quests = ReadRecords<QuestState>(in, in.ReadU16());
    if (in.Failed())
        return;
    // The packet holds the full set, so the old quests go. A quest gets its entry whatever
    // FindQuest returns, while AddTitle drops ids that its table lacks.
    game.inventory.quests.clear();
    for (const QuestState& quest : quests)
        game.inventory.quests.push_back({quest.questId, quest.state, game.GetDataTables().FindQuest(quest.questId)});
}

// Titles

enum class TitleChange : uint8_t { All, Won, Lost };

/// False for a title that is unknown or already owned.
bool AddTitle(CGameInfo& game, ItemTypeId id)
{
    const TitleData* title = game.GetDataTables().FindTitle(id);
    // emplace leaves an existing entry alone and returns false in second, so a title reported
    // twice is not new the second time.
    return title && game.inventory.titles.emplace(id, title->name.Str()).second;
}

void OnTitles(CGameInfo& game, ByteReader& in)
{
    const auto change = in.Read<TitleChange>();
    const uint8_t count = in.ReadU8();
    // For an unknown kind of change the count is taken as 0. No ids are read, and the loop below
    // changes nothing.
    const auto ids = ReadRecords<ItemTypeId>(in, change <= TitleChange::Lost ? count : 0);
    if (in.Failed())
        return;

    auto& owned = game.inventory.titles;
    ItemTypeId& worn = game.user.selection.titleId;
    // Only the owned titles are cleared; the worn one stays as it is.
    if (change == TitleChange::All)
        owned.clear();
    for (const ItemTypeId id : ids) {
        if (change == TitleChange::Lost) {
            // erase returns how many entries it removed, so the worn title is reset only if it was
            // owned until now.
            if (owned.erase(id) && worn == id)
                worn = kNoTitleId;
        } else if (AddTitle(game, id) && change == TitleChange::Won) {
            // Of several new titles the last one ends up worn: if 5 and 7 are both won, 5 is put
            // on and then replaced by 7. The full list never changes what is worn.
            worn = id;
        }
    }
    TellLobby<LM_OPTION_REFRESH>();
}

// Changes of equipment

void OnOutfitSaved(CGameInfo& game, ByteReader& in)
{
    // Stored under its serial, so a known character is overwritten and an unknown one is added.
    const EquipmentRecord character = EquipmentRecord::Read(in);
    if (!in.Failed())
        game.inventory.characters[character.serial] = character;
}

void OnSkinsSaved(CGameInfo& game, ByteReader& in)
{
    SkinList skins{};
    ReadFields(in, skins);
    if (in.Failed())
        return;
    game.user.selection.skins = skins;
    // The cache may hold a second copy of the own record, which would go on showing the old skins.
    // Without an entry there is nothing to update.
    if (UserInfoCacheEntry* cached = game.social.userCache.Find(game.OwnUserId()))
        cached->record.selection.skins = skins;
}

void OnEquipmentSaved(CGameInfo& game, ByteReader& in)
{
    // What was saved decides what follows: outfit and skins have data behind them, while items and
    // character are handled without further reading.
    switch (in.Read<SavedEquipment>()) {
    case SavedEquipment::Outfit: OnOutfitSaved(game, in); break;
    case SavedEquipment::Items: TellLobby<LM_EQUIP_ITEMS_APPLIED>(); break;
    case SavedEquipment::Skins: OnSkinsSaved(game, in); break;
    case SavedEquipment::Character: game.SelectCurrentCharacter(); break;
    default: Notify("알 수 없는 명령 코드"_ko);
    }
}

void OnEquipmentResult(CGameInfo& game, ByteReader& in)
{
    constexpr uint8_t kSaved = 4;
    const ResultText failures[] = {{0, "잘못된 아이템 코드"_ko}, {1, "DB 에러"_ko}, {5, "장착 실패"_ko}};

    const uint8_t result = in.ReadU8();
    if (result == kSaved)
        OnEquipmentSaved(game, in);
    else if (!in.Failed())
        Notify(FindResultText(failures, result, "알 수 없는 결과 코드"_ko));
    // The nested handlers share this reader, so their failures show up here as well. Every answer
    // that was read in full ends the wait, whether it reports success or not.
    if (!in.Failed())
        EndWait();
}

void OnCaddieRehired(CGameInfo& game, ByteReader& in)
{
    const auto answer = CaddieRehireAnswer::Read(in);
    if (in.Failed())
        return;
    EndWait();
    // Only a successful rehire changes the contract, but the lobby gets the result code in each
    // case.
    if (answer.result == CaddieRehireAnswer::kRehired)
        game.RenewCaddieContract(answer.serial, answer.zelLeft);
    if (const char* text = answer.Text())
        Notify(text);
    TellLobby<LM_CADDIE_INFO_MODE>(answer.result);
}

constexpr PacketRow kRows[] = {
    {FromGame::OwnedCharacters, OnOwnedCharacters},
    {FromGame::OwnedCaddies, OnOwnedCaddies},
    {FromGame::OwnedItems, OnOwnedItems},
    {FromGame::GiftCounters, OnGiftCounters},
    {FromGame::Selection, OnSelection},
    {FromGame::Quests, OnQuests},
    {FromGame::Titles, OnTitles},
    {FromGame::EquipmentResult, OnEquipmentResult},
    {FromGame::CaddieRehired, OnCaddieRehired},
};

} // namespace

// The span only points at kRows, whose static storage keeps it valid for the whole run.
const PacketTable kInventoryPackets = kRows;
