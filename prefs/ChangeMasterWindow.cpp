// Setting or changing the master password: the checks, then the key change on the open connection.
#include "prefs/ChangeMasterWindow.h"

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
OpenInstance<ChangeMasterWindow> g_open;
} // namespace

ChangeMasterWindow::ChangeMasterWindow(platform::Database& db, platform::MessagePresenter& messages, QWidget* parent)
    : MasterPasswordDialog(db, messages, parent) {
    setObjectName(QStringLiteral("ChangeMasterWindow"));
    setFixedSize(377, 272);

    addButtons(QRect(185, 232, 80, 26), QRect(277, 232, 80, 26), QStringLiteral("Reveal the passwords"),
               QRect(20, 211, 193, 20));
    m_edCurrent = addPasswordField("edCurrent", QRect(80, 66, 277, 24));
    QLabel* heading = addLabel("StaticText1", QStringLiteral("Change master password."), QRect(80, 14, 277, 18));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* canvas = new QLabel(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setGeometry(20, 14, 48, 48);
    m_edNew = addPasswordField("edNew", QRect(80, 118, 277, 24));
    addLabel("StaticText3", QStringLiteral("New password:"), QRect(80, 93, 277, 20));
    addLabel("StaticText4", QStringLiteral("Current password (leave blank if none):"), QRect(80, 42, 277, 20));
    m_edRepeat = addPasswordField("edRepeat", QRect(80, 177, 277, 24));
    addLabel("StaticText5", QStringLiteral("Repeat the new password:"), QRect(80, 152, 277, 20));
    setFields({m_edCurrent, m_edNew, m_edRepeat});

    setTabOrder(m_edCurrent, m_edNew);
    setTabOrder(m_edNew, m_edRepeat);
    setTabOrder(m_edRepeat, btnOk());
    setTabOrder(btnOk(), btnCancel());
    setTabOrder(btnCancel(), cbShow());
    connect(m_edRepeat, &QLineEdit::returnPressed, btnOk(), &QPushButton::click);

    // Event_Open
    canvas->setPixmap(padlock_48());
    m_edCurrent->setFocus();
}

void ChangeMasterWindow::showFor(platform::Database& db, platform::MessagePresenter& messages, QWidget* parent) {
    if (ChangeMasterWindow* open = g_open.get()) {
        open->raise();
        open->activateWindow();
        return;
    }
    ChangeMasterWindow window(db, messages, parent);
    g_open.set(&window);
    window.exec();
}

void ChangeMasterWindow::btnOk_Action() {
    using MasterPasswordChecks::Field;
    platform::Database& db = database();
    const QString key = db.EncryptionKey();
    const auto verdict =
        MasterPasswordChecks::checkChange(m_edCurrent->text(), m_edNew->text(), m_edRepeat->text(), key);
    if (!verdict.proceed) {
        if (verdict.message.isEmpty())
            return;
        notify(verdict.message);
        QLineEdit* field = verdict.focus == Field::Current  ? m_edCurrent
                           : verdict.focus == Field::New    ? m_edNew
                           : verdict.focus == Field::Repeat ? m_edRepeat
                                                            : nullptr;
        if (field)
            field->setFocus();
        return;
    }
    // One step that either changes the file and the key together or leaves both as they were.
    if (!db.Encrypt(m_edNew->text().trimmed()))
        reportDatabaseError();
    accept();
}
