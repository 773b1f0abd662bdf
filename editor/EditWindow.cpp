// The reminder editor window: its controls, their aids, the enabling by kind and Save.
#include "editor/EditWindow.h"

#include "common/AppServices.h"
#include "common/DesignScale.h"
#include "common/DesignSizedFont.h"
#include "common/FileTypes1.h"
#include "common/GlobalsDates.h"
#include "common/KeepUnminimised.h"
#include "common/Pictures.h"
#include "common/ReturnPushes.h"
#include "editor/Calendar.h"
#include "editor/EntryAids.h"
#include "editor/EntryValidation.h"
#include "editor/FieldEnabling.h"
#include "editor/NotesWrap.h"
#include "editor/ReminderSave.h"
#include "editor/UpDownArrows.h"
#include "editor/UrlFileField.h"
#include "platform/Clock.h"
#include "platform/EditActions.h"
#include "platform/Launcher.h"
#include "platform/MessagePresenter.h"
#include "platform/OpenFileChooser.h"
#include "platform/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTextDocument>
#include <limits>
#include <vector>

namespace {

// The reminder being updated was deleted (by the alert window, or outside the program) while the editor was open.
const char* const kVanished = "This reminder no longer exists, so it cannot be saved. Cancel closes the editor.";
const char* const kNotConnected = "The reminders database is not open, so the reminder cannot be saved.";

const char* const kKinds[7] = {"No", "Once only", "Hourly", "Daily", "Weekly", "Monthly", "Yearly"};
const char* const kWeekdayObjects[7] = {"cbSun", "cbMon", "cbTue", "cbWed", "cbThu", "cbFri", "cbSat"};
// Where each weekday box stands: three columns, Saturday alone in the third.
const int kWeekdayPlace[7][3] = {{42, 307, 71},  {42, 329, 74},  {42, 351, 77}, {136, 307, 95},
                                 {136, 329, 83}, {136, 351, 71}, {245, 307, 77}};

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false); // Return saves only from the description field
    b->setDefault(false);
    return b;
}

// A line edit stops at 32767 characters by default and cuts longer texts set into it; the description and the URL
// or file take any length, so a long stored text comes back whole.
void unlimited(QLineEdit* field) {
    field->setMaxLength(std::numeric_limits<int>::max());
}

// The notes as the area holds them. toPlainText() would turn no-break spaces into plain ones; the raw text keeps
// them, and only its paragraph and line separators become newlines.
QString notesText(const QPlainTextEdit* area) {
    QString text = area->document()->toRawText();
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    return text;
}

QLabel* label(QWidget* parent, const char* name, const char* caption) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

EditWindow::Collaborators EditWindow::Collaborators::fromServices() {
    static platform::DialogOpenFileChooser chooser;
    const platform::Services& s = platform::services();
    return {AppServices::current(), s.clock, s.launcher, s.messages, &chooser};
}

