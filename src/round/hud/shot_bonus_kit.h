// What the shot bonus panel's steps share: its places, its two readouts, the side displays, the round's mode.
#pragma once

#include "app/app_state.h"
#include "engine/core/render/render_view.h"
#include "round/hud/hud_kit.h"
#include "round/scoring/shot_bonus.h"

#include <array>
#include <cstddef>
#include <utility>

namespace shot_bonus_kit {

using hud_kit::Mode;
using hud_kit::WithAlpha;

inline constexpr float kRight = 10;
inline constexpr int kReadoutZel = 0, kReadoutBonus = 1;

/// The side displays' timers, in this order.
enum Side : size_t { kSideHoleInOne, kSideBall, kSideGift, kSideExtra };
inline constexpr std::array<std::pair<ShotBonusKind, Side>, 4> kSides = {{{ShotBonusKind::BallBonus, kSideBall},
                                                                          {ShotBonusKind::GiftToOthers, kSideGift},
                                                                          {ShotBonusKind::ExtraPoint, kSideExtra},
                                                                          {ShotBonusKind::HoleInOne, kSideHoleInOne}}};

inline float ViewWidth()
{
    const VRenderView* view = GetAppState().mainView;
    return view ? view->Width() : 800.0f;
}

} // namespace shot_bonus_kit
