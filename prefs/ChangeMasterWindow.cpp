// Setting or changing the master password: the checks, then the key change on the open connection.
#include "prefs/ChangeMasterWindow.h"

#include "common/OpenInstance.h"
#include "common/Pictures.h"
#include "platform/Database.h"
#include "prefs/MasterPasswordChecks.h"

#include <QLineEdit>
#include <QPixmap>

namespace {
// The dialog that is up, so that a second opening raises it instead of stacking another.
OpenInstance<ChangeMasterWindow> g_open;
} // namespace

ChangeMasterWindow::ChangeMasterWindow(platform::Database& db, platform::MessagePresenter& messages, QWidget* parent)
    : MasterPasswordDialog(db, messages, parent) {
    setObjectName(QStringLiteral("ChangeMasterWindow"));
    setFixedSize(design().size(377, 272));

    addButtons(QRect(185, 232, 80, 26), QRect(277, 232, 80, 26), QStringLiteral("Reveal the passwords"),
               QRect(20, 211, 193, 20));
    m_edCurrent = addPasswordField("edCurrent", QRect(80, 66, 277, 24));
    addHeading(QStringLiteral("Change master password."), 277, padlock_48());
    m_edNew = addPasswordField("edNew", QRect(80, 118, 277, 24));
    addLabel("StaticText3", QStringLiteral("New password:"), QRect(80, 93, 277, 20));
    addLabel("StaticText4", QStringLiteral("Current password (leave blank if none):"), QRect(80, 42, 277, 20));
    m_edRepeat = addPasswordField("edRepeat", QRect(80, 177, 277, 24));
    addLabel("StaticText5", QStringLiteral("Repeat the new password:"), QRect(80, 152, 277, 20));
    setFields({m_edCurrent, m_edNew, m_edRepeat});

    // Event_Open
    m_edCurrent->setFocus();
}

void ChangeMasterWindow::showFor(platform::Database& db, platform::MessagePresenter& messages, QWidget* parent) {
    showOnce(g_open, db, messages, parent);
}

void ChangeMasterWindow::btnOk_Action() {
    platform::Database& db = database();
    const auto verdict =
        MasterPasswordChecks::checkChange(m_edCurrent->text(), m_edNew->text(), m_edRepeat->text(), db.EncryptionKey());
    if (!passes(verdict, m_edCurrent, m_edNew, m_edRepeat))
        return;
    // One step that either changes the file and the key together or leaves both as they were.
    finish(db.Encrypt(m_edNew->text().trimmed()));
}
