// Times the alert on start: a new main window's first refresh hands every missed once-only reminder to the alert
// window. Sizes from 1,000 to 10,000 show whether the cost grows with the count or faster.
#include "alerts/ReminderWindow.h"
#include "app/App.h"
#include "bench/BenchSupport.h"
#include "common/GlobalsDates.h"
#include "common/PrefKeys.h"
#include "common/SupPrefs.h"
#include "listwindow/MainWindow.h"
#include "platform/Database.h"

#include <QApplication>
#include <cstdio>

namespace {

// Once-only reminders, all in the past and not acknowledged, with notes and some URLs.
std::function<ReminderRow(int)> missedOnceOnly() {
    return [](int i) {
        ReminderRow r;
        r.what = QStringLiteral("Missed reminder %1").arg(i);
        r.notes = QStringLiteral("Notes of missed reminder %1: ").arg(i).leftJustified(100, QLatin1Char('x'));
        r.urlFile = i % 3 == 0 ? QStringLiteral("https://example.org/%1").arg(i) : QString();
        r.remind = 1;
        r.remindDate = Globals::DateToDBDateStr(1 + i % 28, 1 + i % 12, 2005 + i % 5);
        r.remindTime = Globals::TimeToDBTimeStr(1 + i % 12, i % 60, i % 2 == 0);
        return r;
    };
}

} // namespace

int main(int argc, char** argv) {
    bench::Environment env;
    if (!env.isValid())
        return 1;
    QApplication application(argc, argv);
    SupPrefs::PutPref(PrefKeys::AlertOnStart, QStringLiteral("True"));
    SupPrefs::PutPref(PrefKeys::Sound, QStringLiteral("False"));
    SupPrefs::PutPref(PrefKeys::ShowNotes, QStringLiteral("True"));

    std::printf("alert on start: the first refresh of a new main window fills the alert window\n");
    for (int count : {1000, 2000, 5000, 10000}) {
        const QString path = env.filePath(QStringLiteral("alert-%1.db").arg(count));
        {
            platform::Database db(path);
            if (!bench::createReminderDatabase(db, count, missedOnceOnly())) {
                std::fprintf(stderr, "cannot build the benchmark database: %s\n", qPrintable(db.errorMessage()));
                return 1;
            }
        }
        App app;
        app.DB().setFilePath(path);
        if (!app.DB().connect())
            return 1;
        MainWindow* w = MainWindow::instance();
        const bench::Figures fill = bench::timeRuns(1, [w] {
            w->UpdateList(0);
            QApplication::processEvents(); // the window's first paint belongs to filling it
        });
        const int listed = ReminderWindow::existing() ? ReminderWindow::existing()->rowCount() : 0;
        std::printf("  %6d missed: %6d listed in %9.2f ms (%.3f ms each)%s\n", count, listed, fill.min,
                    listed ? fill.min / listed : 0.0, count == 10000 ? "   target < 1000 ms" : "");
        ReminderWindow::destroyInstance();
        MainWindow::destroyInstance();
    }
    return 0;
}
