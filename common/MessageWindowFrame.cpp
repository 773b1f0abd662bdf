// Window settings and controls common to the message and question windows.
#include "common/MessageWindowFrame.h"

#include "common/KeepUnminimised.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kLayoutButtonHeight = 20;
} // namespace

MessageWindowFrame::MessageWindowFrame(Frame frame, int width, int height, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    // A sheet without a parent has no window to belong to, so it blocks the whole application like
    // the movable modal frame.
    setWindowModality(frame == Frame::Sheet && parent ? Qt::WindowModal : Qt::ApplicationModal);
    // The design size scaled by m_design, fixed so that the window never resizes with its message.
    setFixedSize(m_design.size(width, height));
    setSizeGripEnabled(false);
    KeepUnminimised::install(this);
    // Centred on the primary screen's free area; with no screen the window stays where Qt places
    // it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setWindowTitle(QStringLiteral("Quillbrooke Omvira"));
}

void MessageWindowFrame::reject() {}

void MessageWindowFrame::closeEvent(QCloseEvent* event) {
    // The buttons close the window without reaching here, so a visible window is being closed from outside.
    if (isVisible())
        closedByWindowManager();
    QDialog::closeEvent(event);
}

QPushButton* MessageWindowFrame::addButton(const QString& objectName, const QString& text, int left, int top) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(objectName);
    // Not auto-default, so moving focus to this button does not make Return press it; only a
    // button made default answers Return.
    button->setAutoDefault(false);
    // With a 26-pixel button on a 20-pixel design line, top moves up by 3, so the button stays
    // centred on that line.
    m_design.place(button, left, top - (kButtonHeight - kLayoutButtonHeight) / 2, kButtonWidth, kButtonHeight);
    return button;
}

QLabel* MessageWindowFrame::addCanvas() {
    auto* canvas = new QLabel(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    m_design.place(canvas, 20, 14, 48, 48);
    canvas->setAlignment(Qt::AlignCenter);
    canvas->setFocusPolicy(Qt::NoFocus);
    return canvas;
}

QLabel* MessageWindowFrame::addMessageLabel(int height) {
    auto* label = new QLabel(QStringLiteral("Message"), this);
    label->setObjectName(QStringLiteral("stMsg"));
    m_design.place(label, 80, 14, 287, height);
    // Plain text, so a message holding markup characters is shown exactly as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}
