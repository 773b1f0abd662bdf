// Plays alert sounds through Qt Multimedia; without an audio device it stays silent.
#pragma once

#include "platform/SoundPlayer.h"

#include <QAudio>
#include <QAudioDevice>
#include <QObject>
#include <functional>

class QAudioSink;

namespace platform {

class QtSoundPlayer final : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    // Gives the device to play on; a null device means there is none and play() stays silent.
    using OutputDevice = std::function<QAudioDevice()>;

    // Without an outputDevice the system's default output is used, when it has any.
    explicit QtSoundPlayer(OutputDevice outputDevice = {}, QObject* parent = nullptr);
    ~QtSoundPlayer() override;

    bool play(const QString& filePath, int volume) override;
    void stop() override;
    bool isPlaying() const override;
    QString currentFile() const override;
    void beep() override;

    // The sink volume (0.0 to 1.0) for a volume of 0 to 100 on the perceived-loudness scale
    // of a volume slider; -1 keeps the sound's own level (1.0). Other values are clamped.
    static double sinkVolume(int volume);
    // The sink volume that the last successful play() chose.
    double lastAppliedVolume() const { return m_lastVolume; }

    // Lets go of the audio objects while the media layer still exists (before the application ends).
    void shutdown();

private:
    void release(bool deleteNow);
    void onSinkStateChanged(QAudio::State state);

    OutputDevice m_outputDevice;
    QAudioSink* m_sink = nullptr;
    QString m_file;
    double m_lastVolume = 1.0;
};

} // namespace platform
