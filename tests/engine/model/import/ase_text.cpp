/*
 * Turns the test structs for materials and objects into an ASCII scene text and runs the importer
 * on such texts. AseScene writes the scene header, then the materials, then the objects in the
 * order given, leaving out blocks whose data is empty; MaterialBody and MeshText fill in the
 * nested parts. The import tests search the result for exact phrases, so spacing, tabs and
 * numbering here are part of what they rely on.
 */
#include "engine/model/import/ase_text.h"

#include "base/format.h"

namespace {

std::string Number(float value)
{
    // Six decimals keep values such as 0.25 exact, while a third becomes 0.333333, so tests on
    // such values need a tolerance.
    return FormatText("%.6f", value);
}

std::string Triple(const Vec3& v)
{
    return Number(v.x) + " " + Number(v.y) + " " + Number(v.z);
}

std::string MaterialBody(const AseMaterial& material)
{
    std::string text = "\t*MATERIAL_DIFFUSE " + Triple(material.diffuse) + "\n";
    // Without a bitmap there is no map block, which leaves the material a plain colour.
    if (!material.bitmap.empty()) {
        // The path goes between the quotes as it is, so its backslashes are not doubled in the
        // text.
        text += "\t*MAP_DIFFUSE {\n\t\t*MAP_NAME \"Map #1\"\n\t\t*BITMAP \"" + material.bitmap + "\"\n";
        text += "\t\t*UVW_U_TILING " + Number(material.uTiling) + "\n\t\t*UVW_V_TILING " + Number(material.vTiling);
        text += "\n\t}\n";
    }
    if (!material.subMaterials.empty()) {
        text += "\t*NUMSUBMTLS " + std::to_string(material.subMaterials.size()) + "\n";
        // Calls itself for each sub-material, so they may be nested; the numbers start at 0 again
        // within each parent.
        for (size_t i = 0; i < material.subMaterials.size(); ++i)
            text += "\t*SUBMATERIAL " + std::to_string(i) + " {\n" + MaterialBody(material.subMaterials[i]) + "}\n";
    }
    return text;
}

std::string MeshText(const AseObject& object)
{
    std::string text = "\t*MESH {\n\t\t*TIMEVALUE 0\n";
    // vertexLines replace the plain vertices altogether: the count is theirs, the ordinary list
    // below is written empty, and the lines go into a list of their own.
    const size_t vertexCount = object.vertexLines.empty() ? object.vertices.size() : object.vertexLines.size();
    text += "\t\t*MESH_NUMVERTEX " + std::to_string(vertexCount) + "\n";
    text += "\t\t*MESH_NUMFACES " + std::to_string(object.faces.size()) + "\n";
    text += "\t\t*MESH_VERTEX_LIST {\n";
    for (size_t i = 0; i < object.vertices.size() && object.vertexLines.empty(); ++i)
        text += "\t\t\t*MESH_VERTEX " + std::to_string(i) + "\t" + Triple(object.vertices[i]) + "\n";
    text += "\t\t}\n";
    if (!object.vertexLines.empty()) {
        text += "\t\t*MESH_PHYSIQUE_VERTEX_LIST {\n";
        for (const std::string& line : object.vertexLines)
            text += "\t\t\t" + line + "\n";
        text += "\t\t}\n";
    }
    text += "\t\t*MESH_FACE_LIST {\n";
    for (size_t f = 0; f < object.faces.size(); ++f) {
        const AseTriangle& face = object.faces[f];
        text += FormatText(
            "\t\t\t*MESH_FACE %d:    A: %d B: %d C: %d AB: 1 BC: 1 CA: 0\t *MESH_SMOOTHING 1 \t*MESH_MTLID %d\n",
            static_cast<int>(f), face.abc[0], face.abc[1], face.abc[2], face.materialId);
    }
    text += "\t\t}\n";
    if (!object.texCoords.empty()) {
        text += "\t\t*MESH_NUMTVERTEX " + std::to_string(object.texCoords.size()) + "\n\t\t*MESH_TVERTLIST {\n";
        for (size_t i = 0; i < object.texCoords.size(); ++i)
            text += "\t\t\t*MESH_TVERT " + std::to_string(i) + "\t" + Number(object.texCoords[i][0]) + "\t" +
                    Number(object.texCoords[i][1]) + "\t0.000000\n";
        text += "\t\t}\n\t\t*MESH_NUMTVFACES " + std::to_string(object.faces.size()) + "\n\t\t*MESH_TFACELIST {\n";
        // Face f takes texture vertices 3f, 3f + 1 and 3f + 2, so texCoords needs three entries
        // per face in the order of the corners. Face 1 uses 3, 4 and 5.
        for (size_t f = 0; f < object.faces.size(); ++f)
            text += FormatText("\t\t\t*MESH_TFACE %d\t%d\t%d\t%d\n", static_cast<int>(f), static_cast<int>(3 * f),
                               static_cast<int>(3 * f + 1), static_cast<int>(3 * f + 2));
        text += "\t\t}\n";
    }
    text += "\t\t*MESH_NORMALS {\n";
    for (size_t f = 0; f < object.faces.size(); ++f) {
        const AseTriangle& face = object.faces[f];
        text += "\t\t\t*MESH_FACENORMAL " + std::to_string(f) + "\t" + Triple(face.normal) + "\n";
        // Each corner repeats the normal of its face, so a vertex shared by two faces may have a
        // different normal in each.
        for (const int vertex : face.abc)
            text += "\t\t\t\t*MESH_VERTEXNORMAL " + std::to_string(vertex) + "\t" + Triple(face.normal) + "\n";
    }
    return text + "\t\t}\n\t}\n";
}

} // namespace

