// Tests of the SQLCipher layer: files, keys, statements, transactions and copies.
#include "platform/Database.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>
#include <unistd.h>

using platform::Database;
using platform::Statement;
using platform::Transaction;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// SQLite's code for SQLITE_NOTADB. Every wrong-key, missing-key and non-database case below
// expects it from errorCode().
constexpr int NotADatabase = 26;

// The schema has seventeen columns with mixed-case names, so lookups by name can be checked for
// ignoring case. Acknowledged has no declared type and keeps whatever type each insert gives it.
// ID is an integer primary key, so it is the value lastInsertId reports.
const char* const RemindersTable =
    "create table Oi (What varchar, Notes varchar, URLFile varchar, Remind integer, RemindDate varchar, "
    "RemindTime varchar,  Sun boolean, Mon boolean, Tue boolean, Wed boolean, Thu boolean, Fri boolean, "
    "Sat boolean, Snoozing boolean, SnoozeTime varchar, Acknowledged, ID integer NOT NULL PRIMARY KEY)";

// Each test gets its own temporary folder, which goes away with the fixture, so file names can
// repeat from test to test.
class DatabaseTest : public ::testing::Test {
protected:
    // Without a temporary folder every path built by path() would be meaningless, so the test
    // stops here.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Resolves a name inside the temporary folder. The default name contains a space, so every
    // test that uses it also covers paths with spaces.
    QString path(const QString& name = QStringLiteral("Quillbrooke Omvira.db")) const { return dir.filePath(name); }

    // Makes a file with one table and one row, locked with key (empty: plain), and closes it.
    void makeFile(const QString& file, const QString& key) {
        Database db(file);
        // Setting the key before createFile is what encrypts the new file. An empty key leaves it
        // plain, and KeysOpenOnlyTheirOwnFiles checks the file header to tell the two apart.
        db.setEncryptionKey(key);
        // An ASSERT in this void helper only returns from the helper. The failure is recorded, but
        // the calling test carries on.
        ASSERT_TRUE(db.createFile()) << db.errorMessage().toStdString();
        ASSERT_TRUE(db.execute(QStringLiteral("create table T (a varchar)")));
        // No transaction is open here, so the insert runs on its own and the row is on disk once
        // this function returns.
        Statement insert = db.prepare(QStringLiteral("insert into T (a) values (?)"));
        insert.bind(1, QStringLiteral("kept"));
        ASSERT_TRUE(insert.exec()) << db.errorMessage().toStdString();
    }

    // Connects with key and reads the row that makeFile wrote; returns the error code (0 on success).
    static int openAndRead(const QString& file, const QString& key) {
        Database db(file);
        db.setEncryptionKey(key);
        // On a failed connect, the code from connect itself is returned, so callers can compare it
        // with NotADatabase without running any query.
        if (!db.connect()) {
            EXPECT_FALSE(db.isConnected());
            return db.errorCode();
        }
        Statement select = db.prepare(QStringLiteral("select a from T"));
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void, and this one returns int.
        EXPECT_TRUE(select.next());
        EXPECT_EQ(select.text(QStringLiteral("a")), QStringLiteral("kept"));
        // Returning the code left after the read means a read error still shows as non-zero even
        // when connect succeeded.
        return db.errorCode();
    }

    // Gives -1 when the query yields no row, for example for a missing table or a closed
    // connection, so a failed count never equals a real one. The table name is pasted into the SQL
    // text, so it must be a plain identifier.
    static qint64 count(Database& db, const QString& table = QStringLiteral("T")) {
        Statement s = db.prepare(QStringLiteral("select count(*) from ") + table);
        return s.next() ? s.integer(0) : -1;
    }

    QTemporaryDir dir;
};

