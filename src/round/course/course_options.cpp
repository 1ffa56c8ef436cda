// What the hole's objects and areas carry besides their shapes: the options of an object model's frames, the sound
// sources and the effect slots, the terrain's nodes and its slope tint, and the look-ups by object.
#include "round/course/course_data.h"

#include "base/color.h"
#include "base/math/finite.h"
#include "base/scan.h"
#include "base/text.h"
#include "engine/core/render/scene_light.h"
#include "engine/model/model.h"
#include "particles/effect_instance.h"
#include "particles/emitter/particle_emitter.h"
#include "particles/fx_manager.h"
#include "particles/script/script_text.h"
#include "platform/log.h"
#include "round/sim/wind.h"

#include <cstdio>

namespace {

// Serves twice: as the per-component limit under which a triangle's cross product counts as zero,
// and as the limit on the unit normal's y under which a face counts as vertical.
constexpr float kFlatNormal = 0.00001f;
// Masks ANDed onto a 0xAARRGGBB colour: 0xFF808080 becomes 0xFF000080 under this one and
// 0xFF800000 under the next. Both keep the alpha byte.
constexpr uint32_t kKeepBlue = 0xFF0000FF;
constexpr uint32_t kKeepRed = 0xFFFF0000;
constexpr float kDegree = 3.14159265f / 180;

/// The text of the collision item that rides on the frame, and the item.
const VCollisionItem* ItemOn(const VModel& model, const VFrame& frame)
{
    // If several items ride on one frame, the first in the model's list wins.
    for (const VCollisionItem& item : model.CollisionItems()) {
        if (item.frame == &frame)
            return &item;
    }
    return nullptr;
}

// The view borrows the item's own text, so it must not outlive the model's collision items. A
// frame without an item gives an empty view.
std::string_view TextOf(const VModel& model, const VFrame& frame)
{
    const VCollisionItem* item = ItemOn(model, frame);
    return item ? std::string_view(item->box.extraText) : std::string_view();
}

/// "spr" or "seq" of an extension of at least three characters, else empty.
std::string_view EffectKind(std::string_view file)
{
    // Three characters after the last dot decide: "a.SPRX" counts as "spr", while "a.sp" is too
    // short and gives empty.
    const size_t dot = file.rfind('.');
    if (dot == std::string_view::npos || file.size() - dot - 1 < 3)
        return {};
    const std::string extension = ToLowerAscii(file.substr(dot + 1, 3));
    // The result views a string literal, not the local extension, so it stays valid after the
    // return.
    return extension == "spr" ? "spr" : extension == "seq" ? "seq" : std::string_view();
}

/// Hides the frames below this one: its children and all their descendants.
void HideBelow(VFrame& frame)
{
    // The call starts at the first child, so the frame itself keeps its flag and its own meshes.
    if (VFrame* child = frame.FirstChild())
        child->SetFlagRecursive(true, true);
}

VLight LightOf(const HoleLight& light)
{
    return {VLightKind::Directional, light.direction, light.diffuse, light.ambient, light.specular};
}

/// A sound's "%s %f %f": its name, how far it carries and how loud it is.
HoleSoundSource ReadSound(std::string_view text)
{
    // sscanf needs a terminated string and a view need not end in one, hence the copy. The width
    // 63 leaves room for the terminator in name. Fields that the text lacks keep the defaults of
    // HoleSoundSource.
    HoleSoundSource source;
    char name[64] = {};
    const std::string copy(text);
    std::sscanf(copy.c_str(), "%63s %f %f", name, &source.range, &source.level);
    source.name = name;
    // "%f" also reads "nan" and "inf". One such number silences the source by zeroing both fields,
    // so later distance and level sums stay finite.
    if (!AllFinite(source.range, source.level)) {
        Log("The sound \"%s\" carries %g units at the level %g: it is left silent", source.name, source.range,
            source.level);
        source.range = source.level = 0;
    }
    return source;
}

} // namespace

// Appends to the list that ApplyObjectOptions fills too; ClearOptions is what empties it, so a
// reload has to go through there first.
void CCourseData::LoadSoundAreas()
{
    for (const HoleArea& area : areas) {
        if (area.type != HoleArea::kSound)
            continue;
        HoleSoundSource source = ReadSound(area.name.View());
        // An area is aligned with the world's axes: a box from (0, 0, 0) to (10, 4, 6) gives the
        // half axes (5, 0, 0), (0, 2, 0), (0, 0, 3) and the centre (5, 2, 3).
        const Vec3 half = (area.box.max - area.box.min) * 0.5f;
        source.halfAxes = {Vec3{half.x, 0, 0}, Vec3{0, half.y, 0}, Vec3{0, 0, half.z}};
        source.centre = (area.box.min + area.box.max) * 0.5f;
        m_soundSources.push_back(std::move(source));
    }
}

