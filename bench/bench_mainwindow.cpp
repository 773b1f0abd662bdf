// Times the main window's list refresh and its close-time flag reset on 10,000 mixed reminders.
#include "alerts/ReminderWindow.h"
#include "app/App.h"
#include "bench/BenchSupport.h"
#include "common/PrefKeys.h"
#include "common/SupPrefs.h"
#include "listwindow/MainWindow.h"
#include "platform/Database.h"

#include <QApplication>
#include <cstdio>

namespace {

constexpr int kReminders = 10000;
constexpr int kRuns = 20;

void print(const char* what, const bench::Figures& f, const char* target) {
    std::printf("  %-44s min %8.2f ms, median %8.2f ms%s%s\n", what, f.min, f.median, target ? "   target " : "",
                target ? target : "");
}

} // namespace

int main(int argc, char** argv) {
    // Headless, and nowhere near the real user's preferences.
    bench::Environment env;
    if (!env.isValid())
        return 1;
    QApplication application(argc, argv);

    const QString path = env.filePath(QStringLiteral("Quillbrooke Omvira.db"));
    {
        platform::Database db(path);
        if (!bench::createReminderDatabase(db, kReminders, bench::mixedReminders(2035))) {
            std::fprintf(stderr, "cannot build the benchmark database: %s\n", qPrintable(db.errorMessage()));
            return 1;
        }
    }

    App app;
    if (!bench::openReminderDatabase(app.DB(), path))
        return 1;
    // With the alert on start off, the timed refreshes hand nothing to the alert window. It is
    // switched on only for the final one-run measurement.
    SupPrefs::PutPref(PrefKeys::AlertOnStart, QStringLiteral("False"));
    SupPrefs::PutPref(PrefKeys::Sound, QStringLiteral("False"));

    MainWindow* w = MainWindow::instance();
    w->LoadEverything();
    w->ShowModal();
    // Lets the newly shown window finish its pending work before any run is timed.
    QApplication::processEvents();

    std::printf("main window, %d reminders of kinds 0 to 6, %d runs each\n", w->ListCount(), kRuns);
    // Passed to timeRuns as each run's preparation, it drains the events left by the previous run.
    const auto settle = [] { QApplication::processEvents(); };
    print("UpdateList(0)", bench::timeRuns(kRuns, settle, [w] { w->UpdateList(0); }), "< 150 ms");
    // Unlike the first measurement, this one counts the event processing, so the repaint that
    // UpdateList queues is timed with it.
    print("UpdateList(0) + the paint it asks for",
          bench::timeRuns(kRuns, settle,
                          [w] {
                              w->UpdateList(0);
                              QApplication::processEvents();
                          }),
          nullptr);

    platform::Database& db = app.DB();
    // CloseApp clears these flags, so every row is set snoozing and acknowledged again before each
    // run. Each run then has the full reset to do. A failed update is reported, but the timing
    // continues.
    const auto flagEverything = [&db] {
        QApplication::processEvents();
        if (!db.execute(QStringLiteral("UPDATE Oi SET Snoozing = 1, Acknowledged = 1")))
            std::fprintf(stderr, "cannot set the flags: %s\n", qPrintable(db.errorMessage()));
    };
    print("CloseApp (all snoozing, all acknowledged)", bench::timeRuns(kRuns, flagEverything, [w] { w->CloseApp(); }),
          "< 300 ms");
    // Timed alone, to show how much of CloseApp is spent saving the window position.
    print("  of which SaveWindowPos", bench::timeRuns(kRuns, settle, [w] { w->SaveWindowPos(); }), nullptr);

    // The flag reset did its work: nothing snoozes, only kinds 0 and 1 keep their acknowledgement.
    auto check =
        db.prepare(QStringLiteral("SELECT (SELECT count(*) FROM Oi WHERE Snoozing <> 0), "
                                  "(SELECT count(*) FROM Oi WHERE Acknowledged <> 0 AND Remind NOT IN (0, 1)), "
                                  "(SELECT count(*) FROM Oi WHERE Acknowledged <> 0 AND Remind IN (0, 1))"));
    // The query returns one row of three counts. After the reset, the first two should be 0 and
    // the third the number of acknowledged kind 0 and 1 reminders.
    if (check.next())
        std::printf("after CloseApp: %lld snoozing, %lld repeating acknowledged, %lld kind 0/1 acknowledged\n",
                    check.integer(0), check.integer(1), check.integer(2));

    // A start with many missed once-only reminders: the first refresh of a new window hands each
    // to the alert window (one run; the window lists each reminder once).
    MainWindow::destroyInstance();
    // With every acknowledgement cleared, each once-only reminder counts as missed for the new
    // window's first refresh.
    db.execute(QStringLiteral("UPDATE Oi SET Acknowledged = 0"));
    SupPrefs::PutPref(PrefKeys::AlertOnStart, QStringLiteral("True"));
    MainWindow* fresh = MainWindow::instance();
    // Only one run is made, since the alerting happens on a new window's first refresh.
    const bench::Figures first = bench::timeRuns(1, [fresh] { fresh->UpdateList(0); });
    // No alert window exists when nothing was handed over, which counts as 0 alerted.
    const int alerted = ReminderWindow::existing() ? ReminderWindow::existing()->rowCount() : 0;
    std::printf("  first UpdateList with the alert on start (%d alerted): %.2f ms\n", alerted, first.min);
    ReminderWindow::destroyInstance();
    return 0;
}
