// Setting, changing and removing the master password: the checks, the two dialogs, and the file as
// another process finds it afterwards.
#include "platform/Database.h"
#include "prefs/ChangeMasterWindow.h"
#include "prefs/MasterPasswordChecks.h"
#include "prefs/PrefsWindow.h"
#include "prefs/RemoveMasterWindow.h"
#include "support/AppFixture.h"
#include "support/ChildProcess.h"
#include "support/FakeFolderChooser.h"
#include "support/Files.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace MasterPasswordChecks;
using platform::MessagePresenter;
using Step = platform::Database::KeyChangeStep;
using testing_support::rowsSeenByAnotherProcess;
using testing_support::sendKey;

namespace {

// ---- The checks ----

struct ChangeCase {
    const char* name;
    const char* current;
    const char* typedNew;
    const char* repeat;
    const char* key;
    bool proceed;
    const char* message; // nullptr: none
    // The field expected to get the focus after the check, or Field::None when nothing moves.
    Field focus;
};

// Each row runs one call of checkChange, and the rows show which check wins. The current password
// is compared exactly, so letter case and blanks count. The new password and the repeat are
// compared after trimming outer blanks. For example, "x" against the key "secret" with an empty
// new password gives kWrongCurrent, not kNoNew, because the current password is checked first.
TEST(MasterPasswordChecksTest, ChangeChecksInOrder) {
    const ChangeCase cases[] = {
        {"all empty, no key", "", "", "", "", false, kNoNew, Field::New},
        {"first password", "", "pw", "pw", "", true, nullptr, Field::None},
        {"blanks as current with no key", "  ", "pw", "pw", "", false, kWrongCurrent, Field::Current},
        {"wrong current", "nope", "pw", "pw", "secret", false, kWrongCurrent, Field::Current},
        {"current in other letter case", "Secret", "pw", "pw", "secret", false, kWrongCurrent, Field::Current},
        {"current with a trailing blank", "secret ", "pw", "pw", "secret", false, kWrongCurrent, Field::Current},
        {"wrong current comes before an empty new", "x", "", "", "secret", false, kWrongCurrent, Field::Current},
        {"new only blanks", "secret", "   ", "pw", "secret", false, kNoNew, Field::New},
        {"repeat empty", "secret", "pw", " ", "secret", false, kNoRepeat, Field::Repeat},
        {"repeat differs", "secret", "pw", "pq", "secret", false, kNoMatch, Field::New},
        {"repeat differs in letter case", "secret", "Secret2", "secret2", "secret", false, kNoMatch, Field::New},
        {"differ only by outer blanks", "secret", " new pw", "new pw  ", "secret", true, nullptr, Field::None},
        {"new equals current", "secret", " secret ", "secret", "secret", false, nullptr, Field::None},
        {"new is current in other case", "secret", "SECRET", "SECRET", "secret", true, nullptr, Field::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The key passed last is what the connection holds now; an empty key means no master
        // password is set, so an empty current password is accepted only then.
        const Verdict v = checkChange(QString::fromUtf8(c.current), QString::fromUtf8(c.typedNew),
                                      QString::fromUtf8(c.repeat), QString::fromUtf8(c.key));
        EXPECT_EQ(v.proceed, c.proceed);
        // A null message in the table stands for an empty QString in the Verdict, so a passing
        // check must carry no text at all.
        EXPECT_EQ(v.message, c.message ? QString::fromLatin1(c.message) : QString());
        EXPECT_EQ(v.focus, c.focus);
    }
}

// Removal needs the exact key. An empty entry gives kNoCurrent only when there is no key. Blanks
// or any text without a key give kWrongCurrent, so blanks are not treated as empty here.
TEST(MasterPasswordChecksTest, RemoveChecksInOrder) {
    struct Case {
        const char* name;
        const char* current;
        const char* key;
        const char* message; // nullptr: the removal goes ahead
    };
    const Case cases[] = {
        {"exact", "s3cret", "s3cret", nullptr},
        {"other letter case", "S3cret", "s3cret", kWrongCurrent},
        {"leading blank", " s3cret", "s3cret", kWrongCurrent},
        {"empty with a key", "", "s3cret", kWrongCurrent},
        {"empty without a key", "", "", kNoCurrent},
        {"blanks without a key", "  ", "", kWrongCurrent},
        {"anything without a key", "x", "", kWrongCurrent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Verdict v = checkRemove(QString::fromUtf8(c.current), QString::fromUtf8(c.key));
        // The removal proceeds exactly when no message is expected, so proceed and message can
        // never disagree.
        EXPECT_EQ(v.proceed, c.message == nullptr);
        EXPECT_EQ(v.message, c.message ? QString::fromLatin1(c.message) : QString());
        EXPECT_EQ(v.focus, Field::None) << "the removal dialog leaves the focus where it is";
    }
}

// ---- The dialogs on the application's connection ----

// The modal dialog that is up, when it is a Window; any other is closed, so no test waits on it.
template <typename Window> Window* modal() {
    QWidget* up = QApplication::activeModalWidget();
    auto* w = qobject_cast<Window*>(up);
    // The failure is recorded without aborting, and the wrong dialog is closed so its modal loop
    // returns; callers get nullptr and must check it.
    if (!w) {
        ADD_FAILURE() << "the dialog is not up";
        if (up)
            up->close();
    }
    return w;
}

// Every test starts from a file with three rows and no key, so the row counts of 3 and the key
// checks below rest on this setup.
class MasterPasswordTest : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        for (int i = 0; i < 3; ++i)
            tdb.insert(testing_support::makeRow(1, QStringLiteral("06-03-2011"), QStringLiteral("10:00AM")));
    }
    void TearDown() override {
        // The preferences window is a shared instance that one test creates with this fixture's
        // connection and services. It is destroyed before the base fixture tears those down.
        PrefsWindow::destroyInstance();
        AppFixture::TearDown();
    }
    platform::Database& db() { return app.DB(); }

    // Types into the change dialog and presses OK; true when the dialog closed.
    bool change(const QString& current, const QString& typedNew, const QString& repeat) {
        // The dialog is shown rather than exec'd, so the OK click below runs its checks at once
        // and result() can be read straight after.
        ChangeMasterWindow w(db(), env.messages);
        w.show();
        w.edCurrent()->setText(current);
        w.edNew()->setText(typedNew);
        w.edRepeat()->setText(repeat);
        w.btnOk()->click();
        return w.result() == QDialog::Accepted;
    }
    bool remove(const QString& current) {
        RemoveMasterWindow w(db(), env.messages);
        w.show();
        w.edCurrent()->setText(current);
        w.btnOk()->click();
        return w.result() == QDialog::Accepted;
    }
    QStringList copiesLeft() const {
        // Any file in the database folder, hidden ones included, whose name contains ".rekey". An
        // empty list means a key change left no working copy behind.
        return QDir(QFileInfo(tdb.path()).absolutePath()).entryList(QDir::Files | QDir::Hidden).filter(".rekey");
    }
};

// Set a first password, change it, remove it: each time another process opens the file with the new
// key only, the connection stays usable, and the Remove rule follows the key.
TEST_F(MasterPasswordTest, SetChangeAndRemoveAsAnotherProcessSeesThem) {
    // Non-ASCII letters, both kinds of quote and SQL-like text, so each key must reach the file
    // intact whatever its characters.
    const QString first = QStringLiteral("fïrst \"quoted\" 'pw' ∑");
    const QString second = QStringLiteral("Zweite; DROP TABLE Oi; --");

    // No current password is given, because there is no key yet. The new password has two leading
    // blanks and the repeat has one trailing blank; both trim to the same text, so they match.
    ASSERT_TRUE(change(QString(), QStringLiteral("  ") + first, first + QStringLiteral(" ")));
    EXPECT_EQ(db().EncryptionKey(), first) << "the key is the new password without outer blanks";
    EXPECT_TRUE(db().hasEncryptionKey());
    // Another process counts the rows using the given key; -1 means it could not read the file
    // with that key. An empty key failing shows the file really is encrypted.
    EXPECT_EQ(rowsSeenByAnotherProcess(tdb.path(), first), 3);
    EXPECT_EQ(rowsSeenByAnotherProcess(tdb.path(), QString()), -1);
    EXPECT_EQ(tdb.count(), 3);

    ASSERT_TRUE(change(first, second, second));
    EXPECT_EQ(db().EncryptionKey(), second);
    EXPECT_EQ(rowsSeenByAnotherProcess(tdb.path(), second), 3);
    EXPECT_EQ(rowsSeenByAnotherProcess(tdb.path(), first), -1);

    ASSERT_TRUE(remove(second));
    EXPECT_TRUE(db().EncryptionKey().isEmpty());
    EXPECT_FALSE(db().hasEncryptionKey());
    EXPECT_EQ(rowsSeenByAnotherProcess(tdb.path(), QString()), 3);
    EXPECT_EQ(rowsSeenByAnotherProcess(tdb.path(), second), -1);

    // The query runs on the application's own connection, which stayed open through all three key
    // changes.
    auto rows = db().prepare(QStringLiteral("SELECT count(*) FROM Oi"));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.integer(0), 3) << "the open connection works on the changed file";
    EXPECT_TRUE(env.messages.shown.empty());
    EXPECT_TRUE(copiesLeft().isEmpty());
}

