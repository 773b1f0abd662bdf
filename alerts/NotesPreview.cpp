// The bounded beginning of long notes.
#include "alerts/NotesPreview.h"

namespace NotesPreview {

QString shown(const QString& notes) {
    if (notes.size() <= kMaxShown)
        return notes;
    qsizetype cut = kMaxShown;
    if (notes.at(cut - 1).isHighSurrogate())
        --cut;
    return notes.left(cut) + QStringLiteral("\n\u2026\n") + QString::fromLatin1(kMore);
}

} // namespace NotesPreview
