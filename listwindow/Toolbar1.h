// The main window's toolbar: eight buttons, the last with the Help drop-down. The window that owns it connects
// each button and drop-down item straight to its command.
#pragma once

#include <QToolBar>

class QAction;
class QMenu;
class QToolButton;

// Toolbar1 is the toolbar's class name from the original design; the window's instance is Toolbar11.
class Toolbar1 : public QToolBar {
    Q_OBJECT
public:
    explicit Toolbar1(QWidget* parent = nullptr);

    QAction* btnNew = nullptr;
    QAction* btnEdit = nullptr;
    QAction* btnDelete = nullptr;
    QAction* btnDuplicate = nullptr;
    QAction* btnOpen = nullptr;
    QAction* btnRefresh = nullptr;
    QAction* btnPrefs = nullptr;
    QAction* btnHelp = nullptr;
    // The items of btnHelp's drop-down.
    QAction* helpItem = nullptr;
    QAction* aboutItem = nullptr;
    QAction* websiteItem = nullptr;
    QMenu* helpMenu() const { return m_helpMenu; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addButton(const char* name, const QString& caption, const QPixmap& picture);
    void Toolbar11_Open();

    QMenu* m_helpMenu = nullptr;
};
