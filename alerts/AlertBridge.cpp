// The alert bridge: listing, notes and sound of one due reminder.
#include "alerts/AlertBridge.h"

#include "alerts/ReminderWindow.h"
#include "common/GlobalsSound.h"
#include "common/PrefKeys.h"
#include "common/ShownTime.h"
#include "common/SupMisc.h"
#include "common/SupPrefs.h"

#include <QPointer>
#include <QPushButton>
#include <optional>

namespace {

int g_batchDepth = 0;
// The alert window whose top row's notes are still to be shown when the batch ends.
QPointer<ReminderWindow> g_notesPending;
// The batch's one reading of the preferences, shared by all the reminders it lists.
std::optional<SupPrefs::ReadOnce> g_batchPrefs;

} // namespace

bool AlertBridge::AddToReminderWindow(qint64 id, const QString& what, int hour, int minute, bool snoozing) {
    const SupPrefs::ReadOnce prefs; // the window's opening and the sound read the file once between them
    const QString due = Globals::ShownTimeText(hour, minute);
    ReminderWindow* window = ReminderWindow::instance();
    if (window->isListed(id))
        return false;
    window->insertRowAtTop(what, due, SupMisc::YesOrNo(snoozing), id);
    if (g_batchDepth > 0)
        g_notesPending = window;
    else
        window->ShowNotes(0);
    if (SupPrefs::isTrue(PrefKeys::Sound)) {
        const bool speak = SupPrefs::isTrue(PrefKeys::Speak);
        const QString text = speak ? what : SupPrefs::GetPref(PrefKeys::SoundName);
        Globals::PlayReminderSound(speak, text, SupPrefs::volume());
    }
    window->btnMute()->setVisible(true);
    return true;
}

void AlertBridge::beginBatch() {
    if (g_batchDepth++ == 0)
        g_batchPrefs.emplace();
}

void AlertBridge::endBatch() {
    if (g_batchDepth == 0 || --g_batchDepth > 0)
        return;
    g_batchPrefs.reset();
    // The window may have gone meanwhile (OK from a nested event loop): then there is nothing to show.
    ReminderWindow* window = g_notesPending;
    g_notesPending = nullptr;
    if (window && window == ReminderWindow::existing())
        window->ShowNotes(0);
}
