// The solid world of the hole being played: terrain and object triangles sorted into a grid of 20 x 20 unit cells,
// the water boxes, the moving objects' clock and the round's physics settings. It answers the ground and contact
// questions of the flight and of everything that stands on or looks at the ground, and steps the ball.
//
// Filling: SetLayout, SetTerrain, then AddObject for every object row in order (ReserveMovingObjects first), then
// the water boxes; StartHole at each hole's start; PrepareShot (or SimulateShot) before a shot.
#pragma once

#include "round/sim/ball_state.h"
#include "round/sim/collision_source.h"
#include "round/sim/hole_layout.h"
#include "round/sim/movers.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

/// A collision triangle in world space.
struct HoleTriangle {
    std::array<Vec3, 3> corners;
    Vec3 normal; ///< Unit, or zero for a degenerate triangle.
    float d = 0; ///< The plane: normal . p + d = 0.
    bool doubleSided = false;
    bool edgeContact = false; ///< Set by the last sweep that struck an edge or corner.
    uint32_t textureHandle = 0;
    int32_t surfaceClass = -1;
    int16_t mesh = -1; ///< Of an object, the mesh it came from.

    /// The normal of (third - second) x (first - second), zero when that is near zero, and the plane through it.
    void UpdatePlane();
};

/// A water box laid over a river, a pond or the sea; its top is `box.max.y`.
struct WaterBox {
    static constexpr int32_t kSea = 1, kRiver = 2, kPond = 3;

    BoundingBox box;
    int32_t kind = kPond;
};

/// One contact of the current shot.
struct ContactRecord {
    uint8_t objectKind = 0;
    int16_t objectRow = -1; ///< -1 for the terrain.
    int32_t triangle = -1;
    int32_t step = 0;
    Vec3 position;
    Vec3 velocity; ///< After the response.
};

/// What the round knows of the hole and the player that the queries read. The rules set it at the hole's start and
/// whenever it changes.
struct HoleFacts {
    Vec3 cup;                    ///< The current hole's cup point.
    Vec3 teeSpot;                ///< A ball exactly here has lie 0 until the first shot.
    bool beforeFirstShot = true; ///< No shot has been played on the hole yet.
    uint8_t weather = 0;         ///< 2 and 3 change the bounce, the roll and the condition.
    float cameraClearance = 3.0f;
    bool shadows = false; ///< The shadow option and the document's shadow flag are both on.
};

/// The launch of one shot, as the round rules work it out before the loop.
struct ShotLaunch {
    Vec3 start;    ///< Where the ball rests.
    Vec3 velocity; ///< Also sample 0's.
    float sideSpin = 0;
    float backSpin = 0;
    uint32_t shotFlags = 0;
    int32_t motion = kBallAirborne; ///< 3 for a putt or a topped ball.
    float curveForce = 0;           ///< The side spin times the power factor.
    float liftSpin = 0;
    float powerFactor = 1.0f; ///< r, the share of full power.
    uint32_t strikeTick = 0;  ///< The movers' clock when the ball leaves the club.

    // The current club.
    float clubCurve = 1.0f;   ///< Its curve factor.
    float clubLift = 1.0f;    ///< Its lift factor.
    float clubPower = 1.0f;   ///< Its power (launch speed at full power).
    float clubDistance = 0;   ///< In yards, of the table.
    int32_t clubIndex = -1;   ///< In the table: 0 1W, 1 2W, 2 3W rise faster after a cobra's level phase.
    int32_t clubCategory = 0; ///< 4 for full shots: only then does the lift decay.

    // The shooter.
    uint32_t ballItem = 0; ///< The ball in play, for its sounds.
    uint32_t shotItem = 0; ///< The item in use; 0x18000013 passes through objects.
    bool windless = false; ///< Bit 5 of the shooter's room slot flags: the wind does not blow on the ball.
};

