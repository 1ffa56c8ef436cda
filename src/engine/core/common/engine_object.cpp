/*
 * Numbers and counts engine objects and reports their creation and destruction to optional hooks.
 * The counters and hooks are process-wide atomics, so threads may create objects at the same time.
 */
#include "engine/core/common/engine_object.h"

#include <atomic>

namespace {

std::atomic<int> nextObjectId;
std::atomic<int> liveObjects;
std::atomic<VObject::Hook> createHook;
std::atomic<VObject::Hook> destroyHook;

} // namespace

VObject::VObject() : m_objectId(nextObjectId++)
{
    ++liveObjects;
    // Read once into a local, so a hook removed by another thread between test and call cannot
    // turn into a null call.
    if (const Hook hook = createHook)
        hook(*this);
}

VObject::~VObject()
{
    // Derived parts are already destroyed here, and the object still counts as live while the hook
    // runs.
    if (const Hook hook = destroyHook)
        hook(*this);
    --liveObjects;
}

int VObject::LiveCount()
{
    return liveObjects;
}

void VObject::SetCreateHook(Hook hook)
{
    createHook = hook;
}

void VObject::SetDestroyHook(Hook hook)
{
    destroyHook = hook;
}
