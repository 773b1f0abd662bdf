// The open-file chooser behind an interface, so tests answer it instead of a person.
#pragma once

#include <QString>

class QWidget;

namespace platform {

class OpenFileChooser {
public:
    virtual ~OpenFileChooser() = default;
    // Asks for one existing file, filtered by nameFilter ("All files (*)"); returns its absolute path, or an empty
    // text when the user cancels. Modal: returns once the chooser has closed.
    virtual QString chooseFile(QWidget* parent, const QString& nameFilter) = 0;
};

// The platform's file dialog, with its own title and starting folder.
class DialogOpenFileChooser final : public OpenFileChooser {
public:
    QString chooseFile(QWidget* parent, const QString& nameFilter) override;
};

} // namespace platform
