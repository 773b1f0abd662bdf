// The named picture accessors, each with its own cache.
#include "common/Pictures.h"

#include "common/NamedPicture.h"

#include <map>

// Each accessor owns a static NamedPicture built on its first call; the file is read only until a
// load succeeds, and after that the kept picture is returned.
QPixmap App48() {
    static NamedPicture cached(QStringLiteral("48.png"));
    return cached.picture();
}

QPixmap smilie_sleeping_16() {
    static NamedPicture cached(QStringLiteral("smilie_sleeping_16.png"));
    return cached.picture();
}

QPixmap menubaricon() {
    static NamedPicture cached(QStringLiteral("menubaricon.png"));
    return cached.picture();
}

// Edge 16 shares the plain menubaricon cache instead of looking for a menubaricon_16.png.
QPixmap menubaricon(int edge) {
    if (edge == 16)
        return menubaricon();
    // One NamedPicture for each edge asked for, made on the first request for that edge and kept
    // for the run.
    static std::map<int, NamedPicture> cached;
    // try_emplace builds an entry only when the edge is new; for edge 22 it names
    // menubaricon_22.png, and a later call with 22 reuses that entry.
    return cached.try_emplace(edge, QStringLiteral("menubaricon_%1.png").arg(edge)).first->second.picture();
}

QPixmap clock_16() {
    static NamedPicture cached(QStringLiteral("clock_16.png"));
    return cached.picture();
}

QPixmap clock_32() {
    static NamedPicture cached(QStringLiteral("clock_32.png"));
    return cached.picture();
}

QPixmap clock_48() {
    static NamedPicture cached(QStringLiteral("clock_48.png"));
    return cached.picture();
}

QPixmap close_16() {
    static NamedPicture cached(QStringLiteral("close_16.png"));
    return cached.picture();
}

// The file names here do not follow the accessor names, so a renamed resource file has to be
// renamed here as well.
QPixmap alert_48() {
    static NamedPicture cached(QStringLiteral("002.png"));
    return cached.picture();
}

QPixmap info_48() {
    static NamedPicture cached(QStringLiteral("006.png"));
    return cached.picture();
}

QPixmap help_48() {
    static NamedPicture cached(QStringLiteral("035.png"));
    return cached.picture();
}

QPixmap padlock_48() {
    static NamedPicture cached(QStringLiteral("14.png"));
    return cached.picture();
}

QPixmap unlock_48() {
    static NamedPicture cached(QStringLiteral("91.png"));
    return cached.picture();
}

// Each toolbar picture has its own cache, so a picture that fails to load does not affect the
// others.
QPixmap Untitled() {
    static NamedPicture cached(QStringLiteral("121.png"));
    return cached.picture();
}

QPixmap Untitled1() {
    static NamedPicture cached(QStringLiteral("023.png"));
    return cached.picture();
}

QPixmap Untitled2() {
    static NamedPicture cached(QStringLiteral("043.png"));
    return cached.picture();
}

QPixmap Untitled3() {
    static NamedPicture cached(QStringLiteral("063.png"));
    return cached.picture();
}

QPixmap Untitled4() {
    static NamedPicture cached(QStringLiteral("072.png"));
    return cached.picture();
}

QPixmap Untitled5() {
    static NamedPicture cached(QStringLiteral("077.png"));
    return cached.picture();
}

QPixmap Untitled6() {
    static NamedPicture cached(QStringLiteral("06.png"));
    return cached.picture();
}

QPixmap Untitled7() {
    static NamedPicture cached(QStringLiteral("0351.png"));
    return cached.picture();
}
