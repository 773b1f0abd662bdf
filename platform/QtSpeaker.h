// Speaks alert texts one after another over a speech engine, keeping its own queue.
#pragma once

#include "platform/Speaker.h"
#include "platform/SpeechEngine.h"

#include <deque>
#include <functional>
#include <memory>

namespace platform {

class QtSpeaker final : public Speaker {
public:
    // Makes the engine; may return null when there is none (then nothing is spoken).
    using EngineFactory = std::function<std::unique_ptr<SpeechEngine>()>;

    // Without a factory the system's text-to-speech is used. The engine is made at the first
    // say(), so starting the application costs nothing.
    explicit QtSpeaker(EngineFactory factory = {});
    ~QtSpeaker() override;

    // Queues the text behind what is being spoken. An empty or blank text says nothing.
    void say(const QString& text) override;
    // Cuts off the text being spoken and drops the queue.
    void stop() override;
    bool isSpeaking() const override;

    // Texts waiting behind the one being spoken.
    int queuedCount() const { return int(m_queue.size()); }
    // Lets go of the engine while the application's media layer still exists.
    void shutdown();

private:
    bool ensureEngine();
    void startNext();
    void onEngineState(SpeechEngine::State state);

    EngineFactory m_factory;
    std::unique_ptr<SpeechEngine> m_engine;
    std::deque<QString> m_queue;
    bool m_busy = false;
    bool m_engineFailed = false;
};

} // namespace platform
