// Set-up shared by the build tools: they draw into files only and need neither a display nor a runtime folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace offscreen_tool {

inline QtMessageHandler& previousHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

// Qt remarks on every start that no runtime folder is set; in a build log that remark is only noise.
inline void dropRuntimeFolderNotice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    if (previousHandler())
        previousHandler()(type, context, message);
}

// Call before the application object is made.
inline void prepare() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler() = qInstallMessageHandler(dropRuntimeFolderNotice);
}

} // namespace offscreen_tool
