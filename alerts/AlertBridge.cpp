// The alert bridge: listing, notes and sound of one due reminder.
#include "alerts/AlertBridge.h"

#include "alerts/ReminderWindow.h"
#include "common/GlobalsSound.h"
#include "common/PrefKeys.h"
#include "common/ShownTime.h"
#include "common/SupMisc.h"
#include "common/SupPrefs.h"

#include <QPushButton>

bool AlertBridge::AddToReminderWindow(qint64 id, const QString& what, int hour, int minute, bool snoozing) {
    const QString due = Globals::ShownTimeText(hour, minute);
    ReminderWindow* window = ReminderWindow::instance();
    if (window->isListed(id))
        return false;
    window->insertRowAtTop(what, due, SupMisc::YesOrNo(snoozing), id);
    window->ShowNotes(0);
    if (SupPrefs::isTrue(PrefKeys::Sound)) {
        const bool speak = SupPrefs::isTrue(PrefKeys::Speak);
        const QString text = speak ? what : SupPrefs::GetPref(PrefKeys::SoundName);
        Globals::PlayReminderSound(speak, text, SupPrefs::volume());
    }
    window->btnMute()->setVisible(true);
    return true;
}
