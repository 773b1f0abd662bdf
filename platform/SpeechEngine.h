// A text-to-speech engine that speaks one text at a time and reports when it is done.
#pragma once

#include <QString>
#include <functional>

namespace platform {

class SpeechEngine {
public:
    enum class State { Ready, Speaking, Failed };
    using StateListener = std::function<void(State)>;

    virtual ~SpeechEngine() = default;
    // Starts speaking the text; only called while the engine is Ready.
    virtual void say(const QString& text) = 0;
    virtual void stop() = 0;
    virtual State state() const = 0;

    // Told of every change of state (Speaking, back to Ready, Failed).
    void setStateListener(StateListener listener) { m_listener = std::move(listener); }

protected:
    void notifyState(State state) {
        if (m_listener)
            m_listener(state);
    }

private:
    StateListener m_listener;
};

} // namespace platform
