// The real message presenter: one window per call, shown with exec() and deleted afterwards.
#include "common/DialogMessagePresenter.h"

#include "common/AskWindow.h"
#include "common/NotifyBoxWindow.h"
#include "common/NotifyWindow.h"
#include "common/Pictures.h"
#include "platform/Services.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPointer>

namespace {
// The window a sheet belongs to: the one the user is working in, if any.
QWidget* frontWindow() {
    return QApplication::activeWindow();
}

// Shows the window modally and deletes it. The window is held through a QPointer because its parent may be
// deleted while the nested event loop runs, and the window with it.
int execAndDelete(QDialog* window) {
    QPointer<QDialog> guard(window);
    const int result = window->exec();
    delete guard.data();
    return result;
}
} // namespace

void DialogMessagePresenter::notify(Frame frame, const QString& message, bool alert) {
    OkMessageWindow* window = nullptr;
    if (frame == Frame::Sheet)
        window = new NotifyWindow(frontWindow());
    else
        window = new NotifyBoxWindow(frontWindow());
    window->Canvas1()->setPixmap(alert ? alert_48() : info_48());
    window->stMsg()->setText(message);
    execAndDelete(window);
}

bool DialogMessagePresenter::ask(const QString& question) {
    auto* window = new AskWindow(frontWindow());
    window->stMsg()->setText(question);
    return execAndDelete(window) == QDialog::Accepted;
}

void installDialogMessagePresenter() {
    static DialogMessagePresenter presenter;
    platform::services().messages = &presenter;
}
