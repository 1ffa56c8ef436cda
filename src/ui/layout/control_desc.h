// One item of a layout: which control to build, where, and with which settings.
#pragma once

#include "engine/core/draw2d/rect.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace pugi {
class xml_node;
}

enum class ControlKind {
    None,
    Form,
    Static,
    TextButton,
    Edit,
    ComboBox,
    Button,
    Frame,
    Resource,
    Bitmap,
    Area,
    ListBox,
    GaugeBar,
    GaugeBarEx,
    Viewer,
};

struct FrControlDesc {
    ControlKind kind = ControlKind::None;
    std::string id;      ///< the library element that the control draws from, mostly an image pack
    std::string name;    ///< what event rows call it
    std::string caption; ///< already translated
    std::map<std::string, std::string, std::less<>> params; ///< no value is empty
    int flag = 0;
    int16_t left = 0; ///< the four edges, relative to the parent
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;

    static FrControlDesc Read(pugi::xml_node item);

    Rect GetRect() const;

    // Each of these answers the fallback when the item does not have the key.
    bool HasParam(std::string_view key) const { return params.contains(key); }
    std::string_view GetParam(std::string_view key, std::string_view fallback = {}) const;
    /// A decimal number; 0 when the value is none.
    int GetInt(std::string_view key, int fallback = 0) const;
    /// Hexadecimal digits with or without "0x", as colours are written.
    uint32_t GetHex(std::string_view key, uint32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    /// Whether the value is "true", ignoring case.
    bool GetBool(std::string_view key, bool fallback = false) const;
};
