// What the HUD's pieces share: their colours, the round's facts they read, and the ways they load and draw pictures.
#pragma once

#include "engine/core/devices/vertex.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "round/data/round_document.h"
#include "round/sim/ball_state.h"
#include "round/sim/round_world.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

namespace hud_kit {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kRemainingRed = 0xFFFF3434;
constexpr uint32_t kShotClockBlue = 0xFF147EFF;
constexpr uint32_t kCalipersColour = 0xB2FFC000;
constexpr uint32_t kSkinsGold = 0xFFFFDE44;
constexpr uint32_t kLostRed = 0xFFFF0A0A;
constexpr uint32_t kLeaderGold = 0xFFFFD200;
constexpr float kFadeRate = 510.0f;

/// The colour with its alpha byte replaced.
inline uint32_t WithAlpha(uint32_t colour, float alpha)
{
    const auto a = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 255.0f));
    return (colour & 0x00FFFFFF) | a << 24;
}

inline PlayerRoundRecord* CurrentPlayer(RoundDocument& round)
{
    return round.GetPlayer(round.currentSlot);
}

/// Whether the cup lies behind the view's eye.
inline bool CupBehindCamera(const VRenderView& view, const Vec3& cup)
{
    return Vec3::Dot(cup - view.EyePosition(), view.CameraMatrix().zAxis) < 0;
}

inline Vec2 Project(const VRenderView& view, const Vec3& point)
{
    VVertex screen;
    view.ProjectWorldPoint(screen, point);
    return {screen.x, screen.y};
}

/// The room's mode; stroke play without a game state.
inline GameMode Mode(const CGameInfo* game)
{
    return game ? game->round.mode : GameMode::Stroke;
}

/// Whether the own user sees the cup readout arrive in the middle of the screen: always offline or with the game link
/// down, and online for a watcher and for the player whose turn it is; the other players see it at the cup.
inline bool SeesReadoutArrive(const CGameInfo* game, const PlayerRoundRecord* player)
{
    if (!game || game->round.playType != PlayType::Online || !IsLinkUp(Link::Game) || game->IsObserver())
        return true;
    return player && player->connectionId == game->user.info.userNumber;
}

inline bool BallHoled(const CBallState& ball)
{
    return ball.holed.GetInt() == 1;
}

/// The ball is out of play (a penalty follows) or in the cup: the lie readout then shows nothing of it.
inline bool LieHidden(const CBallState& ball)
{
    return ball.lost != 0 || BallHoled(ball);
}

inline std::unique_ptr<VSprite> LoadSprite(std::string_view name)
{
    if (!HasResources())
        return nullptr;
    return Resources().CreateSpriteWhenDrawn(name);
}

inline void DrawWhole(VRenderView& view, const VSprite* sprite, float x, float y, float width, float height,
                      uint32_t colour)
{
    if (sprite)
        sprite->Draw(view, kWholeTexture, {x, y, width, height}, 0, colour);
}

/// At its own pixel size.
inline void DrawNatural(VRenderView& view, const VSprite* sprite, float x, float y, uint32_t colour)
{
    if (sprite)
        DrawWhole(view, sprite, x, y, static_cast<float>(sprite->ImageWidth()),
                  static_cast<float>(sprite->ImageHeight()), colour);
}

} // namespace hud_kit
