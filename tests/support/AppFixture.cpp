// The fixture of the window tests.
#include "support/AppFixture.h"

#include "alerts/ReminderWindow.h"
#include "common/GlobalsState.h"
#include "common/SupPrefs.h"
#include "listwindow/MainWindow.h"
#include "support/Widgets.h"

#include <QFile>

namespace testing_support {

namespace {

// Resets the globals the windows share: no reminder on display, and both the input and the edited
// record numbers set to -1.
void clearGlobals() {
    Globals::DisplayingReminder = false;
    Globals::InputRecNo = -1;
    Globals::EditingRec = -1;
}

} // namespace

// Points the fake services' connection at this test's fresh database. ASSERT_TRUE fails the test
// and leaves SetUp at once when it cannot connect.
void AppFixture::SetUp() {
    app.DB().setFilePath(tdb.path());
    ASSERT_TRUE(app.DB().connect());
    ListWindowLink::install(&mainWindow);
    clearGlobals();
}

// The windows are destroyed while the link is still installed, and it is removed only after they
// are gone.
void AppFixture::TearDown() {
    ReminderWindow::destroyInstance();
    MainWindow::destroyInstance();
    flushDeletes();
    ListWindowLink::install(nullptr);
    clearGlobals();
}

void AppFixture::removePreferences() {
    const QString file = SupPrefs::PrefFileName();
    // Nothing is removed when the preferences file name is empty.
    if (!file.isEmpty())
        QFile::remove(file);
}

} // namespace testing_support
