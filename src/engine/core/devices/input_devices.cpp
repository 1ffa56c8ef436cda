/*
 * Keeps the process-wide set of input device pointers, which is replaced as a whole, and passes
 * one frame stamp to the keyboard, mouse and text input in turn.
 */
#include "engine/core/devices/input_devices.h"

#include <initializer_list>

namespace {
VInputDevices g_devices;
}

void VInputDevices::Update(uint32_t frameStampMs) const
{
    for (VInputDevice* device : std::initializer_list<VInputDevice*>{keyboard, mouse, textInput})
        if (device)
            device->Update(frameStampMs);
}

const VInputDevices& InputDevices()
{
    return g_devices;
}

void SetInputDevices(const VInputDevices& devices)
{
    g_devices = devices;
}
