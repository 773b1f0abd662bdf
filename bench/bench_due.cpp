// Times one pass of the due check over 10,000 and 100,000 reminders of mixed kinds, none due.
#include "alerts/AlertSink.h"
#include "alerts/DuePass.h"
#include "common/GlobalsDates.h"
#include "common/OiSchema.h"
#include "platform/Database.h"
#include "platform/Date.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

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

bool fill(platform::Database& db, int count) {
    QRandomGenerator rng(20110305);
    platform::Transaction tx(db);
    auto st = db.prepare(QStringLiteral(
        "INSERT INTO Oi (What, Notes, URLFile, Remind, RemindDate, RemindTime, Sun, Mon, Tue, Wed, Thu, Fri, Sat, "
        "Snoozing, SnoozeTime, Acknowledged) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < count; ++i) {
        const int kind = int(rng.bounded(7)); // 0 to 6
        const int hour12 = 1 + int(rng.bounded(12));
        const int minute = int(rng.bounded(59)); // never 59
        const bool snoozing = rng.bounded(10) == 0;
        const bool acknowledged = rng.bounded(10) == 0 && kind <= 1; // no stale repeating ones to clear
        int p = 1;
        st.bind(p++, QStringLiteral("Reminder %1").arg(i));
        st.bind(p++, QStringLiteral("Some notes for reminder %1").arg(i));
        st.bind(p++, i % 3 == 0 ? QStringLiteral("https://example.org/%1").arg(i) : QString());
        st.bind(p++, kind);
        st.bind(p++, Globals::DateToDBDateStr(1 + int(rng.bounded(28)), 1 + int(rng.bounded(12)),
                                              2005 + int(rng.bounded(10))));
        st.bind(p++, Globals::TimeToDBTimeStr(hour12, minute, rng.bounded(2) == 0));
        for (int d = 0; d < 7; ++d)
            st.bind(p++, rng.bounded(2) == 0);
        st.bind(p++, snoozing);
        st.bind(p++, snoozing ? Globals::TimeToDBTimeStr(hour12, minute, true) : QString());
        st.bind(p++, acknowledged);
        if (!st.exec())
            return false;
    }
    return tx.commit();
}

void measure(int rows, int passes) {
    QTemporaryDir dir;
    platform::Database db(QDir(dir.path()).filePath(QStringLiteral("bench.db")));
    if (!db.createFile() || !db.execute(QString::fromLatin1(OiSchema::kCreateTable)) || !fill(db, rows)) {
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
    std::vector<double> ms;
    ms.reserve(passes);
    QElapsedTimer timer;
    for (int i = 0; i < passes; ++i) {
        timer.start();
        pass.run(kNow, -1, sink);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf(
        "%7d rows (%5lld pages), %3d passes: min %7.3f ms, median %7.3f ms, max %7.3f ms (due %d, cleared %d)\n", rows,
        pages, passes, ms.front(), ms[ms.size() / 2], ms.back(), sink.added, sink.acks);
    // The same data at another minute, to show the rows are live: some fall due there.
    CountingSink probe;
    pass.run(platform::Date::fromFields(2011, 3, 5, 14, 30), -1, probe);
    std::printf("%7d rows at 14:30 instead: %d due\n", rows, probe.added);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    measure(10000, 200);
    measure(100000, 50);
    return 0;
}
