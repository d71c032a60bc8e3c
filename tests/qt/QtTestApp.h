#pragma once
#include <QApplication>

namespace zelvin::test {

// The one QApplication of the test program (fonts, widgets), made on first use.
inline QApplication& QtTestApp() {
    static int argc = 1;
    static char name[] = "qt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

} // namespace zelvin::test
