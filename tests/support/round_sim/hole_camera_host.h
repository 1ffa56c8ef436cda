// The camera director's questions about the course answered by a collision world of the caller's, with the club a
// putter or a wood as the caller says, no view keys and no sound. The target that includes this links round_shot.
#pragma once

#include "round/shot/camera_director_host.h"
#include "round/sim/course_collision.h"

class HoleCameraHost : public CAppCameraDirectorHost {
public:
    HoleCameraHost(RoundDocument& round, CCourseCollision& world) : CAppCameraDirectorHost(round), m_world(world) {}

    float GetClearHeight(const Vec3& p, float clearance) override
    {
        return m_world.GetClearHeight(p.x, p.y, p.z, clearance);
    }
    int CountObjectContacts() const override { return m_world.CountObjectContacts(); }
    uint8_t GetLie(const Vec3& point) override { return m_world.GetLie(point); }
    bool IsPutter() const override { return putter; }
    bool IsWood() const override { return !putter; }
    CameraViewKeys ReadViewKeys() const override { return {}; }
    void PlayCue(std::string_view, const Vec3*, int, std::string_view, float, float) override {}
    void StopCue(std::string_view) override {}
    bool IsCuePlaying(std::string_view) const override { return true; }
    void SetCueVolume(std::string_view, float) override {}

    bool putter = false;

private:
    CCourseCollision& m_world;
};
