// The round's item window ("Item"): the strip of the current player's item slots that slides in from the left at the
// bottom of the screen. The player opens it with the item key or its hot region, picks an item with the pointer or the
// arrow keys and uses it with a click or the space bar. Online the use goes to the game server, whose answer applies
// it on every client; offline the window applies it at once. A use may fail by the item's chance; the used item flies
// from its slot to the golfer's head, or a failure plays where it was. Its slide is the round's item-window state.
#pragma once

#include "gamedata/basics/item_id.h"
#include "round/sim/round_world.h"
#include "round/widgets/sprite_atlas.h"
#include "task/task_main.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>

class VRenderView;
class VSprite;

/// What a use of an item does, by the item's index.
enum ItemIndex : uint32_t {
    kItemGuide = 5,
    kItemPointer = 9,
    kItemPowerGauge = 12,
    kItemNever = 13,
    kItemOutOfPlay = 14,
};

class CItemWindow : public CTaskMain, public HeldRound {
    DECLARE_CLASS(CItemWindow, CTaskMain);

public:
    static constexpr int kLayer = 4;
    static constexpr float kSlotWidth = 49;
    static constexpr float kLeft = 65;
    static constexpr float kHiddenShift = 458;
    static constexpr float kOpeningSpeed = 1500;
    static constexpr float kBrake = 52500;
    static constexpr float kOvershoot = 20;
    static constexpr int kSlots = 8;
    static constexpr int kNone = -1;
    static constexpr int kRegionWindow = 6, kRegionStrip = 18;
    static constexpr ItemTypeId kFailedItem = 0x18000018;
    static constexpr ItemTypeId kVoiceItem = 0x1800000F;

    CItemWindow();
    ~CItemWindow() override;

    /// Takes its round, its task's document.
    void OnInit() override;
    void OnLoad() override;
    void OnStart(CTask& task) override;
    void Update(float seconds) override;
    void OnRelease() override;
    void OnMessage(const ActorMessage& message) override;

    void Layout();
    /// Whether the item may be used where the ball lies, with the club in hand.
    bool CanUseItem(ItemTypeId item) const;
    /// The player's use of a slot: refused with the help's notice, or sent to the server, or applied at once.
    void TryUseItem(int slot);
    /// A use that the server confirmed (user kNoUser offline).
    void OnItemUsed(uint32_t userNumber, ItemTypeId item, uint32_t random);
    /// Takes the item out of the player's slots and gives it its effect; false when it does not belong to the current
    /// player's turn.
    bool ApplyItemUse(uint8_t slot, ItemTypeId item, bool own, uint32_t random);
    void Draw(VRenderView& view);

    float Offset() const { return m_offset; }
    float TargetOffset() const { return m_target; }
    float Speed() const { return m_speed; }
    float WindowX() const { return m_window.x; }
    int SelectedSlot() const { return m_selected; }
    int UsedSlot() const { return m_used; }
    bool Flying() const { return m_flying; }
    bool Failed() const { return m_failed; }
    ItemTypeId FlyingItem() const { return m_flyingItem; }

private:
    void Reset();
    void CheckToggle(bool withSound);
    void Toggle(bool withSound);
    void StepOpen();
    void StepOpening(float seconds);
    void StepClosing(float seconds);
    void StepAnimation(float seconds);
    void StartAnimation(int slot);
    /// The current player's item count.
    int ItemCount() const;
    std::array<ItemTypeId, kSlots>* SlotsOf(uint8_t slot) const;
    const VSprite* IconOf(ItemTypeId item);
    void HoverItem(ItemTypeId item);

    std::map<ItemTypeId, std::unique_ptr<VSprite>> m_icons;
    std::unique_ptr<VSprite> m_sprite;
    struct Area {
        float x = 0, y = 0, width = 0, height = 0;
    };
    Area m_window, m_home;
    float m_offset = 0;
    float m_target = 0;
    float m_speed = 0;
    float m_pointerX = 0, m_pointerY = 0;
    int m_failureFrame = 0;
    std::unique_ptr<CSpriteAtlas> m_failure;
    int m_hovered = kNone;
    int m_used = kNone;
    int m_selected = kNone;
    ItemTypeId m_flyingItem = 0;
    float m_flightTime = 0;
    float m_flightX = 0, m_flightY = 0;
    float m_velocityX = 0, m_velocityY = 0;
    bool m_flying = false;
    bool m_failed = false;
    bool m_active = true;
    bool m_selectable = true;
};
