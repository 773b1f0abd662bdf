// The frame, fields and keys of the master-password dialogs.
#include "prefs/MasterPasswordDialog.h"

#include "common/DatabaseErrors.h"
#include "common/DesignSizedFont.h"
#include "common/ReturnPushes.h"
#include "platform/Database.h"
#include "platform/EditActions.h"
#include "platform/MessagePresenter.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

MasterPasswordDialog::MasterPasswordDialog(platform::Database& db, platform::MessagePresenter& messages,
                                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint),
      m_db(db), m_messages(messages), m_design(font()) {
    // A sheet: modal to the preferences window it belongs to.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Quillbrooke Omvira"));
}

// Keeps references to db and messages, so both must outlive the dialog; m_design is built from the
// dialog's font, so every design rectangle later given to the add functions is scaled to this
// text.
QLineEdit* MasterPasswordDialog::addPasswordField(const char* name, const QRect& geometry) {
    // Each widget made here and below is a child of the dialog, so Qt deletes it with the dialog.
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(name));
    m_design.place(field, geometry);
    field->setEchoMode(QLineEdit::Password);
    // The custom policy makes a contextual click send customContextMenuRequested with a point
    // local to the field, which is mapped to screen coordinates before the platform Edit menu is
    // shown there.
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(field, &QWidget::customContextMenuRequested, this,
            [field](const QPoint& pos) { platform::showEditMenu(field, field->mapToGlobal(pos)); });
    return field;
}

QLabel* MasterPasswordDialog::addLabel(const char* name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    m_design.place(label, geometry);
    return label;
}

void MasterPasswordDialog::addHeading(const QString& text, int width, const QPixmap& picture) {
    // The heading's name is fixed, so a dialog takes one heading; its left edge at design x 80
    // lines up with the labels and fields placed by the dialogs.
    QLabel* heading = addLabel("StaticText1", text, QRect(80, 14, width, 18));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* canvas = new QLabel(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    // The picture sits at design 20,14, left of the heading's x 80, in a 48 by 48 place.
    m_design.place(canvas, 20, 14, 48, 48);
    canvas->setPixmap(picture);
    canvas->setAlignment(Qt::AlignCenter); // the picture keeps its size in a grown place
}

void MasterPasswordDialog::addButtons(const QRect& ok, const QRect& cancel, const QString& revealText,
                                      const QRect& reveal) {
    // Cancel and OK are plain buttons; the tab order set by setFields, not the order made here,
    // decides how Tab moves.
    m_btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_design.place(m_btnCancel, cancel);
    m_btnOk = new QPushButton(QStringLiteral("OK"), this);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_design.place(m_btnOk, ok);
    // Turning off default and auto-default on both keeps QDialog from pushing either one on
    // Return; keyPressEvent swallows Return as well, so only the wiring in setFields pushes OK.
    for (auto* button : {m_btnOk, m_btnCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    m_cbShow = new QCheckBox(revealText, this);
    m_cbShow->setObjectName(QStringLiteral("cbShow"));
    m_design.place(m_cbShow, reveal);
    m_cbShow->setFont(designSizedFont(m_cbShow->font(), 11));
    m_cbShow->setChecked(false);

    // OK goes to the subclass's btnOk_Action, which runs the checks and decides whether the dialog
    // closes; Cancel closes it at once through reject.
    connect(m_btnOk, &QPushButton::clicked, this, &MasterPasswordDialog::btnOk_Action);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cbShow, &QCheckBox::toggled, this, &MasterPasswordDialog::cbShow_Action);
}

// Needs addButtons to have run first and a non-empty list, since fields.last() and the buttons are
// used. With three fields Tab goes first, second, third, OK, Cancel, reveal box.
void MasterPasswordDialog::setFields(const QList<QLineEdit*>& fields) {
    m_fields = fields;
    for (qsizetype i = 1; i < fields.size(); ++i)
        setTabOrder(fields[i - 1], fields[i]);
    setTabOrder(fields.last(), m_btnOk);
    setTabOrder(m_btnOk, m_btnCancel);
    setTabOrder(m_btnCancel, m_cbShow);
    ReturnPushes::install(fields.last(), m_btnOk);
}

bool MasterPasswordDialog::passes(const MasterPasswordChecks::Verdict& verdict, QLineEdit* current,
                                  QLineEdit* newPassword, QLineEdit* repeat) {
    using MasterPasswordChecks::Field;
    // Three outcomes: passed gives true; failed without a message gives false silently, which
    // checkChange returns for a new password equal to the current one; otherwise the message is
    // shown and the field focused.
    if (verdict.proceed)
        return true;
    if (verdict.message.isEmpty())
        return false;
    notify(verdict.message);
    // For example kNoMatch points at Field::New and focuses newPassword; a field the caller passed
    // as null, or Field::None, leaves the focus where it is.
    QLineEdit* field = verdict.focus == Field::Current  ? current
                       : verdict.focus == Field::New    ? newPassword
                       : verdict.focus == Field::Repeat ? repeat
                                                        : nullptr;
    if (field)
        field->setFocus();
    return false;
}

void MasterPasswordDialog::finish(bool changed) {
    // The dialog closes in both cases; after a failure the error report is shown first, while the
    // dialog is still up.
    if (!changed)
        reportDatabaseError();
    accept();
}

void MasterPasswordDialog::notify(const QString& message) {
    m_messages.notify(platform::MessagePresenter::Frame::Sheet, message, true);
}

void MasterPasswordDialog::reportDatabaseError() {
    // The code and message are read before the rollback, which runs on the same connection.
    const QString report = DatabaseErrors::text(m_db.errorCode(), m_db.errorMessage());
    m_db.rollback();
    m_messages.notify(platform::MessagePresenter::Frame::MovableModal, report, true);
}

void MasterPasswordDialog::cbShow_Action() {
    const auto mode = m_cbShow->isChecked() ? QLineEdit::Normal : QLineEdit::Password;
    // Only the fields given to setFields change; with the box ticked their text shows as typed.
    for (auto* field : m_fields)
        field->setEchoMode(mode);
}

void MasterPasswordDialog::keyPressEvent(QKeyEvent* event) {
    // No default or cancel button: Return pushes OK only from the field wired to it, and Escape does nothing.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}
