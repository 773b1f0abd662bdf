// The controls of the OK message windows: OK is the default button, so Return presses it.
#include "common/OkMessageWindow.h"

#include <QLabel>
#include <QPushButton>

OkMessageWindow::OkMessageWindow(Frame frame, QWidget* parent) : MessageWindowFrame(frame, 387, 146, parent) {
    m_btnOk = addButton(QStringLiteral("btnOk"), QStringLiteral("OK"), 287, 106);
    m_btnOk->setDefault(true);
    m_stMsg = addMessageLabel(80);
    m_canvas1 = addCanvas();
    connect(m_btnOk, &QPushButton::clicked, this, &OkMessageWindow::btnOk_Action);
}

void OkMessageWindow::btnOk_Action() {
    accept();
}