TEST_F(DatabaseTest, CreateSchemaAndRoundTripOfBoundValues) {
    Database db(path());
    // The fresh temporary folder guarantees the file is absent, so the createFile below really
    // makes it.
    ASSERT_FALSE(db.fileExists());
    ASSERT_TRUE(db.createFile()) << db.errorMessage().toStdString();
    EXPECT_TRUE(db.isConnected());
    EXPECT_TRUE(db.fileExists());
    // The file on disk is expected to be non-empty right after createFile, before any table
    // exists.
    EXPECT_GT(QFileInfo(path()).size(), 0);
    ASSERT_TRUE(db.execute(QString::fromLatin1(RemindersTable)));

    struct Row {
        QString what;
        QVariant notes;
        bool sun;
        QVariant acknowledged;
    };
    // The rows cover quotes and comment markers that binding must store untouched, non-ASCII text,
    // an empty QString, and null QVariants for both a typed column (Notes) and the untyped
    // Acknowledged column.
    const Row rows[] = {
        {QStringLiteral("Call O'Brien; drop table Oi; --"), QStringLiteral("say \"hi\""), true, true},
        {QStringLiteral("Größe prüfen – 日本語 ✓"), QVariant(), false, false},
        {QString(), QStringLiteral("'"), true, QVariant()},
    };
    // Named (:what) and numbered (?3) parameters are mixed in one statement. The names are bound
    // below both with and without the leading colon.
    Statement insert = db.prepare(QStringLiteral(
        "insert into Oi (What, Notes, Remind, Sun, Acknowledged) values (:what, :notes, ?3, :sun, :ack)"));
    ASSERT_TRUE(insert.isValid()) << db.errorMessage().toStdString();
    QList<qint64> ids;
    for (const Row& row : rows) {
        // bind returns the statement, so the calls chain. The same prepared insert is rebound and
        // run once per row, three times in all.
        insert.bind(QStringLiteral("what"), row.what)
            .bind(QStringLiteral(":notes"), row.notes)
            .bind(3, 4)
            .bind(QStringLiteral("sun"), row.sun)
            .bind(QStringLiteral("ack"), row.acknowledged);
        ASSERT_TRUE(insert.exec()) << db.errorMessage().toStdString();
        EXPECT_EQ(db.changes(), 1);
        // Because ID is the integer primary key, lastInsertId yields the new IDs, which start at 1
        // in a new table.
        ids << db.lastInsertId();
    }
    EXPECT_EQ(ids, (QList<qint64>{1, 2, 3}));

    // One prepared select is reused for all three IDs. After next() has returned false, the bind
    // of the next iteration must start a fresh run.
    Statement select = db.prepare(QStringLiteral("select * from Oi where ID = ?"));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Row& row = rows[i];
        select.bind(1, QString::number(ids[i])); // the ID compared as a text, as the app does
        ASSERT_TRUE(select.next()) << db.errorMessage().toStdString();
        EXPECT_EQ(select.text(QStringLiteral("What")), row.what);
        // For the third row, What was bound from an empty QString, and it must come back as an
        // empty text.
        EXPECT_FALSE(select.isNull(QStringLiteral("What"))) << "an empty text stays a text, not NULL";
        EXPECT_EQ(select.isNull(QStringLiteral("Notes")), row.notes.isNull());
        EXPECT_EQ(select.text(QStringLiteral("notes")), row.notes.toString()) << "names ignore case";
        EXPECT_EQ(select.integer(QStringLiteral("Remind")), 4);
        EXPECT_EQ(select.boolean(QStringLiteral("Sun")), row.sun);
        // For the third row, acknowledged is a null QVariant, so toBool() gives false, which is
        // what boolean must read from the stored NULL.
        EXPECT_EQ(select.boolean(QStringLiteral("Acknowledged")), row.acknowledged.toBool());
        // Mon is never inserted, so it stays NULL in every row.
        EXPECT_EQ(select.isNull(QStringLiteral("Mon")), true);
        EXPECT_EQ(select.integer(QStringLiteral("ID")), ids[i]);
        // Each ID matches exactly one row, so a second next() ends the run without setting an
        // error.
        EXPECT_FALSE(select.next());
        EXPECT_EQ(db.errorCode(), 0);
    }
    db.close();

    // The table and rows are on disk: a new connection sees them.
    Database again(path());
    // No key was set when the file was made, so connecting without one must work.
    ASSERT_TRUE(again.connect()) << again.errorMessage().toStdString();
    EXPECT_EQ(count(again, QStringLiteral("Oi")), 3);
}

