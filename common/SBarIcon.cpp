// The tray item, its availability wait and its circular image.
#include "common/SBarIcon.h"

#include "platform/TrayHosts.h"

#include <QPainter>
#include <QPainterPath>

namespace {
struct TrayProbe {
    std::function<bool()> available = &platform::systemTrayPresent;
    int waitMilliseconds = 8000;
};
TrayProbe& probe() {
    static TrayProbe p;
    return p;
}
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

QPixmap SBarIcon::circularImage(const QPixmap& picture) {
    QPixmap image(16, 16);
    image.fill(Qt::transparent);
    if (picture.isNull())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(0, 0, 16, 16);
    painter.setClipPath(circle);
    // A picture of another size is scaled into the 16 by 16 square before the cut.
    painter.drawPixmap(QRect(0, 0, 16, 16), picture);
    return image;
}
