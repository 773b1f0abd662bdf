// Dropping a file onto the URL or file field.
#include "editor/UrlFileField.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

// Takes a drag that carries a file as a copy, or as a link when the source offers no copy: the field only notes the
// path, and a source told the file was moved may delete it.
bool takeFile(QDropEvent* event) {
    const Qt::DropActions offered = event->possibleActions();
    if (UrlFileField::droppedFile(event->mimeData()).isEmpty() || !(offered & (Qt::CopyAction | Qt::LinkAction))) {
        event->ignore();
        return false;
    }
    event->setDropAction(offered & Qt::CopyAction ? Qt::CopyAction : Qt::LinkAction);
    event->accept();
    return true;
}

} // namespace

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
    takeFile(event);
}

void UrlFileField::dragMoveEvent(QDragMoveEvent* event) {
    takeFile(event);
}

void UrlFileField::dropEvent(QDropEvent* event) {
    if (!takeFile(event))
        return;
    // Replaces the whole text as one edit, so Undo brings back what was there.
    selectAll();
    insert(droppedFile(event->mimeData()));
}
