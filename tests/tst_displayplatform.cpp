// The platform the application runs on: X11 wherever an X display is reachable, unless the user chose one.
#include "platform/DisplayPlatform.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

using platform::argumentsWithPlatform;
using platform::forcedPlatform;

namespace {

// Builds a QProcessEnvironment that holds only the given pairs, so each case sees none of the
// variables of the process running the test; each name and value is read as Latin-1.
QProcessEnvironment environment(std::initializer_list<std::pair<const char*, const char*>> variables) {
    QProcessEnvironment env;
    for (const auto& [name, value] : variables)
        env.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    return env;
}

// What forcedPlatform() chose, readable in a failure.
std::string shown(const std::optional<QString>& platform) {
    // An empty optional prints as the same text as the `none` expectation, so one string
    // comparison covers both outcomes and a failure shows the chosen platform as text.
    return platform ? platform->toStdString() : std::string("nothing");
}

// Turns argument pointers into strings so vectors can be compared by content; a null pointer
// becomes "<null>", which lets the expectations show the terminating null entry.
std::vector<std::string> texts(const std::vector<char*>& arguments) {
    std::vector<std::string> result;
    for (char* argument : arguments)
        result.push_back(argument ? argument : "<null>");
    return result;
}

} // namespace

// Each case pairs a made-up environment and argument list with the platform forcedPlatform() is
// expected to choose.
TEST(DisplayPlatform, X11WhereverAnXDisplayIsReachableAndNoPlatformWasChosen) {
    const std::string xcb = "xcb";
    // With both an X and a Wayland display present, the expected choice lists xcb first and
    // wayland after it.
    const std::string xwaylandFirst = "xcb;wayland";
    const std::string none = "nothing";
    struct Case {
        const char* name;
        QProcessEnvironment env;
        QStringList arguments;
        std::string expected;
    };
    // Shared variable sets for an X11 session and for a Wayland session that also has XWayland;
    // several cases reuse them.
    const auto x11 = {std::pair{"DISPLAY", ":0"}, std::pair{"XDG_SESSION_TYPE", "x11"}};
    const auto xwayland = {std::pair{"DISPLAY", ":0"}, std::pair{"WAYLAND_DISPLAY", "wayland-0"},
                           std::pair{"XDG_SESSION_TYPE", "wayland"}};
    const Case cases[] = {
        {"X11 session", environment(x11), {}, xcb},
        {"Wayland session with XWayland", environment(xwayland), {}, xwaylandFirst},
        {"Wayland alone", environment({{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_SESSION_TYPE", "wayland"}}), {}, none},
        {"empty DISPLAY",
         environment({{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_SESSION_TYPE", "wayland"}}),
         {},
         none},
        {"no display at all", environment({{"HOME", "/home/u"}}), {}, none},
        {"QT_QPA_PLATFORM=wayland",
         environment({{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}),
         {},
         none},
        {"QT_QPA_PLATFORM=offscreen", environment({{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ":0"}}), {}, none},
        {"QT_QPA_PLATFORM as a list", environment({{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":0"}}), {}, none},
        {"empty QT_QPA_PLATFORM counts as unset, as for Qt",
         environment({{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ":0"}}),
         {},
         xcb},
        {"-platform wayland", environment(xwayland), {"-platform", "wayland"}, none},
        {"--platform wayland", environment(xwayland), {"--platform", "wayland"}, none},
        {"-platform among other arguments",
         environment(xwayland),
         {"-style", "fusion", "-platform", "offscreen"},
         none},
        // Qt 6.4 reads only the separate value; it leaves these to the application and picks its own platform.
        {"-platform=wayland is not Qt's form", environment(xwayland), {"-platform=wayland"}, xwaylandFirst},
        {"--platform=wayland is not Qt's form", environment(xwayland), {"--platform=wayland"}, xwaylandFirst},
        {"-platform without a value chooses nothing", environment(xwayland), {"-platform"}, xwaylandFirst},
        {"other options that start alike", environment(xwayland), {"-platformtheme", "gtk3"}, xwaylandFirst},
        {"a plain argument naming a platform", environment(xwayland), {"wayland"}, xwaylandFirst},
    };
    // SCOPED_TRACE adds the case name to any failure, since all cases run inside one test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown(forcedPlatform(c.env, c.arguments)), c.expected);
    }
}

// Each case builds a real argv and checks the order, the terminator and the identity of the
// pointers that argumentsWithPlatform returns.
TEST(DisplayPlatform, ArgumentsForQtCarryAForcedPlatformRightAfterTheProgramName) {
    struct Case {
        const char* name;
        std::vector<const char*> argv;
        const char* platform;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"no arguments", {"omvira"}, "xcb", {"omvira", "-platform", "xcb", "<null>"}},
        {"arguments kept in order",
         {"omvira", "-style", "fusion"},
         "xcb",
         {"omvira", "-platform", "xcb", "-style", "fusion", "<null>"}},
        // Behind it, a trailing "-platform" would take the forced option for its value.
        {"ahead of a trailing -platform",
         {"omvira", "-platform"},
         "xcb",
         {"omvira", "-platform", "xcb", "-platform", "<null>"}},
        {"nothing forced", {"omvira", "-platform", "wayland"}, "", {"omvira", "-platform", "wayland", "<null>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // storage owns writable copies of the arguments, because QByteArray::data() yields the
        // non-const char* a real argv holds.
        std::vector<QByteArray> storage(c.argv.begin(), c.argv.end());
        std::vector<char*> argv;
        for (QByteArray& text : storage)
            argv.push_back(text.data());
        // Mirrors argv[argc] being null; the count passed below leaves this entry out.
        argv.push_back(nullptr);
        // An empty platform text means nothing is forced, and the "nothing forced" case then
        // expects the arguments unchanged.
        QByteArray platform(c.platform);
        const std::vector<char*> result = argumentsWithPlatform(int(storage.size()), argv.data(), platform);
        EXPECT_EQ(texts(result), c.expected);
        // The program's own strings are passed on, not copies that could die before the application.
        ASSERT_GE(result.size(), 2u);
        // Compares pointers, not text: the program name must be the caller's own buffer.
        EXPECT_EQ(result.front(), argv.front());
        // The result must still end in a null pointer, as an argv does.
        EXPECT_EQ(result.back(), nullptr);
        // The check at index 2 only applies when a platform was inserted.
        if (!platform.isEmpty()) {
            // Index 2 follows the program name and "-platform"; the value must be the platform
            // buffer itself, so that buffer has to outlive the result.
            EXPECT_EQ(result[2], platform.data());
        }
    }
}
