// The twenty named pictures of the Resources folder: window icons, list-row icons, toolbar icons, tray image.
// Each returns a null pixmap while its file cannot be read.
#pragma once

class QPixmap;

QPixmap App48();
QPixmap smilie_sleeping_16();
QPixmap menubaricon();
QPixmap clock_16();
QPixmap clock_32();
QPixmap clock_48();
QPixmap close_16();
QPixmap alert_48();
QPixmap info_48();
QPixmap help_48();
QPixmap padlock_48();
QPixmap unlock_48();
QPixmap Untitled();
QPixmap Untitled1();
QPixmap Untitled2();
QPixmap Untitled3();
QPixmap Untitled4();
QPixmap Untitled5();
QPixmap Untitled6();
QPixmap Untitled7();
