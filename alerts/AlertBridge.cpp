// The alert bridge: listing, notes and sound of one due reminder.
#include "alerts/AlertBridge.h"

#include "alerts/ReminderWindow.h"
#include "common/GlobalsSound.h"
#include "common/SupMisc.h"
#include "common/SupPrefs.h"
#include "listwindow/ShownTime.h"

#include <QPushButton>

bool AlertBridge::s_suppressed = false;

AlertBridge::Suppress::Suppress() : m_previous(s_suppressed) {
    s_suppressed = true;
}

AlertBridge::Suppress::~Suppress() {
    s_suppressed = m_previous;
}

bool AlertBridge::suppressed() {
    return s_suppressed;
}

bool AlertBridge::AddToReminderWindow(qint64 id, const QString& what, int hour, int minute, bool snoozing) {
    if (s_suppressed)
        return false;
    const QString due = Globals::ShownTimeText(hour, minute);
    ReminderWindow* window = ReminderWindow::instance();
    if (window->rowOfId(id) >= 0)
        return false;
    window->insertRowAtTop(what, due, SupMisc::YesOrNo(snoozing), id);
    window->ShowNotes(0);
    if (SupPrefs::isTrue(QStringLiteral("Sound"))) {
        const bool speak = SupPrefs::isTrue(QStringLiteral("Speak"));
        const QString text = speak ? what : SupPrefs::GetPref(QStringLiteral("SoundName"));
        Globals::PlayReminderSound(speak, text, SupPrefs::volume());
    }
    window->btnMute()->setVisible(true);
    return true;
}