// Tints by masking, so it cannot be undone from the colours that remain. A vertex shared by a
// triangle of each tint loses both and keeps its alpha alone, which shows as black.
void CCourseData::ApplySlopeTint()
{
    if (!m_terrainModel || !m_terrainModel->RootFrame())
        return;
    m_terrainModel->RootFrame()->ForEach([](VFrame& frame) {
        for (const auto& mesh : frame.meshes) {
            // Indices are used on baseColours below, so a mesh without exactly one colour per
            // vertex is passed over.
            if (mesh->baseColours.size() != mesh->VertexCount())
                continue;
            for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
                const std::array<uint16_t, 3> corners{mesh->indices[t], mesh->indices[t + 1], mesh->indices[t + 2]};
                // The corners go to world space first, since the slope that counts is that of the
                // terrain as it is placed.
                const Vec3 a = frame.world.TransformPoint(mesh->positions[corners[0]]);
                const Vec3 b = frame.world.TransformPoint(mesh->positions[corners[1]]);
                const Vec3 c = frame.world.TransformPoint(mesh->positions[corners[2]]);
                const Vec3 raw = Vec3::Cross(c - b, a - b);
                const bool degenerate =
                    std::abs(raw.x) < kFlatNormal && std::abs(raw.y) < kFlatNormal && std::abs(raw.z) < kFlatNormal;
                // A triangle without area has no direction to normalise. Its y is taken as 0, so
                // it gets the same mask as a vertical face.
                const float y = degenerate ? 0.0f : raw.Normalized().y;
                uint32_t keep = 0;
                // Any slope that faces upwards by 0.00001 or more keeps its colours. Below that
                // down to 0 the blue mask applies, and the red one as soon as y is negative,
                // however little.
                if (y >= 0 && std::abs(y) < kFlatNormal)
                    keep = kKeepBlue;
                else if (y < 0)
                    keep = kKeepRed;
                if (!keep)
                    continue;
                for (const uint16_t vertex : corners) {
                    mesh->baseColours[vertex] &= keep;
                    // The lit colours are a separate array that may be shorter than the base
                    // colours, so they are tested on their own.
                    if (vertex < mesh->litColours.size())
                        mesh->litColours[vertex] &= keep;
                }
            }
        }
    });
}

void CCourseData::ReadTerrainNodes()
{
    // Set before the early return, so that GetObjectWind gives the neutral 1 for a hole without a
    // terrain model.
    m_terrainWind = 1.0f;
    if (!m_terrainModel)
        return;
    if (const VFrame* centre = m_terrainModel->FindFrame("center"))
        ScanKeyValue(TextOf(*m_terrainModel, *centre), "*wind", "%f", &m_terrainWind);
    // The terrain is no entry of m_objects, so it goes into the list under the same special index
    // that GetObjectShade and GetObjectWind accept.
    if (m_terrainModel->FindFrame("npc"))
        m_npcList.push_back(kTerrainIndex);
}

