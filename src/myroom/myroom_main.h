// My room's main actor, "MyRoom": the five rooms of "myroom.xml" where the player dresses characters and manages what
// they own. The core switches rooms, waits for the server, keeps the pop-ups and the preview, turns the actor messages
// into changes of the owned records, and saves the changed equipment when the player leaves. Each room is a piece
// (rooms/), which owns its controls and lists and hears from the core through `MyRoomPiece`.
#pragma once

#include "gamedata/basics/item_id.h"
#include "gamedata/loadout.h"
#include "gamedata/records/owned_records.h"
#include "gamedata/records/user_record.h"
#include "screens/item_icons.h"
#include "screens/notice_line.h"
#include "screens/server_wait.h"
#include "task/messages/myroom_entry.h"
#include "task/screen_piece.h"
#include "task/task_main.h"
#include "ui/controls/edit.h"
#include "ui/controls/gauge_bar.h"
#include "ui/controls/static.h"
#include "ui/form.h"
#include "ui/render/text_style.h"
#include "ui/window_ref.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class CAvatarView;
class CMyRoomMain;
class FrCompoundDlg;
class FrDowngradeDlg;
class FrEnchantDlg;
class FrFortuneOpenDlg;
class FrZelGiftDlg;
class DigitFont;
class FrArea;
class FrWnd;
class PreviewStage;
class VDib;
struct Vec2;

/// The screens of "myroom.xml".
namespace Room {
using namespace MyRoomName;
} // namespace Room

/// A small icon that the item lists draw inside their rows, at a place relative to the row.
struct RowIcon {
    Rect place;
    const VDib* image = nullptr;
    bool visible = true;
};

enum RowIconSlot : size_t { kRowIconCount = 8 };

/// What the preview shows of a character, and what the dress room's stat bars add up. The part and accessory lists
/// point at the current character's outfit while it is dressed.
struct CharacterPreview {
    ItemTypeId characterId = 0;
    const CharacterUpgrades* upgrades = nullptr;
    const PartList* parts = nullptr;
    const AuxPartList* accessories = nullptr;
};

/// The five bars and texts that every room but the gift and skin rooms shows for what it previews.
struct StatPanel {
    std::array<WindowRef<FrGaugeBar>, kStatCount> bars;
    std::array<WindowRef<FrEdit>, kStatCount> texts;

    /// `filled` fills the bar, and `total - filled` is its second segment; no text is written.
    void SetBar(size_t stat, int filled, int total) const;
    void SetText(size_t stat, std::string_view text) const;
};

/// The two forms of the upgrade overview: what a raise costs, and what a lowering gives back.
enum class UpgradeMode : uint8_t { Upgrade = 0, Downgrade = 1 };

/// The kind byte of a refund (packet 56).
enum class RefundKind : uint8_t { Character = 0, Caddie = 1, Other = 2 };

/// A room, or a panel that several rooms share. Every piece hears of every change; one whose screen is not shown
/// finds its controls null.
class MyRoomPiece : public ScreenPiece<CMyRoomMain> {
public:
    using ScreenPiece::ScreenPiece;

    /// The screen that this piece is, or empty for a shared panel.
    virtual std::string_view RoomName() const { return {}; }

    /// Writes the stat bars for what the preview shows now. The core asks the shown room, from the preview's worker
    /// and after upgrades.
    virtual void FillStats(const StatPanel&) {}

    // What the actor messages changed in the owned records. The records are changed when a piece hears of it; a row
    // that pointed at a removed record must go without being read.

    /// The character is no longer owned; another one may be the current one now.
    virtual void OnCharacterRemoved(uint32_t /*serial*/) {}
    /// An owned part, caddie, item, club set, ball or skin is gone (refunded, deleted or cleared).
    virtual void OnOwnedRemoved(ItemType /*type*/, uint32_t /*serial*/, ItemTypeId /*id*/) {}
    /// `count` copies of an item, or one skin, were deleted; the records are gone.
    virtual void OnItemsDeleted(ItemTypeId /*id*/, uint32_t /*count*/) {}
    /// Something new was added from a gift or a compound.
    virtual void OnOwnedAdded(ItemType /*type*/, uint32_t /*serial*/, ItemTypeId /*id*/) {}
    /// The gift was moved or turned into money; it has left the game state's list.
    virtual void OnGiftRemoved(uint32_t /*giftSerial*/) {}
    /// The whole gift list has arrived.
    virtual void OnGiftListReceived() {}
    /// A caddie on holiday is hired again.
    virtual void OnCaddieRehired() {}
    /// The collection's list is to be filled again.
    virtual void OnRefillCollection() {}
};

