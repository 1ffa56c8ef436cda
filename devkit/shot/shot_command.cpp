/*
 * Turns command-line options into one simulated golf shot and reports it as JSON. The parsed
 * command opens a site, which is either a loaded hole or a flat plane; both leave a tee, a pin and
 * a started collision world behind, so the later steps treat them mostly alike. The run then sets
 * wind, start, club and launch in that order, since each builds on the state before it, and
 * simulates. The report is read back from the ball and the collision world that the simulation has
 * filled. While a site lives, the working folder of the whole process is changed.
 */
#include "devkit/shot/shot_command.h"

#include "app/mount_archives.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/math/geometry.h"
#include "devkit/sample_content/sample_content.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"
#include "gamedata/tables/game_data_tables.h"
#include "gamedata/tables/golf_data.h"
#include "platform/files.h"
#include "round/course/course_data.h"
#include "round/course/hole_file.h"
#include "round/course/model_collision.h"
#include "round/data/round_document.h"
#include "round/rules/shot_impact.h"
#include "round/scoring/swing_grading.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/sim_math.h"
#include "round/sim/wind.h"
#include "support/common/temp_folder.h"
#include "support/device/null_video_device.h"
#include "support/round_sim/world_file.h"

#include <charconv>
#include <cmath>
#include <memory>

namespace {

// Radians in one degree.
constexpr float kDegree = 3.14159265f / 180;
constexpr float kPlaneHalf = 4000; ///< The plane spans 8,000 units each way around the origin.
// Ties the plane's mesh to its one material: both must carry the same handle.
constexpr uint32_t kPlaneTexture = 1;

// Succeeds only when the whole text is one number, so "12x" is refused. On failure the value may
// already have been written in the floating-point case.
template <class T>
bool ReadNumber(std::string_view text, T& value)
{
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars for floats reads no leading '+'; neither does the command.
        const std::string copy(text);
        // strtod needs a terminated string, which a view does not promise; hence the copy.
        char* end = nullptr;
        const double read = std::strtod(copy.c_str(), &end);
        // An empty text needs its own test: strtod stops where it began, which is also the end.
        if (copy.empty() || end != copy.c_str() + copy.size())
            return false;
        value = static_cast<T>(read);
        // Tested after the narrowing, so that a number that fits a double but not a float is
        // refused, as are the "inf" and "nan" that strtod reads.
        return std::isfinite(value);
    } else {
        // from_chars does not take the prefix itself, so it is cut off first: "0x1F" is read as
        // "1F" in base 16 and gives 31.
        const int base = text.starts_with("0x") ? 16 : 10;
        if (base == 16)
            text.remove_prefix(2);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
        // An overflowing number comes back as an error, and trailing characters show in the end
        // pointer.
        return error == std::errc{} && end == text.data() + text.size();
    }
}

/// The options in order, each with the values it takes.
class Arguments {
public:
    // Keeps only a view of the list, which must outlive this object.
    explicit Arguments(std::span<const std::string_view> arguments) : m_arguments(arguments) {}

    bool AtEnd() const { return m_next >= m_arguments.size(); }
    // Must not be called at the end of the list; the parser's loop tests AtEnd first.
    std::string_view Option() { return m_arguments[m_next++]; }

    // Takes the next argument whatever it looks like, so "-5" works as a number, and "--game
    // --hole" takes "--hole" as the folder's name.
    template <class T>
    bool Value(T& value)
    {
        if (AtEnd() || m_failed)
            return Fail();
        const std::string_view text = m_arguments[m_next++];
        if constexpr (std::is_same_v<T, std::string>) {
            value = std::string(text);
            return true;
        } else {
            return ReadNumber(text, value) || Fail(text);
        }
    }

    // The first failure sticks: its text is kept, and later calls of Value fail without taking
    // anything. An empty text means that the arguments ran out. It returns false so that callers
    // can return it directly.
    bool Fail(std::string_view text = {})
    {
        if (!m_failed)
            m_bad = std::string(text);
        m_failed = true;
        return false;
    }
    const std::string& Bad() const { return m_bad; }

private:
    std::span<const std::string_view> m_arguments;
    size_t m_next = 0;
    bool m_failed = false;
    std::string m_bad;
};

std::string Number(float value)
{
    // Nine significant digits give every float back exactly.
    return FormatText("%.9g", double(value));
}

