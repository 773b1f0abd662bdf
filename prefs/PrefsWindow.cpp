// The preferences window. What is read and stored is decided in PrefsValues, the database commands in
// DatabaseMaintenance; this window fills its controls, forwards the clicks and shows the outcomes.
#include "prefs/PrefsWindow.h"

#include "common/AppServices.h"
#include "common/DatabaseErrors.h"
#include "common/DatabaseLocation.h"
#include "common/DesignScale.h"
#include "common/DesignSizedFont.h"
#include "common/GlobalsSound.h"
#include "common/KeepUnminimised.h"
#include "common/OpenInstance.h"
#include "common/PrefKeys.h"
#include "common/SupPrefs.h"
#include "platform/Database.h"
#include "platform/FolderChooser.h"
#include "platform/LoginItem.h"
#include "platform/MessagePresenter.h"
#include "platform/QtFolderChooser.h"
#include "platform/Services.h"
#include "prefs/ChangeMasterWindow.h"
#include "prefs/DatabaseMaintenance.h"
#include "prefs/PrefsValues.h"
#include "prefs/RemoveMasterWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>

namespace {

// Holds the one open preferences window: instance() sets it, existing() reads it, done() releases
// it and destroyInstance() deletes it.
OpenInstance<PrefsWindow> g_instance;

// The window's size in design pixels. DesignScale turns it into the real fixed size, in the same
// way that every place() call scales its design coordinates.
constexpr int kWidth = 474;
constexpr int kHeight = 432;
// Where a tab page's corner lies in the window: controls are placed in the window's coordinates.
constexpr int kPageLeft = 21;
constexpr int kPageTop = 36;
// Push buttons and popups get a few pixels more than 20, so that Linux themes do not clip them.
constexpr int kButtonHeight = 24;

// Shared by the Defrag button's tooltip and the wrapped label beside the button, so both show the
// same explanation.
const char* const kVacuumHelp = "Over time the database may become fragmented when records are updated and/or "
                                "deleted. The database may become large, or its performance impeeded.";

// Places a control of a tab page at the design's place in the window.
void place(const DesignScale& scale, QWidget* control, int left, int top, int width, int height) {
    // Page controls are given in the window's design coordinates and moved onto their page. For
    // example, the check box at (40, 53) lands at (19, 17) on its page, because the page's corner
    // lies at (21, 36).
    scale.place(control, left - kPageLeft, top - kPageTop, width, height);
}

// The button is neither default nor auto-default, and keyPressEvent swallows Return and Enter, so
// no push button is pressed by those keys.
QPushButton* makeButton(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QCheckBox* makeCheckBox(const QString& caption, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Wrapped labels are aligned to the top, so several lines start at the top of their box. One-line
// labels are centred vertically, to line up with the control beside them.
QLabel* makeLabel(const QString& text, const char* name, QWidget* parent, bool wrap = false) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(wrap);
    label->setAlignment(Qt::AlignLeft | (wrap ? Qt::AlignTop : Qt::AlignVCenter));
    return label;
}

} // namespace

// Only when no window is open is one created, filled by Event_Open before it first shows, and
// brought to the front. Otherwise the open window is returned untouched, so its controls keep
// whatever the user has changed.
PrefsWindow* PrefsWindow::instance(const Collaborators& with, QWidget* parent) {
    if (!g_instance.get()) {
        PrefsWindow* window = g_instance.set(new PrefsWindow(with, parent));
        window->Event_Open();
        window->QDialog::show();
        // Brings the application to the front with the window.
        window->raise();
        window->activateWindow();
    }
    return g_instance.get();
}

PrefsWindow* PrefsWindow::existing() {
    return g_instance.get();
}

void PrefsWindow::destroyInstance() {
    g_instance.destroy();
}

// The instance is released before the dialog finishes closing, so that g_instance never holds a
// window that is going away. This also makes every later opening build and fill a new window.
void PrefsWindow::done(int result) {
    // Closed in any way: the next use makes a fresh window that reads everything again.
    g_instance.release(this);
    QDialog::done(result);
}

// Without an application or a database connection, nothing is opened. The folder chooser lives on
// this stack frame; it outlasts the modal run, because ShowModal returns only when the window is
// closed.
void PrefsWindow::ShowFor(QWidget* parent) {
    AppServices* app = AppServices::current();
    platform::Database* db = app ? app->database() : nullptr;
    if (!app || !db) {
        DatabaseErrors::displayNotConnected();
        return;
    }
    platform::QtFolderChooser chooser(parent);
    const platform::Services& services = platform::services();
    PrefsWindow* window = instance(
        Collaborators{*db, *app, chooser, *services.sound, *services.messages, QCoreApplication::applicationFilePath()},
        parent);
    window->ShowModal();
}

void PrefsWindow::ShowModal() {
    exec();
}

// CustomizeWindowHint drops the default title-bar buttons, and only the title and the close button
// are asked back, so no minimise or maximise button is requested.
PrefsWindow::PrefsWindow(const Collaborators& with, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_with(with) {
    setObjectName(QStringLiteral("PrefsWindow"));
    // Every close deletes the window, which is why done() releases the instance first.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("Preferences"));
    setFixedSize(DesignScale(this).size(kWidth, kHeight));
    // No minimise button; where a window manager offers one anyway, the window comes straight back.
    KeepUnminimised::install(this);
    CreateControls();
}

PrefsWindow::~PrefsWindow() = default;

void PrefsWindow::CreateControls() {
    const DesignScale scale(this);
    // The tab panel and the bottom buttons are children of the window itself and use scale.place
    // directly. The page controls go through place(), which moves them from window coordinates
    // onto their page.
    m_tabPanel = new QTabWidget(this);
    m_tabPanel->setObjectName(QStringLiteral("TabPanel1"));
    scale.place(m_tabPanel, 20, 9, 434, 371);
    // The pages are created without a parent; addTab gives them to the tab widget, which then owns
    // them.
    auto* general = new QWidget;
    auto* database = new QWidget;
    m_tabPanel->addTab(general, QStringLiteral("General"));
    m_tabPanel->addTab(database, QStringLiteral("Database"));
    createGeneralTab(general);
    createDatabaseTab(database);

    // Being children of the window rather than of a page, Cancel and OK stay visible on both tabs.
    m_btnCancel = makeButton(QStringLiteral("Cancel"), "btnCancel", this);
    scale.place(m_btnCancel, 374, 392, 80, 26);
    m_btnOK = makeButton(QStringLiteral("OK"), "btnOK", this);
    scale.place(m_btnOK, 282, 392, 80, 26);

    // Keyboard focus: the General tab, the Database tab, then the bottom buttons and the tabs.
    const QList<QWidget*> order{m_cbShowOnStart, m_cbAddToLogInItems, m_cbConfirmDelete, m_edSnoozeMins, m_pmSound,
                                m_cbSound,       m_btnPlay,           m_cbAlertOnStart,  m_cbSpeak,      m_cbShowNotes,
                                m_cbLaunch,      m_sliderVolume,      m_edLocation,      m_btnSet,       m_btnRemove,
                                m_btnVacuum,     m_btnBackup,         m_btnBrowse,       m_btnCancel,    m_btnOK,
                                m_tabPanel};
    // Each step links one control to the next in the list, so the 21 controls give 20 links,
    // ending at the tab panel.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(m_btnSet, &QPushButton::clicked, this, &PrefsWindow::btnSet_Action);
    connect(m_btnRemove, &QPushButton::clicked, this, &PrefsWindow::btnRemove_Action);
    connect(m_btnVacuum, &QPushButton::clicked, this, &PrefsWindow::btnVacuum_Action);
    connect(m_btnBackup, &QPushButton::clicked, this, &PrefsWindow::btnBackup_Action);
    connect(m_btnBrowse, &QPushButton::clicked, this, &PrefsWindow::btnBrowse_Action);
    // currentIndexChanged also fires when the code changes the selection, so Event_Open blocks it
    // while filling the popup. A pick by the user is stored at once, without waiting for OK, and
    // Cancel does not undo it.
    connect(m_pmSound, &QComboBox::currentIndexChanged, this, &PrefsWindow::pmSound_Change);
    // clicked fires only when the user clicks, not on setChecked. That is why Event_Open calls
    // VolCtrlsStatus itself once the boxes are set.
    connect(m_cbSound, &QCheckBox::clicked, this, &PrefsWindow::VolCtrlsStatus);
    connect(m_cbSpeak, &QCheckBox::clicked, this, &PrefsWindow::VolCtrlsStatus);
    connect(m_btnPlay, &QPushButton::clicked, this, &PrefsWindow::btnPlay_Action);
    // With tracking off, valueChanged fires when a drag is let go and on each key or page step.
    // Each time, the volume is stored at once.
    connect(m_sliderVolume, &QSlider::valueChanged, this, &PrefsWindow::sliderVolume_ValueChanged);
    connect(m_btnCancel, &QPushButton::clicked, this, &PrefsWindow::btnCancel_Action);
    connect(m_btnOK, &QPushButton::clicked, this, &PrefsWindow::btnOK_Action);
}

void PrefsWindow::createGeneralTab(QWidget* page) {
    const DesignScale scale(this);
    m_cbAddToLogInItems =
        makeCheckBox(QStringLiteral("Add this application to your log-in items"), "cbAddToLogInItems", page);
    place(scale, m_cbAddToLogInItems, 40, 53, 299, 20);
    m_cbShowOnStart = makeCheckBox(QStringLiteral("Show this window when application starts"), "cbShowOnStart", page);
    place(scale, m_cbShowOnStart, 40, 85, 299, 20);
    m_cbAlertOnStart = makeCheckBox(QStringLiteral("Alert of past 'one only' reminders when application starts"),
                                    "cbAlertOnStart", page);
    place(scale, m_cbAlertOnStart, 40, 117, 402, 20);
    m_cbConfirmDelete = makeCheckBox(QStringLiteral("Confirm the deletion of reminders"), "cbConfirmDelete", page);
    place(scale, m_cbConfirmDelete, 40, 149, 249, 20);
    m_cbLaunch =
        makeCheckBox(QStringLiteral("When alerted of a reminder, launch associated URL or file"), "cbLaunch", page);
    place(scale, m_cbLaunch, 40, 181, 398, 20);
    m_cbShowNotes = makeCheckBox(QStringLiteral("Show notes when displaying reminder alerts"), "cbShowNotes", page);
    place(scale, m_cbShowNotes, 40, 213, 317, 20);

    place(scale, makeLabel(QStringLiteral("Default minutes for snooze period:"), "StaticText9", page), 40, 246, 221,
          20);
    m_edSnoozeMins = new QLineEdit(page);
    m_edSnoozeMins->setObjectName(QStringLiteral("edSnoozeMins"));
    // Two characters at most, so the entry can hold up to 99; PrefsValues rejects anything outside
    // 1 to 59 when OK is pressed.
    m_edSnoozeMins->setMaxLength(2);
    place(scale, m_edSnoozeMins, 271, 245, 27, 22);
    place(scale, makeLabel(QStringLiteral("minutes"), "StaticText2", page), 304, 246, 63, 20);

    m_cbSound = makeCheckBox(QStringLiteral("Play sound when alerted of reminders"), "cbSound", page);
    place(scale, m_cbSound, 40, 279, 264, 20);
    m_cbSpeak = makeCheckBox(QStringLiteral("Speak reminder"), "cbSpeak", page);
    place(scale, m_cbSpeak, 316, 279, 126, 20);

    m_stSound = makeLabel(QStringLiteral("Sound:"), "stSound", page);
    place(scale, m_stSound, 40, 311, 47, 20);
    m_pmSound = new QComboBox(page);
    m_pmSound->setObjectName(QStringLiteral("pmSound"));
    place(scale, m_pmSound, 94, 309, 147, kButtonHeight);
    m_btnPlay = makeButton(QStringLiteral("Play"), "btnPlay", page);
    m_btnPlay->setFont(designSizedFont(font(), 11));
    place(scale, m_btnPlay, 253, 309, 51, kButtonHeight);

    m_stVolume = makeLabel(QStringLiteral("Volume:"), "stVolume", page);
    place(scale, m_stVolume, 40, 342, 51, 20);
    m_sliderVolume = new QSlider(Qt::Horizontal, page);
    m_sliderVolume->setObjectName(QStringLiteral("sliderVolume"));
    // The same 0 to 100 range that PrefsValues::read keeps the volume in. A page step of 20 moves
    // the slider a fifth of its range.
    m_sliderVolume->setRange(0, 100);
    m_sliderVolume->setSingleStep(1);
    m_sliderVolume->setPageStep(20);
    m_sliderVolume->setValue(0);
    // Not live: the volume is stored when the slider is let go, not at every pixel of a drag.
    m_sliderVolume->setTracking(false);
    m_sliderVolume->setToolTip(QStringLiteral("Volume"));
    place(scale, m_sliderVolume, 104, 344, 98, 21);
    // The label starts at "0"; Event_Open later sets it from the slider's real value.
    m_stVolumeLevel = makeLabel(QStringLiteral("0"), "stVolumeLevel", page);
    place(scale, m_stVolumeLevel, 214, 344, 27, 20);
}

void PrefsWindow::createDatabaseTab(QWidget* page) {
    const DesignScale scale(this);
    place(scale, makeLabel(QStringLiteral("Master password:"), "StaticText3", page), 40, 53, 118, 20);
    m_btnSet = makeButton(QStringLiteral("Set"), "btnSet", page);
    m_btnSet->setFont(designSizedFont(font(), 11));
    place(scale, m_btnSet, 165, 51, 56, kButtonHeight);
    m_btnRemove = makeButton(QStringLiteral("Remove"), "btnRemove", page);
    m_btnRemove->setFont(designSizedFont(font(), 11));
    place(scale, m_btnRemove, 233, 51, 80, kButtonHeight);
    QLabel* forget =
        makeLabel(QStringLiteral("If you forget your master password you will not be able to access the database."),
                  "StaticText8", page, true);
    forget->setFont(designSizedFont(font(), 11));
    place(scale, forget, 40, 85, 308, 34);

    place(scale, makeLabel(QStringLiteral("Location of database:"), "StaticText5", page), 40, 134, 147, 20);
    m_edLocation = new QLineEdit(page);
    m_edLocation->setObjectName(QStringLiteral("edLocation"));
    // The location cannot be typed. It changes only when the ".." button moves the file, or when
    // OK shows the folder that was actually stored.
    m_edLocation->setReadOnly(true);
    place(scale, m_edLocation, 40, 156, 346, 22);
    m_btnBrowse = makeButton(QStringLiteral(".."), "btnBrowse", page);
    m_btnBrowse->setToolTip(QStringLiteral("Choose a folder location"));
    place(scale, m_btnBrowse, 396, 155, 38, kButtonHeight);
    QLabel* note =
        makeLabel(QStringLiteral("Note: The file is moved as soon as you confirm a folder."), "StaticText6", page);
    note->setFont(designSizedFont(font(), 10));
    place(scale, note, 40, 181, 300, 16);

    m_btnVacuum = makeButton(QStringLiteral("Defrag"), "btnVacuum", page);
    m_btnVacuum->setFont(designSizedFont(font(), 11));
    m_btnVacuum->setToolTip(QString::fromLatin1(kVacuumHelp));
    place(scale, m_btnVacuum, 40, 253, 80, kButtonHeight);
    QLabel* vacuum = makeLabel(QStringLiteral("Defragment the database. ") + QString::fromLatin1(kVacuumHelp),
                               "StaticText7", page, true);
    vacuum->setFont(designSizedFont(font(), 11));
    place(scale, vacuum, 134, 254, 300, 59);

    m_btnBackup = makeButton(QStringLiteral("Backup"), "btnBackup", page);
    m_btnBackup->setFont(designSizedFont(font(), 11));
    m_btnBackup->setToolTip(QStringLiteral("Save a copy of the database to another, safe, location"));
    place(scale, m_btnBackup, 40, 323, 80, kButtonHeight);
    QLabel* backup = makeLabel(QStringLiteral("Save a copy of the database to another location for safe keeping."),
                               "StaticText1", page, true);
    backup->setFont(designSizedFont(font(), 11));
    place(scale, backup, 134, 325, 300, 34);
}

void PrefsWindow::Event_Open() {
    // Replaces the shorter title that the constructor set.
    setWindowTitle(QStringLiteral("Quillbrooke Omvira - Preferences"));
    // Set before anything is read, from whether the connection has an encryption key.
    applyRemoveRule();

    // The options are read with the folder currently in use, which is what the location field
    // shows.
    const PrefsValues v = PrefsValues::read(DatabaseLocation::LocationFolder());
    m_cbLaunch->setChecked(v.launch);
    m_cbShowOnStart->setChecked(v.showOnStart);
    m_cbAddToLogInItems->setChecked(v.addToLogInItems);
    m_edLocation->setText(v.location);
    m_cbConfirmDelete->setChecked(v.confirmDelete);
    m_cbAlertOnStart->setChecked(v.alertOnStart);
    m_cbShowNotes->setChecked(v.showNotes);
    m_edSnoozeMins->setText(v.snoozeMins);
    m_cbSound->setChecked(v.sound);
    m_cbSpeak->setChecked(v.speak);
    {
        // Filling the popup and the slider is not a change by the user: nothing is stored for it.
        const QSignalBlocker soundBlocker(m_pmSound);
        const QSignalBlocker volumeBlocker(m_sliderVolume);
        // The popup is emptied before the names are added, so it holds exactly the list of alert
        // sounds. A soundIndex of -1 leaves no row selected.
        m_pmSound->clear();
        m_pmSound->addItems(Globals::alertSoundNames());
        m_pmSound->setCurrentIndex(v.soundIndex);
        m_sliderVolume->setValue(v.volume);
    }
    // Set after the blockers, because the blocked valueChanged did not update the level label for
    // the new value.
    m_stVolumeLevel->setText(QString::number(m_sliderVolume->value()));
    // Needed here because setChecked emitted no clicked signal to enable or disable the sound
    // controls.
    VolCtrlsStatus();
}

void PrefsWindow::applyRemoveRule() {
    m_btnRemove->setEnabled(m_with.db.hasEncryptionKey());
}

// For example: with Sound ticked and Speak unticked, all six sound controls are enabled. With both
// ticked, only Speak stays enabled among them. With Sound unticked, Speak and the six controls are
// all disabled, whatever Speak's tick.
void PrefsWindow::VolCtrlsStatus() {
    const bool sound = m_cbSound->isChecked();
    const bool soundFile = sound && !m_cbSpeak->isChecked();
    m_cbSpeak->setEnabled(sound);
    for (QWidget* control :
         {static_cast<QWidget*>(m_sliderVolume), static_cast<QWidget*>(m_btnPlay), static_cast<QWidget*>(m_stSound),
          static_cast<QWidget*>(m_stVolume), static_cast<QWidget*>(m_stVolumeLevel), static_cast<QWidget*>(m_pmSound)})
        control->setEnabled(soundFile);
}

void PrefsWindow::keyPressEvent(QKeyEvent* event) {
    // Escape closes like Cancel; Return presses no button (none is the default).
    if (event->key() == Qt::Key_Escape) {
        // Escape takes the same path as the Cancel button instead of QDialog's own handling of
        // Escape.
        btnCancel_Action();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

void PrefsWindow::notify(const QString& message, bool alert) {
    // Messages appear as a sheet attached to this window.
    m_with.messages.notify(platform::MessagePresenter::Frame::Sheet, message, alert);
}

bool PrefsWindow::ask(const QString& question) {
    return m_with.messages.ask(question);
}

// The message is shown first. After a lost connection, the database error is reported, then the
// window is closed (releasing the instance), and then the application quits.
void PrefsWindow::showOutcome(const MaintenanceOutcome& outcome) {
    if (!outcome.message.isEmpty())
        notify(outcome.message, outcome.alert);
    if (outcome.result == MaintenanceOutcome::Result::ConnectionLost) {
        m_with.app.DisplayDatabaseError(false);
        close();
        m_with.app.quit();
    }
}

// The master password. Setting, changing and removing it happen in their own dialogs; the Remove
// rule is applied again when each closes.
void PrefsWindow::btnSet_Action() {
    ChangeMasterWindow::showFor(m_with.db, m_with.messages, this);
    applyRemoveRule();
}

void PrefsWindow::btnRemove_Action() {
    RemoveMasterWindow::showFor(m_with.db, m_with.messages, this);
    applyRemoveRule();
}

void PrefsWindow::btnVacuum_Action() {
    // Defragmentation runs on the window's connection, and its outcome is shown through the same
    // path as a backup's or a move's.
    showOutcome(DatabaseMaintenance::Defragment(m_with.db));
}

void PrefsWindow::btnBackup_Action() {
    // Backup gets the chooser's answer as it is, including when nothing is chosen, and decides
    // what to do. The ask callback lets it put questions to the user through the presenter.
    const QString folder = m_with.folders.chooseFolder(QStringLiteral("Chose a folder for backup"));
    showOutcome(DatabaseMaintenance::Backup(m_with.db, folder, [this](const QString& q) { return ask(q); }));
}

void PrefsWindow::btnBrowse_Action() {
    const QString folder = m_with.folders.chooseFolder(QString());
    const MaintenanceOutcome outcome =
        DatabaseMaintenance::Move(m_with.db, folder, [this](const QString& q) { return ask(q); });
    // Only a Done outcome shows the new folder reported by Move. Any other result leaves the field
    // on the old one. The message is shown after the field is updated.
    if (outcome.result == MaintenanceOutcome::Result::Done)
        m_edLocation->setText(outcome.folder);
    showOutcome(outcome);
}

void PrefsWindow::pmSound_Change(int index) {
    // Stored at once under SoundName. With no row selected (index -1), a null QString is stored.
    SupPrefs::PutPref(PrefKeys::SoundName, index >= 0 ? m_pmSound->itemText(index) : QString());
}

void PrefsWindow::btnPlay_Action() {
    // The preview uses the popup's current name and the slider's current value, not the stored
    // preferences.
    Globals::PlayAlertSound(m_with.sound, m_pmSound->currentText(), m_sliderVolume->value());
}

void PrefsWindow::sliderVolume_ValueChanged(int value) {
    // Not reached while Event_Open fills the slider, because its signals are blocked then.
    m_stVolumeLevel->setText(QString::number(value));
    SupPrefs::PutPref(PrefKeys::Volume, QString::number(value));
}

void PrefsWindow::btnCancel_Action() {
    // Cancel only closes the window. The sound and volume, already stored when they changed, stay
    // stored. Master-password changes and database moves already made also stand.
    close();
}

void PrefsWindow::btnOK_Action() {
    // Gathers the state of every control; store() decides what is written and in which order.
    PrefsValues v;
    v.launch = m_cbLaunch->isChecked();
    v.showOnStart = m_cbShowOnStart->isChecked();
    v.addToLogInItems = m_cbAddToLogInItems->isChecked();
    v.confirmDelete = m_cbConfirmDelete->isChecked();
    v.alertOnStart = m_cbAlertOnStart->isChecked();
    v.showNotes = m_cbShowNotes->isChecked();
    v.snoozeMins = m_edSnoozeMins->text();
    v.location = m_edLocation->text();
    v.sound = m_cbSound->isChecked();
    v.speak = m_cbSpeak->isChecked();
    v.soundIndex = m_pmSound->currentIndex();
    v.volume = m_sliderVolume->value();

    // LocationFolder is passed as a function, so the folder in use is looked up only when the
    // shown location is no longer an existing folder.
    const PrefsValues::Stored stored = v.store(&DatabaseLocation::LocationFolder);
    if (!stored.complete) {
        notify(stored.message, true);
        // The window stays open with the snooze entry focused, so the user can correct it and
        // press OK again.
        m_edSnoozeMins->setFocus();
        return;
    }
    // Shows the folder that was actually stored, which differs from the shown one when that folder
    // had gone.
    m_edLocation->setText(stored.location);
    // The entry is there exactly when the box is ticked; failures are not reported.
    if (v.addToLogInItems)
        platform::LoginItem::add(m_with.executablePath);
    else
        platform::LoginItem::remove();
    // Accepting ends in done(), which releases the instance before the window is deleted.
    accept();
}