class CCourseCollision {
public:
    static constexpr float kCellSize = 20.0f;
    /// The terrain's triangles and the objects filed in the grid's cells, counted over every cell: a hole of the game
    /// files tens of thousands; past this budget (16 MB of entries) a hole is refused.
    static constexpr size_t kMostCellEntries = 4'000'000;
    static constexpr int kMaxCandidates = 1024;
    static constexpr int kMaxObjectRows = 32;
    static constexpr float kStep = 0.02f;
    static constexpr float kGravity = 34.2952957f;
    static constexpr int kSoftStepLimit = 1500;
    static constexpr int kHardStepLimit = 3000;
    static constexpr uint32_t kPassThroughItem = 0x18000013;

    explicit CCourseCollision(CBallState& ball);
    ~CCourseCollision();
    CCourseCollision(const CCourseCollision&) = delete;
    CCourseCollision& operator=(const CCourseCollision&) = delete;

    CBallState& Ball() { return m_ball; }

    // Filling and life cycle.
    void SetLayout(HoleLayout* layout);
    const HoleLayout* Layout() const { return m_layout; }
    void SetPoser(IMoverPoser* poser) { m_poser = poser; }
    void SetListener(ICourseListener* listener) { m_listener = listener; }
    ICourseListener* Listener() const { return m_listener; }
    void SetWind(IShotWind* wind) { m_wind = wind; }
    /// Builds the grid from the terrain, empties the water boxes and zeroes the movers' seed.
    /// False, leaving the world empty, for a terrain whose box is not finite, whose grid would pass a million cells or
    /// whose triangles' cells pass `kMostCellEntries`.
    bool SetTerrain(const CollisionObjectSource& terrain);
    void ReserveMovingObjects(size_t count);
    /// Adds one placed object as the hole data's row `row`. False, with the object left out, when its cells would take
    /// the grid past `kMostCellEntries`.
    bool AddObject(int row, const CollisionObjectSource& object);
    void AddWaterBox(const WaterBox& box);
    void ClearWaterBoxes();
    void SetHoleFacts(const HoleFacts& facts) { m_facts = facts; }
    const HoleFacts& Facts() const { return m_facts; }
    void StartHole();
    void BeginShot();

    // Candidate gathering; each empties what it fills, and enters a triangle or object once.
    void CollectCell(float x, float z);
    void CollectRect(const Vec3& min, const Vec3& max);
    void CollectSegment(const Vec3& start, const Vec3& direction);
    void CollectObjectsInRect(const Vec3& min, const Vec3& max);
    /// For many ground queries at points between `min` and `max` (x, z): the terrain triangles whose box meets that
    /// box, a few where a cell may hold dozens. GroundOfCandidates then answers for any of those points.
    void CollectGroundStrip(const Vec3& min, const Vec3& max);
    /// For ground queries at the points `origin + direction * t` of one segment, t from 0 to 1: the ground triangles
    /// that may hold such a point, each with the span of t over which the segment crosses its box (x, z).
    /// GroundAlong then answers as GroundOfCandidates would for the strip of the segment, asking only the few
    /// triangles whose span holds t. Replaces the gathered candidates.
    void CollectGroundAlong(const Vec3& origin, const Vec3& direction);
    /// The ground below `origin + direction * t`, as GetGroundHeight(x, y, z, false, triangle) gives it.
    Vec3 GroundAlong(float t, int* triangle);
    void CollectObjectsOnSegment(const Vec3& start, const Vec3& direction);
    std::span<const int32_t> Candidates() const { return {m_candidates.data(), size_t(m_candidateCount)}; }
    std::span<const int16_t> ObjectRows() const { return {m_objectRows.data(), size_t(m_objectCount)}; }

