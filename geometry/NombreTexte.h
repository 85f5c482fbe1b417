// Internal helpers of the geometry module: the numbers its result texts carry.
//
// A result text holds fw::Str of each number, and its readers convert the
// fields back with fw::Val. That round trip gives the same double except for
// -0 (written "0") and non-finite values (written "0"). The numeric twins pass
// every number they return through Canonique, so that a twin gives bit for bit
// what a reader of the matching text gets.
#pragma once

#include <cmath>
#include <string>

#include "framework/core/Text.h"

namespace ModuleDessin::detail {

inline double Canonique(double v) { return (std::isfinite(v) && v != 0.0) ? v : 0.0; }

// Appends the number, then the separator.
inline void AjouterNombre(std::string& out, double v, char sep) {
    out += fw::Str(v);
    out += sep;
}

}  // namespace ModuleDessin::detail
