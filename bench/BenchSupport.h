// What the benchmarks share: a headless set-up away from the user's files, a database of many reminders, the timing.
#pragma once

#include "common/OiSchema.h"
#include "common/ReminderRow.h"
#include "editor/ReminderSave.h"
#include "platform/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <vector>

namespace bench {

// The offscreen platform and a temporary home (HOME and XDG_CONFIG_HOME), so no run touches the real user's
// preferences. Make it before the application object.
class Environment {
public:
    Environment() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!m_home.isValid() || !QDir(m_home.path()).mkpath(QStringLiteral(".config")))
            return;
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", QDir(m_home.path()).filePath(QStringLiteral(".config")).toUtf8());
        m_valid = true;
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    bool isValid() const { return m_valid; }
    // A file of that name in the temporary home.
    QString filePath(const QString& name) const { return QDir(m_home.path()).filePath(name); }

private:
    QTemporaryDir m_home;
    bool m_valid = false;
};

// Creates db's file with table Oi and count reminders, the i-th made by make(i), in one transaction.
// False on failure; db's errorMessage() tells why.
inline bool createReminderDatabase(platform::Database& db, int count, const std::function<ReminderRow(int)>& make) {
    if (!db.createFile() || !db.execute(QString::fromLatin1(OiSchema::kCreateTable)))
        return false;
    platform::Transaction tx(db);
    auto st = db.prepare(ReminderSave::insertSql());
    for (int i = 0; i < count; ++i) {
        ReminderSave::bindValues(st, make(i));
        if (!st.exec())
            return false;
    }
    return tx.commit();
}

// Opens the benchmark database at path on the application's connection db; says why on stderr when it cannot.
inline bool openReminderDatabase(platform::Database& db, const QString& path) {
    db.setFilePath(path);
    if (db.connect())
        return true;
    std::fprintf(stderr, "cannot open the benchmark database: %s\n", qPrintable(db.errorMessage()));
    return false;
}

// A long-used list: kinds 0 to 6 in turn, random dates in the years 2005 to lastYear and random times, about one
// in ten snoozing and one in five acknowledged. The same rows on every run.
inline std::function<ReminderRow(int)> mixedReminders(int lastYear) {
    return [rng = std::mt19937(20110305), lastYear](int i) mutable {
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        ReminderRow r;
        r.remindDate = QStringLiteral("%1-%2-%3")
                           .arg(pick(1, 28), 2, 10, QLatin1Char('0'))
                           .arg(pick(1, 12), 2, 10, QLatin1Char('0'))
                           .arg(pick(2005, lastYear), 4, 10, QLatin1Char('0'));
        r.remindTime = QStringLiteral("%1:%2%3")
                           .arg(pick(1, 12), 2, 10, QLatin1Char('0'))
                           .arg(pick(0, 59), 2, 10, QLatin1Char('0'))
                           .arg(pick(0, 1) ? QStringLiteral("AM") : QStringLiteral("PM"));
        r.what = QStringLiteral("Reminder number %1").arg(pick(0, 99999));
        r.notes = QStringLiteral("Some notes");
        r.remind = i % 7;
        for (bool& day : r.days)
            day = pick(0, 1) == 1;
        r.snoozing = pick(0, 9) == 0;
        r.snoozeTime = QStringLiteral("09:00AM");
        r.acknowledged = pick(0, 4) == 0;
        return r;
    };
}

// Reminders as a long-used list holds them: all seven kinds, a description, 100-character notes, a web address on
// every third, ticked weekdays, one in ten snoozing, the kinds 0 and 1 sometimes acknowledged. Their dates lie in
// the years firstYear to firstYear + 5 and their minutes in 0 to 58, so before firstYear, or at minute 59, none
// falls due. The same rows on every run.
inline std::function<ReminderRow(int)> realisticReminders(int firstYear) {
    return [rng = std::mt19937(20110305), firstYear](int i) mutable {
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        ReminderRow r;
        r.remind = i % 7;
        r.what = QStringLiteral("Reminder number %1: call about the order").arg(i);
        r.notes = QStringLiteral("Notes of reminder %1. ").arg(i).leftJustified(100, QLatin1Char('x'));
        r.urlFile = i % 3 == 0 ? QStringLiteral("https://example.org/reminders/%1?from=list").arg(i) : QString();
        r.remindDate = QStringLiteral("%1-%2-%3")
                           .arg(pick(1, 28), 2, 10, QLatin1Char('0'))
                           .arg(pick(1, 12), 2, 10, QLatin1Char('0'))
                           .arg(pick(firstYear, firstYear + 5), 4, 10, QLatin1Char('0'));
        const int hour12 = pick(1, 12);
        const int minute = pick(0, 58);
        const QString half = pick(0, 1) ? QStringLiteral("AM") : QStringLiteral("PM");
        r.remindTime = QStringLiteral("%1:%2%3")
                           .arg(hour12, 2, 10, QLatin1Char('0'))
                           .arg(minute, 2, 10, QLatin1Char('0'))
                           .arg(half);
        for (bool& day : r.days)
            day = pick(0, 1) == 1;
        r.snoozing = pick(0, 9) == 0;
        r.snoozeTime = r.snoozing ? QStringLiteral("%1:%2%3")
                                        .arg(hour12, 2, 10, QLatin1Char('0'))
                                        .arg(pick(0, 58), 2, 10, QLatin1Char('0'))
                                        .arg(half)
                                  : QString();
        r.acknowledged = r.remind <= 1 && pick(0, 4) == 0;
        return r;
    };
}

// The resident memory of this process (VmRSS) and its peak (VmHWM), in kB; 0 where unknown.
inline void residentMemoryKb(qint64& rss, qint64& peak) {
    rss = peak = 0;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 2 && parts[0] == "VmRSS:")
            rss = parts[1].toLongLong();
        if (parts.size() >= 2 && parts[0] == "VmHWM:")
            peak = parts[1].toLongLong();
    }
}

// The CPU time that all threads of this process have run, in nanoseconds (the scheduler's own count).
inline qint64 cpuTimeNs() {
    qint64 total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            total += schedstat.readAll().split(' ').value(0).toLongLong();
    }
    return total;
}

// The CPU time that the calling thread has run, in milliseconds.
inline double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Times of a series of runs, in milliseconds.
struct Figures {
    double min = 0;
    double median = 0;
    double max = 0;
};

inline Figures summarize(std::vector<double> ms) {
    if (ms.empty())
        return {};
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], ms.back()};
}

inline double elapsedMs(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

// Runs prepare (untimed) and then work (timed), runs times.
inline Figures timeRuns(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
    std::vector<double> ms;
    ms.reserve(std::size_t(std::max(runs, 0)));
    QElapsedTimer timer;
    for (int run = 0; run < runs; ++run) {
        if (prepare)
            prepare();
        timer.start();
        work();
        ms.push_back(elapsedMs(timer));
    }
    return summarize(std::move(ms));
}

inline Figures timeRuns(int runs, const std::function<void()>& work) {
    return timeRuns(runs, {}, work);
}

} // namespace bench
