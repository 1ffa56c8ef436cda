/*
 * Fills a hole with NPC behaviours and passes time and messages on to them. Build first empties
 * the list, then reads the course's areas and paths, whose text chooses the behaviour and its
 * model, and last adds the camera birds of players with a matching title. The behaviours live in
 * one owning list, and its order of creation also decides which one answers for a ball lying in
 * several boxes. OnInit must have taken the round before OnStart builds from it.
 */
#include "round/characters/npc.h"

#include "base/scan.h"
#include "base/text.h"
#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "platform/log.h"
#include "round/characters/npc_kinds.h"
#include "round/course/course_data.h"
#include "round/data/npc_messages.h"
#include "round/data/round_document.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "task/actor_registry.h"
#include "task/task.h"

#include <algorithm>
#include <cctype>

REGISTER_ACTOR(CNPC);

namespace {

constexpr uint8_t kNpcArea = 1;
constexpr size_t kMaxModelName = 31;
constexpr uint32_t kFirstSlotOnly = 0x2;
constexpr uint32_t kSantaHoleValues = 3;
constexpr uint32_t kHoleValueModulus = 100;
constexpr const char* kCambirdModel = "NPC_Cambird.pet";

struct SantaMember {
    const char* model;
    float startTime;
};
// Each row makes one flyer. All of them share the path and the radius and differ only in model and
// in the start value handed to InitOnPath.
constexpr SantaMember kSantaGroup[] = {
    {"NPC_Mozzi.pet", 0.0f}, {"NPC_Mozzi.pet", -0.05f}, {"NPC_Mozzi.pet", -0.10f}, {"NPC_Santa.pet", -0.20f}};

/// The number after "*r" in the path's name, or the usual radius.
float SantaRadius(std::string_view name)
{
    const size_t at = name.find("*r");
    if (at == std::string_view::npos)
        return CNPC::kSantaRadius;
    std::string_view rest = name.substr(at + 2);
    // With nothing but blanks left the search returns npos, and the min turns that into removing
    // the whole rest, so the empty test below catches it. For "santa*r 25" the rest is " 25", then
    // "25", and the radius 25.
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    // The cast is needed because isdigit is undefined for negative values, which a plain char
    // holding a byte above 127 can have.
    if (rest.empty() || !(std::isdigit(static_cast<unsigned char>(rest[0])) || rest[0] == '.' || rest[0] == '-')) {
        Log("npc path \"%s\": no number after *r, radius %s", name, CNPC::kSantaRadius);
        return CNPC::kSantaRadius;
    }
    return LeadingFloat(rest);
}

bool IsCambirdTitle(uint32_t title)
{
    return title == CNpcCambird::kBanjangTitle || title == CNpcCambird::kBubanjangTitle;
}

} // namespace

CNPC::CNPC() = default;
CNPC::~CNPC()
{
    ClearBehaviors();
}

CCourseCollision& CNPC::CollisionWorld() const
{
    return m_world ? *m_world : World().collision;
}

void CNPC::OnInit()
{
    TakeRoundOf(GetDocument());
}

void CNPC::OnStart(CTask&)
{
    Build();
}

void CNPC::Build()
{
    // Starting again on another hole would otherwise add its NPCs to those of the last one.
    ClearBehaviors();
    const RoundDocument* round = FindRound();
    if (round && round->courseData) {
        const HoleLayout& layout = *round->courseData;
        for (const HoleArea& area : layout.areas)
            if (area.type == kNpcArea)
                CreateFromArea(area.name.View(), area.box);
        for (const HolePath& path : layout.paths)
            if (path.kind == HolePathKind::Npc)
                CreateFromPath(path.name.View(), path.points);
    }
    // The birds depend on the players and not on the course, so they are made even when there is
    // no course data.
    CreateCamerabirds();
}

void CNPC::Update(float seconds)
{
    for (const auto& behavior : m_behaviors)
        behavior->Update(seconds);
}

void CNPC::OnRelease()
{
    ClearBehaviors();
}

void CNPC::ClearBehaviors()
{
    // Each behaviour takes its entries out of the world scene as it goes.
    m_behaviors.clear();
}

CNpcBehavior& CNPC::Append(std::unique_ptr<CNpcBehavior> behavior)
{
    m_behaviors.push_back(std::move(behavior));
    // The reference stays good when the list grows, because the vector moves only the owning
    // pointers and not the behaviours themselves.
    return *m_behaviors.back();
}

