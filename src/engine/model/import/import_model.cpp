/*
 * Checks the extension, lets VAseImporter fill a new model, and completes that model only when the
 * run succeeded.
 */
#include "engine/model/import/import_model.h"

#include "base/text.h"
#include "engine/model/import/ase_importer.h"
#include "platform/log.h"

#include <algorithm>

std::unique_ptr<VImportedModel> ImportModel(VResourceManager& resources, std::string_view path,
                                            VImportSelection selection)
{
    std::string slashed(path);
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    if (!EndsWithNoCase(slashed, ".ase") && !EndsWithNoCase(slashed, ".ani"))
        return nullptr;

    auto model = std::make_unique<VImportedModel>();
    // Comes before the run because the model loads textures through its owner.
    model->SetOwner(&resources);
    VAseImporter importer(*model, slashed, selection);
    switch (importer.Run()) {
    // The resource manager has noted a missing file.
    case VImportResult::CannotOpen: return nullptr;
    case VImportResult::Damaged: Log("%s: %s", slashed, importer.Failure()); return nullptr;
    case VImportResult::Done: break;
    }
    // Relies on the backslashes having been replaced above.
    model->SetSourceName(GetFileName(slashed));
    model->MarkSkinnedFrames();
    // Follows the run, so that the frames it applies to exist.
    model->SetAlpha(VFrame::kOpaque);
    return model;
}
