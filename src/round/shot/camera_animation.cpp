// The camera animations of poses and ceremonies: a motion of a camera set whose animated frame is the camera, chained
// to the motions after it by name.
#include "round/shot/camera_director.h"

#include "base/format.h"
#include "gamedata/basics/game_mode.h"
#include "round/data/round_document.h"

#include <algorithm>

namespace {

constexpr float kShortestMotion = 0.00001f;
constexpr float kLongestWait = 10.0f;
/// Content may chain motions in a circle; no pose waits for more links than this.
constexpr int kMostLinks = 256;
constexpr uint32_t kSerialMask = 0x3FFFFFF;
constexpr uint32_t kMaleDefaultSerial = 4;

int RoomEntries(const RoundDocument& round)
{
    return std::min<int>(round.playerCount, static_cast<int>(round.players.size()));
}

bool HasLeft(const RoundDocument& round, int slot)
{
    return slot < static_cast<int>(round.players.size()) && round.players[slot].HasLeft();
}

} // namespace

// Gives each distinct character one entry: for slots with characters A, A and B, entries 0 and 1
// hold A and B. An entry's index is therefore no player slot, and lookups go by id. Calling it
// again keeps what is loaded.
void CCameraDirector::LoadCharacterCameras()
{
    const int entries = std::min<int>(RoomEntries(m_round), static_cast<int>(m_characterCameras.size()));
    for (int slot = 0; slot < RoomEntries(m_round); ++slot) {
        if (HasLeft(m_round, slot))
            continue;
        const uint32_t id = m_host.SlotCharacterId(static_cast<uint8_t>(slot));
        const bool known = std::any_of(m_characterCameras.begin(), m_characterCameras.end(),
                                       [id](const CharacterCamera& entry) { return entry.characterId == id; });
        if (known || id == 0)
            continue;
        for (int j = 0; j < entries; ++j) {
            CharacterCamera& entry = m_characterCameras[j];
            if (entry.characterId != 0 || HasLeft(m_round, j))
                continue;
            // Claimed before the load, so a character whose files fail to load is not tried again
            // on the next call.
            entry.characterId = id;
            const std::string model = m_host.CharacterModelName(id);
            if (!model.empty())
                entry.set = m_host.LoadCameraSet(FormatText("%s_cam.apet", model));
            // Reached without a model name or when the character's own set did not load. The
            // choice uses the id's low 26 bits: 0x4000004 leaves 4 and takes the first file.
            if (!entry.set)
                entry.set = m_host.LoadCameraSet((id & kSerialMask) == kMaleDefaultSerial ? "m_def_cam.apet"
                                                                                          : "f_def_cam.apet");
            break;
        }
    }
}

ICameraSet* CCameraDirector::FindCharacterCamera(uint32_t characterId) const
{
    const int entries = std::min<int>(RoomEntries(m_round), static_cast<int>(m_characterCameras.size()));
    for (int j = 0; j < entries; ++j) {
        if (m_characterCameras[j].characterId == characterId)
            return m_characterCameras[j].set.get();
    }
    return nullptr;
}

// Starts a named motion and returns how long to wait for it: -1 without a motion, else the summed
// length of the chain. The animation stays active even at -1, so Update then leaves the camera as
// it stands.
float CCameraDirector::RankCamera(int source, std::string_view motionName, const Vec3& offset)
{
    randomView = false;
    m_animActive = true;
    m_animOffset = offset;

    ICameraSet* set = nullptr;
    if (source == 0) {
        set = FindCharacterCamera(m_host.SlotCharacterId(m_round.currentSlot));
    } else if (source == 1) {
        if (!m_rankCameraTried) {
            // Set before the load, so neither a failed load nor a game mode without a set is tried
            // again.
            m_rankCameraTried = true;
            const GameMode gameMode = m_round.gameMode;
            if (gameMode == GameMode::Stroke || gameMode == GameMode::Ladder || gameMode == GameMode::ZelBattle)
                m_rankCamera = m_host.LoadCameraSet("rank_stroke.apet");
            else if (gameMode == GameMode::Match)
                m_rankCamera = m_host.LoadCameraSet("rank_match.apet");
        }
        set = m_rankCamera.get();
    }
    m_animSet = set;
    m_animMotion = set ? set->FindMotion(motionName) : nullptr;
    ResetModeClock();
    if (!m_animMotion)
        return -1;

    // Has to follow ResetModeClock, which zeroes the camera time.
    m_cameraTime = m_animMotion->start;
    float length = m_animMotion->end - m_animMotion->start;
    std::string_view next = m_animMotion->next;
    for (int link = 0; link < kMostLinks && !next.empty(); ++link) {
        const CameraMotion* chained = set->FindMotion(next);
        if (!chained || chained->end - chained->start < kShortestMotion)
            break;
        length += chained->end - chained->start;
        // Motions of 4, 3 and 5 seconds add up to 12 and return 10.
        if (length > kLongestWait)
            return kLongestWait;
        next = chained->next;
    }
    return length;
}

// Needs a current motion, which Update checks. A call moves on by one link at most, however long
// the frame was.
void CCameraDirector::StepAnimation(bool& posed, Vec3& animatedUp)
{
    if (m_cameraTime > m_animMotion->end) {
        // The time past the end carries over: 2.1 in a motion ending at 2.0, followed by one
        // starting at 0.5, goes on at 0.6.
        m_cameraTime -= m_animMotion->end;
        const CameraMotion* next = m_animMotion->next.empty() ? nullptr : m_animSet->FindMotion(m_animMotion->next);
        m_animMotion = next;
        if (!next) {
            // The chain has ended: posed stays false, and eye and target keep the last pose.
            m_cameraTime = 0;
            return;
        }
        if (next->end - next->start < kShortestMotion)
            m_cameraTime = next->start;
        else
            m_cameraTime += next->start;
    }
    // The node's axes turn into the world's y-up ones by -90 degrees about x: forward is -y, up is z.
    const Matrix43 node = m_animSet->Pose(*m_animMotion, m_cameraTime);
    m_eye = node.translation + m_animOffset;
    m_target = m_eye - node.yAxis.Normalized();
    // Handed back to Update, which puts it into the scene camera after HandleKeys; eye and target
    // alone would lose the roll.
    animatedUp = node.zAxis.Normalized();
    posed = true;
}
