// Runs GoogleTest inside a QApplication, always headless.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Pin the time zone so local-time arithmetic is the same on every machine.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", "Europe/London");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
