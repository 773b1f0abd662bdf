// The SQLCipher connection, its statements and the transaction guard.
#include "platform/Database.h"

#include "platform/FileSystem.h"

#include <QFile>
#include <QFileInfo>

#include <sqlcipher/sqlite3.h>

#include <cstring>
#include <limits>

namespace platform {

namespace {

// Tells connections apart, also when a new one reuses the memory of a closed one.
quint64 g_lastConnectionSerial = 0;

// A modest page cache (allocated as it fills): the due check keeps what it needs in memory of its own, and the
// list refresh reads the rest from the system's file cache.
constexpr const char* CacheSizeSql = "PRAGMA cache_size = -2048";
// Reads the schema, so a wrong key or a file that is no database fails here.
constexpr const char* ProbeSql = "SELECT count(*) FROM sqlite_master";
constexpr const char* ExportAlias = "export_target";

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

// Binds text, never NULL: SQLite binds NULL for a null pointer, so an empty text gets "".
int bindText(sqlite3_stmt* stmt, int position, const QByteArray& utf8) {
    if (utf8.isEmpty())
        return sqlite3_bind_text(stmt, position, "", 0, SQLITE_STATIC);
    return sqlite3_bind_text(stmt, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Runs one statement to its end; returns SQLite's result code (SQLITE_OK on success).
int runToEnd(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    do {
        rc = sqlite3_step(stmt);
    } while (rc == SQLITE_ROW);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

} // namespace

// ---- Statement ----

Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_columns(std::move(other.m_columns)), m_bindFailed(other.m_bindFailed) {
    other.m_db = nullptr;
    other.m_stmt = nullptr;
    other.m_bindFailed = false;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        m_columns = std::move(other.m_columns);
        m_bindFailed = other.m_bindFailed;
        other.m_db = nullptr;
        other.m_stmt = nullptr;
        other.m_bindFailed = false;
    }
    return *this;
}

Statement::~Statement() {
    // Finalising is all: the database object may be gone already (close_v2 keeps the handle until then).
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

bool Statement::usable() {
    if (!m_stmt || !m_db)
        return false;
    if (m_db->m_db != sqlite3_db_handle(m_stmt)) {
        m_db->recordError(SQLITE_MISUSE, QStringLiteral("The database connection of this statement was closed."));
        return false;
    }
    return true;
}

Statement& Statement::bind(int position, const QVariant& value) {
    if (!usable())
        return *this;
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, position);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(m_stmt, position, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::ULong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(m_stmt, position, value.toLongLong());
            break;
        case QMetaType::ULongLong: {
            const qulonglong u = value.toULongLong();
            if (u > qulonglong(std::numeric_limits<qint64>::max()))
                rc = bindText(m_stmt, position, QByteArray::number(u)); // too large for an integer column
            else
                rc = sqlite3_bind_int64(m_stmt, position, qint64(u));
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, position, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob(m_stmt, position, bytes.isEmpty() ? "" : bytes.constData(), int(bytes.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        default:
            rc = bindText(m_stmt, position, value.toString().toUtf8());
            break;
        }
    }
    if (rc != SQLITE_OK) {
        m_bindFailed = true;
        m_db->recordError(rc);
    }
    return *this;
}

Statement& Statement::bind(const QString& name, const QVariant& value) {
    if (!usable())
        return *this;
    QByteArray key = name.toUtf8();
    if (!key.startsWith(':') && !key.startsWith('@') && !key.startsWith('$'))
        key.prepend(':');
    const int position = sqlite3_bind_parameter_index(m_stmt, key.constData());
    if (position == 0) {
        m_bindFailed = true;
        m_db->recordError(SQLITE_RANGE, QStringLiteral("The statement has no parameter named %1.").arg(name));
        return *this;
    }
    return bind(position, value);
}

void Statement::clearBindings() {
    if (m_stmt)
        sqlite3_clear_bindings(m_stmt);
    m_bindFailed = false;
}

bool Statement::next() {
    if (!usable() || m_bindFailed)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        m_db->clearError();
        return true;
    }
    if (rc == SQLITE_DONE)
        m_db->clearError();
    else
        m_db->recordError(rc);
    // A finished statement is reset at once, so that it can be bound and run again.
    sqlite3_reset(m_stmt);
    return false;
}

bool Statement::exec() {
    if (!usable() || m_bindFailed)
        return false;
    int rc;
    do {
        rc = sqlite3_step(m_stmt);
    } while (rc == SQLITE_ROW);
    if (rc == SQLITE_DONE)
        m_db->clearError();
    else
        m_db->recordError(rc);
    sqlite3_reset(m_stmt);
    return rc == SQLITE_DONE;
}

void Statement::reset() {
    if (m_stmt)
        sqlite3_reset(m_stmt);
}

int Statement::columnCount() const {
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

int Statement::columnIndex(const QString& name) const {
    if (!m_stmt)
        return -1;
    if (m_columns.isEmpty()) {
        const int count = sqlite3_column_count(m_stmt);
        for (int i = 0; i < count; ++i) {
            const QString column = QString::fromUtf8(sqlite3_column_name(m_stmt, i));
            if (!m_columns.contains(column))
                m_columns.insert(column, i);
        }
    }
    const auto found = m_columns.constFind(name);
    if (found != m_columns.constEnd())
        return found.value();
    // SQL names are case-insensitive: look once more ignoring case and remember the spelling.
    const int count = sqlite3_column_count(m_stmt);
    for (int i = 0; i < count; ++i) {
        if (QString::fromUtf8(sqlite3_column_name(m_stmt, i)).compare(name, Qt::CaseInsensitive) == 0) {
            m_columns.insert(name, i);
            return i;
        }
    }
    return -1;
}

bool Statement::hasRowColumn(int column) const {
    return m_stmt && column >= 0 && column < sqlite3_data_count(m_stmt);
}

QString Statement::text(int column) const {
    if (!hasRowColumn(column))
        return {};
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    if (!data)
        return {};
    return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column));
}

QByteArrayView Statement::utf8(int column) const {
    if (!hasRowColumn(column))
        return {};
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    if (!data)
        return {};
    return QByteArrayView(data, sqlite3_column_bytes(m_stmt, column));
}

QString Statement::text(const QString& column) const {
    return text(columnIndex(column));
}

qint64 Statement::integer(int column) const {
    if (!hasRowColumn(column))
        return 0;
    return sqlite3_column_int64(m_stmt, column);
}

qint64 Statement::integer(const QString& column) const {
    return integer(columnIndex(column));
}

bool Statement::boolean(int column) const {
    if (!hasRowColumn(column))
        return false;
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(m_stmt, column) != 0;
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column) != 0.0;
    case SQLITE_TEXT: {
        const QString value = text(column).trimmed();
        return value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    default:
        return false;
    }
}

bool Statement::boolean(const QString& column) const {
    return boolean(columnIndex(column));
}

bool Statement::isNull(const QString& column) const {
    const int index = columnIndex(column);
    if (!hasRowColumn(index))
        return true;
    return sqlite3_column_type(m_stmt, index) == SQLITE_NULL;
}

QVariant Statement::value(int column) const {
    if (!hasRowColumn(column))
        return {};
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT:
        return QVariant(text(column));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_stmt, column)));
    }
    default:
        return {};
    }
}

