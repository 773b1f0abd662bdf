// The preferences window: what it shows when it opens, the sound controls, what OK, Cancel, Escape and
// a window-manager close store, the login item, the database tab's commands, and the toolbar's opener.
#include "common/DatabaseLocation.h"
#include "common/PrefKeys.h"
#include "common/SupPrefs.h"
#include "listwindow/MainWindow.h"
#include "listwindow/Toolbar1.h"
#include "platform/Database.h"
#include "platform/LoginItem.h"
#include "prefs/DatabaseMaintenance.h"
#include "prefs/PrefsWindow.h"
#include "support/AppFixture.h"
#include "support/FakeFolderChooser.h"
#include "support/Files.h"
#include "support/Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

using testing_support::AppFixture;
using testing_support::flushDeletes;
using testing_support::sendKey;

namespace {

// The database file's name as a QString, used to build the expected paths of the backup copy and
// of the moved database.
const QString kName = QString::fromLatin1(DatabaseLocation::kFileName);

// Fixture for the preferences window tests. The window is reached through PrefsWindow's static
// instance functions, so a test that opens it twice gets a new window only after the earlier one
// has been closed and deleted.
class PrefsWindowTest : public AppFixture {
protected:
    // Destroys any window still open before the base teardown, so no instance carries over into
    // the next test, whether or not the test closed it.
    void TearDown() override {
        PrefsWindow::destroyInstance();
        AppFixture::TearDown();
    }
    // Gets the window wired to the fixture's database, application, fake folder chooser, fake
    // sound, fake message boxes and executable path. The null parent differs from the toolbar
    // route, which the last test checks gives the list window as parent.
    PrefsWindow* open() {
        return PrefsWindow::instance(
            PrefsWindow::Collaborators{app.DB(), app, chooser, env.sound, env.messages, executable}, nullptr);
    }
    static void put(const QString& key, const QString& value) { SupPrefs::PutPref(key, value); }
    static QString get(QLatin1StringView key) { return SupPrefs::GetPref(key); }
    static QByteArray prefsBytes() {
        const QString file = SupPrefs::PrefFileName();
        return file.isEmpty() ? QByteArray("<none>") : testing_support::readFile(file);
    }
    // Runs the pending deletes; true when the window is gone.
    static bool closed() {
        // Without flushing the queued deletes, existing() would still return a window that has
        // only been asked to go.
        flushDeletes();
        return PrefsWindow::existing() == nullptr;
    }

    // Hands Backup and Browse the folders listed in chooser.answers, in order, and collects the
    // dialog titles in chooser.titles.
    testing_support::FakeFolderChooser chooser;
    // The path has a space in it, so the login item test also checks that the Exec line quotes it.
    QString executable = QDir(env.home()).filePath(QStringLiteral("My Apps/quillbrooke-omvira"));
};

} // namespace

// ---- Opening ----

struct OpeningRow {
    // Row label; the name generator at the end of the instantiation also uses it as the test
    // name's suffix.
    const char* name;
    // Keys and values written before the window opens; an empty list leaves the window to its
    // defaults.
    std::vector<std::pair<QLatin1StringView, QString>> stored;
    // Expected text of the snooze minutes field.
    QString snooze;
    // Expected slider value, which the volume level label must also show as a number.
    int volume;
    QString sound; // the selected row's text, "" for none
    bool showNotes;
    bool keyed; // the database has a master password
};

// Makes gtest print only the row's name for a failing case instead of the struct's bytes.
void PrintTo(const OpeningRow& row, std::ostream* os) {
    *os << row.name;
}

class PrefsOpeningTest : public PrefsWindowTest, public ::testing::WithParamInterface<OpeningRow> {};

