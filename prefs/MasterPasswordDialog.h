// What the two master-password dialogs share: the sheet over the preferences window, shown one at a time, its
// heading, the password fields with their Edit menu, the reveal box, keys that push nothing, the checks' messages,
// and the connection they change.
#pragma once

#include "common/DesignScale.h"
#include "common/OpenInstance.h"
#include "prefs/MasterPasswordChecks.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPixmap;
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

    // The design's geometry at this dialog's text; the add functions below take the design's rectangles.
    const DesignScale& design() const { return m_design; }
    // A field in password mode whose contextual click pops up the Edit menu.
    QLineEdit* addPasswordField(const char* name, const QRect& geometry);
    QLabel* addLabel(const char* name, const QString& text, const QRect& geometry);
    // The bold heading of the given width beside the 48-pixel picture at the top left.
    void addHeading(const QString& text, int width, const QPixmap& picture);
    // Makes the OK and Cancel buttons and the reveal box, which shows or hides the fields in order.
    void addButtons(const QRect& ok, const QRect& cancel, const QString& revealText, const QRect& reveal);
    // The password fields, in order: the reveal box shows or hides them, Tab goes through them and on to OK,
    // Cancel and the reveal box, and Return in the last one pushes OK.
    void setFields(const QList<QLineEdit*>& fields);

    // Shows the dialog of class Window over parent and returns when it is closed. While one is up (open holds
    // it), a second call raises it and returns at once.
    template <class Window>
    static void showOnce(OpenInstance<Window>& open, platform::Database& db, platform::MessagePresenter& messages,
                         QWidget* parent) {
        if (Window* up = open.get()) {
            up->raise();
            up->activateWindow();
            return;
        }
        Window window(db, messages, parent);
        open.set(&window);
        window.exec();
    }

    platform::Database& database() const { return m_db; }
    // Whether the checks passed. When not, shows the failed check's message (a check that fails without one says
    // nothing) and puts the focus on the field it points at, among those given; the dialog stays up.
    bool passes(const MasterPasswordChecks::Verdict& verdict, QLineEdit* current = nullptr,
                QLineEdit* newPassword = nullptr, QLineEdit* repeat = nullptr);
    // Closes the dialog once the key change has run. A failed change, which leaves the file and the key as
    // they were, first reports the connection's error.
    void finish(bool changed);

    virtual void btnOk_Action() = 0;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cbShow_Action();
    // A failed check's message, in a sheet with the alert picture.
    void notify(const QString& message);
    // The connection's last error as the database error report words it, in a movable window.
    void reportDatabaseError();

    platform::Database& m_db;
    platform::MessagePresenter& m_messages;
    DesignScale m_design;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnOk = nullptr;
    QCheckBox* m_cbShow = nullptr;
    QList<QLineEdit*> m_fields;
};
