// The floating alert window. What is written to the database is decided in AlertFlags, what the notes
// area shows in AlertNotes; this window draws, forwards the clicks and keeps its reminders when a write fails.
#include "alerts/ReminderWindow.h"

#include "alerts/AlertFlags.h"
#include "alerts/AlertNotes.h"
#include "alerts/ListWindowLink.h"
#include "alerts/NotesPreview.h"
#include "alerts/StripedRowDelegate.h"
#include "alerts/WrappingCheckBox.h"
#include "common/AppServices.h"
#include "common/DatabaseErrors.h"
#include "common/DesignSizedFont.h"
#include "common/GlobalsDates.h"
#include "common/GlobalsMessages.h"
#include "common/GlobalsSound.h"
#include "common/GlobalsState.h"
#include "common/KeepUnminimised.h"
#include "common/OpenInstance.h"
#include "common/Pictures.h"
#include "common/PrefKeys.h"
#include "common/ReturnPushes.h"
#include "common/SupPrefs.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Services.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QTreeWidget>

namespace {

OpenInstance<ReminderWindow> g_open;

// Push buttons are 26 pixels high rather than 20, so that Linux themes do not clip their captions; the bottom controls
// keep their distance from the window's bottom edge.
constexpr int kButtonHeight = 26;
constexpr int kBottomRowTop = 281; // in the large window
constexpr int kFieldTop = kBottomRowTop + 1;
constexpr int kFieldHeight = 24;

const char* const kTitle = "Quillbrooke Omvira";
const char* const kDeleteCaption =
    "If there are any 'once only' reminders above, delete them from the database when I press OK";
const char* const kClickForNotes = "Click on a reminder to view its notes.";
const char* const kMinutesRange = "Snooze minutes must be between 1 and 59.";

QPushButton* makeButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// The list window's enable rules follow the alert window's opening and closing.
void updateListWindowCommands() {
    if (ListWindowLink* link = ListWindowLink::current()) {
        link->ToolbarStatus();
        link->HandleMenuStatus();
    }
}

} // namespace

ReminderWindow* ReminderWindow::instance() {
    if (ReminderWindow* open = g_open.get())
        return open;
    ReminderWindow* window = g_open.set(new ReminderWindow());
    window->Event_Open();
    window->show();
    window->raise();
    return window;
}

ReminderWindow* ReminderWindow::existing() {
    return g_open.get();
}

void ReminderWindow::destroyInstance() {
    g_open.destroy();
}

ReminderWindow::ReminderWindow()
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("ReminderWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(m_design.size(kWidth, kLargeHeight));
    KeepUnminimised::install(this);
    CreateControls();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(width() / 2, height() / 2));
    }
}

ReminderWindow::~ReminderWindow() {
    if (g_open.get() == this) {
        // Deleted without its close path: the window is gone all the same.
        g_open.release(this);
        Globals::DisplayingReminder = false;
    }
}