TEST_F(DatabaseTest, BooleanReadsIntegersAndTrueTexts) {
    Database db(path());
    ASSERT_TRUE(db.createFile());
    struct Case {
        const char* literal;
        bool expected;
    } const cases[] = {
        {"1", true},      {"0", false},     {"-3", true},   {"'1'", true},      {"'true'", true},
        {"'True'", true}, {"'TRUE'", true}, {"'0'", false}, {"'false'", false}, {"'yes'", false},
        {"''", false},    {"NULL", false},  {"0.5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.literal);
        // Each literal is pasted into the SQL, so the column takes the literal's own type:
        // integer, real, text or NULL. The cases show that any non-zero number reads true, a text
        // reads true only for '1' or 'true' in any case, and NULL and the empty text read false.
        Statement s = db.prepare(QStringLiteral("select %1 as b").arg(QLatin1String(c.literal)));
        ASSERT_TRUE(s.next());
        EXPECT_EQ(s.boolean(QStringLiteral("b")), c.expected);
        // Reading by index 0 and by the name "b" must agree.
        EXPECT_EQ(s.boolean(0), c.expected);
    }
}

TEST_F(DatabaseTest, MissingColumnsAndRowsGiveEmptyValues) {
    Database db(path());
    ASSERT_TRUE(db.createFile());
    Statement s = db.prepare(QStringLiteral("select 'x' as a, 7 as b"));
    EXPECT_EQ(s.columnCount(), 2);
    EXPECT_EQ(s.columnIndex(QStringLiteral("b")), 1);
    EXPECT_EQ(s.columnIndex(QStringLiteral("nope")), -1);
    // Before the first next() there is no row, so reading gives an empty text rather than an
    // error.
    EXPECT_TRUE(s.text(QStringLiteral("a")).isEmpty()) << "no row yet";
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.text(QStringLiteral("a")), QStringLiteral("x"));
    // value returns integers as qint64, so the QVariant it is compared with must hold qint64, not
    // int.
    EXPECT_EQ(s.value(1), QVariant(qint64(7)));
    EXPECT_TRUE(s.text(QStringLiteral("nope")).isEmpty());
    EXPECT_EQ(s.integer(QStringLiteral("nope")), 0);
    EXPECT_FALSE(s.boolean(QStringLiteral("nope")));
    // An unknown column counts as NULL, which matches the empty text, 0 and false returned for it
    // above.
    EXPECT_TRUE(s.isNull(QStringLiteral("nope")));
    // Index 5 lies beyond the two columns, and index -1 below is negative; both must give empty
    // values.
    EXPECT_FALSE(s.value(5).isValid());
    EXPECT_TRUE(s.text(-1).isEmpty());
}

TEST_F(DatabaseTest, StatementErrorsAreRecordedOnTheDatabase) {
    Database db(path());
    ASSERT_TRUE(db.createFile());
    ASSERT_TRUE(db.execute(QStringLiteral("create table T (a integer NOT NULL)")));

    Statement bad = db.prepare(QStringLiteral("select * from Missing"));
    EXPECT_FALSE(bad.isValid());
    // 1 is SQLite's code for a general SQL error, and the message names the missing table.
    EXPECT_EQ(db.errorCode(), 1);
    EXPECT_TRUE(db.errorMessage().contains(QStringLiteral("Missing")));
    // Stepping an invalid statement fails without replacing the error from its prepare.
    EXPECT_FALSE(bad.next());
    EXPECT_EQ(db.errorCode(), 1) << "an invalid statement keeps the error of its prepare";

    Statement insert = db.prepare(QStringLiteral("insert into T (a) values (:a)"));
    // A successful prepare resets the code to 0, so errorCode always describes the latest call.
    EXPECT_EQ(db.errorCode(), 0);
    // Binding a null QVariant stores NULL, which the NOT NULL column rejects when the insert runs.
    insert.bind(QStringLiteral("a"), QVariant());
    EXPECT_FALSE(insert.exec());
    EXPECT_EQ(db.errorCode(), 19); // constraint
    insert.bind(QStringLiteral("a"), 5);
    EXPECT_TRUE(insert.exec()) << "a failed statement can be bound and run again";
    EXPECT_EQ(db.errorCode(), 0);

    // No parameter is called "missing", so the failure shows up at bind time, before exec.
    insert.bind(QStringLiteral("missing"), 1);
    EXPECT_EQ(db.errorCode(), 25); // SQLITE_RANGE
    EXPECT_FALSE(insert.exec()) << "a failed bind stops the run";
    // After clearBindings and a fresh bind by index, the statement runs again, so the failed bind
    // does not stick. The table then holds the values 5 and 6.
    insert.clearBindings();
    insert.bind(1, 6);
    EXPECT_TRUE(insert.exec());
    EXPECT_EQ(count(db), 2);

    EXPECT_FALSE(db.execute(QStringLiteral("this is no SQL")));
    EXPECT_EQ(db.errorCode(), 1);
    // After close, both an old statement and a new execute must fail and leave a non-zero code.
    db.close();
    EXPECT_FALSE(insert.exec()) << "a statement outlives its connection safely";
    EXPECT_FALSE(db.execute(QStringLiteral("select 1")));
    EXPECT_NE(db.errorCode(), 0);
}