// Each row stores its values, optionally gives the database a master password, opens the window
// and compares every shown value. The last check shows that opening reads the preferences but
// writes none of them.
TEST_P(PrefsOpeningTest, ShowsTheStoredValuesAndStoresNothing) {
    const OpeningRow& row = GetParam();
    for (const auto& [key, value] : row.stored)
        put(key, value);
    // A master password is what enables Remove; Set is enabled either way.
    if (row.keyed) {
        ASSERT_TRUE(app.DB().Encrypt(QStringLiteral("secret")));
    }
    // Snapshot taken after the row's values are written, so only a write made by open() could make
    // it differ.
    const QByteArray before = prefsBytes();

    PrefsWindow* w = open();
    EXPECT_EQ(w->windowTitle(), "Quillbrooke Omvira - Preferences");
    EXPECT_EQ(w->TabPanel1()->currentIndex(), 0);
    EXPECT_EQ(w->edSnoozeMins()->text(), row.snooze);
    EXPECT_EQ(w->sliderVolume()->value(), row.volume);
    EXPECT_EQ(w->stVolumeLevel()->text(), QString::number(row.volume));
    // The sound menu holds fourteen entries whatever is stored.
    EXPECT_EQ(w->pmSound()->count(), 14);
    // An index below zero means no entry chosen. It is compared as an empty string to match the
    // row's "" for none.
    EXPECT_EQ(w->pmSound()->currentIndex() < 0 ? QString() : w->pmSound()->currentText(), row.sound);
    EXPECT_EQ(w->cbShowNotes()->isChecked(), row.showNotes);
    EXPECT_EQ(w->btnRemove()->isEnabled(), row.keyed);
    EXPECT_TRUE(w->btnSet()->isEnabled());
    EXPECT_EQ(w->edLocation()->text(), DatabaseLocation::LocationFolder());
    EXPECT_EQ(prefsBytes(), before) << "opening the window stores nothing";
}