std::string Vector(const Vec3& v)
{
    return "[" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + "]";
}

std::string Quoted(std::string_view text)
{
    // The text is converted first, as the JSON is written in UTF-8. The bytes of its multi-byte
    // characters are all 0x80 or above, so none is mistaken for a quote or a backslash.
    std::string quoted = "\"";
    for (const char c : Cp949ToUtf8(text)) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        if (static_cast<unsigned char>(c) < 0x20)
            quoted += FormatText("\\u%04x", int(c));
        else
            quoted += c;
    }
    return quoted + "\"";
}

/// The sample content, or a game folder that holds it, mounted in front of a device that draws nothing.
class Content {
public:
    // Remembers the working folder before anything can fail, so that the destructor can go back to
    // it after a failed opening as well.
    bool Open(const std::string& gameFolder, std::string& error)
    {
        m_previous = WorkingFolder();
        std::string folder = gameFolder;
        if (folder.empty()) {
            // Held as a member, so that the temporary folder lasts as long as the content mounted
            // from it.
            m_folder = std::make_unique<TempFolder>();
            folder = m_folder->Path();
            if (!InstallSampleContent(folder)) {
                error = "the sample content cannot be installed";
                return false;
            }
        }
        // MountArchives is given no folder, so the working folder has to be right before it is
        // called.
        if (!SetWorkingFolder(folder)) {
            error = "no such game folder: " + folder;
            return false;
        }
        m_resources.SetVideoDevice(&m_device);
        MountArchives();
        return true;
    }

    ~Content()
    {
        // This body runs before the members are destroyed: the archives are let go and the process
        // has left the temporary folder by the time that folder's object goes.
        VUnmountAllArchives();
        // Empty when Open was never called; there is then nothing to go back to.
        if (!m_previous.empty())
            SetWorkingFolder(m_previous);
    }

    VResourceManager& Resources() { return m_resources; }

private:
    std::unique_ptr<TempFolder> m_folder;
    std::string m_previous;
    NullVideoDevice m_device;
    VResourceManager m_resources;
};

/// The shot's world: a hole of a course, or a plane of one class.
class ShotSite {
public:
    // The wind and the clubs keep to the same collision world and round, and the collision world
    // to the same ball, so a change made through one accessor is there for the others. The members
    // they are given are declared before them and so exist already.
    ShotSite() : m_collision(m_ball), m_wind(&m_collision, &m_round), m_clubs(&m_collision, &m_round) {}
    // Members go in reverse order, the collision world before the course that was attached to it.
    // Clearing the course here lets it go while both still exist.
    ~ShotSite() { m_course.Clear(); }

    // Opens either kind of site, as the plane too needs the content, the tables and the course
    // record. After a false return the site is not fit for a shot, and `error` says why.
    bool OpenHole(const ShotCommand& command, std::string& error)
    {
        if (!m_content.Open(command.gameFolder, error))
            return false;
        // Made only now, since the content has to be mounted before the game's tables can be
        // loaded.
        m_game.emplace();
        m_round.TakeGame(*m_game);
        if (!m_game->GetDataTables().Load()) {
            error = "the data tables do not load";
            return false;
        }
        const CourseData* record = m_game->GetDataTables().FindCourse(MakeItemId(ItemType::Course, command.course));
        if (!record) {
            error = FormatText("there is no course %d", command.course);
            return false;
        }
        // A copy, so that another kind can be put in without touching the tables. The round is
        // given a pointer to this member.
        m_record = *record;
        // The kind goes in the upper four bits and the record's difficulty stays below it: kind 3
        // over difficulty 2 gives 0x32.
        if (command.kind)
            m_record.kindAndDifficulty = uint8_t((*command.kind & 0x0F) << 4 | m_record.Difficulty());
        m_game->round.courseData = &m_record;
        m_stem = m_record.fileStem.Str();

        // The plane branches off here, after the record, because its surface classes come from the
        // course's property file.
        if (!command.planeTexture.empty())
            return OpenPlane(command, error);

        m_round.holeNumber = uint8_t(command.hole);
        // The holes must be allocated before CurrentHole is used below.
        m_round.AllocHoles();
        const std::string file = HoleFileName(m_stem, command.hole);
        const std::optional<Bytes> bytes = m_content.Resources().ReadFile(file);
        // Read from the raw file for the chosen pin: this gives the x and z of pin and tee, while
        // their heights come from the ground later. An absent file and one that does not read
        // share one message.
        HoleCheckValues values;
        if (!bytes || ReadHoleCheckValues(*bytes, m_record.Kind(), uint8_t(command.pin), false, 0, 0, values) !=
                          HoleFileError::None) {
            error = "there is no hole file " + file;
            return false;
        }
        m_course.SetOwner(&m_content.Resources());
        if (!m_course.Load(file, nullptr)) {
            error = "the hole does not load: " + file;
            return false;
        }
        // Has to come before the ground is asked for its height, as the collision world has no
        // terrain of this hole until then.
        m_course.AttachCollision(m_collision);
        // The facts are copied, changed and set again, so that those not named here stay as they
        // are. StartHole follows once the cup and the tee are in.
        HoleFacts facts = m_collision.Facts();
        facts.cup = m_collision.GetGroundHeight(values.pinX, 100000, values.pinZ, false);
        facts.teeSpot = m_collision.GetGroundHeight(values.teeX, 100000, values.teeZ, false);
        m_collision.SetHoleFacts(facts);
        m_collision.StartHole();
        m_tee = facts.teeSpot;
        m_pin = facts.cup;
        m_round.CurrentHole()->pinPosition = m_pin;
        // The kind is that of the copied record, so --kind also bears on the zones loaded here.
        m_wind.LoadZones(m_course, m_record.Kind(), false);
        m_wind.LoadSorvelCannon(m_course, 0);
        m_collision.SetListener(nullptr);
        return true;
    }

