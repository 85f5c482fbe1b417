// Outside programs some tests run (xmllint, rsvg-convert, Ghostscript).
// scripts/setup-deps installs them; a test that needs one skips on a
// developer's machine without it, but fails under CI (CI=true), so that CI
// never passes with a check that did not run.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

namespace outils_test {

inline bool Present(std::string_view outil) {
    return std::system(("command -v " + std::string(outil) + " > /dev/null 2>&1").c_str()) == 0;
}

inline bool SousCI() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0' && std::string_view(ci) != "false" && std::string_view(ci) != "0";
}

// The names of the tools of the list that are missing, separated by blanks;
// empty when all are there.
inline std::string Manquants(std::initializer_list<std::string_view> outils) {
    std::string manquants;
    for (std::string_view o : outils)
        if (!Present(o)) manquants += (manquants.empty() ? "" : " ") + std::string(o);
    return manquants;
}

// For a check inside a test: true when the tools are there. When one is
// missing it is false, and under CI the test is marked as failed.
inline bool Disponibles(std::initializer_list<std::string_view> outils) {
    const std::string manquants = Manquants(outils);
    if (manquants.empty()) return true;
    if (SousCI()) ADD_FAILURE() << manquants << " missing under CI (scripts/setup-deps installs it)";
    return false;
}

}  // namespace outils_test

// At the top of a test that cannot run without the tools: skips the test
// when one is missing, or fails it under CI.
#define VM_OUTILS_REQUIS(...)                                                                          \
    do {                                                                                               \
        const std::string vm_manquants_ = outils_test::Manquants({__VA_ARGS__});                       \
        if (!vm_manquants_.empty()) {                                                                  \
            if (outils_test::SousCI()) FAIL() << vm_manquants_ << " missing under CI (scripts/setup-deps installs it)"; \
            GTEST_SKIP() << vm_manquants_ << " missing";                                               \
        }                                                                                              \
    } while (false)