// The rows trace the range rules. Snooze accepts 1 to 59 ("07" shows "7"), while 0, 60 and "abc"
// fall back to "5". Volume accepts 0 to 100; -1 and 101 give 50, but a non-number gives 0. "TRUE"
// still ticks the box. A sound name matches regardless of case ("glass" selects "Glass"), and a
// name not in the menu selects nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, PrefsOpeningTest,
    ::testing::Values(
        OpeningRow{"NothingStored", {}, "5", 0, "", false, false},
        OpeningRow{"InRange",
                   {{PrefKeys::SnoozeMins, "59"},
                    {PrefKeys::Volume, "100"},
                    {PrefKeys::SoundName, "Tink"},
                    {PrefKeys::ShowNotes, "True"}},
                   "59",
                   100,
                   "Tink",
                   true,
                   false},
        OpeningRow{"LeadingZero", {{PrefKeys::SnoozeMins, "07"}, {PrefKeys::Volume, "7"}}, "7", 7, "", false, false},
        OpeningRow{"TooSmall", {{PrefKeys::SnoozeMins, "0"}, {PrefKeys::Volume, "-1"}}, "5", 50, "", false, false},
        OpeningRow{"TooLarge", {{PrefKeys::SnoozeMins, "60"}, {PrefKeys::Volume, "101"}}, "5", 50, "", false, false},
        OpeningRow{"NotNumbers", {{PrefKeys::SnoozeMins, "abc"}, {PrefKeys::Volume, "loud"}}, "5", 0, "", false, false},
        OpeningRow{"TrueInCapitals", {{PrefKeys::ShowNotes, "TRUE"}}, "5", 0, "", true, false},
        OpeningRow{"SoundInSmallLetters", {{PrefKeys::SoundName, "glass"}}, "5", 0, "Glass", false, false},
        OpeningRow{"SoundNotAmongThem", {{PrefKeys::SoundName, "../../etc/passwd"}}, "5", 0, "", false, false},
        OpeningRow{"WithMasterPassword", {}, "5", 0, "", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Each box is ticked from its own key alone: with one key "True" among seven "False" only its box is ticked, and
// with one key "False" among seven "True" only its box is clear.
TEST_F(PrefsWindowTest, EachBoxIsTickedFromItsOwnKey) {
    using Box = QCheckBox* (PrefsWindow::*)() const;
    // Pairs each box getter with the key it should read. The member pointers let one list drive
    // both the writing loop and the checking loop.
    const std::vector<std::pair<Box, QLatin1StringView>> boxes{
        {&PrefsWindow::cbLaunch, PrefKeys::Launch},
        {&PrefsWindow::cbShowOnStart, PrefKeys::ShowOnStart},
        {&PrefsWindow::cbAddToLogInItems, PrefKeys::AddToLogInItems},
        {&PrefsWindow::cbConfirmDelete, PrefKeys::ConfirmDelete},
        {&PrefsWindow::cbAlertOnStart, PrefKeys::AlertOnStart},
        {&PrefsWindow::cbShowNotes, PrefKeys::ShowNotes},
        {&PrefsWindow::cbSound, PrefKeys::Sound},
        {&PrefsWindow::cbSpeak, PrefKeys::Speak}};
    // Eight boxes times two cases make sixteen openings. Each window is cancelled and deleted, so
    // the next open() shows the newly stored values.
    for (const auto& [box, key] : boxes) {
        for (bool alone : {true, false}) {
            SCOPED_TRACE(testing::Message() << key.data() << (alone ? " alone True" : " alone False"));
            // When alone is true, only the box's own key is "True"; when false, only it is
            // "False". For example, with Launch alone False, the other seven keys are "True".
            for (const auto& [otherBox, otherKey] : boxes)
                put(otherKey, (otherKey == key) == alone ? QStringLiteral("True") : QStringLiteral("False"));
            PrefsWindow* w = open();
            for (const auto& [shownBox, shownKey] : boxes)
                EXPECT_EQ((w->*shownBox)()->isChecked(), (shownBox == box) == alone) << shownKey.data();
            w->btnCancel()->click();
            ASSERT_TRUE(closed());
        }
    }
}

// The stored location names a folder under the home that does not exist.
TEST_F(PrefsWindowTest, MissingLocationFolderShowsTheFolderInUse) {
    put(PrefKeys::Location, QDir(env.home()).filePath(QStringLiteral("gone")));
    PrefsWindow* w = open();
    EXPECT_EQ(w->edLocation()->text(), DatabaseLocation::asFolderPath(env.quillbrookeFolder()));
}

// ---- Sound controls ----

TEST_F(PrefsWindowTest, SoundAndSpeakEnableTheirControls) {
    // sound and speak are the ticks to set; the other two are the expected enabled states. The
    // rows show that Speak is usable only with Sound ticked, and the sound menu, Play, slider and
    // their labels only with Sound ticked and Speak clear.
    struct Row {
        bool sound, speak;
        bool speakEnabled, soundControlsEnabled;
    };
    PrefsWindow* w = open();
    for (const Row& row : {Row{false, false, false, false}, Row{false, true, false, false},
                           Row{true, false, true, true}, Row{true, true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "sound " << row.sound << " speak " << row.speak);
        // Set the other box first, then click the one whose handler runs the rule.
        w->cbSpeak()->setChecked(row.speak);
        // Setting Sound to the opposite first makes the click below toggle it to row.sound, so its
        // handler always runs, and runs with the wanted state.
        w->cbSound()->setChecked(!row.sound);
        w->cbSound()->click();
        EXPECT_EQ(w->cbSpeak()->isEnabled(), row.speakEnabled);
        EXPECT_EQ(w->cbSpeak()->isChecked(), row.speak) << "a disabled box keeps its tick";
        for (QWidget* c : {static_cast<QWidget*>(w->pmSound()), static_cast<QWidget*>(w->btnPlay()),
                           static_cast<QWidget*>(w->sliderVolume()), static_cast<QWidget*>(w->stSound()),
                           static_cast<QWidget*>(w->stVolume()), static_cast<QWidget*>(w->stVolumeLevel())})
            EXPECT_EQ(c->isEnabled(), row.soundControlsEnabled) << c->objectName().toStdString();
    }
}

// The stored volume of 10 is replaced by moving the slider to 80, and the preview must use 80.
TEST_F(PrefsWindowTest, PlayPreviewsTheChosenSoundAtTheSliderVolume) {
    put(PrefKeys::Volume, "10");
    put(PrefKeys::Sound, "True");
    PrefsWindow* w = open();
    w->pmSound()->setCurrentText(QStringLiteral("Glass"));
    w->sliderVolume()->setValue(80);
    w->btnPlay()->click();
    ASSERT_EQ(env.sound.plays.size(), 1u);
    // The menu entry "Glass" is played from a file named Glass.aiff.
    EXPECT_EQ(QFileInfo(env.sound.plays[0].file).fileName(), "Glass.aiff");
    EXPECT_EQ(env.sound.plays[0].volume, 80);

    // With no entry chosen, Play adds no play and gives one beep instead.
    w->pmSound()->setCurrentIndex(-1);
    w->btnPlay()->click();
    EXPECT_EQ(env.sound.plays.size(), 1u);
    EXPECT_EQ(env.sound.beeps, 1) << "no sound chosen: a beep, and no file path from an empty name";
}

// ---- Closing ----

// The sound and volume are stored the moment they change; Cancel, Escape and the window manager's close
// store nothing else.
TEST_F(PrefsWindowTest, ClosingWithoutOkKeepsOnlyTheImmediateValues) {
    struct Row {
        const char* name;
        std::function<void(PrefsWindow*)> close;
    };
    const std::vector<Row> rows{{"Cancel", [](PrefsWindow* w) { w->btnCancel()->click(); }},
                                {"Escape", [](PrefsWindow* w) { sendKey(w, Qt::Key_Escape); }},
                                {"window manager", [](PrefsWindow* w) { w->close(); }}};
    // Incremented in each row (31, 32, 33), so a value stored by an earlier row cannot pass this
    // row's check.
    int volume = 30;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        put(PrefKeys::ShowOnStart, "False");
        put(PrefKeys::SnoozeMins, "5");
        PrefsWindow* w = open();
        w->cbShowOnStart()->setChecked(true);
        w->edSnoozeMins()->setText(QStringLiteral("9"));
        w->pmSound()->setCurrentText(QStringLiteral("Purr"));
        w->sliderVolume()->setValue(++volume);
        // The sound name and volume are stored before any closing happens.
        EXPECT_EQ(get(PrefKeys::SoundName), "Purr");
        EXPECT_EQ(get(PrefKeys::Volume), QString::number(volume));
        EXPECT_EQ(w->stVolumeLevel()->text(), QString::number(volume));
        row.close(w);
        EXPECT_TRUE(closed());
        // ShowOnStart was ticked and snooze set to 9 in the window, yet the stored values are
        // unchanged.
        EXPECT_EQ(get(PrefKeys::ShowOnStart), "False");
        EXPECT_EQ(get(PrefKeys::SnoozeMins), "5");
        // Resets the stored sound so that the next row's check for "Purr" can only pass if that
        // row stored it again.
        put(PrefKeys::SoundName, "Tink");
    }
}

// "0" would bring up the range message if Return reached OK. No message and a window still open
// show that Return, in the field or in the window, presses no button.
TEST_F(PrefsWindowTest, ReturnPressesNoButton) {
    PrefsWindow* w = open();
    w->edSnoozeMins()->setText(QStringLiteral("0"));
    sendKey(w->edSnoozeMins(), Qt::Key_Return);
    sendKey(w, Qt::Key_Return);
    EXPECT_TRUE(env.messages.shown.empty());
    EXPECT_FALSE(closed());
}

// Openbox shows a minimise button whatever the hints say; minimised, the sheet would block the list
// window unseen, with no way back.
TEST_F(PrefsWindowTest, AWindowManagerMinimiseIsUndone) {
    PrefsWindow* w = open();
    EXPECT_TRUE(testing_support::windowManagerMinimiseUndone(w));
}

// ---- OK ----

TEST_F(PrefsWindowTest, OkChecksTheSnoozeMinutes) {
    // entry is typed into the snooze field, and stored is what OK should then store. "0", "60", ""
    // and "x" are rejected, while "07" is stored as "7".
    struct Row {
        const char* entry;
        QString stored; // "" when rejected
    };
    for (const Row& row :
         {Row{"0", ""}, Row{"60", ""}, Row{"", ""}, Row{"x", ""}, Row{"1", "1"}, Row{"59", "59"}, Row{"07", "7"}}) {
        SCOPED_TRACE(row.entry);
        // Resets the values at the start of each row, so the before-values 5, False and False are
        // known when checking what OK wrote.
        put(PrefKeys::SnoozeMins, "5");
        put(PrefKeys::Launch, "False");
        put(PrefKeys::Sound, "False");
        env.messages.shown.clear();
        PrefsWindow* w = open();
        w->cbLaunch()->setChecked(true);
        w->cbSound()->setChecked(true);
        w->edSnoozeMins()->setText(QString::fromLatin1(row.entry));
        w->btnOK()->click();
        // Launch is stored whichever way the snooze check goes, which shows that the options
        // before the check are written before it runs.
        EXPECT_EQ(get(PrefKeys::Launch), "True") << "the first five options are stored either way";
        if (row.stored.isEmpty()) {
            ASSERT_EQ(env.messages.texts(), QStringList{"Snooze minutes must be between 1 and 59."});
            EXPECT_TRUE(env.messages.shown[0].alert);
            EXPECT_EQ(get(PrefKeys::SnoozeMins), "5");
            // Sound is ticked but still stored as "False", because a rejected snooze value stops
            // OK before Sound is written.
            EXPECT_EQ(get(PrefKeys::Sound), "False") << "nothing after the snooze minutes is stored";
            EXPECT_FALSE(closed());
            // The rejected window is still open; Cancel closes it so the closed() check below
            // holds in both branches.
            w->btnCancel()->click();
        } else {
            EXPECT_TRUE(env.messages.shown.empty());
            EXPECT_EQ(get(PrefKeys::SnoozeMins), row.stored);
            EXPECT_EQ(get(PrefKeys::Sound), "True");
        }
        EXPECT_TRUE(closed());
    }
}

// Ticks alternate from index 0, so a box stored under another box's key would show up as a wrong
// value.
TEST_F(PrefsWindowTest, OkStoresEveryOptionAsShown) {
    put(PrefKeys::Location, QDir(env.home()).filePath(QStringLiteral("gone")));
    PrefsWindow* w = open();
    const std::vector<std::pair<QCheckBox*, QLatin1StringView>> boxes{
        {w->cbLaunch(), PrefKeys::Launch},
        {w->cbShowOnStart(), PrefKeys::ShowOnStart},
        {w->cbConfirmDelete(), PrefKeys::ConfirmDelete},
        {w->cbAlertOnStart(), PrefKeys::AlertOnStart},
        {w->cbShowNotes(), PrefKeys::ShowNotes},
        {w->cbSound(), PrefKeys::Sound},
        {w->cbSpeak(), PrefKeys::Speak},
        {w->cbAddToLogInItems(), PrefKeys::AddToLogInItems}};
    // Indexes 0, 2, 4 and 6 are ticked: Launch, ConfirmDelete, ShowNotes and Speak; the other four
    // are clear.
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i].first->setChecked(i % 2 == 0);
    w->pmSound()->setCurrentIndex(-1);
    w->btnOK()->click();
    EXPECT_TRUE(closed());
    for (size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(get(boxes[i].second), i % 2 == 0 ? "True" : "False") << boxes[i].second.data();
    // With no sound chosen, the stored name is empty.
    EXPECT_EQ(get(PrefKeys::SoundName), "");
    // Nothing was stored for the volume, so the slider opens at 0 and OK stores "0".
    EXPECT_EQ(get(PrefKeys::Volume), "0");
    // The shown folder is gone: the folder in use is stored instead.
    EXPECT_EQ(get(PrefKeys::Location), DatabaseLocation::asFolderPath(env.quillbrookeFolder()));
}

// ---- Login item ----

TEST_F(PrefsWindowTest, LoginItemIsThereExactlyWhenTheBoxIsTickedAfterOk) {
    // The entry is expected in the home's .config/autostart folder.
    const QString entry = platform::LoginItem::entryPath();
    EXPECT_EQ(entry, QDir(env.home()).filePath(QStringLiteral(".config/autostart/quillbrooke-omvira.desktop")));
    // An entry that is not ours, in the same folder, must survive every removal of ours.
    const QString otherEntry = QDir(QFileInfo(entry).absolutePath()).filePath(QStringLiteral("other.desktop"));
    ASSERT_TRUE(testing_support::writeFile(otherEntry, "[Desktop Entry]\n"));
    // The order tick, tick, clear, clear, tick checks adding twice and removing twice in a row,
    // and ends with the entry present so its text can be read.
    for (bool ticked : {true, true, false, false, true}) {
        SCOPED_TRACE(ticked);
        PrefsWindow* w = open();
        w->cbAddToLogInItems()->setChecked(ticked);
        w->btnOK()->click();
        EXPECT_TRUE(closed());
        EXPECT_EQ(QFileInfo::exists(entry), ticked);
        EXPECT_EQ(get(PrefKeys::AddToLogInItems), ticked ? "True" : "False");
    }
    const QString text = QString::fromUtf8(testing_support::readFile(entry));
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    EXPECT_TRUE(text.contains("\nName=Quillbrooke Omvira\n"));
    // The Exec value is the executable path in double quotes.
    EXPECT_TRUE(text.contains("\nExec=\"" + executable + "\"\n")) << text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(otherEntry)) << "only our own entry is ever removed";
    // Counting hidden files too means a leftover dot-named temporary file would make the count
    // three.
    EXPECT_EQ(QDir(QFileInfo(entry).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "no temporary file left beside the entry";
}

// Double quote, backslash, dollar and backquote are each escaped with a backslash, then every
// backslash is doubled, and percent is doubled. For example, a"b becomes a\\"b, a\b becomes
// a\\\\b, and 100% becomes 100%%.
TEST(LoginItemExec, QuotesThePathAsTheDesktopEntryRulesSay) {
    struct Row {
        const char* path;
        const char* exec; // as written in the file
    };
    for (const Row& row :
         {Row{"/usr/bin/app", R"("/usr/bin/app")"}, Row{"/opt/My Apps/app", R"("/opt/My Apps/app")"},
          Row{"/opt/a\"b/app", R"("/opt/a\\"b/app")"}, Row{"/opt/a$b`c/app", R"("/opt/a\\$b\\`c/app")"},
          Row{"/opt/a\\b/app", R"("/opt/a\\\\b/app")"}, Row{"/opt/100%/app", R"("/opt/100%%/app")"}}) {
        EXPECT_EQ(platform::LoginItem::quotedExecArgument(QString::fromUtf8(row.path)), QString::fromUtf8(row.exec))
            << row.path;
    }
}

// ---- Database tab ----

TEST_F(PrefsWindowTest, DatabaseCommandsShowTheirOutcomes) {
    // Two existing folders: one receives the backup copy, and the other becomes the database's new
    // home.
    const QString backupFolder = QDir(env.home()).filePath(QStringLiteral("Backups"));
    const QString moveFolder = QDir(env.home()).filePath(QStringLiteral("Moved"));
    ASSERT_TRUE(QDir().mkpath(backupFolder) && QDir().mkpath(moveFolder));
    PrefsWindow* w = open();

    // Vacuum asks for no folder, so the chooser's first recorded title is Backup's.
    w->btnVacuum()->click();
    chooser.answers = {backupFolder};
    w->btnBackup()->click();
    EXPECT_TRUE(QFileInfo(QDir(backupFolder).filePath(kName)).isFile());
    chooser.answers = {moveFolder};
    w->btnBrowse()->click();

    // Backup's dialog has a title, while Browse's is empty.
    EXPECT_EQ(chooser.titles, (QStringList{"Chose a folder for backup", ""}));
    EXPECT_EQ(env.messages.texts(), (QStringList{"Defragmentation complete.", "Database was successfully backed up."}));
    // The defragmentation message is shown as a plain message, not an alert.
    EXPECT_FALSE(env.messages.shown[0].alert);
    EXPECT_EQ(w->edLocation()->text(), DatabaseLocation::asFolderPath(moveFolder));
    // Browse moves the database file and reconnects to it there, and the stored location follows.
    EXPECT_EQ(app.DB().filePath(), QDir(moveFolder).filePath(kName));
    EXPECT_TRUE(app.DB().isConnected());
    EXPECT_EQ(DatabaseLocation::LocationFolder(), DatabaseLocation::asFolderPath(moveFolder));

    // Nothing chosen: nothing shown.
    w->btnBackup()->click();
    // chooser.answers is empty now, so both commands get no folder and the message count stays at
    // two.
    w->btnBrowse()->click();
    EXPECT_EQ(env.messages.shown.size(), 2u);
}

// A move whose reconnection fails, even to the old file, leaves no connection to go on with: the window reports the
// database error without a roll-back, closes, and the application quits. Here the database file goes away while
// the overwrite question is up.
TEST_F(PrefsWindowTest, ALostConnectionIsReportedAndTheApplicationQuits) {
    // A file with the database's name already in the target folder makes the move ask the
    // overwrite question.
    const QString moveFolder = QDir(env.home()).filePath(QStringLiteral("Moved"));
    ASSERT_TRUE(QDir().mkpath(moveFolder));
    ASSERT_TRUE(testing_support::writeFile(QDir(moveFolder).filePath(kName), "in the way"));
    // The open database file is renamed to this path during the question, so the reconnect finds
    // neither the new file nor the old one.
    const QString aside = QDir(env.home()).filePath(QStringLiteral("aside.db"));
    // The location before the move, which must still be stored afterwards.
    const QString location = get(PrefKeys::Location);
    PrefsWindow* w = open();

    // Records app.quits when the error message is shown; -1 means it was never shown.
    int quitsAtReport = -1;
    // At the overwrite question the hook moves the database file away; any other message is taken
    // as the error report.
    env.messages.onShow = [&](const QString& text) {
        if (text == QLatin1String(DatabaseMaintenance::kOverwriteQuestion))
            QFile::rename(app.DB().filePath(), aside);
        else
            quitsAtReport = app.quits;
    };
    // Answers yes to the overwrite question.
    env.messages.answers = {true};
    chooser.answers = {moveFolder};
    w->btnBrowse()->click();

    ASSERT_EQ(env.messages.shown.size(), 1u) << env.messages.texts().join(" | ").toStdString();
    EXPECT_TRUE(env.messages.shown[0].text.startsWith(QStringLiteral("Database error: ")))
        << env.messages.shown[0].text.toStdString();
    EXPECT_TRUE(env.messages.shown[0].alert);
    EXPECT_EQ(app.rollbacks, QList<bool>{false});
    EXPECT_EQ(quitsAtReport, 0) << "reported before quitting";
    EXPECT_EQ(app.quits, 1);
    EXPECT_TRUE(closed());
    EXPECT_FALSE(app.DB().isConnected());
    // The file that was in the way keeps its text, so it was never overwritten.
    EXPECT_EQ(testing_support::readFile(QDir(moveFolder).filePath(kName)), "in the way");
    EXPECT_EQ(get(PrefKeys::Location), location);
}

// ---- Opening from the list window ----

TEST_F(PrefsWindowTest, ToolbarPreferencesOpensTheWindowModally) {
    // The list window is loaded and shown before its toolbar button is used.
    MainWindow* main = MainWindow::instance();
    main->LoadEverything();
    main->ShowModal();
    bool seen = false;
    // The check runs from the event loop after trigger() has started the preferences window, and
    // Cancel then ends it; without that click the test would stay waiting on the modal window.
    QTimer::singleShot(0, [&] {
        PrefsWindow* w = PrefsWindow::existing();
        seen = w && w->isVisible() && w->isModal() && w->parentWidget() == main;
        if (w)
            w->btnCancel()->click();
    });
    main->Toolbar11()->btnPrefs->trigger();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(closed());
}
