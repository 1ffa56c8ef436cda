/*
 * Starts particle effects on a model's frames and remembers the group of each, so that one group
 * can be stopped while the others run on. Stopped and cleared effects keep their entries until a
 * later start finds their handles expired.
 */
#include "avatar/view/avatar_effects.h"

#include "engine/model/model.h"

FxAnchor::Slot FindEffectSlot(const VModel& model, std::string_view name)
{
    if (const VFrame* frame = model.FindFrame(name))
        return FxAnchor::Slot::OnFrame(*frame);
    const VCollisionItem* item = model.FindCollisionItem(name);
    // The box's centre goes along as an offset from its frame; a box without a frame has nothing
    // to follow.
    return item && item->frame ? FxAnchor::Slot::OnFrame(*item->frame, item->box.centre) : FxAnchor::Slot();
}

void AvatarEffects::SetScreenPoint(Vec2 point)
{
    m_screenPoint = point;
    m_particles.SetScreenPoint(point);
}

void AvatarEffects::Start(std::string_view file, FxAnchor anchor, EffectGroup group)
{
    std::erase_if(m_running, [](const Running& running) { return running.effect.expired(); });
    // Replaces whatever screen point the caller had set.
    anchor.screenPoint = m_screenPoint;
    m_running.push_back({m_particles.Play(anchor, file), group});
}

void AvatarEffects::Remove(EffectGroup group)
{
    for (const Running& running : m_running)
        if (running.group == group)
            m_particles.Stop(running.effect);
}

void AvatarEffects::Clear()
{
    m_particles.Remove(false);
}

void AvatarEffects::Update(float seconds)
{
    m_particles.OnPreUpdate();
    // The particles count in milliseconds: 0.5 seconds become 500.
    m_particles.Update(seconds * 1000);
}
