// The message window framed as a sheet of the window it belongs to (Globals::NotifyUser).
#pragma once

#include "common/OkMessageWindow.h"

class NotifyWindow final : public OkMessageWindow {
    Q_OBJECT

public:
    explicit NotifyWindow(QWidget* parent = nullptr);
};
