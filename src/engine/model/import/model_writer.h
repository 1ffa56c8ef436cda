// Stores an imported model as a model file of any of the four kinds, exactly as the model loader reads it back: the
// whole model (".pet"), one part or all parts (".mpet"), the animation (".apet") or the bones (".bpet"). This is the
// content tools' way out of the engine; the game itself never writes models.
#pragma once

#include "base/byte_writer.h"
#include "engine/model/file/model_kind.h"
#include "engine/model/import/imported_model.h"

class VModelWriter {
public:
    /// The part name picks one part of a ".mpet" file, by its name in any case; the other kinds ignore it.
    VModelWriter(VImportedModel& model, ModelKind kind, std::string_view partName = {});

    /// Appends the chunks of the kind. False, with nothing written, when a face has no texture (which is shown in a
    /// warning box) or the model passes a limit of the format (see Failure).
    bool Write(ByteWriter& out);
    /// The same into a file, which is written whole or not at all. A failure goes to the log.
    bool WriteFile(std::string_view path);

    const std::string& Failure() const { return m_failure; }

private:
    struct TextureItem {
        int key = 0; ///< a texture slot
        const VImportTexture* texture = nullptr;
    };

    static bool CompareTextureKeys(const TextureItem& a, const TextureItem& b) { return a.key < b.key; }
    bool CollectTextures();
    bool Has(const ModelChunk& chunk) const { return HasChunk(m_kind, chunk); }
    bool IsPartLayout() const { return m_kind == ModelKind::Part; }
    /// The parts whose vertices and faces are written.
    std::span<const VExportPart> WrittenParts() const;

    void WriteText(ByteWriter& out) const;
    void WriteBone(ByteWriter& out);
    void WriteAnim(ByteWriter& out);
    bool WriteMesh(ByteWriter& out);
    void WriteFanm(ByteWriter& out);

    VImportedModel& m_model;
    ModelKind m_kind;
    std::string m_partName;
    std::optional<size_t> m_part;
    std::vector<TextureItem> m_items;
    ByteWriter m_bones; ///< the bone chunk's payload
    std::string m_failure;
};
