// One 3D figure inside a 2D screen: a character in its outfit, a caddie, a ball, a club set or a trophy. It has its own
// camera, which the mouse can turn, and plays the figure's animations with their effects and sounds. The screen that
// owns it calls Update and Render every frame.
#pragma once

#include "engine/core/draw2d/rect.h"
#include "gamedata/loadout.h"

#include <memory>
#include <string_view>

class CCharacterModel;
struct CharacterEquip;

enum class AvatarKind { Character, Caddie, Ball, ClubSet, Trophy };

/// What the mouse and the camera may do in a view.
namespace AvatarFlag {
constexpr uint32_t kZoom = 0x1;        ///< Dragging with the right button zooms.
constexpr uint32_t kYaw = 0x2;         ///< Dragging with the left button turns the figure,
constexpr uint32_t kPitch = 0x4;       ///< and tilts it.
constexpr uint32_t kCyclePoses = 0x8;  ///< A middle click, with both other buttons held, plays the next pose.
constexpr uint32_t kFollowBody = 0x10; ///< The camera stays with a character who walks about.
constexpr uint32_t kDefault = kYaw | kPitch;
} // namespace AvatarFlag

class CAvatarView {
public:
    /// The view is centred on (x, y). The figure stands `viewScale` of the view's height below that. With `autoReturn`
    /// the camera goes back to rest ten seconds after the last drag.
    CAvatarView(float x, float y, float viewScale, bool autoReturn);
    ~CAvatarView();

    // Place and camera. Size and zoom come before the figure, which is fitted to them.

    void SetViewSize(float width, float height);
    /// Makes the view a circle instead.
    void SetViewRadius(float radius);
    /// Also ends the high-rank effect.
    void SetPosition(float x, float y);
    Vec2 GetScreenPosition() const;
    /// Whether the mouse is inside.
    bool HitTest() const;

    /// AvatarFlag bits.
    void SetFlags(uint32_t flags);
    void SetZoomRange(float minimum, float maximum);
    /// The camera's distance. It glides there, within the range; or with `snap` it jumps there, even outside it.
    void SetZoom(float distance, bool snap);
    void AddZoom(float delta);
    float GetYaw() const;
    /// A view with auto return turns there; this is how it follows another player's GetYaw.
    void SetRestYaw(float yaw);
    /// True once after the user has turned the figure and let go of it.
    bool WasTurned();

    // The figure

    /// Plays `animation`, or else the character's first pose, after a random wait of less than `maxDelay` seconds. See
    /// CCharacterModel::SetEquip for the rest. On false the view is empty.
    bool SetCharacter(CharacterEquip& equip, const AuxPartList* auxParts, std::string_view animation, float maxDelay,
                      int instance);
    /// Shows a caddie, a caddie's costume, a ball, a club set, or the trophy of a match.
    bool SetItem(ItemTypeId itemId);
    AvatarKind GetKind() const;
    /// Null unless a character is shown.
    CCharacterModel* GetCharacterModel() const;

    /// False if the figure has no such animation.
    bool PlayAnimation(std::string_view name, bool keepEffects = false, float startOffset = 0);
    /// The next of the figure's poses that it has an animation for.
    bool PlayNextAnimation();
    /// Whether the user started a pose in the last update.
    bool WasClicked() const;
    /// Empty while none plays.
    std::string_view GetAnimationName() const;
    /// For two seconds: 0 happy, 1 sad, 2 angry, 3 plain.
    void SetFaceExpression(int expression, ItemTypeId characterId);
    void ShowHighRankEffect();

    void Update(float seconds, bool allowZoom);
    /// Into the main view, which is left as it was found.
    void Render();
};
