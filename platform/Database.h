// A thin RAII layer over SQLCipher: one connection, prepared statements with bound values,
// columns by name, the last error, and a transaction guard.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Database;

// A prepared statement. Values are always bound, never pasted into the SQL text.
class Statement {
public:
    Statement() = default;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    bool isValid() const { return m_stmt != nullptr; }

    // Binding: positions count from 1. A null QVariant binds NULL; bool binds 1 or 0.
    Statement& bind(int position, const QVariant& value);
    Statement& bind(const QString& name, const QVariant& value); // ":name"
    void clearBindings();

    // Runs to the next row: true while a row is there. false at the end or on error
    // (the database's errorCode() tells which).
    bool next();
    // Runs a statement that returns no rows; true on success.
    bool exec();
    void reset();

    int columnCount() const;
    int columnIndex(const QString& name) const; // -1 when there is no such column
    QString text(int column) const;
    QString text(const QString& column) const;
    // The column's text as UTF-8 bytes, without a copy: valid until the statement moves on.
    QByteArrayView utf8(int column) const;
    qint64 integer(int column) const;
    qint64 integer(const QString& column) const;
    // Boolean columns: integer 1/0 as we write them; texts "1", "true", "True" also read as true.
    bool boolean(int column) const;
    bool boolean(const QString& column) const;
    bool isNull(const QString& column) const;
    QVariant value(int column) const;

private:
    friend class Database;
    Statement(Database* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}
    bool usable();
    bool hasRowColumn(int column) const;
    Database* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    mutable QHash<QString, int> m_columns; // name -> index, filled on first use
    bool m_bindFailed = false;
};