    /// The hole's collision world as plain triangles, for the simulation's benchmark.
    bool SaveWorld(const std::string& path, std::string& error)
    {
        // Needs a hole opened by OpenHole: it reads the loaded course, which a plane never fills,
        // and the tee and pin found there.
        WorldFile world;
        const std::string file =
            m_record.propertyFile.Empty() ? FormatText("%s_property.xml", m_stem) : m_record.propertyFile.Str();
        // A property file that is not found leaves the XML empty and does not stop the saving.
        if (const std::optional<Bytes> xml = m_content.Resources().ReadFile(file))
            world.propertyXml.assign(xml->begin(), xml->end());
        world.materials = m_course.materials;
        world.paths = m_course.paths;
        world.terrain = MakeCollisionSource(m_course.Terrain(), m_course.TerrainModel());
        for (const CCourseData::Object& object : m_course.Objects())
            world.objects.push_back(MakeCollisionSource(object.record, object.model));
        world.cup = m_pin;
        world.tee = m_tee;
        if (!WriteWholeFile(path, WriteWorldFile(world))) {
            error = "cannot write " + path;
            return false;
        }
        return true;
    }

    CBallState& Ball() { return m_ball; }
    CCourseCollision& Collision() { return m_collision; }
    CWind& Wind() { return m_wind; }
    CClubSet& Clubs() { return m_clubs; }
    const Vec3& Tee() const { return m_tee; }
    const Vec3& Pin() const { return m_pin; }
    const std::string& Stem() const { return m_stem; }

private:
    bool OpenPlane(const ShotCommand& command, std::string& error)
    {
        // A record without a property file of its own falls back to one named after the course:
        // the stem "abc" gives "abc_property.xml".
        const std::string file =
            m_record.propertyFile.Empty() ? FormatText("%s_property.xml", m_stem) : m_record.propertyFile.Str();
        const std::optional<Bytes> bytes = m_content.Resources().ReadFile(file);
        if (!bytes || !m_classes.LoadClasses({reinterpret_cast<const char*>(bytes->data()), bytes->size()}, &error)) {
            // The loader's reason is in `error` already; the new text is built whole before it is
            // assigned, so the reason survives at its end. It is empty when the file was not
            // found.
            error = "the property file does not load: " + file + (error.empty() ? "" : ": " + error);
            return false;
        }
        const int surfaceClass = m_classes.FindIndex(command.planeTexture);
        // The layout points to the class table, and the collision world is handed the layout; both
        // are members declared before it, and so outlive it.
        m_plane.surfaceClasses = &m_classes;
        m_plane.materials = {{command.planeTexture, kPlaneTexture, surfaceClass}};
        m_plane.IndexMaterials();
        m_collision.SetLayout(&m_plane);

        CollisionObjectSource terrain;
        CollisionMesh mesh;
        // A square of two triangles that share the diagonal from corner 0 to corner 2. In this
        // order both have a cross product that points up, to +y; keep that when changing corners
        // or indices.
        mesh.positions = {{-kPlaneHalf, 0, -kPlaneHalf},
                          {-kPlaneHalf, 0, kPlaneHalf},
                          {kPlaneHalf, 0, kPlaneHalf},
                          {kPlaneHalf, 0, -kPlaneHalf}};
        mesh.indices = {0, 1, 2, 0, 2, 3};
        mesh.textureHandle = kPlaneTexture;
        terrain.meshes.push_back(std::move(mesh));
        // Gives the flat mesh a box with some height, 10 units above and below it.
        terrain.box = {{-kPlaneHalf, -10, -kPlaneHalf}, {kPlaneHalf, 10, kPlaneHalf}};
        if (!m_collision.SetTerrain(terrain)) {
            error = "the plane is refused";
            return false;
        }
        m_collision.ReserveMovingObjects(0);
        // The cup lies far off, so that only a shot aimed there finds it.
        HoleFacts facts = m_collision.Facts();
        // That is (2000, 0, 2000), with the tee at the origin. A shot without --direction is aimed
        // at the pin, and so at this cup.
        facts.cup = {kPlaneHalf / 2, 0, kPlaneHalf / 2};
        facts.teeSpot = {};
        m_collision.SetHoleFacts(facts);
        m_collision.StartHole();
        m_tee = facts.teeSpot;
        m_pin = facts.cup;
        // Allocated here because this branch leaves OpenHole before the allocation there.
        m_round.AllocHoles();
        m_round.CurrentHole()->pinPosition = m_pin;
        return true;
    }

