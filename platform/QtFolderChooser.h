// The folder chooser of the desktop: a QFileDialog.
#pragma once

#include "platform/FolderChooser.h"

class QWidget;

namespace platform {

class QtFolderChooser final : public FolderChooser {
public:
    // parent: the window the chooser belongs to (may be none).
    explicit QtFolderChooser(QWidget* parent = nullptr) : m_parent(parent) {}
    QString chooseFolder(const QString& title) override;

private:
    QWidget* m_parent;
};

} // namespace platform