class CMyRoomMain : public CTaskMain {
    DECLARE_CLASS(CMyRoomMain, CTaskMain);

public:
    CMyRoomMain();
    ~CMyRoomMain() override;

    void OnInit() override;
    void OnLoad() override;
    void OnStart(CTask&) override;
    void Update(float dt) override;
    void OnMessage(const ActorMessage& message) override;

    // Rooms

    /// Nothing when it is the shown room already.
    void SwitchRoom(std::string_view room);
    /// The shown screen's name, or empty before the first.
    std::string_view CurrentRoom() const { return m_room; }
    bool IsRoom(std::string_view room) const;
    /// To the shop's page that matches the room, or to the lobby, after saving what changed.
    void LeaveForShop();
    void LeaveForLobby();

    // Waiting for the server

    void BeginWait();
    void EndWait();
    /// An answer is awaited, and the box is up or about to come.
    bool IsWaiting() const { return m_wait.IsCounting(); }

    // Pop-ups

    /// A modal "notify" box; the text is translated if it has not been.
    void Notify(std::string_view text);
    /// The same, kept open until `CloseKeptNotice`; nothing while one is kept.
    void KeepNotice(std::string_view text);
    void CloseKeptNotice();
    /// The speech bubble, which goes seven seconds after its last line.
    void Bubble(std::string_view text, uint32_t colour = 0);
    /// The item information pop-up, one at a time. `owned` (the skin room) adds what is left of an owned skin.
    void ShowItemInfo(ItemTypeId id, bool owned = false);
    /// The refund dialog; its OK sends the refund and starts the wait.
    void OpenRefund(RefundKind kind, ItemTypeId id, uint32_t serial);
    /// The delete dialog for an item of which `owned` copies are held.
    void OpenDeleteItem(ItemTypeId id, uint32_t owned);
    /// Asks whether to open the fortune box, whose description it shows.
    void OpenFortune(std::string_view description);
    /// The Zel gift dialog; its OK moves the gift.
    void OpenZelGift(const GiftRecord& gift);
    /// The compound dialog for an owned quest. When it closes after an attempt, the used-up materials go and the
    /// collection is filled again.
    void OpenCompound(ItemTypeId questId);
    /// For the character that the dress room previews, or for the current club set elsewhere.
    void OpenUpgradeOverview(UpgradeMode mode);

    // Gifts

    /// Sends the move of a gift into the inventory and counts its answer. A gift whose move is unanswered is not sent
    /// again: false.
    bool MoveGift(const GiftRecord& gift);
    bool IsGiftMoving(uint32_t giftSerial) const { return m_movingGifts.contains(giftSerial); }
    bool HasGiftList() const { return m_giftListReceived; }

    // Preview and shared panels

    /// Builds the character of `CharacterPreview` in the preview; a newer request replaces those still waiting.
    void ShowCharacterPreview();
    /// Builds an item in the preview, or nothing for a type without a 3D view.
    void ShowItemPreview(ItemTypeId id);
    /// Whether a preview is queued or being built: clicks that change the preview wait for it.
    bool IsPreviewBusy() const;
    /// The view, while no build runs; null otherwise. Changes to it are made under `PreviewLock`.
    CAvatarView* PreviewView() const;
    /// Drops the view.
    void ClearPreview();
    /// Draws the view, unless a build is waiting or running.
    void RenderPreview();
    CharacterPreview& GetCharacterPreview() { return m_characterPreview; }
    ItemTypeId GetItemPreviewId() const { return m_itemPreviewId; }
    /// The shown room writes its bars.
    void RefreshStats();
    const StatPanel& Stats() const { return m_stats; }
    /// The controls that the shared panels bind for the core.
    void BindBubble(FrEdit& bubble) { m_bubble.Bind(bubble); }
    void BindLogo(FrWnd& logo) { m_logo = &logo; }
    void BindPreviewArea(FrWnd& area);
    void BindPreviewGauge(FrGaugeBar& gauge);
    void BindStatBar(size_t stat, FrGaugeBar& bar) { m_stats.bars.at(stat) = &bar; }
    void BindStatText(size_t stat, FrEdit& text) { m_stats.texts.at(stat) = &text; }
    void BindNameLabel(FrStatic& label) { m_nameLabel = &label; }
    FrStatic* NameLabel() const { return m_nameLabel; }
    void BindDescription(FrEdit& desc) { m_descText = &desc; }
    FrEdit* Description() const { return m_descText; }