// ---- Database ----

Database::Database(QString filePath) : m_filePath(std::move(filePath)) {}

Database::~Database() {
    close();
    m_key.fill('\0');
}

bool Database::fileExists() const {
    return !m_filePath.isEmpty() && QFileInfo(m_filePath).isFile();
}

bool Database::open(int flags) {
    close();
    if (m_filePath.isEmpty()) {
        recordError(SQLITE_MISUSE, QStringLiteral("No database file is set."));
        return false;
    }
    int rc = sqlite3_open_v2(nativePath(m_filePath).constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        if (m_db)
            recordError(rc);
        else
            recordError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
        close();
        return false;
    }
    sqlite3_busy_timeout(m_db, m_busyTimeoutMs);
    m_connectionSerial = ++g_lastConnectionSerial;
    m_reportedChanges = 0;
    m_keptChanges.assign(kKeptChanges, RowChange());
    sqlite3_update_hook(m_db, &Database::onRowChange, this);
    if (!m_key.isEmpty()) {
        rc = sqlite3_key(m_db, m_key.constData(), int(m_key.size()));
        if (rc != SQLITE_OK) {
            recordError(rc);
            close();
            return false;
        }
    }
    return true;
}

bool Database::connect() {
    if (!m_filePath.isEmpty() && !QFileInfo::exists(m_filePath)) {
        close();
        recordError(SQLITE_CANTOPEN, QStringLiteral("The database file does not exist: %1").arg(m_filePath));
        return false;
    }
    if (!open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX))
        return false;
    const int rc = runToEnd(m_db, ProbeSql);
    if (rc != SQLITE_OK) {
        recordError(rc);
        close();
        return false;
    }
    runToEnd(m_db, CacheSizeSql);
    clearError();
    return true;
}

