// The alert side's way into the main window: the due check's sink and the alert window's link, both
// taken through the main window's accessor at every call.
#pragma once

#include "alerts/AlertBridge.h"
#include "alerts/AlertSink.h"
#include "alerts/ListWindowLink.h"
#include "listwindow/MainWindow.h"

// The accessor makes a new hidden main window when none is open; that window's first refresh is
// what spends the alert on start, so the calls must never be cached on one window.
class MainWindowAlertSink final : public AlertSink, public ListWindowLink {
public:
    void SetAck(qint64 id, bool value) override { MainWindow::instance()->SetAck(id, value); }
    bool AddToReminderWindow(qint64 id, const QString& what, int hour, int minute, bool snoozing) override {
        return MainWindow::instance()->AddToReminderWindow(id, what, hour, minute, snoozing);
    }
    void beginAlerts() override { AlertBridge::beginBatch(); }
    void endAlerts() override { AlertBridge::endBatch(); }

    void ToolbarStatus() override { MainWindow::instance()->ToolbarStatus(); }
    void HandleMenuStatus() override { MainWindow::instance()->HandleMenuStatus(); }
    void updateListAfterAlert() override {
        MainWindow* main = MainWindow::instance();
        main->UpdateList(main->ListIndex(), false);
    }
};
