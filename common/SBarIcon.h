// The application's item in the system tray.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <functional>

// SBarIcon, the status-bar icon of the original design: here the tray item.
class SBarIcon : public QSystemTrayIcon {
    Q_OBJECT
public:
    explicit SBarIcon(QObject* parent = nullptr);

    // Whether an item can go into a tray; false when the desktop has none. A tray can start after the
    // application (both launched at session start), so this waits a bounded time for either kind.
    // Called before the item is made: Qt picks the item's kind of tray when the item is made.
    static bool CreateMenu();

    // Test seam: how tray availability is asked, and how long to wait for a tray to appear.
    static void setTrayProbe(std::function<bool()> probe, int waitMilliseconds);
    static void resetTrayProbe();

    // The status image: the picture cut to the circle of an edge by edge square (a picture of another size is
    // scaled into the square first); no picture gives an empty image.
    static QPixmap circularImage(const QPixmap& picture, int edge = 16);
    // The item's icon: the picture pictureAt gives for each edge panels draw a tray item at (16, 22, 24, 32,
    // 48 and 64 pixels), each cut to its circle, so that no panel or HiDPI screen scales the 16-pixel one up.
    static QIcon circularIcon(const std::function<QPixmap(int edge)>& pictureAt);

signals:
    // The user clicked the item.
    void Event_Action();
};
