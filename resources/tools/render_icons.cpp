// Build tool: renders one SVG drawing into a square PNG picture of a given edge length.
#include "resources/tools/OffscreenTool.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

// Prints the reason with the tool's prefix to stderr and returns 1, so that main can return it
// directly as its exit status.
int fail(const QString& message) {
    std::fprintf(stderr, "render_icons: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    // Must run before QGuiApplication is built: the platform is chosen when the application object
    // is made, and offscreen is used unless QT_QPA_PLATFORM is already set.
    offscreen_tool::prepare();
    QGuiApplication app(argc, argv);

    const QStringList args = QCoreApplication::arguments();
    // Exactly three arguments after the program's own name.
    if (args.size() != 4)
        return fail(QStringLiteral("usage: render_icons SOURCE.svg TARGET.png EDGE"));
    const QString source = args.at(1);
    const QString target = args.at(2);
    bool ok = false;
    const int edge = args.at(3).toInt(&ok);
    // For example, "48" gives a 48-pixel square; "0", "2000" or "big" fail with this message.
    if (!ok || edge < 1 || edge > 1024)
        return fail(QStringLiteral("the edge must be a number of pixels from 1 to 1024, not '%1'").arg(args.at(3)));

    QSvgRenderer renderer(source);
    if (!renderer.isValid())
        return fail(QStringLiteral("cannot read the drawing %1").arg(source));

    QImage image(edge, edge, QImage::Format_ARGB32_Premultiplied);
    // Areas the drawing does not cover stay fully transparent in the picture.
    image.fill(Qt::transparent);
    {
        // The painter lives in its own scope, so painting is finished before the image is
        // converted and saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The drawing is rendered into the whole edge-by-edge square.
        renderer.render(&painter, QRectF(0, 0, edge, edge));
    }

    // The target's folder is created first, if needed, so that saving into a new folder works.
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return fail(QStringLiteral("cannot create the folder of %1").arg(target));
    // Straight (not premultiplied) alpha keeps the exact colours of the antialiased edges in the file.
    if (!image.convertToFormat(QImage::Format_ARGB32).save(target, "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(target));
    // Zero tells the build that the picture was written.
    return 0;
}
