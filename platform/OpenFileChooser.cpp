// The open-file chooser of the platform.
#include "platform/OpenFileChooser.h"

#include <QFileDialog>
#include <QFileInfo>

namespace platform {

QString DialogOpenFileChooser::chooseFile(QWidget* parent, const QString& nameFilter) {
    const QString path = QFileDialog::getOpenFileName(parent, QString(), QString(), nameFilter);
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

} // namespace platform
