// What the two master-password dialogs share: the sheet over the preferences window, the password
// fields with their Edit menu, the reveal box, keys that push nothing, and the connection they change.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class Database;
class MessagePresenter;
} // namespace platform

class MasterPasswordDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* btnCancel() const { return m_btnCancel; }
    QPushButton* btnOk() const { return m_btnOk; }
    QCheckBox* cbShow() const { return m_cbShow; }

protected:
    // db is the open connection whose key changes; messages shows the checks' messages and its errors.
    MasterPasswordDialog(platform::Database& db, platform::MessagePresenter& messages, QWidget* parent);

    // A field in password mode whose contextual click pops up the Edit menu.
    QLineEdit* addPasswordField(const char* name, const QRect& geometry);
    QLabel* addLabel(const char* name, const QString& text, const QRect& geometry);
    // Makes the OK and Cancel buttons and the reveal box, which shows or hides the fields in order.
    void addButtons(const QRect& ok, const QRect& cancel, const QString& revealText, const QRect& reveal);
    void setFields(const QList<QLineEdit*>& fields) { m_fields = fields; }

    platform::Database& database() const { return m_db; }
    // A failed check's message, in a sheet with the alert picture.
    void notify(const QString& message);
    // The connection's last error as the database error report words it, in a movable window.
    void reportDatabaseError();

    virtual void btnOk_Action() = 0;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cbShow_Action();

    platform::Database& m_db;
    platform::MessagePresenter& m_messages;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnOk = nullptr;
    QCheckBox* m_cbShow = nullptr;
    QList<QLineEdit*> m_fields;
};