bool Database::createFile() {
    const bool existed = QFileInfo::exists(m_filePath);
    if (!open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX))
        return false;
    // An existing file is opened, never emptied. A new one is written at once (its first page, with the
    // key's salt), so that it is on disk and a later connect with the same key opens it.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "PRAGMA page_count", -1, &stmt, nullptr);
    qint64 pages = 0;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            pages = sqlite3_column_int64(stmt, 0);
            rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
    }
    if (rc == SQLITE_OK && pages == 0)
        rc = runToEnd(m_db, "PRAGMA user_version = 0");
    if (rc == SQLITE_OK)
        rc = runToEnd(m_db, ProbeSql);
    if (rc != SQLITE_OK) {
        recordError(rc);
        close();
        if (!existed)
            QFile::remove(m_filePath); // no empty, unusable file is left behind
        return false;
    }
    runToEnd(m_db, CacheSizeSql);
    clearError();
    return true;
}

void Database::close() {
    if (m_db) {
        // close_v2 lets statements that are still alive finalise later.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        m_connectionSerial = 0;
    }
}

bool Database::execute(const QString& sql) {
    if (!checkConnected())
        return false;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        recordError(rc);
        return false;
    }
    clearError();
    return true;
}

Statement Database::prepare(const QString& sql) {
    if (!checkConnected())
        return {};
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK || !stmt) {
        if (stmt)
            sqlite3_finalize(stmt);
        if (rc != SQLITE_OK)
            recordError(rc);
        else
            recordError(SQLITE_MISUSE, QStringLiteral("The SQL text holds no statement."));
        return {};
    }
    clearError();
    return Statement(this, stmt);
}

