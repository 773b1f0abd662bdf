// The dialog that removes the master password, leaving the database unencrypted.
#pragma once

#include "prefs/MasterPasswordDialog.h"

class RemoveMasterWindow : public MasterPasswordDialog {
    Q_OBJECT
public:
    RemoveMasterWindow(platform::Database& db, platform::MessagePresenter& messages, QWidget* parent = nullptr);

    // Shows the dialog over parent (the preferences window) on the application's open connection, and
    // returns when it is closed.
    static void showFor(QWidget* parent);

    QLineEdit* edCurrent() const { return m_edCurrent; }

protected:
    void btnOk_Action() override;

private:
    QLineEdit* m_edCurrent = nullptr;
};
