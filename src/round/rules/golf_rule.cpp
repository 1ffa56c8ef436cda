/*
 * Prepares a round for play, starts it, fits the view's clip planes to each frame and takes the
 * round's services down again. OnInit clears the rule's fields and makes the service objects,
 * OnLoad shows the main screen and calls OnReset, and OnReset reads the holes and seats the
 * players; StartRound then enters the first state. The state word, the hole number, the random
 * generator and the camera, toggle and club objects live in the round's document, while the rule
 * keeps the context and the flow's own pieces. Much of the set-up is skipped quietly when the game
 * state or the document is absent. A damaged course is only marked here, and the round is ended by
 * a later wait step.
 */
#include "round/rules/golf_rule.h"

#include "app/app_state.h"
#include "app/options/options.h"
#include "app/pointer/mouse_cursor.h"
#include "app/sound/wave_sound_table.h"
#include "base/crypto/crc32.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/text.h"
#include "community/chat/chat_input.h"
#include "community/oneline_board.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "net/packet_writer.h"
#include "platform/log.h"
#include "round/course/course_data.h"
#include "round/course/hole_file.h"
#include "round/data/round_messages.h"
#include "round/data/round_random.h"
#include "round/data/scene_camera.h"
#include "round/rules/golf_doc.h"
#include "round/rules/golf_task.h"
#include "round/rules/main_form.h"
#include "round/scene/world_scene.h"
#include "round/scoring/player_setup.h"
#include "round/scoring/round_seats.h"
#include "round/scoring/seating.h"
#include "round/scoring/standings.h"
#include "round/shot/camera_director.h"
#include "round/shot/club_control.h"
#include "round/shot/render_toggle.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "round/sim/shot_setup.h"
#include "round/sim/wind.h"
#include "task/actor_registry.h"
#include "task/session_query.h"
#include "ui/ui.h"

#include <cassert>

REGISTER_ACTOR(CGolfRule);

namespace {

constexpr float kFieldOfView = Radians(55);
constexpr float kNearPlane = 0.1f, kFarPlane = 1920.0f;
constexpr ItemTypeId kFastForwardItem = 0x1A000011;
/// The special shots' practice starts with the power gauge full.
constexpr float kFullPowerGauge = 99.0f;
// The clip planes of a frame.
constexpr float kNearShortOf = 16, kNearestPlane = 0.1f, kFarthestNearPlane = 3.2f;
constexpr float kFarBeyondHole = 160, kLeastFarPlane = 1600;
/// States whose views set planes of their own, or draw no course.
constexpr uint32_t kOwnPlaneStates[] = {RS_SWING, RS_TOP_VIEW, RS_SCORE_BOARD, RS_GAME_OVER, RS_HOLE_OVERVIEW};

/// The broadcast account: watching, privileged and broadcasting.
constexpr uint32_t kBroadcastAccount = UserFlags::kObserver | UserFlags::kPrivileged | UserFlags::kBroadcast;
/// The shot save that saved-shot play flies again.
constexpr std::string_view kPlayedShotSave = "save/zelvo_000.sav";
constexpr uint8_t kTutorialCourses[] = {253, 254};
/// The stem of the course whose hole files are checked.
constexpr std::string_view kTutorialStem = "tuto";
constexpr uint8_t kCourseVariantBit = 0x80;
/// Loaded with the round, so that the first swing does not wait for them. The best timing's comes twice.
const char* const kPreloadedSounds[] = {
    "shot_best_timing", "shot_best_timing", "shot_good_timing", "shot_normal_timing",
    "shot_bad_timing",  "갤러리_박수"_ko,   "젤보"_ko,
};

bool IsTutorialCourse(uint8_t course)
{
    const uint8_t number = course == kTutorialCourses[0] ? course : course & ~kCourseVariantBit;
    return std::find(std::begin(kTutorialCourses), std::end(kTutorialCourses), number) != std::end(kTutorialCourses);
}

/// The server's start hole, or the first of the order; offline the options'.
uint8_t StartHole(const CGameInfo& game, COptions* options)
{
    if (IsLinkUp(Link::Game)) {
        // Zero means that the server named no hole, so the first of the order is taken. With a
        // value of 7 the round starts on hole 7 whatever the order says.
        const uint8_t fromServer = game.round.watchByte;
        return fromServer != 0 ? fromServer : game.round.holeOrder[0];
    }
    return static_cast<uint8_t>(options ? options->GetRuntimeValues().offlineFirstHole : 1);
}

/// What the options and the round's generator give the players' set-up; the golf document, when there is one,
/// dresses the slots and computes their stats.
SeatingInputs SeatingFor(const CGameInfo& game, COptions* options, CGolfDoc* doc, CMersenneTwister* random)
{
    // The callbacks keep the bare pointers to the document and the generator, so the inputs must
    // not outlive either of them.
    SeatingInputs inputs;
    // Two different questions: the first is the state of the link alone, the second the whole
    // session test on the game state.
    inputs.online = IsLinkUp(Link::Game);
    inputs.onlineSession = IsOnlineSession(game);
    if (options) {
        const RuntimeOptions& values = options->GetRuntimeValues();
        inputs.offlineMode = static_cast<GameMode>(values.offlineGameMode);
        inputs.savedShotPlay = values.playMode == kPlaySavedShot || values.playMode == kPlayBack;
        inputs.offlinePlayers = static_cast<uint8_t>(values.offlinePlayers);
        inputs.character = static_cast<uint8_t>(values.offlineCharacter);
        inputs.caddieNumber = static_cast<uint8_t>(values.offlineCaddie);
        inputs.hole = static_cast<uint8_t>(values.offlineFirstHole);
    }
    inputs.nowMs = GetAppState().frameStamp;
    // Without a generator the callback stays empty.
    if (random)
        inputs.random = [random] { return random->Next(); };
    // A slot's caddie item would give its player a starting power gauge, but the caddie item table has no field for
    // it, so every player starts at 0.
    inputs.setSlotEquip = [doc](uint8_t slot, const EquipmentRecord& outfit) {
        // The callbacks are set even without a golf document and then do nothing.
        if (doc)
            doc->SetSlotEquip(slot, outfit.characterId, outfit.parts, outfit.HairColour(), outfit.ShirtColour());
    };
    inputs.computeStats = [doc](uint8_t slot) {
        if (doc)
            doc->ComputePlayerStats(slot);
    };
    return inputs;
}

} // namespace

