// Shows the application's message and question windows; tests answer them instead.
#pragma once

#include <QString>

namespace platform {

class MessagePresenter {
public:
    enum class Frame { Sheet, MovableModal };
    virtual ~MessagePresenter() = default;
    // Returns once the user has pressed OK.
    virtual void notify(Frame frame, const QString& message, bool alert) = 0;
    // Returns true for Yes.
    virtual bool ask(const QString& question) = 0;
};

// Answers every question with No and shows nothing: the stand-in before the windows exist.
class SilentMessagePresenter final : public MessagePresenter {
public:
    void notify(Frame, const QString&, bool) override {}
    bool ask(const QString&) override { return false; }
};

} // namespace platform
