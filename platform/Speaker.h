// Speaks texts one after another; the application's speaker uses Qt's text-to-speech.
#pragma once

#include <QString>

namespace platform {

class Speaker {
public:
    virtual ~Speaker() = default;
    // Queues the text behind what is being spoken (never interrupts).
    virtual void say(const QString& text) = 0;
    // Stops the current text and drops the queue.
    virtual void stop() = 0;
    virtual bool isSpeaking() const = 0;
};

class SilentSpeaker final : public Speaker {
public:
    void say(const QString&) override {}
    void stop() override {}
    bool isSpeaking() const override { return false; }
};

} // namespace platform
