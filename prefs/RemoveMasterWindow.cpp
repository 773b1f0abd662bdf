// Removing the master password: the check, then the decryption of the open connection's file.
#include "prefs/RemoveMasterWindow.h"

#include "common/OpenInstance.h"
#include "common/Pictures.h"
#include "platform/Database.h"
#include "platform/MessagePresenter.h"
#include "prefs/MasterPasswordChecks.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace {
// The dialog that is up, so that a second opening raises it instead of stacking another.
OpenInstance<RemoveMasterWindow> g_open;
} // namespace

RemoveMasterWindow::RemoveMasterWindow(platform::Database& db, platform::MessagePresenter& messages, QWidget* parent)
    : MasterPasswordDialog(db, messages, parent) {
    setObjectName(QStringLiteral("RemoveMasterWindow"));
    setFixedSize(338, 172);

    addButtons(QRect(146, 132, 80, 26), QRect(238, 132, 80, 26), QStringLiteral("Reveal the password"),
               QRect(20, 100, 157, 20));
    m_edCurrent = addPasswordField("edCurrent", QRect(80, 66, 238, 24));
    QLabel* heading = addLabel("StaticText1", QStringLiteral("Remove master password."), QRect(80, 14, 238, 18));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* canvas = new QLabel(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setGeometry(20, 14, 48, 48);
    addLabel("StaticText2", QStringLiteral("Current password:"), QRect(80, 42, 238, 20));
    setFields({m_edCurrent});

    setTabOrder(m_edCurrent, btnOk());
    setTabOrder(btnOk(), btnCancel());
    setTabOrder(btnCancel(), cbShow());
    connect(m_edCurrent, &QLineEdit::returnPressed, btnOk(), &QPushButton::click);

    // Event_Open
    canvas->setPixmap(unlock_48());
    m_edCurrent->setFocus();
}

void RemoveMasterWindow::showFor(platform::Database& db, platform::MessagePresenter& messages, QWidget* parent) {
    if (RemoveMasterWindow* open = g_open.get()) {
        open->raise();
        open->activateWindow();
        return;
    }
    RemoveMasterWindow window(db, messages, parent);
    g_open.set(&window);
    window.exec();
}

void RemoveMasterWindow::btnOk_Action() {
    platform::Database& db = database();
    const QString key = db.EncryptionKey();
    const auto verdict = MasterPasswordChecks::checkRemove(m_edCurrent->text(), key);
    if (!verdict.proceed) {
        notify(verdict.message);
        return;
    }
    // On failure the file and the key stay as they were: the old password still opens it.
    if (!db.Decrypt())
        reportDatabaseError();
    accept();
}
