// Times the five-second due check as the running application makes it: the timer's action on a connection opened
// with the application's settings, over a database file of the real schema with 10,000 and 100,000 realistic
// reminders. Nothing falls due at the idle instants, as in an idle application; the catch-up after a day asleep
// rings thousands, through the application's own alert bridge into the alert window (offscreen, silent).
#include "alerts/AlertSink.h"
#include "alerts/DuePass.h"
#include "alerts/MyTimer.h"
#include "alerts/ReminderWindow.h"
#include "app/App.h"
#include "bench/BenchSupport.h"
#include "common/PrefKeys.h"
#include "common/SupPrefs.h"
#include "listwindow/MainWindow.h"
#include "listwindow/MainWindowAlertSink.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Date.h"
#include "platform/Launcher.h"
#include "platform/QtSoundPlayer.h"
#include "platform/QtSpeaker.h"
#include "platform/Services.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace {

class CountingSink : public AlertSink {
public:
    void SetAck(qint64, bool) override { ++acks; }
    bool AddToReminderWindow(qint64, const QString&, int, int, bool) override {
        ++added;
        return true;
    }
    int acks = 0;
    int added = 0;
};

// The reminders start in 2030; the clock stands in 2029, at minute 59 of an hour, which no reminder uses.
constexpr int kFirstYear = 2030;
const platform::Date kNow = platform::Date::fromFields(2029, 6, 5, 14, 59, 0);

void print(const char* what, const bench::Figures& f, const char* target = nullptr) {
    std::printf("  %-44s min %8.3f ms, median %8.3f ms%s%s\n", what, f.min, f.median, target ? "   target " : "",
                target ? target : "");
}

// The database file of that name with so many reminders, built when it is not there yet.
QString databaseOf(const bench::Environment& env, const char* name, int rows) {
    const QString path = env.filePath(QStringLiteral("%1-%2.db").arg(QLatin1String(name)).arg(rows));
    if (QFileInfo::exists(path))
        return path;
    platform::Database build(path);
    if (!bench::createReminderDatabase(build, rows, bench::realisticReminders(kFirstYear))) {
        std::printf("%d rows: cannot build the database: %s\n", rows, qPrintable(build.errorMessage()));
        return {};
    }
    return path;
}

void measure(const bench::Environment& env, int rows, int runs) {
    const QString path = databaseOf(env, "due", rows);
    if (path.isEmpty())
        return;
    // A connection as the application's log-in opens it.
    platform::Database db(path);
    if (!db.connect())
        return;
    platform::Database other(path); // another program with the same file open
    if (!other.connect())
        return;

    platform::FixedClock clock(kNow);
    platform::services().clock = &clock;
    CountingSink sink;
    MyTimer timer(db, sink);
    timer.stop(); // each action is run by hand
    std::printf("%d reminders, file %.1f MB, %d runs each\n", rows, double(QFileInfo(path).size()) / 1e6, runs);
    print("first pass (reads every row)", bench::timeRuns(1, [&] { timer.Event_Action(); }));
    print("pass, nothing changed", bench::timeRuns(runs, [&] { timer.Event_Action(); }),
          rows == 100000 ? "<= 0.5 ms" : nullptr);

    // One reminder edited between two passes, through our connection (the editor) or by another program.
    int edit = 0;
    const auto editOne = [&](platform::Database& through) {
        platform::Statement st = through.prepare(QStringLiteral("UPDATE Oi SET RemindTime = ? WHERE ID = ?"));
        st.bind(1, QStringLiteral("%1:%2AM")
                       .arg(1 + edit % 12, 2, 10, QLatin1Char('0'))
                       .arg(edit % 59, 2, 10, QLatin1Char('0')));
        st.bind(2, 1 + (edit * 7919) % rows);
        st.exec();
        ++edit;
    };
    print("pass after one change of our own",
          bench::timeRuns(
              runs, [&] { editOne(db); }, [&] { timer.Event_Action(); }),
          "no slower than the full pass before");
    print("pass after one change by another program",
          bench::timeRuns(
              runs, [&] { editOne(other); }, [&] { timer.Event_Action(); }));

    // After a sleep: the minutes since the last pass are caught up, at most a day of them.
    qint64 asleep = 0;
    const auto wakeAfter = [&](qint64 seconds) {
        return [&clock, &asleep, seconds] {
            asleep += seconds;
            clock.set(platform::Date::fromTotalSeconds(kNow.totalSeconds() + asleep));
        };
    };
    print("pass after 20 minutes asleep", bench::timeRuns(runs, wakeAfter(20 * 60), [&] { timer.Event_Action(); }));
    print("pass after 24 hours asleep", bench::timeRuns(runs, wakeAfter(24 * 3600), [&] { timer.Event_Action(); }));
    std::printf("  (rows read %d times; %d listed, %d acknowledgements cleared: nothing was due)\n",
                timer.pass().cache().reads(), sink.added, sink.acks);
    platform::resetServices();
}

