// A screen "PAGE" made of the given items, with an image pack "SKIN" in plain colours, that notes down its events.
#pragma once

#include "base/color.h"
#include "support/ui/ui_rig.h"

#include <gtest/gtest.h>

#include <utility>

/// An <item>. `params` are "name=value" pairs separated by ";".
std::string Item(std::string_view type, std::string_view name, std::string_view rect, std::string_view params = {},
                 std::string_view caption = {}, std::string_view id = "SKIN");

class ControlsRig : public UiRig {
public:
    // The pack's images: "red", "green" and "blue" are 40 x 30 and "arrow" 16 x 16; the thumb is 10 wide with caps
    // of 4. The frame "BOX" has pieces of 16 x 16, and a second layer that is a bottom row 20 pixels above the frame's
    // end.
    static constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00;
    static constexpr uint32_t kCorner = 0x204080, kEdge = 0x6080C0, kCentre = 0xC8C8C8, kOverlay = 0x808000;
    /// "tall.tga" and "other.tga" are 100 x 400: red above this row and green from it on.
    static constexpr int kTallImageSplit = 200;

    explicit ControlsRig(std::string_view items, std::string_view otherElements = {});

    /// Builds the page. Rows added to Receiver() before this hide the rig's own.
    void Open() { Show("PAGE", &m_receiver); }
    FrEventHandler& Receiver() { return m_receiver; }
    /// The mouse and text events since the last call, as "name:press name:click".
    std::string TakeEvents() { return std::exchange(m_events, {}); }

    /// A click that cannot count as the second half of a double click.
    void ClickAfresh(Vec2 point);

private:
    FrEventHandler m_receiver;
    std::string m_events;
};
