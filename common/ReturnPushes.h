// Return typed in a field pushes the window's action button; the keypad's Enter does not.
#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

// The editor's description, the last field of each master-password dialog, the log-in field and the alert window's
// minutes field: Return there works as a click on the button, and the field still gets the key. Only the main Return
// key counts (Qt::Key_Return); the keypad's Enter (Qt::Key_Enter) is a key of its own and pushes nothing.
class ReturnPushes : public QObject {
    Q_OBJECT
public:
    // Watches field for its lifetime (the watcher is its child).
    static void install(QWidget* field, QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReturnPushes(QWidget* field, QAbstractButton* button);

    QPointer<QAbstractButton> m_button;
};
