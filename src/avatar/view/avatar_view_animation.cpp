// CAvatarView: the figure's animations, their events, and its face.
#include "app/sound/wave_sound_table.h"
#include "avatar/avatar_view.h"
#include "avatar/character_model.h"
#include "avatar/events/motion_events.h"
#include "avatar/view/avatar_effects.h"
#include "avatar/view/repertoire.h"
#include "base/format.h"
#include "base/text.h"
#include "engine/model/model.h"

#include <algorithm>

namespace {

constexpr float kClubSetLean = Radians(-15);
constexpr float kExpressionSeconds = 2;
constexpr std::string_view kFaceMaterial = "face";
/// Animations that start each other on their first frames would never end.
constexpr int kMaxPlayIfDepth = 2;

// *snd("cue")
void RunSoundEvent(EventReader& reader)
{
    if (const std::string_view cue = reader.NextArgument(); !cue.empty())
        PlayCue(cue);
}

} // namespace

// Empty once an animation has ended with nothing to follow it, although its last pose still shows.
std::string_view CAvatarView::GetAnimationName() const
{
    return m_animation ? std::string_view(m_animation->name) : std::string_view();
}

// Effects and hidden frames are reset before the name is looked up, so an unknown name changes
// them too. The running animation and its clock stay untouched in that case.
bool CAvatarView::PlayAnimation(std::string_view name, bool keepEffects, float startOffset)
{
    VModel* model = GetModel();
    if (!model)
        return false;
    if (!keepEffects) {
        // Clearing takes the effects of all groups. Those attached to the model's boxes do not
        // belong to an animation, so they are started anew.
        m_effects->Clear();
        AttachNodeEffects();
    }
    // Takes back what *hidebone events of an earlier animation have hidden.
    if (m_character)
        m_character->SetHidden(false);
    else
        model->RootFrame()->SetFlagRecursive(true, false);

    const VMotion* animation = m_character ? m_character->FindMotion(name, true) : model->FindMotion(name);
    if (!animation)
        return false;
    m_animation = animation;
    // Notes and poses are both read from the model that holds the motion, which for a character
    // need not be the body. It has to be set together with m_animation.
    m_timeline = m_character ? m_character->GetLastMotionSet() : model;
    // The offset carries over time that the previous animation ran past its end: 0.04 seconds too
    // far there begin this one 0.04 seconds in.
    m_time = std::min(animation->start + startOffset, animation->end);

    const int startFrame = NearestAnimationFrame(animation->start);
    // Runs after the fields are set, since guards compare against the current animation's name. A
    // note may start another animation through *playif; this loop then finishes the first one's
    // notes, and the pose below is that of whichever animation is current.
    for (const VMotionNote& note : m_timeline->FindKeyRange(startFrame, startFrame))
        RunEventText(note.text);
    UpdatePose();
    return true;
}

PoseCycle CAvatarView::GetPoses() const
{
    switch (m_kind) {
    case AvatarKind::Character: return CharacterPoses(ItemNumberOf(m_characterId));
    case AvatarKind::Caddie: return CaddiePoses();
    case AvatarKind::ClubSet: return ClubSetPoses();
    // Without poses PlayNextAnimation returns false and never divides by the size.
    default: return {};
    }
}

bool CAvatarView::PlayNextAnimation()
{
    const PoseCycle poses = GetPoses();
    // Tries each pose at most once, so missing animations cannot keep it here forever. The counter
    // runs on between calls: with 3 poses and a count of 5, pose 2 is tried and then pose 0.
    for (size_t tries = 0; tries < poses.size(); ++tries)
        if (PlayAnimation(poses[m_nextPose++ % poses.size()]))
            return true;
    return false;
}

void CAvatarView::Animate(float seconds)
{
    if (m_animation) {
        // Must come before the clock moves and while the animation is still set, as the notes are
        // looked up in it.
        RunEventsBetween(m_time, m_time + seconds);
        m_time += seconds;
        if (const float overrun = m_time - m_animation->end; overrun > 0) {
            // Effects run on into the following animation. PlayAnimation has then updated the pose
            // already.
            if (PlayAnimation(m_animation->next, true, overrun))
                return;
            // Nothing follows, and the last pose stays.
            m_time = m_animation->end;
            // A null animation stops the clock, while m_timeline and m_time remain, so UpdatePose
            // goes on showing the last pose.
            m_animation = nullptr;
        }
    }
    // Needed for a still figure too, because the light follows the camera.
    UpdatePose();
}

// Needs a loaded figure. One for which no animation was ever found has no timeline and is placed
// without a motion.
void CAvatarView::UpdatePose()
{
    // The light comes from above the viewer, and for things also from the left.
    const Matrix43 camera = m_camera.GetPlacement();
    m_light.vector = (camera.zAxis - camera.yAxis + (IsPerson() ? Vec3{} : camera.xAxis)).Normalized();

    const Matrix43 world =
        m_kind == AvatarKind::ClubSet ? Matrix43::Rotation(Axis::Z, kClubSetLean) * m_world : m_world;
    VModel& model = *GetModel();
    model.SetWorldMatrix(m_timeline ? &m_timeline->EvaluateMotion({}, m_time) : nullptr, world);
    model.UpdateTransforms(nullptr);
}

// Events