    std::array<RowIcon, kRowIconCount>& RowIcons() { return m_rowIcons; }
    const ItemIconMap& Icons() const { return m_itemIcons; }
    /// Draws digits and "ym%-.?/:," in the room's picture font.
    void DrawDigitText(Vec2 position, std::string_view text, float spacing, FrAlign align, float scale,
                       uint32_t colour) const;
    DigitFont* Digits() const { return m_digitFont.get(); }

    /// The owned characters and the chosen things as they were when my room opened; what a leave saves is what
    /// differs from these.
    const std::map<uint32_t, EquipmentRecord>& CharactersAtEntry() const { return m_charactersAtEntry; }
    const SelectionBlock& SelectionAtEntry() const { return m_selectionAtEntry; }

    /// Tells every piece, in order.
    template <class Visit>
    void TellRooms(Visit visit)
    {
        for (const std::unique_ptr<MyRoomPiece>& piece : m_pieces)
            visit(*piece);
    }

    /// While the game state's refund mode is on, the rooms offer refunds.
    bool IsRefundMode() const;

private:
    template <class Piece>
    Piece* AddPiece();
    void Reset();
    void Leave(bool toShop);
    void RefundWornPart();
    void OnRecordMessage(const ActorMessage& message);
    void OnRefundMessage(const ActorMessage& message);
    void OnEnchantResult(uint8_t result);
    void OnCaddieRehireResult(uint8_t result);
    void OnFortuneOpened(const ItemTypeId* items, uint32_t count);
    void OnCompoundResult(uint32_t serial, ItemTypeId id, uint32_t count);
    void OnUpgradesChanged();
    void OpenEnchant(uint8_t target, uint8_t stat);
    MyRoomPiece* ShownRoom() const;
    std::unique_ptr<CAvatarView> BuildPreview(ItemTypeId id, const Rect& area);

    std::string m_room;
    ServerWait m_wait;
    WindowRef<FrForm> m_keptNotice;
    NoticeLine m_bubble;
    WindowRef<FrWnd> m_logo;
    float m_logoDirection = 1.0f;

    std::array<RowIcon, kRowIconCount> m_rowIcons{};
    ItemIconMap m_itemIcons;
    std::unique_ptr<DigitFont> m_digitFont;
    std::unique_ptr<PreviewStage> m_preview;
    CharacterPreview m_characterPreview;
    ItemTypeId m_itemPreviewId = 0;
    StatPanel m_stats;
    WindowRef<FrStatic> m_nameLabel;
    WindowRef<FrEdit> m_descText;

    std::map<uint32_t, EquipmentRecord> m_charactersAtEntry;
    SelectionBlock m_selectionAtEntry;
    bool m_giftListReceived = false;
    /// A leave has sent its saves: a second click on "shop" or "close" before the wait box covers them sends nothing.
    bool m_leaveSent = false;
    std::set<uint32_t> m_movingGifts;

    // The dialogs that the core keeps, each while it is open.
    WindowRef<FrEnchantDlg> m_enchantDialog;
    std::array<WindowRef<FrDowngradeDlg>, 2> m_upgradeDialogs; ///< by UpgradeMode
    WindowRef<FrForm> m_fortuneDialog;
    WindowRef<FrFortuneOpenDlg> m_fortuneOpenDialog;
    WindowRef<FrCompoundDlg> m_compoundDialog;
    WindowRef<FrZelGiftDlg> m_zelGiftDialog;

    std::vector<std::unique_ptr<MyRoomPiece>> m_pieces;
};
