#include "round/course/wind_indicator.h"

#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "base/math/geometry.h"
#include "round/sim/ball_state.h"
#include "round/sim/wind.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 2 * kPi;

} // namespace

CWindIndicator::CWindIndicator(const CWind& wind, const CBallState& ball)
    : m_wind(wind), m_ball(ball), m_absoluteWinds(wind.AbsoluteWinds())
{
}

void CWindIndicator::Reset()
{
    spin = 0;
    yaw = 0;
}

void CWindIndicator::Update(float dt, const Vec3& cameraPosition, const Vec3& lookAxis)
{
    if (m_wind.AbsoluteWinds() != m_absoluteWinds) {
        m_absoluteWinds = m_wind.AbsoluteWinds();
        Reset();
    }
    if (m_wind.HasCannon()) {
        if (CWaveSoundTable* sounds = CWaveSoundTable::Find()) {
            const float distance = (m_wind.CannonTransform().translation - cameraPosition).Length();
            const float volume = std::max(1 - distance / kCueReach, 0.0f);
            for (const char* cue : {"레이져발사"_ko, "에너지집약"_ko}) {
                if (sounds->IsPlaying(cue))
                    sounds->SetSoundVolume(cue, volume);
            }
        }
    }

    referenceWind = m_wind.GetWindAt(m_ball.replayIndex >= 0 ? m_ball.position : cameraPosition);
    const float length = referenceWind.Length();
    if (length < kShownLength)
        return;
    spin += (2 * length - 1) * kPi * dt * 0.15f;
    if (spin > kTwoPi)
        spin -= kTwoPi;
    const float turn = WrapAngle(VSignedAngle2D(referenceWind, lookAxis) - yaw);
    if (std::fabs(turn) > kRestAngle)
        yaw = WrapAngle(yaw + std::clamp(turn, -kPi * dt, kPi * dt));
}