RoundContext MakeRoundContext(const CGameInfo& game, const RoundDocument* round)
{
    RoundContext context;
    context.mode = game.round.mode;
    context.playType = game.round.playType;
    context.online = IsOnlineSession(game);
    context.holeOrder = game.round.holeOrder;
    context.holeCount = game.round.holeCount;
    // Needs the online answer set above, because the own slot is looked up differently in an
    // online session.
    context.ownSlot = game.GetLocalPlayerSlot(TurnSlot(round), context.online);
    return context;
}

bool IsComputerPlayed(const CGameInfo* game, uint8_t slot)
{
    // A missing game state or an empty slot counts as not played by the computer.
    const UserInfoRecord* seat = game ? game->room.Slot(slot) : nullptr;
    return seat && seat->info.flags.HasFlags(UserFlags::kComputerPlay);
}

CGolfRule::CGolfRule() = default;

CGolfRule::~CGolfRule()
{
    // From a destructor the call reaches this class's own version, not one of a derived class.
    OnRelease();
}

void CGolfRule::TakeRound(RoundDocument& round)
{
    HeldRound::TakeRound(round);
    // Null when the document is of another kind. The rule then still has its round, but OnReset
    // returns at once and the golf steps of OnInit are left out.
    m_golfDoc = dynamic_cast<CGolfDoc*>(&round);
}

