// Removing the master password: the check, then the decryption of the open connection's file.
#include "prefs/RemoveMasterWindow.h"

#include "common/OpenInstance.h"
#include "common/Pictures.h"
#include "platform/Database.h"
#include "prefs/MasterPasswordChecks.h"

#include <QLineEdit>
#include <QPixmap>

namespace {
// The dialog that is up, so that a second opening raises it instead of stacking another.
OpenInstance<RemoveMasterWindow> g_open;
} // namespace

RemoveMasterWindow::RemoveMasterWindow(platform::Database& db, platform::MessagePresenter& messages, QWidget* parent)
    : MasterPasswordDialog(db, messages, parent) {
    setObjectName(QStringLiteral("RemoveMasterWindow"));
    setFixedSize(design().size(338, 172));

    addButtons(QRect(146, 132, 80, 26), QRect(238, 132, 80, 26), QStringLiteral("Reveal the password"),
               QRect(20, 100, 157, 20));
    m_edCurrent = addPasswordField("edCurrent", QRect(80, 66, 238, 24));
    addHeading(QStringLiteral("Remove master password."), 238, unlock_48());
    addLabel("StaticText2", QStringLiteral("Current password:"), QRect(80, 42, 238, 20));
    setFields({m_edCurrent});

    // Event_Open
    m_edCurrent->setFocus();
}

void RemoveMasterWindow::showFor(platform::Database& db, platform::MessagePresenter& messages, QWidget* parent) {
    showOnce(g_open, db, messages, parent);
}

void RemoveMasterWindow::btnOk_Action() {
    platform::Database& db = database();
    if (!passes(MasterPasswordChecks::checkRemove(m_edCurrent->text(), db.EncryptionKey())))
        return;
    // On failure the file and the key stay as they were: the old password still opens it.
    finish(db.Decrypt());
}
