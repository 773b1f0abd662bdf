// The preferences file: located afresh, read whole and rewritten whole at every call (a ReadOnce
// lets its reads share one reading).
#include "common/SupPrefs.h"
#include "common/PrefKeys.h"

#include "common/GlobalsDates.h"
#include "platform/Folders.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace SupPrefs {

namespace {

const QLatin1Char kSeparator('=');

bool hasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// The executable's name without ".EXE", ".exe" and ".Debug": the preferences file's name before ".prefs".
QString baseNameFor(const QString& executableName) {
    QString name = executableName;
    name.remove(QStringLiteral(".EXE"), Qt::CaseSensitive);
    name.remove(QStringLiteral(".exe"), Qt::CaseSensitive);
    name.remove(QStringLiteral(".Debug"), Qt::CaseSensitive);
    return name;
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

// A line of the file as its bytes, without and with its line end ("\n", "\r\n" or none at the
// end of the file). Lines are kept as bytes so a rewrite gives back every line it does not
// change exactly as it found it, whatever its encoding or line end.
struct Line {
    QByteArray text;
    QByteArray end;
};

QList<Line> splitLines(const QByteArray& bytes) {
    QList<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype newline = bytes.indexOf('\n', start);
        Line line;
        if (newline < 0) {
            line.text = bytes.mid(start);
            newline = bytes.size();
        } else {
            const bool crlf = newline > start && bytes.at(newline - 1) == '\r';
            line.text = bytes.mid(start, newline - start - (crlf ? 1 : 0));
            line.end = crlf ? QByteArray("\r\n") : QByteArray("\n");
        }
        lines.append(line);
        start = newline + 1;
    }
    return lines;
}

// Reads every line of the file; false when it is missing or cannot be read completely.
bool readLines(const QString& path, QList<Line>& lines) {
    QByteArray bytes;
    if (platform::RegularFile::readAll(path, bytes) != platform::RegularFile::ReadResult::Read)
        return false;
    lines = splitLines(bytes);
    return true;
}

// The file's lines as one read found them, as texts; ok false when it was missing or unreadable.
struct Reading {
    bool ok = false;
    QStringList lines;
};

int g_fileReads = 0;
// The reading that the open ReadOnce scopes share, once their first read has made it.
int g_readOnceDepth = 0;
std::optional<Reading> g_heldReading;

Reading readFile() {
    ++g_fileReads;
    Reading reading;
    const QString path = locate();
    QList<Line> lines;
    reading.ok = !path.isEmpty() && readLines(path, lines);
    for (const Line& line : lines)
        reading.lines.append(QString::fromUtf8(line.text));
    return reading;
}

} // namespace

ReadOnce::ReadOnce() {
    ++g_readOnceDepth;
}

ReadOnce::~ReadOnce() {
    if (--g_readOnceDepth == 0)
        g_heldReading.reset();
}

int fileReads() {
    return g_fileReads;
}

QString folder() {
    const QString path = platform::quillbrookeFolder();
    if (!path.isEmpty())
        QDir().mkpath(path); // a failure shows later as a file that cannot be opened
    return path;
}

QString fileNameFor(const QString& executableName) {
    return baseNameFor(executableName) + QStringLiteral(".prefs");
}

QString PrefFileName() {
    const QString path = locate();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    return QFileInfo(path).absoluteFilePath();
}

QString GetPref(const QString& key) {
    Reading fresh;
    const Reading* reading = &fresh;
    if (g_readOnceDepth > 0) {
        if (!g_heldReading)
            g_heldReading = readFile();
        reading = &*g_heldReading;
    } else {
        fresh = readFile();
    }
    if (!reading->ok)
        return {};
    for (const QString& line : reading->lines) {
        if (lineBelongsTo(line, key))
            return lineValue(line);
    }
    return {};
}

void PutPref(const QString& key, const QString& value) {
    if (key.isEmpty() || key.contains(kSeparator) || hasLineBreak(key) || hasLineBreak(value))
        return;
    g_heldReading.reset(); // what is read next comes from the file as this leaves it
    const QString path = locate();
    if (path.isEmpty())
        return;
    QByteArray old;
    const auto read = platform::RegularFile::readAll(path, old);
    if (read == platform::RegularFile::ReadResult::Unreadable)
        return; // an unreadable file, or something that is no file, stays as it is
    QList<Line> lines = splitLines(old);
    bool replaced = false;
    for (Line& line : lines) {
        if (lineBelongsTo(QString::fromUtf8(line.text), key)) {
            // The line keeps its own spelling of the key; only the value changes.
            const qsizetype eq = line.text.indexOf('=');
            line.text = (eq < 0 ? line.text : line.text.left(eq)) + '=' + value.toUtf8();
            replaced = true;
            break;
        }
    }
    if (!replaced) {
        // The new line ends like the lines before it; a last line without an end gets one first.
        QByteArray end("\n");
        for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
            if (!it->end.isEmpty()) {
                end = it->end;
                break;
            }
        }
        if (!lines.isEmpty() && lines.last().end.isEmpty())
            lines.last().end = end;
        lines.append({(key + kSeparator + value).toUtf8(), end});
    }
    QByteArray bytes;
    for (const Line& line : lines)
        bytes += line.text + line.end;
    if (bytes != old || read == platform::RegularFile::ReadResult::Missing)
        platform::RegularFile::replace(path, bytes);
}

void removeLeftovers() {
    const QString path = locate();
    if (!path.isEmpty())
        platform::RegularFile::removeLeftovers(path);
}

QString copyRecordPath() {
    const QString dir = folder();
    if (dir.isEmpty())
        return {};
    return QDir(dir).filePath(baseNameFor(platform::executableName()) + QStringLiteral(".copies"));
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