// The order matters: the document is taken first, a recording or playback handles its start next,
// then the fields are cleared, and the service objects are made last, after the old ones are
// released.
void CGolfRule::OnInit()
{
    if (auto* round = dynamic_cast<RoundDocument*>(GetDocument()))
        TakeRound(*round);
    CGameInfo* game = FindGame();
    CGolfDoc* round = m_golfDoc;
    // A recording begins with the players; playing one back reads them first. The holes' winds follow
    // (`RecordHoleWind`).
    if (const int playMode = PlayMode(); game && (playMode == kPlayRecord || playMode == kPlayBack)) {
        // SavesScope hands this context on, so it has to be filled before the scope is asked for.
        // OnReset makes it again.
        context = MakeRoundContext(Game(), FindRound());
        if (const std::optional<RuleSaves::Scope> scope = SavesScope(); scope && playMode == kPlayRecord)
            saves.Record(*scope, RuleSaves::Part::kStart);
        else if (scope)
            saves.PlayBack(*scope, RuleSaves::Part::kStart);
    }
    if (round && game) {
        // Set after the playback's start, so the hole chosen here is the one that stands.
        round->holeNumber = StartHole(*game, Services().options);
        // Overwrites any earlier phase. A tutorial's lower phase has to be set after this for
        // StartRound to see it.
        round->phase = RoundDocument::kOrdinaryPhase;
        round->aimFrame = Matrix43::Identity();
    }
    if (VRenderView* view = GetAppState().mainView) {
        view->SetFieldOfView(kFieldOfView);
        // Starting planes. Render replaces them in the states that do not set planes of their own.
        view->SetNearFar(kNearPlane, kFarPlane);
    }
    SceneCamera() = Matrix43::Identity();

    poseTime = 0;
    m_elapsed = 0;
    facts = {};
    swing = {};
    shot.aim = {};
    shotView = {};
    turns = {};
    flyOverPath.clear();
    broadcast = {};
    coinBurst = {};
    notices = {};

    // Made anew at every reset, after the old ones are gone.
    OnRelease();
    // Has to follow the release above, which would throw the new object away.
    m_shotSetup = std::make_unique<CShotSetup>(World().collision, World().clubs, World().wind, Round());
    if (RoundDocument* document = FindRound()) {
        // The generator starts from its default state; OnReset seeds it later.
        document->random = {};
        // The document owns these three, and OnRelease takes them out of it again.
        document->cameraDirector = MakeSlot<CCameraDirector>(*document, nullptr, nullptr, Services());
        document->renderToggle = MakeSlot<CRenderToggle>();
        document->clubControl = MakeSlot<CClubControl>(*document, nullptr, Services().sounds);
    }
    BuildMusicList();

    // Without a game state the services are there, but no item is looked up, no sound loaded and
    // no pot filled.
    if (!game)
        return;
    // An observer does not get the item's use, even with one in the inventory.
    game->round.hasFastForwardItem = !game->IsObserver() && game->inventory.FindItem(kFastForwardItem) != nullptr;
    if (CWaveSoundTable* sounds = Services().sounds)
        for (const char* sound : kPreloadedSounds)
            sounds->LoadSound(sound);
    if (round) {
        // A fresh context, since the rule's own was filled above only for a recording or a
        // playback.
        const RoundContext rules = MakeRoundContext(Game(), FindRound());
        // Positions count from 1 and are not hole numbers: in an order that begins 10, 11, the
        // entry of hole 10 gets the pot of position 1. A position without an entry is passed over.
        for (int position = 1; position <= game->round.holeCount; ++position)
            if (HoleEntry* hole = round->GetHole(game->GetHoleAt(position)))
                hole->pot = hole->potInitial = GetHolePot(rules, position);
    }
}

std::optional<RuleSaves::Scope> CGolfRule::SavesScope()
{
    CGameInfo* game = FindGame();
    RoundDocument* round = FindRound();
    // Both are needed; the callers take the empty answer as nothing to save or load.
    if (!game || !round)
        return std::nullopt;
    return RuleSaves::Scope{*game, *round, context, Services().chat};
}

void CGolfRule::RecordHoleWind()
{
    const std::optional<RuleSaves::Scope> scope = SavesScope();
    if (const int playMode = PlayMode(); scope && playMode == kPlayRecord)
        saves.Record(*scope, RuleSaves::Part::kHoleWind);
    else if (scope && playMode == kPlayBack)
        saves.PlayBack(*scope, RuleSaves::Part::kHoleWind);
}

bool CGolfRule::LoadRoundState(std::string_view name)
{
    const std::optional<RuleSaves::Scope> scope = SavesScope();
    // A refused file returns here, before the aim, the camera or the state is touched.
    if (!scope || !saves.LoadRoundState(*scope, name))
        return false;
    // The aim is made first, from the loaded round, and the camera follows it. The state comes
    // last because its enter actions may lead on to another state before SetState returns.
    SetupAim();
    if (CGolfDoc* doc = m_golfDoc)
        doc->UpdateShotCamera(true);
    SetState(RS_AIM);
    return true;
}

void CGolfRule::OnLoad()
{
    // A later load keeps the form that was made first.
    if (!m_mainForm)
        m_mainForm = std::make_unique<MainForm>(*this);
    if (FrUI* ui = GetUI())
        ui->ShowScreen(kMainScreen, this);
    OnReset();
}

