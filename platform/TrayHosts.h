// The two kinds of system tray a desktop offers, and the bounded wait for one to appear.
#pragma once

#include <functional>

class QDBusConnection;
struct xcb_connection_t;

namespace platform {

// The D-Bus tray (Plasma, Wayland panels, GNOME's AppIndicator extension): the service
// org.kde.StatusNotifierWatcher on bus, reporting that a StatusNotifier host is registered with it.
bool statusNotifierHostRegistered(const QDBusConnection& bus);

// The XEmbed tray: some window owns the selection _NET_SYSTEM_TRAY_S<screen> on the X connection.
bool xembedTrayPresent(xcb_connection_t* connection, int screen);

// Either kind, for this application: on its session bus, or on its X display when it runs on X11.
// Asks afresh at every call.
bool systemTrayPresent();

// Lets the event loop run until present() says yes or timeoutMs have passed, asking every intervalMs.
// True as soon as present() says yes.
bool waitForTray(const std::function<bool()>& present, int timeoutMs, int intervalMs = 250);

} // namespace platform
