// The frame of hole 1 with its golfers: the sample course's first hole in the round's world scene with its sky and
// shadows, the sample's golfers at the tee, and the hole's caddie and NPCs where a benchmark asks for them.
#pragma once

#include "engine/core/common/aim_matrix.h"
#include "gamedata/basics/item_id.h"
#include "round/characters/golf_caddie.h"
#include "round/characters/golf_player.h"
#include "round/characters/npc.h"
#include "round/data/caddie_messages.h"
#include "round/data/round_messages.h"
#include "round/data/scene_camera.h"
#include "round/sim/ball_state.h"
#include "round/sim/round_world.h"
#include "support/round_scene/hole_scene.h"

#include <array>
#include <stdexcept>

/// The depths that the benchmarks' views of hole 1 draw between: the golfer close by the camera and the far end of
/// the hole both within them.
constexpr float kHoleViewNear = 2;
constexpr float kHoleViewFar = 3000;

/// Up to four of the sample's golfers, Finn and Mia by turns in their default clothes with the starter clubs, the
/// first at the ball on hole 1's tee, seen from behind the ball as the aim's camera sees him.
class GolfersOnHoleOne : public MeadowHoleScene {
public:
    static constexpr uint8_t kMostGolfers = 4;

    explicit GolfersOnHoleOne(RigVideo video = RigVideo::DrawsNothing, uint8_t golfers = kMostGolfers)
        : MeadowHoleScene(VVertexProcessing::Hardware, video, Characters::kNone)
    {
        if (!installed || !loaded)
            throw std::runtime_error("hole 1 of the sample course did not load");
        CBallState& ball = WorldOf(round).ball;
        ball.position = Ground(kTee.x, kTee.z) + Vec3{0, ball.radius, 0};

        round.AllocPlayers(golfers);
        round.AllocHoles();
        round.playerCount = golfers;
        round.stateBits = RS_AIM;
        for (size_t slot = 0; slot < data.game.room.slots.size(); ++slot) {
            UserInfoRecord& seat = data.game.room.slots[slot];
            seat.character.characterId = CharacterId(uint32_t(slot % 2));
            seat.clubSet.clubSetId = kDefaultClubSetId;
            if (slot < m_outfits.size())
                m_outfits[slot] = CharacterEquip::FromRecord(seat.character);
        }
        round.slotEquip = [this](uint8_t slot) { return slot < m_outfits.size() ? &m_outfits[slot] : nullptr; };
        player.TakeRound(round);
        player.TakeServices(TaskServices());
        player.OnInit();
        player.OnLoad();
        player.OnMessage(MakeMessage<PM_PLAYER_TURN_SETUP>());
        if (!player.Model(0) || !player.Model(0)->GetModel())
            throw std::runtime_error("the sample's golfer did not load");

        const Matrix43 camera = VAimMatrix(ball.position + Vec3{-12, 4, 0}, ball.position + Vec3{0, 2, 0});
        SceneCamera() = camera;
        View().SetViewMatrix(camera);
        View().SetNearFar(kHoleViewNear, kHoleViewFar, true);
    }
    ~GolfersOnHoleOne()
    {
        player.OnRelease();
        SceneCamera() = {};
    }

    /// The golfers' clocks, the current one placed and posed, and the world scene updated and drawn with him in it.
    void Frame()
    {
        DrawFrame([](float) {});
    }

    CGolfPlayer player;

protected:
    /// One frame, in which `updateOthers` moves whoever else is on the hole after the golfers' clocks.
    template <class UpdateOthers>
    void DrawFrame(const UpdateOthers& updateOthers)
    {
        NextFrame(0xFF000000);
        const float seconds = Step();
        player.Update(seconds);
        updateOthers(seconds);
        scene->Update(seconds);
        player.Render();
        scene->Render(View());
        View().SetDeviceState(0);
    }

private:
    std::array<CharacterEquip, kMostGolfers> m_outfits; ///< What the seats wear, handed out by the round.
};

/// The same hole with the first seat's caddie beside the ball and the NPCs that the hole's areas and paths make.
class PeopleOnHoleOne : public GolfersOnHoleOne {
public:
    static constexpr ItemTypeId kPip = MakeItemId(ItemType::Caddie, 0);

    PeopleOnHoleOne() : GolfersOnHoleOne(RigVideo::DrawsNothing, kMostGolfers)
    {
        data.game.room.slots[0].caddie.caddieId = kPip;
        caddie.TakeRound(round);
        caddie.TakeServices(TaskServices());
        caddie.OnInit();
        caddie.OnLoad();
        caddie.OnMessage(MakeMessage<CM_TURN_SETUP>());
        if (!caddie.Current())
            throw std::runtime_error("the sample's caddie did not load");
        // The hole's layout, which the course keeps: it is the scene's, not the round's to delete.
        round.courseData = OwnedSlot<CCourseData>(&course, [](CCourseData*) {});
        npc.TakeRound(round);
        npc.TakeServices(TaskServices());
        npc.Build();
        round.courseData = EmptySlot<CCourseData>();
    }
    ~PeopleOnHoleOne()
    {
        npc.OnRelease();
        caddie.OnRelease();
    }

    /// Everybody's clocks, then the world scene drawn with the caddie and the NPCs in it.
    void Frame()
    {
        DrawFrame([this](float seconds) {
            caddie.Update(seconds);
            npc.Update(seconds);
        });
    }

    CGolfCaddie caddie;
    CNPC npc;
};
