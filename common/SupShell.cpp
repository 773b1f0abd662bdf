// Opening a document through the installed launcher.
#include "common/SupShell.h"

#include "platform/Launcher.h"
#include "platform/Services.h"

#include <QFileInfo>

namespace SupShell {

bool OpenWithPreview(const QString& filePath) {
    const QFileInfo file(filePath);
    // Only an existing file is handed on; a missing path would otherwise be read as a web address.
    if (filePath.isEmpty() || !file.isFile())
        return false;
    return platform::services().launcher->open(file.absoluteFilePath());
}

} // namespace SupShell
