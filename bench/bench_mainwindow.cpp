// Times the main window's list refresh and its close-time flag reset on 10,000 mixed reminders.
#include "alerts/ReminderWindow.h"
#include "app/App.h"
#include "common/OiSchema.h"
#include "common/SupPrefs.h"
#include "listwindow/MainWindow.h"
#include "platform/Database.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int kReminders = 10000;
constexpr int kRuns = 20;

bool fill(platform::Database& db) {
    if (!db.execute(QString::fromLatin1(OiSchema::kCreateTable)))
        return false;
    platform::Transaction tx(db);
    auto st = db.prepare(QStringLiteral(
        "INSERT INTO Oi (What, Notes, URLFile, Remind, RemindDate, RemindTime, Sun, Mon, Tue, Wed, Thu, Fri, Sat, "
        "Snoozing, SnoozeTime, Acknowledged) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    std::mt19937 rng(20110305);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int i = 0; i < kReminders; ++i) {
        st.reset();
        int p = 1;
        const QString date = QStringLiteral("%1-%2-%3")
                                 .arg(pick(1, 28), 2, 10, QLatin1Char('0'))
                                 .arg(pick(1, 12), 2, 10, QLatin1Char('0'))
                                 .arg(pick(2005, 2035), 4, 10, QLatin1Char('0'));
        const QString time = QStringLiteral("%1:%2%3")
                                 .arg(pick(1, 12), 2, 10, QLatin1Char('0'))
                                 .arg(pick(0, 59), 2, 10, QLatin1Char('0'))
                                 .arg(pick(0, 1) ? QStringLiteral("AM") : QStringLiteral("PM"));
        st.bind(p++, QStringLiteral("Reminder number %1").arg(pick(0, 99999)));
        st.bind(p++, QStringLiteral("Some notes"));
        st.bind(p++, QString());
        st.bind(p++, i % 7);
        st.bind(p++, date);
        st.bind(p++, time);
        for (int d = 0; d < 7; ++d)
            st.bind(p++, pick(0, 1) == 1);
        st.bind(p++, pick(0, 9) == 0);
        st.bind(p++, QStringLiteral("09:00AM"));
        st.bind(p++, pick(0, 4) == 0);
        if (!st.exec())
            return false;
    }
    return tx.commit();
}

struct Figures {
    double min = 0;
    double median = 0;
};

// Runs prepare (untimed) and then work (timed) runs times.
Figures time(const std::function<void()>& prepare, const std::function<void()>& work, int runs = kRuns) {
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        prepare();
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2]};
}

void print(const char* what, const Figures& f, const char* target) {
    std::printf("  %-44s min %8.2f ms, median %8.2f ms%s%s\n", what, f.min, f.median, target ? "   target " : "",
                target ? target : "");
}

} // namespace

int main(int argc, char** argv) {
    // Headless, and nowhere near the real user's preferences.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid() || !QDir(home.path()).mkpath(QStringLiteral(".config")))
        return 1;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral(".config")).toUtf8());
    QApplication application(argc, argv);

    const QString path = QDir(home.path()).filePath(QStringLiteral("Quillbrooke Omvira.db"));
    {
        platform::Database db(path);
        if (!db.createFile() || !fill(db)) {
            std::fprintf(stderr, "cannot build the benchmark database: %s\n", qPrintable(db.errorMessage()));
            return 1;
        }
    }

    App app;
    app.DB().setFilePath(path);
    if (!app.DB().connect()) {
        std::fprintf(stderr, "cannot open the benchmark database: %s\n", qPrintable(app.DB().errorMessage()));
        return 1;
    }
    SupPrefs::PutPref(QStringLiteral("AlertOnStart"), QStringLiteral("False"));
    SupPrefs::PutPref(QStringLiteral("Sound"), QStringLiteral("False"));

    MainWindow* w = MainWindow::instance();
    w->LoadEverything();
    w->ShowModal();
    QApplication::processEvents();

    std::printf("main window, %d reminders of kinds 0 to 6, %d runs each\n", w->ListCount(), kRuns);
    const auto settle = [] { QApplication::processEvents(); };
    print("UpdateList(0)", time(settle, [w] { w->UpdateList(0); }), "< 150 ms");
    print("UpdateList(0) + the paint it asks for",
          time(settle,
               [w] {
                   w->UpdateList(0);
                   QApplication::processEvents();
               }),
          nullptr);

    platform::Database& db = app.DB();
    const auto flagEverything = [&db] {
        QApplication::processEvents();
        if (!db.execute(QStringLiteral("UPDATE Oi SET Snoozing = 1, Acknowledged = 1")))
            std::fprintf(stderr, "cannot set the flags: %s\n", qPrintable(db.errorMessage()));
    };
    print("CloseApp (all snoozing, all acknowledged)", time(flagEverything, [w] { w->CloseApp(); }), "< 300 ms");
    print("  of which SaveWindowPos", time(settle, [w] { w->SaveWindowPos(); }), nullptr);

    // The flag reset did its work: nothing snoozes, only kinds 0 and 1 keep their acknowledgement.
    auto check =
        db.prepare(QStringLiteral("SELECT (SELECT count(*) FROM Oi WHERE Snoozing <> 0), "
                                  "(SELECT count(*) FROM Oi WHERE Acknowledged <> 0 AND Remind NOT IN (0, 1)), "
                                  "(SELECT count(*) FROM Oi WHERE Acknowledged <> 0 AND Remind IN (0, 1))"));
    if (check.next())
        std::printf("after CloseApp: %lld snoozing, %lld repeating acknowledged, %lld kind 0/1 acknowledged\n",
                    check.integer(0), check.integer(1), check.integer(2));

    // A start with many missed once-only reminders: the first refresh of a new window hands each
    // to the alert window (one run; the window lists each reminder once).
    MainWindow::destroyInstance();
    db.execute(QStringLiteral("UPDATE Oi SET Acknowledged = 0"));
    SupPrefs::PutPref(QStringLiteral("AlertOnStart"), QStringLiteral("True"));
    MainWindow* fresh = MainWindow::instance();
    const Figures first = time([] {}, [fresh] { fresh->UpdateList(0); }, 1);
    const int alerted = ReminderWindow::existing() ? ReminderWindow::existing()->rowCount() : 0;
    std::printf("  first UpdateList with the alert on start (%d alerted): %.2f ms\n", alerted, first.min);
    ReminderWindow::destroyInstance();
    return 0;
}
