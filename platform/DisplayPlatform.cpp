// Choosing Qt's platform before the application exists, from the environment and the arguments.
#include "platform/DisplayPlatform.h"

#include <algorithm>

namespace platform {

namespace {
// The platform option as QGuiApplication reads it in Qt 6.4: "-platform" or "--platform", with its
// value as the next argument ("-platform=name" is not read). A "-platform" with nothing after it
// chooses nothing.
bool platformArgumentGiven(const QStringList& arguments) {
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("-platform") || arguments[i] == QLatin1String("--platform"))
            return true;
    }
    return false;
}

char platformOption[] = "-platform";
} // namespace

std::optional<QString> forcedPlatform(const QProcessEnvironment& environment, const QStringList& arguments) {
    // Empty counts as unset, as it does for Qt.
    if (!environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty() || platformArgumentGiven(arguments))
        return std::nullopt;
    if (environment.value(QStringLiteral("DISPLAY")).isEmpty())
        return std::nullopt;
    // On a Wayland session, an XWayland that cannot be reached leaves Qt its Wayland platform to go on with
    // (Qt tries the names of a list in turn) instead of ending the application.
    if (!environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        return QStringLiteral("xcb;wayland");
    return QStringLiteral("xcb");
}

std::vector<char*> argumentsWithPlatform(int argc, char** argv, QByteArray& platform) {
    // First, so that a trailing "-platform" without a value cannot take the option as its value.
    std::vector<char*> arguments(argv, argv + argc);
    if (!platform.isEmpty())
        arguments.insert(arguments.begin() + std::min(argc, 1), {platformOption, platform.data()});
    arguments.push_back(nullptr);
    return arguments;
}

} // namespace platform