void ReminderWindow::CreateControls() {
    // Created in tab order. Bottom-anchored controls get their large-window places here;
    // placeBottomControls moves them with the height.
    m_btnOK = makeButton(QStringLiteral("OK"), QStringLiteral("btnOK"), this);

    m_canvas1 = new QLabel(this);
    m_canvas1->setObjectName(QStringLiteral("Canvas1"));
    m_design.place(m_canvas1, 349, 14, 48, 48);
    m_canvas1->setPixmap(clock_48());
    m_canvas1->setAlignment(Qt::AlignCenter); // the picture keeps its size in a grown place
    m_canvas1->setFocusPolicy(Qt::NoFocus);

    m_btnSnooze = makeButton(QStringLiteral("Snooze for"), QStringLiteral("btnSnooze"), this);

    m_cbDelete = new WrappingCheckBox(QString::fromLatin1(kDeleteCaption), this);
    m_cbDelete->setObjectName(QStringLiteral("cbDelete"));
    m_cbDelete->setFont(designSizedFont(font(), 10));
    m_cbDelete->setChecked(false);

    m_edMins = new QLineEdit(this);
    m_edMins->setObjectName(QStringLiteral("edMins"));
    m_edMins->setMaxLength(2);
    m_edMins->setFrame(true);

    m_staticText1 = new QLabel(QStringLiteral("minutes"), this);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    m_staticText1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_listbox1 = new QTreeWidget(this);
    m_listbox1->setObjectName(QStringLiteral("Listbox1"));
    m_design.place(m_listbox1, 20, 14, 317, 112);
    m_listbox1->setColumnCount(4);
    m_listbox1->setHeaderLabels(
        {QStringLiteral("Reminder(s)"), QStringLiteral("Due"), QStringLiteral("Snooze"), QStringLiteral("RecNo")});
    m_listbox1->setRootIsDecorated(false);
    m_listbox1->setItemsExpandable(false);
    m_listbox1->setUniformRowHeights(true);
    m_listbox1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listbox1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listbox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listbox1->setDragEnabled(false);
    m_listbox1->setSortingEnabled(false);
    m_listbox1->setItemDelegate(new StripedRowDelegate(m_listbox1));
    m_listbox1->setColumnHidden(ColSnooze, true);
    m_listbox1->setColumnHidden(ColRecNo, true);
    QHeaderView* header = m_listbox1->header();
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(ColWhat, QHeaderView::Fixed);
    header->setSectionResizeMode(ColDue, QHeaderView::Stretch);
    header->resizeSection(ColWhat, (m_listbox1->width() - 2 * m_listbox1->frameWidth()) * 8 / 10);
    m_listbox1->installEventFilter(this);
    connect(m_listbox1, &QTreeWidget::itemSelectionChanged, this, &ReminderWindow::keepRowSelected);

    m_triangle = new QToolButton(this);
    m_triangle->setObjectName(QStringLiteral("DisclosureTriangle1"));
    m_design.place(m_triangle, 379, 108, 18, 18);
    m_triangle->setAutoRaise(true);
    m_triangle->setArrowType(Qt::RightArrow);
    m_triangle->setToolTip(QStringLiteral("View/hide notes"));
    m_triangle->setFocusPolicy(Qt::NoFocus);

    m_edNotes = new QPlainTextEdit(this);
    m_edNotes->setObjectName(QStringLiteral("edNotes"));
    m_design.place(m_edNotes, 20, 138, 380, 100);
    m_edNotes->setReadOnly(true);
    m_edNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_staticText2 = new QLabel(QStringLiteral("Show/hide notes"), this);
    m_staticText2->setObjectName(QStringLiteral("StaticText2"));
    m_design.place(m_staticText2, 340, 84, 37, 44);
    m_staticText2->setFont(designSizedFont(font(), 10));
    m_staticText2->setWordWrap(true);
    m_staticText2->installEventFilter(this);

    m_btnMute = makeButton(QStringLiteral("Mute"), QStringLiteral("btnMute"), this);

    placeBottomControls();

    connect(m_btnOK, &QPushButton::clicked, this, &ReminderWindow::btnOK_Action);
    connect(m_btnSnooze, &QPushButton::clicked, this, &ReminderWindow::btnSnooze_Action);
    connect(m_btnMute, &QPushButton::clicked, this, &ReminderWindow::btnMute_Action);
    ReturnPushes::install(m_edMins, m_btnSnooze);
    connect(m_listbox1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { Listbox1_CellClick(m_listbox1->indexOfTopLevelItem(item)); });
    connect(m_triangle, &QToolButton::clicked, this, &ReminderWindow::DisclosureTriangle1_Action);
}

