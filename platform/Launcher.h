// Opens a web address or a file with the desktop's default application. No shell, ever.
#pragma once

#include <QString>

namespace platform {

class Launcher {
public:
    virtual ~Launcher() = default;
    // An existing absolute path opens as a file, any other text as a URL. True when handed over.
    virtual bool open(const QString& urlOrFile) = 0;
};

class NullLauncher final : public Launcher {
public:
    bool open(const QString&) override { return false; }
};

} // namespace platform
