// The landing spot's drawing: the marker, its distance, the cup arrow and the ripple, the overhead view's line, the
// other players' marks and the lesson's target.
#include "app/app_state.h"
#include "app/pointer/mouse_cursor.h"
#include "engine/core/devices/vertex.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/fonts/font_base.h"
#include "engine/core/render/clip_mode.h"
#include "engine/core/render/render_view.h"
#include "engine/core/render/scene_light.h"
#include "engine/model/model.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/data/yards.h"
#include "round/shot/aid_drawing.h"
#include "round/shot/aid_flags.h"
#include "round/shot/aim_geometry.h"
#include "round/shot/aim_input.h"
#include "round/shot/render_toggle.h"
#include "round/shot/spot.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/widgets/hud_widget.h"
#include "round/widgets/sprite_atlas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr float kEdge = 0.5f;
constexpr uint32_t kMarkStates = 0x8DC2; ///< The states that show the other balls' ground marks.
constexpr uint32_t kMarkAlpha = 0x80;
constexpr float kCupArrowLift = 2.0f, kCupArrowHalf = 10.0f;
constexpr float kLessonHalf = 44.8f;
constexpr float kTargetModelScale = 0.5f;
// A room user's name over a thirty-player mark, in the chat line's font: centred, above the mark's point.
constexpr float kNameAboveOverheadMark = 15, kNameAboveGroundMark = 32;
constexpr uint32_t kNameColour = 0xFFFFFFFF;

bool InFront(const VVertex& v)
{
    // Only the near and far planes count: a point off the side still has usable screen coordinates
    // and may show part of its picture, while one behind the camera has none.
    return !(v.clip & (Clip::kNear | Clip::kFar));
}

/// A flat square on the ground, turned about the vertical.
std::array<Vec3, 4> GroundSquare(const Vec3& centre, float half, float angle)
{
    // The corners go round the square, so that they pair with the corners of the texture: for half
    // 1 and angle 0 they are (-1, -1), (-1, 1), (1, 1), (1, -1) in x and z about the centre.
    const Vec3 a = TurnAboutVertical({half, 0, 0}, angle), b = TurnAboutVertical({0, 0, half}, angle);
    return {centre - a - b, centre - a + b, centre + a + b, centre + a - b};
}

} // namespace

void CSpot::Draw()
{
    if (VRenderView* view = GetAppState().mainView)
        DrawInto(*view);
}

void CSpot::DrawInto(VRenderView& view)
{
    RoundDocument* round = FindRound();
    if (!round || IsSuspended() || IsSwingDrawing(FindRound()))
        return;
    // The lesson's target and the other players' marks come before the visibility test, so hiding
    // the own spot leaves them on screen.
    if (round->tutorialTargetActive)
        DrawLessonTarget(view, *round);
    if (othersShown)
        DrawOthers(view, *round);
    if (!visible || round->phase < 1)
        return;
    // Set before DrawOwnSpot, whose label, marker, line and cup arrow read it. The drop is
    // positive when the spot lies below the ball, which gives the green end of the table.
    spotColour =
        targetTriangle == -1 ? kNoGroundColour : SpotColourForDrop(CollisionWorld().Ball().position.y - spot.y);
    DrawOwnSpot(view, *round);
}

void CSpot::DrawIndicator(VRenderView& view, const Vec3& at, uint32_t colour) const
{
    VVertex p;
    view.ProjectWorldPoint(p, at);
    if (!InFront(p) || m_indicatorTexture == 0)
        return;
    const float half = indicatorWidth / 2;
    const float left = p.x - half, right = p.x + half, top = p.y - indicatorHeight, bottom = p.y;
    const float maxX = view.Width() - kEdge, maxY = view.Height() - kEdge;
    if (left > maxX || right < kEdge || bottom < kEdge || top > maxY)
        return;
    const float xs[4] = {left, left, right, right}, ys[4] = {bottom, top, top, bottom};
    const float us[4] = {0, 0, 1, 1}, vs[4] = {1, 0, 0, 1};
    std::array<VVertex, 4> ring;
    for (size_t i = 0; i < ring.size(); ++i) {
        // Corners outside the view are pulled to its edge and the texture moves with them, so the
        // picture is cut off and not squeezed: with a width of 20 and the left side at -4.5, x
        // becomes 0.5 and u becomes 5 / 20 = 0.25.
        const float x = std::clamp(xs[i], kEdge, maxX), y = std::clamp(ys[i], kEdge, maxY);
        ring[i] = VVertex{.x = x,
                          .y = y,
                          .depth = p.depth,
                          .rhw = p.rhw,
                          .colour = colour,
                          .u = us[i] + (x - xs[i]) / indicatorWidth,
                          .v = vs[i] + (y - ys[i]) / indicatorHeight};
    }
    view.DrawPrimitives(ring, ClipMode::kScreenSpace, Prim::WithTexture(AidFlags::kIndicator, m_indicatorTexture));
}

