// The editor's URL or file field: takes a dropped file as its whole text and ignores dropped text.
#pragma once

#include <QLineEdit>

class QMimeData;

class UrlFileField : public QLineEdit {
    Q_OBJECT
public:
    explicit UrlFileField(QWidget* parent = nullptr);

    // The absolute path of the first file the drag carries, empty when it carries none.
    static QString droppedFile(const QMimeData* mime);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
