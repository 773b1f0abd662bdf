// One picture of the Resources folder, read on first successful use and kept for the rest of the run.
#pragma once

#include <QPixmap>
#include <QString>

class NamedPicture {
public:
    explicit NamedPicture(QString fileName);

    // The picture, loading it when it has not been loaded yet. A missing or unreadable file gives a null
    // pixmap and is tried again at the next call; once loaded, the picture is never read again.
    QPixmap picture();
    QString fileName() const { return m_fileName; }
    bool isLoaded() const { return !m_picture.isNull(); }

private:
    QString m_fileName;
    QPixmap m_picture;
};
