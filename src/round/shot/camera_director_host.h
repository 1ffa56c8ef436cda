// What the round's camera director asks of the game around it: the view keys, the main view, the course, the club,
// the caddie, the sound and the camera sets. The director asks only through this, so that a test gives it a world of
// its own; `CAppCameraDirectorHost` answers from the input map, the main view, the collision world, the club set, the
// world scene, the sound table and the resource manager.
#pragma once

#include "task/app_services.h"

#include "base/math/matrix43.h"
#include "round/sim/round_world.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// The view keys of one frame.
struct CameraViewKeys {
    bool upHeld = false;     ///< "상"
    bool downHeld = false;   ///< "하"
    bool leftHeld = false;   ///< "좌"
    bool rightHeld = false;  ///< "우"
    bool shiftHeld = false;  ///< Either shift key.
    bool anyPressed = false; ///< One of the four went down this frame.
};

/// One motion of a camera set: its span on the set's timeline, the frame that it animates and the motion after it.
struct CameraMotion {
    std::string name;
    float start = 0;
    float end = 0;
    std::string frame; ///< Empty: the set's root.
    std::string next;  ///< Empty: the chain ends.
};

/// A model whose animated frame is a camera.
class ICameraSet {
public:
    virtual ~ICameraSet() = default;
    /// Null for a name the set does not have.
    virtual const CameraMotion* FindMotion(std::string_view name) const = 0;
    /// The world matrix of the motion's frame (or of the root) at a time of the timeline.
    virtual Matrix43 Pose(const CameraMotion& motion, float time) = 0;
};

/// Where the caddie stands, for the caddie view.
struct CaddieSight {
    Vec3 position;
    std::optional<Vec3> head; ///< Its frame "Head", if it has one.
};

class ICameraDirectorHost {
public:
    virtual ~ICameraDirectorHost() = default;

    virtual CameraViewKeys ReadViewKeys() const = 0;
    /// Radians, to the main view.
    virtual void SetFieldOfView(float angle) = 0;
    /// Whether the sphere reaches the outer side of any plane of the main view's frustum.
    virtual bool IsLeavingView(const Vec3& centre, float radius) const = 0;

    /// The height that an eye at the point must keep above the ground.
    virtual float GetClearHeight(const Vec3& point, float clearance) = 0;
    virtual int CountObjectContacts() const = 0;
    virtual uint8_t GetLie(const Vec3& point) = 0;
    virtual bool IsPutter() const = 0;
    virtual bool IsWood() const = 0;

    /// Null when the world scene has no caddie model.
    virtual std::optional<CaddieSight> FindCaddie() const = 0;
    /// Whether the caddie answers that it follows the ball.
    virtual bool CaddieFollows() = 0;
    /// In a tournament mode, whether another client's player shoots.
    virtual bool IsOthersTournamentShot() const = 0;

    // The rushing wind and the pass-by cues.
    virtual void PlayCue(std::string_view name, const Vec3* offset, int mode, std::string_view tag, float volume,
                         float range) = 0;
    virtual void StopCue(std::string_view tag) = 0;
    virtual bool IsCuePlaying(std::string_view tag) const = 0;
    virtual void SetCueVolume(std::string_view tag, float volume) = 0;

    // Camera sets.
    /// The character id of a player slot's equipment; 0 when unknown.
    virtual uint32_t SlotCharacterId(uint8_t slot) const = 0;
    /// The model name of a character of the tables; empty when unknown.
    virtual std::string CharacterModelName(uint32_t characterId) const = 0;
    /// Null when the file does not load.
    virtual std::unique_ptr<ICameraSet> LoadCameraSet(std::string_view fileName) = 0;
};

/// The game's answers, about `round` and its world.
class CAppCameraDirectorHost : public ICameraDirectorHost, private HeldRound {
public:
    /// Reads the keys and plays the cues with the services given, if any.
    explicit CAppCameraDirectorHost(RoundDocument& round, const AppServices& services = {}) : m_services(services)
    {
        TakeRound(round);
    }

    CameraViewKeys ReadViewKeys() const override;
    void SetFieldOfView(float angle) override;
    bool IsLeavingView(const Vec3& centre, float radius) const override;
    float GetClearHeight(const Vec3& point, float clearance) override;
    int CountObjectContacts() const override;
    uint8_t GetLie(const Vec3& point) override;
    bool IsPutter() const override;
    bool IsWood() const override;
    std::optional<CaddieSight> FindCaddie() const override;
    bool CaddieFollows() override;
    bool IsOthersTournamentShot() const override;
    void PlayCue(std::string_view name, const Vec3* offset, int mode, std::string_view tag, float volume,
                 float range) override;
    void StopCue(std::string_view tag) override;
    bool IsCuePlaying(std::string_view tag) const override;
    void SetCueVolume(std::string_view tag, float volume) override;
    uint32_t SlotCharacterId(uint8_t slot) const override;
    std::string CharacterModelName(uint32_t characterId) const override;
    std::unique_ptr<ICameraSet> LoadCameraSet(std::string_view fileName) override;

private:
    AppServices m_services;
};
