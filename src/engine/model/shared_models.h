// Models that the resource manager shares by name, and groups of placed models. A model is given back with
// ReleaseModel.
#pragma once

#include "base/math/matrix43.h"

#include <memory>
#include <span>
#include <string_view>

class VModel;
class VModelGroup;
class VResourceManager;

/// Each user of a ".pet" or ".bpet" file gets a model of its own; ".mpet" and ".apet" ones are shared. See
/// VModel::Load for `cutOutMasks` and VBufferedModel for `withBuffers`. A plain model is drawn in software. Null when
/// the file is not a model's or cannot be read.
VModel* LoadModel(VResourceManager& resources, std::string_view path, bool cutOutMasks = false, bool withBuffers = true,
                  bool plainModel = false);
/// With `purge`, a master also leaves the cache. Null is ignored.
void ReleaseModel(VResourceManager& resources, VModel* model, bool purge = false);

/// Null when the models cannot be grouped.
std::unique_ptr<VModelGroup> CreateModelGroup(VResourceManager& resources, std::span<VModel* const> models,
                                              std::span<const Matrix43> places);
