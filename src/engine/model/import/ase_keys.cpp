// Tracks and keys: each object gathers its keys as samples by time, from which its frame's tracks are made.
#include "engine/model/import/ase_importer.h"

#include <algorithm>
#include <cmath>

namespace {

/// Keys closer to time 0 than this are the first of their track.
constexpr float kStartTolerance = 0.00001f;

/// The turn `q` on top of `a`.
VQuaternion Compose(const VQuaternion& a, const VQuaternion& q)
{
    return {a.w * q.x + a.x * q.w + a.y * q.z - a.z * q.y, a.w * q.y - a.x * q.z + a.y * q.w + a.z * q.x,
            a.w * q.z + a.x * q.y - a.y * q.x + a.z * q.w, a.w * q.w - a.x * q.x - a.y * q.y - a.z * q.z};
}

/// Normalised, or as it was when it has no length to scale.
VQuaternion Normalized(VQuaternion q)
{
    if (VQuaternion::Dot(q, q) > 0.0f)
        q.Normalize();
    return q;
}

} // namespace

void VAseImporter::StartTrack()
{
    if (m_selection == VImportSelection::NoAnimation)
        return;
    VAseNode* node = Node();
    if (node && node->samples.empty())
        node->samples.push_back({});
}

VKeySample& VAseImporter::SampleAt(VAseNode& node, float time)
{
    std::vector<VKeySample>& samples = node.samples;
    auto at = std::lower_bound(samples.begin(), samples.end(), time,
                               [](const VKeySample& sample, float t) { return sample.time < t; });
    if (at != samples.end() && at->time == time)
        return *at;
    return *samples.insert(at, VKeySample{time, {}, {}});
}

void VAseImporter::ReadKey(int code)
{
    VAseNode* node = Node();
    if (m_selection == VImportSelection::NoAnimation || !node || m_scratchName != node->name)
        return;
    if (node->samples.empty()) {
        Fail("a key comes before its track");
        return;
    }

    const float ticks = static_cast<float>(m_stream->ReadInt());
    if (!m_model.m_firstKeyTick || *m_model.m_firstKeyTick > ticks)
        m_model.m_firstKeyTick = ticks;
    const float time = ticks / (m_model.m_ticksPerFrame * m_model.m_frameSpeed);
    if (!std::isfinite(time)) {
        Fail("a key's time cannot be worked out");
        return;
    }
    VKeySample& sample = SampleAt(*node, time);

    switch (code) {
    case AseCode("*CONTROL_POS_KEY"):
    case AseCode("*CONTROL_BEZIER_POS_KEY"):
    case AseCode("*CONTROL_POS_SAMPLE"): sample.position = ReadSwapped(); break;
    default: {
        const Vec3 axis = ReadSwapped();
        const float angle = m_stream->ReadFloat();
        VQuaternion rotation = Normalized(VQuaternion::FromAxisAngle(axis, -angle));
        if (code != AseCode("*CONTROL_ROT_KEY")) {
            // A relative key turns on from the keys before it. The first of a track is taken as it stands.
            VKeySample& head = node->samples.front();
            if (std::fabs(time) >= kStartTolerance) {
                if (head.rotation)
                    rotation = Normalized(Compose(m_accumulated, rotation));
                else
                    head.rotation = rotation;
            }
            m_accumulated = rotation;
        }
        sample.rotation = rotation;
        break;
    }
    }
    m_model.SetTimelineLength(std::max(m_model.TimelineLength(), time));
}
