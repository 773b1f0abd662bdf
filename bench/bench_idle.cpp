// Measures the application idling with its window hidden: CPU time of all its threads and resident memory, with
// 10,000 and 100,000 realistic reminders of which none falls due, and the list refresh at those sizes.
//
//   bench_idle [SECONDS]        builds the databases and runs the application on each for SECONDS (default 60)
//   bench_idle --make-db PATH N writes a database of N such reminders at PATH (for a black-box run of the real
//                               executable, see bench/idle_cpu.sh)
//
// The application runs in a child process of this program, started as main.cpp starts it (the offscreen platform
// stands in for the desktop, and the tray is taken to be there), so nothing of building the database is counted.
#include "app/App.h"
#include "bench/BenchSupport.h"
#include "common/DialogMessagePresenter.h"
#include "common/PrefKeys.h"
#include "common/SBarIcon.h"
#include "common/SupPrefs.h"
#include "listwindow/MainWindow.h"
#include "platform/Database.h"
#include "platform/DesktopServices.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kSettleMs = 8000; // start-up, the first passes and the first refresh are done by then
constexpr int kFirstYear = 2030;

bool makeDatabase(const QString& path, int rows) {
    platform::Database db(path);
    if (!bench::createReminderDatabase(db, rows, bench::realisticReminders(kFirstYear))) {
        std::fprintf(stderr, "cannot build %s: %s\n", qPrintable(path), qPrintable(db.errorMessage()));
        return false;
    }
    return true;
}

// The child: the application as main.cpp runs it, measured from inside once it has settled.
int runApplication(int argc, char** argv, int seconds) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillbrooke Omvira"));
    QApplication::setQuitOnLastWindowClosed(false);
    platform::installDesktopServices();
    installDialogMessagePresenter();
    SBarIcon::setTrayProbe([] { return true; }, 0);
    SupPrefs::PutPref(PrefKeys::ShowOnStart, QStringLiteral("False"));
    SupPrefs::PutPref(PrefKeys::Sound, QStringLiteral("False"));

    App app;
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &app, &App::Event_Close);
    QTimer::singleShot(0, &app, &App::Event_Open);

    qint64 cpuAtStart = 0;
    QTimer::singleShot(kSettleMs, [&] { cpuAtStart = bench::cpuTimeNs(); });
    QTimer::singleShot(kSettleMs + seconds * 1000, [&] {
        const double cpuMs = double(bench::cpuTimeNs() - cpuAtStart) / 1e6;
        qint64 rss = 0, peak = 0;
        bench::residentMemoryKb(rss, peak);
        const double passes = seconds * 1000.0 / 5000.0;
        std::printf(
            "  idle %d s, window hidden: CPU %.1f ms in all (%.3f ms a pass), resident %.1f MB (peak %.1f MB)\n",
            seconds, cpuMs, cpuMs / passes, double(rss) / 1024.0, double(peak) / 1024.0);
        MainWindow* w = MainWindow::instance();
        w->LoadEverything(); // the first opening fills the list (the window stays hidden)
        const bench::Figures refresh = bench::timeRuns(10, [w] { w->UpdateList(0); });
        std::printf("  list refresh of %d reminders: min %.1f ms, median %.1f ms\n", w->ListCount(), refresh.min,
                    refresh.median);
        std::fflush(stdout);
        app.quit();
    });
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (args.value(0) == QLatin1String("--make-db") && args.size() == 3)
        return makeDatabase(args[1], args[2].toInt()) ? 0 : 1;
    if (args.value(0) == QLatin1String("--app"))
        return runApplication(argc, argv, args.value(1).toInt());

    const int seconds = args.isEmpty() ? 60 : args[0].toInt();
    for (int rows : {10000, 100000}) {
        bench::Environment env; // a home of its own for each size
        if (!env.isValid())
            return 1;
        const QString folder = env.filePath(QStringLiteral(".config/Quillbrooke"));
        if (!QDir().mkpath(folder) ||
            !makeDatabase(QDir(folder).filePath(QStringLiteral("Quillbrooke Omvira.db")), rows))
            return 1;
        std::printf("%d reminders of all kinds with notes and web addresses, none due\n", rows);
        std::fflush(stdout);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--app"), QString::number(seconds)});
        if (!child.waitForFinished(kSettleMs + seconds * 1000 + 120000))
            return 1;
    }
    std::printf("targets at 100,000: resident <= 50 MB, list refresh <= 300 ms\n");
    return 0;
}
