// A stand-in StatusNotifier watcher for the tray tests: joins the bus at the given address, waits,
// then offers org.kde.StatusNotifierWatcher and says whether a host is registered, as a panel does
// that starts after the application. Runs until it is ended.
// Usage: tray_watcher_standin <bus address> <delay in ms> <host registered: 1 or 0>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QObject>
#include <QTimer>
#include <cstdio>

class StandInWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    explicit StandInWatcher(bool hostRegistered) : m_hostRegistered(hostRegistered) {}
    bool hostRegistered() const { return m_hostRegistered; }
    int protocolVersion() const { return 0; }

private:
    bool m_hostRegistered;
};

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: tray_watcher_standin <bus address> <delay ms> <host 1|0>\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::connectToBus(args[1], QStringLiteral("standin"));
    if (!bus.isConnected()) {
        std::fprintf(stderr, "cannot reach the bus\n");
        return 1;
    }
    StandInWatcher watcher(args[3] == QLatin1String("1"));
    QTimer::singleShot(args[2].toInt(), &application, [&] {
        const bool ok = bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                                           QDBusConnection::ExportAllProperties) &&
                        bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
        if (!ok) {
            std::fprintf(stderr, "cannot register the watcher\n");
            QCoreApplication::exit(1);
        }
    });
    return QCoreApplication::exec();
}

#include "TrayWatcherStandIn.moc"
