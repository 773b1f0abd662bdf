// The dialog that sets a first master password or replaces the current one.
#pragma once

#include "prefs/MasterPasswordDialog.h"

class ChangeMasterWindow : public MasterPasswordDialog {
    Q_OBJECT
public:
    ChangeMasterWindow(platform::Database& db, platform::MessagePresenter& messages, QWidget* parent = nullptr);

    // Shows the dialog over parent (the preferences window) on the connection db, and returns when it is
    // closed. While one is up, a second call raises it and returns at once.
    static void showFor(platform::Database& db, platform::MessagePresenter& messages, QWidget* parent);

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
