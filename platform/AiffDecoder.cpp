// Alert sound decoding through libsndfile.
#include "platform/AiffDecoder.h"

#include <QFile>
#include <memory>
#include <sndfile.h>
#include <vector>

namespace platform {

namespace {
// Deleter for the SNDFILE handle, so that every return below closes the file.
struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

// Shared failure exit: it empties out, stores the reason only when error is given, and returns
// false so each check can end with return fail(...).
bool fail(PcmSound& out, QString* error, const QString& reason) {
    out = PcmSound{};
    if (error)
        *error = reason;
    return false;
}
} // namespace

bool AiffDecoder::decode(const QString& filePath, PcmSound& out, QString* error) {
    out = PcmSound{};
    if (filePath.isEmpty() || !QFile::exists(filePath))
        return fail(out, error, QStringLiteral("No such file: %1").arg(filePath));

    SF_INFO info{};
    const QByteArray localName = QFile::encodeName(filePath);
    // On success sf_open fills info with the header's channel count, sample rate and frame count;
    // on failure sf_strerror(nullptr) gives the reason for the open.
    SndfileHandle file(sf_open(localName.constData(), SFM_READ, &info));
    if (!file)
        return fail(out, error, QString::fromUtf8(sf_strerror(nullptr)));
    if (info.channels < 1 || info.channels > 8 || info.samplerate < 1000 || info.samplerate > 384000)
        return fail(out, error, QStringLiteral("Unsupported channel count or sample rate"));
    // The header's count is checked before it sizes the reserve, which caps that reserve at
    // maxFrames × 8 channels × 2 bytes.
    if (info.frames < 0 || info.frames > maxFrames)
        return fail(out, error, QStringLiteral("Sound too long"));

    // Float data converts to the full 16-bit range, clipped rather than wrapped.
    sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);

    // Read in blocks until the end rather than trusting the header's frame count alone.
    const int blockFrames = 4096;
    QByteArray samples;
    samples.reserve(qsizetype(info.frames) * info.channels * qsizetype(sizeof(short)));
    qint64 frames = 0;
    std::vector<short> block(size_t(blockFrames) * size_t(info.channels));
    for (;;) {
        // The count is in frames, not samples, and is 0 at the end of the data or on an error.
        const sf_count_t got = sf_readf_short(file.get(), block.data(), blockFrames);
        if (got <= 0)
            break;
        frames += got;
        // Checked again because the data may run past the header's frame count.
        if (frames > maxFrames)
            return fail(out, error, QStringLiteral("Sound too long"));
        samples.append(reinterpret_cast<const char*>(block.data()),
                       qsizetype(got) * info.channels * qsizetype(sizeof(short)));
    }
    // Tells a read error apart from a normal end of data.
    if (sf_error(file.get()) != SF_ERR_NO_ERROR)
        return fail(out, error, QString::fromUtf8(sf_strerror(file.get())));
    if (frames == 0)
        return fail(out, error, QStringLiteral("No sound data"));

    // out's fields are set only here, once every check has passed.
    out.samples = std::move(samples);
    out.sampleRate = info.samplerate;
    out.channels = info.channels;
    out.frames = frames;
    return true;
}

} // namespace platform
