// The toolbar's buttons and its Help drop-down.
#include "listwindow/Toolbar1.h"

#include "common/Pictures.h"

#include <QEvent>
#include <QFont>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>

Toolbar1::Toolbar1(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("Toolbar11"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Eight captioned buttons fit the window's minimum width of 460.
    setIconSize(QSize(24, 24));
    QFont captions = font();
    captions.setPointSizeF(captions.pointSizeF() * 0.85);
    setFont(captions);
    setContextMenuPolicy(Qt::PreventContextMenu);
    btnNew = addButton("btnNew", QStringLiteral("New"), Untitled3());
    btnEdit = addButton("btnEdit", QStringLiteral("Edit"), Untitled2());
    btnDelete = addButton("btnDelete", QStringLiteral("Delete"), Untitled1());
    btnDuplicate = addButton("btnDuplicate", QStringLiteral("Duplicate"), Untitled5());
    btnOpen = addButton("btnOpen", QStringLiteral("Launch"), Untitled4());
    btnRefresh = addButton("btnRefresh", QStringLiteral("Refresh"), Untitled6());
    btnPrefs = addButton("btnPrefs", QStringLiteral("Preferences"), Untitled());
    btnHelp = addButton("btnHelp", QStringLiteral("Help..."), Untitled7());
    Toolbar11_Open();
}

QAction* Toolbar1::addButton(const char* name, const QString& caption, const QPixmap& picture) {
    QAction* action = addAction(QIcon(picture), caption);
    action->setObjectName(QString::fromLatin1(name));
    // The caption exactly as given: by default a button leaves a trailing "..." off its text.
    action->setIconText(caption);
    action->setToolTip(QString());
    // An empty help tag shows no tip; a tool button would otherwise show its caption as one.
    if (QWidget* button = widgetForAction(action))
        button->installEventFilter(this);
    return action;
}

bool Toolbar1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip)
        return true;
    return QToolBar::eventFilter(watched, event);
}

void Toolbar1::Toolbar11_Open() {
    m_helpMenu = new QMenu(this);
    m_helpMenu->setObjectName(QStringLiteral("helpDropDown"));
    helpItem = m_helpMenu->addAction(QStringLiteral("Help"));
    aboutItem = m_helpMenu->addAction(QStringLiteral("About"));
    websiteItem = m_helpMenu->addAction(QStringLiteral("Website"));
    btnHelp->setMenu(m_helpMenu);
    if (auto* button = qobject_cast<QToolButton*>(widgetForAction(btnHelp)))
        button->setPopupMode(QToolButton::InstantPopup);
}
