// The one array of vertices that meshes are projected into on their way to a view. It belongs to drawing: building a
// mesh never touches it.
#pragma once

#include "engine/core/devices/vertex.h"

#include <span>

/// The first `count` vertices of the array, which grows as needed. They last until the next call. Main thread only.
std::span<VVertex> EnsureVertexScratch(size_t count);
