// The preference keys, named once, with their first-run values. Every reader and writer uses these
// constants, so a misspelt key fails to compile instead of silently reading as empty.
#pragma once

#include <QString>

namespace PrefKeys {

inline constexpr QLatin1StringView X{"X"};
inline constexpr QLatin1StringView Y{"Y"};
inline constexpr QLatin1StringView W{"W"};
inline constexpr QLatin1StringView H{"H"};
inline constexpr QLatin1StringView ShowOnStart{"ShowOnStart"};
inline constexpr QLatin1StringView AlertOnStart{"AlertOnStart"};
inline constexpr QLatin1StringView AddToLogInItems{"AddToLogInItems"};
inline constexpr QLatin1StringView Location{"Location"};
inline constexpr QLatin1StringView ConfirmDelete{"ConfirmDelete"};
inline constexpr QLatin1StringView SnoozeMins{"SnoozeMins"};
inline constexpr QLatin1StringView Sound{"Sound"};
inline constexpr QLatin1StringView SoundName{"SoundName"};
inline constexpr QLatin1StringView Volume{"Volume"};
inline constexpr QLatin1StringView Speak{"Speak"};
inline constexpr QLatin1StringView ShowNotes{"ShowNotes"};
inline constexpr QLatin1StringView Launch{"Launch"};

// A key and the value start-up stores for it on the first run.
struct FirstRunValue {
    QLatin1StringView key;
    // None for Location: its value is the database folder, known only at start-up.
    const char* value;
};

// The sixteen keys in the order start-up stores them on the first run.
inline constexpr FirstRunValue kFirstRun[] = {
    {X, "-1"},
    {Y, "-1"},
    {W, "460"},
    {H, "240"},
    {ShowOnStart, "True"},
    {AlertOnStart, "True"},
    {AddToLogInItems, "False"},
    {Location, nullptr},
    {ConfirmDelete, "True"},
    {SnoozeMins, "5"},
    {Sound, "False"},
    {SoundName, "Tink"},
    {Volume, "50"},
    {Speak, "False"},
    {ShowNotes, "True"},
    {Launch, "True"},
};

} // namespace PrefKeys
