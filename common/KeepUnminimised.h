// Keeps a window without a minimise button from being minimised by a window manager that offers one anyway.
#pragma once

#include <QObject>

class QWidget;

// The alert, log-in, message and question windows have no minimise button, yet some window managers
// (Openbox) keep the button and its shortcut whatever the window's hints say. Such a window has no
// taskbar entry, so once minimised the user could not get it back: a modal one would block the
// application unseen, and the alert window would hide its reminders. A minimised window comes straight
// back up instead.
class KeepUnminimised : public QObject {
    Q_OBJECT
public:
    // Watches the window for its lifetime (the watcher is its child).
    static void install(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeepUnminimised(QWidget* window);
};
