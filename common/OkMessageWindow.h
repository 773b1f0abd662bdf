// A message with an OK button: the body of NotifyWindow and NotifyBoxWindow.
#pragma once

#include "common/MessageWindowFrame.h"

class OkMessageWindow : public MessageWindowFrame {
    Q_OBJECT

public:
    QPushButton* btnOk() const { return m_btnOk; }
    QLabel* stMsg() const { return m_stMsg; }
    QLabel* Canvas1() const { return m_canvas1; }

protected:
    OkMessageWindow(Frame frame, QWidget* parent);
    void closedByWindowManager() override { btnOk_Action(); }

private:
    void btnOk_Action();

    QPushButton* m_btnOk;
    QLabel* m_stMsg;
    QLabel* m_canvas1;
};
