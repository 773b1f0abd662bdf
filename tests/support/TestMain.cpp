// Runs GoogleTest inside a QApplication, always headless.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Pin the time zone so local-time arithmetic is the same on every machine.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", "Europe/London");
    // Pin the locale, always, unlike the time zone: a machine's LANG is always set, and the list window's count is
    // written in the user's locale (Arabic-Indic digits under ar_EG), while the tests expect "3 reminders" and
    // "1,234 reminders". LC_ALL overrides LANG and every LC_* when Qt first reads the system locale, and the
    // application processes that tests start inherit it. C.UTF-8 exists on every glibc system, so the C library
    // accepts it too and Qt has no reason to warn about the encoding.
    qputenv("LC_ALL", "C.UTF-8");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
