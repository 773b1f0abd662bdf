// The movable modal message window.
#include "common/NotifyBoxWindow.h"

NotifyBoxWindow::NotifyBoxWindow(QWidget* parent) : OkMessageWindow(Frame::MovableModal, parent) {}