// Opens nothing; counts what it was asked to open.
class CountingLauncher final : public platform::Launcher {
public:
    bool open(const QString&) override {
        ++opened;
        return true;
    }
    int opened = 0;
};

// The day asleep ends two years into the reminders' dates, when about one in nine rings in the catch-up.
const platform::Date kWake = platform::Date::fromFields(kFirstYear + 2, 4, 14, 14, 59, 0);

// The catch-up after a day asleep as the application runs it: the application's connection and alert sink, so
// every ring goes through the alert bridge into the alert window with its notes; the application's sound player
// and speaker, with no audio device and no speech engine, and a launcher that opens nothing.
void measureCatchUp(const bench::Environment& env, int rows, int runs, const char* sound) {
    const QString path = databaseOf(env, "catch-up", rows); // the catch-up writes nothing, so runs may share it
    if (path.isEmpty())
        return;
    App app;
    app.DB().setFilePath(path);
    if (!app.DB().connect())
        return;
    platform::FixedClock clock(kWake);
    std::optional<platform::QtSoundPlayer> player; // a new one each run, as in a freshly started application
    platform::QtSpeaker speaker([] { return std::unique_ptr<platform::SpeechEngine>(); });
    CountingLauncher launcher;
    platform::Services& services = platform::services();
    services.clock = &clock;
    services.speaker = &speaker;
    services.launcher = &launcher;
    for (const auto& [key, value] : SupPrefs::firstRunDefaults(env.filePath(QString())))
        SupPrefs::PutPref(key, value);
    SupPrefs::PutPref(PrefKeys::Sound, QString::fromLatin1(sound ? "True" : "False"));
    SupPrefs::PutPref(PrefKeys::SoundName, QString::fromLatin1(sound ? sound : "Tink"));
    MainWindowAlertSink sink;

    std::optional<MyTimer> timer;
    int listed = 0;
    int prefReads = 0;
    int decodes = 0;
    std::vector<double> cpu;
    const bench::Figures wall = bench::timeRuns(
        runs,
        [&] {
            // A new timer's last pass a day before, then the window of the run before closed.
            player.emplace([] { return QAudioDevice(); });
            services.sound = &*player;
            timer.emplace(app.DB(), sink);
            timer->stop();
            clock.set(platform::Date::fromTotalSeconds(kWake.totalSeconds() - 24 * 3600));
            timer->Event_Action();
            ReminderWindow::destroyInstance();
            MainWindow::destroyInstance();
            QApplication::processEvents();
            clock.set(kWake);
            launcher.opened = 0;
        },
        [&] {
            const int prefReadsBefore = SupPrefs::fileReads();
            const int decodesBefore = player->decodes();
            const double before = bench::threadCpuMs();
            timer->Event_Action();
            cpu.push_back(bench::threadCpuMs() - before);
            listed = ReminderWindow::existing() ? ReminderWindow::existing()->rowCount() : 0;
            prefReads = SupPrefs::fileReads() - prefReadsBefore;
            decodes = player->decodes() - decodesBefore;
        });
    const bench::Figures cpuFigures = bench::summarize(cpu);
    std::printf("%d reminders, catch-up after 24 hours asleep, sound %s, %d runs: %d listed, %d opened, "
                "preference file reads %d, sound file decodes %d\n",
                rows, sound ? sound : "off", runs, listed, launcher.opened, prefReads, decodes);
    print("pass with its alerts, wall", wall);
    print("pass with its alerts, CPU of this thread", cpuFigures, rows == 100000 ? "<= 250 ms" : nullptr);
    timer.reset();
    ReminderWindow::destroyInstance();
    MainWindow::destroyInstance();
    platform::resetServices();
    player.reset();
}

} // namespace

int main(int argc, char** argv) {
    bench::Environment env;
    if (!env.isValid())
        return 1;
    QApplication application(argc, argv);
    // "catch-up" alone: only the catch-up, e.g. under a profiler.
    if (QCoreApplication::arguments().value(1) != QLatin1String("catch-up")) {
        measure(env, 10000, 200);
        measure(env, 100000, 50);
    }
    measureCatchUp(env, 10000, 5, nullptr);
    measureCatchUp(env, 100000, 5, nullptr);
    measureCatchUp(env, 100000, 5, "Tink");
    return 0;
}
