/*
 * Finds a model's kind by comparing the end of its file name with a small table, and gives nothing
 * for an unlisted extension.
 */
#include "engine/model/file/model_kind.h"

#include "base/text.h"

std::optional<ModelKind> ModelKindOf(std::string_view fileName)
{
    // Each extension keeps its dot, so "a.mpet" does not match ".pet" and the order of the entries
    // does not matter.
    static constexpr struct {
        std::string_view extension;
        ModelKind kind;
    } kKinds[] = {
        {".pet", ModelKind::Whole},
        {".mpet", ModelKind::Part},
        {".apet", ModelKind::Animation},
        {".bpet", ModelKind::Bounds},
    };
    for (const auto& entry : kKinds)
        if (EndsWithNoCase(fileName, entry.extension))
            return entry.kind;
    return std::nullopt;
}