    // The order of the members matters: what is declared first is destroyed last, so the archives
    // stay mounted until the game, the course and the collision world are gone.
    Content m_content;
    std::optional<CGameInfo> m_game;
    RoundDocument m_round; ///< One hole, without players.
    CourseData m_record;
    std::string m_stem;
    CCourseData m_course{&m_round, nullptr};
    SurfaceClassTable m_classes;
    HoleLayout m_plane;
    CBallState m_ball;
    CCourseCollision m_collision;
    CWind m_wind;
    CClubSet m_clubs;
    Vec3 m_tee, m_pin;
};

/// The club in hand swung as the game's gauge would: the rules' own launch from the power and the impact point, the
/// impact graded as the gauge grades it. With the impact on the ideal point the swing is perfect.
void SwingClub(const ShotCommand& command, CCourseCollision& world, const CClubSet& clubs, float yaw,
               ShotLaunch& launch)
{
    // Only the start is taken from the launch passed in. The result replaces it whole, so spins,
    // flags and tick must go in through these facts; what the caller set directly on the launch is
    // lost.
    ImpactFacts facts;
    facts.start = launch.start;
    facts.yaw = yaw;
    // Puts the power on the gauge's own scale: 0 is kGaugeStart, and 1 lies a full kGaugeLength
    // beyond it.
    facts.gaugePower = kGaugeStart + command.power * kGaugeLength;
    facts.gaugeImpact = command.impact;
    facts.idealImpact = command.idealImpact;
    // The power ranges are those of the club in hand, so the club must be selected before.
    facts.grade = GradeImpact(command.impact, command.idealImpact, kPerfectAreaWidth, false,
                              clubs.GetScaledPowerRange(), clubs.GetPaddedPowerRange());
    facts.shotFlags = command.shotFlags;
    facts.sideSpin = command.sideSpin;
    facts.backSpin = command.backSpin;
    facts.strikeTick = command.tick;
    // No player stands behind the command: his power statistic and his accessories count nothing.
    launch = ComputeImpactLaunch(facts, clubs, world).launch;
}

