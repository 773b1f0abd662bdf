// The tray item, its availability wait and its circular images.
#include "common/SBarIcon.h"

#include "platform/TrayHosts.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace {
struct TrayProbe {
    std::function<bool()> available = &platform::systemTrayPresent;
    int waitMilliseconds = 8000;
};
TrayProbe& probe() {
    static TrayProbe p;
    return p;
}

// The edges panels draw a tray item at. Qt's StatusNotifier item sends none above 64 pixels. Each picture is
// kept at a device pixel ratio of 1: the icon picks by device pixels, so a HiDPI panel gets a larger one.
constexpr std::array<int, 6> kPanelEdges{16, 22, 24, 32, 48, 64};
} // namespace

SBarIcon::SBarIcon(QObject* parent) : QSystemTrayIcon(parent) {
    connect(this, &QSystemTrayIcon::activated, this, [this](ActivationReason reason) {
        if (reason == Trigger || reason == DoubleClick)
            emit Event_Action();
    });
}

bool SBarIcon::CreateMenu() {
    return platform::waitForTray(probe().available, probe().waitMilliseconds);
}

void SBarIcon::setTrayProbe(std::function<bool()> available, int waitMilliseconds) {
    probe().available = std::move(available);
    probe().waitMilliseconds = waitMilliseconds;
}

void SBarIcon::resetTrayProbe() {
    probe() = TrayProbe{};
}

QPixmap SBarIcon::circularImage(const QPixmap& picture, int edge) {
    QPixmap image(edge, edge);
    image.fill(Qt::transparent);
    if (picture.isNull())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(0, 0, edge, edge);
    painter.setClipPath(circle);
    // A picture of another size is scaled into the square before the cut.
    painter.drawPixmap(QRect(0, 0, edge, edge), picture);
    return image;
}

QIcon SBarIcon::circularIcon(const std::function<QPixmap(int edge)>& pictureAt) {
    QIcon icon;
    for (int edge : kPanelEdges)
        icon.addPixmap(circularImage(pictureAt(edge), edge));
    return icon;
}
