// One 3D figure inside a 2D screen: a character in its outfit, a caddie, a ball, a club set or a trophy. It has its own
// camera, which the mouse can turn, and plays the figure's animations with their effects and sounds. The screen that
// owns it calls Update and Render every frame.
#pragma once

#include "avatar/events/texture_swaps.h"
#include "avatar/resource_refs.h"
#include "avatar/view/orbit_camera.h"
#include "engine/core/devices/light.h"
#include "engine/core/draw2d/rect.h"
#include "gamedata/loadout.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>

class AvatarEffects;
class CCharacterModel;
class EventReader;
struct CharacterEquip;
struct VMotion;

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
    Vec2 GetScreenPosition() const { return m_centre; }
    /// Whether the mouse is inside.
    bool HitTest() const;

    /// AvatarFlag bits.
    void SetFlags(uint32_t flags) { m_flags = flags; }
    void SetZoomRange(float minimum, float maximum) { m_camera.SetZoomRange(minimum, maximum); }
    /// The camera's distance. It glides there, within the range; or with `snap` it jumps there, even outside it.
    void SetZoom(float distance, bool snap) { m_camera.SetZoom(distance, snap); }
    void AddZoom(float delta) { m_camera.AddZoom(delta); }
    float GetYaw() const { return m_camera.GetAngles().yaw; }
    /// A view with auto return turns there; this is how it follows another player's GetYaw.
    void SetRestYaw(float yaw) { m_camera.SetRestYaw(yaw); }
    /// True once after the user has turned the figure and let go of it.
    bool WasTurned();

    // The figure

    /// Plays `animation`, or else the character's first pose, after a random wait of less than `maxDelay` seconds. See
    /// CCharacterModel::SetEquip for the rest. On false the view is empty.
    bool SetCharacter(CharacterEquip& equip, const AuxPartList* auxParts, std::string_view animation, float maxDelay,
                      int instance);
    /// Shows a caddie, a caddie's costume, a ball, a club set, or the trophy of a match.
    bool SetItem(ItemTypeId itemId);
    AvatarKind GetKind() const { return m_kind; }
    /// Null unless a character is shown.
    CCharacterModel* GetCharacterModel() const { return m_character.get(); }
    /// Starts afresh the effects that the boxes of the model name; some depend on what is worn.
    void AttachNodeEffects();

    /// False if the figure has no such animation.
    bool PlayAnimation(std::string_view name, bool keepEffects = false, float startOffset = 0);
    /// The next of the figure's poses that it has an animation for.
    bool PlayNextAnimation();
    /// Whether the user started a pose in the last update.
    bool WasClicked() const { return m_clicked; }
    /// Empty while none plays.
    std::string_view GetAnimationName() const;
    /// The seconds from setting the figure until its first animation ends.
    float GetFirstAnimationEnd() const { return m_firstEnd; }
    /// For two seconds: 0 happy, 1 sad, 2 angry, 3 plain.
    void SetFaceExpression(int expression, ItemTypeId characterId);
    void ShowHighRankEffect();

    void Update(float seconds, bool allowZoom);
    /// Into the main view, which is left as it was found.
    void Render();
    /// Where a frame of the figure stood on the screen at the last Render, seen through the same lens; nothing
    /// without the figure or the frame, or for a frame behind the camera.
    std::optional<Vec2> ProjectFrame(std::string_view frame) const;

private:
    /// The model that is drawn, or null.
    VModel* GetModel() const;
    bool IsPerson() const { return m_kind == AvatarKind::Character || m_kind == AvatarKind::Caddie; }

    // avatar_view.cpp
    void FadeIn(float seconds);
    void TrackButton(int button, bool& held) const;
    void FollowMouse(float seconds, bool allowZoom);
    void CheckTurn(float seconds);
    Matrix43 GetCameraPlacement() const;

    // view/avatar_view_figure.cpp
    void ReleaseFigure();
    bool LoadItem(AvatarKind kind, std::string_view modelFile);
    bool LoadClubSet(ItemTypeId id);
    bool LoadBall(ItemTypeId id);
    bool LoadCaddie(ItemTypeId id);
    bool LoadCostume(ItemTypeId id);
    bool LoadTrophy(ItemTypeId id);
    void FitCamera();
    void PlaceFigure();
    void BeginShow(float delay);
    bool ShiftsModelItself() const;

    // view/avatar_view_animation.cpp
    std::span<const char* const> GetPoses() const;
    void Animate(float seconds);
    void UpdatePose();
    void UpdateFace(float seconds);
    void RunEventsBetween(float from, float to);
    void RunEventText(std::string_view text);
    void RunEffectEvent(EventReader& reader);
    void RunHideBoneEvent(EventReader& reader);
    void RunTextureEvent(EventReader& reader);
    void RunPlayIfEvent(EventReader& reader);
    void SwapTexture(std::string_view material, std::string_view image);

    // The place on the screen
    Vec2 m_centre;
    Vec2 m_size;
    float m_radius = 0;
    float m_viewScale;

    // The camera and the mouse
    OrbitCamera m_camera;
    bool m_autoReturn;
    uint32_t m_flags = AvatarFlag::kDefault;
    bool m_leftHeld = false, m_rightHeld = false; ///< The button went down inside the view.
    bool m_clicked = false;
    bool m_turned = false;
    float m_notedYaw = 0;
    float m_turnCheckSeconds = 0;

    // The figure: a character or an item
    AvatarKind m_kind = AvatarKind::Character;
    ItemTypeId m_characterId = 0;
    std::unique_ptr<CCharacterModel> m_character;
    ModelRef m_item;
    Matrix43 m_world;
    VLight m_light{VLightKind::Directional};
    float m_alpha = 0;

    // Its animation
    const VMotion* m_animation = nullptr;
    VModel* m_timeline = nullptr; ///< The item itself, or one of the character's motion sets.
    float m_time = 0;
    float m_startDelay = 0;
    float m_firstEnd = 0;
    size_t m_nextPose = 0;
    int m_playIfDepth = 0;
    std::optional<float> m_faceSeconds; ///< How long an expression has been showing.

    TextureSwapCache m_textureSwaps;
    std::unique_ptr<AvatarEffects> m_effects;
};
