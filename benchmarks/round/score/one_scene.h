// The score boards' benchmarks each build a whole screen on the process's one video device. Two such rigs alive at
// once share that device and its resources: the later one's frames are drawn into the earlier one's, and their ends
// at exit release each other's resources. So the program holds one scene at a time, and asking for a scene of another
// kind ends the one before.
#pragma once

#include <cstdlib>
#include <memory>

struct HeldScene {
    const void* kind = nullptr;
    std::shared_ptr<void> scene;
};

/// Never destroyed itself: a scene ends at exit before what its rig made on the way, see OneScene.
inline HeldScene& CurrentScene()
{
    static HeldScene& held = *new HeldScene;
    return held;
}

/// The scene of this kind, made when the one held is of another kind.
template <class Scene>
Scene& OneScene()
{
    static const char kind = 0;
    HeldScene& held = CurrentScene();
    if (held.kind != &kind) {
        held.kind = nullptr;
        held.scene.reset(); // the rig before goes first
        held.scene = std::make_shared<Scene>();
        held.kind = &kind;
        // Exit runs its handlers in the reverse order of their registration: registered after the rig was made, this
        // ends it while the files and devices that it opened still stand.
        std::atexit([] { CurrentScene().scene.reset(); });
    }
    return *static_cast<Scene*>(held.scene.get());
}
