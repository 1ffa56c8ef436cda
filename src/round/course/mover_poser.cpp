/*
 * Keeps one borrowed model pointer per object row and answers the collision world's questions from
 * it. SetModel has to run before a row can be posed or its keys read; a row without a model falls
 * back to the bare world matrix and has no keys.
 */
#include "round/course/mover_poser.h"

#include "engine/model/model.h"

void CMoverPoser::SetModel(int row, VModel* model)
{
    if (row < 0)
        return;
    // The table grows to reach the row and the skipped rows hold null: setting row 5 in an empty
    // table makes six entries.
    if (static_cast<size_t>(row) >= m_models.size())
        m_models.resize(static_cast<size_t>(row) + 1, nullptr);
    m_models[static_cast<size_t>(row)] = model;
}

VModel* CMoverPoser::ModelOf(int row) const
{
    return row >= 0 && static_cast<size_t>(row) < m_models.size() ? m_models[static_cast<size_t>(row)] : nullptr;
}

void CMoverPoser::PoseMover(int row, bool animated, float animationTime, const Matrix43& world,
                            std::span<Matrix43> meshFrames)
{
    VModel* model = ModelOf(row);
    if (!model || !model->RootFrame()) {
        for (Matrix43& frame : meshFrames)
            frame = world;
        return;
    }
    model->SetWorldMatrix(animated ? &model->EvaluateMotion({}, animationTime) : nullptr, world);
    model->UpdateTransforms(nullptr);
    size_t next = 0;
    model->RootFrame()->ForEach([&](const VFrame& frame) {
        // Each mesh takes its frame's matrix, so a frame with two meshes fills two entries. Meshes
        // beyond the span are ignored, and entries beyond the meshes keep their old values.
        for (size_t i = 0; i < frame.meshes.size() && next < meshFrames.size(); ++i)
            meshFrames[next++] = frame.world;
    });
}

void CMoverPoser::ForEachKey(int row, int first, int last, const std::function<void(std::string_view)>& visit)
{
    const VModel* model = ModelOf(row);
    if (!model)
        return;
    for (const VMotionNote& note : model->FindKeyRange(first, last))
        visit(note.text);
}
