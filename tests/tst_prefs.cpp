// The preferences file: first run, replace and append, hand-edited lines, file name and failures.
#include "common/SupPrefs.h"
#include "platform/Folders.h"
#include "support/Fakes.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

const QString kExe = QStringLiteral("quillbrooke-omvira");

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setExecutableName(kExe); }
    void TearDown() override { platform::setExecutableName(QString()); }

    QString path() const { return QDir(env.quillbrookeFolder()).filePath(kExe + ".prefs"); }

    void writeRaw(const QByteArray& bytes) { ASSERT_TRUE(testing_support::writeFile(path(), bytes)); }
    QByteArray readRaw() const {
        return QFileInfo::exists(path()) ? testing_support::readFile(path()) : QByteArray("<missing>");
    }

    testing_support::FakeEnvironment env;
};

} // namespace

TEST_F(PrefsTest, NoFileYet) {
    EXPECT_FALSE(QFileInfo::exists(env.quillbrookeFolder()));
    EXPECT_EQ(SupPrefs::PrefFileName(), QString());
    EXPECT_TRUE(QFileInfo(env.quillbrookeFolder()).isDir()); // the call creates the folder
    EXPECT_EQ(SupPrefs::GetPref("ShowOnStart"), QString());
    EXPECT_FALSE(SupPrefs::isTrue("ShowOnStart"));
    EXPECT_EQ(SupPrefs::snoozeMins(), 5);
    EXPECT_EQ(SupPrefs::volume(), 0); // a missing Volume reads as 0, inside its range
    EXPECT_FALSE(QFileInfo::exists(path()));
}

TEST_F(PrefsTest, FirstRunWritesTheSixteenDefaultsInOrder) {
    const QString location = QDir(env.home()).filePath(".config/Quillbrooke") + "/";
    const auto defaults = SupPrefs::firstRunDefaults(location);
    ASSERT_EQ(defaults.size(), 16);
    for (const auto& [key, value] : defaults)
        SupPrefs::PutPref(key, value);

    const QByteArray expected = "X=-1\nY=-1\nW=460\nH=240\nShowOnStart=True\nAlertOnStart=True\n"
                                "AddToLogInItems=False\nLocation=" +
                                location.toUtf8() +
                                "\nConfirmDelete=True\nSnoozeMins=5\nSound=False\nSoundName=Tink\n"
                                "Volume=50\nSpeak=False\nShowNotes=True\nLaunch=True\n";
    EXPECT_EQ(readRaw(), expected);
    EXPECT_EQ(SupPrefs::PrefFileName(), QFileInfo(path()).absoluteFilePath());
    for (const auto& [key, value] : defaults)
        EXPECT_EQ(SupPrefs::GetPref(key), value) << key.toStdString();
    EXPECT_EQ(SupPrefs::intPref("X"), -1);
    EXPECT_EQ(SupPrefs::intPref("W"), 460);
    EXPECT_TRUE(SupPrefs::isTrue("ShowOnStart"));
    EXPECT_FALSE(SupPrefs::isTrue("Sound"));
    EXPECT_EQ(SupPrefs::snoozeMins(), 5);
    EXPECT_EQ(SupPrefs::volume(), 50);
}

TEST_F(PrefsTest, ReplaceKeepsOrderAndAppendGoesToTheEnd) {
    writeRaw("A=1\nB=2\nC=3\n");
    SupPrefs::PutPref("B", "9");
    EXPECT_EQ(readRaw(), "A=1\nB=9\nC=3\n");
    SupPrefs::PutPref("D", "4");
    EXPECT_EQ(readRaw(), "A=1\nB=9\nC=3\nD=4\n");
    SupPrefs::PutPref("D", "4"); // storing the same again changes nothing
    EXPECT_EQ(readRaw(), "A=1\nB=9\nC=3\nD=4\n");
    SupPrefs::PutPref("SoundName", ""); // an empty value is a key and "=" alone
    EXPECT_EQ(readRaw(), "A=1\nB=9\nC=3\nD=4\nSoundName=\n");
    EXPECT_EQ(SupPrefs::GetPref("SoundName"), QString());
    EXPECT_EQ(SupPrefs::GetPref("B"), "9");
}

TEST_F(PrefsTest, FirstOfTwoLinesCountsForReadAndWrite) {
    writeRaw("X=1\nY=2\nX=3\n");
    EXPECT_EQ(SupPrefs::GetPref("X"), "1");
    SupPrefs::PutPref("X", "5");
    EXPECT_EQ(readRaw(), "X=5\nY=2\nX=3\n");
    EXPECT_EQ(SupPrefs::GetPref("X"), "5");
}