EditWindow::EditWindow(const Collaborators& collaborators, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_c(collaborators) {
    setObjectName(QStringLiteral("EditWindow"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(DesignScale(this).size(444, 411));
    KeepUnminimised::install(this);
    CreateControls();
    DoEnableDisable(); // the window's opening: kind "No", no URL or file
    m_edWhat->setFocus();
}

QLineEdit* EditWindow::numberField(const char* name, const QString& initial, int maxLength, const QString& help) {
    auto* field = new QLineEdit(initial, this);
    field->setObjectName(QString::fromLatin1(name));
    // A length limit and digits only: an input mask would accept signs and force overwriting.
    field->setMaxLength(maxLength);
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    field->setToolTip(help);
    return field;
}

void EditWindow::CreateControls() {
    const QFont small = designSizedFont(font(), 11);
    // Controls keep the design's places, grown with the window's text; the platform's push buttons and popups
    // need a little more height than the design's 20 pixels to show their text whole.
    const DesignScale scale(this);
    const auto place = [&scale](QWidget* w, int left, int top, int width, int height) {
        scale.place(w, left, top, width, height);
    };
    const auto placeTall = [&place](QWidget* w, int left, int top, int width) { place(w, left, top, width, 24); };

    m_btnSave = button(this, "btnSave", "Save");
    placeTall(m_btnSave, 250, 367, 80);
    m_btnCancel = button(this, "btnCancel", "Cancel");
    placeTall(m_btnCancel, 342, 367, 80);

    place(label(this, "StaticText4", "URL/file"), 20, 148, 60, 24);
    m_edURLFile = new UrlFileField(this);
    m_edURLFile->setObjectName(QStringLiteral("edURLFile"));
    unlimited(m_edURLFile);
    place(m_edURLFile, 87, 148, 337, 24);

    place(label(this, "StaticText5", "Notes"), 20, 52, 59, 20);
    m_edNotes = new QPlainTextEdit(this);
    m_edNotes->setObjectName(QStringLiteral("edNotes"));
    m_edNotes->setTabChangesFocus(true);
    m_edNotes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_edNotes->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    place(m_edNotes, 87, 52, 337, 85);

    m_edWhat = new QLineEdit(this);
    m_edWhat->setObjectName(QStringLiteral("edWhat"));
    unlimited(m_edWhat);
    place(m_edWhat, 87, 14, 293, 24);
    place(label(this, "StaticText6", "Reminder"), 20, 14, 64, 24);

    m_btnOpen = button(this, "btnOpen", "Launch");
    m_btnOpen->setToolTip(QStringLiteral("Open URL in default browser (or run file/app)"));
    placeTall(m_btnOpen, 360, 176, 62);
    m_btnChoose = button(this, "btnChoose", "Choose file...");
    m_btnChoose->setToolTip(QStringLiteral("Choose an application/file"));
    placeTall(m_btnChoose, 250, 176, 104);

    m_pmAMPM = new QComboBox(this);
    m_pmAMPM->setObjectName(QStringLiteral("pmAMPM"));
    m_pmAMPM->addItems({QStringLiteral("AM"), QStringLiteral("PM")});
    placeTall(m_pmAMPM, 164, 241, 62);
    m_edMin = numberField("edMin", QStringLiteral("MM"), 2, QStringLiteral("minutes"));
    place(m_edMin, 105, 241, 31, 24);
    m_edHour = numberField("edHour", QStringLiteral("HH"), 2, QStringLiteral("hour"));
    place(m_edHour, 42, 241, 31, 24);
    m_stAt = label(this, "stAt", "At");
    place(m_stAt, 20, 241, 20, 24);
    m_edYear = numberField("edYear", QStringLiteral("YEAR"), 4, QStringLiteral("year"));
    place(m_edYear, 228, 273, 44, 24);
    m_pmMonth = new QComboBox(this);
    m_pmMonth->setObjectName(QStringLiteral("pmMonth"));
    for (int month = 1; month <= 12; ++month)
        m_pmMonth->addItem(Globals::MonthName(month, false));
    placeTall(m_pmMonth, 100, 273, 122);
    m_edDay = numberField("edDay", QStringLiteral("DD"), 2, QStringLiteral("day"));
    place(m_edDay, 42, 273, 31, 24);
    m_stColon = label(this, "stColon", ":");
    place(m_stColon, 96, 241, 6, 24);

    m_pmRemind = new QComboBox(this);
    m_pmRemind->setObjectName(QStringLiteral("pmRemind"));
    for (const char* kind : kKinds)
        m_pmRemind->addItem(QString::fromLatin1(kind));
    placeTall(m_pmRemind, 79, 208, 122);
    for (int i = 0; i < 7; ++i) {
        auto* box = new QCheckBox(Globals::DOW(i + 1, false), this);
        box->setObjectName(QString::fromLatin1(kWeekdayObjects[i]));
        // A little wider than the design, for the platform's larger tick box, yet short of the next column.
        place(box, kWeekdayPlace[i][0], kWeekdayPlace[i][1], kWeekdayPlace[i][2] + 14, 20);
        m_weekdays[i] = box;
    }
    place(label(this, "StaticText1", "Remind:"), 20, 208, 57, 24);

    m_btnPick = button(this, "btnPick", "Calendar");
    placeTall(m_btnPick, 350, 304, 72);
    m_btnNow = button(this, "btnNow", "Use current time");
    placeTall(m_btnNow, 235, 241, 122);
    m_udHour = new UpDownArrows(this);
    m_udHour->setObjectName(QStringLiteral("udHour"));
    place(m_udHour, 76, 241, 15, 24);
    m_udMin = new UpDownArrows(this);
    m_udMin->setObjectName(QStringLiteral("udMin"));
    place(m_udMin, 139, 241, 15, 24);
    m_udDay = new UpDownArrows(this);
    m_udDay->setObjectName(QStringLiteral("udDay"));
    place(m_udDay, 76, 273, 15, 24);
    m_udYear = new UpDownArrows(this);
    m_udYear->setObjectName(QStringLiteral("udYear"));
    place(m_udYear, 275, 273, 15, 24);

    m_canvas2 = new QLabel(this);
    m_canvas2->setObjectName(QStringLiteral("Canvas2"));
    m_canvas2->setPixmap(clock_32());
    m_canvas2->setAlignment(Qt::AlignCenter); // the picture keeps its size in a grown place
    place(m_canvas2, 390, 10, 32, 32);

    m_btnNowDate = button(this, "btnNowDate", "Use current date");
    placeTall(m_btnNowDate, 300, 273, 122);

    for (QPushButton* b : {m_btnChoose, m_btnOpen, m_btnPick, m_btnNow, m_btnNowDate})
        b->setFont(small);

    // The tab order: the seven text fields, then the buttons, popups and boxes.
    const std::vector<QWidget*> order = {m_edWhat,      m_edNotes,     m_edURLFile,   m_edHour,      m_edMin,
                                         m_edDay,       m_edYear,      m_btnOpen,     m_btnSave,     m_btnCancel,
                                         m_btnChoose,   m_pmAMPM,      m_pmMonth,     m_weekdays[0], m_pmRemind,
                                         m_weekdays[1], m_weekdays[2], m_weekdays[3], m_weekdays[4], m_weekdays[5],
                                         m_weekdays[6], m_btnPick,     m_btnNow,      m_btnNowDate};
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Return in the description saves; the three text fields pop up the Edit menu on a contextual click.
    ReturnPushes::install(m_edWhat, m_btnSave);
    m_edWhat->installEventFilter(this);
    m_edURLFile->installEventFilter(this);
    m_edNotes->viewport()->installEventFilter(this);

    connect(m_btnSave, &QPushButton::clicked, this, &EditWindow::btnSave_Action);
    connect(m_btnCancel, &QPushButton::clicked, this, &EditWindow::btnCancel_Action);
    connect(m_edURLFile, &QLineEdit::textChanged, this, &EditWindow::edURLFile_TextChange);
    // Told of a change before the changed paragraph is laid out again, so the breaking that the new text needs
    // is set in time.
    connect(m_edNotes->document(), &QTextDocument::contentsChange, this, &EditWindow::wrapNotes);
    connect(m_btnOpen, &QPushButton::clicked, this, &EditWindow::btnOpen_Action);
    connect(m_btnChoose, &QPushButton::clicked, this, &EditWindow::btnChoose_Action);
    connect(m_pmRemind, &QComboBox::currentIndexChanged, this, &EditWindow::pmRemind_Change);
    connect(m_btnPick, &QPushButton::clicked, this, &EditWindow::btnPick_Action);
    connect(m_btnNow, &QPushButton::clicked, this, &EditWindow::btnNow_Action);
    connect(m_btnNowDate, &QPushButton::clicked, this, &EditWindow::btnNowDate_Action);
    auto arrows = [this](UpDownArrows* arrows, QLineEdit* field, QString (*step)(const QString&, bool)) {
        connect(arrows, &UpDownArrows::Up, this, [field, step] { field->setText(step(field->text(), true)); });
        connect(arrows, &UpDownArrows::Down, this, [field, step] { field->setText(step(field->text(), false)); });
    };
    arrows(m_udHour, m_edHour, &EntryAids::stepHour);
    arrows(m_udMin, m_edMin, &EntryAids::stepMinute);
    arrows(m_udDay, m_edDay, &EntryAids::stepDay);
    arrows(m_udYear, m_edYear, &EntryAids::stepYear);
}

void EditWindow::load(qint64 recordId, const EditorFields& f) {
    m_recordId = recordId;
    {
        // Filled quietly; the one pass of the enabling below then follows what was filled.
        const QSignalBlocker quietUrl(m_edURLFile);
        const QSignalBlocker quietKind(m_pmRemind);
        m_edWhat->setText(f.what);
        m_edNotes->setPlainText(f.notes);
        m_loadedNotes = f.notes;
        m_shownNotes = notesText(m_edNotes);
        m_edURLFile->setText(f.urlFile);
        m_pmRemind->setCurrentIndex(f.remindIndex);
        m_edDay->setText(f.day);
        m_pmMonth->setCurrentIndex(f.monthIndex);
        m_edYear->setText(f.year);
        m_pmAMPM->setCurrentIndex(f.ampmIndex);
        m_edHour->setText(f.hour);
        m_edMin->setText(f.minute);
        for (int i = 0; i < 7; ++i)
            m_weekdays[i]->setChecked(f.days[i]);
    }
    DoEnableDisable();
}

EditorFields EditWindow::fields() const {
    EditorFields f;
    f.what = m_edWhat->text();
    // Notes left as they were come back exactly as stored, other systems' line breaks included.
    const QString notes = notesText(m_edNotes);
    f.notes = notes == m_shownNotes ? m_loadedNotes : notes;
    f.urlFile = m_edURLFile->text();
    f.remindIndex = m_pmRemind->currentIndex();
    f.day = m_edDay->text();
    f.monthIndex = m_pmMonth->currentIndex();
    f.year = m_edYear->text();
    f.ampmIndex = m_pmAMPM->currentIndex();
    f.hour = m_edHour->text();
    f.minute = m_edMin->text();
    for (int i = 0; i < 7; ++i)
        f.days[i] = m_weekdays[i]->isChecked();
    return f;
}

void EditWindow::ShowModal() {
    exec();
}

void EditWindow::DoEnableDisable() {
    const FieldEnabling e = FieldEnabling::forKind(m_pmRemind->currentIndex(), m_edURLFile->text());
    m_btnOpen->setEnabled(e.launch);
    m_btnNow->setEnabled(e.useCurrentTime);
    m_stAt->setEnabled(e.stAt);
    m_stColon->setEnabled(false); // dimmed in every kind
    m_edHour->setEnabled(e.hour);
    m_udHour->setEnabled(e.hour);
    m_edMin->setEnabled(e.minute);
    m_udMin->setEnabled(e.minute);
    m_pmAMPM->setEnabled(e.ampm);
    for (QWidget* w : std::initializer_list<QWidget*>{m_edDay, m_udDay, m_pmMonth, m_edYear, m_udYear})
        w->setEnabled(e.date);
    m_btnPick->setEnabled(e.calendar);
    for (QCheckBox* box : m_weekdays)
        box->setEnabled(e.weekdays);
}

// Save.

void EditWindow::btnSave_Action() {
    const EditorFields f = fields();
    if (const auto failure = EntryValidation::firstFailure(f)) {
        m_c.messages->notify(platform::MessagePresenter::Frame::Sheet, failure->message, true);
        switch (failure->focus) {
        case EntryValidation::Focus::What:
            m_edWhat->setFocus();
            break;
        case EntryValidation::Focus::Hour:
            // An hourly reminder's hour field is disabled and cannot take the focus; the minute stands beside it.
            (m_edHour->isEnabled() ? m_edHour : m_edMin)->setFocus();
            break;
        case EntryValidation::Focus::Day:
            m_edDay->setFocus();
            break;
        case EntryValidation::Focus::Unchanged:
            break;
        }
        return;
    }
    const EntryValidation::Settled settled = EntryValidation::settle(f, m_c.clock->now());
    m_pmAMPM->setCurrentIndex(settled.ampmIndex); // kind "No" shows the half of the day it stores

    platform::Database* db = m_c.app ? m_c.app->database() : nullptr;
    if (!db) {
        m_c.messages->notify(platform::MessagePresenter::Frame::Sheet, QString::fromUtf8(kNotConnected), true);
        return;
    }
    const ReminderSave::Result result = ReminderSave::write(*db, m_recordId, settled.row);
    switch (result.outcome) {
    case ReminderSave::Outcome::Failed:
        // Reported and rolled back; everything typed stays, and Save can be pressed again.
        m_c.app->DisplayDatabaseError(true);
        return;
    case ReminderSave::Outcome::Missing:
        m_c.messages->notify(platform::MessagePresenter::Frame::Sheet, QString::fromUtf8(kVanished), true);
        return;
    case ReminderSave::Outcome::Done:
        break;
    }
    emit saved(result.id);
    accept();
}

void EditWindow::btnCancel_Action() {
    reject();
}

// The notes.

void EditWindow::wrapNotes() {
    // Lines break at word boundaries, unless the notes hold a run too long to look for one in.
    const QTextDocument* doc = m_edNotes->document();
    const bool anywhere = doc->characterCount() > NotesWrap::kLongestRun && NotesWrap::breakAnywhere(doc->toRawText());
    const auto mode = anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (m_edNotes->wordWrapMode() != mode)
        m_edNotes->setWordWrapMode(mode);
}

// The URL or file.

void EditWindow::edURLFile_TextChange() {
    m_btnOpen->setEnabled(!m_edURLFile->text().isEmpty());
}

void EditWindow::btnOpen_Action() {
    const QString target = m_edURLFile->text();
    if (!target.isEmpty())
        m_c.launcher->open(target); // an existing file opens as a file, any other text as a URL
}

void EditWindow::btnChoose_Action() {
    const QString path = m_c.files->chooseFile(this, FileTypes1::pAny().chooserFilter());
    if (path.isEmpty())
        return;
    m_edURLFile->setText(path);
    m_edURLFile->setFocus();
}

// Recurrence.

void EditWindow::pmRemind_Change() {
    DoEnableDisable();
}

// Time and date aids.

void EditWindow::btnPick_Action() {
    // The fields as they stand, carried into a real date; the picker opens for any content.
    platform::Date date = m_c.clock->now();
    date.setDay(EntryAids::readNumber(m_edDay->text()));
    date.setMonth(m_pmMonth->currentIndex() + 1);
    date.setYear(EntryAids::readNumber(m_edYear->text()));
    QPointer<EditWindow> self(this);
    QPointer<Calendar> picker = new Calendar(*m_c.clock, this);
    const platform::Date chosen = picker->GetDate(date);
    delete picker.data();
    if (!self) // closed with its opener while the picker was up
        return;
    showDate(chosen);
}

void EditWindow::btnNow_Action() {
    EditorFields now;
    now.setTime(m_c.clock->now());
    m_edHour->setText(now.hour);
    m_edMin->setText(now.minute);
    m_pmAMPM->setCurrentIndex(now.ampmIndex);
}

void EditWindow::btnNowDate_Action() {
    showDate(m_c.clock->now());
}

void EditWindow::showDate(const platform::Date& date) {
    EditorFields fields;
    fields.setDate(date);
    m_edDay->setText(fields.day);
    m_pmMonth->setCurrentIndex(fields.monthIndex);
    m_edYear->setText(fields.year);
}

// Keys and the contextual menu.

void EditWindow::keyPressEvent(QKeyEvent* event) {
    // Escape closes without saving; Return and Enter push no button here (no button is default).
    if (event->key() == Qt::Key_Escape) {
        reject();
        event->accept();
        return;
    }
    event->ignore();
}

bool EditWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu) {
        QWidget* field =
            watched == m_edNotes->viewport() ? static_cast<QWidget*>(m_edNotes) : qobject_cast<QWidget*>(watched);
        platform::showEditMenu(field, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