// To be called after the simulation: apart from the command and the launch, all that it prints is
// read from the ball, the clubs and the collision world as the shot left them.
std::string ShotJson(const ShotCommand& command, ShotSite& site, const ShotLaunch& launch)
{
    const CBallState& ball = site.Ball();
    CCourseCollision& world = site.Collision();
    // The count is also the index of the last sample: 120 steps go with 121 samples, from 0 to
    // 120.
    const BallSample& last = *ball.GetSample(ball.sampleCount);
    std::string json = "{\n";
    json += command.planeTexture.empty()
                ? FormatText("  \"course\": %s, \"hole\": %d,\n", Quoted(site.Stem()), command.hole)
                : FormatText("  \"plane\": %s,\n", Quoted(command.planeTexture));
    // Floats go through Number and are put in as text, which keeps the digits needed to read them
    // back exactly.
    json += "  \"launch\": {\"start\": " + Vector(launch.start) + ", \"velocity\": " + Vector(launch.velocity) +
            FormatText(", \"motion\": %d, \"sideSpin\": %s, \"backSpin\": %s, \"liftSpin\": %s, \"curveForce\": %s, "
                       "\"flags\": %u, \"tick\": %u, \"club\": %s},\n",
                       launch.motion, Number(launch.sideSpin), Number(launch.backSpin), Number(launch.liftSpin),
                       Number(launch.curveForce), launch.shotFlags, launch.strikeTick,
                       Quoted(site.Clubs().Current().name.View()));
    json += "  \"steps\": " + std::to_string(ball.sampleCount) + ",\n";
    json += "  \"rest\": {\"position\": " + Vector(last.position) +
            FormatText(", \"lie\": %d, \"holed\": %s, \"lost\": %s, \"hazardKind\": %d",
                       int(site.Collision().GetLie(last.position)), ball.holed.GetInt() ? "true" : "false",
                       ball.lost ? "true" : "false", int(ball.hazardKind));
    // A key that is there only for a ball lost with a hazard kind other than 0; readers must not
    // count on it.
    if (ball.lost && ball.hazardKind != 0)
        json += ", \"dropPoint\": " + Vector(world.dropPoint);
    json += "},\n";
    json += FormatText("  \"events\": {\"apex\": %d, \"landing\": %d, \"rollStart\": %d, \"checkStart\": %d, "
                       "\"cupEntry\": %d, \"cupExit\": %d, \"nearMiss\": %d, \"objectContacts\": %d, "
                       "\"bounces\": %d}",
                       ball.apexStep, ball.landingStep, ball.rollStartStep, ball.checkStartStep, ball.cupEntryStep,
                       ball.cupExitStep, ball.nearMissStep, world.CountObjectContacts(), world.CountBounces());
    // The line before ends without a comma, so this part brings its own, and the JSON stays valid
    // when the samples are left out.
    if (command.samples) {
        json += ",\n  \"samples\": [";
        for (int i = 0; i <= ball.sampleCount; ++i) {
            const BallSample& s = *ball.GetSample(i);
            // The comma goes before each sample but the first, so none trails after the last.
            json += i ? ",\n    " : "\n    ";
            json +=
                "{\"position\": " + Vector(s.position) + ", \"velocity\": " + Vector(s.velocity) +
                FormatText(", \"spin\": [%s, %s], \"motion\": %d, \"event\": %d, \"surface\": %d",
                           Number(s.spinAngles[0]), Number(s.spinAngles[1]), s.motion, int(s.event), int(s.surface));
            // The normal is written only for samples with an event, and the sound below only when
            // it has a name.
            if (s.event)
                json += ", \"normal\": " + Vector(s.normal);
            if (s.Sound()[0])
                json += ", \"sound\": " + Quoted(s.Sound());
            json += "}";
        }
        json += "\n  ]";
    }
    return json + "\n}\n";
}

} // namespace

// The view covers a whole string literal, so its data ends in a null and may be handed to C output
// functions.
std::string_view ShotCommandUsage()
{
    return R"(zelvo-shot [OPTION...]: one shot without a window, printed as JSON.
  --game FOLDER         a game folder with the content installed (else the sample content)
  --course N            the course record's number (0)        --hole N      (1)
  --pin N               0 to 2 of the course kind's pins (0)  --kind K      the course kind, for the record's
  --plane TEXTURE       a flat plane of the class of this texture of the course's property file
  --from X Z            on the ground there (the tee)         --at Y        at this height instead
  --velocity X Y Z      the launch velocity itself
  --club NAME           1W 2W 3W 2I ... 9I PW SW 1PT 2PT, swung through the gauge (1W)
  --power R             0 to 1 (1)                             --direction DEG   0 is +z, 90 is -x (the pin)
  --impact U  --ideal U the gauge's impact click and its ideal point, 105 to 500 (both 140: a perfect impact)
  --side S  --back B    side and back spin                    --lift L  --curve C   the live spin and curve
  --flags N             the special-shot bits                 --roll        a putt or a topped ball
  --tick T              the movers' clock at the strike (0)   --lie N       the sand-lie state 0 to 2
  --wind S D            an absolute wind packet's strength (0-8) and direction (0-254) bytes
  --no-samples          the rest only
  --save-world FILE     also writes the hole's collision world there as plain triangles
)";
}