    // Ground queries. Triangle results: -1 none, -2 a water box.
    Vec3 GetGroundHeight(float x, float y, float z, bool keep, int* triangle = nullptr, bool water = false);
    /// GetGroundHeight over the triangles already gathered, which must include those of the point's cell.
    Vec3 GroundOfCandidates(float x, float y, float z, bool keep, int* triangle = nullptr, bool water = false);
    int FindGround(const Vec3& point, bool water = false);
    Vec3 DropToTerrain(const Vec3& point, bool keep, int* triangle, bool includeDoubleSided);
    float GetHighestHit(float x, float y, float z, int* triangle = nullptr);
    float GetLowestHit(float x, float y, float z);
    Vec3 GetSurfaceNormal(int triangle);
    Vec3 GetNormalBelow(const Vec3& point);
    float GetSlopeAngle(int triangle) const;
    uint8_t GetLie(const Vec3& point);
    bool IsOutOfBoundsSurface(const Vec3& point);
    uint32_t GetTextureAt(const Vec3& point);
    const char* GetTextureNameAt(const Vec3& point);
    Vec3 GetGroundInfo(const Vec3& point);
    bool FindWaterBox(const Vec3& point, WaterBox* box = nullptr);
    bool IsInWaterBox(float x, float z);
    float GetClearHeight(float x, float y, float z, float offset);

    // Surfaces, by surface class index of a triangle.
    const SurfaceClass& GetSurfaceClass(int index) const;
    float GetSurfaceBound(int index) const { return GetSurfaceClass(index).bound; }
    float GetSurfaceRoll(int index) const { return GetSurfaceClass(index).roll; }
    bool IsPassThrough(int index) const { return GetSurfaceClass(index).pass & SurfaceClass::kPassThrough; }
    const std::string& GetBoundSound(int index) const { return GetSurfaceClass(index).boundSound; }
    const std::string& GetRollSound(int index) const { return GetSurfaceClass(index).rollSound; }
    /// Null when the hole has no materials.
    const char* GetTextureName(uint32_t textureHandle) const;
    float GetWeatherBounceFactor(int index) const;
    float GetWeatherRollFactor(int index) const;
    /// By the class under the ball's ground triangle and the sand-lie state; 0.01 per percentage point.
    float GetLiePowerMin();
    float GetLiePowerMax();
    float GetLiePowerMinAt(const Vec3& point);
    float GetLiePowerMaxAt(const Vec3& point);

    // Shot bookkeeping and other queries.
    void UpdateCondition();
    int CountObjectContacts() const;
    int CountBounces() const;
    /// The movers' phases; squares in wrapping 32-bit arithmetic.
    int32_t PseudoRandom(int32_t n);
    /// Tilts the green plane down toward a ball at `playerBall`, taken to the green box's edge when it lies beyond.
    void UpdateGreenPlane(const Vec3& playerBall);
    float GetGreenPlaneHeight(const Vec3& point);
    float GetLineOfSightFraction(const Vec3& start, const Vec3& direction);
    Vec3 PickGround(const Vec3& origin, const Vec3& direction);
    /// 1 in full light, 0 in an object's full shadow.
    float GetShadowFraction(const Vec3& point);
    /// Over the objects that the last object query gathered.
    bool IsInCharacterZone(float x, float y, float z, float margin);

    // The step (the flight, contacts, rolling and the cup).
    /// Loads the launch into the ball and the world (the loop's first step) and keeps the movers' clock; the guide
    /// line then runs UpdateBall itself, and FinishShot puts the clock back.
    void PrepareShot(const ShotLaunch& launch);
    const ShotLaunch& Launch() const { return m_launch; }
    /// The loop's last step: spins and flags as launched, the lie restored, the clock set back, out of bounds decided.
    void FinishShot();
    void UpdateBall(float dt);
    Vec3 ComputeFlightForce();
    void StepAirborne(float dt);
    float SweepTerrain(const Vec3& position, const Vec3& motion, int* triangle, bool solid);
    float SweepObjects(const Vec3& position, const Vec3& motion, Vec3* normal);
    bool SweepObject(const Vec3& motion, int row, Vec3* normal, float* best, int* triangle);
    void Bounce(const Vec3& normal);
    bool IsPlugged(const Vec3& normal);
    void BounceOffObject(const Vec3& motion, float fraction, const Vec3& normal);
    void FindDropPoint(const WaterBox& box);
    void StartSpinCheck();
    void StepCheckPause(float dt);
    Vec3 ComputeRollForce();
    void StepRolling(float dt);
    void StepAtCup(float dt);
    float CupWallFraction(const Vec3& motion) const;
    void HoleIn();

