// The detail tiles of a sample hole: a mown pattern over the green's triangles, light and dark squares over the tees
// of the two variants, and cuts that split fairway triangles at their middles.
#pragma once

#include "base/bytes.h"

#include <cstdint>

class Terrain;

/// The ".sbin" file for the land as the game loads it; empty when the land has no green.
Bytes DetailTilesFor(const Terrain& terrain);
