// Forwards messages and questions to the installed presenter.
#include "common/GlobalsMessages.h"

#include "common/GlobalsState.h"
#include "platform/MessagePresenter.h"
#include "platform/Services.h"

namespace Globals {

// Differs from NotifyBox only in the frame it asks the presenter for: a sheet rather than a
// movable modal window.
void NotifyUser(const QString& message, bool alert) {
    platform::services().messages->notify(platform::MessagePresenter::Frame::Sheet, message, alert);
}

void NotifyBox(const QString& message, bool alert) {
    platform::services().messages->notify(platform::MessagePresenter::Frame::MovableModal, message, alert);
}

bool AskUser(const QString& question) {
    // Cleared first, so Yes reads false for as long as the question is open.
    Yes = false;
    Yes = platform::services().messages->ask(question);
    return Yes;
}

} // namespace Globals