std::optional<ShotCommand> ParseShotCommand(std::span<const std::string_view> arguments, std::string& error)
{
    // Starts from the command's defaults. An option given twice overwrites its earlier value, and
    // any failure drops the whole command.
    ShotCommand command;
    Arguments in(arguments);
    while (!in.AtEnd()) {
        const std::string_view option = in.Option();
        bool ok = true;
        // Values that need a check or go into an optional are read into these first. The "(field =
        // value, true)" in the chains below stores one only after its checks have passed, and the
        // "true" keeps a stored 0 from ending the chain as a failure.
        float x = 0, y = 0, z = 0;
        int number = 0;
        if (option == "--game")
            ok = in.Value(command.gameFolder);
        else if (option == "--course")
            ok = in.Value(command.course) && command.course >= 0;
        else if (option == "--hole")
            ok = in.Value(command.hole) && command.hole >= 1 && command.hole <= 18;
        else if (option == "--pin")
            ok = in.Value(command.pin) && command.pin >= 0 && command.pin <= 2;
        else if (option == "--kind")
            ok = in.Value(number) && number >= 0 && number <= 15 && (command.kind = number, true);
        else if (option == "--plane")
            ok = in.Value(command.planeTexture);
        else if (option == "--from")
            ok = in.Value(x) && in.Value(z) && (command.startX = x, command.startZ = z, true);
        else if (option == "--at")
            ok = in.Value(y) && (command.startY = y, true);
        else if (option == "--velocity")
            ok = in.Value(x) && in.Value(y) && in.Value(z) && (command.velocity = Vec3{x, y, z}, true);
        else if (option == "--club")
            ok = in.Value(command.club);
        else if (option == "--power")
            ok = in.Value(command.power) && command.power >= 0 && command.power <= 1;
        else if (option == "--impact")
            ok = in.Value(command.impact) && command.impact >= kGaugeBottom && command.impact <= kGaugeTop;
        else if (option == "--ideal")
            ok = in.Value(command.idealImpact) && command.idealImpact >= kGaugeBottom &&
                 command.idealImpact <= kGaugeTop;
        else if (option == "--direction")
            ok = in.Value(command.direction) && (command.directionGiven = true);
        else if (option == "--side")
            ok = in.Value(command.sideSpin);
        else if (option == "--back")
            ok = in.Value(command.backSpin);
        else if (option == "--lift")
            ok = in.Value(x) && (command.liftSpin = x, true);
        else if (option == "--curve")
            ok = in.Value(x) && (command.curveForce = x, true);
        else if (option == "--flags")
            ok = in.Value(command.shotFlags);
        else if (option == "--roll")
            command.rolling = true;
        else if (option == "--tick")
            ok = in.Value(command.tick);
        else if (option == "--lie")
            ok = in.Value(number) && number >= 0 && number <= 2 && (command.sandLie = uint8_t(number), true);
        else if (option == "--wind")
            ok = in.Value(number) && number >= 0 && number <= 8 && (command.windStrength = uint8_t(number), true) &&
                 in.Value(number) && number >= 0 && number <= 254 && (command.windDirection = uint8_t(number), true);
        else if (option == "--save-world")
            ok = in.Value(command.saveWorld);
        else if (option == "--no-samples")
            command.samples = false;
        else {
            error = FormatText("unknown option %s", option);
            return std::nullopt;
        }
        if (!ok) {
            // Ranges are tested here and not by Arguments, so a number out of range leaves Bad
            // empty: "--hole 19" gets the first message, "--hole x" the second.
            error = in.Bad().empty() ? FormatText("%s lacks a value or has one out of range", option)
                                     : FormatText("%s: %s does not read", option, in.Bad());
            return std::nullopt;
        }
    }
    // Tested after the loop, so that the two options may come in either order.
    if (command.startY && !command.startX) {
        error = "--at needs --from";
        return std::nullopt;
    }
    return command;
}

