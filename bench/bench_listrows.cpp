// Times the main list's full refresh (query, rows, model fill with sort) on 10,000 mixed reminders.
#include "common/OiSchema.h"
#include "common/ReminderRow.h"
#include "listwindow/ReminderListModel.h"
#include "listwindow/ReminderListRows.h"
#include "platform/Database.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kReminders = 10000;
constexpr int kRuns = 30;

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
        const int kind = i % 7;
        const QString date = QStringLiteral("%1-%2-%3")
                                 .arg(pick(1, 28), 2, 10, QLatin1Char('0'))
                                 .arg(pick(1, 12), 2, 10, QLatin1Char('0'))
                                 .arg(pick(2005, 2015), 4, 10, QLatin1Char('0'));
        const QString time = QStringLiteral("%1:%2%3")
                                 .arg(pick(1, 12), 2, 10, QLatin1Char('0'))
                                 .arg(pick(0, 59), 2, 10, QLatin1Char('0'))
                                 .arg(pick(0, 1) ? QStringLiteral("AM") : QStringLiteral("PM"));
        st.bind(p++, QStringLiteral("Reminder number %1").arg(pick(0, 99999)));
        st.bind(p++, QStringLiteral("Some notes"));
        st.bind(p++, QString());
        st.bind(p++, kind);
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

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    platform::Database db(QDir(dir.path()).filePath(QStringLiteral("Quillbrooke Omvira.db")));
    if (!db.createFile() || !fill(db)) {
        std::fprintf(stderr, "cannot build the benchmark database: %s\n", qPrintable(db.errorMessage()));
        return 1;
    }

    ReminderListModel model;
    std::vector<double> total, build, fillModel;
    std::size_t rows = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        ReminderListRows::Refresh r = ReminderListRows::load(&db, 0, run == 0);
        const double afterLoad = double(t.nsecsElapsed()) / 1e6;
        rows = r.rows.size();
        model.setRows(std::move(r.rows));
        const double all = double(t.nsecsElapsed()) / 1e6;
        total.push_back(all);
        build.push_back(afterLoad);
        fillModel.push_back(all - afterLoad);
    }
    std::printf("list refresh, %zu reminders, %d runs\n", rows, kRuns);
    std::printf("  query + rows : min %.2f ms, median %.2f ms\n", *std::min_element(build.begin(), build.end()),
                median(build));
    std::printf("  setRows+sort : min %.2f ms, median %.2f ms\n", *std::min_element(fillModel.begin(), fillModel.end()),
                median(fillModel));
    std::printf("  full refresh : min %.2f ms, median %.2f ms\n", *std::min_element(total.begin(), total.end()),
                median(total));
    return 0;
}
