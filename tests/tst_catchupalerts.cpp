// A catch-up pass that rings several reminders at once hands them to the alert window exactly as single alerts
// would be handed, while reading the preferences file once and the reminders' details together.
#include "alerts/MyTimer.h"
#include "alerts/ReminderWindow.h"
#include "common/PrefKeys.h"
#include "common/ReminderRow.h"
#include "common/SupPrefs.h"
#include "platform/Date.h"
#include "platform/Folders.h"
#include "support/AppFixture.h"
#include "support/DueTables.h"
#include "support/Files.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using platform::Date;
using testing_support::kAck;
using testing_support::kEveryDay;
using testing_support::kNoDays;
using testing_support::makeRow;

namespace {

// The preferences a pass reads, one set per case.
struct PrefCase {
    const char* name;
    bool sound;
    bool speak;
    bool launch;
};

// Lets googletest print the case's name instead of raw bytes whenever a parameter appears in a
// failure message or a test name.
void PrintTo(const PrefCase& c, std::ostream* os) {
    *os << c.name;
}

// Three settings cover speech, a sound with launching, and silence with launching. The generator
// on the instantiation below turns each name into a test-name suffix, so names must stay unique
// and made of letters only.
const PrefCase kPrefCases[] = {
    {"sound", true, false, true},
    {"speech", true, true, false},
    {"silent", false, false, true},
};

// A row of the window: description, due text, snoozing and the reminder's ID, from the top.
struct ShownRow {
    // The ColWhat column's text, compared as shown, so a change in how the window formats a
    // description fails the comparison.
    QString what;
    // The due moment as the window prints it: lower case, with minutes dropped on the hour, as in
    // "9am" against "8:45am".
    QString due;
    // "Yes" or "No"; of the expected rows only the snoozed daily reminder shows "Yes".
    QString snoozing;
    // Parsed from the ColRecNo text with toLongLong, which gives 0 for text that is not a number,
    // so a bad column shows up as a wrong ID.
    qint64 id;
    // Compares all four fields member by member, so EXPECT_EQ on whole vectors checks order, text
    // and ID at once.
    friend bool operator==(const ShownRow&, const ShownRow&) = default;
};

// Makes a mismatch in the row vectors readable: each row prints as ID, description, due text and
// snoozing.
void PrintTo(const ShownRow& row, std::ostream* os) {
    *os << row.id << " " << row.what.toStdString() << " " << row.due.toStdString() << " " << row.snoozing.toStdString();
}

// Parameterised by PrefCase, so each test below runs once for every preference set in kPrefCases.
class CatchUpAlertsTest : public testing_support::AppFixture, public ::testing::WithParamInterface<PrefCase> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Points the resources folder into the fixture's home, so the sound files written next are
        // the ones soundFile names.
        platform::setResourcesFolder(QDir(env.home()).filePath(QStringLiteral("Resources")));
        // Both sounds must exist as files: SetUp selects Glass, and the second test switches to
        // Tink by rewriting the preferences file.
        for (const char* sound : {"Glass", "Tink"})
            ASSERT_TRUE(testing_support::writeFile(soundFile(QString::fromLatin1(sound))));
        const PrefCase& prefs = GetParam();
        // Every key a pass reads is written here, so no value is left over from an earlier test's
        // preferences.
        SupPrefs::PutPref(PrefKeys::AlertOnStart, QStringLiteral("False"));
        // With notes shown, the notes field follows the selected row, which the first test checks
        // against "Notes of Leave for the train".
        SupPrefs::PutPref(PrefKeys::ShowNotes, QStringLiteral("True"));
        SupPrefs::PutPref(PrefKeys::Sound, trueOrFalse(prefs.sound));
        SupPrefs::PutPref(PrefKeys::Speak, trueOrFalse(prefs.speak));
        // Glass at volume 70 are the values each recorded play is checked against.
        SupPrefs::PutPref(PrefKeys::SoundName, QStringLiteral("Glass"));
        SupPrefs::PutPref(PrefKeys::Volume, QStringLiteral("70"));
        SupPrefs::PutPref(PrefKeys::Launch, trueOrFalse(prefs.launch));
    }
    void TearDown() override {
        // The base teardown runs first, then the resources folder set in SetUp is reset so it
        // cannot leak into the next test.
        AppFixture::TearDown();
        platform::setResourcesFolder(QString());
    }

    // Preferences are stored as the text "True" or "False", so booleans are converted before being
    // written.
    static QString trueOrFalse(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }
    // Gives the expected sound path. For example, "Glass" gives Glass.aiff inside the resources
    // folder.
    static QString soundFile(const QString& name) { return QDir(platform::resourcesFolder()).filePath(name + ".aiff"); }

    // Builds and stores one reminder and returns its new ID. By default it has no URL, so nothing
    // is launched for it, no snooze, no acknowledgement and no weekdays.
    qint64 insert(int kind, const char* date, const char* time, const char* what, const char* url = "",
                  const char* snoozeTime = nullptr, bool acknowledged = false, const char* days = kNoDays) {
        ReminderRow row =
            makeRow(kind, QString::fromLatin1(date), QString::fromLatin1(time), QString::fromLatin1(what));
        // Notes are derived from the description, so the notes field can be checked against the
        // selected row's text.
        row.notes = QStringLiteral("Notes of %1").arg(row.what);
        row.urlFile = QString::fromLatin1(url);
        // Applies the snooze time, acknowledged flag and weekday mask in one call. A null
        // snoozeTime leaves the reminder unsnoozed.
        testing_support::setSnoozeAckDays(row, snoozeTime, acknowledged, days);
        return tdb.insert(row);
    }

    // Reads the window's top-level items from the top down, one ShownRow each, so the vector's
    // order is the on-screen order.
    static std::vector<ShownRow> shownRows(const ReminderWindow& window) {
        std::vector<ShownRow> rows;
        for (int i = 0; i < window.rowCount(); ++i) {
            const QTreeWidgetItem* item = window.Listbox1()->topLevelItem(i);
            rows.push_back({item->text(ReminderWindow::ColWhat), item->text(ReminderWindow::ColDue),
                            item->text(ReminderWindow::ColSnooze), item->text(ReminderWindow::ColRecNo).toLongLong()});
        }
        return rows;
    }

    // Empties the fake sound player, speaker and launcher. After this, only the effects of the
    // next pass are counted.
    void clearFakes() {
        env.sound.plays.clear();
        env.speaker.spoken.clear();
        env.launcher.opened.clear();
    }
};

