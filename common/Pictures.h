// The named pictures of the Resources folder: window icons, list-row icons, toolbar icons, tray image.
// Each returns a null pixmap while its file cannot be read.
#pragma once

class QPixmap;

QPixmap App48();
QPixmap smilie_sleeping_16();
QPixmap menubaricon();
// The tray image drawn at edge pixels (16, 22, 24, 32, 48 or 64); menubaricon() is the 16-pixel one.
QPixmap menubaricon(int edge);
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
