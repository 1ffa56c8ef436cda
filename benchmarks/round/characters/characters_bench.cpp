// The frame of hole 1 with four golfers and what their stance costs in it: the sample course's first hole in the
// round's world scene with its sky and shadows, the sample's golfers at the tee, on a device that draws nothing and
// on the real device drawing off-screen.
#include "benchmarks/support/targets.h"
#include "engine/core/common/aim_matrix.h"
#include "gamedata/basics/item_id.h"
#include "round/characters/golf_player.h"
#include "round/data/round_messages.h"
#include "round/data/scene_camera.h"
#include "round/sim/ball_state.h"
#include "support/round_scene/hole_scene.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace {

/// Four of the sample's golfers, Finn and Mia by turns in their default clothes with the starter clubs, the first at
/// the ball on hole 1's tee, seen from behind the ball as the aim's camera sees him.
class GolfersOnHoleOne : public MeadowHoleScene {
public:
    static constexpr uint8_t kGolfers = 4;

    explicit GolfersOnHoleOne(RigVideo video = RigVideo::DrawsNothing)
        : MeadowHoleScene(VVertexProcessing::Hardware, video, Characters::kNone)
    {
        if (!installed || !loaded)
            throw std::runtime_error("hole 1 of the sample course did not load");
        CBallState& ball = CBallState::Instance();
        ball.position = Ground(kTee.x, kTee.z) + Vec3{0, ball.radius, 0};

        round.AllocPlayers(kGolfers);
        round.AllocHoles();
        round.playerCount = kGolfers;
        round.stateBits = RS_AIM;
        for (size_t slot = 0; slot < data.game.room.slots.size(); ++slot) {
            UserInfoRecord& seat = data.game.room.slots[slot];
            seat.character.characterId = CharacterId(uint32_t(slot % 2));
            seat.clubSet.clubSetId = kDefaultClubSetId;
            if (slot < m_outfits.size())
                m_outfits[slot] = CharacterEquip::FromRecord(seat.character);
        }
        round.slotEquip = [this](uint8_t slot) { return slot < m_outfits.size() ? &m_outfits[slot] : nullptr; };
        player.OnInit();
        player.OnLoad();
        player.OnMessage(MakeMessage<PM_PLAYER_TURN_SETUP>());
        if (!player.Model(0) || !player.Model(0)->GetModel())
            throw std::runtime_error("the sample's golfer did not load");

        const Matrix43 camera = VAimMatrix(ball.position + Vec3{-12, 4, 0}, ball.position + Vec3{0, 2, 0});
        SceneCamera() = camera;
        View().SetViewMatrix(camera);
        View().SetNearFar(2, 3000, true);
    }
    ~GolfersOnHoleOne()
    {
        player.OnRelease();
        SceneCamera() = {};
    }

    /// The golfers' clocks, the current one placed and posed, and the world scene updated and drawn with him in it.
    void Frame()
    {
        NextFrame(0xFF000000);
        const float seconds = Step();
        player.Update(seconds);
        scene->Update(seconds);
        player.Render();
        scene->Render(View());
        View().SetDeviceState(0);
    }

    CGolfPlayer player;

private:
    std::array<CharacterEquip, kGolfers> m_outfits; ///< What the seats wear, handed out by the round.
};

void GolferFrame(benchmark::State& state)
{
    GolfersOnHoleOne hole;
    for (auto _ : state)
        hole.Frame();
}
BENCHMARK(GolferFrame);

/// The same frame drawn by the real device off-screen, from its start to the finished picture.
void GolferFrameDrawn(benchmark::State& state)
{
    GolfersOnHoleOne hole(RigVideo::Real);
    for (auto _ : state) {
        hole.Frame();
        glFinish();
    }
    const VFrameStats stats = hole.Video().GetFrameStats();
    state.counters["triangles"] = stats.triangles;
    state.counters["drawCalls"] = stats.drawCalls;
}
BENCHMARK(GolferFrameDrawn)->Unit(benchmark::kMillisecond);

/// The stance retaken on each turn of the aim, as the aim's keys turn it.
void TakeStance(benchmark::State& state)
{
    GolfersOnHoleOne hole;
    float yaw = 0;
    for (auto _ : state) {
        yaw += 0.01f;
        const float aim = yaw;
        hole.player.OnMessage(ActorMessage(PM_SET_AIM, MessageArg(&aim)));
    }
}
BENCHMARK(TakeStance);

void CountStanceDirections(benchmark::State& state)
{
    GolfersOnHoleOne hole;
    const Vec3 ball = CBallState::Instance().position;
    for (auto _ : state)
        benchmark::DoNotOptimize(hole.player.CountStanceDirections(ball));
}
BENCHMARK(CountStanceDirections);

RATIO_TARGET("the stance against the frame of hole 1 with four golfers", "TakeStance", "GolferFrame", 0.01);
RATIO_TARGET("counting the stance directions against the frame of hole 1 with four golfers", "CountStanceDirections",
             "GolferFrame", 0.05);
RATIO_TARGET("the stance against the frame of hole 1 with four golfers drawn by the real device", "TakeStance",
             "GolferFrameDrawn", 0.01);
RATIO_TARGET("counting the stance directions against the frame of hole 1 with four golfers drawn by the real device",
             "CountStanceDirections", "GolferFrameDrawn", 0.05);

} // namespace