// Asleep from 8:00 to 9:00 on Saturday 5 March 2011.
TEST_P(CatchUpAlertsTest, ManyRingingAtOnceAreListedSoundedAndOpenedAsSingleAlertsWould) {
    const PrefCase& prefs = GetParam();
    // An hourly reminder whose last due moment before the sleep is 8:00; it was rung by the 8:00
    // pass.
    const qint64 onTheHour = insert(KindHourly, "01-03-2011", "08:00AM", "On the hour", "https://example.org/hourly");
    const qint64 bank = insert(KindOnce, "05-03-2011", "08:30AM", "Call the bank", "https://example.org/bank");
    const qint64 plants = insert(KindOnce, "05-03-2011", "08:10AM", "Water the plants");
    const qint64 standUp = insert(KindDaily, "01-03-2011", "08:30AM", "Stand-up meeting", "/home/me/agenda.txt",
                                  nullptr, false, kEveryDay);
    // Hourly from 7:45, so its first due moment inside the sleep is 8:45, the due text expected
    // for it.
    const qint64 stretch = insert(KindHourly, "01-03-2011", "07:45AM", "Stretch");
    const qint64 train = insert(KindOnce, "05-03-2011", "09:00AM", "Leave for the train", "https://example.org/train");
    // Due at 7:30, before either pass, so it appears neither among the expected rows nor among the
    // opened addresses.
    insert(KindOnce, "05-03-2011", "07:30AM", "Before the sleep", "https://example.org/before");
    // Snoozed until 8:20. It is listed with its own due text "7am" and snoozing "Yes", but it is
    // added at its snooze time, between the 8:10 and 8:30 reminders.
    const qint64 pills = insert(KindDaily, "01-03-2011", "07:00AM", "Take the pills", "", "08:20AM", false, kEveryDay);
    // Already acknowledged, so this 8:40 reminder is expected neither in the window nor among the
    // opened addresses.
    insert(KindOnce, "05-03-2011", "08:40AM", "Answered already", "https://example.org/answered", nullptr, kAck);

    MyTimer timer(app.DB(), mainWindow);
    // Stopped, so the test drives each pass itself through Event_Action at the clock times it
    // sets.
    timer.stop();
    // Two seconds past 8:00 on 5 March 2011, the moment of the last pass before the sleep.
    env.clock.set(Date::fromFields(2011, 3, 5, 8, 0, 2));
    timer.Event_Action(); // the last pass before the sleep lists the hourly reminder, left unanswered
    ASSERT_NE(ReminderWindow::existing(), nullptr);
    ReminderWindow::existing()->btnMute()->click(); // and muted
    clearFakes();

    // One pass at 9:00:04 has to catch up the whole hour from 8:00 to 9:00.
    env.clock.set(Date::fromFields(2011, 3, 5, 9, 0, 4));
    // Counters are read just before the pass, so the differences checked below belong to this pass
    // alone.
    const int fileReads = SupPrefs::fileReads();
    const int detailReads = timer.pass().cache().detailReads();
    timer.Event_Action();
    // One read of the preferences file and one batch of detail reads, though six reminders ring in
    // this pass.
    EXPECT_EQ(SupPrefs::fileReads() - fileReads, 1);
    EXPECT_EQ(timer.pass().cache().detailReads() - detailReads, 1);

    // Rung oldest first, so the newest is on top; the hourly one was listed already and is not added again.
    ReminderWindow* window = ReminderWindow::existing();
    ASSERT_NE(window, nullptr);
    // Newest on top, by ringing moment. The two 8:30 reminders go in ID order: the bank was
    // inserted first and rings first, so the stand-up meeting sits above it.
    const std::vector<ShownRow> expected{
        {"Leave for the train", "9am", "No", train},   {"Stretch", "8:45am", "No", stretch},
        {"Stand-up meeting", "8:30am", "No", standUp}, {"Call the bank", "8:30am", "No", bank},
        {"Take the pills", "7am", "Yes", pills},       {"Water the plants", "8:10am", "No", plants},
        {"On the hour", "8am", "No", onTheHour},
    };
    EXPECT_EQ(shownRows(*window), expected);
    QTreeWidgetItem* top = window->Listbox1()->topLevelItem(0);
    // The top row is both the current item and the only selected one.
    EXPECT_EQ(window->Listbox1()->currentItem(), top);
    EXPECT_EQ(window->Listbox1()->selectedItems(), QList<QTreeWidgetItem*>{top});
    EXPECT_EQ(window->edNotes()->toPlainText(), QStringLiteral("Notes of Leave for the train"));
    // The mute button is still shown after being clicked in the earlier pass.
    EXPECT_FALSE(window->btnMute()->isHidden());

    // One sound or one spoken description for each reminder added, in the order they were added.
    const QStringList added{"Water the plants", "Take the pills", "Call the bank",
                            "Stand-up meeting", "Stretch",        "Leave for the train"};
    // Spoken only when both Sound and Speak are on. The earlier mute does not change the expected
    // output for reminders added by this pass.
    EXPECT_EQ(env.speaker.spoken, prefs.sound && prefs.speak ? added : QStringList());
    // Sounds only when Sound is on and Speak is off; otherwise none. ASSERT stops the test before
    // the per-play checks if the count is wrong.
    ASSERT_EQ(env.sound.plays.size(), prefs.sound && !prefs.speak ? std::size_t(added.size()) : 0u);
    for (const auto& play : env.sound.plays) {
        EXPECT_EQ(play.file, soundFile(QStringLiteral("Glass")));
        EXPECT_EQ(play.volume, 70);
    }
    // Only the reminders added by this pass that carry a URL or file, in ringing order. The hourly
    // reminder's address belonged to the 8:00 pass and was cleared with the fakes.
    const QStringList opened{"https://example.org/bank", "/home/me/agenda.txt", "https://example.org/train"};
    EXPECT_EQ(env.launcher.opened, prefs.launch ? opened : QStringList());
}

