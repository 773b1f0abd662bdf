// Times the main list's full refresh (query, rows, model fill with sort) on 10,000 mixed reminders.
#include "bench/BenchSupport.h"
#include "listwindow/ReminderListModel.h"
#include "listwindow/ReminderListRows.h"
#include "platform/Database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

namespace {

constexpr int kReminders = 10000;
constexpr int kRuns = 30;

void print(const char* what, const bench::Figures& f) {
    std::printf("  %-13s: min %.2f ms, median %.2f ms\n", what, f.min, f.median);
}

} // namespace

int main(int argc, char** argv) {
    bench::Environment env;
    if (!env.isValid())
        return 1;
    QApplication app(argc, argv);
    platform::Database db(env.filePath(QStringLiteral("Quillbrooke Omvira.db")));
    // The database is built and filled before any timing starts, so every run measures only the
    // refresh against the same 10,000 rows.
    if (!bench::createReminderDatabase(db, kReminders, bench::mixedReminders(2015))) {
        std::fprintf(stderr, "cannot build the benchmark database: %s\n", qPrintable(db.errorMessage()));
        return 1;
    }

    ReminderListModel model;
    std::vector<double> total, build, fillModel;
    std::size_t rows = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        // The last argument is true only on run 0, so the first run is loaded differently from the
        // other 29. The load time and the total both come from this one timer.
        ReminderListRows::Refresh r = ReminderListRows::load(&db, 0, run == 0);
        const double afterLoad = bench::elapsedMs(t);
        // The count is read before the rows are moved into the model, because r.rows is left
        // moved-from afterwards. The printed count is the last run's.
        rows = r.rows.size();
        model.setRows(std::move(r.rows));
        const double all = bench::elapsedMs(t);
        total.push_back(all);
        build.push_back(afterLoad);
        // The model fill is the gap between the two readings of the one timer: a total of 12.0 ms
        // with 9.5 ms after the load gives 2.5 ms.
        fillModel.push_back(all - afterLoad);
    }
    std::printf("list refresh, %zu reminders, %d runs\n", rows, kRuns);
    print("query + rows", bench::summarize(build));
    print("setRows+sort", bench::summarize(fillModel));
    print("full refresh", bench::summarize(total));
    return 0;
}
