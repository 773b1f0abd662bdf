// The reminder editor window and the date picker, and New and Edit from the list window.
#include "common/GlobalsState.h"
#include "editor/Calendar.h"
#include "editor/CalendarMonth.h"
#include "editor/EditWindow.h"
#include "editor/EntryValidation.h"
#include "editor/UpDownArrows.h"
#include "editor/UrlFileField.h"
#include "listwindow/MainWindow.h"
#include "listwindow/ReminderListModel.h"
#include "listwindow/Toolbar1.h"
#include "platform/Database.h"
#include "platform/OpenFileChooser.h"
#include "support/AppFixture.h"
#include "support/Dialogs.h"
#include "support/FakeAppServices.h"
#include "support/Fakes.h"
#include "support/TestDatabase.h"
#include "support/Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QValidator>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

using platform::Date;
using testing_support::makeRow;
using testing_support::sendKey;
using testing_support::whenShown;

namespace {

// The names of the window's controls that reach past its edges or into each other (day buttons of the picker stand
// in a grid and may be hidden; hidden controls count too, since the window can show them).
QStringList crowdedControls(const QWidget& window) {
    // Compares each pair of direct children once (j above i); a control outside the window is
    // listed by name, an overlapping pair as "first/second", so an empty list means nothing is
    // crowded.
    QStringList crowded;
    const QList<QWidget*> controls = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QRect r = controls[i]->geometry();
        // Children's geometry is in the window's coordinates, the same as window.rect().
        if (!window.rect().contains(r))
            crowded << controls[i]->objectName();
        for (qsizetype j = i + 1; j < controls.size(); ++j)
            if (r.intersects(controls[j]->geometry()))
                crowded << controls[i]->objectName() + "/" + controls[j]->objectName();
    }
    return crowded;
}

// Records each filter it is asked with and returns answer; an empty answer stands for a cancelled
// choice.
class FakeChooser final : public platform::OpenFileChooser {
public:
    QString chooseFile(QWidget*, const QString& nameFilter) override {
        filters << nameFilter;
        return answer;
    }
    QString answer;
    QStringList filters;
};

class EditWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application's database is pointed at this test's file and connected before the
        // editor is built, so Save writes where tdb reads.
        app.DB().setFilePath(tdb.path());
        ASSERT_TRUE(app.DB().connect());
        w = std::make_unique<EditWindow>(
            EditWindow::Collaborators{&app, &env.clock, &env.launcher, &env.messages, &chooser});
        // Collects the id of each saved signal; an empty list means no save was announced.
        QObject::connect(w.get(), &EditWindow::saved, [this](qint64 id) { saved << id; });
    }
    void open(qint64 id, const EditorFields& fields) {
        // Fields are loaded before the window shows, as the list window does.
        w->load(id, fields);
        w->show();
    }
    // An id of -1 makes Save insert; the fields start from the fake clock's time.
    void openNew() { open(-1, EditorFields::forNew(env.clock.now())); }
    // The enabled state of every control the kind governs, and of "Use current date", ":" and Launch.
    std::vector<bool> enabledStates() const {
        // Sixteen controls in a fixed order, then the seven weekday boxes, so two states compare
        // element by element.
        std::vector<bool> s;
        for (QWidget* c :
             std::initializer_list<QWidget*>{w->stAt(), w->edHour(), w->udHour(), w->stColon(), w->edMin(), w->udMin(),
                                             w->pmAMPM(), w->btnNow(), w->edDay(), w->udDay(), w->pmMonth(),
                                             w->edYear(), w->udYear(), w->btnPick(), w->btnNowDate(), w->btnOpen()})
            s.push_back(c->isEnabled());
        for (int i = 0; i < 7; ++i)
            s.push_back(w->weekdayBox(i)->isEnabled());
        return s;
    }
    QStringList messages() const { return env.messages.texts(); }

    testing_support::FakeEnvironment env; // Saturday 5 March 2011, 9:00
    testing_support::TestDatabase tdb;
    testing_support::FakeAppServices app;
    FakeChooser chooser;
    // Declared last, so the editor is destroyed before the services and database it was given.
    std::unique_ptr<EditWindow> w;
    QList<qint64> saved;
};

TEST_F(EditWindowTest, ControlsShowTheirCaptionsAndNoButtonIsDefault) {
    QStringList kinds, months, days;
    for (int i = 0; i < w->pmRemind()->count(); ++i)
        kinds << w->pmRemind()->itemText(i);
    for (int i = 0; i < w->pmMonth()->count(); ++i)
        months << w->pmMonth()->itemText(i);
    for (int i = 0; i < 7; ++i)
        days << w->weekdayBox(i)->text();
    EXPECT_EQ(kinds, (QStringList{"No", "Once only", "Hourly", "Daily", "Weekly", "Monthly", "Yearly"}));
    EXPECT_EQ(months.size(), 12);
    // Checks the count and both ends rather than all twelve names.
    EXPECT_EQ(months.first() + months.last(), QStringLiteral("JanuaryDecember"));
    EXPECT_EQ(days, (QStringList{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}));
    QStringList captions;
    for (QPushButton* b :
         {w->btnSave(), w->btnCancel(), w->btnChoose(), w->btnOpen(), w->btnNow(), w->btnNowDate(), w->btnPick()}) {
        captions << b->text();
        // No button is default or autoDefault, so Return in a field presses no button; the keys
        // test below covers which Return saves.
        EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->text().toStdString();
    }
    EXPECT_EQ(captions, (QStringList{"Save", "Cancel", "Choose file...", "Launch", "Use current time",
                                     "Use current date", "Calendar"}));
    EXPECT_EQ(w->pmAMPM()->itemText(0) + w->pmAMPM()->itemText(1), QStringLiteral("AMPM"));
    // The window has a fixed size of 444 by 411.
    EXPECT_EQ(w->size(), QSize(444, 411));
}

TEST_F(EditWindowTest, ControlsStandApartInsideTheWindowAsDoThePickers) {
    // Joined into one string so a failure names the crowded controls.
    EXPECT_EQ(crowdedControls(*w).join(", ").toStdString(), "");
    EXPECT_EQ(crowdedControls(Calendar(env.clock)).join(", ").toStdString(), "");
}