TEST_F(DatabaseTest, ConnectToMissingFileFailsWithoutCreatingIt) {
    Database db(path());
    EXPECT_FALSE(db.connect());
    EXPECT_FALSE(db.isConnected());
    EXPECT_EQ(db.errorCode(), 14); // SQLITE_CANTOPEN
    EXPECT_FALSE(db.errorMessage().isEmpty());
    EXPECT_FALSE(QFile::exists(path()));
    // Listing hidden files as well shows that no journal or other file was left behind by the
    // failed connect.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(DatabaseTest, CreateFailsCleanlyWhereNoFileCanBeMade) {
    // "a file" is a regular file, so "a file/db.db" asks for a folder where a file stands.
    ASSERT_TRUE(writeFile(path(QStringLiteral("a file")), "x"));
    QStringList places = {path(QStringLiteral("missing folder/db.db")), path(QStringLiteral("a file/db.db"))};
    const QString locked = path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    // With only read and execute for the owner, the folder can be listed but no file can be
    // created in it.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    if (geteuid() != 0) // the superuser may write anywhere
        places << locked + QStringLiteral("/db.db");
    for (const QString& place : places) {
        SCOPED_TRACE(place.toStdString());
        Database db(place);
        EXPECT_FALSE(db.createFile());
        EXPECT_FALSE(db.isConnected());
        EXPECT_EQ(db.errorCode(), 14);
        EXPECT_FALSE(db.errorMessage().isEmpty());
        EXPECT_FALSE(QFile::exists(place));
    }
    // Restores write permission so the temporary folder can be removed when the fixture ends.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(DatabaseTest, CreateOnAnExistingFileKeepsItsRows) {
    makeFile(path(), QStringLiteral("k"));
    const QByteArray before = readFile(path());
    Database wrong(path());
    wrong.setEncryptionKey(QStringLiteral("other"));
    // On an existing file, createFile opens it rather than replacing it. With the wrong key it
    // fails with NotADatabase, and the file's bytes stay as they were.
    EXPECT_FALSE(wrong.createFile());
    EXPECT_EQ(wrong.errorCode(), NotADatabase);
    EXPECT_EQ(readFile(path()), before);

    Database right(path());
    right.setEncryptionKey(QStringLiteral("k"));
    // With the right key, createFile succeeds and the row written by makeFile is still there.
    ASSERT_TRUE(right.createFile());
    EXPECT_EQ(count(right), 1);
}

