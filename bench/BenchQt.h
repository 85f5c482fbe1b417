// The Qt application the painting benchmarks need, made on first use.
#pragma once

#include <QGuiApplication>

namespace bench {

inline void EnsureQt() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Kept to the end of the process: destroyed among the exit handlers,
        // it would outlive the parts of Qt it still needs.
        new QGuiApplication(argc, argv);
    }
}

}  // namespace bench
