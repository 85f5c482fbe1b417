// Weave patterns of the fabric tests, written as rows of '1' (set) and '0'
// (clear) cells, and their text form.
#pragma once

#include <string>
#include <vector>

namespace armures_test {

using Rangs = std::vector<std::string>;

// The text of a pattern: each cell followed by ";", each row by "/".
inline std::string TexteDe(const Rangs& rangs) {
    std::string t;
    for (const std::string& r : rangs) {
        for (char c : r) t += std::string(1, c) + ";";
        t += "/";
    }
    return t;
}

// Plain weave, the 2/2 twill and the 5-shaft satin.
inline const Rangs kToile = {"01", "10"};
inline const Rangs kSerge = {"1100", "0110", "0011", "1001"};
inline const Rangs kSatin = {"10000", "00100", "00001", "01000", "00010"};

// The checkerboard of v rows of h cells: row i, cell j set when i + j is odd.
inline Rangs Damier(int v, int h) {
    Rangs r;
    for (int i = 1; i <= v; ++i) {
        std::string l;
        for (int j = 1; j <= h; ++j) l += (i + j) % 2 ? '1' : '0';
        r.push_back(l);
    }
    return r;
}

}  // namespace armures_test
