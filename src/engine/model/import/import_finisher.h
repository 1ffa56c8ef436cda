// Turns what VAseImporter read into the model: the objects' family tree, the frames with their keys, the meshes, and
// the export lists that VModelWriter stores.
#pragma once

#include "engine/model/import/ase_records.h"
#include "engine/model/import/imported_model.h"

#include <memory>
#include <ranges>
#include <unordered_map>

class VImportFinisher {
public:
    /// `nodes` are in the order of the text.
    VImportFinisher(VImportedModel& model, std::vector<std::unique_ptr<VAseNode>>& nodes);

    /// What is wrong with the scene, or null once the model is built.
    const char* Finish();

private:
    /// In the order that the import walks them: from the last object of the text to the first.
    auto InListOrder() const { return m_nodes | std::views::reverse; }
    VAseNode* FirstNamed(std::string_view name) const;

    void LinkParents();
    const char* PlaceVertices();
    const char* BuildFrames();
    std::unique_ptr<VFrame> BuildFrameNode(VAseNode& node, float end, float start) const;
    void BindInfluences(VAseNode& node, VFrame& root);
    const char* BuildImportedMeshes(VAseNode& node);
    void BuildExportRecords();
    int TextureSlotOf(const VAseLook& look);

    VImportedModel& m_model;
    std::vector<std::unique_ptr<VAseNode>>& m_nodes;
    std::unordered_map<std::string_view, VAseNode*> m_firstByName;
};

/// The weight bytes of a vertex's influences, with their frames: at most as many as a model file holds, heaviest
/// first, and adding up to 255 at the least.
std::vector<VLoadInfluence> InfluenceBytes(const VAseVertex& vertex);
