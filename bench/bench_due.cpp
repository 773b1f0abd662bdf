// Times one pass of the due check over 10,000 and 100,000 reminders of mixed kinds, none due.
#include "alerts/AlertSink.h"
#include "alerts/DuePass.h"
#include "bench/BenchSupport.h"
#include "common/GlobalsDates.h"
#include "platform/Database.h"
#include "platform/Date.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <cstdio>
#include <functional>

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

// The instant of every pass: minute 59, which no generated reminder uses.
const platform::Date kNow = platform::Date::fromFields(2011, 3, 5, 14, 59);

// Reminders of every kind at minutes 0 to 58, a third with a URL, some snoozing; only kinds 0 and 1 are
// acknowledged, so a pass has no stale repeating ones to clear.
std::function<ReminderRow(int)> reminders() {
    return [rng = QRandomGenerator(20110305)](int i) mutable {
        ReminderRow r;
        const int kind = int(rng.bounded(7)); // 0 to 6
        const int hour12 = 1 + int(rng.bounded(12));
        const int minute = int(rng.bounded(59)); // never 59
        const bool snoozing = rng.bounded(10) == 0;
        const bool acknowledged = rng.bounded(10) == 0 && kind <= 1;
        r.what = QStringLiteral("Reminder %1").arg(i);
        r.notes = QStringLiteral("Some notes for reminder %1").arg(i);
        r.urlFile = i % 3 == 0 ? QStringLiteral("https://example.org/%1").arg(i) : QString();
        r.remind = kind;
        r.remindDate =
            Globals::DateToDBDateStr(1 + int(rng.bounded(28)), 1 + int(rng.bounded(12)), 2005 + int(rng.bounded(10)));
        r.remindTime = Globals::TimeToDBTimeStr(hour12, minute, rng.bounded(2) == 0);
        for (bool& day : r.days)
            day = rng.bounded(2) == 0;
        r.snoozing = snoozing;
        r.snoozeTime = snoozing ? Globals::TimeToDBTimeStr(hour12, minute, true) : QString();
        r.acknowledged = acknowledged;
        return r;
    };
}

void measure(const bench::Environment& env, int rows, int passes) {
    platform::Database db(env.filePath(QStringLiteral("bench-%1.db").arg(rows)));
    if (!bench::createReminderDatabase(db, rows, reminders())) {
        std::printf("%d rows: cannot build the database: %s\n", rows, qPrintable(db.errorMessage()));
        return;
    }
    qint64 pages = 0;
    {
        auto st = db.prepare(QStringLiteral("PRAGMA page_count"));
        if (st.next())
            pages = st.integer(0);
    }
    DuePass pass(db);
    CountingSink sink;
    pass.run(kNow, -1, sink); // warm-up: prepares the query, fills the page cache
    const bench::Figures f = bench::timeRuns(passes, [&] { pass.run(kNow, -1, sink); });
    std::printf(
        "%7d rows (%5lld pages), %3d passes: min %7.3f ms, median %7.3f ms, max %7.3f ms (due %d, cleared %d)\n", rows,
        pages, passes, f.min, f.median, f.max, sink.added, sink.acks);
    // The same data at another minute, to show the rows are live: some fall due there.
    CountingSink probe;
    pass.run(platform::Date::fromFields(2011, 3, 5, 14, 30), -1, probe);
    std::printf("%7d rows at 14:30 instead: %d due\n", rows, probe.added);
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