void CSpot::DrawCupArrow(VRenderView& view, const RoundDocument& round) const
{
    const HoleEntry* hole = const_cast<RoundDocument&>(round).CurrentHole();
    if (!hole || m_cupArrowTexture == 0)
        return;
    const Vec3 cup = hole->pinPosition;
    Vec3 d = cup - spot;
    d.y = 0;
    d = d.Normalized();
    // The level direction to the cup, turned a quarter. With the texture coordinates below, the
    // picture's top edge (v = 0) lies on the two +d corners, so it points at the cup.
    const Vec3 e{d.z, 0, -d.x};
    const Vec3 base = spot + Vec3{0, kCupArrowLift, 0};
    const std::array<Vec3, 4> corners = {base + (-e - d) * kCupArrowHalf, base + (-e + d) * kCupArrowHalf,
                                         base + (e + d) * kCupArrowHalf, base + (e - d) * kCupArrowHalf};
    // Two fades: the arrow is gone within 32 units of the cup and full from 96, and it weakens as
    // the camera draws away, to nothing at 640. At 64 units from the cup with the camera 160 off,
    // the smaller of 0.5 and 0.75 gives alpha 114.
    const float far = std::clamp(((cup - spot).Length() - 32) / 64, 0.0f, 1.0f);
    const float near = std::clamp(1 - (SceneCamera().translation - spot).Length() / 640, 0.0f, 1.0f);
    const uint32_t alpha = static_cast<uint32_t>(std::min(far, near) * 229.5f);
    DrawWorldQuad(view, corners, {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}}, alpha << 24 | (spotColour & 0xFFFFFF),
                  Prim::WithTexture(0, m_cupArrowTexture));
}

void CSpot::DrawRipple(VRenderView& view) const
{
    const RoundDocument* round = FindRound();
    if (Clubs().GetCurrentClubKind() == ClubKind::Putter || (round && round->gameMode == GameMode::Ladder) ||
        m_rippleTexture == 0)
        return;
    // With a reach of 1000 units the ripple grows to 50 either side of the spot and is lifted 5 to
    // lie above the ground point. Halfway through the pulse it is at 25 with alpha 127; it has
    // faded out by full size, which hides the restart.
    const float b = ClubReach() * 0.05f;
    const auto corners = GroundSquare(spot + Vec3{0, b * 0.1f, 0}, pulse * b, markerAngle * 0.7f);
    const uint32_t alpha = static_cast<uint32_t>((1 - pulse) * 255);
    DrawWorldQuad(view, corners, kWholeQuadUv, alpha << 24 | 0xFFFFFF,
                  Prim::WithTexture(AidFlags::kRipple, m_rippleTexture));
}

