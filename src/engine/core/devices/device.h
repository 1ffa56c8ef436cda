// What all devices of the plug-in have in common.
#pragma once

#include <string_view>

class VDevice {
public:
    VDevice() = default;
    VDevice(const VDevice&) = delete;
    VDevice& operator=(const VDevice&) = delete;
    virtual ~VDevice() = default;

    virtual std::string_view GetName() const = 0;
};
