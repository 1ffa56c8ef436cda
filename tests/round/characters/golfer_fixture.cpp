/*
 * Sets up a one-player round, a ground mesh and a club model, then steps a golfer through them for
 * the tests. The constructor readies all but the golfer; StartTurn must follow to create him, and
 * only then may Run be called, since it uses the player unchecked. LayCourse can replace the
 * ground between turns.
 */
#include "golfer_fixture.h"

#include "support/golfer/golfer_content.h"

#include "base/encoding.h"
#include "engine/core/images/image_writers.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "gamedata/loadout.h"
#include "round/data/round_messages.h"
#include "support/model/test_figure.h"

#include <cmath>

GolferFixture::GolferFixture() : app(GolferFiles()), data(GolferTables())
{
    round.AllocPlayers(1);
    round.AllocHoles();
    round.playerCount = 1;
    round.currentSlot = 0;
    round.stateBits = RS_AIM;
    round.GetHole(1)->pinPosition = {0, 0, 100};
    round.slotEquip = [this](uint8_t slot) { return slot < outfits.size() ? &outfits[slot] : nullptr; };
    data.game.room.slots[0].character.characterId = kTubeGolfer;
    club = LoadModel(Resources(), "club.pet");
    LayCourse(0);
}

GolferFixture::~GolferFixture()
{
    // The player goes before the club, because its clubModels hook hands out that same model.
    if (player)
        player->OnRelease();
    player.reset();
    if (club)
        ReleaseModel(Resources(), club);
}

void GolferFixture::LayCourse(float degrees)
{
    // At 10 degrees the rise is 0.176, so the ground at x = 40 is about 7.05 high.
    const float rise = std::tan(degrees * kPi / 180);
    course.SetTerrain({GridMesh(
        -40, -40, 40, 40, 16, 16, [rise](float x, float) { return x * rise; }, kFairwayTexture)});
}

void GolferFixture::StartTurn(float aimYaw)
{
    outfits[0] = CharacterEquip::FromRecord(data.game.room.slots[0].character);
    player = std::make_unique<CGolfPlayer>();
    player->SetWorld(course.world.get());
    player->TakeRound(round);
    player->TakeGame(data.game);
    player->TakeServices(services);
    player->clubModels = [this](uint8_t, ClubKind) { return club; };
    player->OnInit();
    player->OnLoad();
    course.ball->position = {0, course.ball->radius, 0};
    round.aimYaw = aimYaw;
    player->OnMessage(MakeMessage<PM_PLAYER_TURN_SETUP>());
}

void GolferFixture::Run(float seconds)
{
    // Rounds to whole steps, so a float just under a whole count loses none.
    for (long steps = std::lround(seconds * 1000 / AppRig::kStepMs); steps > 0; --steps)
        player->Update(app.Step());
}
