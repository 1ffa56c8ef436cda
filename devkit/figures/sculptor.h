// Makes the mesh of a figure from the shapes and paints of its source, and draws an ink line around every shape.
#pragma once

#include "devkit/figures/surface.h"
#include "devkit/formats/model/model_writer.h"

class Armature;
class Statement;

/// It leaves the vertices in model space.
class Sculptor {
public:
    /// Flat colours become patches of one texture, which the model will know as `paletteName`.
    Sculptor(const Armature& armature, std::string paletteName, ModelSource& model);

    /// False if the line is none of its business.
    bool Read(Statement& in);
    /// A TGA file; nothing for a model without shapes or flat colours.
    std::optional<Bytes> EncodePalette() const;

private:
    enum class Mapping {
        Flat,    ///< One point of the texture.
        Through, ///< Projected along z onto both sides.
        Front,   ///< Likewise, but the back takes the colour of the texture's corner.
        Wrapped, ///< Around the shape and along it.
    };

    struct Paint {
        uint8_t texture = 0;
        Mapping mapping = Mapping::Flat;
        VTexCoord center{}; ///< The flat colour's place in the texture, or the projection's in the model.
        float size = 1;     ///< Of the projection.
    };

    /// One coat of triangles over a surface.
    struct Coat {
        Paint paint;
        float inkWidth = 0; ///< Ink stands off the surface by this much and faces inwards: only its edge is seen.
        bool mirrored = false;
    };

    Paint ReadColour(Statement& in);
    Paint ReadTexture(Statement& in);
    uint8_t TextureNumber(const std::string& name);

    enum class Shape { Ball, Ring, Tube };
    void ReadShape(Statement& in, Shape shape);
    std::vector<TubeKnot> ReadKnots(Statement& in) const;

    void AddCoat(const Surface& surface, const Coat& coat);
    void AddTriangle(std::array<ModelCorner, 3> corners, const Coat& coat);
    std::vector<ModelInfluence> InfluencesOf(const Binding& binding, bool mirrored) const;

    const Armature& m_armature;
    std::string m_paletteName;
    ModelSource& m_model;
    std::vector<uint32_t> m_colours;

    int m_bone = 0;
    std::optional<Paint> m_paint;
    Coat m_ink;
    float m_glow = 0; ///< How far normals are bent up, towards the light.
};