// The object must already have its model, which is dereferenced at once. The frames' world
// matrices must be up to date too, because the sound boxes are placed with them.
void CCourseData::ApplyObjectOptions(Object& object, bool dayRound)
{
    VModel& model = *object.model;
    if (!model.RootFrame())
        return;
    model.RootFrame()->ForEach([&](VFrame& frame) {
        // Frame names match in any letter case, but the search for "*fx" in the text is
        // case-sensitive. The branches exclude one another, so a name that holds both "sound" and
        // "abv" is a sound.
        const std::string name = ToLowerAscii(frame.Name());
        const std::string_view text = TextOf(model, frame);
        if (name == "night_only") {
            if (dayRound)
                HideBelow(frame);
        } else if (name == "day_only") {
            if (!dayRound)
                HideBelow(frame);
        } else if (name == "center") {
            ScanKeyValue(text, "*wind", "%f", &object.windFactor);
            // "%d" needs an int while the field is a byte. The field is written only if the key
            // was found.
            int noCollision = 0;
            if (ScanKeyValue(text, "*nocol", "%d", &noCollision))
                object.noCollision = static_cast<uint8_t>(noCollision);
            if (Contains(text, "*nofog")) {
                // Walks from the root again, so the option covers the whole model and not just
                // what hangs below the centre frame.
                model.RootFrame()->ForEach([](VFrame& each) { each.ClearMeshStateBit(); });
            }
            // "*blend" asks for a blending that this renderer does not have.
        } else if (Contains(name, "sound")) {
            HoleSoundSource source = ReadSound(text);
            // The text and the box come from the same item: a sound frame without one has neither
            // a name nor a size of its own.
            const VCollisionItem* item = ItemOn(model, frame);
            const BoundingBox box = item ? item->box.bounds : BoundingBox{};
            const Vec3 half = (box.max - box.min) * 0.5f;
            // The box lies in the frame's space, so each half extent is carried along the matching
            // world axis and takes on its turn and scale: half.x = 2 along xAxis (0, 0, 3) gives
            // (0, 0, 6).
            source.halfAxes = {frame.world.xAxis * half.x, frame.world.yAxis * half.y, frame.world.zAxis * half.z};
            source.centre = frame.world.TransformPoint((box.min + box.max) * 0.5f);
            m_soundSources.push_back(std::move(source));
        } else if (Contains(name, "abv")) {
            // What the ball hits of a tree, never drawn; the collision world takes its meshes.
            frame.SetFlagRecursive(false, true);
        }

        // Reached whichever branch the frame took, so a centre or a sound frame can carry an
        // effect as well. The flag is read after the branches have run.
        const size_t fx = text.find("*fx");
        if (fx == std::string_view::npos || frame.HasFlag(FrameFlag::kExcluded))
            return;
        char key[64] = {}, file[64] = {}, mode[64] = {};
        const std::string from(text.substr(fx));
        // The mode may be missing: "*fx smoke.spr" gives two fields and passes. "*fx smoke.spr
        // tree" gives three and sends the effect to the frames below.
        if (std::sscanf(from.c_str(), "%63s %63s %63s", key, file, mode) < 2 || EffectKind(file).empty())
            return;
        if (ToLowerAscii(mode) == "tree") {
            // In this mode the frame that has the text gets no effect itself; one starts on every
            // frame that the walk from its first child visits.
            if (VFrame* child = frame.FirstChild())
                child->ForEach([&](const VFrame& below) { StartFrameEffect(object, below, file); });
        } else {
            StartFrameEffect(object, frame, file);
        }
    });
}

void CCourseData::StartFrameEffect(Object& object, const VFrame& frame, std::string_view file)
{
    CFxManager* effects = m_effects;
    if (!effects)
        return;
    ScriptVarTable variables = ScriptVarTable::InitScriptVars(nullptr);
    // Hands the object's scale to the script, measured on the x axis alone: an xAxis of (0, 0, 2)
    // gives 2.
    variables.Define("pet_scale", object.record.world.xAxis.Length());
    const FxHandle effect = effects->CreateEffect(FxAnchor::OnFrame(frame), file, false, &variables);
    // The handle is weak and does not keep the effect alive. It is stored so that ClearOptions can
    // stop the effect later.
    if (!effect.expired())
        object.effects.push_back(effect);
}

void CCourseData::LoadEffectSlots()
{
    CFxManager* effects = m_effects;
    const VLight light = LightOf(m_light);
    // The limit counts the slots made, not the areas looked at, so areas that are skipped use up
    // none of it.
    for (size_t index = 0; index < areas.size() && m_effectSlots.size() < kMaxEffectSlots; ++index) {
        const HoleArea& area = areas[index];
        if (area.type != HoleArea::kEffect)
            continue;
        std::string file;
        Vec3 angles;
        if (!ScanKeyValue(area.name.View(), "*fx", "%s %f %f %f", &file, &angles.x, &angles.y, &angles.z))
            continue;
        // The wind cannon's charge is the wind's.
        if (ToLowerAscii(file) == "sorvelcannon.seq")
            continue;
        HoleEffectSlot slot;
        // The index into areas, not into m_effectSlots; the two differ as soon as one area has
        // been skipped.
        slot.area = int(index);
        // The text gives degrees: 90 becomes about 1.5708. The matrix holds the turn alone, since
        // the place is kept in slot.position.
        VOrientation::SetEuler(slot.rotation, angles * kDegree);
        slot.rotation.translation = {};
        *slot.position = (area.box.min + area.box.max) * 0.5f;
        if (!effects)
            continue;
        FxAnchor anchor;
        // The anchor gets the position's pointer and not its value, so the point has to be filled
        // in before the effect is created.
        anchor.slots[0].point = slot.position;
        const FxHandle effect = effects->CreateEffect(anchor, file, false);
        const std::shared_ptr<FxObject> made = effect.lock();
        const std::string_view kind = EffectKind(file);
        if (!made || kind.empty())
            continue;
        // One of the two handles is set and the other stays empty. ClearOptions and UpdateObjects
        // therefore go through both without asking for the kind.
        if (kind == "spr") {
            slot.sprite = effect;
            if (auto* sprite = dynamic_cast<CParticleEmitter*>(made.get()))
                sprite->SetLighting(light);
        } else {
            slot.sequence = effect;
            if (auto* sequence = dynamic_cast<CEffectInstance*>(made.get()))
                sequence->SetLighting(light);
        }
        m_effectSlots.push_back(std::move(slot));
    }
}

