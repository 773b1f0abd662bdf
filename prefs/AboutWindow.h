// The about box: the application's name, version, copyright and the maker's e-mail and web links.
#pragma once

#include "common/DesignScale.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace platform {
class Launcher;
}

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    // launcher opens the links.
    explicit AboutWindow(platform::Launcher& launcher, QWidget* parent = nullptr);

    // Shows a new about box over parent (the list window) and returns when it is closed.
    static void showFor(QWidget* parent);

    // "Version " and the version text: 1 and 5 give "Version 1.05".
    static QString versionText(int major, int minor);

    QLabel* stProgramName() const { return m_stProgramName; }
    QLabel* stVersion() const { return m_stVersion; }
    QLabel* stCopyright() const { return m_stCopyright; }
    QLabel* stEmail() const { return m_stEmail; }
    QLabel* stURL() const { return m_stURL; }
    QLabel* Canvas1() const { return m_canvas1; }
    QPushButton* btnOk() const { return m_btnOk; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* addLabel(const char* name, const QRect& geometry, double designPoints);
    QLabel* addLink(const char* name, const QRect& geometry, const QString& helpTag);
    void Event_Open();
    void stEmail_MouseDown();
    void stURL_MouseDown();

    platform::Launcher& m_launcher;
    // The design's places, grown with the window's text.
    const DesignScale m_design{font()};
    QLabel* m_stProgramName = nullptr;
    QLabel* m_stVersion = nullptr;
    QLabel* m_stCopyright = nullptr;
    QLabel* m_stEmail = nullptr;
    QLabel* m_stURL = nullptr;
    QLabel* m_canvas1 = nullptr;
    QPushButton* m_btnOk = nullptr;
};