TEST_F(DatabaseTest, KeysOpenOnlyTheirOwnFiles) {
    // A plain file read with a key fails with 26 too: the key makes the first page look encrypted.
    struct Case {
        const char* name;
        QString createKey;
        QString openKey;
        int expected;
    } const cases[] = {
        {"plain, no key", QString(), QString(), 0},
        {"plain, with key", QString(), QStringLiteral("secret"), NotADatabase},
        {"right key", QStringLiteral("secret"), QStringLiteral("secret"), 0},
        {"wrong key", QStringLiteral("secret"), QStringLiteral("Secret"), NotADatabase},
        {"no key", QStringLiteral("secret"), QString(), NotADatabase},
        {"quotes and non-ASCII", QStringLiteral("it's \"x\"; --' ü 鍵"), QStringLiteral("it's \"x\"; --' ü 鍵"), 0},
        {"non-ASCII differs", QStringLiteral("ü"), QStringLiteral("u"), NotADatabase},
    };
    // Numbering the files gives each case a fresh one, so a case never reads another case's file.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("db%1.db").arg(++n));
        makeFile(file, c.createKey);
        const QByteArray before = readFile(file);
        EXPECT_EQ(openAndRead(file, c.openKey), c.expected);
        // Bytes are compared only for failing cases, since a successful open is not required to
        // leave the file untouched.
        if (c.expected != 0) {
            EXPECT_EQ(readFile(file), before) << "a failed connect writes nothing";
        }
        // A plain SQLite file starts with the header text "SQLite format 3". An encrypted one must
        // not.
        EXPECT_EQ(before.startsWith("SQLite format 3"), c.createKey.isEmpty()) << "a key encrypts the file";
    }
}

