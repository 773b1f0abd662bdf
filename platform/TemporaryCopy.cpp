// The record of the database's copies in other folders: one path a line, written atomically.
#include "platform/TemporaryCopy.h"

#include "platform/FileSystem.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace platform {

namespace {

QString suffixOf(TemporaryCopy::Purpose purpose) {
    return purpose == TemporaryCopy::Purpose::Backup ? QStringLiteral("backup") : QStringLiteral("move");
}

// A line is the path's bytes, percent-encoded but for letters, digits, "/", " " and "-._~", so that every
// path fits on one line and reads back exactly.
QByteArray lineOf(const QString& path) {
    return QFile::encodeName(path).toPercentEncoding("/ ");
}

QList<QByteArray> readRecord(const QString& record) {
    QByteArray bytes;
    if (RegularFile::readAll(record, bytes) != RegularFile::ReadResult::Read)
        return {};
    return bytes.split('\n');
}

// Replaces the record with lines; no lines, no record.
bool writeRecord(const QString& record, const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        if (!line.isEmpty())
            bytes += line + '\n';
    if (bytes.isEmpty()) {
        // Something at the path that is no file (a folder, a FIFO) is not ours to remove.
        if (QFileInfo(record).isFile())
            QFile::remove(record);
        return !QFileInfo(record).isFile();
    }
    return RegularFile::replace(record, bytes);
}

// A regular file itself, not a link to one: we never make a copy that is a link.
bool isPlainFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

bool isCopyOf(const QString& databaseFileName, const QString& fileName) {
    for (const auto purpose : {TemporaryCopy::Purpose::Backup, TemporaryCopy::Purpose::Move})
        if (isTemporaryNameOf(databaseFileName, suffixOf(purpose), fileName))
            return true;
    return false;
}

} // namespace

TemporaryCopy::TemporaryCopy(QString record, const QString& folder, const QString& databaseFileName, Purpose purpose)
    : m_record(std::move(record)), m_path(temporaryNameBeside(folder, databaseFileName, suffixOf(purpose))) {
    if (m_record.isEmpty())
        return;
    QList<QByteArray> lines = readRecord(m_record);
    lines.append(lineOf(m_path));
    m_recorded = writeRecord(m_record, lines);
}

TemporaryCopy::~TemporaryCopy() {
    removeWithJournal(m_path);
    if (!m_recorded)
        return;
    QList<QByteArray> lines = readRecord(m_record);
    lines.removeAll(lineOf(m_path));
    writeRecord(m_record, lines);
}

int TemporaryCopy::removeRecorded(const QString& record, const QString& databasePath) {
    const QString databaseName = QFileInfo(databasePath).fileName();
    const QString database = QFileInfo(databasePath).canonicalFilePath();
    int removed = 0;
    QList<QByteArray> kept;
    for (const QByteArray& line : readRecord(record)) {
        const QString path = QFile::decodeName(QByteArray::fromPercentEncoding(line));
        // Only what we could have written: an absolute, clean path without a NUL (which would end it
        // early on its way to the system), named as a copy of this database. Anything else is dropped
        // from the record untouched.
        if (path.isEmpty() || path.contains(QChar(0)) || !QDir::isAbsolutePath(path) || QDir::cleanPath(path) != path ||
            !isCopyOf(databaseName, QFileInfo(path).fileName()))
            continue;
        if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) {
            kept.append(line);
            continue;
        }
        if (!database.isEmpty() && QFileInfo(path).canonicalFilePath() == database)
            continue;
        for (const QString& file : {path, path + QStringLiteral("-journal")})
            if (isPlainFile(file) && QFile::remove(file))
                ++removed;
        if (isPlainFile(path))
            kept.append(line);
    }
    writeRecord(record, kept);
    // A write of the record killed in the middle leaves its temporary file beside it.
    RegularFile::removeLeftovers(record);
    return removed;
}

} // namespace platform
