// The main reader: the scene's timing, the objects and their matrices; it hands the other items to their readers.
#include "engine/model/import/ase_importer.h"

#include "engine/core/resources/resource_manager.h"
#include "engine/model/import/import_finisher.h"

namespace {

/// Bytes of text that an object's keyword and name take at the least.
constexpr size_t kSmallestObject = 16;

} // namespace

VAseImporter::VAseImporter(VImportedModel& model, std::string_view path, VImportSelection selection)
    : m_model(model), m_path(path), m_selection(selection)
{
    // The folder is kept without its last slash: "a/b/c.ase" gives "a/b".
    const size_t slash = m_path.rfind('/');
    if (slash != m_path.npos)
        m_folder = m_path.substr(0, slash);
}

VAseImporter::~VAseImporter() = default;

// The first reason is the one kept, since later ones may only follow from it. Nothing is thrown:
// the caller must return by itself, and Run stops before the next item.
bool VAseImporter::Fail(std::string_view reason)
{
    if (m_failure.empty())
        m_failure = reason;
    return false;
}

// Items belong to the object started last. Null comes with a failure already recorded.
VAseNode* VAseImporter::Node()
{
    if (m_nodes.empty()) {
        Fail("an object's item comes before any object");
        return nullptr;
    }
    return m_nodes.back().get();
}

std::optional<size_t> VAseImporter::ReadCount(size_t smallest)
{
    // Every record that a count announces has a line of its own, so all counts together are bounded by the text:
    // counts that are each small enough could still ask for far more memory between them.
    const int count = m_stream->ReadInt();
    // Dividing avoids a product that could overflow. With 1000 bytes of text, 400 announced and 24
    // per record, 25 records pass and 26 fail.
    if (count < 0 || static_cast<size_t>(count) > (m_text.size() - m_announcedBytes) / smallest) {
        Fail("a count is larger than the text can hold");
        return std::nullopt;
    }
    // Never passes the text's size, thanks to the check above, so the subtraction there cannot
    // wrap around.
    m_announcedBytes += static_cast<size_t>(count) * smallest;
    return static_cast<size_t>(count);
}

std::optional<size_t> VAseImporter::ReadIndex(size_t count, std::string_view what)
{
    const int index = m_stream->ReadInt();
    // The sign is tested before the cast, which would turn a negative number into a huge one.
    // Callers index with the result without a further check.
    if (index < 0 || static_cast<size_t>(index) >= count) {
        Fail(std::string(what) + " number is out of range");
        return std::nullopt;
    }
    return static_cast<size_t>(index);
}

Vec3 VAseImporter::ReadSwapped()
{
    // Separate statements keep the reads in the file's order; 1, 2, 3 becomes x 1, y 3, z 2.
    const float x = m_stream->ReadFloat();
    const float y = m_stream->ReadFloat();
    const float z = m_stream->ReadFloat();
    return {x, z, y};
}

bool VAseImporter::Skips(int code) const
{
    // Each selection drops a range of codes, both ends included, so it depends on the order in
    // which AseCode numbers the keywords.
    switch (m_selection) {
    case VImportSelection::NoMeshes: return code >= AseCode("*TIMEVALUE") && code <= AseCode("*MESH_VERTCOL");
    case VImportSelection::NoAnimation:
        return code >= AseCode("*TM_ANIMATION") && code <= AseCode("*CONTROL_SCALE_SAMPLE");
    case VImportSelection::Everything: break;
    }
    return false;
}

VImportResult VAseImporter::Run()
{
    std::optional<Bytes> bytes = m_model.Owner()->ReadFile(m_path);
    if (!bytes)
        return VImportResult::CannotOpen;
    // The order matters: the text is a view of the member's bytes, and the stream reads that text.
    m_bytes = std::move(*bytes);
    m_text = AsText(m_bytes);
    m_stream = std::make_unique<AseStream>(m_text);

    for (int code = m_stream->ReadToken(); code != AseToken::kEnd && !Failed(); code = m_stream->ReadToken()) {
        // A skipped keyword goes on as an unknown one, so ReadItem passes over it with SkipItem.
        if (code >= 0 && Skips(code))
            code = AseToken::kUnknown;
        ReadItem(code);
    }
    if (!Failed() && m_depth > 0)
        Fail("the text ends inside a block");
    if (!Failed() && (m_model.m_frameSpeed <= 0 || m_model.m_ticksPerFrame <= 0))
        Fail("the scene's speed is not above 0");
    if (!Failed() && m_nodes.size() > VFrame::kMaxFrames)
        Fail("the scene has too many objects");
    // Goes before the bytes that it reads.
    m_stream.reset();
    // Freed, not only emptied: the model is finished without the file's text.
    m_bytes = Bytes();
    // The view would otherwise point at freed memory.
    m_text = {};

    // The finisher gets only objects from a text read without failure. A fault it reports goes
    // through Fail as well, so the result below covers both stages.
    if (!Failed()) {
        VImportFinisher finisher(m_model, m_nodes);
        if (const char* fault = finisher.Finish())
            Fail(fault);
    }
    return Failed() ? VImportResult::Damaged : VImportResult::Done;
}