TEST_F(DatabaseTest, FilesThatAreNoDatabaseGive26AndStayUntouched) {
    QByteArray random(4096, '\0');
    // The fixed seed gives the same 4096 bytes on every run, so a failure can be reproduced.
    QRandomGenerator gen(7);
    for (char& c : random)
        c = char(gen.bounded(256));
    struct Case {
        const char* name;
        QByteArray bytes;
        QString key;
    } const cases[] = {
        {"random bytes", random, QString()},
        {"random bytes, with key", random, QStringLiteral("k")},
        {"text", QByteArray("These are my notes.\n"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name doubles as the file name, commas and spaces included.
        const QString file = path(QString::fromLatin1(c.name));
        ASSERT_TRUE(writeFile(file, c.bytes));
        Database db(file);
        db.setEncryptionKey(c.key);
        EXPECT_FALSE(db.connect());
        EXPECT_FALSE(db.isConnected());
        EXPECT_EQ(db.errorCode(), NotADatabase);
        // The failed connect must neither change nor truncate the file.
        EXPECT_EQ(readFile(file), c.bytes);
    }
}

TEST_F(DatabaseTest, TransactionGuardCommitsOrRollsBack) {
    makeFile(path(), QString());
    Database db(path());
    ASSERT_TRUE(db.connect());
    // Each call prepares its own statement, which ends when the lambda returns.
    auto insert = [&db] {
        Statement s = db.prepare(QStringLiteral("insert into T (a) values (?)"));
        s.bind(1, QStringLiteral("row"));
        return s.exec();
    };

    {
        Transaction t(db);
        ASSERT_TRUE(t.isActive()) << db.errorMessage().toStdString();
        EXPECT_TRUE(db.inTransaction());
        ASSERT_TRUE(insert());
        // Inside the transaction the connection sees its own uncommitted row: 1 from makeFile plus
        // 1.
        EXPECT_EQ(count(db), 2);
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(count(db), 1) << "leaving the scope without commit rolls back";

    {
        Transaction t(db);
        ASSERT_TRUE(insert());
        // After commit the guard is inactive, so leaving the scope does not undo the row, as the
        // count of 2 after reconnecting shows.
        EXPECT_TRUE(t.commit());
        EXPECT_FALSE(t.isActive());
        EXPECT_FALSE(db.inTransaction());
    }
    db.close();
    // Reconnecting shows the commit reached the file and not only this connection.
    ASSERT_TRUE(db.connect());
    EXPECT_EQ(count(db), 2) << "a commit is on disk";

    {
        Transaction t(db);
        ASSERT_TRUE(insert());
        // After an explicit rollback the guard is inactive, and the count stays at 2 once the
        // scope ends.
        t.rollback();
        EXPECT_FALSE(t.commit()) << "nothing left to commit";
    }
    EXPECT_EQ(count(db), 2);
}

// A commit after statements that ran on their own succeeds without touching them; inside a
// transaction it writes it. Either way the rows are on disk and no error is left behind.
TEST_F(DatabaseTest, CommitWithOrWithoutAnOpenTransaction) {
    struct Case {
        const char* name;
        bool openTransaction;
    };
    const Case cases[] = {{"statement on its own", false}, {"inside a transaction", true}};
    makeFile(path(), QString());
    Database db(path());
    ASSERT_TRUE(db.connect());
    // The expected count starts from the 1 row written by makeFile and grows by one per case.
    qint64 rows = count(db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.openTransaction) {
            ASSERT_TRUE(db.begin());
        }
        ASSERT_TRUE(db.execute(QStringLiteral("insert into T values ('row')")));
        // Without a transaction the insert is already on disk, yet commit must still return true
        // and leave the code at 0.
        EXPECT_TRUE(db.commit()) << db.errorMessage().toStdString();
        EXPECT_EQ(db.errorCode(), 0);
        EXPECT_FALSE(db.inTransaction());
        ++rows;
        db.close();
        ASSERT_TRUE(db.connect());
        EXPECT_EQ(count(db), rows);
    }
    db.close();
    EXPECT_FALSE(db.commit()) << "a closed connection has nothing to commit to";
}

TEST_F(DatabaseTest, RollbackKeepsTheErrorThatLedToIt) {
    makeFile(path(), QString());
    Database db(path());
    ASSERT_TRUE(db.connect());

    // Without a transaction: harmless, and the last error stays.
    EXPECT_FALSE(db.execute(QStringLiteral("insert into Nowhere values (1)")));
    // The message of the first failed insert is kept, and both rollbacks below are checked against
    // it.
    const QString message = db.errorMessage();
    // A rollback with no open transaction must not replace the recorded error with one of its own.
    db.rollback();
    EXPECT_EQ(db.errorCode(), 1);
    EXPECT_EQ(db.errorMessage(), message);

    // Inside one: rolled back, and the error of the failed statement stays.
    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(db.execute(QStringLiteral("insert into T values ('gone')")));
    EXPECT_FALSE(db.execute(QStringLiteral("insert into Nowhere values (1)")));
    // The rollback undoes the 'gone' row, leaving only makeFile's row.
    db.rollback();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(db.errorCode(), 1);
    EXPECT_EQ(db.errorMessage(), message);
    EXPECT_EQ(count(db), 1);

    // A second begin inside a transaction fails; a guard over it is inactive and leaves the outer one open.
    ASSERT_TRUE(db.begin());
    {
        // This guard's begin fails because a transaction is already open. Leaving its scope must
        // not roll back the outer transaction.
        Transaction inner(db);
        EXPECT_FALSE(inner.isActive());
    }
    EXPECT_TRUE(db.inTransaction());
    // Ends the outer transaction opened above, so the connection closes with none pending.
    db.rollback();
}

TEST_F(DatabaseTest, FailedCommitRollsBack) {
    makeFile(path(), QString());
    Database db(path());
    ASSERT_TRUE(db.connect());
    ASSERT_TRUE(db.execute(QStringLiteral("create table P (id integer primary key); "
                                          "create table C (p integer references P(id) deferrable "
                                          "initially deferred); PRAGMA foreign_keys = ON")));
    Transaction t(db);
    // No P row has id 42, but the deferred check lets the insert succeed for now.
    ASSERT_TRUE(db.execute(QStringLiteral("insert into C values (42)")));
    // The commit fails with constraint code 19, and the transaction is rolled back: no transaction
    // stays open and C is empty.
    EXPECT_FALSE(t.commit());
    EXPECT_EQ(db.errorCode(), 19);
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(count(db, QStringLiteral("C")), 0);
}

TEST_F(DatabaseTest, RekeyChangesTheKeyOfAnEncryptedFile) {
    makeFile(path(), QStringLiteral("old"));
    {
        Database db(path());
        db.setEncryptionKey(QStringLiteral("old"));
        ASSERT_TRUE(db.connect());
        // An empty key is refused, so rekey cannot turn an encrypted file plain. The exportTo test
        // covers making a plain copy instead.
        EXPECT_FALSE(db.rekey(QString()));
        EXPECT_TRUE(db.rekey(QStringLiteral("néw 'one'"))) << db.errorMessage().toStdString();
        // The connection stays usable with the new key after rekey.
        EXPECT_EQ(count(db), 1);
    }
    // The block above has ended db, so these connects open the file afresh.
    EXPECT_EQ(openAndRead(path(), QStringLiteral("old")), NotADatabase);
    EXPECT_EQ(openAndRead(path(), QStringLiteral("néw 'one'")), 0);

    makeFile(path(QStringLiteral("plain.db")), QString());
    Database plain(path(QStringLiteral("plain.db")));
    ASSERT_TRUE(plain.connect());
    EXPECT_FALSE(plain.rekey(QStringLiteral("x"))) << "a plain file is encrypted through exportTo";
    // The refused rekey leaves a non-zero code.
    EXPECT_NE(plain.errorCode(), 0);
}

TEST_F(DatabaseTest, ExportWritesACopyWithItsOwnKey) {
    struct Case {
        const char* name;
        QString sourceKey;
        QString targetKey;
        QString otherKey; // a key that must not open the copy
    } const cases[] = {
        {"plain to encrypted", QString(), QStringLiteral("new 'key' ü"), QString()},
        {"encrypted to plain", QStringLiteral("old"), QString(), QStringLiteral("old")},
        {"encrypted to another key", QStringLiteral("old"), QStringLiteral("other"), QStringLiteral("old")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = path(QStringLiteral("source%1.db").arg(++n));
        const QString copy = path(QStringLiteral("copy%1.db").arg(n));
        // For the plain-to-encrypted case, otherKey is empty, so the copy must not open without a
        // key.
        makeFile(source, c.sourceKey);
        const QByteArray before = readFile(source);
        {
            Database db(source);
            db.setEncryptionKey(c.sourceKey);
            ASSERT_TRUE(db.connect());
            ASSERT_TRUE(db.exportTo(copy, c.targetKey)) << db.errorMessage().toStdString();
            EXPECT_EQ(db.errorCode(), 0);
            EXPECT_EQ(count(db), 1) << "the source stays usable";

            // The second export targets the copy just written, which already exists.
            EXPECT_FALSE(db.exportTo(copy, c.targetKey)) << "an existing file is never overwritten";
            EXPECT_NE(db.errorCode(), 0);
        }
        EXPECT_EQ(readFile(source), before);
        // Neither group nor others may read the copy.
        EXPECT_EQ(QFile::permissions(copy) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions())
            << "a copy is for its owner's eyes only";
        EXPECT_EQ(readFile(copy).startsWith("SQLite format 3"), c.targetKey.isEmpty());
        EXPECT_EQ(openAndRead(copy, c.targetKey), 0);
        EXPECT_EQ(openAndRead(copy, c.otherKey), NotADatabase);
    }
}

TEST_F(DatabaseTest, FailedExportLeavesNoFile) {
    makeFile(path(), QString());
    Database db(path());
    ASSERT_TRUE(db.connect());
    // The folder does not exist, so the copy cannot be created.
    const QString copy = path(QStringLiteral("missing folder/copy.db"));
    EXPECT_FALSE(db.exportTo(copy, QStringLiteral("k")));
    EXPECT_NE(db.errorCode(), 0);
    EXPECT_FALSE(QFile::exists(copy));
    // A failed export leaves the source connection open and its data readable.
    EXPECT_TRUE(db.isConnected());
    EXPECT_EQ(count(db), 1);

    ASSERT_TRUE(db.begin()); // a copy cannot be attached inside a transaction
    EXPECT_FALSE(db.exportTo(path(QStringLiteral("copy.db")), QString()));
    // The failed export inside the transaction must not leave a file either.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("copy.db"))));
    db.rollback();
}

// The copy's statement fails to prepare (here: a length limit that no SQL text meets).
TEST_F(DatabaseTest, ExportWhoseStatementCannotBePreparedFailsCleanly) {
    makeFile(path(), QString());
    Database db(path());
    ASSERT_TRUE(db.connect());
    // A limit of 8 bytes makes any real SQL too long, so the statement exportTo prepares fails.
    // The limit stays on this connection, so any later statement on db would fail as well.
    sqlite3_limit(db.handle(), SQLITE_LIMIT_SQL_LENGTH, 8);
    const QString copy = path(QStringLiteral("copy.db"));
    EXPECT_FALSE(db.exportTo(copy, QStringLiteral("k")));
    EXPECT_NE(db.errorCode(), 0);
    // Even though the failure comes at the prepare step, no copy file is left behind.
    EXPECT_FALSE(QFile::exists(copy));
}

} // namespace
