// The dialog that removes the master password, leaving the database unencrypted.
#pragma once

#include "prefs/MasterPasswordDialog.h"

class RemoveMasterWindow : public MasterPasswordDialog {
    Q_OBJECT
public:
    RemoveMasterWindow(platform::Database& db, platform::MessagePresenter& messages, QWidget* parent = nullptr);

    // Shows the dialog over parent (the preferences window) on the connection db, and returns when it is
    // closed. While one is up, a second call raises it and returns at once.
    static void showFor(platform::Database& db, platform::MessagePresenter& messages, QWidget* parent);

    QLineEdit* edCurrent() const { return m_edCurrent; }

protected:
    void btnOk_Action() override;

private:
    QLineEdit* m_edCurrent = nullptr;
};