std::string AseScene(const std::vector<AseMaterial>& materials, const std::vector<AseObject>& objects)
{
    // The frame speed and the ticks per frame set the time scale of every key that a test adds.
    std::string text = "*3DSMAX_ASCIIEXPORT\t200\n*COMMENT \"made by a test\"\n*SCENE {\n"
                       "\t*SCENE_FILENAME \"test.max\"\n\t*SCENE_FIRSTFRAME 0\n\t*SCENE_FRAMESPEED 30\n"
                       "\t*SCENE_TICKSPERFRAME 160\n}\n";
    if (!materials.empty()) {
        text += "*MATERIAL_LIST {\n\t*MATERIAL_COUNT " + std::to_string(materials.size()) + "\n";
        for (size_t i = 0; i < materials.size(); ++i)
            text += "\t*MATERIAL " + std::to_string(i) + " {\n\t*MATERIAL_NAME \"m\"\n" + MaterialBody(materials[i]) +
                    "\t}\n";
        text += "}\n";
    }
    for (const AseObject& object : objects) {
        text += object.kind + " {\n\t*NODE_NAME \"" + object.name + "\"\n";
        if (!object.parent.empty())
            text += "\t*NODE_PARENT \"" + object.parent + "\"\n";
        text += "\t*NODE_TM {\n\t\t*NODE_NAME \"" + object.name + "\"\n\t\t*INHERIT_POS 0 0 0\n";
        const Matrix43& m = object.matrix;
        // The rows are the three axes and then the translation, written in the file's own axes
        // without any swap.
        text += "\t\t*TM_ROW0 " + Triple(m.xAxis) + "\n\t\t*TM_ROW1 " + Triple(m.yAxis) + "\n\t\t*TM_ROW2 " +
                Triple(m.zAxis) + "\n\t\t*TM_ROW3 " + Triple(m.translation) + "\n\t}\n";
        // An object without vertices gets no mesh block, which is how helpers and bones are
        // written.
        if (!object.vertices.empty() || !object.vertexLines.empty())
            text += MeshText(object);
        if (!object.animation.empty())
            text += "\t*TM_ANIMATION {\n\t\t*NODE_NAME \"" + object.name + "\"\n" + object.animation + "\t}\n";
        // A negative index means no material, so no reference is written.
        if (object.material >= 0)
            text += "\t*MATERIAL_REF " + std::to_string(object.material) + "\n";
        text += "}\n";
    }
    return text;
}

AseObject AseSquare(std::string name, int material, Vec3 offset)
{
    AseObject square{.name = std::move(name)};
    // The offset goes into the matrix and into the corners, because the text gives vertices in
    // scene space. With {2, 0, 0} the last matrix row is 2 0 0 and the corners run from x = 2 to x
    // = 3.
    square.matrix.translation = offset;
    for (const Vec3 corner : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{1, 1, 0}, Vec3{0, 1, 0}})
        square.vertices.push_back(corner + offset);
    square.faces = {{{0, 1, 2}}, {{0, 2, 3}}};
    // Six entries for two faces: corners 0 and 2 lie on the shared diagonal and appear once for
    // each.
    square.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    square.material = material;
    return square;
}

std::unique_ptr<VImportedModel> ImportText(ModelRig<>& rig, std::string_view path, std::string_view text)
{
    // The text has to be mounted under the path before the importer can open it there.
    rig.content.Mount({{std::string(path), std::string(text)}});
    return ImportModel(rig.content.Manager(), path);
}

const std::vector<AseMaterial>& TwoTextures()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<AseMaterial> materials = {{.bitmap = "C:\\maps\\red.tga"},
                                                       {.bitmap = "C:\\maps\\green.tga"}};
    return materials;
}
