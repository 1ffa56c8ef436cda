// The textures of one model file: it makes materials of the file's texture records, and keeps what they use alive.
#pragma once

#include "engine/model/file/model_records.h"
#include "engine/model/file/model_texture_atlas.h"

class ModelTextures {
public:
    explicit ModelTextures(VResourceManager& resources) : m_resources(resources) {}
    ModelTextures(const ModelTextures&) = delete;
    ModelTextures& operator=(const ModelTextures&) = delete;
    ~ModelTextures();

    /// One material for each record. With `cutOutMasks`, "[" in a name means what "{" does.
    std::vector<VMaterial> LoadMaterials(std::span<const ModelTextureRecord> records, bool cutOutMasks);

private:
    std::unique_ptr<VDib> LoadUnlessPackable(VMaterial& material, const std::string& fileName);
    void UseTexture(VMaterial& material, int texture);
    void UseAtlasEntry(VMaterial& material, std::shared_ptr<const VAtlasEntry> entry);

    VResourceManager& m_resources;
    std::vector<int> m_textures;
    std::vector<std::shared_ptr<const VAtlasEntry>> m_atlasEntries;
};
