// The frame shared by the message and question windows: fixed size, centred, titled, closed only by its buttons.
#pragma once

#include "common/DesignScale.h"

#include <QDialog>

class QLabel;
class QPushButton;

class MessageWindowFrame : public QDialog {
    Q_OBJECT

public:
    // A sheet belongs to its parent window and blocks only that window; without a parent it is shown as a
    // free modal dialog. A movable modal window blocks the whole application.
    enum class Frame { Sheet, MovableModal };

    // Escape does nothing: these windows have no cancel button, so only their own buttons answer them.
    void reject() override;

protected:
    MessageWindowFrame(Frame frame, int width, int height, QWidget* parent);

    // A close sent by the window manager (Alt+F4, a panel's menu; the windows have no close box) takes the
    // window's own way out, which each window names here: a message's OK, a question's No.
    virtual void closedByWindowManager() = 0;
    void closeEvent(QCloseEvent* event) override;

    // A push button of the usual 80 x 20 place at left, top; made a little taller for this platform's themes
    // and kept centred on the same line. Never an automatic default button.
    QPushButton* addButton(const QString& objectName, const QString& text, int left, int top);
    // The 48 x 48 picture at 20, 14.
    QLabel* addCanvas();
    // The message label at 80, 14, 287 wide: several lines, top-left, plain text.
    QLabel* addMessageLabel(int height);

private:
    // The places above are the design's, grown with the window's text.
    const DesignScale m_design{font()};
};
