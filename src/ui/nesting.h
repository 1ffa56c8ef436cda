// How deep a layout may nest. Parsing a file and building, drawing and deleting a window tree all recurse once a
// level, so a damaged or hostile file must not choose the depth.
#pragma once

/// Far deeper than any real layout goes (its XML nests about five elements, its windows about four), and shallow
/// enough for every recursion over it.
inline constexpr int kDeepestNesting = 64;