void CAvatarView::RunEventsBetween(float from, float to)
{
    // PlayAnimation has run those of the first frame.
    const int startFrame = NearestAnimationFrame(m_animation->start);
    for (const VMotionNote& note : NotesBetween(*m_timeline, *m_animation, from, to))
        if (note.firstFrame != startFrame)
            RunEventText(note.text);
}

void CAvatarView::RunEventText(std::string_view text)
{
    // The name is taken once, so guards further on in this text still refer to it even if a
    // *playif in between switches the animation.
    EventReader reader(text, GetAnimationName());
    // Unknown keywords need no handling: the search for the next "*" passes over their arguments.
    for (std::string_view keyword; !(keyword = reader.NextKeyword()).empty();) {
        if (keyword == "*fx(")
            RunEffectEvent(reader);
        else if (keyword == "*hidebone(")
            RunHideBoneEvent(reader);
        else if (keyword == "*snd(")
            RunSoundEvent(reader);
        else if (keyword == "*ptex(")
            RunTextureEvent(reader);
        else if (keyword == "*playif(")
            RunPlayIfEvent(reader);
    }
}

// *fx(["@motion"] "file" ["&part"...] "bone"...)
void CAvatarView::RunEffectEvent(EventReader& reader)
{
    // The calls follow the order of the arguments: guard and file, then conditions, then bones.
    const std::string_view file = reader.NextGuardedArgument();
    // An item wears nothing, so an effect with conditions never starts on one.
    const auto isWorn = [this](ItemTypeId id) { return m_character && m_character->HasPart(id); };
    if (file.empty() || !reader.ReadConditions(isWorn))
        return;

    FxAnchor anchor;
    size_t count = 0;
    // The count is tested first, so bones beyond the last slot are not read. An unknown bone still
    // uses up a slot, which stays empty.
    for (std::string_view bone; count < anchor.slots.size() && !(bone = reader.NextArgument()).empty();)
        anchor.slots[count++] = FindEffectSlot(*GetModel(), bone);
    if (count > 0)
        m_effects->Start(file, anchor, EffectGroup::Event);
}

// *hidebone("frame"...)
void CAvatarView::RunHideBoneEvent(EventReader& reader)
{
    for (std::string_view name; !(name = reader.NextArgument()).empty();) {
        VFrame* frame = GetModel()->FindFrame(name);
        if (!frame)
            continue;
        // Stays in force until the next call of PlayAnimation shows the frames again.
        frame->SetFlag(FrameFlag::kExcluded, true);
        if (VFrame* children = frame->FirstChild())
            children->SetFlagRecursive(true, true);
    }
}

// *ptex(["@motion"] "material" "image")
void CAvatarView::RunTextureEvent(EventReader& reader)
{
    const std::string_view material = reader.NextGuardedArgument();
    const std::string_view image = material.empty() ? material : reader.NextArgument();
    // While an expression set from outside is showing, the animation may not paint over it.
    if (!image.empty() && !m_faceSeconds)
        SwapTexture(material, image);
}

// *playif("mesh;mesh..." "animation")
void CAvatarView::RunPlayIfEvent(EventReader& reader)
{
    const std::vector<std::string_view> meshes = SplitText(reader.NextArgument(), ";");
    const std::string_view animation = reader.NextArgument();
    // Uses m_character unchecked, so the test below has to look at the character first.
    const auto isWorn = [this](std::string_view mesh) { return m_character->HasMesh(FormatText("%s.mpet", mesh)); };
    // One worn mesh of the list is enough. The depth grows only while a nested call is running: at
    // 0 and 1 another animation may start, at 2 it is refused.
    if (!m_character || m_playIfDepth >= kMaxPlayIfDepth || std::none_of(meshes.begin(), meshes.end(), isWorn))
        return;
    ++m_playIfDepth;
    PlayAnimation(animation);
    --m_playIfDepth;
}

// The face

void CAvatarView::SetFaceExpression(int expression, ItemTypeId characterId)
{
    // Without an image for this expression the current face and its timer stay as they are.
    const std::string_view image = FaceImage(ItemNumberOf(characterId), expression);
    if (image.empty() || !m_character)
        return;
    m_faceSeconds = 0.0f;
    SwapTexture(kFaceMaterial, image);
}

void CAvatarView::UpdateFace(float seconds)
{
    // No value means that no expression is showing. In steps of 0.5 seconds the fourth reaches
    // exactly 2 and keeps the face; the fifth brings back the plain one.
    if (!m_faceSeconds || (*m_faceSeconds += seconds) <= kExpressionSeconds)
        return;
    m_faceSeconds.reset();
    if (const std::string_view plain = FaceImage(ItemNumberOf(m_characterId), kPlainFace); !plain.empty())
        SwapTexture(kFaceMaterial, plain);
}

// Of a character only the skin is ever painted on, whatever the material's name.
void CAvatarView::SwapTexture(std::string_view material, std::string_view image)
{
    if (m_character) {
        // The material serves here only as part of the cache's key.
        m_textureSwaps.SwapTexture(*GetModel(), m_character->GetSkinTexture(), material, image);
        // The swap may have covered a worn part's skin image, which belongs on top.
        m_character->ApplySkinImage();
    } else {
        // Without a character there must be an item, so this may be called only after one is
        // loaded.
        m_textureSwaps.SwapMaterial(*m_item, material, image);
    }
}