// Neither the editor nor the picker has a minimise button; a window manager that minimises them anyway
// would leave the application blocked behind an unseen modal window, so they come straight back.
TEST_F(EditWindowTest, AWindowManagerMinimiseIsUndone) {
    w->show();
    EXPECT_TRUE(testing_support::windowManagerMinimiseUndone(w.get()));
    Calendar picker(env.clock);
    picker.show();
    EXPECT_TRUE(testing_support::windowManagerMinimiseUndone(&picker));
}

// --- Save -------------------------------------------------------------------------------------------------------

TEST_F(EditWindowTest, SaveWritesANewReminderAnnouncesItAndCloses) {
    // 23:59:10, so the new entry shows PM and Save stores 11:59PM.
    env.clock.set(Date::fromFields(2011, 3, 5, 23, 59, 10));
    openNew();
    EXPECT_EQ(w->pmAMPM()->currentIndex(), 1);
    w->edWhat()->setText(QStringLiteral("Call O'Brien"));
    w->pmAMPM()->setCurrentIndex(0); // kind "No" stores the moment of saving, whatever the fields say
    // "HH" would fail the time check of any kind other than "No".
    w->edHour()->setText(QStringLiteral("HH"));
    w->btnSave()->click();

    ASSERT_EQ(saved.size(), 1);
    const ReminderRow row = tdb.row(saved[0]);
    EXPECT_EQ(row.what, QStringLiteral("Call O'Brien"));
    EXPECT_EQ(row.remindDate, QStringLiteral("05-03-2011"));
    EXPECT_EQ(row.remindTime, QStringLiteral("11:59PM"));
    EXPECT_EQ(w->pmAMPM()->currentIndex(), 1); // shows the half of the day it stored
    // A successful Save accepts and hides the dialog.
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(EditWindowTest, SaveOverAnEditedReminderUpdatesIt) {
    // A Daily reminder on Friday with a snooze in progress and acknowledged.
    ReminderRow stored = makeRow(KindDaily, QStringLiteral("05-03-2011"), QStringLiteral("09:05PM"), "Old");
    stored.days[5] = true;
    stored.snoozing = stored.acknowledged = true;
    stored.snoozeTime = QStringLiteral("09:10PM");
    // Texts longer than a line edit's usual limit come back whole.
    stored.urlFile = QStringLiteral("https://example.org/?q=") + QString(40000, QLatin1Char('u'));
    const QString what = QStringLiteral("New ") + QString(40000, QLatin1Char('w'));
    const qint64 id = tdb.insert(stored);
    open(id, EditorFields::fromRow(stored));
    w->edWhat()->setText(what);
    // Switching to Weekly disables the weekday boxes but must keep their ticks.
    w->pmRemind()->setCurrentIndex(KindWeekly);
    w->btnSave()->click();

    EXPECT_EQ(saved, QList<qint64>{id});
    const ReminderRow row = tdb.row(id);
    EXPECT_EQ(row.what, what);
    EXPECT_EQ(row.urlFile, stored.urlFile);
    EXPECT_EQ(row.remind, int(KindWeekly));
    // The time fields were not touched, so the stored time stays 09:05PM.
    EXPECT_EQ(row.remindTime, QStringLiteral("09:05PM"));
    EXPECT_TRUE(row.days[5]); // ticks kept while Weekly disables the boxes
    EXPECT_FALSE(row.snoozing || row.acknowledged);
    // Saving over a reminder clears its snooze state.
    EXPECT_EQ(row.snoozeTime, QString());
    EXPECT_EQ(tdb.count(), 1);
}

TEST_F(EditWindowTest, AFailedCheckShowsItsMessageMovesTheFocusAndKeepsTheEditorOpen) {
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* message;
        // The lambdas capture by reference, so they find the controls of the window when called.
        std::function<QWidget*()> focus; // none: not moved from the notes
    };
    const Case cases[] = {
        {"no description", [&] { w->edWhat()->clear(); }, EntryValidation::kNoDescription, [&] { return w->edWhat(); }},
        {"daily without a weekday", [&] { w->pmRemind()->setCurrentIndex(KindDaily); }, EntryValidation::kNoWeekday,
         [&] { return w->edNotes(); }},
        {"hour 13", [&] { w->edHour()->setText(QStringLiteral("13")); }, EntryValidation::kInvalidTime,
         [&] { return w->edHour(); }},
        // The disabled hour field cannot take the focus; the minute field beside it does.
        {"hourly with HH in the disabled hour",
         [&] {
             w->pmRemind()->setCurrentIndex(KindHourly);
             w->edHour()->setText(QStringLiteral("HH"));
         },
         EntryValidation::kInvalidTime, [&] { return w->edMin(); }},
        {"31 April",
         [&] {
             w->edDay()->setText(QStringLiteral("31"));
             // Index 3 is April, which has 30 days.
             w->pmMonth()->setCurrentIndex(3);
         },
         EntryValidation::kInvalidDate, [&] { return w->edDay(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reloads the window from a valid entry, so no earlier case's change carries
        // over.
        EditorFields f = EditorFields::forNew(env.clock.now());
        f.what = QStringLiteral("Test");
        f.remindIndex = KindOnce;
        open(-1, f);
        c.change();
        // The focus starts in the notes, so a check that moves no focus leaves it there.
        w->edNotes()->setFocus();
        // Kept to show a failed check leaves the typed text in place.
        const EditorFields typed = w->fields();
        // Messages of earlier cases are dropped, so exactly one message must appear.
        env.messages.shown.clear();

        w->btnSave()->click();

        EXPECT_EQ(messages(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(env.messages.shown.at(0).alert);
        // Compared by object name so a failure says which field has the focus.
        EXPECT_EQ((w->focusWidget() ? w->focusWidget()->objectName() : QString()).toStdString(),
                  c.focus()->objectName().toStdString());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->fields().what, typed.what);
        EXPECT_EQ(tdb.count(), 0);
        EXPECT_TRUE(saved.isEmpty());
    }
}

TEST_F(EditWindowTest, AFailedWriteIsReportedAndSaveCanBePressedAgain) {
    // Every insert into Oi now aborts with "refused".
    ASSERT_TRUE(tdb.db().execute(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Oi BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    openNew();
    w->edWhat()->setText(QStringLiteral("Kept"));
    w->edNotes()->setPlainText(QStringLiteral("Notes kept"));
    w->btnSave()->click();

    ASSERT_EQ(messages().size(), 1);
    // The message begins with a first line and a newline, and the database's details follow.
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Database error: 19\n"))) << messages()[0].toStdString();
    // The failed write leaves no transaction open.
    EXPECT_FALSE(app.DB().inTransaction());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->edWhat()->text(), QStringLiteral("Kept"));
    EXPECT_EQ(w->edNotes()->toPlainText(), QStringLiteral("Notes kept"));
    EXPECT_EQ(tdb.count(), 0);
    EXPECT_TRUE(saved.isEmpty());

    // With the trigger gone, pressing Save again in the same window writes one row and announces
    // it.
    ASSERT_TRUE(tdb.db().execute(QStringLiteral("DROP TRIGGER refuse")));
    w->btnSave()->click();
    EXPECT_EQ(saved.size(), 1);
    EXPECT_EQ(tdb.count(), 1);
}

TEST_F(EditWindowTest, NotesAreStoredAsTheyStandWithTheirSpacesAndLineBreaks) {
    // No-break spaces, and line breaks of other systems: kept exactly while the notes are not touched; once edited,
    // each line break is one newline and the no-break spaces stay.
    const QString stored = QStringLiteral("Rendez-vous\u00a0: 10\u00a0h\r\nLigne 2\rLigne 3\u2028Ligne 4");
    struct Case {
        const char* name;
        QString appended; // typed at the end; empty: the notes are left alone
        QString expected;
    };
    const Case cases[] = {
        {"untouched", QString(), stored},
        {"edited", QStringLiteral(" fin"),
         QStringLiteral("Rendez-vous\u00a0: 10\u00a0h\nLigne 2\nLigne 3\nLigne 4 fin")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReminderRow row = makeRow(KindOnce, QStringLiteral("06-03-2011"), QStringLiteral("10:00AM"), "Notes");
        row.notes = stored;
        const qint64 id = tdb.insert(row);
        open(id, EditorFields::fromRow(row));
        // An empty appended text leaves the notes untouched.
        if (!c.appended.isEmpty()) {
            w->edNotes()->moveCursor(QTextCursor::End);
            w->edNotes()->insertPlainText(c.appended);
        }
        w->btnSave()->click();
        // Compared as std::string so a failure prints both texts.
        EXPECT_EQ(tdb.row(id).notes.toStdString(), c.expected.toStdString());
    }
}

TEST_F(EditWindowTest, NotesWithARunTooLongForWordWrappingOpenWholeAndBreakAnywhere) {
    struct Case {
        const char* name;
        QString notes;
        QString pasted; // pasted at the end after opening
        bool anywhere;
    };
    // A run of 900 characters keeps word wrapping; the megabyte runs below are beyond the limit.
    const QString ordinary = QStringLiteral("Call back about the ") + QString(900, QLatin1Char('x')) + " form\nThanks";
    const Case cases[] = {
        {"ordinary notes with a long word", ordinary, QString(), false},
        {"a megabyte in one run", QString(1000000, QLatin1Char('n')), QString(), true},
        {"a long run pasted in", ordinary, QString(1000000, QLatin1Char('p')), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFields f = EditorFields::forNew(env.clock.now());
        f.what = QStringLiteral("Notes");
        f.notes = c.notes;
        open(-1, f);
        // The notes are laid out in a repaint, after which the wrap mode is checked.
        w->repaint(); // lays the notes out
        if (!c.pasted.isEmpty()) {
            w->edNotes()->moveCursor(QTextCursor::End);
            w->edNotes()->insertPlainText(c.pasted);
            w->repaint();
        }
        EXPECT_EQ(w->edNotes()->wordWrapMode() == QTextOption::WrapAnywhere, c.anywhere);
        // Whatever the wrap mode, no character of the notes or of the pasted text is lost.
        EXPECT_EQ(w->fields().notes.size(), c.notes.size() + c.pasted.size());
    }
}

TEST_F(EditWindowTest, SavingAReminderDeletedMeanwhileReportsItAndKeepsTheEditorOpen) {
    const ReminderRow stored = makeRow(KindOnce, QStringLiteral("06-03-2011"), QStringLiteral("10:00AM"), "Gone");
    const qint64 id = tdb.insert(stored);
    open(id, EditorFields::fromRow(stored));
    // Every row is deleted behind the open editor's back.
    ASSERT_TRUE(tdb.db().execute(QStringLiteral("DELETE FROM Oi")));
    w->btnSave()->click();

    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("no longer exists")));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(tdb.count(), 0);
    EXPECT_TRUE(saved.isEmpty());
}

// --- Keys and closing -------------------------------------------------------------------------------------------

TEST_F(EditWindowTest, ReturnInTheDescriptionSavesAndNoOtherKeyDoes) {
    struct Case {
        const char* name;
        std::function<QWidget*()> target;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool saves;
    };
    // Only plain Return in the description saves; keypad Enter there, and Return in the notes or
    // URL field, do not.
    const Case cases[] = {
        {"Return in the description", [&] { return w->edWhat(); }, Qt::Key_Return, Qt::NoModifier, true},
        {"keypad Enter in the description", [&] { return w->edWhat(); }, Qt::Key_Enter, Qt::KeypadModifier, false},
        {"Return in the notes", [&] { return w->edNotes(); }, Qt::Key_Return, Qt::NoModifier, false},
        {"Return in the URL field", [&] { return w->edURLFile(); }, Qt::Key_Return, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saved.clear();
        openNew();
        w->edWhat()->setText(QStringLiteral("Test"));
        c.target()->setFocus();
        // The key press carries "\r" as its text.
        sendKey(c.target(), c.key, c.modifiers, QStringLiteral("\r"));
        EXPECT_EQ(saved.size(), c.saves ? 1 : 0);
        EXPECT_EQ(w->isVisible(), !c.saves);
    }
    // Only the first case saved, so the table holds one row.
    EXPECT_EQ(tdb.count(), 1);

    // Return with an empty description runs Save's check.
    openNew();
    sendKey(w->edWhat(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(messages(), QStringList{QString::fromLatin1(EntryValidation::kNoDescription)});
    EXPECT_TRUE(w->isVisible());
}

TEST_F(EditWindowTest, CancelEscapeAndACloseWriteNothing) {
    const ReminderRow stored = makeRow(KindOnce, QStringLiteral("06-03-2011"), QStringLiteral("10:00AM"), "Stored");
    const qint64 id = tdb.insert(stored);
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"Cancel", [&] { w->btnCancel()->click(); }},
        {"Escape in the description", [&] { sendKey(w->edWhat(), Qt::Key_Escape); }},
        {"Escape in the notes", [&] { sendKey(w->edNotes(), Qt::Key_Escape); }},
        {"window-manager close", [&] { w->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(id, EditorFields::fromRow(stored));
        // A changed description and kind, so any write would show in the stored row.
        w->edWhat()->setText(QStringLiteral("Changed"));
        w->pmRemind()->setCurrentIndex(KindYearly);
        c.close();
        EXPECT_FALSE(w->isVisible());
        // All four ways of closing reject the dialog.
        EXPECT_EQ(w->result(), QDialog::Rejected);
        EXPECT_EQ(tdb.row(id).what, QStringLiteral("Stored"));
        EXPECT_EQ(tdb.row(id).remind, int(KindOnce));
    }
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_TRUE(messages().isEmpty());
}

// --- Enabling ---------------------------------------------------------------------------------------------------

TEST_F(EditWindowTest, EnablingFollowsTheKindAloneWhateverCameBefore) {
    // For each kind, the states of a window opened with it are the reference; switching to it
    // after opening with each other kind must give the same states.
    for (int kind = 0; kind < 7; ++kind) {
        SCOPED_TRACE(kind);
        EditorFields f = EditorFields::forNew(env.clock.now());
        f.remindIndex = kind;
        open(-1, f);
        const std::vector<bool> fresh = enabledStates();
        // The colon is never enabled and "Use current date" always is.
        EXPECT_FALSE(w->stColon()->isEnabled());
        EXPECT_TRUE(w->btnNowDate()->isEnabled());
        for (int before = 0; before < 7; ++before) {
            f.remindIndex = before;
            open(-1, f);
            w->pmRemind()->setCurrentIndex(kind);
            EXPECT_EQ(enabledStates(), fresh) << "after kind " << before;
        }
    }
}

TEST_F(EditWindowTest, LaunchFollowsTheUrlOrFileText) {
    ReminderRow stored = makeRow(KindDaily, QStringLiteral("06-03-2011"), QStringLiteral("10:00AM"));
    stored.urlFile = QStringLiteral("https://example.org/");
    stored.days[1] = true;
    // The id is passed without a stored row; loading only fills the fields.
    open(1, EditorFields::fromRow(stored));
    EXPECT_TRUE(w->btnOpen()->isEnabled());
    // Daily enables the weekday boxes, and Monday, days[1], is ticked from the stored row.
    EXPECT_TRUE(w->weekdayBox(1)->isEnabled() && w->weekdayBox(1)->isChecked());
    EXPECT_TRUE(w->edHour()->isEnabled() && w->btnPick()->isEnabled());

    w->edURLFile()->clear();
    EXPECT_FALSE(w->btnOpen()->isEnabled());
    w->pmRemind()->setCurrentIndex(KindOnce);
    // Changing the kind does not enable Launch while the text is empty.
    EXPECT_FALSE(w->btnOpen()->isEnabled());
    // Blanks count as something to launch.
    w->edURLFile()->setText(QStringLiteral("  "));
    EXPECT_TRUE(w->btnOpen()->isEnabled());
    w->btnOpen()->click();
    EXPECT_EQ(env.launcher.opened, QStringList{QStringLiteral("  ")}); // handed over as it stands
}

// --- Time and date aids -----------------------------------------------------------------------------------------

TEST_F(EditWindowTest, UseCurrentTimeAndDateFillOnlyTheirRow) {
    struct Case {
        int hour, minute;
        const char* hourText;
        const char* minuteText;
        int ampm;
    };
    // 0:30 shows hour "12" with AM, 12:05 shows "12", minute "5" with PM; minutes carry no leading
    // zero.
    const Case cases[] = {{0, 30, "12", "30", 0}, {12, 5, "12", "5", 1}, {23, 59, "11", "59", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        // The fields start on 9 July 2012 while the clock says 5 March 2011, so each button's
        // effect can be seen apart.
        EditorFields f = EditorFields::forNew(Date::fromFields(2012, 7, 9, 6, 0));
        f.remindIndex = KindOnce;
        open(-1, f);
        env.clock.set(Date::fromFields(2011, 3, 5, c.hour, c.minute, 45));
        w->btnNow()->click();
        EXPECT_EQ(w->edHour()->text(), QString::fromLatin1(c.hourText));
        EXPECT_EQ(w->edMin()->text(), QString::fromLatin1(c.minuteText));
        EXPECT_EQ(w->pmAMPM()->currentIndex(), c.ampm);
        EXPECT_EQ(w->edDay()->text(), QStringLiteral("9"));

        w->btnNowDate()->click();
        EXPECT_EQ(w->edDay()->text(), QStringLiteral("5"));
        // Index 2 is March.
        EXPECT_EQ(w->pmMonth()->currentIndex(), 2);
        EXPECT_EQ(w->edYear()->text(), QStringLiteral("2011"));
        EXPECT_EQ(w->edHour()->text(), QString::fromLatin1(c.hourText));
    }
}

TEST_F(EditWindowTest, ArrowsStepOnlyTheirFieldAndNumberFieldsTakeDigitsOnly) {
    // 12:59 PM on 31 March: hour 12 up gives 1 and AM/PM stays PM; minute 59 up gives 0 without
    // touching the hour; day 31 up gives 1 without touching the month; year 2011 down gives 2010.
    EditorFields f = EditorFields::forNew(Date::fromFields(2011, 3, 31, 12, 59));
    f.remindIndex = KindOnce;
    open(-1, f);
    w->udHour()->upButton()->click();
    w->udMin()->upButton()->click();
    w->udDay()->upButton()->click();
    w->udYear()->downButton()->click();
    EXPECT_EQ(w->edHour()->text(), QStringLiteral("1"));
    EXPECT_EQ(w->pmAMPM()->currentIndex(), 1);
    EXPECT_EQ(w->edMin()->text(), QStringLiteral("0"));
    EXPECT_EQ(w->edDay()->text(), QStringLiteral("1"));
    EXPECT_EQ(w->pmMonth()->currentIndex(), 2);
    EXPECT_EQ(w->edYear()->text(), QStringLiteral("2010"));

    for (QLineEdit* field : {w->edHour(), w->edMin(), w->edDay(), w->edYear()}) {
        SCOPED_TRACE(field->objectName().toStdString());
        // The year takes four characters, the others two.
        EXPECT_EQ(field->maxLength(), field == w->edYear() ? 4 : 2);
        // Signs, letters and a leading space are each refused.
        for (const char* typed : {"-1", "+1", "1a", " 1"}) {
            QString text = QString::fromLatin1(typed);
            int pos = 0;
            EXPECT_EQ(field->validator()->validate(text, pos), QValidator::Invalid) << typed;
        }
    }
    // A new window shows the layout's texts until its opener fills it.
    EditWindow fresh(EditWindow::Collaborators{&app, &env.clock, &env.launcher, &env.messages, &chooser});
    EXPECT_EQ(fresh.edHour()->text() + fresh.edMin()->text() + fresh.edDay()->text() + fresh.edYear()->text(),
              QStringLiteral("HHMMDDYEAR"));
}

TEST_F(EditWindowTest, CalendarOpensOnTheFieldsDateAndWritesThePickedDayBack) {
    struct Case {
        const char* name;
        const char* day;
        int monthIndex;
        const char* year;
        int shownMonth, shownYear; // what the picker opens on
        bool escape;               // else day 10 is picked
        const char* dayAfter;
        int monthAfter;
        const char* yearAfter;
    };
    // 31 April opens on May and Escape returns 1 May; an empty day reads as day 0, the end of
    // March, which moves to April, so Escape returns 1 April; a picked day writes back "10" with
    // the shown month and year.
    const Case cases[] = {
        {"a day picked", "17", 5, "2012", 6, 2012, false, "10", 5, "2012"},
        {"31 April opens on May", "31", 3, "2011", 5, 2011, true, "1", 4, "2011"},
        {"empty day: the end of the month before, moved to April", "", 3, "2011", 4, 2011, true, "1", 3, "2011"},
        {"2040 keeps its year", "5", 0, "2040", 1, 2040, false, "10", 0, "2040"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFields f = EditorFields::forNew(Date::fromFields(2011, 3, 5, 9, 5));
        f.remindIndex = KindOnce;
        open(-1, f);
        w->edDay()->setText(QString::fromLatin1(c.day));
        w->pmMonth()->setCurrentIndex(c.monthIndex);
        w->edYear()->setText(QString::fromLatin1(c.year));
        int shownMonth = 0, shownYear = 0;
        // The callback runs once the picker shows; the picker is modal, so the click below returns
        // only after it closes.
        whenShown<Calendar>([&](Calendar& picker) {
            shownMonth = picker.whichDate()->month();
            shownYear = picker.whichDate()->year();
            if (c.escape) {
                sendKey(&picker, Qt::Key_Escape);
                return;
            }
            // Clicks only a visible button captioned "10", so a hidden button of a neighbouring
            // month is never clicked.
            for (int i = 0; i < CalendarMonth::kButtons; ++i)
                if (picker.BevelButton1(i)->isVisibleTo(&picker) && picker.BevelButton1(i)->text() == "10")
                    picker.BevelButton1(i)->click();
        });
        w->btnPick()->click();
        EXPECT_EQ(shownMonth, c.shownMonth);
        EXPECT_EQ(shownYear, c.shownYear);
        EXPECT_EQ(w->edDay()->text(), QString::fromLatin1(c.dayAfter));
        EXPECT_EQ(w->pmMonth()->currentIndex(), c.monthAfter);
        EXPECT_EQ(w->edYear()->text(), QString::fromLatin1(c.yearAfter));
        // The time fields keep "9" and "5".
        EXPECT_EQ(w->edHour()->text() + w->edMin()->text(), QStringLiteral("95"));
        EXPECT_TRUE(messages().isEmpty());
    }
}

// --- URL or file ------------------------------------------------------------------------------------------------

TEST_F(EditWindowTest, ADroppedFileBecomesTheWholeTextAndDroppedTextIsIgnored) {
    struct Case {
        const char* name;
        QList<QUrl> urls;
        const char* text;
        const char* after;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    // A local file is taken, the first of several; plain text and a web address leave the field as
    // it was.
    const Case cases[] = {
        {"one file", {QUrl::fromLocalFile("/tmp/notes.txt")}, nullptr, "/tmp/notes.txt"},
        {"two files: the first",
         {QUrl::fromLocalFile("/tmp/a b.pdf"), QUrl::fromLocalFile("/tmp/c")},
         nullptr,
         "/tmp/a b.pdf"},
        {"plain text", {}, "dropped words", "https://example.org/"},
        {"a web address", {QUrl("https://other.example.org/")}, nullptr, "https://example.org/"},
        // Taking the path never moves the file: a source told "moved" might delete it.
        {"a file dragged with Shift, which proposes a move",
         {QUrl::fromLocalFile("/tmp/kept.txt")},
         nullptr,
         "/tmp/kept.txt",
         Qt::ShiftModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openNew();
        w->edURLFile()->setText(QStringLiteral("https://example.org/"));
        QMimeData mime;
        if (!c.urls.isEmpty())
            mime.setUrls(c.urls);
        if (c.text)
            mime.setText(QString::fromLatin1(c.text));
        const QPointF at(5, 5);
        // Copy, move and link are all offered, so the field chooses which to take.
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QDragEnterEvent enter(at.toPoint(), offered, &mime, Qt::LeftButton, c.modifiers);
        QCoreApplication::sendEvent(w->edURLFile(), &enter);
        // A case whose result starts with '/' is one where a path is taken.
        const bool taken = c.after[0] == '/';
        EXPECT_EQ(enter.isAccepted(), taken);
        QDropEvent drop(at, offered, &mime, Qt::LeftButton, c.modifiers);
        QCoreApplication::sendEvent(w->edURLFile(), &drop);
        EXPECT_EQ(w->edURLFile()->text(), QString::fromLatin1(c.after));
        if (taken) {
            // Neither event reports a move or link, and at least one reports a copy.
            EXPECT_EQ(enter.dropAction() | drop.dropAction(), Qt::CopyAction);
        }
        // The field never ends empty, so Launch stays enabled.
        EXPECT_TRUE(w->btnOpen()->isEnabled());
    }
}

TEST_F(EditWindowTest, ChooseFilePutsTheChosenPathInAndCancelKeepsTheField) {
    openNew();
    w->edWhat()->setFocus();
    // The chooser's answer is still empty, so the field stays empty and the focus stays in the
    // description.
    w->btnChoose()->click(); // cancelled
    EXPECT_EQ(w->edURLFile()->text(), QString());
    EXPECT_FALSE(w->btnOpen()->isEnabled());
    EXPECT_EQ(w->focusWidget(), w->edWhat());

    chooser.answer = QStringLiteral("/usr/bin/app name");
    w->btnChoose()->click();
    EXPECT_EQ(w->edURLFile()->text(), chooser.answer);
    EXPECT_TRUE(w->btnOpen()->isEnabled());
    // After a choice the focus moves to the URL field.
    EXPECT_EQ(w->focusWidget(), w->edURLFile());
    // Each click asks once with the same filter, cancelled or not.
    EXPECT_EQ(chooser.filters, QStringList(2, QStringLiteral("All files (*)")));
}

TEST_F(EditWindowTest, AContextualClickInTheTextFieldsPopsUpTheEditMenu) {
    openNew();
    for (QWidget* field : std::initializer_list<QWidget*>{w->edWhat(), w->edNotes(), w->edURLFile()}) {
        SCOPED_TRACE(field->objectName().toStdString());
        QStringList items;
        whenShown<QMenu>([&](QMenu& menu) {
            for (QAction* a : menu.actions())
                if (!a->isSeparator())
                    items << a->objectName();
            menu.close();
        });
        // A plain text edit takes context-menu events on its viewport, not on itself.
        QWidget* receiver = field == w->edNotes() ? w->edNotes()->viewport() : field;
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(3, 3), receiver->mapToGlobal(QPoint(3, 3)));
        QCoreApplication::sendEvent(receiver, &click);
        // Every field gets the same six actions, listed without separators.
        EXPECT_EQ(items, (QStringList{"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}));
    }
}

// --- The date picker --------------------------------------------------------------------------------------------

class CalendarTest : public ::testing::Test {
protected:
    // The captions of the visible day buttons, "-" for hidden ones.
    QStringList grid() const {
        QStringList g;
        for (int i = 0; i < CalendarMonth::kButtons; ++i)
            g << (picker.BevelButton1(i)->isVisibleTo(&picker) ? picker.BevelButton1(i)->text() : QStringLiteral("-"));
        return g;
    }
    QString shown() const {
        // Shows the popups' texts and the date the picker holds, so a check sees whether they
        // agree.
        return picker.PopupMonth()->currentText() + QLatin1Char(' ') + picker.PopupYear()->currentText() + " / " +
               QString::number(picker.whichDate()->month()) + QLatin1Char(' ') +
               QString::number(picker.whichDate()->year());
    }
    QList<int> boldButtons() const {
        QList<int> bold;
        for (int i = 0; i < CalendarMonth::kButtons; ++i)
            if (picker.BevelButton1(i)->font().bold())
                bold << i;
        return bold;
    }

    testing_support::FakeEnvironment env; // today: 5 March 2011
    Calendar picker{env.clock};
};

TEST_F(CalendarTest, TheGridShowsTheMonthUnderItsWeekdays) {
    // February 2009 begins on a Sunday, so days 1 to 28 fill buttons 0 to 27 and the other nine
    // are hidden.
    picker.showMonthOf(Date::fromFields(2009, 2, 14));
    QStringList feb2009;
    for (int d = 1; d <= 28; ++d)
        feb2009 << QString::number(d);
    for (int i = 28; i < 37; ++i)
        feb2009 << "-";
    EXPECT_EQ(grid(), feb2009);

    picker.showMonthOf(Date::fromFields(2010, 5, 31));
    EXPECT_EQ(grid().mid(0, 7), (QStringList{"-", "-", "-", "-", "-", "-", "1"}));
    EXPECT_EQ(grid().last(), QStringLiteral("31"));
    // Showing the month of 31 May holds day 1 of that month.
    EXPECT_EQ(picker.whichDate()->day(), 1);

    // The first weekday heading has a text colour of its own.
    EXPECT_EQ(picker.StaticText1(0)->palette().color(QPalette::WindowText), QColor(255, 0, 2));
    EXPECT_EQ(picker.StaticText1(1)->text(), QStringLiteral("M"));
}

TEST_F(CalendarTest, ArrowsMoveByMonthAcrossYearsAndStopAtTheListsEnds) {
    struct Case {
        int month, year;
        bool next;
        const char* after;
    };
    // The year list runs 1904 to 2039, so forward from December 2039 stops there, back from
    // January 2040 goes to December 2039, and forward from December 2040 stays.
    const Case cases[] = {
        {12, 2010, true, "January 2011 / 1 2011"},   {1, 2011, false, "December 2010 / 12 2010"},
        {6, 2011, true, "July 2011 / 7 2011"},       {12, 2039, true, "December 2039 / 12 2039"},
        {1, 1904, false, "January 1904 / 1 1904"},   {1, 2040, false, "December 2039 / 12 2039"},
        {12, 2040, true, "December 2040 / 12 2040"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        picker.showMonthOf(Date::fromFields(c.year, c.month, 20));
        (c.next ? picker.PushButton1() : picker.PushButton2())->click();
        EXPECT_EQ(shown(), QString::fromLatin1(c.after));
    }
}

TEST_F(CalendarTest, PopupsChangeOnlyTheirPartAndAYearOutsideTheListKeepsItsYear) {
    picker.showMonthOf(Date::fromFields(2011, 3, 5));
    // Index 7 is August.
    picker.PopupMonth()->setCurrentIndex(7);
    EXPECT_EQ(shown(), QStringLiteral("August 2011 / 8 2011"));
    picker.PopupYear()->setCurrentIndex(picker.PopupYear()->findText(QStringLiteral("1999")));
    EXPECT_EQ(shown(), QStringLiteral("August 1999 / 8 1999"));

    // 2040 and 0 lie outside the list of 136 years, so showing them adds one year, 137 in all, and
    // changing the month keeps it.
    for (int year : {2040, 0}) {
        SCOPED_TRACE(year);
        picker.showMonthOf(Date::fromFields(year, 6, 5));
        EXPECT_EQ(shown(), QStringLiteral("June %1 / 6 %1").arg(year));
        picker.PopupMonth()->setCurrentIndex(8);
        EXPECT_EQ(shown(), QStringLiteral("September %1 / 9 %1").arg(year));
        EXPECT_EQ(picker.PopupYear()->count(), 137);
    }
    picker.PopupYear()->setCurrentIndex(picker.PopupYear()->findText(QStringLiteral("2000")));
    EXPECT_EQ(shown(), QStringLiteral("September 2000 / 9 2000"));
    // Choosing a listed year removes the added one, back to 136.
    EXPECT_EQ(picker.PopupYear()->count(), 136); // the extra year has gone again
}

TEST_F(CalendarTest, OnlyTodayIsMarkedWhileItsMonthIsShown) {
    // Today, 5 March 2011, is button 6.
    picker.showMonthOf(Date::fromFields(2011, 3, 20));
    EXPECT_EQ(boldButtons(), QList<int>{6});
    // The next month marks no button; going back marks button 6 again.
    picker.PushButton1()->click();
    EXPECT_TRUE(boldButtons().isEmpty());
    picker.PushButton2()->click();
    EXPECT_EQ(boldButtons(), QList<int>{6});
    picker.showMonthOf(Date::fromFields(2012, 3, 5));
    EXPECT_TRUE(boldButtons().isEmpty());
}

TEST_F(CalendarTest, EscapeReturnsDayOneOfTheMonthShownAndTodayStaysOpen) {
    // Two forward clicks from March reach May 2011, and Escape returns day 1 of it.
    whenShown<Calendar>([](Calendar& p) {
        p.PushButton1()->click();
        p.PushButton1()->click();
        sendKey(&p, Qt::Key_Escape);
    });
    const Date escaped = picker.GetDate(Date::fromFields(2011, 3, 17, 9, 5));
    // Packed as day, month and last three digits of the year: 1 May 2011 gives 10000 + 5000 + 11.
    EXPECT_EQ(escaped.day() * 10000 + escaped.month() * 1000 + escaped.year() % 1000, 1 * 10000 + 5 * 1000 + 11);

    Calendar second(env.clock);
    bool openAfterToday = false;
    whenShown<Calendar>([&](Calendar& p) {
        // PushButton3 brings March 2011 into view from 1990 without closing the picker.
        p.PushButton3()->click();
        openAfterToday = p.isVisible();
        p.BevelButton1(2 + 9)->click(); // the 10th of March 2011, which began on a Tuesday
    });
    const Date picked = second.GetDate(Date::fromFields(1990, 1, 1));
    EXPECT_TRUE(openAfterToday);
    EXPECT_EQ(picked.day() * 10000 + picked.month() * 1000 + picked.year() % 1000, 10 * 10000 + 3 * 1000 + 11);
}

// Clicks on a picker that was given no date must neither set one nor accept the dialog.
TEST_F(CalendarTest, NothingReadsTheDateBeforeItIsSet) {
    picker.PopupMonth()->setCurrentIndex(4);
    picker.PopupYear()->setCurrentIndex(10);
    picker.PushButton1()->click();
    picker.PushButton2()->click();
    picker.BevelButton1(0)->click();
    EXPECT_FALSE(picker.whichDate());
    EXPECT_NE(picker.result(), QDialog::Accepted);
}

// --- New and Edit from the list window --------------------------------------------------------------------------

class EditEntryTest : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        w = MainWindow::instance();
    }
    qint64 add(const QString& date, const QString& time, const QString& what, int kind = KindOnce) {
        return tdb.insert(makeRow(kind, date, time, what));
    }
    void select(qint64 id) {
        // Makes the reminder's row current and the only selection, as a click would.
        w->Listbox1()->selectionModel()->setCurrentIndex(w->listModel()->index(w->listModel()->rowOfId(id), 0),
                                                         QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
    }
    // -1 when no row is selected.
    qint64 selectedId() const { return w->ListIndex() < 0 ? -1 : w->idOfRow(w->ListIndex()); }

    MainWindow* w = nullptr;
};

TEST_F(EditEntryTest, EditFillsTheEditorFromTheStoredReminder) {
    struct Case {
        const char* time;
        const char* hour;
        const char* minute;
        int ampm;
    };
    // Stored times read back as a 12-hour hour, a minute without leading zero, and the AM/PM
    // index.
    const Case cases[] = {{"12:30AM", "12", "30", 0}, {"12:00PM", "12", "0", 1}, {"11:05PM", "11", "5", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        ReminderRow r = makeRow(KindDaily, QStringLiteral("05-03-2011"), QString::fromLatin1(c.time), "Daily");
        r.days[2] = true;
        const qint64 id = tdb.insert(r);
        // Reloads the list so the new row can be selected.
        w->UpdateList(-1);
        select(id);
        EditorFields seen;
        bool weekdaysEnabled = false;
        // EditEntry blocks while the editor is up, so the fields are read in the callback before
        // Cancel closes it.
        whenShown<EditWindow>([&](EditWindow& e) {
            seen = e.fields();
            weekdaysEnabled = e.weekdayBox(2)->isEnabled();
            e.btnCancel()->click();
        });
        w->EditEntry(false);
        EXPECT_EQ(seen.hour, QString::fromLatin1(c.hour));
        EXPECT_EQ(seen.minute, QString::fromLatin1(c.minute));
        EXPECT_EQ(seen.ampmIndex, c.ampm);
        // Day "5", month index 2 and year "2011".
        EXPECT_EQ(seen.day + QString::number(seen.monthIndex) + seen.year, QStringLiteral("522011"));
        EXPECT_TRUE(seen.days[2] && weekdaysEnabled);
        // Emptied so the next case's row is the only one.
        ASSERT_TRUE(tdb.db().execute(QStringLiteral("DELETE FROM Oi")));
    }
}

// A kind outside 0 to 6, written by another program, is listed as not scheduled, opens as "No" and is saved as
// "No": the editor never writes a kind its popup does not have.
TEST_F(EditEntryTest, AKindOutsideThePopupOpensAndSavesAsNo) {
    struct Case {
        qint64 stored;
        const char* shown;
        qint64 saved;
        const char* time; // stored by Save
    };
    // Each stored kind with how the popup shows it, the kind Save writes and the stored time: "No"
    // stores the fake clock's 9:00, Weekly keeps 10:00PM.
    const Case cases[] = {
        {KindWeekly, "Weekly", KindWeekly, "10:00PM"},
        {7, "No", KindNone, "09:00AM"},
        {-1, "No", KindNone, "09:00AM"},
        {std::numeric_limits<qint64>::max(), "No", KindNone, "09:00AM"},
        {(qint64(1) << 32) + KindDaily, "No", KindNone, "09:00AM"}, // not Daily by its low 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const qint64 id = add(QStringLiteral("06-03-2011"), QStringLiteral("10:00PM"), "Kind", KindOnce);
        // Written directly, since the editor never stores such a kind.
        platform::Statement update = tdb.db().prepare(QStringLiteral("UPDATE Oi SET Remind = ? WHERE ID = ?"));
        update.bind(1, c.stored).bind(2, id);
        ASSERT_TRUE(update.exec());
        w->UpdateList(-1);
        select(id);
        const QString due = w->listModel()->row(w->listModel()->rowOfId(id)).due;
        // Only kind "No" lists an empty due column.
        EXPECT_EQ(due.isEmpty(), c.saved == KindNone) << due.toStdString();

        QString shown;
        bool hourEnabled = true;
        whenShown<EditWindow>([&](EditWindow& e) {
            shown = e.pmRemind()->currentText();
            hourEnabled = e.edHour()->isEnabled();
            e.btnSave()->click();
            if (e.isVisible()) // a Save that failed its checks leaves the editor up
                e.btnCancel()->click();
        });
        w->EditEntry(false);
        EXPECT_EQ(shown.toStdString(), c.shown);
        // The hour field is disabled exactly when the editor shows "No".
        EXPECT_EQ(hourEnabled, c.saved != KindNone);
        platform::Statement read = tdb.db().prepare(QStringLiteral("SELECT Remind FROM Oi WHERE ID = ?"));
        read.bind(1, id);
        ASSERT_TRUE(read.next());
        // Read as a 64-bit integer, so a value kept only by its low 32 bits would show.
        EXPECT_EQ(read.integer(0), c.saved);
        EXPECT_EQ(tdb.row(id).remindTime.toStdString(), c.time);
        EXPECT_TRUE(env.messages.shown.empty());
        ASSERT_TRUE(tdb.db().execute(QStringLiteral("DELETE FROM Oi")));
    }
}

TEST_F(EditEntryTest, AfterSaveTheListSelectsTheSavedReminderWhereverItLands) {
    // The list shows the latest moment first.
    const qint64 early = add(QStringLiteral("06-03-2011"), QStringLiteral("08:00AM"), "Early");
    const qint64 late = add(QStringLiteral("06-03-2011"), QStringLiteral("10:00PM"), "Late");
    // UpdateList(0) selects the first row, Late at 10:00PM.
    w->UpdateList(0);
    ASSERT_EQ(selectedId(), late);

    // Edit by a double-click: the first reminder becomes the earliest and moves to the end of the list.
    whenShown<EditWindow>([](EditWindow& e) {
        // 7:00 AM is earlier than Early's 8:00 AM, so the edited reminder moves to the second and
        // last row.
        e.pmAMPM()->setCurrentIndex(0);
        e.edHour()->setText(QStringLiteral("7"));
        e.btnSave()->click();
    });
    // Row 0 is Late, so the double-click edits it.
    emit w->Listbox1()->doubleClicked(w->listModel()->index(0, 0));
    EXPECT_EQ(tdb.row(late).remindTime, QStringLiteral("07:00AM"));
    EXPECT_EQ(w->idOfRow(1), late);
    EXPECT_EQ(selectedId(), late);
    // No edit is marked as running once the editor has closed.
    EXPECT_EQ(Globals::EditingRec, -1);

    // New from the toolbar: a reminder that sorts first is selected, not the row that was selected before.
    whenShown<EditWindow>([](EditWindow& e) {
        e.edWhat()->setText(QStringLiteral("Latest"));
        // The date starts from the fake clock's 5 March; day 7 puts it after both 6 March rows, so
        // it sorts first.
        e.pmRemind()->setCurrentIndex(KindOnce);
        e.edDay()->setText(QStringLiteral("7"));
        e.btnSave()->click();
    });
    w->Toolbar11()->btnNew->trigger();
    ASSERT_EQ(w->ListCount(), 3);
    const qint64 newId = w->idOfRow(0);
    EXPECT_EQ(tdb.row(newId).what, QStringLiteral("Latest"));
    EXPECT_EQ(selectedId(), newId);
    // Only the new row is selected.
    EXPECT_EQ(w->SelCount(), 1);
    EXPECT_EQ(w->idOfRow(1), early);
    EXPECT_TRUE(env.messages.shown.empty());
}

TEST_F(EditEntryTest, TheListWindowGoingWhileTheEditorIsUpEndsTheEditCleanly) {
    const qint64 id = add(QStringLiteral("06-03-2011"), QStringLiteral("08:00AM"), "Kept");
    w->UpdateList(0);
    whenShown<EditWindow>([](EditWindow& e) {
        e.edWhat()->setText(QStringLiteral("Changed"));
        // Destroys the list window while its editor is still up.
        MainWindow::destroyInstance();
    });
    w->EditEntry(false);
    // The pointer is cleared because the window it pointed to no longer exists.
    w = nullptr;
    EXPECT_EQ(MainWindow::existing(), nullptr);
    EXPECT_EQ(Globals::EditingRec, -1);
    // The changed description was never saved.
    EXPECT_EQ(tdb.row(id).what, QStringLiteral("Kept"));
}

} // namespace