qint64 Database::lastInsertId() const {
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int Database::changes() const {
    return m_db ? sqlite3_changes(m_db) : 0;
}

void Database::onRowChange(void* self, int, const char* database, const char* table, long long rowid) {
    // Called by SQLite inside a statement's step: it only takes notes.
    auto* db = static_cast<Database*>(self);
    RowChange& kept = db->m_keptChanges[std::size_t(db->m_reportedChanges % kKeptChanges)];
    ++db->m_reportedChanges;
    if (std::strcmp(database, "main") != 0) {
        kept.table = QByteArray();
    } else {
        if (db->m_lastChangedTable != table) // a bulk change of one table shares one copy of its name
            db->m_lastChangedTable = QByteArray(table);
        kept.table = db->m_lastChangedTable;
    }
    kept.rowid = rowid;
}

bool Database::changesSince(qint64 after, std::vector<RowChange>& changes) const {
    changes.clear();
    if (!m_db || after < 0 || after > m_reportedChanges || m_reportedChanges - after > kKeptChanges)
        return false;
    for (qint64 number = after; number < m_reportedChanges; ++number)
        changes.push_back(m_keptChanges[std::size_t(number % kKeptChanges)]);
    return true;
}

qint64 Database::totalChanges() const {
    return m_db ? qint64(sqlite3_total_changes(m_db)) : 0;
}

void Database::setBusyTimeout(int milliseconds) {
    m_busyTimeoutMs = qMax(0, milliseconds);
    if (m_db)
        sqlite3_busy_timeout(m_db, m_busyTimeoutMs);
}

bool Database::inTransaction() const {
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

bool Database::begin() {
    // IMMEDIATE takes the write lock now, so a later write cannot fail on a lock upgrade.
    return execute(QStringLiteral("BEGIN IMMEDIATE"));
}

bool Database::commit() {
    // Callers commit after statements that may have run on their own; those are on disk already,
    // so with no transaction open there is nothing to do and nothing has failed.
    if (m_db && !inTransaction()) {
        clearError();
        return true;
    }
    return execute(QStringLiteral("COMMIT"));
}

void Database::rollback() {
    if (!inTransaction())
        return;
    const int rc = sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    // The failure that led here is the one to report; a failed roll-back is noted only when none is.
    if (rc != SQLITE_OK && !hasError())
        recordError(rc);
}

bool Database::rekey(const QString& newKey) {
    if (!checkConnected())
        return false;
    if (m_key.isEmpty()) {
        // SQLCipher ignores a re-key of a plain file; encrypting goes through exportTo().
        recordError(SQLITE_MISUSE, QStringLiteral("The database is not encrypted."));
        return false;
    }
    QByteArray key = newKey.toUtf8();
    if (key.isEmpty()) {
        recordError(SQLITE_MISUSE, QStringLiteral("The new key is empty."));
        return false;
    }
    const int rc = sqlite3_rekey(m_db, key.constData(), int(key.size()));
    if (rc != SQLITE_OK) {
        recordError(rc);
        key.fill('\0');
        return false;
    }
    m_key.fill('\0');
    m_key = key;
    clearError();
    return true;
}

bool Database::exportTo(const QString& targetPath, const QString& targetKey) {
    return exportTo(targetPath, targetKey, {});
}

bool Database::exportTo(const QString& targetPath, const QString& targetKey, const std::function<void()>& fileMade) {
    if (!checkConnected())
        return false;
    // The copy's file is made here, empty (which SQLite reads as an empty database), and only when it is
    // new: ATTACH cannot create it, since the connection is opened without the right to create files.
    if (!makeNewPrivateFile(targetPath))
        return false;
    if (fileMade)
        fileMade();

    // An empty key binds an empty text (not NULL), which attaches the copy as a plain file.
    sqlite3_stmt* attach = nullptr;
    const QByteArray attachSql = QByteArray("ATTACH DATABASE ? AS ") + ExportAlias + " KEY ?";
    int rc = sqlite3_prepare_v2(m_db, attachSql.constData(), -1, &attach, nullptr);
    if (rc == SQLITE_OK) {
        QByteArray key = targetKey.toUtf8();
        rc = bindText(attach, 1, nativePath(targetPath));
        if (rc == SQLITE_OK)
            rc = bindText(attach, 2, key);
        key.fill('\0');
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(attach);
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK)
        recordError(rc);
    if (attach) // a failed prepare leaves none, and clearing a missing statement would crash
        sqlite3_clear_bindings(attach);
    sqlite3_finalize(attach);
    if (rc != SQLITE_OK) {
        removeWithJournal(targetPath);
        return false;
    }

    const QByteArray exportSql = QByteArray("SELECT sqlcipher_export('") + ExportAlias + "')";
    rc = runToEnd(m_db, exportSql.constData());
    if (rc != SQLITE_OK)
        recordError(rc);
    const QByteArray detachSql = QByteArray("DETACH DATABASE ") + ExportAlias;
    const int detached = runToEnd(m_db, detachSql.constData());
    if (rc == SQLITE_OK && detached != SQLITE_OK) {
        recordError(detached);
        rc = detached;
    }
    if (rc != SQLITE_OK) {
        removeWithJournal(targetPath);
        return false;
    }
    clearError();
    return true;
}

bool Database::checkConnected() {
    if (m_db)
        return true;
    recordError(SQLITE_MISUSE, QStringLiteral("The database is not connected."));
    return false;
}

bool Database::makeNewPrivateFile(const QString& targetPath) {
    QFile target(targetPath);
    if (!targetPath.isEmpty() &&
        target.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return true;
    recordError(SQLITE_CANTOPEN,
                QStringLiteral("The copy's file cannot be made: %1 (%2)").arg(targetPath, target.errorString()));
    return false;
}

void Database::recordError(int code) {
    recordError(code, m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(code)));
}

void Database::recordError(int code, const QString& message) {
    m_errorCode = code & 0xff; // the primary result code
    m_errorMessage = message;
}

void Database::clearError() {
    m_errorCode = 0;
    m_errorMessage.clear();
}

// ---- Transaction ----

Transaction::Transaction(Database& db) : m_db(db) {
    m_active = m_db.begin();
}

Transaction::~Transaction() {
    rollback();
}

bool Transaction::commit() {
    if (!m_active)
        return false;
    m_active = false;
    if (m_db.commit())
        return true;
    m_db.rollback();
    return false;
}

void Transaction::rollback() {
    if (!m_active)
        return;
    m_active = false;
    m_db.rollback();
}

} // namespace platform