// A failed check shows its message in a sheet, keeps the dialog open with the texts, moves the focus
// and changes nothing; a new password equal to the current one does nothing and says nothing.
TEST_F(MasterPasswordTest, FailedChecksKeepTheDialogAndTheKey) {
    // The key is set directly, without a dialog, and the bytes are kept so the end of the test can
    // prove the file was never touched.
    ASSERT_TRUE(db().Encrypt(QStringLiteral("secret")));
    const QByteArray before = testing_support::readFile(tdb.path());
    struct Case {
        const char* name;
        const char* current;
        const char* typedNew;
        const char* repeat;
        const char* message;
        const char* focus;
    };
    // The focus column holds object names. In the same-as-current case the focus stays on
    // edCurrent, where it is put before OK is clicked.
    const Case cases[] = {
        {"wrong letter case", "SECRET", "new", "new", kWrongCurrent, "edCurrent"},
        {"no new", "secret", "", "", kNoNew, "edNew"},
        {"no repeat", "secret", "new", "", kNoRepeat, "edRepeat"},
        {"no match", "secret", "new", "New", kNoMatch, "edNew"},
        {"same as current", "secret", "secret", "secret", nullptr, "edCurrent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env.messages.shown.clear();
        ChangeMasterWindow w(db(), env.messages);
        w.show();
        // The dialog is made active so the focus moves made by the checks take place in it and can
        // be read back through focusWidget.
        QApplication::setActiveWindow(&w);
        w.edCurrent()->setText(QString::fromUtf8(c.current));
        w.edNew()->setText(QString::fromUtf8(c.typedNew));
        w.edRepeat()->setText(QString::fromUtf8(c.repeat));
        w.edCurrent()->setFocus();
        w.btnOk()->click();
        EXPECT_TRUE(w.isVisible());
        // Neither accepted nor rejected: a failed check leaves the dialog running.
        EXPECT_EQ(w.result(), 0);
        if (c.message) {
            ASSERT_EQ(env.messages.shown.size(), 1u);
            EXPECT_EQ(env.messages.shown[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(env.messages.shown[0].frame, MessagePresenter::Frame::Sheet);
            EXPECT_TRUE(env.messages.shown[0].alert);
        } else {
            EXPECT_TRUE(env.messages.shown.empty());
        }
        EXPECT_EQ(w.focusWidget()->objectName(), QString::fromLatin1(c.focus));
        // The typed new password survives a failed check, so the user can correct it rather than
        // retype everything.
        EXPECT_EQ(w.edNew()->text(), QString::fromUtf8(c.typedNew));
        EXPECT_EQ(db().EncryptionKey(), QStringLiteral("secret"));
    }
    EXPECT_EQ(testing_support::readFile(tdb.path()), before);

    env.messages.shown.clear();
    // A key is set, so both a wrong letter case and an empty entry give kWrongCurrent, as in the
    // removal table.
    EXPECT_FALSE(remove(QStringLiteral("Secret")));
    EXPECT_FALSE(remove(QString()));
    EXPECT_EQ(env.messages.texts(), QStringList(2, QString::fromLatin1(kWrongCurrent)));
    EXPECT_EQ(testing_support::readFile(tdb.path()), before);
}

// A change that fails part-way says so through the database error report, closes the dialog and
// leaves the old file with the old key, for the open connection and for the next start.
TEST_F(MasterPasswordTest, FailedChangeReportsAndKeepsTheOldKey) {
    ASSERT_TRUE(db().Encrypt(QStringLiteral("old")));
    // The observer runs at each step of a key change. Once the working copy has been exported,
    // exactly one .rekey file exists. Overwriting its first 4096 bytes with zeros makes the rest
    // of the change fail.
    const auto damageCopy = [this](Step step) {
        if (step != Step::Exported)
            return;
        const QStringList copies = copiesLeft();
        ASSERT_EQ(copies.size(), 1);
        QFile copy(QDir(QFileInfo(tdb.path()).absolutePath()).filePath(copies[0]));
        ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
        copy.write(QByteArray(4096, '\0'));
    };
    struct Case {
        const char* name;
        std::function<bool()> run;
    };
    const Case cases[] = {
        {"change", [this] { return change(QStringLiteral("old"), QStringLiteral("new"), QStringLiteral("new")); }},
        {"remove", [this] { return remove(QStringLiteral("old")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env.messages.shown.clear();
        // The observer is set for this run only and cleared straight after, so later calls on the
        // connection run undisturbed.
        db().setKeyChangeObserver(damageCopy);
        // The dialog reports acceptance even though the change failed; the failure reaches the
        // user only through the message below.
        EXPECT_TRUE(c.run()) << "the dialog closes after the error";
        db().setKeyChangeObserver({});
        ASSERT_EQ(env.messages.shown.size(), 1u);
        EXPECT_TRUE(env.messages.shown[0].text.startsWith(QStringLiteral("Database error: 11\n")))
            << env.messages.shown[0].text.toStdString();
        // A database error appears as a movable modal box, not as a sheet on the dialog the way
        // the check messages do.
        EXPECT_EQ(env.messages.shown[0].frame, MessagePresenter::Frame::MovableModal);
        EXPECT_EQ(db().EncryptionKey(), QStringLiteral("old"));
        EXPECT_TRUE(db().hasEncryptionKey());
        EXPECT_EQ(tdb.count(), 3);
        // After the failed change, the old key still opens the file in another process, and the
        // damaged working copy has been removed.
        EXPECT_EQ(rowsSeenByAnotherProcess(tdb.path(), QStringLiteral("old")), 3);
        EXPECT_TRUE(copiesLeft().isEmpty());
    }
}

// Return pushes OK only from the last field; Escape and Return elsewhere do nothing; the reveal box
// shows and hides every field without changing the texts; Cancel changes nothing.
TEST_F(MasterPasswordTest, KeysRevealAndCancel) {
    {
        ChangeMasterWindow w(db(), env.messages);
        w.show();
        w.edCurrent()->setText(QStringLiteral("wrong"));
        // Return and Escape go to the current field, the new field and the dialog itself; none of
        // them may close the dialog or run the checks.
        for (QWidget* target :
             {static_cast<QWidget*>(w.edCurrent()), static_cast<QWidget*>(w.edNew()), static_cast<QWidget*>(&w)}) {
            sendKey(target, Qt::Key_Return);
            sendKey(target, Qt::Key_Escape);
        }
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(env.messages.shown.empty());
        // There is no key and the current field holds "wrong", so running the checks gives
        // kWrongCurrent. That message is the sign that OK was pushed.
        sendKey(w.edRepeat(), Qt::Key_Return);
        EXPECT_EQ(env.messages.texts(), QStringList{QString::fromLatin1(kWrongCurrent)}) << "Return in Repeat is OK";

        const QList<QLineEdit*> fields = {w.edCurrent(), w.edNew(), w.edRepeat()};
        // The reveal box switches all three fields between plain and hidden echo together, and the
        // texts stay as typed.
        w.cbShow()->click();
        for (auto* f : fields)
            EXPECT_EQ(f->echoMode(), QLineEdit::Normal);
        w.cbShow()->click();
        for (auto* f : fields)
            EXPECT_EQ(f->echoMode(), QLineEdit::Password);
        EXPECT_EQ(w.edCurrent()->text(), QStringLiteral("wrong"));
        w.btnCancel()->click();
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_FALSE(w.isVisible());
    }
    ASSERT_TRUE(db().Encrypt(QStringLiteral("k")));
    env.messages.shown.clear();
    {
        RemoveMasterWindow w(db(), env.messages);
        w.show();
        w.edCurrent()->setText(QStringLiteral("k"));
        // Escape does not close the removal dialog either.
        sendKey(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        w.cbShow()->click();
        EXPECT_EQ(w.edCurrent()->echoMode(), QLineEdit::Normal);
        w.btnCancel()->click();
        EXPECT_EQ(db().EncryptionKey(), QStringLiteral("k"));
    }
    {
        RemoveMasterWindow w(db(), env.messages);
        w.show();
        w.edCurrent()->setText(QStringLiteral("k"));
        // The key is "k" and the field holds "k", so Return in the only field runs a successful
        // removal.
        sendKey(w.edCurrent(), Qt::Key_Return);
        EXPECT_EQ(w.result(), QDialog::Accepted) << "Return in the field is OK";
    }
    EXPECT_TRUE(db().EncryptionKey().isEmpty());
    EXPECT_TRUE(env.messages.shown.empty());
}

// In the last field of either dialog the main Return key pushes OK; the keypad's Enter, a key of its own,
// pushes nothing there. OK here runs the first check, whose message shows that it was pushed.
TEST_F(MasterPasswordTest, ReturnInTheLastFieldPushesOkAndKeypadEnterDoesNot) {
    struct Key {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool pushes;
    };
    const Key keys[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, false},
    };
    // The current field holds "wrong" and no key is set. If OK is pushed, either dialog shows
    // exactly kWrongCurrent; if not, no message appears at all. The dialog stays up in both cases.
    const auto type = [&](QDialog& w, QLineEdit* current, QLineEdit* last, const Key& k) {
        w.show();
        current->setText(QStringLiteral("wrong"));
        last->setFocus();
        // Both keys carry the same "\r" text, so only the key code and the keypad modifier tell
        // them apart.
        sendKey(last, k.key, k.modifiers, QStringLiteral("\r"));
        EXPECT_EQ(env.messages.texts().join(QLatin1Char('|')).toStdString(), k.pushes ? kWrongCurrent : "");
        EXPECT_TRUE(w.isVisible());
        // The messages are cleared so the next dialog's check starts from an empty list.
        env.messages.shown.clear();
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        {
            SCOPED_TRACE("set or change, Repeat field");
            ChangeMasterWindow w(db(), env.messages);
            type(w, w.edCurrent(), w.edRepeat(), k);
        }
        {
            SCOPED_TRACE("remove, Current field");
            RemoveMasterWindow w(db(), env.messages);
            type(w, w.edCurrent(), w.edCurrent(), k);
        }
    }
}

// The preferences window's Set and Remove open the dialogs modally over it on its connection, and
// afterwards Remove is enabled exactly while the connection has a key; a window-manager close changes
// nothing, and a second Set while the dialog is up raises the open one.
TEST_F(MasterPasswordTest, PrefsWindowSetAndRemoveOpenTheDialogs) {
    testing_support::FakeFolderChooser chooser;
    // A shared instance, built from the fixture's connection and services with no parent; the
    // fixture's TearDown destroys it.
    PrefsWindow* prefs = PrefsWindow::instance(
        PrefsWindow::Collaborators{db(), app, chooser, env.sound, env.messages, QStringLiteral("/nowhere/omvira")},
        nullptr);
    ASSERT_NE(prefs, nullptr);
    // Remove starts disabled because the fixture's file has no key.
    EXPECT_FALSE(prefs->btnRemove()->isEnabled());

    // Clicking Set blocks in the dialog's modal loop, so this zero-delay timer is the code that
    // runs while the dialog is up.
    QTimer::singleShot(0, [&] {
        auto* w = modal<ChangeMasterWindow>();
        if (!w)
            return;
        EXPECT_EQ(w->parentWidget(), prefs);
        EXPECT_EQ(w->windowModality(), Qt::WindowModal);
        // A second Set while the dialog is up must not stack another dialog; the same one stays
        // the active modal widget.
        prefs->btnSet()->click();
        EXPECT_EQ(QApplication::activeModalWidget(), w) << "one dialog at a time";
        w->edNew()->setText(QStringLiteral("pw"));
        w->edRepeat()->setText(QStringLiteral("pw"));
        // Current is left empty because there is no key yet, and the new password and repeat
        // match, so Return sets the first password.
        sendKey(w->edRepeat(), Qt::Key_Return);
    });
    prefs->btnSet()->click();
    EXPECT_EQ(db().EncryptionKey(), QStringLiteral("pw"));
    EXPECT_TRUE(prefs->btnRemove()->isEnabled());

    QTimer::singleShot(0, [&] {
        if (auto* w = modal<RemoveMasterWindow>()) {
            w->edCurrent()->setText(QStringLiteral("pw"));
            // close() ends the dialog the way the window manager would, without OK, so the typed
            // key is ignored.
            w->close();
        }
    });
    prefs->btnRemove()->click();
    EXPECT_EQ(db().EncryptionKey(), QStringLiteral("pw")) << "closed by the window manager: nothing changes";
    EXPECT_TRUE(prefs->btnRemove()->isEnabled());

    QTimer::singleShot(0, [&] {
        if (auto* w = modal<RemoveMasterWindow>()) {
            w->edCurrent()->setText(QStringLiteral("pw"));
            w->btnOk()->click();
        }
    });
    prefs->btnRemove()->click();
    EXPECT_TRUE(db().EncryptionKey().isEmpty());
    EXPECT_FALSE(prefs->btnRemove()->isEnabled());
    EXPECT_TRUE(env.messages.shown.empty());
    // After removal, another process reads all three rows without any key.
    EXPECT_EQ(rowsSeenByAnotherProcess(tdb.path(), QString()), 3);
}

} // namespace
