/*
 * Compiles outlines of figures into model files held in memory. The lines of a model are offered
 * to the armature, the sculptor and the animator, the last two of which work on one shared
 * ModelSource. Once all lines are read, the bones, boxes and keys are completed and the model is
 * encoded. The boxes are measured while the vertices are still in model space, so this has to come
 * before MoveIntoBoneSpaces.
 */
#include "devkit/figures/figure_compiler.h"

#include "base/text.h"
#include "devkit/figures/animator.h"
#include "devkit/figures/armature.h"
#include "devkit/figures/sculptor.h"
#include "devkit/formats/model/model_writer.h"
#include "devkit/formats/outline.h"
#include "platform/files.h"

namespace {

std::optional<BoundingBox> BoundsOf(const std::vector<ModelVertexRecord>& vertices)
{
    // No vertices means no box at all, rather than an empty one at the origin.
    if (vertices.empty())
        return std::nullopt;
    BoundingBox bounds{vertices.front().position, vertices.front().position};
    for (const ModelVertexRecord& vertex : vertices)
        bounds.Include(vertex.position);
    return bounds;
}

/// The two boxes that the game measures a model by. They travel with its first bone.
std::vector<ModelBoxRecord> BoxesOf(const BoundingBox& bounds, const ModelBoneRecord& root)
{
    // From model space to that of the root: with the root at y 1, a box from y 0 to 2 becomes one
    // from -1 to 1.
    const BoundingBox box{bounds.min - root.rest.translation, bounds.max - root.rest.translation};
    return {{"bound", root.name, box}, {"center", root.name, box}};
}

/// A named box with its texts, such as "*fx" and an effect that the game starts on it.
struct NamedBox {
    std::string name;
    BoundingBox box;
    std::string firstText, secondText;
};

NamedBox ReadNamedBox(Statement& line)
{
    NamedBox named;
    named.name = line.Word();
    named.box.min = ReadVector(line);
    named.box.max = ReadVector(line);
    named.firstText = line.Word();
    if (!line.AtEnd())
        named.secondText = line.Word();
    return named;
}

void CompileModel(Statement& in, std::vector<NamedBytes>& files)
{
    const std::string fileName = in.Accept("model") ? in.Word() : "";
    in.ExpectEnd();
    const std::optional<ModelKind> kind = ModelKindOf(fileName);
    if (!kind)
        in.Fail("this is not the name of a model file");
    const std::string stem = fileName.substr(0, fileName.rfind('.'));
    const std::string paletteName = stem + "_paint.tga";

    ModelSource model;
    Armature armature;
    // The sculptor and the animator are built on the armature and the model, which are still being
    // filled while these two read, so all of them share one state.
    Sculptor sculptor(armature, paletteName, model);
    Animator animator(armature, model);
    std::optional<BoundingBox> bounds;
    // A box may stand before the first bone in the source, so the boxes wait here in model space
    // until the root is known.
    std::vector<NamedBox> namedBoxes;
    for (Statement& line : in.children) {
        // The first reader to accept a line keeps it, and the others are not asked.
        if (line.Accept("bounds"))
            bounds = BoundingBox{ReadVector(line), ReadVector(line)};
        else if (line.Accept("box"))
            namedBoxes.push_back(ReadNamedBox(line));
        else if (!armature.Read(line) && !sculptor.Read(line))
            animator.Read(line);
        line.ExpectEnd();
    }

    model.bones = armature.Records();
    if (model.bones.empty())
        in.Fail("the model has no bone");
    // Bounds from the source win over measured ones. Without either, the model gets neither
    // "bound" nor "center".
    if (!bounds)
        bounds = BoundsOf(model.mesh.vertices);
    if (bounds)
        model.boxes = BoxesOf(*bounds, model.bones.front());
    const ModelBoneRecord& root = model.bones.front();
    for (const NamedBox& named : namedBoxes)
        model.boxes.push_back({named.name,
                               root.name,
                               {named.box.min - root.rest.translation, named.box.max - root.rest.translation},
                               named.firstText,
                               named.secondText});
    animator.WriteKeys();
    if (*kind == ModelKind::Part)
        MakePart(model, stem);
    MoveIntoBoneSpaces(model, *kind);

    files.emplace_back(fileName, EncodeModel(model, *kind));
    if (const std::optional<Bytes> palette = sculptor.EncodePalette())
        files.emplace_back(paletteName, *palette);
}

} // namespace

std::vector<NamedBytes> CompileFigures(const std::string& folder)
{
    std::vector<NamedBytes> files;
    for (const std::string& fileName : ListFiles(folder, "*.txt"))
        for (Statement& model : ReadOutline(folder, fileName))
            CompileModel(model, files);
    return files;
}
