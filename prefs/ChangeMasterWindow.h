// The dialog that sets a first master password or replaces the current one.
#pragma once

#include "prefs/MasterPasswordDialog.h"

class ChangeMasterWindow : public MasterPasswordDialog {
    Q_OBJECT
public:
    ChangeMasterWindow(AppServices& app, platform::MessagePresenter& messages, QWidget* parent = nullptr);

    // Shows the dialog over parent (the preferences window) with the application's connection and
    // messages, and returns when it is closed.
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
