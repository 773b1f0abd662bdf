// QTextToSpeech behind the small engine interface the speaker queues on.
#include "platform/QtSpeechEngine.h"

#include <QTextToSpeech>

namespace platform {

namespace {
SpeechEngine::State fromQt(QTextToSpeech::State state) {
    switch (state) {
    case QTextToSpeech::Ready:
        return SpeechEngine::State::Ready;
    case QTextToSpeech::Speaking:
    case QTextToSpeech::Paused:
        return SpeechEngine::State::Speaking;
    case QTextToSpeech::Error:
        break;
    }
    return SpeechEngine::State::Failed;
}
} // namespace

std::unique_ptr<SpeechEngine> QtSpeechEngine::create() {
    const QStringList engines = QTextToSpeech::availableEngines();
    if (engines.isEmpty())
        return nullptr;
    const QString name = engines.contains(QStringLiteral("flite")) ? QStringLiteral("flite") : QString();
    auto speech = std::make_unique<QTextToSpeech>(name);
    // Without an audio device the flite engine of Qt 6.4 still reports Ready, having only noted
    // an error text. Its error reason is no help: it reads Initialization even after a good start.
    if (speech->state() == QTextToSpeech::Error || !speech->errorString().isEmpty())
        return nullptr;
    return std::unique_ptr<SpeechEngine>(new QtSpeechEngine(std::move(speech)));
}

QtSpeechEngine::QtSpeechEngine(std::unique_ptr<QTextToSpeech> speech) : m_speech(std::move(speech)) {
    QObject::connect(m_speech.get(), &QTextToSpeech::stateChanged, m_speech.get(),
                     [this](QTextToSpeech::State state) { notifyState(fromQt(state)); });
}

QtSpeechEngine::~QtSpeechEngine() {
    QObject::disconnect(m_speech.get(), nullptr, nullptr, nullptr);
    m_speech->stop(QTextToSpeech::BoundaryHint::Immediate);
}

void QtSpeechEngine::say(const QString& text) {
    m_speech->say(text);
}

void QtSpeechEngine::stop() {
    m_speech->stop(QTextToSpeech::BoundaryHint::Immediate);
}

SpeechEngine::State QtSpeechEngine::state() const {
    return fromQt(m_speech->state());
}

} // namespace platform
