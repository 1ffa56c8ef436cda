// Importing an ASE text must grow in step with its size.
#include "benchmarks/support/targets.h"
#include "engine/model/import/import_model.h"
#include "support/model/model_rig.h"

#include <charconv>

namespace {

/// Vertices along each side of one object's grid.
constexpr int kGridSide = 100;
// GridScene divides by these 10,000 and drops the remainder, so its argument should be a multiple:
// 30,000 makes 3 objects and 300,000 makes 30.
constexpr int kObjectVertices = kGridSide * kGridSide;

// Writes four decimals, so 0.05 becomes 0.0500. std::to_chars adds no terminator, hence the append
// up to the end it returns; 32 characters are ample for the values here, none above 99.
void Append(std::string& text, float value)
{
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 4).ptr;
    text.append(digits, end);
}

void Append(std::string& text, int value)
{
    text += std::to_string(value);
}

// Each value follows a tab and picks its Append by type, so an int stays whole and a float gets
// decimals. A size_t would fit both overloads equally and not compile, which is why callers cast
// face numbers to int.
template <typename... Values>
void Line(std::string& text, std::string_view keyword, Values... values)
{
    text += keyword;
    ((text += '\t', Append(text, values)), ...);
    text += '\n';
}

/// A textured grid of so many vertices, in objects of kObjectVertices.
std::string GridScene(int vertices)
{
    std::string text = "*3DSMAX_ASCIIEXPORT\t200\n*SCENE {\n*SCENE_FRAMESPEED 30\n*SCENE_TICKSPERFRAME 160\n}\n"
                       "*MATERIAL_LIST {\n*MATERIAL_COUNT 1\n*MATERIAL 0 {\n*MATERIAL_DIFFUSE 1.0 1.0 1.0\n"
                       "*MAP_DIFFUSE {\n*BITMAP \"C:\\maps\\red.tga\"\n*UVW_U_TILING 1.0\n*UVW_V_TILING 1.0\n}\n}\n}\n";
    // Written out before the triangles are built, so it must agree with the loops below: 99 by 99
    // cells of two triangles make 19,602.
    const int faces = 2 * (kGridSide - 1) * (kGridSide - 1);
    for (int object = 0; object < vertices / kObjectVertices; ++object) {
        text += "*GEOMOBJECT {\n*NODE_NAME \"Grid" + std::to_string(object) + "\"\n*NODE_TM {\n*NODE_NAME \"Grid" +
                std::to_string(object) + "\"\n*TM_ROW0 1 0 0\n*TM_ROW1 0 1 0\n*TM_ROW2 0 0 1\n*TM_ROW3 0 0 0\n}\n";
        text += "*MESH {\n";
        Line(text, "*MESH_NUMVERTEX", kObjectVertices);
        Line(text, "*MESH_NUMFACES", faces);
        text += "*MESH_VERTEX_LIST {\n";
        // Vertices run row by row: number 205 lies at x 5, y 2. The object's number is its z, so
        // the grids lie one above another.
        for (int v = 0; v < kObjectVertices; ++v)
            Line(text, "*MESH_VERTEX", v, static_cast<float>(v % kGridSide), static_cast<float>(v / kGridSide),
                 static_cast<float>(object));
        text += "}\n*MESH_FACE_LIST {\n";
        std::vector<std::array<int, 3>> triangles;
        for (int y = 0; y + 1 < kGridSide; ++y) {
            for (int x = 0; x + 1 < kGridSide; ++x) {
                const int a = y * kGridSide + x;
                // Both triangles of a cell wind the same way, facing the +z written as their
                // normal below. The first cell gives 0, 1, 100 and 1, 101, 100.
                triangles.push_back({a, a + 1, a + kGridSide});
                triangles.push_back({a + 1, a + kGridSide + 1, a + kGridSide});
            }
        }
        for (size_t f = 0; f < triangles.size(); ++f) {
            text += "*MESH_FACE " + std::to_string(f) + ": A: " + std::to_string(triangles[f][0]) +
                    " B: " + std::to_string(triangles[f][1]) + " C: " + std::to_string(triangles[f][2]) +
                    " AB: 1 BC: 1 CA: 0 *MESH_SMOOTHING 1 *MESH_MTLID 0\n";
        }
        text += "}\n";
        Line(text, "*MESH_NUMTVERTEX", kObjectVertices);
        text += "*MESH_TVERTLIST {\n";
        for (int v = 0; v < kObjectVertices; ++v)
            Line(text, "*MESH_TVERT", v, static_cast<float>(v % kGridSide) / kGridSide,
                 static_cast<float>(v / kGridSide) / kGridSide, 0.0f);
        text += "}\n*MESH_TFACELIST {\n";
        // Texture vertices match the positions one for one and in order, so the same corner
        // numbers serve again.
        for (size_t f = 0; f < triangles.size(); ++f)
            Line(text, "*MESH_TFACE", static_cast<int>(f), triangles[f][0], triangles[f][1], triangles[f][2]);
        text += "}\n*MESH_NORMALS {\n";
        for (size_t f = 0; f < triangles.size(); ++f) {
            Line(text, "*MESH_FACENORMAL", static_cast<int>(f), 0.0f, 0.0f, 1.0f);
            for (const int v : triangles[f])
                Line(text, "*MESH_VERTEXNORMAL", v, 0.0f, 0.0f, 1.0f);
        }
        text += "}\n}\n*MATERIAL_REF 0\n}\n";
    }
    return text;
}

void ImportAse(benchmark::State& state)
{
    ModelRig rig;
    rig.content.Mount({{"data/grid.ase", GridScene(static_cast<int>(state.range(0)))}});
    for (auto _ : state) {
        const std::unique_ptr<VImportedModel> model = ImportModel(Resources(), "data/grid.ase");
        if (!model)
            return state.SkipWithError("the text did not import");
    }
}
BENCHMARK(ImportAse)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond);
// Ten times the vertices cost about 10 times as much if the work is linear and about 100 times if
// it is quadratic; 15 tells the two apart.
CPU_RATIO_TARGET("importing a 300,000-vertex ASE text against a 30,000-vertex one", "ImportAse/300000",
                 "ImportAse/30000", 15.0);

} // namespace
