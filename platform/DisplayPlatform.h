// Which Qt platform the application runs on when the user chose none: X11 wherever an X display is reachable.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {

// The platform to give Qt: "xcb" when the user chose none (QT_QPA_PLATFORM unset or empty, no
// "-platform name" or "--platform name" among arguments, the ones after the program name) and
// DISPLAY names an X display, so that a Wayland session runs the application through XWayland,
// where its windows can stay on top, be placed and be brought back. Nothing otherwise: a chosen
// platform, and a desktop with Wayland alone, keep Qt's own choice. On a Wayland session it is
// "xcb;wayland", so that Wayland remains when XWayland cannot be reached.
std::optional<QString> forcedPlatform(const QProcessEnvironment& environment, const QStringList& arguments);

// The argument vector for QApplication: argv with "-platform <platform>" right after the program
// name (argv as it is when platform is empty), null-terminated like argv. It points into argv and
// platform, which must outlive it and the application.
std::vector<char*> argumentsWithPlatform(int argc, char** argv, QByteArray& platform);

} // namespace platform
