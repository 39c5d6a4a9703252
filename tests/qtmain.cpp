// Test main for the layers that need Qt, on the offscreen platform: the window layers get a
// QApplication, so tests build widgets and send key events without a display; the layers below
// get a QGuiApplication, as the headless modes do (they link no widgets, so none can be made).
#include <gtest/gtest.h>

#ifdef TG_MIT_FENSTERN
#include <QApplication>
using TAnwendung = QApplication;
#else
#include <QGuiApplication>
using TAnwendung = QGuiApplication;
#endif
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TAnwendung app(argc, argv);
    // Settings written by the tests go to a test folder, never into the user's own; each test
    // program gets a folder of its own, so tests run side by side do not clear or overwrite
    // each other's settings.
    QStandardPaths::setTestModeEnabled(true);
    const QTemporaryDir einstellungen;
    if (einstellungen.isValid()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, einstellungen.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, einstellungen.path());
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
