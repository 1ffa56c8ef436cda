// Whether numbers read from outside can be used: a file or packet that holds NaN or an infinity is refused.
#pragma once

#include <cmath>

/// True when every value is a finite number.
inline bool AllFinite(auto... values)
{
    return (std::isfinite(values) && ...);
}
