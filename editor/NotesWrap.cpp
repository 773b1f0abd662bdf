// Finding a run in the notes too long to look for word boundaries in.
#include "editor/NotesWrap.h"

namespace NotesWrap {

bool breakAnywhere(const QString& notes) {
    qsizetype run = 0;
    for (const QChar c : notes) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestRun)
            return true;
    }
    return false;
}

} // namespace NotesWrap
