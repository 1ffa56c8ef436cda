// Reads an ASE scene text into an imported model: one reader for each kind of item, then VImportFinisher builds the
// frames, meshes and export lists from what was read. A text that names what it lacks, or ends inside a block, fails
// the import with a reason.
#pragma once

#include "base/bytes.h"
#include "engine/model/import/ase_records.h"
#include "engine/model/import/ase_tokens.h"
#include "engine/model/import/imported_model.h"

#include <memory>
#include <string>

enum class VImportResult { Done, CannotOpen, Damaged };

class VAseImporter {
public:
    /// `path` has forward slashes; its folder is where the bitmaps are looked for.
    VAseImporter(VImportedModel& model, std::string_view path, VImportSelection selection);
    ~VAseImporter();

    VImportResult Run();
    /// Why the text was refused.
    const std::string& Failure() const { return m_failure; }

private:
    bool Fail(std::string_view reason);
    bool Failed() const { return !m_failure.empty(); }
    /// The object that the items belong to; fails without one.
    VAseNode* Node();
    /// A count of records that each take at least `smallest` bytes of text; fails when the text cannot hold them
    /// beside those of the counts before it.
    std::optional<size_t> ReadCount(size_t smallest);
    /// An index below `count`; fails otherwise.
    std::optional<size_t> ReadIndex(size_t count, std::string_view what);
    Vec3 ReadSwapped();
    bool Skips(int code) const;

    void ReadItem(int code);
    void StartNode(VAseNodeKind kind);
    void ReadMatrixRow(int code);

    // Vertices and faces (ase_geometry.cpp)
    void ReadVertexCount();
    void ReadFaceCount();
    /// The vertex that the item names, with its position read; null when there is none.
    VAseVertex* ReadVertexPosition();
    void ReadVertex();
    void ReadPhysiqueVertex();
    void ReadBlendedInfluences(VAseVertex& vertex);
    void ReadLineEnd(VAseVertex& vertex);
    void ReadFace();
    void ReadTexCoordCount();
    void ReadTexCoord();
    void ReadTexFace();
    void ReadFaceNormal();
    void ReadVertexNormal();

    // Materials (ase_materials.cpp)
    void ReadMaterials();
    void ReadBitmap(VAseMaterial& material);
    void ApplyMaterial();

    // Tracks and keys (ase_keys.cpp)
    void StartTrack();
    void ReadKey(int code);
    VKeySample& SampleAt(VAseNode& node, float time);

    VImportedModel& m_model;
    std::string m_path;
    std::string m_folder;
    VImportSelection m_selection;
    Bytes m_bytes;
    std::string_view m_text; ///< the bytes, while they are read
    std::unique_ptr<AseStream> m_stream;
    std::string m_failure;
    /// The least text that the records announced so far take.
    size_t m_announcedBytes = 0;

    int m_depth = 0;
    std::vector<std::unique_ptr<VAseNode>> m_nodes; ///< in the order of the text
    std::string m_scratchName;
    std::vector<VAseMaterial> m_materials;
    bool m_hasMaterials = false;
    std::vector<std::array<float, 2>> m_texCoords;
    size_t m_texCoordCount = 0;
    std::optional<size_t> m_currentFace;
    bool m_warned = false;
    /// What the next relative rotation key turns on from.
    VQuaternion m_accumulated;
};
