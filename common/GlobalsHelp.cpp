// Opening the user manual and reporting why it cannot be opened.
#include "common/GlobalsHelp.h"

#include "common/GlobalsMessages.h"
#include "common/SupShell.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFileInfo>

namespace Globals {

void DoHelp() {
    const QString folder = platform::resourcesFolder();
    // Without a resources folder the path stays empty, so the same not-found message covers both
    // that and a missing file.
    const QString manual = folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("help.pdf"));
    if (manual.isEmpty() || !QFileInfo(manual).isFile()) {
        NotifyBox(QStringLiteral("User manual was not found, it is missing."), true);
        return;
    }
    // This second message appears only when the file exists but the shell fails to open it.
    if (!SupShell::OpenWithPreview(manual))
        NotifyBox(QStringLiteral("Unable to open the user manual."), true);
}

} // namespace Globals
