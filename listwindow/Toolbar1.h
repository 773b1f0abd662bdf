// The main window's toolbar: eight buttons, the last with the Help drop-down.
#pragma once

#include <QToolBar>

class QAction;
class QMenu;
class QToolButton;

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
    QMenu* helpMenu() const { return m_helpMenu; }

signals:
    // A button was clicked; its name tells which ("btnNew" ...).
    void Toolbar11_Action(const QString& name);
    // An item of the Help drop-down was chosen; its text tells which ("Help", "About", "Website").
    void Toolbar11_DropDownMenuAction(const QString& name, const QString& itemText);

private:
    QAction* addButton(const char* name, const QString& caption, const QPixmap& picture);
    void Toolbar11_Open();

    QMenu* m_helpMenu = nullptr;
};
