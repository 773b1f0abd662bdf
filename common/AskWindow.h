// The Yes/No question window, framed as a sheet (Globals::AskUser). exec() gives Accepted for Yes.
#pragma once

#include "common/MessageWindowFrame.h"

class AskWindow final : public MessageWindowFrame {
    Q_OBJECT

public:
    explicit AskWindow(QWidget* parent = nullptr);

    QPushButton* btnYes() const { return m_btnYes; }
    QLabel* stMsg() const { return m_stMsg; }
    QLabel* Canvas1() const { return m_canvas1; }
    QPushButton* btnNo() const { return m_btnNo; }

protected:
    void closedByWindowManager() override { btnNo_Action(); }

private:
    void btnYes_Action();
    void btnNo_Action();

    QPushButton* m_btnYes;
    QLabel* m_stMsg;
    QLabel* m_canvas1;
    QPushButton* m_btnNo;
};
