// Decodes an alert sound file (AIFF or any format libsndfile reads) into 16-bit PCM.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Interleaved signed 16-bit samples in native byte order.
struct PcmSound {
    QByteArray samples;
    int sampleRate = 0;
    int channels = 0;
    qint64 frames = 0;
};

class AiffDecoder {
public:
    // Sounds longer than this many frames per channel are refused (ten minutes at 48 kHz):
    // an alert sound is seconds long, and a damaged header must not make us allocate gigabytes.
    static constexpr qint64 maxFrames = 48000LL * 600;

    // Reads the whole file. False, with the reason in *error when given, for a missing, empty,
    // unreadable or corrupt file; out is then left empty.
    static bool decode(const QString& filePath, PcmSound& out, QString* error = nullptr);
};

} // namespace platform
