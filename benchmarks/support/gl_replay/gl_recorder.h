// Records the OpenGL calls of one frame and plays them again with nothing in between: the same vertices, textures,
// programs and blend states, as the driver alone would take them. The device makes every call through libepoxy's
// pointers, so the recorder stands in for them while it records; a recording plays against the objects that the device
// made, in its context.
#pragma once

#include <functional>
#include <vector>

struct GlFrameRecording {
    std::vector<std::function<void()>> calls;
    /// False after a call that made, filled or deleted an object, which a recording cannot repeat.
    bool repeatable = true;
    int draws = 0;

    void Play() const;
};

/// Records from its making until Finish. One at a time, on the thread of the current context.
class GlRecorder {
public:
    GlRecorder();
    ~GlRecorder() { Stop(); }
    GlRecorder(const GlRecorder&) = delete;
    GlRecorder& operator=(const GlRecorder&) = delete;

    GlFrameRecording Finish();

private:
    void Stop();
};
