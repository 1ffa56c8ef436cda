// Writes model files of all four kinds. See docs/models.md.
//
//     ModelSource ball = {.textures = {{"ball.png"}}, .bones = {{"ball"}}};
//     ball.mesh.vertices = {{{0, 1, 0}, {{0}}}, ...};
//     ball.mesh.faces = ...;
//     MoveIntoBoneSpaces(ball, ModelKind::Whole);
//     Bytes file = EncodeModel(ball, ModelKind::Whole);
#pragma once

#include "engine/model/file/model_records.h"
#include "engine/model/frame/key_track.h"

/// The keys of one bone: its whole local transform, by ascending time in seconds. The last block's last key gives the
/// timeline its length.
struct ModelKeyBlock {
    int bone = 0;
    std::vector<VPosKey> positions = {};
    std::vector<VRotKey> rotations = {};
};

struct ModelSource {
    std::vector<ModelTextureRecord> textures = {};
    std::vector<ModelBoneRecord> bones = {};
    std::vector<ModelKeyBlock> keys = {};
    ModelMeshRecord mesh = {};
    std::vector<ModelGroupRecord> meshGroups = {};
    std::vector<ModelNoteRecord> notes = {};
    std::vector<ModelMotionRecord> motions = {};
    std::vector<ModelBoxRecord> boxes = {};
};

/// The chunks that the kind has and that are not empty, exactly as given: nothing is checked.
Bytes EncodeModel(const ModelSource& source, ModelKind kind);

/// Takes a mesh that was made in model space, in the rest pose, into the spaces that a file of this kind stores.
void MoveIntoBoneSpaces(ModelSource& source, ModelKind kind);

/// Gives the whole mesh to a new top-level frame, as a part file needs it. Parts worn together need different names.
void MakePart(ModelSource& source, std::string_view frameName);