// Keys compare without regard to case: a hand-edited key in other letters is the same setting,
// and storing it changes only the value of that line, which keeps its own spelling.
TEST_F(PrefsTest, KeysCompareWithoutCase) {
    writeRaw("A=1\nconfirmdelete=true\nVOLUME\n");
    EXPECT_EQ(SupPrefs::GetPref("a"), "1");
    EXPECT_EQ(SupPrefs::GetPref("A"), "1");
    EXPECT_TRUE(SupPrefs::isTrue("ConfirmDelete"));
    SupPrefs::PutPref("a", "2");
    SupPrefs::PutPref("ConfirmDelete", "False");
    SupPrefs::PutPref("Volume", "70");
    EXPECT_EQ(readRaw(), "A=2\nconfirmdelete=False\nVOLUME=70\n");
    EXPECT_FALSE(SupPrefs::isTrue("ConfirmDelete"));
    EXPECT_EQ(SupPrefs::volume(), 70);
}

TEST_F(PrefsTest, ValueHoldingEqualsRoundTripsWhole) {
    const QString location = "/home/u/data=2024/a=b/";
    SupPrefs::PutPref("Location", location);
    SupPrefs::PutPref("Sound", "True");
    SupPrefs::PutPref("Location", location); // rewrite keeps the whole value
    EXPECT_EQ(SupPrefs::GetPref("Location"), location);
    EXPECT_EQ(readRaw(), "Location=" + location.toUtf8() + "\nSound=True\n");
}

TEST_F(PrefsTest, HandEditedLinesAreKeptAndBlockNothing) {
    writeRaw("junk line\nShowOnStart=True\n\nSound = True\nVolume\n");
    EXPECT_EQ(SupPrefs::GetPref("ShowOnStart"), "True");
    EXPECT_EQ(SupPrefs::GetPref("junk line"), QString());
    EXPECT_EQ(SupPrefs::GetPref("Sound"), QString()); // nothing is trimmed: that line's key is "Sound "
    EXPECT_EQ(SupPrefs::GetPref("Sound "), " True");

    SupPrefs::PutPref("Speak", "True");
    EXPECT_EQ(readRaw(), "junk line\nShowOnStart=True\n\nSound = True\nVolume\nSpeak=True\n");
    EXPECT_TRUE(SupPrefs::isTrue("Speak"));

    // A bare line naming the key reads as empty; storing the key fills that line in, so the
    // stored value is the one read back.
    EXPECT_EQ(SupPrefs::GetPref("Volume"), QString());
    SupPrefs::PutPref("Volume", "80");
    EXPECT_EQ(readRaw(), "junk line\nShowOnStart=True\n\nSound = True\nVolume=80\nSpeak=True\n");
    EXPECT_EQ(SupPrefs::volume(), 80);
}

TEST_F(PrefsTest, EmptyFileIsNoFirstRun) {
    writeRaw("");
    EXPECT_FALSE(SupPrefs::PrefFileName().isEmpty());
    EXPECT_EQ(SupPrefs::GetPref("X"), QString());
    SupPrefs::PutPref("X", "10");
    EXPECT_EQ(readRaw(), "X=10\n");
}

TEST_F(PrefsTest, Utf8AndForeignLineEndings) {
    SupPrefs::PutPref("Location", QString::fromUtf8("/home/zoë/Réminders ✓/"));
    EXPECT_EQ(readRaw(), QByteArray("Location=/home/zo\xc3\xab/R\xc3\xa9minders \xe2\x9c\x93/\n"));
    EXPECT_EQ(SupPrefs::GetPref("Location"), QString::fromUtf8("/home/zoë/Réminders ✓/"));

    writeRaw("X=5\r\nY=6\r\n"); // edited on another system
    EXPECT_EQ(SupPrefs::GetPref("X"), "5");
    SupPrefs::PutPref("Y", "7");
    EXPECT_EQ(SupPrefs::GetPref("Y"), "7");
    EXPECT_EQ(SupPrefs::GetPref("X"), "5");
}

TEST_F(PrefsTest, NothingIsCached) {
    SupPrefs::PutPref("W", "460");
    EXPECT_EQ(SupPrefs::GetPref("W"), "460");
    writeRaw("W=500\n");
    EXPECT_EQ(SupPrefs::GetPref("W"), "500");
    SupPrefs::PutPref("H", "240");
    EXPECT_EQ(readRaw(), "W=500\nH=240\n");
}

