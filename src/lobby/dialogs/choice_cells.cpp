/*
 * Draws a cell's name with its remark, and a bar of ticks for how crowded a place is. The bar's
 * length and its colour are worked out separately.
 */
#include "lobby/dialogs/choice_cells.h"

#include "engine/core/draw2d/screen_shapes.h"
#include "ui/controls/list_rows.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <algorithm>

namespace {

constexpr Vec2 kTickSize{2, 4};
constexpr float kGaugeBorder = 1;
constexpr uint32_t kGaugeGround = 0xFF535353;
constexpr uint32_t kGaugeOpen = 0xFFFEAF24;
constexpr uint32_t kGaugeFull = 0xFFFF0000;

} // namespace

void DrawCellName(const FrWnd& list, Vec2 position, bool lit, std::string_view name, std::string_view remark)
{
    SetRowPen(list, lit, kBlack);
    position.x += list.GetManager().DrawText(position, FrAlign::Left, name);
    if (remark.empty())
        return;
    if (!lit)
        SetRowPen(list, false, kRemarkColour);
    list.GetManager().DrawText(position, FrAlign::Left, remark);
}

int LoadGauge::FilledTicks() const
{
    // A tick stands for at least one user, which avoids a division by zero when the limit is below
    // the number of ticks. With 40 ticks and a limit of 100 it stands for 2 users: 1 user fills 1
    // tick, and 90 users would fill 45 but are held to 40.
    const int64_t usersPerTick = std::max<int64_t>(limit / ticks, 1);
    return static_cast<int>(std::min<int64_t>((users + usersPerTick - 1) / usersPerTick, ticks));
}

void LoadGauge::Draw(const FrWnd& list, Vec2 corner) const
{
    VRenderView& view = list.GetRenderer().GetView();
    const auto widthOf = [](int count) { return static_cast<float>(count) * kTickSize.x; };
    VDrawRect(view, {corner.x, corner.y, widthOf(ticks) + 2 * kGaugeBorder, kTickSize.y + 2 * kGaugeBorder}, 0,
              kGaugeGround);
    // The colour follows the true limit, so a bar of full length may still have the open colour.
    VDrawRect(view, {corner.x + kGaugeBorder, corner.y + kGaugeBorder, widthOf(FilledTicks()), kTickSize.y}, 0,
              IsFull() ? kGaugeFull : kGaugeOpen);
}
