// Shows messages and questions in the application's own message and question windows.
#pragma once

#include "platform/MessagePresenter.h"

class DialogMessagePresenter final : public platform::MessagePresenter {
public:
    // A fresh NotifyWindow (sheet) or NotifyBoxWindow (movable modal) with the alert or information picture;
    // returns when OK has closed it.
    void notify(Frame frame, const QString& message, bool alert) override;
    // A fresh AskWindow; returns true when Yes closed it.
    bool ask(const QString& question) override;
};

// Makes platform::services().messages show the real windows (the presenter lives for the whole run).
void installDialogMessagePresenter();
