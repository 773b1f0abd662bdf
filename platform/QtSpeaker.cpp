// The speech queue: the engine speaks one text at a time, and this hands it the next when it is done.
#include "platform/QtSpeaker.h"

#include "platform/QtSpeechEngine.h"

namespace platform {

QtSpeaker::QtSpeaker(EngineFactory factory)
    : m_factory(factory ? std::move(factory) : EngineFactory(&QtSpeechEngine::create)) {}

QtSpeaker::~QtSpeaker() {
    shutdown();
}

void QtSpeaker::shutdown() {
    m_queue.clear();
    m_busy = false;
    if (m_engine)
        m_engine->setStateListener({});
    m_engine.reset();
}

bool QtSpeaker::ensureEngine() {
    // An engine that failed and did not come back (its audio device went away, say) is replaced
    // by a fresh one, so speech returns when the device does.
    if (m_engine && (m_engineFailed || m_engine->state() == SpeechEngine::State::Failed)) {
        m_engine->setStateListener({});
        m_engine.reset();
    }
    if (!m_engine) {
        m_busy = false;
        m_engineFailed = false;
        m_engine = m_factory();
        if (!m_engine)
            return false;
        m_engine->setStateListener([this](SpeechEngine::State state) { onEngineState(state); });
    }
    return m_engine->state() != SpeechEngine::State::Failed;
}

void QtSpeaker::say(const QString& text) {
    if (text.trimmed().isEmpty())
        return;
    m_queue.push_back(text);
    // No engine, or none that can speak: silence rather than an error.
    if (!ensureEngine()) {
        m_queue.clear();
        return;
    }
    startNext();
}

void QtSpeaker::startNext() {
    if (!m_engine || m_busy || m_queue.empty() || m_engine->state() != SpeechEngine::State::Ready)
        return;
    const QString text = m_queue.front();
    m_queue.pop_front();
    m_busy = true;
    m_engine->say(text);
}

void QtSpeaker::onEngineState(SpeechEngine::State state) {
    switch (state) {
    case SpeechEngine::State::Speaking:
        m_busy = true;
        m_engineFailed = false;
        break;
    case SpeechEngine::State::Ready:
        // Also after a failure: the flite engine reports a playback hiccup as an error and then
        // comes back Ready, and the texts behind it are still to be said.
        m_busy = false;
        m_engineFailed = false;
        startNext();
        break;
    case SpeechEngine::State::Failed:
        // The text under way is lost; the rest waits for the engine to recover or be replaced.
        m_busy = false;
        m_engineFailed = true;
        break;
    }
}

void QtSpeaker::stop() {
    m_queue.clear();
    m_busy = false;
    if (m_engine && !m_engineFailed)
        m_engine->stop();
}

bool QtSpeaker::isSpeaking() const {
    if (m_busy)
        return true;
    if (!m_engine || m_engineFailed)
        return false;
    return !m_queue.empty() || m_engine->state() == SpeechEngine::State::Speaking;
}

} // namespace platform
