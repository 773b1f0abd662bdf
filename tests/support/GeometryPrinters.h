// Readable failure messages for Qt's points and rectangles: "x,y" and "x,y widthxheight".
#pragma once

#include <QPoint>
#include <QRect>
#include <ostream>

inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << p.x() << ',' << p.y();
}

inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}
