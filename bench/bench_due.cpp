// Times the five-second due check as the running application makes it: the timer's action on a connection opened
// with the application's settings, over a database file of the real schema with 10,000 and 100,000 realistic
// reminders. Nothing falls due at the measured instants, as in an idle application.
#include "alerts/AlertSink.h"
#include "alerts/DuePass.h"
#include "alerts/MyTimer.h"
#include "bench/BenchSupport.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Date.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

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

void measure(const bench::Environment& env, int rows, int runs) {
    const QString path = env.filePath(QStringLiteral("due-%1.db").arg(rows));
    {
        platform::Database build(path);
        if (!bench::createReminderDatabase(build, rows, bench::realisticReminders(kFirstYear))) {
            std::printf("%d rows: cannot build the database: %s\n", rows, qPrintable(build.errorMessage()));
            return;
        }
    }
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

} // namespace

int main(int argc, char** argv) {
    bench::Environment env;
    if (!env.isValid())
        return 1;
    QCoreApplication app(argc, argv);
    measure(env, 10000, 200);
    measure(env, 100000, 50);
    return 0;
}
