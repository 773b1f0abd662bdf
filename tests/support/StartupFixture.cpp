// The fixture of the start-up tests.
#include "support/StartupFixture.h"

#include "common/OiSchema.h"
#include "common/SBarIcon.h"
#include "listwindow/MainWindow.h"
#include "platform/Database.h"

#include <QDir>

namespace testing_support {

void StartupFixture::SetUp() {
    // A probe that reports a tray straight away lets start-up go on without waiting for one.
    SBarIcon::setTrayProbe([] { return true; }, 0);
}

void StartupFixture::TearDown() {
    // Dropping the main window here gives the next test a fresh one; the probe is reset last,
    // undoing SetUp.
    MainWindow::destroyInstance();
    SBarIcon::resetTrayProbe();
}

QString StartupFixture::defaultDatabasePath() const {
    return QDir(env.quillbrookeFolder()).filePath(QStringLiteral("Quillbrooke Omvira.db"));
}

void StartupFixture::makeDatabase(const QString& key) {
    QDir().mkpath(env.quillbrookeFolder());
    platform::Database db(defaultDatabasePath());
    db.setEncryptionKey(key);
    // ASSERT_TRUE returns only from makeDatabase, not from the test, so a caller must check for a
    // fatal failure itself.
    ASSERT_TRUE(db.createFile());
    ASSERT_TRUE(db.execute(QString::fromLatin1(OiSchema::kCreateTable)));
    db.close();
}

} // namespace testing_support
