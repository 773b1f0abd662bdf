// The question window: neither button is the default nor the cancel button, so Return and Escape do nothing.
#include "common/AskWindow.h"

#include "common/Pictures.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

AskWindow::AskWindow(QWidget* parent) : MessageWindowFrame(Frame::Sheet, 387, 114, parent) {
    m_btnYes = addButton(QStringLiteral("btnYes"), QStringLiteral("Yes"), 195, 74);
    m_stMsg = addMessageLabel(48);
    m_canvas1 = addCanvas();
    m_canvas1->setPixmap(help_48());
    m_btnNo = addButton(QStringLiteral("btnNo"), QStringLiteral("No"), 287, 74);
    setTabOrder(m_btnYes, m_btnNo);
    connect(m_btnYes, &QPushButton::clicked, this, &AskWindow::btnYes_Action);
    connect(m_btnNo, &QPushButton::clicked, this, &AskWindow::btnNo_Action);
}

void AskWindow::btnYes_Action() {
    done(Accepted);
}

void AskWindow::btnNo_Action() {
    done(Rejected);
}
