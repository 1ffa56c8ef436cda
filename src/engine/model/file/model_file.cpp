/*
 * Holds a model file in memory and turns its bone, key, note and motion chunks into engine
 * objects. The readers reach their bytes through Find, which scans for a tag and gives nothing
 * once m_failed is set, so a caller can run several in a row and test Failed() afterwards. Bones
 * have to be read first: keys are handed to bones of the resulting skeleton, and motion targets
 * are compared with its top-level frames.
 */
#include "engine/model/file/model_file.h"

#include "base/text.h"
#include "engine/core/resources/resource_manager.h"
#include "platform/log.h"

namespace {

// Notes beyond this number are left unread, without failing the file.
constexpr uint32_t kMaxNotes = 512;
constexpr std::string_view kMessageKeyword = "msg";

constexpr std::string_view kRunsOnTransition = "blending";
/// The one blend value that means anything, and the seconds that it gives.
constexpr float kBlendWindow = 1.0f;

/// Blanks the bracket that closes each "msg(...)", so that the message reads as the rest of its note.
void OpenMessages(std::string& text)
{
    // "msg(hello)" becomes "msg(hello ". The first bracket after the keyword is the one blanked,
    // so a message that contains a closing bracket keeps its last one. The search resumes one
    // character on, which finds every later keyword.
    for (size_t at = text.find(kMessageKeyword); at != text.npos; at = text.find(kMessageKeyword, at + 1))
        if (const size_t bracket = text.find(')', at); bracket != text.npos)
            text[bracket] = ' ';
}

void ResolveMotionTargets(VMotionTable& motions, const VFrame& root)
{
    // Only the root and its siblings are visited; a motion aimed at a deeper frame keeps its
    // target.
    for (const VFrame* frame = &root; frame; frame = frame->NextSibling())
        for (VMotion& motion : motions)
            if (motion.targetFrame == frame->Name())
                motion.targetFrame.clear();
}

VMotion MotionOf(const ModelMotionRecord& record)
{
    VMotion motion = {.name = record.name, .next = record.next, .targetFrame = record.targetFrame};
    motion.start = static_cast<float>(record.startFrame) / kAnimationFramesPerSecond;
    motion.end = static_cast<float>(record.endFrame) / kAnimationFramesPerSecond;
    // The comparison is exact: a motion that ends at 2 s has blendEnd 3 with a blend value of 1,
    // and 2 with 0.5. The value itself is kept either way.
    motion.blendEnd = motion.end + (record.blendValue == kBlendWindow ? kBlendWindow : 0.0f);
    motion.blendValue = record.blendValue;
    if (EqualsNoCase(record.transition, kRunsOnTransition))
        motion.type = VMotionType::RunsOn;
    return motion;
}

} // namespace

ModelFile::ModelFile(const VResourceManager& resources, std::string_view path, ModelKind kind)
    : m_path(path), m_kind(kind)
{
    std::optional<Bytes> bytes = resources.ReadFile(path);
    // Set directly and not through Fail, so an unreadable file is not reported here as a damaged
    // one.
    m_failed = !bytes;
    if (bytes)
        m_bytes = std::move(*bytes);
}

void ModelFile::Fail(std::string_view reason)
{
    // Only the first reason is logged, since later ones tend to follow from it.
    if (!m_failed)
        Log("The model \"%s\" is damaged: %s.", m_path, reason);
    m_failed = true;
}

void ModelFile::FailChunk(const ModelChunk& chunk)
{
    Fail(FormatText("its %s chunk is cut short or malformed", chunk.tag));
}

std::optional<ByteSpan> ModelFile::Find(const ModelChunk& chunk)
{
    // A chunk that the kind does not list is ignored even if the file contains it.
    if (m_failed || !HasChunk(m_kind, chunk))
        return std::nullopt;
    bool damaged = false;
    // Damage is reported only when the search fails, so a chunk that lies before a broken one can
    // still be read.
    const std::optional<ByteSpan> payload = VFindChunk(m_bytes, chunk, damaged);
    if (damaged)
        Fail("a chunk runs past the end of the file");
    return payload;
}

Skeleton ModelFile::ReadBoneChunk()
{
    std::vector<ModelBoneRecord> records;
    ReadChunk(Chunk::kBones, [&](ByteReader& in) {
        for (size_t left = ModelBoneRecord::ReadCount(in); left > 0 && !in.Failed(); --left)
            records.push_back(ModelBoneRecord::Read(in, m_kind));
    });
    // After a failed read no skeleton is built from the partial records. The missing root then
    // leads to Fail again, which logs nothing the second time.
    Skeleton skeleton = m_failed ? Skeleton() : Skeleton::Build(records);
    if (!skeleton.root)
        Fail(records.empty() ? "it has no bones" : "it has too many bones, or one without its parent");
    return skeleton;
}

float ModelFile::ReadAnimChunk(const Skeleton& skeleton)
{
    float length = 0.0f;
    ReadChunk(Chunk::kKeys, [&](ByteReader& in) {
        // The blocks have no count: each is a bone index followed by its keys, and kNoIndex ends
        // the list.
        for (int index = VReadPackedIndex(in); index != VFrame::kNoIndex; index = VReadPackedIndex(in)) {
            VFrame* const bone = skeleton.Bone(index);
            if (!bone)
                return Fail("it has keys for a bone that it lacks");
            // The last block decides, and not the longest.
            length = bone->ReadKeys(in);
        }
    });
    return length;
}

std::vector<VMotionNote> ModelFile::ReadFramChunk()
{
    std::vector<VMotionNote> notes;
    for (ModelNoteRecord& record : ReadList<ModelNoteRecord>(Chunk::kNotes, kMaxNotes)) {
        OpenMessages(record.text);
        // A stored 0 stands for no last frame and is replaced by the engine's own marker.
        const int lastFrame = record.lastFrame == 0 ? VMotionNote::kNoLastFrame : record.lastFrame;
        notes.push_back({record.firstFrame, lastFrame, std::move(record.text)});
    }
    // A lone note without text counts as no notes at all.
    if (notes.size() == 1 && notes.front().text.empty())
        notes.clear();
    return notes;
}

VMotionTable ModelFile::ReadMotiChunk(const VFrame& root)
{
    VMotionTable motions;
    for (const ModelMotionRecord& record : ReadList<ModelMotionRecord>(Chunk::kMotions))
        motions.push_back(MotionOf(record));
    // Runs on the finished table, because it edits the target names in place.
    ResolveMotionTargets(motions, root);
    return motions;
}
