// Named pictures: loaded from the Resources folder on first success, then kept for the run.
#include "common/NamedPicture.h"
#include "common/Pictures.h"
#include "platform/Folders.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes a PNG of the given size and colour; the size tells the pictures apart.
void writePng(const QString& path, QSize size, QColor colour = Qt::red) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
}

class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        platform::setResourcesFolder(dir.path());
    }
    void TearDown() override { platform::setResourcesFolder(QString()); }
    QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }

    QTemporaryDir dir;
};

TEST_F(PicturesTest, MissingFileIsRetriedUntilItLoadsAndThenTheFirstPictureIsKept) {
    NamedPicture picture(QStringLiteral("pic.png"));
    EXPECT_TRUE(picture.picture().isNull());
    EXPECT_FALSE(picture.isLoaded());

    // A file that is not a picture gives nothing either, and is read again next time.
    ASSERT_TRUE(testing_support::writeFile(file("pic.png"), "not a picture"));
    EXPECT_TRUE(picture.picture().isNull());

    writePng(file("pic.png"), QSize(7, 5));
    const QPixmap loaded = picture.picture();
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(loaded.size(), QSize(7, 5));
    EXPECT_EQ(picture.picture().cacheKey(), loaded.cacheKey());

    // Later changes of the file are not seen during the run.
    writePng(file("pic.png"), QSize(3, 3), Qt::blue);
    EXPECT_EQ(picture.picture().cacheKey(), loaded.cacheKey());
    ASSERT_TRUE(QFile::remove(file("pic.png")));
    EXPECT_EQ(picture.picture().cacheKey(), loaded.cacheKey());
    EXPECT_EQ(picture.picture().size(), QSize(7, 5));
}

TEST_F(PicturesTest, MissingResourcesFolderGivesNoPicture) {
    writePng(file("pic.png"), QSize(4, 4));
    platform::setResourcesFolder(file("no-such-folder"));
    NamedPicture picture(QStringLiteral("pic.png"));
    EXPECT_TRUE(picture.picture().isNull());
    platform::setResourcesFolder(dir.path());
    EXPECT_FALSE(picture.picture().isNull());
}

TEST_F(PicturesTest, EachAccessorReadsItsOwnFile) {
    struct Row {
        QPixmap (*accessor)();
        const char* file;
    };
    const Row rows[] = {
        {App48, "48.png"},
        {smilie_sleeping_16, "smilie_sleeping_16.png"},
        {menubaricon, "menubaricon.png"},
        {clock_16, "clock_16.png"},
        {clock_32, "clock_32.png"},
        {clock_48, "clock_48.png"},
        {close_16, "close_16.png"},
        {alert_48, "002.png"},
        {info_48, "006.png"},
        {help_48, "035.png"},
        {padlock_48, "14.png"},
        {unlock_48, "91.png"},
        {Untitled, "121.png"},
        {Untitled1, "023.png"},
        {Untitled2, "043.png"},
        {Untitled3, "063.png"},
        {Untitled4, "072.png"},
        {Untitled5, "077.png"},
        {Untitled6, "06.png"},
        {Untitled7, "0351.png"},
    };
    // Before any file exists every accessor gives nothing (and keeps trying).
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        EXPECT_TRUE(row.accessor().isNull());
    }
    // Each file gets its own width, so a picture read from the wrong file shows.
    int width = 1;
    for (const Row& row : rows)
        writePng(file(QString::fromLatin1(row.file)), QSize(width++, 2));
    width = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const QPixmap first = row.accessor();
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(first.size(), QSize(width++, 2));
        EXPECT_EQ(row.accessor().cacheKey(), first.cacheKey());
    }
}

} // namespace
