// What tasks and the screens' services ask of the world scene, the swing view and the effects, which lie above them.
#pragma once

class VRenderView;

/// The defaults are those of a program with none of the three.
class ITaskScene {
public:
    virtual ~ITaskScene() = default;

    virtual void UpdateWorld(float /*seconds*/) {}
    virtual void RenderWorld(VRenderView&) {}

    /// While the swing view is on, the world is neither updated nor drawn, and the one-line board is hidden.
    virtual bool IsSwingViewOn() const { return false; }
    virtual void EndSwingView() {}

    /// A task's actors are gone, and with them whatever listened to the effects.
    virtual void OnActorsDeleted() {}
};

/// The scene is borrowed; null removes it.
void InstallTaskScene(ITaskScene* scene);
/// The installed scene, or one that does nothing.
ITaskScene& GetTaskScene();
