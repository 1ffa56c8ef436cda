// Small ASE scene texts for tests, written in the file's own coordinates (y and z as the scene's author sees them).
#pragma once

#include "engine/model/import/import_model.h"
#include "support/model/model_rig.h"

#include <string>
#include <vector>

struct AseTriangle {
    std::array<int, 3> abc; ///< as "A:", "B:" and "C:" name them
    Vec3 normal = {0, 0, 1};
    int materialId = 0;
};

struct AseObject {
    std::string name;
    std::string parent = {};
    std::string kind = "*GEOMOBJECT";
    /// The file's rows 0, 1, 2 and 3.
    Matrix43 matrix = {};
    std::vector<Vec3> vertices = {};
    /// Replaces the vertex list with these lines when given, such as "*MESH_PHYSIQUE_VERTEX 0 0 0 0 *RIGID_TYPE ...".
    std::vector<std::string> vertexLines = {};
    std::vector<AseTriangle> faces = {};
    /// One pair for each corner of each face, in the order "A", "B", "C".
    std::vector<std::array<float, 2>> texCoords = {};
    int material = -1;
    std::string animation = {}; ///< the lines inside "*TM_ANIMATION"
};

/// A material with a diffuse colour and, if named, a bitmap.
struct AseMaterial {
    Vec3 diffuse = {1, 1, 1};
    std::string bitmap = {};
    std::vector<AseMaterial> subMaterials = {};
    float uTiling = 1.0f;
    float vTiling = 1.0f;
};

std::string AseScene(const std::vector<AseMaterial>& materials, const std::vector<AseObject>& objects);

/// A unit square of two faces in the file's x-y plane, all on one material.
AseObject AseSquare(std::string name, int material, Vec3 offset = {});

/// Mounts the text under `path` and imports it.
std::unique_ptr<VImportedModel> ImportText(ModelRig<>& rig, std::string_view path, std::string_view text);

/// Two textures, "red.tga" and "green.tga", that the rig's content holds in "data".
const std::vector<AseMaterial>& TwoTextures();
