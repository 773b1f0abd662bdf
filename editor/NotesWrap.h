// How the editor's notes area breaks its lines.
#pragma once

#include <QString>

namespace NotesWrap {

// Runs without white space longer than this are a reason to break lines anywhere. Looking for a word boundary in a
// run that has none costs time that grows with the square of the run's length (a megabyte in one run would stall
// the editor for minutes); a run of this length costs a few milliseconds.
inline constexpr qsizetype kLongestRun = 1000;

// True when the notes hold a run of more than kLongestRun characters without white space, so the area breaks its
// lines anywhere instead of at word boundaries.
bool breakAnywhere(const QString& notes);

} // namespace NotesWrap
