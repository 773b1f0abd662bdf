// The master-password prompt.
#include "app/LogInWindow.h"

#include "app/App.h"
#include "common/DesignScale.h"
#include "common/KeepUnminimised.h"
#include "common/Pictures.h"
#include "common/ReturnPushes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

LogInWindow::LogInWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("LogInWindow"));
    setWindowTitle(QStringLiteral("Quillbrooke Omvira"));
    const DesignScale scale(this);
    setFixedSize(scale.size(338, 135));
    setWindowModality(Qt::ApplicationModal);
    KeepUnminimised::install(this);

    m_btnOk = new QPushButton(QStringLiteral("OK"), this);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    scale.place(m_btnOk, 146, 95, 80, 26);
    m_btnCancel = new QPushButton(QStringLiteral("Quit"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    scale.place(m_btnCancel, 238, 95, 80, 26);
    // Neither button is default or auto-default, so Return never presses a button on its own:
    // ReturnPushes on the password field is what ties Return to OK, and keyPressEvent drops Return
    // elsewhere.
    for (auto* b : {m_btnOk, m_btnCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    m_staticText1 = new QLabel(QStringLiteral("Master password:"), this);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    scale.place(m_staticText1, 80, 12, 240, 40);
    m_staticText1->setWordWrap(true);
    m_staticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_edPassword = new QLineEdit(this);
    m_edPassword->setObjectName(QStringLiteral("edPassword"));
    scale.place(m_edPassword, 80, 56, 238, 24);
    m_edPassword->setEchoMode(QLineEdit::Password);
    // A right-click in the field goes to App::ShowEditMenu, with the click point mapped to global
    // coordinates.
    m_edPassword->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_edPassword, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { App::ShowEditMenu(m_edPassword, m_edPassword->mapToGlobal(pos)); });
    ReturnPushes::install(m_edPassword, m_btnOk);

    m_canvas1 = new QLabel(this);
    m_canvas1->setObjectName(QStringLiteral("Canvas1"));
    scale.place(m_canvas1, 20, 17, 48, 48);
    m_canvas1->setPixmap(App48());
    m_canvas1->setAlignment(Qt::AlignCenter); // the picture keeps its size in a grown place

    m_cbReveal = new QCheckBox(QStringLiteral("Reveal"), this);
    m_cbReveal->setObjectName(QStringLiteral("cbReveal"));
    scale.place(m_cbReveal, 20, 95, 110, 24);
    m_cbReveal->setToolTip(QStringLiteral("Reveal (or hide) the password"));

    setTabOrder(m_edPassword, m_btnOk);
    setTabOrder(m_btnOk, m_btnCancel);
    setTabOrder(m_btnCancel, m_cbReveal);

    connect(m_btnOk, &QPushButton::clicked, this, &LogInWindow::btnOk_Action);
    connect(m_btnCancel, &QPushButton::clicked, this, &LogInWindow::btnCancel_Action);
    connect(m_cbReveal, &QCheckBox::toggled, this, &LogInWindow::cbReveal_Action);
    m_edPassword->setFocus();
}

// exec() blocks until OK takes non-empty text, Quit is pressed, or a close arrives; m_password is
// only set by OK and is cleared by Quit, so this returns empty text unless OK accepted.
QString LogInWindow::ask(const QString& prompt) {
    LogInWindow window;
    window.StaticText1()->setText(prompt);
    window.exec();
    return window.password();
}

void LogInWindow::btnOk_Action() {
    // Trimming makes "  abc " become "abc", and a field of only spaces becomes empty, so OK then
    // does nothing and the dialog stays open.
    const QString typed = m_edPassword->text().trimmed();
    if (typed.isEmpty())
        return;
    m_password = typed;
    accept();
}

void LogInWindow::btnCancel_Action() {
    // Clearing here gives ask() its empty result for Quit, even if OK had stored text earlier.
    m_password.clear();
    reject();
}

void LogInWindow::cbReveal_Action() {
    // Checked shows the typed text; unchecked masks it again, so the field always follows the
    // box's current state.
    m_edPassword->setEchoMode(m_cbReveal->isChecked() ? QLineEdit::Normal : QLineEdit::Password);
}

void LogInWindow::keyPressEvent(QKeyEvent* event) {
    // No default or cancel button: Return and Escape outside the field do nothing.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    // Every other key, including Tab moving along the tab order set above, gets QDialog's normal
    // handling.
    QDialog::keyPressEvent(event);
}

void LogInWindow::closeEvent(QCloseEvent* event) {
    // The window has no close box, but a window manager can still send a close (Alt+F4, a
    // panel's menu). OK and Quit close the window without reaching here, so this close is the
    // user leaving the prompt: it takes the window's own way out, Quit.
    if (isVisible())
        btnCancel_Action();
    QDialog::closeEvent(event);
}
