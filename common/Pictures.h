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
// The toolbar's pictures, under the names the original design gave them ("Untitled" and a number):
QPixmap Untitled();  // btnPrefs, Preferences
QPixmap Untitled1(); // btnDelete
QPixmap Untitled2(); // btnEdit
QPixmap Untitled3(); // btnNew
QPixmap Untitled4(); // btnOpen, captioned Launch
QPixmap Untitled5(); // btnDuplicate
QPixmap Untitled6(); // btnRefresh
QPixmap Untitled7(); // btnHelp