void ReminderWindow::placeBottomControls() {
    // Their places in the large window, moved up by what the window is shorter.
    const int dy = height() - m_design.length(kLargeHeight);
    const auto place = [this, dy](QWidget* control, int left, int top, int width, int height) {
        control->setGeometry(m_design.rect(left, top, width, height).translated(0, dy));
    };
    place(m_btnOK, 20, kBottomRowTop, 80, kButtonHeight);
    place(m_btnSnooze, 115, kBottomRowTop, 94, kButtonHeight);
    place(m_cbDelete, 20, 244, 377, 32);
    place(m_edMins, 215, kFieldTop, 30, kFieldHeight);
    place(m_staticText1, 250, kFieldTop, 59, kFieldHeight);
    place(m_btnMute, 336, kBottomRowTop, 61, kButtonHeight);
}

// Opening and closing.

void ReminderWindow::Event_Open() {
    setWindowTitle(QString::fromLatin1(kTitle));
    Globals::DisplayingReminder = true;
    updateListWindowCommands();
    m_edMins->setText(QString::number(SupPrefs::snoozeMins()));
    m_edMins->selectAll();
    m_btnMute->setVisible(true);
    if (SupPrefs::isTrue(PrefKeys::ShowNotes))
        LargeWindow();
    else
        SmallWindow();
}

void ReminderWindow::closeWindow() {
    m_closing = true;
    close();
}

void ReminderWindow::closeEvent(QCloseEvent* event) {
    // No close box: reminders leave only through OK or Snooze, so any other close is ignored.
    if (!m_closing) {
        event->ignore();
        return;
    }
    Event_Close();
    event->accept();
}

void ReminderWindow::Event_Close() {
    clearList();
    Globals::DisplayingReminder = false;
    // The next alert makes a new window; this one is deleted once the close is done.
    g_open.release(this);
    updateListWindowCommands();
}

// The list.

int ReminderWindow::rowCount() const {
    return m_listbox1->topLevelItemCount();
}

qint64 ReminderWindow::idOfRow(int row) const {
    const QTreeWidgetItem* item = m_listbox1->topLevelItem(row);
    return item ? item->text(ColRecNo).toLongLong() : 0;
}

QList<qint64> ReminderWindow::listedIds() const {
    QList<qint64> ids;
    for (int row = 0; row < rowCount(); ++row)
        ids << idOfRow(row);
    return ids;
}

void ReminderWindow::insertRowAtTop(const QString& what, const QString& due, const QString& snoozing, qint64 id) {
    auto* item = new QTreeWidgetItem({what, due, snoozing, QString::number(id)});
    m_listbox1->insertTopLevelItem(0, item);
    m_listedIds.insert(id);
}

void ReminderWindow::clearList() {
    m_listbox1->clear();
    m_listedIds.clear();
}

void ReminderWindow::keepRowSelected() {
    // The user cannot clear the selection (Ctrl+Space would): the current row is selected again.
    QTreeWidgetItem* current = m_listbox1->currentItem();
    if (current && m_listbox1->selectedItems().isEmpty())
        current->setSelected(true);
}

void ReminderWindow::ShowNotes(int row) {
    QTreeWidgetItem* item = m_listbox1->topLevelItem(row);
    if (!item) {
        m_edNotes->clear();
        return;
    }
    // No connection shows no notes, as does a reminder removed while listed; a failed read says so.
    // Long notes show their beginning only, so laying them out never holds the window up.
    platform::Database* db = AppServices::currentDatabase();
    m_edNotes->setPlainText(db ? NotesPreview::shown(AlertNotes::read(*db, idOfRow(row)).text) : QString());
    m_listbox1->scrollToItem(item, QAbstractItemView::PositionAtTop);
    m_listbox1->clearSelection();
    m_listbox1->setCurrentItem(item);
    item->setSelected(true);
    m_listbox1->setFocus();
}

void ReminderWindow::Listbox1_CellClick(int row) {
    ShowNotes(row);
}