class Database {
public:
    explicit Database(QString filePath = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString filePath() const { return m_filePath; }
    void setFilePath(const QString& path) { m_filePath = path; }
    bool fileExists() const;

    // The key that the next connect() or createFile() uses; empty means a plain file.
    void setEncryptionKey(const QString& key) { m_key = key.toUtf8(); }
    bool hasEncryptionKey() const { return !m_key.isEmpty(); }

    // Opens an existing file (never creates it), applies the key and reads the schema
    // once, so a wrong key fails here with code 26.
    bool connect();
    // Makes a new, empty file with the current key and stays connected to it.
    bool createFile();
    void close();
    bool isConnected() const { return m_db != nullptr; }

    // Runs SQL text without values (schema, BEGIN, COMMIT, VACUUM). True on success.
    bool execute(const QString& sql);
    Statement prepare(const QString& sql);
    qint64 lastInsertId() const;
    int changes() const;
    // Rows inserted, changed or deleted through this connection since it opened (rolled-back ones too).
    qint64 totalChanges() const;

    // The same changes as SQLite reports them one by one, numbered from 1 since the connection opened.
    // A few changes (DELETE without WHERE, rows that REPLACE removes) are counted by totalChanges()
    // but never reported: where the two counts differ, something changed that no report names.
    qint64 reportedChanges() const { return m_reportedChanges; }
    // A reported change of the main database: its table and the row's rowid.
    struct RowChange {
        QByteArray table;
        qint64 rowid = 0;
    };
    static constexpr int kKeptChanges = 64;
    // The changes reported after number `after`, in order, when the last kKeptChanges reports hold
    // all of them; false when they do not (too many, or another connection's numbering).
    bool changesSince(qint64 after, std::vector<RowChange>& changes) const;

    // How long a statement waits for a lock that another connection holds, before it fails with
    // error 5. Kept short: the interface thread waits this long for a user's command.
    static constexpr int kBusyTimeoutMs = 1000;
    void setBusyTimeout(int milliseconds);
    int busyTimeout() const { return m_busyTimeoutMs; }
    // A number of its own for every connection opened, 0 while none is: whoever keeps something read
    // from the database sees here that the connection is a new one (log-in, key change, move).
    quint64 connectionSerial() const { return m_connectionSerial; }

    bool inTransaction() const;
    bool begin();
    // Commits the open transaction; with none open (the statements ran on their own) a successful no-op.
    bool commit();
    // Rolls back only when a transaction is open; keeps the error of the failure that led here.
    void rollback();

    // Re-keys an open encrypted database in place (empty key not allowed here).
    bool rekey(const QString& newKey);

    // Writes a copy of the open database into a new file at targetPath, encrypted with
    // targetKey (empty: a plain file), readable by its owner only. Fails when targetPath
    // exists already; a failed copy leaves no file behind.
    bool exportTo(const QString& targetPath, const QString& targetKey);
    // Copies the open database page by page (SQLite's online backup) into a new file at targetPath,
    // encrypted with this connection's key, with the permissions of the database file. The copy is a
    // consistent state of the database even while it is in use. Fails when targetPath exists already;
    // a failed copy leaves no file behind.
    bool backupTo(const QString& targetPath);

    // The key last set; empty while the file is plain.
    QString EncryptionKey() const { return QString::fromUtf8(m_key); }
    // Encrypts the open file with key, or gives an encrypted file a new key. The file is
    // rewritten beside itself, checked and renamed over the old one, so a failure at any step
    // leaves the old file whole; the connection stays open on whichever file is current.
    bool Encrypt(const QString& key);
    // Removes the encryption of the open file (a plain file stays as it is).
    bool Decrypt();

    // The moments of a key change, in order. Until Renamed the old file is the database; from
    // Renamed on the new one is. A kill at any of them leaves one whole database file.
    enum class KeyChangeStep {
        CopyMade, // the empty copy exists beside the database
        Exported, // the copy holds the database under the new key
        Verified, // a second connection read the copy back with the new key
        Flushed,  // the copy is on the disk
        Closed,   // the connection to the old file is closed
        Renamed,  // the copy has replaced the database
    };
    // Test seam: called at each step of Encrypt() and Decrypt(), so a test can interrupt or break one there.
    void setKeyChangeObserver(std::function<void(KeyChangeStep)> observer) {
        m_keyChangeObserver = std::move(observer);
    }

    // Whether fileName is the name of a copy that a key change of the database file named
    // databaseFileName makes beside it (or of that copy's journal).
    static bool isKeyChangeCopy(const QString& databaseFileName, const QString& fileName);
    // Removes the whole copies of the database at databasePath that an interrupted change left: a key
    // change's beside it, and a backup's or a move's in another folder that copyRecord names (see
    // TemporaryCopy), then that record. Nothing else. Returns how many files went.
    static int removeCopyLeftovers(const QString& databasePath, const QString& copyRecord = {});

    // The last failure: SQLite's result code (0 when the last call succeeded) and its text.
    int errorCode() const { return m_errorCode; }
    QString errorMessage() const { return m_errorMessage; }
    bool hasError() const { return m_errorCode != 0; }

    sqlite3* handle() const { return m_db; }

private:
    friend class Statement;
    bool open(int flags);
    static void onRowChange(void* self, int operation, const char* database, const char* table, long long rowid);
    bool rewriteWithKey(const QString& newKey);
    bool exportTo(const QString& targetPath, const QString& targetKey, const std::function<void()>& fileMade);
    void keyChangeStep(KeyChangeStep step);
    // False, with the misuse recorded, when no connection is open.
    bool checkConnected();
    // Makes targetPath as a new empty file that only its owner may read, whatever the folder allows: a copy of
    // the database may be a decrypted one. False, with the error recorded, when the file exists or cannot be made.
    bool makeNewPrivateFile(const QString& targetPath);
    void recordError(int code);
    void recordError(int code, const QString& message);
    void clearError();

    QString m_filePath;
    QByteArray m_key;
    sqlite3* m_db = nullptr;
    quint64 m_connectionSerial = 0;
    qint64 m_reportedChanges = 0;
    std::vector<RowChange> m_keptChanges; // ring of the last kKeptChanges; empty table: not the main database
    QByteArray m_lastChangedTable;
    int m_busyTimeoutMs = kBusyTimeoutMs;
    int m_errorCode = 0;
    QString m_errorMessage;
    std::function<void(KeyChangeStep)> m_keyChangeObserver;
};

// Begins a transaction; rolls it back on destruction unless commit() succeeded.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isActive() const { return m_active; }
    bool commit();
    void rollback();

private:
    Database& m_db;
    bool m_active = false;
};

} // namespace platform