TEST_F(PrefsTest, UnrepresentableKeysAndValuesAreNotStored) {
    writeRaw("A=1\n");
    SupPrefs::PutPref("", "x");
    SupPrefs::PutPref("B=C", "x");
    SupPrefs::PutPref("B\nShowOnStart", "x");
    SupPrefs::PutPref("Location", "/tmp/a\nShowOnStart=False");
    SupPrefs::PutPref("Location", "/tmp/a\rb");
    EXPECT_EQ(readRaw(), "A=1\n");
}

TEST_F(PrefsTest, TypedReaders) {
    struct Case {
        const char* value;
        int snooze;
        int volume;
        bool on;
    };
    const Case cases[] = {
        {"", 5, 0, false},        {"0", 5, 0, false},     {"1", 1, 1, false},      {"59", 59, 59, false},
        {"60", 5, 60, false},     {"100", 5, 100, false}, {"101", 5, 50, false},   {"-1", 5, 50, false},
        {"12min", 12, 12, false}, {"abc", 5, 0, false},   {"True", 5, 0, true},    {"true", 5, 0, true},
        {"TRUE", 5, 0, true},     {"True ", 5, 0, false}, {"Truely", 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SupPrefs::PutPref("SnoozeMins", c.value);
        SupPrefs::PutPref("Volume", c.value);
        SupPrefs::PutPref("Sound", c.value);
        EXPECT_EQ(SupPrefs::snoozeMins(), c.snooze);
        EXPECT_EQ(SupPrefs::volume(), c.volume);
        EXPECT_EQ(SupPrefs::isTrue("Sound"), c.on);
    }
}

TEST(PrefsFileName, RemovesExeAndDebugEverywhere) {
    const std::pair<const char*, const char*> cases[] = {
        {"quillbrooke-omvira", "quillbrooke-omvira.prefs"},
        {"quillbrooke-omvira.Debug", "quillbrooke-omvira.prefs"},
        {"quillbrooke-omvira.exe", "quillbrooke-omvira.prefs"},
        {"quillbrooke-omvira.EXE", "quillbrooke-omvira.prefs"},
        {"a.exe.Debug", "a.prefs"},
        {"a.Debug.b.exe.c", "a.b.c.prefs"},
        {"a.Exe", "a.Exe.prefs"},
        {"a.ex.exee", "a.exe.prefs"}, // removals run once each, in order
    };
    for (const auto& [exe, file] : cases) {
        SCOPED_TRACE(exe);
        EXPECT_EQ(SupPrefs::fileNameFor(exe), file);
    }
}

TEST_F(PrefsTest, DebugAndReleaseBuildsShareTheFile) {
    platform::setExecutableName(kExe + ".Debug");
    SupPrefs::PutPref("Sound", "True");
    EXPECT_EQ(SupPrefs::PrefFileName(), QFileInfo(path()).absoluteFilePath());
    platform::setExecutableName(kExe + ".exe");
    EXPECT_EQ(SupPrefs::GetPref("Sound"), "True");
    platform::setExecutableName(kExe);
    EXPECT_EQ(SupPrefs::GetPref("Sound"), "True");
}

TEST_F(PrefsTest, FolderThatCannotBeCreated) {
    ASSERT_TRUE(testing_support::writeFile(env.quillbrookeFolder())); // a file where the folder should be
    SupPrefs::PutPref("X", "1");
    EXPECT_EQ(SupPrefs::GetPref("X"), QString());
    EXPECT_EQ(SupPrefs::PrefFileName(), QString());
    EXPECT_TRUE(QFileInfo(env.quillbrookeFolder()).isFile());
}

TEST_F(PrefsTest, ReadOnlyFolderKeepsTheOldFile) {
    writeRaw("X=1\nY=2\n");
    const QString folder = env.quillbrookeFolder();
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(QDir(folder).filePath("probe"));
    const bool writable = probe.open(QIODevice::WriteOnly);
    if (writable) {
        probe.remove();
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    SupPrefs::PutPref("X", "9");
    EXPECT_EQ(SupPrefs::GetPref("X"), "1");
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(readRaw(), "X=1\nY=2\n");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{kExe + ".prefs"}); // no temporary left over
}

// A write that fails half-way (here: the file size limit, which holds for every user)
// leaves the old file whole and no temporary file behind.
TEST_F(PrefsTest, FailedWriteLeavesTheOldFileWhole) {
    const QByteArray before = "X=1\nY=2\nLocation=/home/u/\n";
    writeRaw(before);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    SupPrefs::PutPref("Location", "/a/much/longer/folder/than/before/");
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(readRaw(), before);
    EXPECT_EQ(QDir(env.quillbrookeFolder()).entryList(QDir::Files), QStringList{kExe + ".prefs"});
}
