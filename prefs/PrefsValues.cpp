// Reading and storing the preferences window's values.
#include "prefs/PrefsValues.h"

#include "common/GlobalsDates.h"
#include "common/GlobalsSound.h"
#include "common/PrefKeys.h"
#include "common/SupPrefs.h"

#include <QFileInfo>

namespace {

// Snooze minutes run from 1 to 59 inclusive; 0 lies outside the range, so snoozeMinutes uses it to
// mean rejected.
constexpr int kMinSnooze = 1;
constexpr int kMaxSnooze = 59;

// The preferences are stored as text, so each flag is written as one of these two words.
QString boolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

// The location comes from the caller, not from the stored preference. soundIndex keeps its default
// when the stored name is empty or matches none of the alert names; the first name equal to it,
// ignoring case, wins.
PrefsValues PrefsValues::read(const QString& locationFolder) {
    PrefsValues v;
    v.launch = SupPrefs::isTrue(PrefKeys::Launch);
    v.showOnStart = SupPrefs::isTrue(PrefKeys::ShowOnStart);
    v.addToLogInItems = SupPrefs::isTrue(PrefKeys::AddToLogInItems);
    v.location = locationFolder;
    v.confirmDelete = SupPrefs::isTrue(PrefKeys::ConfirmDelete);
    v.alertOnStart = SupPrefs::isTrue(PrefKeys::AlertOnStart);
    v.showNotes = SupPrefs::isTrue(PrefKeys::ShowNotes);
    v.snoozeMins = QString::number(SupPrefs::snoozeMins());
    v.sound = SupPrefs::isTrue(PrefKeys::Sound);
    v.speak = SupPrefs::isTrue(PrefKeys::Speak);
    const QString name = SupPrefs::GetPref(PrefKeys::SoundName);
    const QStringList& names = Globals::alertSoundNames();
    for (int i = 0; i < names.size() && !name.isEmpty(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) {
            v.soundIndex = i;
            break;
        }
    }
    v.volume = SupPrefs::volume();
    return v;
}

// The entry is trimmed before conversion: " 15 " gives 15, while "60" and "0" both give 0.
int PrefsValues::snoozeMinutes(const QString& entry) {
    const int n = Globals::textToInt(entry.trimmed());
    return n < kMinSnooze || n > kMaxSnooze ? 0 : n;
}

QString PrefsValues::snoozeRangeMessage() {
    return QStringLiteral("Snooze minutes must be between %1 and %2.").arg(kMinSnooze).arg(kMaxSnooze);
}

QString PrefsValues::soundName() const {
    const QStringList& names = Globals::alertSoundNames();
    // An index outside the list, negative or past its end, gives an empty name, and that empty
    // name is what store writes.
    return soundIndex >= 0 && soundIndex < names.size() ? names[soundIndex] : QString();
}

// The order matters: the five flags above are written before the snooze check, so a rejected
// snooze returns with complete false and the message, leaving those five stored and every later
// value untouched.
PrefsValues::Stored PrefsValues::store(const std::function<QString()>& locationFolder) const {
    SupPrefs::PutPref(PrefKeys::Launch, boolText(launch));
    SupPrefs::PutPref(PrefKeys::ShowOnStart, boolText(showOnStart));
    SupPrefs::PutPref(PrefKeys::ConfirmDelete, boolText(confirmDelete));
    SupPrefs::PutPref(PrefKeys::AlertOnStart, boolText(alertOnStart));
    SupPrefs::PutPref(PrefKeys::ShowNotes, boolText(showNotes));

    Stored stored;
    const int minutes = snoozeMinutes(snoozeMins);
    if (minutes == 0) {
        stored.message = snoozeRangeMessage();
        return stored;
    }
    SupPrefs::PutPref(PrefKeys::SnoozeMins, QString::number(minutes));

    const QFileInfo shown(location);
    // The shown location is kept only when it names an absolute, existing folder; otherwise, for
    // example for "notes" or an empty field, locationFolder is called, and only then.
    stored.location = !location.isEmpty() && shown.isAbsolute() && shown.isDir() ? location : locationFolder();
    SupPrefs::PutPref(PrefKeys::Location, stored.location);

    SupPrefs::PutPref(PrefKeys::Sound, boolText(sound));
    SupPrefs::PutPref(PrefKeys::Speak, boolText(speak));
    SupPrefs::PutPref(PrefKeys::SoundName, soundName());
    SupPrefs::PutPref(PrefKeys::Volume, QString::number(volume));
    SupPrefs::PutPref(PrefKeys::AddToLogInItems, boolText(addToLogInItems));
    stored.complete = true;
    return stored;
}
