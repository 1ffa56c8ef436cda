// Importing a model from an ASE scene text (".ase" or ".ani"). Unlike the models of model files, an imported model is
// not shared: it belongs to the caller.
#pragma once

#include "engine/model/import/imported_model.h"

#include <memory>

class VResourceManager;

/// Null, with a line in the log that names the file and the reason, when the text is missing or damaged; null without a
/// line for a name that is not an ASE text's.
std::unique_ptr<VImportedModel> ImportModel(VResourceManager& resources, std::string_view path,
                                            VImportSelection selection = VImportSelection::Everything);
