// Building the menu bar and connecting its items.
#include "listwindow/MenuBar1.h"

#include "common/AppServices.h"
#include "listwindow/MainWindow.h"
#include "platform/EditActions.h"

#include <QCoreApplication>
#include <QMenu>

// The constructor is private, so building goes through here; the window passed in becomes the menu
// bar's parent and the receiver of every Reminders item.
MenuBar1* MenuBar1::create(MainWindow* window) {
    return new MenuBar1(window);
}

// Gives null when the window's menu bar is not a MenuBar1, because qobject_cast then fails.
QMenu* MenuBar1::RemindersMenu(MainWindow* window) {
    auto* bar = qobject_cast<MenuBar1*>(window->menuBar());
    return bar ? bar->remindersMenu() : nullptr;
}

// The Reminders menu is built first and the Edit menu second, and item() searches them in that
// order.
MenuBar1::MenuBar1(MainWindow* window) : QMenuBar(window) {
    setObjectName(QStringLiteral("MenuBar1"));
    Untitled0(window);
    Untitled1();
}

void MenuBar1::Untitled0(MainWindow* window) {
    m_reminders = addMenu(QStringLiteral("Reminders"));
    m_reminders->setObjectName(QStringLiteral("RemindersMenu"));
    // The object name set here is the key that item() matches, so the names passed to add must
    // stay the same as the strings used to look the items up.
    auto add = [this](const char* name, const QString& text, const QKeySequence& shortcut) {
        QAction* action = m_reminders->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        // Shortcuts work while the main window has the focus, the menu bar hidden or not.
        action->setShortcutContext(Qt::WindowShortcut);
        return action;
    };
    // QuitRole lets Qt move Quit to the platform's own place for it, such as the application menu
    // on macOS.
    QAction* quit = add("FileQuit", QStringLiteral("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    // With no AppServices object, the event loop is ended directly with exit code 0.
    connect(quit, &QAction::triggered, this, [] {
        if (AppServices* app = AppServices::current())
            app->quit();
        else
            QCoreApplication::exit(0);
    });
    // Using the window as the receiver ties each connection to that window's lifetime, so the
    // lambda never runs after the window is gone.
    connect(add("RemindersNew", QStringLiteral("New"), QKeySequence(Qt::CTRL | Qt::Key_N)), &QAction::triggered, window,
            [window] { window->EditEntry(true); });
    connect(add("RemindersEdit", QStringLiteral("Edit"), QKeySequence(Qt::CTRL | Qt::Key_E)), &QAction::triggered,
            window, [window] { window->EditEntry(false); });
    connect(add("RemindersDelete", QStringLiteral("Delete"), QKeySequence(Qt::CTRL | Qt::Key_D)), &QAction::triggered,
            window, &MainWindow::DeleteEntry);
    // An empty QKeySequence leaves Duplicate, and later Remove past, without a shortcut.
    connect(add("RemindersDuplicate", QStringLiteral("Duplicate"), QKeySequence()), &QAction::triggered, window,
            &MainWindow::DuplicateEntry);
    m_reminders->addSeparator()->setObjectName(QStringLiteral("UntitledSeparator"));
    connect(add("RemindersOpen", QStringLiteral("Open URL/file"), QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, window, &MainWindow::OpenEntry);
    m_reminders->addSeparator()->setObjectName(QStringLiteral("UntitledSeparator0"));
    connect(add("RemindersRemovepastreminders", QStringLiteral("Remove past once-only reminders"), QKeySequence()),
            &QAction::triggered, window, &MainWindow::RemovePastReminders);
    // The window's own actions, so the shortcuts reach it.
    window->addActions(m_reminders->actions());
    // The enabled states are worked out again just before the menu opens, so they follow the
    // current selection even when nothing else refreshed them.
    connect(m_reminders, &QMenu::aboutToShow, window, &MainWindow::HandleMenuStatus);
}

void MenuBar1::Untitled1() {
    m_edit = addMenu(QStringLiteral("&Edit"));
    m_edit->setObjectName(QStringLiteral("EditMenu"));
    // The platform's edit actions fill the Edit menu, and item() finds them by the object names
    // that code gives them.
    platform::editActions().populateEditMenu(m_edit);
}

// The first action whose name matches wins, so a name used in both menus resolves to the Reminders
// item; a name found in neither gives null.
QAction* MenuBar1::item(const QString& name) const {
    for (QMenu* menu : {m_reminders, m_edit})
        for (QAction* action : menu->actions())
            if (action->objectName() == name)
                return action;
    return nullptr;
}
