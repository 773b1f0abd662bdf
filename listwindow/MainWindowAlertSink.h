// The due check's sink: the alert bridge of the main window, taken through its accessor.
#pragma once

#include "alerts/AlertSink.h"
#include "listwindow/MainWindow.h"

class MainWindowAlertSink final : public AlertSink {
public:
    void SetAck(qint64 id, bool value) override { MainWindow::instance()->SetAck(id, value); }
    bool AddToReminderWindow(qint64 id, const QString& what, int hour, int minute, bool snoozing) override {
        return MainWindow::instance()->AddToReminderWindow(id, what, hour, minute, snoozing);
    }
};
