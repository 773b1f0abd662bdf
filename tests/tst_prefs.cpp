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
#include <sys/wait.h>
#include <unistd.h>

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

// A rewrite changes the bytes of the one line it stores and no others: foreign line ends,
// bytes that are no UTF-8 and a last line without an end stay exactly as they were.
TEST_F(PrefsTest, RewriteKeepsEveryOtherLineByteForByte) {
    struct Case {
        const char* name;
        QByteArray before;
        const char* key;
        const char* value;
        QByteArray after;
    };
    const Case cases[] = {
        {"CRLF and bad UTF-8", QByteArray("A=\xff\xfe\r\nB=2\r\nC=caf\xc3\xa9\n"), "B", "3",
         QByteArray("A=\xff\xfe\r\nB=3\r\nC=caf\xc3\xa9\n")},
        {"bad UTF-8 in a key", QByteArray("\xc3(=1\nB=2\n"), "B", "3", QByteArray("\xc3(=1\nB=3\n")},
        {"NUL and lone CR", QByteArray("A=x\ry\0z\nB=2\n", 13), "B", "3", QByteArray("A=x\ry\0z\nB=3\n", 13)},
        {"last line without an end", "A=1\nB=2", "B", "3", "A=1\nB=3"},
        {"append after a line without an end", "A=1\nB=2", "C", "3", "A=1\nB=2\nC=3\n"},
        {"append to a CRLF file", "A=1\r\nB=2", "C", "3", "A=1\r\nB=2\r\nC=3\r\n"},
        {"blank lines", "\n\r\nA=1\n\n", "A", "2", "\n\r\nA=2\n\n"},
    };
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeRaw(c.before);
        QFile::setPermissions(path(), permissions);
        const auto kept = QFile::permissions(path());
        SupPrefs::PutPref(c.key, c.value);
        EXPECT_EQ(readRaw(), c.after);
        EXPECT_EQ(QFile::permissions(path()), kept);
        EXPECT_EQ(SupPrefs::GetPref(c.key), c.value);
    }
    writeRaw("A=1\r\n");
    EXPECT_EQ(SupPrefs::GetPref("A"), "1"); // the line end is no part of the value
}

// What stands at the path may be no file at all: a FIFO (where reading would wait for a writer
// for ever) or a folder. It reads as no value, is never replaced, and nothing waits on it.
TEST_F(PrefsTest, SomethingThatIsNoFileReadsAsNothingAndStays) {
    const std::pair<const char*, std::function<bool(const QString&)>> cases[] = {
        {"FIFO", testing_support::makeFifo},
        {"folder", [](const QString& p) { return QDir().mkpath(p); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        QDir(env.quillbrookeFolder()).removeRecursively();
        ASSERT_TRUE(make(path()));
        const QFileInfo before(path());
        bool fileNamed = true;
        EXPECT_TRUE(testing_support::finishesWithoutWaitingOn(path(), [&] {
            fileNamed = !SupPrefs::PrefFileName().isEmpty();
            for (const auto& [key, value] : SupPrefs::firstRunDefaults(QStringLiteral("/tmp/")))
                SupPrefs::PutPref(key, value);
            EXPECT_EQ(SupPrefs::GetPref("ShowOnStart"), QString());
            EXPECT_EQ(SupPrefs::snoozeMins(), 5);
        }));
        EXPECT_FALSE(fileNamed);
        const QFileInfo after(path());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_FALSE(after.isFile());
        EXPECT_EQ(QDir(env.quillbrookeFolder()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{kExe + ".prefs"});
    }
}

// The temporary files of writes killed in the middle are removed; files of the user's that
// merely look alike stay.
TEST_F(PrefsTest, LeftoversOfKilledWritesAreRemoved) {
    writeRaw("X=1\n");
    const QDir folder(env.quillbrookeFolder());
    const QStringList ours = {kExe + ".prefs.saving-AbCdEf", kExe + ".prefs.saving-zzzzzz"};
    const QStringList theirs = {kExe + ".prefs.backup", kExe + ".prefs.saving-AbCdE", kExe + ".prefs.saving-AbC1Ef",
                                "other.prefs.saving-AbCdEf", kExe + ".prefs.saving-AbCdEfG"};
    for (const QString& name : ours + theirs)
        ASSERT_TRUE(testing_support::writeFile(folder.filePath(name), "X=2\n"));
    SupPrefs::removeLeftovers();
    QStringList expected = theirs;
    expected << kExe + ".prefs";
    expected.sort();
    EXPECT_EQ(folder.entryList(QDir::Files), expected);
    EXPECT_EQ(readRaw(), "X=1\n");

    // A real leftover: a write killed in the middle. Past the file size limit the system
    // kills a process with SIGXFSZ, here while it writes the temporary file.
    for (const QString& name : theirs)
        QFile::remove(folder.filePath(name));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit small{16, 16};
        setrlimit(RLIMIT_FSIZE, &small);
        SupPrefs::PutPref("Big", QString(1000, QLatin1Char('v')));
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    SupPrefs::removeLeftovers();
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{kExe + ".prefs"});
    EXPECT_EQ(readRaw(), "X=1\n");
}

TEST_F(PrefsTest, NothingIsCached) {
    SupPrefs::PutPref("W", "460");
    EXPECT_EQ(SupPrefs::GetPref("W"), "460");
    writeRaw("W=500\n");
    EXPECT_EQ(SupPrefs::GetPref("W"), "500");
    SupPrefs::PutPref("H", "240");
    EXPECT_EQ(readRaw(), "W=500\nH=240\n");
}

// The reads of one run (a due pass) share one reading of the file; our own write counts at once, and nothing is
// kept past the run.
TEST_F(PrefsTest, ReadOnceReadsTheFileOnceUntilAWrite) {
    writeRaw("Sound=True\nVolume=70\n");
    {
        const SupPrefs::ReadOnce run;
        const int reads = SupPrefs::fileReads();
        EXPECT_TRUE(SupPrefs::isTrue("Sound"));
        EXPECT_EQ(SupPrefs::volume(), 70);
        writeRaw("Sound=False\nVolume=20\n"); // another program's change in the middle of the run
        {
            const SupPrefs::ReadOnce nested;
            EXPECT_TRUE(SupPrefs::isTrue("Sound"));
        }
        EXPECT_EQ(SupPrefs::volume(), 70);
        EXPECT_EQ(SupPrefs::fileReads() - reads, 1);

        SupPrefs::PutPref("SoundName", "Tink");
        EXPECT_EQ(SupPrefs::GetPref("SoundName"), "Tink");
        EXPECT_FALSE(SupPrefs::isTrue("Sound"));
        EXPECT_EQ(SupPrefs::volume(), 20);
        EXPECT_EQ(SupPrefs::fileReads() - reads, 2);
    }
    writeRaw("Sound=True\n");
    EXPECT_TRUE(SupPrefs::isTrue("Sound"));
    writeRaw("Sound=False\n");
    EXPECT_FALSE(SupPrefs::isTrue("Sound"));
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
