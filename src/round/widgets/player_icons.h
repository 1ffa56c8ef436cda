// The small pictures that belong to the players: the level, title or ladder icon of each of the first four, the icons
// of the items a player can have in use, and the emoticons over the golfers' heads, which the own client sends to the
// game server and the others' clients show.
#pragma once

#include "base/math/vec3.h"
#include "gamedata/basics/game_mode.h"
#include "gamedata/basics/item_id.h"
#include "round/sim/round_world.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class CGameInfo;
class VRenderView;
class VSprite;
using UserNumber = uint32_t;

class CPlayerIcons : private HeldRound {
public:
    static constexpr int kSlots = 4;
    static constexpr int16_t kNoEmoticon = -1;
    static constexpr uint16_t kClearEmoticon = 0xFFFF;
    /// Shown over a player while he types a chat line.
    static constexpr uint16_t kTypingEmoticon = 1;
    static constexpr int16_t kLastingEmoticon = 29;
    static constexpr float kEmoticonSeconds = 3.0f;
    /// For `ShowEmoticon`: the player whose turn it is.
    static constexpr UserNumber kCurrentPlayer = 0xFFFFFFFF;

    struct Slot {
        int16_t emoticon = kNoEmoticon;
        float timer = 0;
        float screenX = 0, screenY = 0, depth = -1; ///< The depth is negative behind the camera.
        Vec3 fromCamera;
        std::unique_ptr<VSprite> icon;
    };

    /// The icons of `round`'s players.
    CPlayerIcons(RoundDocument& round, CGameInfo* game);
    ~CPlayerIcons();
    CPlayerIcons(const CPlayerIcons&) = delete;
    CPlayerIcons& operator=(const CPlayerIcons&) = delete;

    /// A round's icons, which its document holds; null without a round or before the round has one.
    static CPlayerIcons* Of(const RoundDocument* round);

    /// The players' icons afresh, for the first four of the round.
    void Reload();
    void SetPlayerScreenPos(int slot, const Vec3& head, VRenderView& view);
    /// False when no slot of 0 to 3 belongs to the user. A user whom the room does not know is not entered in it.
    bool ShowEmoticon(UserNumber user, uint32_t emoticon);
    /// Shows the own emoticon and, in an online room, tells the game server.
    bool SendEmoticon(uint32_t emoticon);
    void Update(float seconds);
    void DrawNameTags(VRenderView& view) const;
    void DrawPanelMarks(VRenderView& view, float leftX, float rightX) const;

    const Slot& GetSlot(int slot) const { return m_slots.at(static_cast<size_t>(slot)); }
    size_t ItemIconCount() const { return m_itemIcons.size(); }
    /// The frame of the thirty-player modes' name tags, by the mode and the own team; empty in the other modes.
    static std::string_view RankFrameOf(GameMode mode, uint8_t team);
    /// The cell of the emoticon sheet: u and v of its top left corner.
    static std::pair<float, float> EmoticonCell(int emoticon);

    bool visible = true;

private:
    /// The emoticon sheet, loaded when first asked for.
    const VSprite* Sheet() const;
    void LoadItemIcons();
    void DrawPlayerTag(VRenderView& view, int slot) const;
    void DrawCell(VRenderView& view, int cell, float x, float y, uint32_t colour) const;
    void DrawRankFrame(const CGameInfo& game, float x, float y) const;

    CGameInfo* m_game; ///< Null without one.
    std::array<Slot, kSlots> m_slots;
    mutable std::unique_ptr<VSprite> m_sheet;
    mutable bool m_sheetLoaded = false;
    std::map<ItemTypeId, std::unique_ptr<VSprite>> m_itemIcons;
    bool m_itemIconsLoaded = false;
};
