// The message window framed as a movable modal dialog (Globals::NotifyBox).
#pragma once

#include "common/OkMessageWindow.h"

class NotifyBoxWindow final : public OkMessageWindow {
    Q_OBJECT

public:
    explicit NotifyBoxWindow(QWidget* parent = nullptr);
};