// Builds the round in steps that lean on each other: hole entries before their headers, the
// context before the seating, the seating before the own slot and the count of active players. The
// tutorial check sets the damage mark to its result, so a course that passes also clears a mark
// left by an earlier reset.
void CGolfRule::OnReset()
{
    CGolfDoc* round = m_golfDoc;
    if (!round || !FindGame())
        return;
    CGameInfo& game = Game();
    // A damaged file is reported by the next frame's wait step.
    turns.MarkCourseDamaged(CheckTutorialCourse());

    // A list that is already there is kept, and its entries are set back one by one below.
    if (round->holes.empty())
        round->AllocHoles();
    // The other play modes skip this loop. A saved shot's hole is read further down, once the save
    // has named it.
    if (PlayMode() == kPlayNormal) {
        for (int position = 1; position <= game.round.holeCount; ++position) {
            const uint8_t number = game.GetHoleAt(position);
            HoleEntry* hole = round->GetHole(number);
            if (!hole)
                continue;
            // Counted again by CountActivePlayers after the players have been seated.
            hole->activePlayers = 0;
            hole->holeState = HoleEntry::kNotPlayed;
            // The link is asked last in the test below, so the header is read offline too, but a
            // failure there is passed over and the loop goes on.
            const VResourceManager* resources = VResourceManager::Find();
            // A hole of the order that cannot be read ends the round with the damaged-file notice, not the program.
            if ((!resources || !ReadHoleHeader(*resources, game.round, *round, number)) && IsLinkUp(Link::Game)) {
                Log("Hole %u of the course cannot be read: the round ends", number);
                turns.MarkCourseDamaged();
                // Leaves before the context, the players and the screen are set up; they stay as
                // they were.
                return;
            }
            if (IsTutorialCourse(game.round.course))
                break;
        }
    }

    // The seating needs the mode and the online answer from here. The own slot in it is
    // provisional.
    context = MakeRoundContext(Game(), FindRound());
    round->gameMode = context.mode; // what the golfers, the cameras and the boards of the round draw by
    // The server hears of the first hole whenever it is there, in the offline rounds too.
    if (IsLinkUp(Link::Game))
        SendHoleInfo();
    round->ResetSides();
    // Local to this call, which keeps the pointers inside its callbacks valid for as long as they
    // are used.
    const SeatingInputs seating = SeatingFor(game, Services().options, round, &round->random);
    SetupPlayers(*round, game, context, seating);
    // The save is loaded over players who are already seated, and only outside an online session.
    // Playback counts as saved-shot play here as well.
    if (!context.online && seating.savedShotPlay && saves.LoadShotSave({game, *round, context}, kPlayedShotSave)) {
        // The loop above did not read this header, and the hole number is taken as it stands after
        // the load.
        const VResourceManager* resources = VResourceManager::Find();
        if (resources)
            ReadHoleHeader(*resources, game.round, *round, round->holeNumber);
    }
    // The own slot is known only once the players have their seats.
    context.ownSlot = LocalPlayerSlot(game, *round, IsOnlineSession(game));
    // Has to follow the seating and the saved shot, both of which come before the count.
    round->CountActivePlayers();
    ComputeLevelGrade(*round, context);
    // All three bits must be set; an account that only observes, or is only privileged, does not
    // pass.
    if ((game.user.info.flags.bits & kBroadcastAccount) == kBroadcastAccount)
        RuleBroadcast::WriteChatLog(game, *round);
    // Seeded after the seating, so numbers drawn there come from the generator's earlier state and
    // only later ones depend on the frame's stamp. Moving this line up would change what the
    // seating draws.
    round->random.Seed(GetAppState().frameStamp);
    if (round->cameraDirector)
        round->cameraDirector->LoadCharacterCameras();
    // The screen and the letters start as the HUD's switch stands.
    ApplyHudVisibility();
    if (CChatInput* chat = Services().chat)
        chat->ClearLog();
    if (CMouseCursor* cursor = Services().pointer)
        cursor->Reset(true);
    if (COneLineBoard* board = COneLineBoard::Find())
        board->Clear();
}

int CGolfRule::PlayMode() const
{
    const COptions* options = Services().options;
    // Without options the round is a normal one.
    return options ? options->GetPlayMode() : kPlayNormal;
}

void CGolfRule::OnStart(CTask& task)
{
    const auto* golf = dynamic_cast<const CGolfTask*>(&task);
    // A rule that runs in another kind of task has no quit menu.
    m_quitMenu = golf ? golf->QuitMenu() : nullptr;
    // At every hole's load. The course table's records hold no view value for the collision world, so it keeps its
    // own; the scene's weather takes the wind as it now blows.
    if (RoundDocument* round = FindRound(); round && round->worldScene)
        round->worldScene->OnWindChanged();
    swing.FinishPutt(false);
}

