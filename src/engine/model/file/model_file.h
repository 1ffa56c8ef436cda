// A model file that is being read. The first thing found wrong with it is logged, and from then on it has no chunks.
#pragma once

#include "base/byte_reader.h"
#include "engine/model/file/skeleton.h"
#include "engine/model/motion.h"

class VResourceManager;

class ModelFile {
public:
    /// A file that is not there has failed from the start.
    ModelFile(const VResourceManager& resources, std::string_view path, ModelKind kind);

    ModelKind Kind() const { return m_kind; }
    bool Failed() const { return m_failed; }
    void Fail(std::string_view reason);

    /// Calls `read` with a reader over the chunk, if the file has it and its kind reads it. Tells whether that went
    /// well.
    template <typename Read>
    bool ReadChunk(const ModelChunk& chunk, Read&& read)
    {
        const std::optional<ByteSpan> payload = Find(chunk);
        if (!payload)
            return false;
        ByteReader in(*payload);
        read(in);
        if (in.Failed())
            FailChunk(chunk);
        return !m_failed;
    }

    /// The records of a chunk that is a count and then a list; none when it is absent or damaged.
    template <typename Record>
    std::vector<Record> ReadList(const ModelChunk& chunk, uint32_t limit = UINT32_MAX)
    {
        std::vector<Record> records;
        const bool sound = ReadChunk(chunk, [&](ByteReader& in) {
            for (uint32_t left = std::min(in.ReadU32(), limit); left > 0 && !in.Failed(); --left)
                records.push_back(Record::Read(in));
        });
        return sound ? std::move(records) : std::vector<Record>();
    }

    /// It has a root unless the file has failed.
    Skeleton ReadBoneChunk();
    /// Gives the bones their keys, and returns the length of the timeline.
    float ReadAnimChunk(const Skeleton& skeleton);
    std::vector<VMotionNote> ReadFramChunk();
    /// A motion that drives a top-level frame of `root` is taken to drive the whole model.
    VMotionTable ReadMotiChunk(const VFrame& root);
    /// Builds the file's meshes on the frames of `target`, which is the skeleton's tree or has its names
    /// (mesh_loading.cpp).
    void ReadMeshChunk(const Skeleton& skeleton, std::span<const VMaterial> materials, VFrame& target);

private:
    std::optional<ByteSpan> Find(const ModelChunk& chunk);
    void FailChunk(const ModelChunk& chunk);

    std::string m_path;
    ModelKind m_kind;
    Bytes m_bytes;
    bool m_failed = false;
};