// The effects are stopped before the lists are cleared, because the lists hold the handles needed
// to stop them. The lists are emptied even when there is no effect manager.
void CCourseData::ClearOptions()
{
    if (CFxManager* effects = m_effects) {
        for (const HoleEffectSlot& slot : m_effectSlots) {
            effects->Particles().Stop(slot.sprite);
            effects->Particles().Stop(slot.sequence);
        }
        for (const Object& object : m_objects) {
            for (const FxHandle& effect : object.effects)
                effects->Particles().Stop(effect);
        }
    }
    m_effectSlots.clear();
    m_soundSources.clear();
    m_npcList.clear();
    m_terrainWind = 1.0f;
}

// An empty name stands for the terrain; its model name is not compared here. Names must match
// exactly, and of objects with the same model the first is returned. The pointer leads into
// m_objects and is valid only until that list changes.
const HoleObjectRecord* CCourseData::FindObject(std::string_view name) const
{
    if (name.empty())
        return &m_terrain;
    for (const Object& object : m_objects) {
        if (object.record.modelName.View() == name)
            return &object.record;
    }
    return nullptr;
}

// An index outside the list gives 0 here, whereas GetObjectWind answers such an index with the
// neutral 1.
uint8_t CCourseData::GetObjectShade(int index) const
{
    if (index == kTerrainIndex)
        return 255;
    return index >= 0 && size_t(index) < m_objects.size() ? m_objects[size_t(index)].shade : 0;
}

float CCourseData::GetObjectWind(int index) const
{
    if (index == kTerrainIndex)
        return m_terrainWind;
    return index >= 0 && size_t(index) < m_objects.size() ? m_objects[size_t(index)].windFactor : 1.0f;
}

// The manager gets one wind for everything, then the effects in the slots get the wind at their
// own position. The effects on object frames are not visited here and have just the common one.
void CCourseData::UpdateObjects(const CWind& wind)
{
    CFxManager* effects = m_effects;
    if (!effects)
        return;
    effects->SetWind(wind.GetVector());
    for (const HoleEffectSlot& slot : m_effectSlots) {
        // An effect may have ended by itself. Its lock is then empty and the slot is passed over
        // but stays in the list; a lock that succeeds keeps the effect alive during the call.
        if (const std::shared_ptr<FxObject> sprite = slot.sprite.lock()) {
            if (auto* emitter = dynamic_cast<CParticleEmitter*>(sprite.get()))
                emitter->SetWind(wind.GetWindAt(sprite->position));
        }
        if (const std::shared_ptr<FxObject> sequence = slot.sequence.lock()) {
            if (auto* instance = dynamic_cast<CEffectInstance*>(sequence.get()))
                instance->SetWind(wind.GetWindAt(sequence->position));
        }
    }
}

// Works on the stored light, so calls multiply: a factor of 0.5 given twice leaves about a
// quarter. Outside the scene the new light just waits in m_light, where EnterScene picks it up.
void CCourseData::ScaleLight(float factor)
{
    m_light.diffuse = ScaleColor(m_light.diffuse, factor);
    m_light.ambient = ScaleColor(m_light.ambient, factor);
    m_light.specular = ScaleColor(m_light.specular, factor);
    if (!m_inScene)
        return;
    ::SceneLight() = SunLight();
    RelightModels();
}

// Reads the scene's light, not m_light, so the scene's light has to be written first, as
// ScaleLight does.
void CCourseData::RelightModels()
{
    const VLight& sun = ::SceneLight();
    if (m_terrainModel)
        m_terrainModel->ApplyLight(sun);
    for (const Object& object : m_objects) {
        if (object.model)
            object.model->ApplyLight(sun);
    }
}