// Runs at every OnInit and from the destructor, so each step must bear being repeated or finding
// nothing there. The rule's own objects go first, which also covers the case without a document.
void CGolfRule::OnRelease()
{
    m_quitMenu = nullptr;
    shot.undo.Clear();
    m_shotSetup.reset();
    RoundDocument* round = FindRound();
    if (!round)
        return;
    round->clubControl.reset();
    // Has to happen while the toggle still exists, so before its reset.
    if (round->renderToggle)
        round->renderToggle->Disable();
    round->renderToggle.reset();
    round->cameraDirector.reset();
}

// Chooses between three beginnings: a saved shot, a tutorial and an ordinary round. The saved shot
// is asked first and needs no document for it.
void CGolfRule::StartRound()
{
    if (PlayMode() == kPlaySavedShot) {
        SetState(RS_SAVED_SHOT_SETUP);
        return;
    }
    RoundDocument* round = FindRound();
    if (!round)
        return;
    // A phase below the ordinary one marks a tutorial, which enters its states by its own way and
    // not through the hole's set-up.
    if (round->phase < RoundDocument::kOrdinaryPhase) {
        StartTutorialRound();
        return;
    }
    // Only the player in slot 0 gets the full gauge, and before the state is entered, whose enter
    // actions run within the call.
    if (const CGameInfo* game = FindGame(); game && game->round.playType == PlayType::SpecialShotPractice)
        if (PlayerRoundRecord* first = round->GetPlayer(0))
            first->powerGauge.Set(kFullPowerGauge);
    SetState(RS_HOLE_SETUP);
}

// At a height of 17 with the ball 40 away the nearer is 17, and the near plane lies at 17 - 16 =
// 1. A height of 10 gives -6, raised to 0.1, and with both at 30 or more the result is cut to 3.2.
// A hole 1500 deep puts the far plane at 1660; one 1000 deep would give 1160 and is raised to
// 1600.
ClipPlanes RoundClipPlanes(float heightAboveGround, std::optional<float> ballDistance, float holeDepth)
{
    const float nearest = ballDistance ? std::min(heightAboveGround, *ballDistance) : heightAboveGround;
    return {std::clamp(nearest - kNearShortOf, kNearestPlane, kFarthestNearPlane),
            std::max(holeDepth + kFarBeyondHole, kLeastFarPlane)};
}

void CGolfRule::Render()
{
    RoundDocument* round = FindRound();
    VRenderView* view = GetAppState().mainView;
    const uint32_t state = round ? round->stateBits : 0;
    // The whole word is compared, not its single bits. Zero stands for no round or no state yet,
    // and the planes are then left alone.
    if (!view || state == 0 ||
        std::find(std::begin(kOwnPlaneStates), std::end(kOwnPlaneStates), state) != std::end(kOwnPlaneStates))
        return;

    CCourseCollision& world = World().collision;
    const Vec3 eye = view->PendingCameraMatrix().translation;
    // Stays at -1 when no ground lies under the eye, and the height is then measured from the
    // world's floor level.
    int triangle = -1;
    const Vec3 ground = world.GetGroundHeight(eye.x, eye.y, eye.z, false, &triangle);
    const float height = eye.y - (triangle >= 0 ? ground.y : world.FloorLevel());

    const Vec3& ball = World().ball.position;
    const auto outside = [&](const Plane& plane) {
        // The planes' normals point out of the view, so a positive distance is outside. The ball
        // counts as outside once its centre is more than a radius beyond the plane, that is, when
        // no part of it reaches in.
        return Vec3::Dot(plane.normal, ball) + plane.d > CBallState::kRadius;
    };
    const auto& frustum = view->FrustumPlanes();
    // Being wholly outside one plane is enough to hide the ball. During its flight it counts as in
    // view wherever it is, so the near plane keeps following its distance.
    const bool ballHidden = state != RS_BALL_FLIGHT && std::any_of(frustum.begin(), frustum.end(), outside);
    const std::optional<float> ballDistance = ballHidden ? std::nullopt : std::optional<float>((ball - eye).Length());

    const CCourseData* course = round->courseData.get();
    const BoundingBox* box = course ? course->TerrainBox() : nullptr;
    // Only the extent along z counts as depth. Without a course or its box the depth is 0, which
    // gives the least far plane.
    const ClipPlanes planes = RoundClipPlanes(height, ballDistance, box ? box->max.z - box->min.z : 0.0f);
    view->SetNearFar(planes.nearDistance, planes.farDistance, true);
    view->UpdateProjection();
}

