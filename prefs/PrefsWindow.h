// The preferences window: the General tab's options and the Database tab's master password,
// database folder, defragmentation and backup.
#pragma once

#include <QDialog>

class AppServices;
class QCheckBox;
class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;
class QSlider;
class QTabWidget;

namespace platform {
class Database;
class FolderChooser;
class MessagePresenter;
class SoundPlayer;
} // namespace platform

struct MaintenanceOutcome;

class PrefsWindow : public QDialog {
    Q_OBJECT
public:
    // What the window works with. All are owned elsewhere and outlive the window.
    struct Collaborators {
        platform::Database& db;           // the application's one connection
        AppServices& app;                 // the database error report and quitting
        platform::FolderChooser& folders; // Backup's and the move's folder choosers
        platform::SoundPlayer& sound;     // Play's preview
        platform::MessagePresenter& messages;
        QString executablePath; // what the login item starts
    };

    // The open preferences window; when none is open a new one is created, filled from the
    // preferences and shown at once (the caller then shows it modally).
    static PrefsWindow* instance(const Collaborators& with, QWidget* parent);
    // The open window, or none (never creates one).
    static PrefsWindow* existing();
    // Deletes the open window without its close path (tests).
    static void destroyInstance();
    // The toolbar's Preferences: opens the window over parent with the application's own collaborators
    // and returns when it is closed. While the database is not connected it reports that instead.
    static void ShowFor(QWidget* parent);

    // The framework's modal show: returns when the window is closed.
    void ShowModal();
    void done(int result) override;

    // Controls.
    QTabWidget* TabPanel1() const { return m_tabPanel; }
    QLineEdit* edLocation() const { return m_edLocation; }
    QPushButton* btnSet() const { return m_btnSet; }
    QPushButton* btnRemove() const { return m_btnRemove; }
    QPushButton* btnVacuum() const { return m_btnVacuum; }
    QPushButton* btnBackup() const { return m_btnBackup; }
    QPushButton* btnBrowse() const { return m_btnBrowse; }
    QCheckBox* cbShowOnStart() const { return m_cbShowOnStart; }
    QCheckBox* cbAddToLogInItems() const { return m_cbAddToLogInItems; }
    QCheckBox* cbConfirmDelete() const { return m_cbConfirmDelete; }
    QLineEdit* edSnoozeMins() const { return m_edSnoozeMins; }
    QComboBox* pmSound() const { return m_pmSound; }
    QCheckBox* cbSound() const { return m_cbSound; }
    QPushButton* btnPlay() const { return m_btnPlay; }
    QLabel* stSound() const { return m_stSound; }
    QCheckBox* cbAlertOnStart() const { return m_cbAlertOnStart; }
    QCheckBox* cbSpeak() const { return m_cbSpeak; }
    QCheckBox* cbShowNotes() const { return m_cbShowNotes; }
    QCheckBox* cbLaunch() const { return m_cbLaunch; }
    QLabel* stVolume() const { return m_stVolume; }
    QLabel* stVolumeLevel() const { return m_stVolumeLevel; }
    QSlider* sliderVolume() const { return m_sliderVolume; }
    QPushButton* btnCancel() const { return m_btnCancel; }
    QPushButton* btnOK() const { return m_btnOK; }

    // Enables btnRemove exactly while the database has an encryption key; run again after each
    // master-password dialog.
    void applyRemoveRule();
    // Enables the speech box and the sound and volume controls from cbSound and cbSpeak.
    void VolCtrlsStatus();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    PrefsWindow(const Collaborators& with, QWidget* parent);
    ~PrefsWindow() override;

    void CreateControls();
    void createGeneralTab(QWidget* page);
    void createDatabaseTab(QWidget* page);
    void Event_Open();

    void btnSet_Action();
    void btnRemove_Action();
    void btnVacuum_Action();
    void btnBackup_Action();
    void btnBrowse_Action();
    void pmSound_Change(int index);
    void btnPlay_Action();
    void sliderVolume_ValueChanged(int value);
    void btnCancel_Action();
    void btnOK_Action();

    // Shows an outcome's message; after a lost connection reports the database error and quits.
    void showOutcome(const MaintenanceOutcome& outcome);
    void notify(const QString& message, bool alert);
    bool ask(const QString& question);

    Collaborators m_with;

    QTabWidget* m_tabPanel = nullptr;
    QLineEdit* m_edLocation = nullptr;
    QPushButton* m_btnSet = nullptr;
    QPushButton* m_btnRemove = nullptr;
    QPushButton* m_btnVacuum = nullptr;
    QPushButton* m_btnBackup = nullptr;
    QPushButton* m_btnBrowse = nullptr;
    QCheckBox* m_cbShowOnStart = nullptr;
    QCheckBox* m_cbAddToLogInItems = nullptr;
    QCheckBox* m_cbConfirmDelete = nullptr;
    QLineEdit* m_edSnoozeMins = nullptr;
    QComboBox* m_pmSound = nullptr;
    QCheckBox* m_cbSound = nullptr;
    QPushButton* m_btnPlay = nullptr;
    QLabel* m_stSound = nullptr;
    QCheckBox* m_cbAlertOnStart = nullptr;
    QCheckBox* m_cbSpeak = nullptr;
    QCheckBox* m_cbShowNotes = nullptr;
    QCheckBox* m_cbLaunch = nullptr;
    QLabel* m_stVolume = nullptr;
    QLabel* m_stVolumeLevel = nullptr;
    QSlider* m_sliderVolume = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnOK = nullptr;
};
