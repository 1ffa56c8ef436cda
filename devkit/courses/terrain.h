// The land of a hole as a grid of heights, painted cell by cell with surfaces, and the model and corner colours that
// the hole file needs of it.
#pragma once

#include "devkit/courses/course_source.h"
#include "devkit/formats/model/model_writer.h"

class Terrain {
public:
    Terrain(const HoleSource& hole, const CourseSource& course);

    /// The height of the land's triangles at a point; the nearest edge's outside the land.
    float HeightAt(float x, float z) const;

    /// The model of the land and its decks, one texture record for each surface that it shows.
    ModelSource Model() const;
    /// The texture names, in the order of the model's texture records.
    const std::vector<std::string>& Textures() const { return m_textures; }
    /// One colour for every corner, in the order of the meshes that the model loads into.
    std::vector<uint32_t> CornerColours() const;
    BoundingBox Bounds() const;
    size_t TriangleCount() const;

    /// One mesh of the land as the game loads it: its texture, its vertices and its triangles.
    struct LoadedMesh {
        std::string texture;
        std::vector<Vec3> positions;
        std::vector<uint16_t> indices;
    };
    /// The land's meshes in the game's order, with the game's numbering of their vertices: one mesh per texture, the
    /// last first, and within one a vertex for each place and face normal, in the order of the faces.
    std::vector<LoadedMesh> LoadedMeshes() const;

private:
    struct Face {
        std::array<uint32_t, 3> corners;
        size_t texture;
    };

    Vec3 Vertex(int i, int j) const;
    void Paint(const HoleSource& hole, const CourseSource& course);
    void AddDecks(const HoleSource& hole, const CourseSource& course);
    size_t TextureOf(const SurfaceSource& surface);
    uint32_t CornerColour(const Face& face, size_t corner) const;

    float m_x0, m_z0, m_cell;
    int m_across, m_down; ///< Cells along x and along z.
    std::vector<float> m_heights;
    std::vector<Vec3> m_positions; ///< The grid's, then the decks'.
    std::vector<Face> m_faces;
    std::vector<std::string> m_textures;
    std::vector<uint32_t> m_textureColours;
};