void VAseImporter::ReadItem(int code)
{
    switch (code) {
    // The depth tells an object's own name from those in inner blocks, and shows at the end
    // whether a block was left open.
    case AseToken::kOpen: ++m_depth; return;
    case AseToken::kClose: --m_depth; return;
    case AseCode("*SCENE_FRAMESPEED"): m_model.m_frameSpeed = m_stream->ReadFloat(); return;
    case AseCode("*SCENE_TICKSPERFRAME"): m_model.m_ticksPerFrame = m_stream->ReadFloat(); return;
    case AseCode("*MATERIAL_LIST"): return ReadMaterials();
    case AseCode("*GEOMOBJECT"): return StartNode(VAseNodeKind::Geometry);
    case AseCode("*HELPEROBJECT"): return StartNode(VAseNodeKind::Helper);
    case AseCode("*CAMERAOBJECT"): return StartNode(VAseNodeKind::Camera);
    case AseCode("*NODE_NAME"):
        if (VAseNode* node = Node()) {
            // At depth 1 the name is the object's own. Deeper down it names an inner block, and
            // ReadMatrixRow compares it with the object's.
            std::string name = m_stream->ReadQuoted(AseLimit::kNodeName);
            (m_depth == 1 ? node->name : m_scratchName) = std::move(name);
        }
        return;
    case AseCode("*NODE_PARENT"):
        if (VAseNode* node = Node())
            node->parentName = m_stream->ReadQuoted(AseLimit::kNodeName);
        return;
    case AseCode("*TM_ROW0"):
    case AseCode("*TM_ROW1"):
    case AseCode("*TM_ROW2"):
    case AseCode("*TM_ROW3"): return ReadMatrixRow(code);
    case AseCode("*MESH_NUMVERTEX"): return ReadVertexCount();
    case AseCode("*MESH_NUMFACES"): return ReadFaceCount();
    case AseCode("*MESH_VERTEX"): return ReadVertex();
    case AseCode("*MESH_PHYSIQUE_VERTEX"): return ReadPhysiqueVertex();
    case AseCode("*MESH_FACE"): return ReadFace();
    case AseCode("*MESH_NUMTVERTEX"): return ReadTexCoordCount();
    case AseCode("*MESH_TVERT"): return ReadTexCoord();
    case AseCode("*MESH_TFACE"): return ReadTexFace();
    case AseCode("*MESH_FACENORMAL"): return ReadFaceNormal();
    case AseCode("*MESH_VERTEXNORMAL"): return ReadVertexNormal();
    case AseCode("*MATERIAL_REF"): return ApplyMaterial();
    case AseCode("*CONTROL_POS_LINEAR"):
    case AseCode("*CONTROL_ROT_LINEAR"):
    case AseCode("*CONTROL_POS_BEZIER"):
    case AseCode("*CONTROL_ROT_TCB"):
    case AseCode("*CONTROL_POS_TRACK"):
    case AseCode("*CONTROL_ROT_TRACK"): return StartTrack();
    case AseCode("*CONTROL_POS_KEY"):
    case AseCode("*CONTROL_BEZIER_POS_KEY"):
    case AseCode("*CONTROL_POS_SAMPLE"):
    case AseCode("*CONTROL_ROT_KEY"):
    case AseCode("*CONTROL_TCB_ROT_KEY"):
    case AseCode("*CONTROL_ROT_SAMPLE"): return ReadKey(code);
    default:
        // Blocks such as "*SCENE", "*NODE_TM" and "*MESH" are read item by item, as if they were not there.
        m_stream->SkipItem();
        return;
    }
}

void VAseImporter::StartNode(VAseNodeKind kind)
{
    // No count announces the objects, so the text's size bounds them: 1600 bytes allow 100, and
    // the next one fails.
    if (m_nodes.size() >= m_text.size() / kSmallestObject) {
        Fail("the scene has more objects than its text can hold");
        return;
    }
    auto node = std::make_unique<VAseNode>();
    node->kind = kind;
    m_nodes.push_back(std::move(node));
    // The face chosen for normals belonged to the previous object.
    m_currentFace.reset();
}

void VAseImporter::ReadMatrixRow(int code)
{
    VAseNode* node = Node();
    // Rows count only in a block that bears the object's own name, so both names must come before
    // them.
    if (!node || m_scratchName != node->name)
        return;
    const Vec3 row = ReadSwapped();
    switch (code) {
    case AseCode("*TM_ROW0"): node->matrix.xAxis = row; break;
    // Rows 1 and 2 change places just as y and z do within each row. An identity matrix shows why:
    // its row 1, 0 1 0, is read as 0 0 1, which is the z axis, and the matrix stays an identity.
    case AseCode("*TM_ROW1"): node->matrix.zAxis = row; break;
    case AseCode("*TM_ROW2"): node->matrix.yAxis = row; break;
    default: node->matrix.translation = row; break;
    }
}