// Returns the JSON, or nullopt with the reason in `error`, which should come in empty: the test
// after SaveWorld tells its two cases apart by that.
std::optional<std::string> RunShotCommand(const ShotCommand& command, std::string& error)
{
    ShotSite site;
    if (!site.OpenHole(command, error))
        return std::nullopt;
    // For a plane the condition is true before SaveWorld is reached, so `error` is still empty and
    // gets its text below. A failed saving has set its own.
    if (!command.saveWorld.empty() && (!command.planeTexture.empty() || !site.SaveWorld(command.saveWorld, error))) {
        if (error.empty())
            error = "a plane has no world to save";
        return std::nullopt;
    }
    CCourseCollision& world = site.Collision();
    world.sandLie = command.sandLie;
    // Tests whether the option was given, not its value: "--wind 0 0" also sets a wind and
    // attaches it to the world.
    if (command.windStrength) {
        site.Wind().SetWind(*command.windStrength, command.windDirection, true);
        world.SetWind(&site.Wind());
    } else if (!site.Wind().Zones().empty() || site.Wind().HasCannon()) {
        world.SetWind(&site.Wind()); // The hole's zones and cannon blow in still air too.
    }

    ShotLaunch launch;
    const float x = command.startX.value_or(site.Tee().x), z = command.startZ.value_or(site.Tee().z);
    // The ground's height is raised by the ball's radius, so that the ball lies on it. A height
    // from --at is taken as the ball's centre, with nothing added.
    launch.start = command.startY ? Vec3{x, *command.startY, z}
                                  : world.GetGroundHeight(x, 100000, z, false) + Vec3{0, CBallState::kRadius, 0};
    // The green leans toward the ball, as a round's set-up of the shot leans it.
    world.UpdateGreenPlane(launch.start);
    launch.sideSpin = command.sideSpin;
    launch.backSpin = command.backSpin;
    launch.shotFlags = command.shotFlags;
    launch.strikeTick = command.tick;

    CClubSet& clubs = site.Clubs();
    // The distance category is updated without being handed a position, so the ball has to be in
    // its place first.
    site.Ball().position = launch.start;
    clubs.UpdateDistanceCategory();
    // Without a name the club already in hand is kept.
    if (!command.club.empty()) {
        const ClubInfo* club = clubs.FindClub(command.club);
        if (!club) {
            error = "no such club: " + command.club;
            return std::nullopt;
        }
        clubs.SelectClub(club->index);
    }
    const Vec3 toPin = site.Pin() - launch.start;
    // The given direction becomes radians, 90 degrees about 1.571. Otherwise it is the angle to
    // the pin from +z, with the heights set to 0 so that a slope does not turn the aim.
    const float yaw =
        command.directionGiven ? command.direction * kDegree : VSignedAngle2D(Vec3{toPin.x, 0, toPin.z}, Vec3{0, 0, 1});
    // Taken after the selection, so that the club's factors, power and distance below belong to
    // the club asked for.
    const ClubInfo& club = clubs.Current();
    launch.clubCurve = club.curveFactor.GetFloat();
    launch.clubLift = club.liftFactor.GetFloat();
    launch.clubPower = clubs.GetCurrentClubPower();
    launch.clubDistance = clubs.GetClubDistance();
    launch.clubIndex = club.index;
    launch.clubCategory = clubs.distanceCategory;
    // A velocity of its own goes round the gauge and the grading; direction and impact then have
    // no part in the launch.
    if (command.velocity) {
        launch.velocity = *command.velocity;
        launch.motion = command.rolling ? kBallRolling : kBallAirborne;
        launch.powerFactor = command.power;
        // The lift grows with the square of the power: 1.5 at full power, 0.375 at half. A rolling
        // ball gets none.
        launch.liftSpin = launch.motion == kBallRolling ? 0 : 1.5f * command.power * command.power;
        launch.curveForce = command.sideSpin * command.power;
    } else {
        SwingClub(command, world, clubs, yaw, launch);
        if (command.rolling)
            launch.motion = kBallRolling;
    }
    // Applied last, so that they replace what either branch worked out. Being optionals, they let
    // an explicit 0 count as well.
    if (command.liftSpin)
        launch.liftSpin = *command.liftSpin;
    if (command.curveForce)
        launch.curveForce = *command.curveForce;

    // The ball and the world are handed over together; the simulation leaves its samples and
    // events in them, where ShotJson finds them.
    ShotWorld shot{site.Ball(), world};
    SimulateShot(shot, launch);
    return ShotJson(command, site, launch);
}
