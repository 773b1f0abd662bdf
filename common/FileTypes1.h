// The application's file types: one that accepts any file, named for the editor's file chooser and drops.
#pragma once

#include <QString>
#include <QStringList>

namespace FileTypes1 {

struct FileType {
    QString name;
    QStringList extensions; // empty: every file matches
    QString macType;
    QString macCreator;
    // The name-filter text of a file chooser for this type.
    QString chooserFilter() const {
        if (extensions.isEmpty())
            return QStringLiteral("All files (*)");
        QStringList globs;
        for (const QString& extension : extensions)
            globs << QStringLiteral("*.") + extension;
        return name + QStringLiteral(" (") + globs.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
};

inline const FileType& pAny() {
    static const FileType type{QStringLiteral("special/any"), {}, QStringLiteral("????"), QStringLiteral("????")};
    return type;
}

} // namespace FileTypes1