CCameraDirector* CGolfRule::Director() const
{
    RoundDocument* round = FindRound();
    return round ? round->cameraDirector.get() : nullptr;
}

CRenderToggle* CGolfRule::Toggle() const
{
    RoundDocument* round = FindRound();
    return round ? round->renderToggle.get() : nullptr;
}

void CGolfRule::SendHoleInfo()
{
    RoundDocument* round = FindRound();
    const HoleEntry* hole = round ? round->GetHole(round->holeNumber) : nullptr;
    // Without an entry for the current hole nothing is sent. The link is not asked here; OnReset
    // does that before it calls.
    if (!hole)
        return;
    CPacketWriter packet(ToGame::HoleInfo);
    // The order and the types of these fields are the packet's layout. Tee and pin go out as x and
    // z only, without their heights.
    WriteFields(packet, round->holeNumber, uint32_t{0}, hole->holeValue, hole->par, hole->teePosition.x,
                hole->teePosition.z, hole->pinPosition.x, hole->pinPosition.z);
    SendPacket(packet);
}

std::span<const CourseFileSum> TutorialCourseSums()
{
    // What the devkit's builder makes of courses/tuto.txt, whose one hole stands for all eighteen; the round's test
    // of the sample content holds the two together.
    static constexpr uint32_t kHoleSum = 0xD7562C94;
    // Static, because the span that is returned goes on pointing at this array.
    static constexpr CourseFileSum kSums[] = {
        {"tuto_01.gbin", kHoleSum}, {"tuto_02.gbin", kHoleSum}, {"tuto_03.gbin", kHoleSum}, {"tuto_04.gbin", kHoleSum},
        {"tuto_05.gbin", kHoleSum}, {"tuto_06.gbin", kHoleSum}, {"tuto_07.gbin", kHoleSum}, {"tuto_08.gbin", kHoleSum},
        {"tuto_09.gbin", kHoleSum}, {"tuto_10.gbin", kHoleSum}, {"tuto_11.gbin", kHoleSum}, {"tuto_12.gbin", kHoleSum},
        {"tuto_13.gbin", kHoleSum}, {"tuto_14.gbin", kHoleSum}, {"tuto_15.gbin", kHoleSum}, {"tuto_16.gbin", kHoleSum},
        {"tuto_17.gbin", kHoleSum}, {"tuto_18.gbin", kHoleSum},
    };
    return kSums;
}

bool IsCourseDamaged(const VResourceManager& resources, std::string_view stem, std::span<const CourseFileSum> sums)
{
    for (int hole = 1; hole <= static_cast<int>(kCourseHoles); ++hole) {
        const std::string name = HoleFileName(stem, hole);
        const auto listed =
            std::ranges::find_if(sums, [&](const CourseFileSum& sum) { return EqualsNoCase(sum.name, name); });
        // Checked before the read, so a hole without a listed sum costs no file access.
        if (listed == sums.end() || !resources.HasFile(name))
            continue;
        // A file that is there but cannot be read passes too; only bytes that were read and give
        // another sum count as damage. The first such file settles the answer.
        if (const std::optional<Bytes> bytes = resources.ReadFile(name);
            bytes && CCrc32::Crc32Buffer(*bytes) != listed->crc)
            return true;
    }
    return false;
}

// True means damaged, false that nothing was found wrong. Without a course record or resources, or
// with another course's stem, the answer is false and no file is read.
bool CGolfRule::CheckTutorialCourse() const
{
    const CGameInfo* game = FindGame();
    const CourseData* course = game ? game->round.courseData : nullptr;
    const VResourceManager* resources = VResourceManager::Find();
    return course && resources && EqualsNoCase(course->fileStem.View(), kTutorialStem) &&
           IsCourseDamaged(*resources, course->fileStem.View(), TutorialCourseSums());
}

bool CGolfRule::ReturnedFromRound() const
{
    const CGameInfo* game = FindGame();
    return game && game->aftermath.showResults;
}

void CGolfRule::SetReturnedFromRound(bool returned) const
{
    // The mark lives in the game state and not in the rule, which is why a const method can set
    // it. Without a game state the call does nothing.
    if (CGameInfo* game = FindGame())
        game->aftermath.showResults = returned;
}

uint32_t CGolfRule::State() const
{
    const RoundDocument* round = FindRound();
    // Zero without a round, the value that Render takes as nothing to draw for.
    return round ? round->stateBits : 0;
}
