// Clicking a button for Return in a field.
#include "common/ReturnPushes.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>

// Parented to the field, so the watcher is deleted along with it.
ReturnPushes::ReturnPushes(QWidget* field, QAbstractButton* button) : QObject(field), m_button(button) {
    field->installEventFilter(this);
}

void ReturnPushes::install(QWidget* field, QAbstractButton* button) {
    new ReturnPushes(field, button);
}

bool ReturnPushes::eventFilter(QObject* watched, QEvent* event) {
    // A deleted button leaves m_button null, and Return then clicks nothing.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return && m_button)
        m_button->click();
    // The base result, false, passes the key on to the field after the click.
    return QObject::eventFilter(watched, event);
}