    // The moving objects.
    /// Advances the clock by a frame, or by one tick in a simulation step (`predict`), and poses the movers.
    void StepMovingObjects(float dt, bool predict);
    void RunObjectKeys(int index, float from, float to);
    void RunKeyCommands(int index, std::string_view text);
    void PoseObjectTriangles(int row);
    std::span<const MovingObject> MovingObjects() const { return m_movers; }
    uint32_t AnimationTicks() const { return animationTicks; }
    void SetAnimationTicks(uint32_t ticks) { animationTicks = ticks; }
    /// An object's current world matrix (a mover's as last posed); identity for an unknown row.
    Matrix43 ObjectWorld(int row) const;

    /// The colours last given to the terrain's and the objects' models, 0xRRGGBB; the course data hands them on.
    void SetTerrainTint(uint32_t rgb);
    void SetObjectTint(uint32_t rgb);
    std::array<float, 3> terrainTint{255, 255, 255};
    std::array<float, 3> objectTint{255, 255, 255};

    // Settings and state that the rules and the console read and write.
    float roll = 1.0f;
    float bounce = 1.0f;
    float condition = 0; ///< Percentage points added to the lie powers.
    float greenSpeed = 0.2f;
    float slope = 1.1f;
    uint8_t sandLie = 0; ///< The current player's sand-lie state; the rules keep it in the player's record.
    Vec3 dropPoint;
    BoundingBox caddieBox;
    uint8_t caddieDodge = 0; ///< 0 the shot misses the caddie, 1 passes above, 2 below, 3 through.
    float animationTime = 0;
    uint32_t animationTicks = 0;
    int32_t randomSeed = 0;
    std::vector<ContactRecord> contacts;

    float FloorLevel() const { return m_floorLevel; }
    /// The terrain box's minimum y.
    float CourseFloor() const { return m_terrainBox.min.y; }
    const std::vector<HoleTriangle>& TerrainTriangles() const { return m_terrain; }
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }

