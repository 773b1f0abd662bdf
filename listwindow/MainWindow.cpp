// The main window: list, filter, count, first loading, position, close and hide.
#include "listwindow/MainWindow.h"

#include "alerts/AlertBridge.h"
#include "alerts/AlertFlags.h"
#include "common/AppServices.h"
#include "common/BringForward.h"
#include "common/GlobalsState.h"
#include "common/OpenInstance.h"
#include "common/PrefKeys.h"
#include "common/SupPrefs.h"
#include "listwindow/CountText.h"
#include "listwindow/MenuBar1.h"
#include "listwindow/ReminderListModel.h"
#include "listwindow/ReminderListRows.h"
#include "listwindow/ReminderListView.h"
#include "listwindow/Toolbar1.h"
#include "listwindow/WindowPlacement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

namespace {
OpenInstance<MainWindow> g_open;
}

MainWindow* MainWindow::instance() {
    if (MainWindow* open = g_open.get())
        return open;
    return g_open.set(new MainWindow());
}

platform::Database* MainWindow::database() {
    return AppServices::currentDatabase();
}

MainWindow* MainWindow::existing() {
    return g_open.get();
}

void MainWindow::destroyInstance() {
    g_open.destroy();
}

MainWindow::MainWindow() {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Untitled"));
    // A close button, but neither a minimize nor a zoom button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(460, 120);
    setMaximumSize(32000, 32000);
    resize(460, 320);
    buildControls();
    installHideShortcuts();
}

MainWindow::~MainWindow() {
    // Gone from the accessor at once, before the base classes take the window's controls down.
    g_open.release(this);
}

