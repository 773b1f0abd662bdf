// Opening things: what a URL-or-file text opens, and the user manual.
#include "common/GlobalsHelp.h"
#include "common/SupShell.h"
#include "platform/DesktopLauncher.h"
#include "platform/Folders.h"
#include "support/Fakes.h"
#include "support/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A small file that starts as a PDF does.
bool touch(const QString& path) {
    return testing_support::writeFile(path, "%PDF-1.4\n");
}

TEST(LaunchTarget, FilesAndUrls) {
    QTemporaryDir dir;
    const QString file = dir.filePath("notes.pdf");
    const QString oddFile = dir.filePath("a b#c?.txt");
    ASSERT_TRUE(touch(file));
    ASSERT_TRUE(touch(oddFile));

    struct Case {
        const char* name;
        QString text;
        QString url; // empty: nothing to open
        QString localFile;
    };
    const Case cases[] = {
        {"existing absolute file", file, QUrl::fromLocalFile(file).toString(), file},
        {"blanks around it", "  " + file + "\t", QUrl::fromLocalFile(file).toString(), file},
        {"odd characters stay a file", oddFile, QUrl::fromLocalFile(oddFile).toString(), oddFile},
        {"existing folder", dir.path(), QUrl::fromLocalFile(dir.path()).toString(), dir.path()},
        {"web address", "https://example.org/a?b=1", "https://example.org/a?b=1", {}},
        {"bare host", "example.org", "http://example.org", {}},
        {"relative path that is no file", "docs/readme.txt", "http://docs/readme.txt", {}},
        {"mail address", "mailto:someone@example.org", "mailto:someone@example.org", {}},
        {"empty", "", {}, {}},
        {"blank", "   ", {}, {}},
        {"absolute path that does not exist", dir.filePath("gone.pdf"),
         QUrl::fromLocalFile(dir.filePath("gone.pdf")).toString(), dir.filePath("gone.pdf")},
        {"file URL that does not exist", "file:///no/such/file.pdf", "file:///no/such/file.pdf", "/no/such/file.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QUrl target = platform::launchTarget(c.text);
        if (c.url.isEmpty()) {
            EXPECT_FALSE(target.isValid()) << target.toString().toStdString();
            continue;
        }
        ASSERT_TRUE(target.isValid());
        EXPECT_EQ(target.toString(), c.url);
        EXPECT_EQ(target.isLocalFile(), !c.localFile.isEmpty());
        if (!c.localFile.isEmpty()) {
            EXPECT_EQ(target.toLocalFile(), c.localFile);
        }
    }
}

TEST(DesktopLauncher, NothingToOpenIsRefusedWithoutLaunching) {
    platform::DesktopLauncher launcher;
    EXPECT_FALSE(launcher.open(""));
    EXPECT_FALSE(launcher.open(" \t "));
    EXPECT_FALSE(launcher.open("/no/such/manual.pdf"));
}

// A desktop without a browser refuses every web address, and finding that out costs a search of the
// whole PATH for each one: a catch-up that rings thousands of reminders must not pay it thousands of
// times. Within one run of the code that asks, a kind of address the desktop refused is not handed
// over again; other kinds still are, a success is never held back, and the next run asks afresh.
TEST(DesktopLauncher, AKindTheDesktopRefusedIsNotAskedAgainInTheSameRun) {
    QStringList asked;
    bool accept = false;
    platform::DesktopLauncher launcher([&](const QUrl& url) {
        asked << url.toString();
        return accept;
    });
    QTemporaryDir dir;
    const QString file = dir.filePath("notes.pdf");
    ASSERT_TRUE(touch(file));

    EXPECT_FALSE(launcher.open("https://example.org/1"));
    EXPECT_FALSE(launcher.open("https://example.org/2"));
    EXPECT_FALSE(launcher.open("https://example.org/3"));
    EXPECT_FALSE(launcher.open(file)); // another kind: asked
    EXPECT_FALSE(launcher.open(file));
    EXPECT_EQ(asked.join(' ').toStdString(),
              "https://example.org/1 " + QUrl::fromLocalFile(file).toString().toStdString());

    // The next run (once the event loop has turned) asks again, and what is accepted is always handed over.
    QCoreApplication::processEvents();
    asked.clear();
    accept = true;
    EXPECT_TRUE(launcher.open("https://example.org/4"));
    EXPECT_TRUE(launcher.open("https://example.org/5"));
    EXPECT_EQ(asked.join(' ').toStdString(), "https://example.org/4 https://example.org/5");
}

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setResourcesFolder(dir.path()); }
    void TearDown() override { platform::setResourcesFolder(QString()); }
    QString manual() const { return dir.filePath("help.pdf"); }

    QTemporaryDir dir;
    testing_support::FakeEnvironment env;
};

TEST_F(HelpTest, OpenWithPreviewHandsOnExistingFilesOnly) {
    ASSERT_TRUE(touch(manual()));
    EXPECT_TRUE(SupShell::OpenWithPreview(manual()));
    env.launcher.result = false;
    EXPECT_FALSE(SupShell::OpenWithPreview(manual()));
    EXPECT_FALSE(SupShell::OpenWithPreview(dir.filePath("missing.pdf")));
    EXPECT_FALSE(SupShell::OpenWithPreview(dir.path()));
    EXPECT_FALSE(SupShell::OpenWithPreview(QString()));
    EXPECT_EQ(env.launcher.opened, (QStringList{manual(), manual()}));
}

TEST_F(HelpTest, DoHelpOpensOrSaysWhy) {
    struct Case {
        const char* name;
        bool manualThere;
        bool launcherOpens;
        bool resourcesThere;
        QString message; // empty: none
    };
    const Case cases[] = {
        {"opens", true, true, true, {}},
        {"missing manual", false, true, true, "User manual was not found, it is missing."},
        {"missing Resources folder", false, true, false, "User manual was not found, it is missing."},
        {"viewer refuses", true, false, true, "Unable to open the user manual."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(manual());
        if (c.manualThere) {
            ASSERT_TRUE(touch(manual()));
        }
        platform::setResourcesFolder(c.resourcesThere ? dir.path() : dir.filePath("nowhere"));
        env.launcher.result = c.launcherOpens;
        env.launcher.opened.clear();
        env.messages.shown.clear();

        Globals::DoHelp();

        EXPECT_EQ(env.launcher.opened, c.manualThere ? QStringList{manual()} : QStringList{});
        if (c.message.isEmpty()) {
            EXPECT_TRUE(env.messages.shown.empty());
        } else {
            ASSERT_EQ(env.messages.shown.size(), 1u);
            EXPECT_EQ(env.messages.shown[0].text, c.message);
            EXPECT_TRUE(env.messages.shown[0].alert);
            EXPECT_EQ(env.messages.shown[0].frame, platform::MessagePresenter::Frame::MovableModal);
        }
    }
}

} // namespace