void CSpot::DrawOwnSpot(VRenderView& view, const RoundDocument& round)
{
    const bool noGround = targetTriangle == -1;
    const Vec3 ball = CollisionWorld().Ball().position;
    if (round.stateBits != RS_TOP_VIEW) {
        // Seen from the ground, a spot without ground shows nothing; the overhead view below still
        // draws its line and a marker of its own.
        if (noGround)
            return;
        DrawIndicator(view, spot, spotColour);
        m_distanceFont.SetPosition(spot);
        m_distanceFont.SetColour(spotColour);
        m_distanceFont.Print(view, -5, "%.0fy", LevelDistance(ball, spot) * kYardsPerUnit);
        DrawCupArrow(view, round);
        DrawRipple(view);
        return;
    }

    const bool local = IsLocalTurn(FindRound());
    const bool turning = local && std::fabs(turnProgress - 1) >= 1e-5f;
    VVertex s, b;
    if (turning) {
        // Here `spot` is already the turn's end and clickFrom its start, so the glide is made for
        // the screen only; x is then held at the middle and only the height follows it.
        view.ProjectWorldPoint(s, spot * turnProgress + clickFrom * (1 - turnProgress));
        s.x = view.Width() / 2;
        VVertex click;
        view.ProjectWorldPoint(click, clickPoint);
        // Keeps the mouse pointer on the clicked place of the course while the view moves.
        if (CMouseCursor* pointer = Services().pointer)
            pointer->MoveTo(click.x, click.y);
    } else {
        view.ProjectWorldPoint(s, spot);
    }
    view.ProjectWorldPoint(b, ball);
    // Screen y grows downwards, so a spot ahead of the ball should lie above it. One projected
    // below a ball in view has its y negated, which sends the line's end up past the top edge
    // instead of down.
    if (local && s.y > b.y)
        s.y = -s.y;
    const Vec2 from{b.x, b.y}, to{s.x, s.y};
    // The line is split at the lie's power. For a line of 200 pixels and a power of 0.9, the 180
    // from the ball are in the spot's colour and the last 20 dim; at 1 the dim part has no length.
    const Vec2 middle{from.x * (1 - liePower) + to.x * liePower, from.y * (1 - liePower) + to.y * liePower};
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    if (m_lineSprite && length > 0) {
        const Vec2 towardBall{(from.x - to.x) / length, (from.y - to.y) / length};
        const uint32_t flags = Prim::WithTexture(Prim::kClampUV, m_lineSprite->Texture());
        DrawScreenStrip(view, middle, towardBall, length * liePower, lineWidth, b.depth, b.rhw, spotColour, flags);
        DrawScreenStrip(view, to, towardBall, length * (1 - liePower), lineWidth, b.depth, b.rhw, kDimLine, flags);
    }
    const VSprite* marker = noGround ? m_noGroundSprite.get() : m_markSprite.get();
    if (marker) {
        marker->Draw(view, kWholeTexture, {s.x - markerSize / 2, s.y - markerSize / 2, markerSize, markerSize}, 0,
                     spotColour);
    }
    if (!noGround) {
        DrawCupArrow(view, round);
        DrawRipple(view);
    }
    // Waits for the turn to end, because `spot` holds the new place before the line gets there and
    // the yards would run ahead of it.
    if (m_distanceReadout && std::fabs(turnProgress - 1) < 1e-5f) {
        m_distanceReadout->colour = spotColour;
        m_distanceReadout->pointX = spot.x, m_distanceReadout->pointY = spot.y, m_distanceReadout->pointZ = spot.z;
        m_distanceReadout->Draw(view, ball);
    }
}

