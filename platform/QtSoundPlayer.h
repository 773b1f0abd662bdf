// Plays alert sounds through Qt Multimedia; without an audio device it stays silent.
#pragma once

#include "platform/AiffDecoder.h"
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
    // How many times play() decoded a file (tests and benchmarks count them). The last file decoded
    // is kept, and played again without decoding while it stays unchanged.
    int decodes() const { return m_decodes; }

    // Lets go of the audio objects while the media layer still exists (before the application ends).
    void shutdown();

private:
    // What tells a file's content apart from the one decoded before, without reading it.
    struct FileStamp {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    // False when the file cannot be looked at.
    static bool stampOf(const QString& path, FileStamp& stamp);
    // Makes m_decoded the samples of the file; false when it cannot be decoded.
    bool decode(const QString& filePath);
    void release(bool deleteNow);
    void onSinkStateChanged(QAudio::State state);

    OutputDevice m_outputDevice;
    QAudioSink* m_sink = nullptr;
    QString m_file;
    double m_lastVolume = 1.0;
    int m_decodes = 0;
    // The file m_decoded holds, empty when none; its stamp when it was decoded.
    QString m_decodedFile;
    FileStamp m_decodedStamp;
    PcmSound m_decoded;
};

} // namespace platform
