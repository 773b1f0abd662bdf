// The fake environment that every test can stand in.
#include "support/Fakes.h"

#include <QDir>
#include <QStandardPaths>

namespace testing_support {

// Saves HOME and XDG_CONFIG_HOME, creates .config and Documents in the temporary home and points
// both variables there. It then installs the fakes into the platform services.
FakeEnvironment::FakeEnvironment() {
    m_oldHome = qgetenv("HOME");
    m_oldConfig = qgetenv("XDG_CONFIG_HOME");
    QDir(m_home.path()).mkpath(QStringLiteral(".config"));
    QDir(m_home.path()).mkpath(QStringLiteral("Documents"));
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", QDir(m_home.path()).filePath(QStringLiteral(".config")).toUtf8());
    auto& s = platform::services();
    s.clock = &clock;
    s.sound = &sound;
    s.speaker = &speaker;
    s.launcher = &launcher;
    s.messages = &messages;
}

// Resets the services before restoring the variables. XDG_CONFIG_HOME is unset when it was empty
// or unset before; HOME is set back to its saved value, even when that is empty.
FakeEnvironment::~FakeEnvironment() {
    platform::resetServices();
    qputenv("HOME", m_oldHome);
    if (m_oldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
}

// On Linux, GenericConfigLocation follows XDG_CONFIG_HOME, so while the environment is installed
// this points inside the temporary home's .config.
QString FakeEnvironment::quillbrookeFolder() const {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Quillbrooke"));
}

} // namespace testing_support
