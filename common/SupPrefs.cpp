// The preferences file: located afresh, read whole and rewritten whole at every call.
#include "common/SupPrefs.h"
#include "common/PrefKeys.h"

#include "common/GlobalsDates.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

namespace SupPrefs {

namespace {

const QLatin1Char kSeparator('=');

bool hasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// The path of the preferences file, existing or not; empty when no folder can be named.
QString locate() {
    const QString dir = folder();
    if (dir.isEmpty())
        return {};
    return QDir(dir).filePath(fileNameFor(platform::executableName()));
}

// The key of a line: the text before its first "=", or the whole line when it has none.
QStringView lineKey(const QString& line) {
    const qsizetype eq = line.indexOf(kSeparator);
    return eq < 0 ? QStringView(line) : QStringView(line).left(eq);
}

// Whether a line of the file speaks for key. Keys compare without regard to case, so a
// hand-edited "showonstart" is the same setting. A line without "=" speaks for the key that
// equals its whole text (and then reads as the empty value).
bool lineBelongsTo(const QString& line, const QString& key) {
    return lineKey(line).compare(key, Qt::CaseInsensitive) == 0;
}

// The value of a line: everything after its first "=", so a value may itself hold "=".
QString lineValue(const QString& line) {
    const qsizetype eq = line.indexOf(kSeparator);
    return eq < 0 ? QString() : line.mid(eq + 1);
}

// Reads every line of an existing file; false when it cannot be read completely.
bool readLines(const QString& path, QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QString line;
    while (in.readLineInto(&line))
        lines << line;
    return in.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
}

// Replaces the file with the lines, through a temporary file renamed over it.
void writeLines(const QString& path, const QStringList& lines) {
    QByteArray data;
    for (const QString& line : lines) {
        data += line.toUtf8();
        data += '\n';
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return;
    // Flush before commit: QSaveFile (seen with Qt 6.4) overlooks a write error that only shows
    // when commit() flushes its buffer, and then renames a short file over the old one.
    if (out.write(data) != data.size() || !out.flush()) {
        out.cancelWriting();
        return;
    }
    out.commit();
}

} // namespace

QString folder() {
    const QString base = platform::preferencesFolder();
    if (base.isEmpty())
        return {};
    const QString path = QDir(base).filePath(QStringLiteral("Quillbrooke"));
    QDir().mkpath(path); // a failure shows later as a file that cannot be opened
    return path;
}

QString fileNameFor(const QString& executableName) {
    QString name = executableName;
    name.remove(QStringLiteral(".EXE"), Qt::CaseSensitive);
    name.remove(QStringLiteral(".exe"), Qt::CaseSensitive);
    name.remove(QStringLiteral(".Debug"), Qt::CaseSensitive);
    return name + QStringLiteral(".prefs");
}

QString PrefFileName() {
    const QString path = locate();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    return QFileInfo(path).absoluteFilePath();
}

QString GetPref(const QString& key) {
    const QString path = locate();
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QString line;
    while (in.readLineInto(&line)) {
        if (lineBelongsTo(line, key))
            return lineValue(line);
    }
    return {};
}

void PutPref(const QString& key, const QString& value) {
    if (key.isEmpty() || key.contains(kSeparator) || hasLineBreak(key) || hasLineBreak(value))
        return;
    const QString path = locate();
    if (path.isEmpty())
        return;
    QStringList lines;
    if (QFileInfo::exists(path) && !readLines(path, lines))
        return; // an unreadable file stays as it is rather than losing its other keys
    bool replaced = false;
    for (QString& line : lines) {
        if (lineBelongsTo(line, key)) {
            // The line keeps its own spelling of the key; only the value changes.
            line = lineKey(line).toString() + kSeparator + value;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        lines << key + kSeparator + value;
    writeLines(path, lines);
}

QList<std::pair<QString, QString>> firstRunDefaults(const QString& location) {
    QList<std::pair<QString, QString>> list;
    for (const auto& entry : PrefKeys::kFirstRun)
        list.append({QString(entry.key), entry.value ? QString::fromLatin1(entry.value) : location});
    return list;
}

bool isTrue(const QString& key) {
    return GetPref(key).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

int intPref(const QString& key) {
    return Globals::textToInt(GetPref(key));
}

int snoozeMins() {
    const int mins = intPref(PrefKeys::SnoozeMins);
    return mins < 1 || mins > 59 ? 5 : mins;
}

int volume() {
    const int vol = intPref(PrefKeys::Volume);
    return vol < 0 || vol > 100 ? 50 : vol;
}

} // namespace SupPrefs
