// The part of a reminder's notes that the alert window shows.
#pragma once

#include <QString>

namespace NotesPreview {

// How many characters of the notes the alert window lays out at most. Laying out text costs
// time that grows with its size (and with the square of a line's length when the line has no
// place to break), and the window lays out the notes for every reminder that it alerts. This
// many characters of any shape take a few milliseconds.
inline constexpr qsizetype kMaxShown = 10000;

// Said after the beginning of longer notes, so nobody takes it for all of them.
inline constexpr const char* kMore =
    "(Only the beginning of the notes is shown here. Open the reminder to read them all.)";

// The notes whole when they are short enough, else their first kMaxShown characters (never half
// of a character pair), a line with "…" and kMore. The stored notes stay as they are.
QString shown(const QString& notes);

} // namespace NotesPreview