void MainWindow::buildControls() {
    setMenuBar(MenuBar1::create(this));

    m_toolbar = new Toolbar1(this);
    addToolBar(m_toolbar);
    connectToolbar();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(8, 0, 8, 6);
    layout->setSpacing(6);

    m_model = new ReminderListModel(this);
    m_listbox1 = new ReminderListView(central);
    m_listbox1->setObjectName(QStringLiteral("Listbox1"));
    m_listbox1->setModel(m_model);
    m_listbox1->setRootIsDecorated(false);
    m_listbox1->setUniformRowHeights(true);
    m_listbox1->setItemsExpandable(false);
    m_listbox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listbox1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listbox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listbox1->setDragEnabled(false);
    m_listbox1->setSortingEnabled(false);
    m_listbox1->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int c = ReminderListModel::ColType; c < ReminderListModel::ColumnCount; ++c)
        m_listbox1->setColumnHidden(c, true);
    auto* header = m_listbox1->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(ReminderListModel::ColReminder, QHeaderView::Interactive);
    header->setSectionResizeMode(ReminderListModel::ColDue, QHeaderView::Stretch);
    // Every heading orders by the same row comparison; a click flips the direction.
    connect(header, &QHeaderView::sectionClicked, this, [this](int) {
        const Qt::SortOrder current = m_model->sortOrder();
        m_model->sort(0, current == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    layout->addWidget(m_listbox1, 1);

    auto* bottom = new QHBoxLayout();
    m_stCount = new QLabel(QStringLiteral("0"), central);
    m_stCount->setObjectName(QStringLiteral("stCount"));
    m_stFilter = new QLabel(QStringLiteral("Filter"), central);
    m_stFilter->setObjectName(QStringLiteral("stFilter"));
    m_pmRemindFilter = new QComboBox(central);
    m_pmRemindFilter->setObjectName(QStringLiteral("pmRemindFilter"));
    m_pmRemindFilter->addItems({QStringLiteral("Off"), QStringLiteral("No date/time"), QStringLiteral("Once"),
                                QStringLiteral("Hourly"), QStringLiteral("Daily"), QStringLiteral("Weekly"),
                                QStringLiteral("Monthly"), QStringLiteral("Yearly")});
    m_pmRemindFilter->setMinimumWidth(128);
    bottom->addWidget(m_stCount, 1);
    bottom->addWidget(m_stFilter);
    bottom->addWidget(m_pmRemindFilter);
    layout->addLayout(bottom);
    setCentralWidget(central);

    connect(m_listbox1->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MainWindow::Listbox1_Change);
    connect(m_listbox1, &QAbstractItemView::doubleClicked, this, &MainWindow::Listbox1_DoubleClick);
    connect(m_listbox1, &QWidget::customContextMenuRequested, this, &MainWindow::Listbox1_ContextMenu);
    // A changed choice only: picking the item already shown leaves the list and its selection alone.
    connect(m_pmRemindFilter, &QComboBox::currentIndexChanged, this, &MainWindow::pmRemindFilter_Change);
}

// The list as the commands see it.

int MainWindow::ListIndex() const {
    const auto* sel = m_listbox1->selectionModel();
    const QModelIndex current = sel->currentIndex();
    if (current.isValid() && sel->isRowSelected(current.row(), QModelIndex()))
        return current.row();
    const auto rows = sel->selectedRows();
    int first = -1;
    for (const auto& index : rows)
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

int MainWindow::SelCount() const {
    return int(m_listbox1->selectionModel()->selectedRows().size());
}

int MainWindow::ListCount() const {
    return m_model->count();
}

bool MainWindow::isSelected(int row) const {
    return m_listbox1->selectionModel()->isRowSelected(row, QModelIndex());
}

qint64 MainWindow::idOfRow(int row) const {
    return m_model->idAt(row);
}

QString MainWindow::whatOfRow(int row) const {
    return row >= 0 && row < m_model->count() ? m_model->row(row).what : QString();
}

// Showing and first loading.

void MainWindow::ShowModal() {
    // A window manager can minimize the window although it has no minimize button, and the tray item's click is
    // the only way back to the list. While a modal window waits over it, that window gets the keys: it comes up
    // last and active, also when the window manager minimized it alone.
    QWidget* front = BringForward::windowToAnswer(this);
    if (front != this)
        BringForward::restore(this);
    BringForward::activate(front);
}

void MainWindow::LoadEverything() {
    // The application to the front: this window, or the modal window that waits for an answer.
    QWidget* front = BringForward::windowToAnswer(this);
    front->raise();
    front->activateWindow();
    if (FirstTimeOpen) {
        m_rowsWanted = true;
        DoTitle();
        SetWindowPos();
        UpdateList(0);
        FirstTimeOpen = false;
    }
}

void MainWindow::DoTitle() {
    setWindowTitle(QStringLiteral("Quillbrooke Omvira"));
}

void MainWindow::UpdateCount() {
    m_stCount->setText(CountText::text(ListCount()));
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        DoTitle();
    QMainWindow::changeEvent(event);
}

// The refresh.

void MainWindow::UpdateList(int rowToSelect, bool alertOnStartAllowed) {
    const bool alertOnStart = SupPrefs::isTrue(PrefKeys::AlertOnStart);
    const bool collect = alertOnStart && UpdateListFirstTime && alertOnStartAllowed;
    ReminderListRows::Refresh refresh;
    if (m_rowsWanted || collect)
        refresh = ReminderListRows::load(database(), m_pmRemindFilter->currentIndex(), collect,
                                         m_rowsWanted ? ReminderListRows::Rows::All
                                                      : ReminderListRows::Rows::AlertOnStartOnly);
    else
        refresh.ok = true; // no rows to keep and no alert on start owed: nothing to read
    if (!refresh.ok && database()) {
        // Connected but unreadable for now (another program holds it locked): the list keeps
        // what it shows, and a first refresh stays to be spent by the next one.
        ToolbarStatus();
        UpdateCount();
        return;
    }
    // The first refresh is spent whatever it found, so this instance never alerts on start again.
    UpdateListFirstTime = false;
    {
        const AlertBridge::Batch batch; // thousands of missed reminders fill the alert window at once
        for (const auto& a : refresh.alertOnStart)
            AddToReminderWindow(a.id, a.what, a.hour, a.minute, a.snoozing);
    }

    m_model->setRows(std::move(refresh.rows)); // ordered in the list's current direction
    if (ListCount() > 0) {
        m_listbox1->scrollToTop();
        if (rowToSelect != -1)
            selectRow(rowToSelect < 0 || rowToSelect >= ListCount() ? 0 : rowToSelect);
    }
    ToolbarStatus();
    UpdateCount();
}

void MainWindow::selectRow(int row) {
    const QModelIndex index = m_model->index(row, 0);
    m_listbox1->selectionModel()->setCurrentIndex(index,
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_listbox1->scrollTo(index, QAbstractItemView::PositionAtTop);
}

// List events.

void MainWindow::Listbox1_Change() {
    ToolbarStatus();
}

void MainWindow::Listbox1_DoubleClick() {
    if (!Globals::DisplayingReminder)
        EditEntry(false);
}

void MainWindow::Listbox1_ContextMenu(const QPoint& pos) {
    // The row under the pointer becomes the selection first, so the command acts on it.
    const QModelIndex index = m_listbox1->indexAt(pos);
    if (index.isValid() && !isSelected(index.row()))
        selectRow(index.row());
    MenuBar1::RemindersMenu(this)->popup(m_listbox1->viewport()->mapToGlobal(pos));
}

void MainWindow::pmRemindFilter_Change() {
    UpdateList(0);
}

// Position, close and hide.

QRect MainWindow::availableArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
}

QMargins MainWindow::knownFrameMargins() const {
    const QWindow* handle = windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

void MainWindow::SetWindowPos() {
    WindowPlacement::Stored stored;
    if (!SupPrefs::GetPref(PrefKeys::X).isEmpty())
        stored.x = SupPrefs::intPref(PrefKeys::X);
    if (!SupPrefs::GetPref(PrefKeys::Y).isEmpty())
        stored.y = SupPrefs::intPref(PrefKeys::Y);
    // A missing size reads as 0, and the window keeps at least its minimum size. A stored size
    // larger than the available area is cut to it: a hand-edited or damaged value would otherwise
    // make a window of gigabytes, and be stored back at every close.
    stored.width = SupPrefs::intPref(PrefKeys::W);
    stored.height = SupPrefs::intPref(PrefKeys::H);
    m_placedWithMargins = knownFrameMargins();
    m_placementAwaitsFrame = true;
    const QRect frame = WindowPlacement::restored(stored, size(), minimumSize(), availableArea(), m_placedWithMargins);
    resize(frame.size());
    move(frame.topLeft());
}

void MainWindow::keepFrameOnAreaOnceKnown() {
    // A window manager frames a window only once it is shown, so the frame that SetWindowPos kept on
    // the area may have grown by a title bar and borders; then it is kept on the area once more. Only
    // once: a window the user moves partly off the screen afterwards stays where it is put.
    if (!m_placementAwaitsFrame || !isVisible() ||
        (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QMargins margins = knownFrameMargins();
    if (margins == m_placedWithMargins)
        return;
    m_placementAwaitsFrame = false;
    const QRect frame = WindowPlacement::keptOnArea(pos(), size(), minimumSize(), availableArea(), margins);
    if (frame.size() != size())
        resize(frame.size());
    if (frame.topLeft() != pos())
        move(frame.topLeft());
}

bool MainWindow::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        keepFrameOnAreaOnceKnown();
        break;
    default:
        break;
    }
    return handled;
}

void MainWindow::SaveWindowPos() {
    // The position in the measure that move() takes (the frame's corner), so a stored frame comes
    // back where it was instead of creeping by the title bar at every close and open.
    SupPrefs::PutPref(PrefKeys::X, QString::number(x()));
    SupPrefs::PutPref(PrefKeys::Y, QString::number(y()));
    SupPrefs::PutPref(PrefKeys::W, QString::number(width()));
    SupPrefs::PutPref(PrefKeys::H, QString::number(height()));
}

void MainWindow::CloseApp() {
    SaveWindowPos();
    if (platform::Database* db = database())
        AlertFlags::resetAllAlertFlags(*db);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    CloseApp();
    QMainWindow::closeEvent(event);
    // The closed window is deleted later; from now on the next use makes a new one.
    if (event->isAccepted())
        g_open.release(this);
}

void MainWindow::installHideShortcuts() {
    // Window-wide shortcuts rather than a key handler: a focused control that takes keys for itself
    // (the filter popup's type-ahead) would never pass these on.
    for (const QKeyCombination keys : {Qt::CTRL | Qt::Key_W, Qt::CTRL | Qt::SHIFT | Qt::Key_W, Qt::CTRL | Qt::Key_M,
                                       Qt::CTRL | Qt::SHIFT | Qt::Key_M}) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &MainWindow::hideWindow);
    }
}

void MainWindow::hideWindow() {
    CloseApp();
    hide();
}

// The alert bridge lives with the alerts; the main window only forwards.

bool MainWindow::AddToReminderWindow(qint64 id, const QString& what, int hour, int minute, bool snoozing) {
    return AlertBridge::AddToReminderWindow(id, what, hour, minute, snoozing);
}

void MainWindow::SetAck(qint64 id, bool value) {
    if (platform::Database* db = database())
        AlertFlags::setAck(*db, id, value);
}

void MainWindow::SetSnooze(qint64 id, bool value) {
    if (platform::Database* db = database())
        AlertFlags::setSnooze(*db, id, value);
}