void CNPC::CreateFromArea(std::string_view text, const BoundingBox& box)
{
    int type = -1, num = 0;
    std::string model;
    if (!ScanKeyValue(text, "*type", "%d", &type)) {
        Log("npc area \"%s\": no *type", text);
        return;
    }
    if (!ScanKeyValue(text, "*pet", "%s", &model) || model.empty()) {
        Log("npc area \"%s\": no *pet, nothing made", text);
        return;
    }
    // A name of 31 characters passes; one of 32 is refused whole rather than cut, as a cut name
    // would ask for a different model.
    if (model.size() > kMaxModelName) {
        Log("npc area \"%s\": the model name is over %zu characters", text, kMaxModelName);
        return;
    }
    // Whether *num is present matters as well as its value: without it a wanderer area makes one
    // NPC, with *num 0 it makes none.
    const bool counted = ScanKeyValue(text, "*num", "%d", &num);
    if (counted && num > kMaxCount) {
        Log("npc area \"%s\": *num %d cut to %d", text, num, kMaxCount);
        num = kMaxCount;
    } else if (counted && num < 0) {
        // The negative value is kept: the copy loops below then run zero times, and the flock and
        // herd cases test for it themselves.
        Log("npc area \"%s\": *num %d is negative: no counted NPCs", text, num);
    }
    const NpcWorld world{CollisionWorld(), FindRound(), Services()};
    auto place = [&](std::unique_ptr<CNpcBehavior> behavior, uint32_t flags) {
        // The box is set while the lambda still holds the behaviour; after the move into the list
        // the pointer is empty.
        behavior->InitInBox(box, flags);
        Append(std::move(behavior));
    };
    const int copies = counted ? num : 1;
    switch (type) {
    case NK_WANDER:
        for (int i = 0; i < copies; ++i)
            place(std::make_unique<CNpcWanderer>(model, world), 0);
        break;
    case NK_DRIFT:
        for (int i = 0; i < copies; ++i)
            place(std::make_unique<CNpcDrifter>(model, world), counted ? NpcPlacement::kGrid3D : 0);
        break;
    case NK_FLOCK:
        // The count handed on is one more than *num, so *num 4 gives 5 and *num 0 gives 1. That
        // leaves 0 to mean that the area named no number.
        if (!counted || num >= 0)
            place(std::make_unique<CNpcFlock>(model, world, counted ? num + 1 : 0), NpcPlacement::kGroundWithBoxes);
        break;
    // This kind and the other single ones make one NPC for the area and take no notice of *num.
    case NK_WATCHER: place(std::make_unique<CNpcWatcher>(model, world), 0); break;
    case NK_WATER_REACTOR: place(std::make_unique<CNpcWaterReactor>(model, world), 0); break;
    case NK_BALL_REACTOR: place(std::make_unique<CNpcBallReactor>(model, world), 0); break;
    case NK_SCATTER_FLOCK:
        // Unlike the flock above, this kind needs *num, makes nothing without it, and receives the
        // number unchanged.
        if (counted)
            place(std::make_unique<CNpcScatterFlock>(model, world, num), 0);
        break;
    case NK_FIGHTER: place(std::make_unique<CNpcFighter>(model, world), 0); break;
    case NK_PATH_SHOW: place(std::make_unique<CNpcPathShow>(model, world), 0); break;
    case NK_GRAZER:
        for (int i = 0; i < copies; ++i)
            place(std::make_unique<CNpcGrazer>(model, world), 0);
        break;
    case NK_HERD:
        if (!counted || num >= 0)
            place(std::make_unique<CNpcHerd>(model, world, counted ? num + 1 : 0), NpcPlacement::kGroundWithBoxes);
        break;
    default: Log("npc area \"%s\": type %d makes nothing", text, type); break;
    }
}

bool CNPC::SantaAllowed() const
{
    const CNetworkManager* network = CNetworkManager::Find();
    // Without a connection to the game server nothing limits the sleigh, so it flies on every hole
    // that has a path for it.
    if (!network || !network->GetState(Link::Game))
        return true;
    const CGameInfo* game = FindGame();
    const RoundDocument* round = FindRound();
    if (!game || !round || game->round.mode != GameMode::Stroke || game->round.playType != PlayType::Online)
        return false;
    const auto& order = game->round.holeOrder;
    const auto at = std::find(order.begin(), order.end(), round->holeNumber);
    // A hole that is not in the order has no value of its own: no sleigh there.
    if (at == order.end())
        return false;
    // The hole's position in the play order, not its number, picks the value: in an order of 5,
    // 12, 3, hole 12 reads holeSeeds[1]. A value of 502 leaves 2 and allows the sleigh, 503 leaves
    // 3 and does not, so 3 of 100 remainders pass.
    return game->round.holeSeeds[size_t(at - order.begin())] % kHoleValueModulus < kSantaHoleValues;
}

