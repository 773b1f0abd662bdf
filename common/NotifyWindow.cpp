// The sheet message window.
#include "common/NotifyWindow.h"

NotifyWindow::NotifyWindow(QWidget* parent) : OkMessageWindow(Frame::Sheet, parent) {}
