// Writing and removing the XDG autostart entry.
#include "platform/LoginItem.h"

#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform::LoginItem {

QString entryPath() {
    return QDir(QDir(preferencesFolder()).filePath(QStringLiteral("autostart")))
        .filePath(QStringLiteral("quillbrooke-omvira.desktop"));
}

QString quotedExecArgument(const QString& executablePath) {
    // Inside a quoted argument ", `, $ and \ take a backslash; a percent sign is written twice, or it
    // would read as a field code.
    QString quoted;
    for (const QChar c : executablePath) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    // The value is then a string value of the file, whose own escapes are undone before the quoting
    // rules apply: every backslash is doubled again, and line breaks and tabs are escaped.
    QString value;
    for (const QChar c : quoted) {
        if (c == QLatin1Char('\\'))
            value += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            value += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            value += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            value += QStringLiteral("\\r");
        else
            value += c;
    }
    return value;
}

QString entryText(const QString& executablePath) {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Quillbrooke Omvira\n"
                          "Exec=%1\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(quotedExecArgument(executablePath));
}

bool add(const QString& executablePath) {
    if (executablePath.isEmpty() || !QFileInfo(executablePath).isAbsolute())
        return false;
    const QString path = entryPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(entryText(executablePath).toUtf8());
    return file.commit();
}

bool remove() {
    const QString path = entryPath();
    // A link is removed as a link; what it points to stays.
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
        return true;
    return QFile::remove(path);
}

bool exists() {
    return QFileInfo::exists(entryPath());
}

} // namespace platform::LoginItem
