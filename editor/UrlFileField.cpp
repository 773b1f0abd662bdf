// Dropping a file onto the URL or file field.
#include "editor/UrlFileField.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

UrlFileField::UrlFileField(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(true);
}

QString UrlFileField::droppedFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls())
        return {};
    const QList<QUrl> urls = mime->urls();
    // Only the first item of the drag counts; a web address dragged in is not a file.
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return {};
    return QFileInfo(urls.first().toLocalFile()).absoluteFilePath();
}

void UrlFileField::dragEnterEvent(QDragEnterEvent* event) {
    if (droppedFile(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void UrlFileField::dragMoveEvent(QDragMoveEvent* event) {
    if (droppedFile(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void UrlFileField::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    // Replaces the whole text as one edit, so Undo brings back what was there.
    selectAll();
    insert(path);
    event->acceptProposedAction();
}
