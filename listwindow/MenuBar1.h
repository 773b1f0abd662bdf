// The menu bar: the Reminders menu with the commands and Quit, and the Edit menu.
#pragma once

#include <QMenuBar>

class MainWindow;
class QAction;
class QMenu;

// MenuBar1, the menu bar's name from the original design.
class MenuBar1 : public QMenuBar {
    Q_OBJECT
public:
    // Builds the menu bar of a main window; its Reminders items run that window's commands.
    static MenuBar1* create(MainWindow* window);
    // The window's Reminders menu (also the list's contextual menu).
    static QMenu* RemindersMenu(MainWindow* window);

    QMenu* remindersMenu() const { return m_reminders; }
    QMenu* editMenu() const { return m_edit; }
    // The items by their names ("RemindersNew", "FileQuit", "EditCopy", ...).
    QAction* item(const QString& name) const;

private:
    explicit MenuBar1(MainWindow* window);
    // The menus' builders keep the original design's names: Untitled0 the Reminders menu, Untitled1 the Edit menu.
    void Untitled0(MainWindow* window);
    void Untitled1();

    QMenu* m_reminders = nullptr;
    QMenu* m_edit = nullptr;
};