// Each pass reads the preferences afresh: a hand edit of the file between two passes counts at the next.
TEST_P(CatchUpAlertsTest, APreferenceChangedBetweenPassesCountsAtTheNext) {
    // Two reminders one minute apart, so each pass rings exactly one.
    insert(KindOnce, "05-03-2011", "09:00AM", "First", "https://example.org/first");
    insert(KindOnce, "05-03-2011", "09:01AM", "Second", "https://example.org/second");
    MyTimer timer(app.DB(), mainWindow);
    timer.stop();
    env.clock.set(Date::fromFields(2011, 3, 5, 9, 0, 1));
    timer.Event_Action();
    ASSERT_NE(ReminderWindow::existing(), nullptr);
    // The first pass's sound, speech or launch is discarded; only the second pass's output is
    // compared.
    clearFakes();

    // Inverted from the case's setting, so the change shows whichever value SetUp wrote.
    const bool launch = !GetParam().launch;
    // The file is written directly rather than through PutPref. Sound is on, speech is off and the
    // sound is now Tink, so every case must switch to one Tink play.
    ASSERT_TRUE(testing_support::writeFile(SupPrefs::PrefFileName(),
                                           "AlertOnStart=False\nShowNotes=True\nSound=True\nSpeak=False\n"
                                           "SoundName=Tink\nVolume=70\nLaunch=" +
                                               trueOrFalse(launch).toLatin1() + "\n"));
    env.clock.set(Date::fromFields(2011, 3, 5, 9, 1, 1));
    timer.Event_Action();
    // The second reminder joins the first in the still-open window: two rows.
    EXPECT_EQ(ReminderWindow::existing()->rowCount(), 2);
    ASSERT_EQ(env.sound.plays.size(), 1u);
    // Tink, not the Glass that SetUp chose: the edited file was read by this pass.
    EXPECT_EQ(env.sound.plays[0].file, soundFile(QStringLiteral("Tink")));
    EXPECT_TRUE(env.speaker.spoken.isEmpty());
    EXPECT_EQ(env.launcher.opened, launch ? QStringList{"https://example.org/second"} : QStringList());
}

// googletest accepts only letters, digits and underscores in test names, so the generator uses
// each case's plain name.
INSTANTIATE_TEST_SUITE_P(Preferences, CatchUpAlertsTest, ::testing::ValuesIn(kPrefCases),
                         [](const ::testing::TestParamInfo<PrefCase>& info) { return std::string(info.param.name); });

} // namespace