void CNPC::CreateFromPath(std::string_view name, const std::vector<Vec3>& points)
{
    if (points.size() < 2) {
        Log("npc path \"%s\": fewer than two points, nothing made", name);
        return;
    }
    const NpcWorld world{CollisionWorld(), FindRound(), Services()};
    auto follow = [&](std::unique_ptr<CNpcBehavior> behavior, float start) {
        behavior->InitOnPath(points, start);
        Append(std::move(behavior));
    };
    // The first word that matches wins, so the order of these tests matters: "npc_santa" makes the
    // sleigh group and not a path show of a model called santa. A name that matches none of them
    // makes nothing.
    if (name.find("santa") != std::string_view::npos) {
        if (!SantaAllowed())
            return;
        const float radius = SantaRadius(name);
        for (const SantaMember& member : kSantaGroup) {
            auto flyer = std::make_unique<CNpcSantaFlyer>(member.model, world, m_flyingSleighs);
            // The radius is set before the flyer is put on its path and moved into the list.
            flyer->triggerRadius = radius;
            follow(std::move(flyer), member.startTime);
        }
    } else if (name.find("flight") != std::string_view::npos) {
        follow(std::make_unique<CNpcFighter>("NPC_Fighter.pet", world), 0);
    } else if (name.find("ufo") != std::string_view::npos) {
        follow(std::make_unique<CNpcUfoHouse>("sand_house12.pet", world), 0);
    } else if (name.find("penguinwalk") != std::string_view::npos) {
        follow(std::make_unique<CNpcPenguin>("NPC_penguin02.pet", world), 0);
    } else if (const size_t at = name.find("npc_"); at != std::string_view::npos) {
        // All that follows the first "npc_" becomes the model's name and what stands before it is
        // dropped: "a_npc_bear" loads bear.pet.
        const std::string model = std::string(name.substr(at + 4)) + ".pet";
        follow(std::make_unique<CNpcPathShow>(model, world), 0);
    }
}

void CNPC::CreateCamerabirds()
{
    CGameInfo* game = FindGame();
    const RoundDocument* round = FindRound();
    if (!game || !round)
        return;
    const bool firstOnly = (game->lobby.currentChannel.flags & kFirstSlotOnly) != 0;
    // With the channel's flag set only slot 0 can have a bird; otherwise each slot up to the
    // player count is looked at.
    const int slots = firstOnly ? 1 : round->playerCount;
    for (int s = 0; s < slots; ++s) {
        const UserInfoRecord* user = game->room.Slot(size_t(s));
        if (user && IsCambirdTitle(user->selection.titleId))
            Append(std::make_unique<CNpcCambird>(kCambirdModel, NpcWorld{CollisionWorld(), FindRound(), Services()},
                                                 uint8_t(s), user->selection.titleId));
    }
}

CNpcBehavior* CNPC::OneShotAtBall() const
{
    const Vec3& ball = CollisionWorld().Ball().position;
    // The first match in order of creation is returned, so where boxes overlap, one made from an
    // area comes before one made from a path.
    for (const auto& behavior : m_behaviors)
        if (behavior->IsOneShot() && behavior->BoxHolds(ball))
            return behavior.get();
    return nullptr;
}

void CNPC::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case NPC_HIDE_REACTORS:
        for (const auto& behavior : m_behaviors)
            if (behavior->IsOneShot() && behavior->kind != NK_PATH_SHOW)
                behavior->active = false;
        break;
    case NPC_BALL_AT_REST:
        if (CNpcBehavior* behavior = OneShotAtBall())
            behavior->Trigger();
        break;
    case NPC_IS_BALL_CLEAR:
        // Only the answer 0 is written, so the sender must set the value to non-zero beforehand.
        // The null test comes first and spares the search when there is nowhere to answer.
        if (uint8_t* clear = Unpack<NPC_IS_BALL_CLEAR>(message).clear; clear && OneShotAtBall())
            *clear = 0;
        break;
    case NPC_REPLAY_RESTORE:
        // Restoring goes to every behaviour, while recording below leaves out the one-shot kinds,
        // so a one-shot's RestoreForReplay must cope without a save from here.
        for (const auto& behavior : m_behaviors)
            behavior->RestoreForReplay();
        break;
    case NPC_REPLAY_RECORD:
        for (const auto& behavior : m_behaviors)
            if (!behavior->IsOneShot())
                behavior->SaveForReplay();
        break;
    case NPC_HAS_KIND: {
        const auto [kind, found] = Unpack<NPC_HAS_KIND>(message);
        // Writes only on a match, so the sender must clear the value before asking.
        if (found && std::any_of(m_behaviors.begin(), m_behaviors.end(),
                                 [kind](const auto& behavior) { return behavior->kind == kind; }))
            *found = 1;
        break;
    }
    case NPC_HOLE_OPENING:
        for (const auto& behavior : m_behaviors)
            if (behavior->kind == NK_PATH_SHOW)
                behavior->Trigger();
        break;
    default: break;
    }
}