void CSpot::DrawOthers(VRenderView& view, const RoundDocument& round) const
{
    struct Mark {
        Vec3 position;
        uint32_t colour;
        std::string label;     ///< The atlas cell or the number font's text.
        int number;            ///< For the number font: -1 for a letter, -2 for a room user's name.
        std::string_view name; ///< The room user's, shown over a thirty-player mark.
    };
    std::vector<Mark> marks;
    VFontBase* const nameFont = GetAppHost().GetConsoleFont();
    const uint8_t hole = round.holeNumber;
    const bool thirty = round.gameMode == GameMode::Tournament || round.gameMode == GameMode::TeamTournament ||
                        round.gameMode == GameMode::GuildBattle;
    if (thirty) {
        if (const CGameInfo* game = FindGame()) {
            const size_t count = std::min(markers.size(), game->room.players.size());
            const auto& players = game->room.players;
            // Needed for the guild test below; when the own user is not in the room, a guild
            // battle shows nobody.
            const auto own = std::ranges::find(players, game->user.info.userNumber, &RoomPlayerRecord::userNumber);
            for (size_t i = 0; i < count; ++i) {
                const PlayerMarker& mark = markers[i];
                const RoomPlayerRecord& user = players[i];
                if (user.userNumber == game->user.info.userNumber || mark.hole != hole || mark.progress < 0)
                    continue;
                // A guild battle shows only the own guild's players.
                if (round.gameMode == GameMode::GuildBattle &&
                    (own == players.end() || user.guildName.View() != own->guildName.View()))
                    continue;
                // Eases the glide at both ends: at p = 0.25 only 0.156 of the way is covered, at
                // 0.5 half.
                const float p = mark.progress, e = p * p * (3 - 2 * p);
                const Vec3 at = user.position * e + mark.from * (1 - e);
                // The straight path between two places could pass through a hill or above a
                // hollow, so the point is dropped on the ground.
                const Vec3 ground = CollisionWorld().GetGroundHeight(at.x, at.y, at.z, true);
                const uint32_t colour = round.gameMode == GameMode::Tournament ? 0x80FFFFFF
                                        : user.team                            ? 0x800060FF
                                                                               : 0x80FF0000;
                marks.push_back({ground, colour, {}, -2, user.nickname.View()});
            }
        }
    } else if (round.gameMode == GameMode::Match) {
        const PlayerRoundRecord* current = const_cast<RoundDocument&>(round).GetPlayer(round.currentSlot);
        for (size_t t = 0; t < round.sides.size() && t < 2; ++t) {
            const PlayerInfoRecord& side = round.sides[t];
            // A side shows once it has a stroke on this hole and is not the one playing. The test
            // on `hole` comes before the index hole - 1, which would wrap round for 0.
            if ((current && current->team == t) || hole < 1 || side.holeStrokes[hole - 1u].GetInt() <= 0)
                continue;
            marks.push_back({side.teePosition, side.colour, t == 0 ? "r" : "b", -1, {}});
        }
    } else {
        for (size_t slot = 0; slot < round.players.size(); ++slot) {
            const PlayerRoundRecord& player = round.players[slot];
            if (slot == round.currentSlot || player.HasLeft() || hole < 1 ||
                player.holeStrokes[hole - 1u].GetInt() <= 0)
                continue;
            // The two lookups count differently: the atlas's keys begin at "1" and the number
            // font's characters at "0", so slot 0 goes in as label "1" and number 0.
            marks.push_back({player.ballPosition, player.playerColour, std::to_string(slot + 1), int(slot), {}});
        }
    }

    // Overhead needs the exact state, the ground marks any bit of the mask; in other states the
    // marks are gathered but not drawn.
    const bool overhead = round.stateBits == RS_TOP_VIEW;
    const bool onGround = (round.stateBits & kMarkStates) != 0;
    for (const Mark& mark : marks) {
        VVertex p;
        view.ProjectWorldPoint(p, mark.position);
        if (overhead) {
            if (m_playerSprite && InFront(p)) {
                m_playerSprite->Draw(view, kWholeTexture, {p.x - 4, p.y - 4, 8, 8}, 0,
                                     WithAlpha(mark.colour, kMarkAlpha));
            }
            if (m_playerLabels && !mark.label.empty() && InFront(p)) {
                // Mark colours can be half transparent, so the label's alpha is forced to full
                // while the sprite beneath takes kMarkAlpha.
                m_playerLabels->colour = mark.colour | 0xFF000000;
                m_playerLabels->Draw(view, mark.label, p.x, p.y - 12, 1.0f, 0x22);
            }
            if (!mark.name.empty() && InFront(p))
                DrawName(view, nameFont, mark.name, p.x, p.y - kNameAboveOverheadMark);
        } else if (onGround) {
            if (thirty && !view.IsSphereVisible({mark.position, 1.0f}))
                continue;
            if (m_groundMarkTexture) {
                DrawWorldQuad(view, GroundSquare(mark.position, 0.5f, 0), kWholeQuadUv,
                              WithAlpha(mark.colour, kMarkAlpha), Prim::WithTexture(0, m_groundMarkTexture));
            }
            DrawIndicator(view, mark.position, mark.colour | 0xFF000000);
            if (mark.number != -2) {
                m_numberFont.SetPosition(mark.position);
                m_numberFont.SetColour(mark.colour | 0xFF000000);
                if (mark.number >= 0)
                    m_numberFont.Print(view, 0, "%d", mark.number);
                else
                    m_numberFont.PrintText(view, 0, mark.label);
            } else if (InFront(p)) {
                DrawName(view, nameFont, mark.name, p.x, p.y - kNameAboveGroundMark);
            }
        }
    }
    if (nameFont)
        nameFont->Flush(view);
}

void CSpot::DrawName(VRenderView& view, VFontBase* font, std::string_view name, float x, float y)
{
    if (font && !name.empty())
        font->DrawText(view, x - font->MeasureText(&view, name) / 2, y, name, 0, kNameColour);
}

void CSpot::DrawLessonTarget(VRenderView& view, const RoundDocument& round) const
{
    if (round.phase == 2 || round.phase == 3) {
        if (m_targetTexture == 0)
            return;
        // The square reaches 89.6 units either side of the target in phase 2 and 44.8 in phase 3,
        // raised by one unit to lie clear of the ground.
        const float half = round.phase == 2 ? 2.0f * kLessonHalf : kLessonHalf;
        DrawWorldQuad(view, GroundSquare(round.tutorialTarget + Vec3{0, 1, 0}, half, 0), kWholeQuadUv, 0xFFFFFFFF,
                      Prim::WithTexture(0, m_targetTexture));
        return;
    }
    // The other lessons mark their target with the tutorial's model, turning on the spot at half its size.
    VModel* model = round.cameraTargetModel;
    if (!model)
        return;
    // The place is written after the scaling, so the factor of a half shrinks the model and not
    // its position. Update advances targetAngle while the target is active.
    Matrix43 placed = Matrix43::Rotation(Axis::Y, targetAngle).Compose(kTargetModelScale);
    placed.translation = round.tutorialTarget;
    // The world matrix has to be set before the transforms are updated, and both before rendering,
    // or the model would show where it was last placed.
    model->SetWorldMatrix(nullptr, placed);
    model->UpdateTransforms(&view, 1.0f);
    model->ApplyLight(SceneLight());
    model->RenderFrames(view, false);
}
