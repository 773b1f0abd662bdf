// The master-password prompt shown at start-up while the database is locked.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class LogInWindow : public QDialog {
    Q_OBJECT
public:
    explicit LogInWindow(QWidget* parent = nullptr);

    // Shows the prompt modally; returns the trimmed password, or the empty text for Quit.
    static QString ask(const QString& prompt);

    QPushButton* btnOk() const { return m_btnOk; }
    QPushButton* btnCancel() const { return m_btnCancel; }
    QLabel* StaticText1() const { return m_staticText1; }
    QLineEdit* edPassword() const { return m_edPassword; }
    QCheckBox* cbReveal() const { return m_cbReveal; }
    QString password() const { return m_password; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void btnOk_Action();
    void btnCancel_Action();
    void cbReveal_Action();

    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QLabel* m_staticText1 = nullptr;
    QLineEdit* m_edPassword = nullptr;
    QLabel* m_canvas1 = nullptr;
    QCheckBox* m_cbReveal = nullptr;
    QString m_password;
};
