// Alert sound playback: libsndfile decodes, a QAudioSink plays the samples from memory.
#include "platform/QtSoundPlayer.h"

#include <QApplication>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>

#include <sys/stat.h>

namespace platform {

namespace {
QAudioDevice defaultOutput() {
    // No outputs at all (a headless machine, no sound server): silence.
    if (QMediaDevices::audioOutputs().isEmpty())
        return {};
    return QMediaDevices::defaultAudioOutput();
}
} // namespace

QtSoundPlayer::QtSoundPlayer(OutputDevice outputDevice, QObject* parent)
    : QObject(parent), m_outputDevice(outputDevice ? std::move(outputDevice) : OutputDevice(defaultOutput)) {}

QtSoundPlayer::~QtSoundPlayer() {
    release(true);
}

double QtSoundPlayer::sinkVolume(int volume) {
    if (volume == -1)
        return 1.0;
    // The cubic curve of desktop volume sliders, close to how loudness is heard (half way is
    // -18 dB), and every step of the slider changes the level. Qt's logarithmic conversion
    // reaches full level at 99, leaving the slider's top step without effect.
    const double v = qBound(0, volume, 100) / 100.0;
    return v * v * v;
}

bool QtSoundPlayer::stampOf(const QString& path, FileStamp& stamp) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    stamp.device = quint64(st.st_dev);
    stamp.inode = quint64(st.st_ino);
    stamp.size = qint64(st.st_size);
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return true;
}

bool QtSoundPlayer::decode(const QString& filePath) {
    // After a long sleep one pass plays the same alert sound for thousands of reminders; decoding
    // it for each would cost more than all the rest of the pass.
    FileStamp stamp;
    const bool stamped = stampOf(filePath, stamp);
    if (stamped && !m_decodedFile.isEmpty() && filePath == m_decodedFile && stamp == m_decodedStamp)
        return true;
    m_decodedFile.clear();
    m_decoded = PcmSound{};
    ++m_decodes;
    if (!AiffDecoder::decode(filePath, m_decoded))
        return false;
    if (stamped) {
        m_decodedFile = filePath;
        m_decodedStamp = stamp;
    }
    return true;
}

bool QtSoundPlayer::play(const QString& filePath, int volume) {
    if (!decode(filePath))
        return false;
    const PcmSound& sound = m_decoded;

    // The new alert sound replaces the one before, which is stopped, so that Mute and OK
    // always reach whatever is sounding.
    release(false);
    m_file = filePath;
    m_lastVolume = sinkVolume(volume);

    const QAudioDevice device = m_outputDevice();
    if (device.isNull())
        return true;

    QAudioFormat format;
    format.setSampleRate(sound.sampleRate);
    format.setChannelCount(sound.channels);
    format.setSampleFormat(QAudioFormat::Int16);

    auto* sink = new QAudioSink(device, format);
    auto* buffer = new QBuffer(sink);
    buffer->setData(sound.samples);
    buffer->open(QIODevice::ReadOnly);
    sink->setVolume(m_lastVolume);
    connect(sink, &QAudioSink::stateChanged, this, &QtSoundPlayer::onSinkStateChanged);
    m_sink = sink;
    sink->start(buffer);
    // A device that refuses the format or cannot be opened leaves us silent, not failing.
    if (m_sink && m_sink->error() != QAudio::NoError)
        release(false);
    return true;
}

void QtSoundPlayer::onSinkStateChanged(QAudio::State state) {
    if (!m_sink || sender() != m_sink)
        return;
    // Idle: all samples have been played. Stopped with an error: the device went away.
    if (state == QAudio::IdleState || (state == QAudio::StoppedState && m_sink->error() != QAudio::NoError))
        release(false);
}

void QtSoundPlayer::release(bool deleteNow) {
    if (!m_sink)
        return;
    QAudioSink* sink = m_sink;
    m_sink = nullptr;
    disconnect(sink, nullptr, this, nullptr);
    sink->stop();
    // This may run inside the sink's own signal, so it is normally deleted later.
    if (deleteNow)
        delete sink;
    else
        sink->deleteLater();
}

void QtSoundPlayer::stop() {
    release(false);
}

void QtSoundPlayer::shutdown() {
    release(true);
}

bool QtSoundPlayer::isPlaying() const {
    return m_sink && m_sink->state() != QAudio::StoppedState;
}

QString QtSoundPlayer::currentFile() const {
    return m_file;
}

void QtSoundPlayer::beep() {
    QApplication::beep();
}

} // namespace platform