void ReminderWindow::Listbox1_KeyDown(QKeyEvent* event) {
    if (rowCount() <= 1)
        return;
    static const QStringList letters{QStringLiteral("t"), QStringLiteral("y"), QStringLiteral("s"),
                                     QStringLiteral("w")};
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up || letters.contains(event->text()))
        m_edNotes->setPlainText(QString::fromLatin1(kClickForNotes));
}

bool ReminderWindow::eventFilter(QObject* watched, QEvent* event) {
    // Both handlers let the control go on with its own handling of the key or press.
    if (watched == m_listbox1 && event->type() == QEvent::KeyPress)
        Listbox1_KeyDown(static_cast<QKeyEvent*>(event));
    else if (watched == m_staticText2 && event->type() == QEvent::MouseButtonPress)
        StaticText2_MouseDown();
    return QWidget::eventFilter(watched, event);
}

// The notes area.

void ReminderWindow::SmallWindow() {
    m_edNotes->hide();
    setFixedSize(m_design.size(kWidth, kSmallHeight));
    placeBottomControls();
    syncTriangle();
}

void ReminderWindow::LargeWindow() {
    m_edNotes->show();
    setFixedSize(m_design.size(kWidth, kLargeHeight));
    placeBottomControls();
    syncTriangle();
}

void ReminderWindow::syncTriangle() {
    // The triangle always tells whether the notes area is open, whichever control toggled it.
    const bool open = !m_edNotes->isHidden();
    m_triangle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
}

void ReminderWindow::DisclosureTriangle1_Action() {
    if (height() == m_design.length(kLargeHeight))
        SmallWindow();
    else
        LargeWindow();
}

void ReminderWindow::StaticText2_MouseDown() {
    DisclosureTriangle1_Action();
}

// The buttons.

void ReminderWindow::StopAllSoundAlerts() {
    Globals::StopAllAlertSound();
}

void ReminderWindow::refreshMainList() {
    // The window has emptied its list; the refresh must not hand anything back to it, so it
    // makes no alert on start (and spends it when it is the main window's first).
    if (ListWindowLink* link = ListWindowLink::current())
        link->updateListAfterAlert();
}

bool ReminderWindow::writeListed(const std::function<bool(platform::Database&, const QList<qint64>&)>& write) {
    // Nothing written keeps the reminders listed, so the user can answer them again. A closed
    // connection fails like any other write, with its own error text.
    AppServices* app = AppServices::current();
    if (!app)
        return false;
    platform::Database* db = app->database();
    if (!db) {
        DatabaseErrors::displayNotConnected();
        return false;
    }
    if (!write(*db, listedIds())) {
        app->DisplayDatabaseError(true);
        return false;
    }
    clearList();
    refreshMainList();
    return true;
}

void ReminderWindow::btnOK_Action() {
    StopAllSoundAlerts();
    const bool deleteOnceOnly = m_cbDelete->isChecked();
    if (rowCount() > 0 && !writeListed([deleteOnceOnly](platform::Database& db, const QList<qint64>& ids) {
            return AlertFlags::acknowledgeAll(db, ids, deleteOnceOnly);
        }))
        return;
    closeWindow();
}

void ReminderWindow::btnSnooze_Action() {
    if (rowCount() == 0) {
        closeWindow();
        return;
    }
    const platform::Date now = platform::services().clock->now();
    const int minutes = Globals::textToInt(m_edMins->text());
    if (minutes < 1 || minutes > 59) {
        Globals::NotifyBox(QString::fromLatin1(kMinutesRange), true);
        return;
    }
    const QString snoozeText = AlertFlags::snoozeText(now, minutes);
    if (!writeListed([&snoozeText](platform::Database& db, const QList<qint64>& ids) {
            return AlertFlags::snoozeAll(db, ids, snoozeText);
        }))
        return;
    closeWindow();
}

void ReminderWindow::btnMute_Action() {
    StopAllSoundAlerts();
    m_btnMute->hide();
}
