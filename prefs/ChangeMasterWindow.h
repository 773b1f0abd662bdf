// The dialog that sets a first master password or replaces the current one.
#pragma once

#include "prefs/MasterPasswordDialog.h"

class ChangeMasterWindow : public MasterPasswordDialog {
    Q_OBJECT
public:
    ChangeMasterWindow(platform::Database& db, platform::MessagePresenter& messages, QWidget* parent = nullptr);

    // Shows the dialog over parent (the preferences window) on the application's open connection, and
    // returns when it is closed.
    static void showFor(QWidget* parent);

    QLineEdit* edCurrent() const { return m_edCurrent; }
    QLineEdit* edNew() const { return m_edNew; }
    QLineEdit* edRepeat() const { return m_edRepeat; }

protected:
    void btnOk_Action() override;

private:
    QLineEdit* m_edCurrent = nullptr;
    QLineEdit* m_edNew = nullptr;
    QLineEdit* m_edRepeat = nullptr;
};
