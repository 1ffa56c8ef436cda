// The roots of the engine's class tree: VObject for anything long-lived, VResource for what the resource manager makes.
#pragma once

class VResourceManager;

/// An object with an identity. Ids run from 0 and are never reused; a copy gets an id of its own.
class VObject {
public:
    using Hook = void (*)(VObject&);

    VObject();
    VObject(const VObject&) : VObject() {}
    VObject& operator=(const VObject&) { return *this; }
    virtual ~VObject();

    int ObjectId() const { return m_objectId; }
    static int LiveCount();

    /// Watchers of every construction and destruction. They see only the VObject part; null removes one.
    static void SetCreateHook(Hook hook);
    static void SetDestroyHook(Hook hook);

private:
    int m_objectId;
};

/// An object that reaches textures, files and the video device through the manager that made it.
class VResource : public VObject {
public:
    VResourceManager* Owner() const { return m_owner; }
    void SetOwner(VResourceManager* owner) { m_owner = owner; }

private:
    VResourceManager* m_owner = nullptr;
};
