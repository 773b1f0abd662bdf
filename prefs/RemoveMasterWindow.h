// The dialog that removes the master password, leaving the database unencrypted.
#pragma once

#include "prefs/MasterPasswordDialog.h"

class RemoveMasterWindow : public MasterPasswordDialog {
    Q_OBJECT
public:
    RemoveMasterWindow(AppServices& app, platform::MessagePresenter& messages, QWidget* parent = nullptr);

    // Shows the dialog over parent (the preferences window) with the application's connection and
    // messages, and returns when it is closed.
    static void showFor(QWidget* parent);

    QLineEdit* edCurrent() const { return m_edCurrent; }

protected:
    void btnOk_Action() override;

private:
    QLineEdit* m_edCurrent = nullptr;
};