private:
    struct Cell {
        std::vector<int32_t> terrain; ///< Triangle indices.
        std::vector<int16_t> objects; ///< Object rows, counted in full integers.
    };
    struct Object {
        bool present = false; ///< Added with a model.
        uint8_t kind = kObjectStatic;
        uint8_t collisionMode = 0;
        float windFactor = 1.0f;
        float animationLength = 0;
        Matrix43 restWorld; ///< As placed.
        Matrix43 world;     ///< As last moved.
        BoundingBox box;
        BoundingBox secondBox;
        std::string secondName;
        std::vector<CollisionMesh> meshes; ///< The one mesh set that both building and posing walk.
        std::vector<Matrix43> meshFrames;  ///< Scratch for posing, sized once.
        std::vector<CharacterZoneFrame> characterZones;
        std::vector<HoleTriangle> triangles;
        std::vector<std::vector<int32_t>> lists; ///< One list, or eight octants.
        Vec3 centroid;
        uint32_t hitCount = 0;
        int moverIndex = -1;
        bool posed = false; ///< Its triangles are posed for the mover's current time.
        /// How far from its matrix's origin its triangles reach while it keeps its shape and moves that origin.
        float rigidReach = 0;
    };
    /// The 20 x 20 cell range of a box, clamped to the grid.
    struct CellRange {
        int firstColumn, firstRow, lastColumn, lastRow;
    };

    CellRange CellsOf(const Vec3& min, const Vec3& max) const;
    /// Counts a range's cells against the budget; false, counting nothing, when they do not fit.
    bool TakeCellEntries(const CellRange& range);
    int CellIndex(float x, float z) const;
    void NextStamp();
    void AddMover(int row, Object& object);
    void AddCandidate(int32_t triangle);
    void AddObjectRow(int16_t row);
    void AddMovingObjectRows();
    template <class Visit>
    void ForEachCellOnSegment(const Vec3& start, const Vec3& direction, Visit visit);
    void BuildObjectTriangles(Object& object, bool posed);
    void BuildObjectLists(Object& object);
    void PoseMover(int index);
    void AppendContact(const ContactRecord& contact);
    void QueueImpactSound(uint32_t textureHandle);
    const char* ChooseCue(std::span<const char* const> cues);
    BallSample& CurrentSample();
    const BallSample* PreviousSample() const;
    const HoleTriangle& Triangle(int objectRow, int triangle) const;
    /// Below `best`, the share of the motion after which the ball touches the triangle; else `best`. The terrain's
    /// sweeps pass the cup and glide a cobra over flat ground unless `solid`.
    float SweepTriangle(HoleTriangle& triangle, const Vec3& position, const Vec3& motion, bool terrain, bool solid,
                        float best, Vec3* normal);
    void PoseIfMoving(int row);
    /// A mover that moves as one piece and lies beyond the ball's reach, which needs no pose for a sweep.
    bool IsOutOfReach(const Object& object, const Vec3& position, const Vec3& motion) const;
    void TerrainContact(const Vec3& motion, float fraction, int triangle);
    void WaterEntry(const WaterBox& box);
    void ObjectContact(const Vec3& motion, float fraction, const Vec3& normal);
    void LauncherContact(const Vec3& motion);
    bool InCupRadius(const Vec3& point) const;
    void TestCaddieDodge(float dt);
    void PoseMoversForFrame();

    CBallState& m_ball;
    HoleLayout* m_layout = nullptr;
    IMoverPoser* m_poser = nullptr;
    ICourseListener* m_listener = nullptr;
    IShotWind* m_wind = nullptr;
    HoleFacts m_facts;
    ShotLaunch m_launch;
    uint8_t m_savedLie = 1;
    uint32_t m_savedTicks = 0; ///< The clock before the shot.

    std::vector<HoleTriangle> m_terrain;
    BoundingBox m_terrainBox;
    std::vector<Object> m_objects; ///< By object row.
    std::vector<Cell> m_cells;
    int m_columns = 0, m_rows = 0;
    float m_originX = 0, m_originZ = 0;
    CellRange m_cellRect{};
    size_t m_cellEntries = 0;
    std::vector<uint32_t> m_triangleMarks; ///< One reusable mask: the gather stamp of each terrain triangle.
    std::vector<uint32_t> m_objectMarks;
    uint32_t m_stamp = 0;
    std::array<int32_t, kMaxCandidates> m_candidates{};
    int m_candidateCount = 0;
    std::array<int16_t, kMaxObjectRows> m_objectRows{};
    int m_objectCount = 0;
    std::array<int32_t, kMaxCandidates> m_merged{}; ///< Two octants' lists of a sweep.
    // The segment of CollectGroundAlong, its triangles and each one's span of t.
    Vec3 m_alongOrigin, m_alongDirection;
    std::vector<int32_t> m_alongTriangles;
    std::vector<std::array<float, 2>> m_alongSpans;
    std::vector<WaterBox> m_waterBoxes;
    std::vector<MovingObject> m_movers;

    BoundingBox m_greenBox;
    Vec3 m_greenCentre;
    std::array<float, 4> m_greenPlane{0, 1, 0, 0};
    int32_t m_skipCount = 0;
    float m_cupRadius = 3 * CBallState::kRadius;
    float m_cupBottom = 0;
    int32_t m_cupPullSteps = 0;
    std::array<float, 3> m_cupApproach{};
    float m_floorLevel = 0;
    bool m_glideContact = false;
    ContactRecord m_contact;
    std::array<std::array<char, 32>, 16> m_impactSounds{};
    int m_impactSoundCount = 0;
    uint32_t m_cueSeed = 0; ///< The bounce cues' own chance, restarted with every shot.
};

/// The references through which a shot is simulated, so that two worlds run the same shot side by side.
struct ShotWorld {
    CBallState& ball;
    CCourseCollision& collision;
};

/// The shot loop: loads the launch, steps the ball until it rests, recording a sample per step, and finishes the
/// shot (the lie restored, the clock set back, out of bounds decided).
void SimulateShot(ShotWorld& world, const ShotLaunch& launch);
