// The reminder editor: description, notes, URL or file, recurrence, time, date and weekdays; Save writes one row.
#pragma once

#include "editor/EditorFields.h"

#include <QDialog>
#include <array>

class AppServices;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class UpDownArrows;
class UrlFileField;

namespace platform {
class Clock;
class Date;
class Launcher;
class MessagePresenter;
class OpenFileChooser;
} // namespace platform

class EditWindow : public QDialog {
    Q_OBJECT
public:
    // What the editor works with; none is owned by it.
    struct Collaborators {
        AppServices* app = nullptr; // the open connection and its error report
        platform::Clock* clock = nullptr;
        platform::Launcher* launcher = nullptr;
        platform::MessagePresenter* messages = nullptr;
        platform::OpenFileChooser* files = nullptr;

        // The installed application services and platform services, with the platform's file chooser.
        static Collaborators fromServices();
    };

    EditWindow(const Collaborators& collaborators, QWidget* parent = nullptr);

    // Fills the entry controls for the reminder recordId (-1: a new one); the enabling then follows the values.
    void load(qint64 recordId, const EditorFields& fields);
    // The entry as the controls hold it.
    EditorFields fields() const;
    qint64 recordId() const { return m_recordId; }

    // The editor's modal show: returns once Save, Cancel, Escape or a close has closed it.
    void ShowModal();

    // Sets the time, date and weekday controls and Launch from the recurrence kind and the URL or file text.
    void DoEnableDisable();

    // Controls.
    QPushButton* btnSave() const { return m_btnSave; }
    QPushButton* btnCancel() const { return m_btnCancel; }
    UrlFileField* edURLFile() const { return m_edURLFile; }
    QPlainTextEdit* edNotes() const { return m_edNotes; }
    QLineEdit* edWhat() const { return m_edWhat; }
    QPushButton* btnOpen() const { return m_btnOpen; }
    QPushButton* btnChoose() const { return m_btnChoose; }
    QComboBox* pmAMPM() const { return m_pmAMPM; }
    QLineEdit* edMin() const { return m_edMin; }
    QLineEdit* edHour() const { return m_edHour; }
    QLabel* stAt() const { return m_stAt; }
    QLineEdit* edYear() const { return m_edYear; }
    QComboBox* pmMonth() const { return m_pmMonth; }
    QLineEdit* edDay() const { return m_edDay; }
    QLabel* stColon() const { return m_stColon; }
    QComboBox* pmRemind() const { return m_pmRemind; }
    // cbSun .. cbSat, weekday 1 (Sunday) at index 0.
    QCheckBox* weekdayBox(int index) const { return m_weekdays.at(index); }
    QPushButton* btnPick() const { return m_btnPick; }
    QPushButton* btnNow() const { return m_btnNow; }
    UpDownArrows* udHour() const { return m_udHour; }
    UpDownArrows* udMin() const { return m_udMin; }
    UpDownArrows* udDay() const { return m_udDay; }
    UpDownArrows* udYear() const { return m_udYear; }
    QPushButton* btnNowDate() const { return m_btnNowDate; }

signals:
    // The reminder was written and committed; the editor closes next.
    void saved(qint64 id);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    QLineEdit* numberField(const char* name, const QString& initial, int maxLength, const QString& help);

    void btnSave_Action();
    void btnCancel_Action();
    // The notes area's line breaking for the text it holds.
    void wrapNotes();
    void edURLFile_TextChange();
    void btnOpen_Action();
    void btnChoose_Action();
    void pmRemind_Change();
    void btnPick_Action();
    void btnNow_Action();
    void btnNowDate_Action();
    // Puts date in the day, month and year fields as the editor writes them.
    void showDate(const platform::Date& date);

    Collaborators m_c;
    qint64 m_recordId = -1;
    QString m_loadedNotes; // the notes as the opener gave them
    QString m_shownNotes;  // and as the notes area then held them

    QPushButton* m_btnSave = nullptr;
    QPushButton* m_btnCancel = nullptr;
    UrlFileField* m_edURLFile = nullptr;
    QPlainTextEdit* m_edNotes = nullptr;
    QLineEdit* m_edWhat = nullptr;
    QPushButton* m_btnOpen = nullptr;
    QPushButton* m_btnChoose = nullptr;
    QComboBox* m_pmAMPM = nullptr;
    QLineEdit* m_edMin = nullptr;
    QLineEdit* m_edHour = nullptr;
    QLabel* m_stAt = nullptr;
    QLineEdit* m_edYear = nullptr;
    QComboBox* m_pmMonth = nullptr;
    QLineEdit* m_edDay = nullptr;
    QLabel* m_stColon = nullptr;
    QComboBox* m_pmRemind = nullptr;
    std::array<QCheckBox*, 7> m_weekdays{};
    QPushButton* m_btnPick = nullptr;
    QPushButton* m_btnNow = nullptr;
    UpDownArrows* m_udHour = nullptr;
    UpDownArrows* m_udMin = nullptr;
    UpDownArrows* m_udDay = nullptr;
    UpDownArrows* m_udYear = nullptr;
    QLabel* m_canvas2 = nullptr;
    QPushButton* m_btnNowDate = nullptr;
};
