// A separate process for the key-change tests: opens a database file and reports what it holds, or
// changes its key and, when asked, kills itself at a given step of the change, as a crash would.
//
//   keychange_child open <file>             key on stdin; prints "rows <n>", exits 0, or 2 when it does not open
//   keychange_child change <file> <step> [uid]
//       old and new key on stdin, one a line (an empty new key decrypts); step is "none", "export" (in
//       the middle of writing the copy) or a step name as in stepNames below. With uid, the change runs
//       as that user, so a test running as root can meet folder permissions. A failed change prints
//       "error <code> rows <n> key <kept|changed>": what the open connection still reads.
#include "platform/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <sqlcipher/sqlite3.h>
#include <unistd.h>

using platform::Database;

namespace {

using Step = Database::KeyChangeStep;
const std::pair<const char*, Step> stepNames[] = {
    {"copy-made", Step::CopyMade}, {"exported", Step::Exported}, {"verified", Step::Verified},
    {"flushed", Step::Flushed},    {"closed", Step::Closed},     {"renamed", Step::Renamed},
};

QString readKeyLine(QFile& in) {
    QByteArray line = in.readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    return QString::fromUtf8(line);
}

// While the copy is being written, SQLite keeps its journal beside it: that is the middle of the export.
int killWhileCopyIsWritten(void* folder) {
    const QDir dir(*static_cast<const QString*>(folder));
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (name.endsWith(QLatin1String(".rekey-journal")))
            std::raise(SIGKILL);
    return 0;
}

int open(const QString& file, QFile& in) {
    Database db(file);
    db.setEncryptionKey(readKeyLine(in));
    if (!db.connect())
        return 2;
    auto rows = db.prepare(QStringLiteral("SELECT count(*) FROM Oi"));
    auto check = db.prepare(QStringLiteral("PRAGMA integrity_check"));
    if (!rows.next() || !check.next() || check.text(0) != QLatin1String("ok"))
        return 3;
    std::printf("rows %lld\n", static_cast<long long>(rows.integer(0)));
    return 0;
}

int change(const QString& file, const QByteArray& killAt, QFile& in) {
    Database db(file);
    const QString oldKey = readKeyLine(in);
    db.setEncryptionKey(oldKey);
    const QString newKey = readKeyLine(in);
    if (!db.connect())
        return 2;
    const QString folder = QFileInfo(file).absolutePath();
    db.setKeyChangeObserver([&](Step step) {
        if (killAt == "export" && step == Step::CopyMade)
            sqlite3_progress_handler(db.handle(), 20, &killWhileCopyIsWritten, const_cast<QString*>(&folder));
        for (const auto& [name, named] : stepNames)
            if (killAt == name && step == named)
                std::raise(SIGKILL);
    });
    const bool changed = newKey.isEmpty() ? db.Decrypt() : db.Encrypt(newKey);
    if (!changed) {
        const int code = db.errorCode();
        auto rows = db.prepare(QStringLiteral("SELECT count(*) FROM Oi"));
        const qint64 count = rows.next() ? rows.integer(0) : -1;
        std::printf("error %d rows %lld key %s\n", code, static_cast<long long>(count),
                    db.EncryptionKey() == oldKey ? "kept" : "changed");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return 4;
    if (args.size() == 3 && args[1] == QLatin1String("open"))
        return open(args[2], in);
    if (args.size() == 5 && args[1] == QLatin1String("change")) {
        const uid_t uid = args[4].toUInt();
        if (::setgid(uid) != 0 || ::setuid(uid) != 0)
            return 4;
    }
    if ((args.size() == 4 || args.size() == 5) && args[1] == QLatin1String("change"))
        return change(args[2], args[3].toLatin1(), in);
    return 4;
}
