// The frame shared by the message and question windows: fixed size, centred, titled, closed only by its buttons.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class MessageWindowFrame : public QDialog {
    Q_OBJECT

public:
    // A sheet belongs to its parent window and blocks only that window; without a parent it is shown as a
    // free modal dialog. A movable modal window blocks the whole application.
    enum class Frame { Sheet, MovableModal };

    // Escape and a close sent by the window manager do nothing: these windows have no cancel button and no
    // close box, so only their own buttons close them.
    void reject() override;

protected:
    MessageWindowFrame(Frame frame, int width, int height, QWidget* parent);

    // A push button of the usual 80 x 20 place at left, top; made a little taller for this platform's themes
    // and kept centred on the same line. Never an automatic default button.
    QPushButton* addButton(const QString& objectName, const QString& text, int left, int top);
    // The 48 x 48 picture at 20, 14.
    QLabel* addCanvas();
    // The message label at 80, 14, 287 wide: several lines, top-left, plain text.
    QLabel* addMessageLabel(int height);
};
