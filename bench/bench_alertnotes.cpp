// Times how long a reminder with a megabyte of notes takes to appear in the alert window, for notes of each shape
// (one unbroken line, CJK, character pairs, prose, short lines, empty lines): through the main window's alert sink
// as the due check hands it over, until the notes field has painted. Once with the alert window up already, as
// while reminders keep falling due, and once with the reminder opening it.
#include "alerts/ReminderWindow.h"
#include "app/App.h"
#include "bench/BenchSupport.h"
#include "common/PrefKeys.h"
#include "common/SupPrefs.h"
#include "listwindow/MainWindow.h"
#include "listwindow/MainWindowAlertSink.h"
#include "platform/Database.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 9;
constexpr int kSize = 1000 * 1000;

struct Shape {
    const char* name;
    QString notes;
};

std::vector<Shape> shapes() {
    QString prose;
    while (prose.size() < kSize)
        prose += QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    QString shortLines;
    while (shortLines.size() < kSize)
        shortLines += QStringLiteral("a line\n");
    return {
        {"short notes (for comparison)", QStringLiteral("Two blue ones with water")},
        {"one unbroken line", QString(kSize, QLatin1Char('x'))},
        {"unbroken CJK", QString(kSize / 3, QChar(0x4E2D))},
        {"unbroken pairs", QString::fromUtf8("\xf0\x9f\x98\x80").repeated(kSize / 4)},
        {"prose in one paragraph", prose},
        {"short lines", shortLines},
        {"empty lines", QString(kSize, QLatin1Char('\n'))},
    };
}

void print(const char* what, const bench::Figures& f) {
    std::printf("    %-30s min %8.2f ms, median %8.2f ms, max %8.2f ms\n", what, f.min, f.median, f.max);
}

} // namespace

int main(int argc, char** argv) {
    bench::Environment env;
    if (!env.isValid())
        return 1;
    QApplication application(argc, argv);
    SupPrefs::PutPref(PrefKeys::ShowNotes, QStringLiteral("True"));
    SupPrefs::PutPref(PrefKeys::Sound, QStringLiteral("False"));
    SupPrefs::PutPref(PrefKeys::AlertOnStart, QStringLiteral("False"));

    // Row 1 has no notes and opens the window; then, shape by shape, one reminder per run.
    const std::vector<Shape> all = shapes();
    const QString path = env.filePath(QStringLiteral("Quillbrooke Omvira.db"));
    {
        platform::Database db(path);
        const int rows = 1 + int(all.size()) * kRuns;
        const bool built = bench::createReminderDatabase(db, rows, [&all](int i) {
            ReminderRow r;
            r.remind = 1;
            r.remindDate = QStringLiteral("05-03-2011");
            r.remindTime = QStringLiteral("09:30AM");
            r.what = i == 0 ? QStringLiteral("first") : QString::fromLatin1(all[std::size_t((i - 1) / kRuns)].name);
            r.notes = i == 0 ? QString() : all[std::size_t((i - 1) / kRuns)].notes;
            return r;
        });
        if (!built) {
            std::fprintf(stderr, "cannot build the benchmark database: %s\n", qPrintable(db.errorMessage()));
            return 1;
        }
    }
    App app;
    if (!bench::openReminderDatabase(app.DB(), path))
        return 1;
    MainWindowAlertSink sink;

    // The reminder appears: listed through the sink, its notes shown and painted.
    const auto appear = [&sink](qint64 id, const char* name) {
        sink.AddToReminderWindow(id, QString::fromLatin1(name), 9, 30, false);
        ReminderWindow::existing()->edNotes()->viewport()->repaint();
        QApplication::processEvents();
    };
    const auto closeWindow = [] {
        ReminderWindow::destroyInstance();
        QApplication::processEvents();
    };

    std::printf("a reminder with %d characters of notes appears in the alert window, %d runs each\n", kSize, kRuns);
    std::printf("  the alert window up already\n");
    appear(1, "first");
    qint64 id = 2;
    for (const Shape& shape : all)
        print(shape.name, bench::timeRuns(kRuns, [&] { appear(id++, shape.name); }));
    const int listed = ReminderWindow::existing() ? ReminderWindow::existing()->rowCount() : 0;
    const qsizetype shown =
        ReminderWindow::existing() ? ReminderWindow::existing()->edNotes()->toPlainText().size() : 0;

    std::printf("  the reminder opens the alert window\n");
    id = 2; // the same reminders again
    for (const Shape& shape : all)
        print(shape.name, bench::timeRuns(kRuns, closeWindow, [&] { appear(id++, shape.name); }));
    std::printf("  (%d listed in the window that was up; the last one's notes shown as %lld characters)\n", listed,
                qlonglong(shown));
    closeWindow();
    MainWindow::destroyInstance();
    return 0;
}
