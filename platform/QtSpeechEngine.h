// The speech engine on top of Qt's QTextToSpeech, preferring the flite voices.
#pragma once

#include "platform/SpeechEngine.h"

#include <memory>

class QTextToSpeech;

namespace platform {

class QtSpeechEngine final : public SpeechEngine {
public:
    // A working engine, or null when the system has none or it cannot speak (no audio device).
    static std::unique_ptr<SpeechEngine> create();
    ~QtSpeechEngine() override;

    void say(const QString& text) override;
    void stop() override;
    State state() const override;

private:
    explicit QtSpeechEngine(std::unique_ptr<QTextToSpeech> speech);

    std::unique_ptr<QTextToSpeech> m_speech;
};

} // namespace platform
