// Plays alert sound files; the application's player uses Qt Multimedia, tests record.
#pragma once

#include <QString>

namespace platform {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Plays the file once at volume 0-100 (-1: the sound's own volume), replacing and
    // stopping whatever this player played before. False when the file cannot be decoded.
    virtual bool play(const QString& filePath, int volume) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // The file that play() last started, empty when none: the alarm sound kept for Mute and OK.
    virtual QString currentFile() const = 0;
    virtual void beep() = 0;
};

// Plays nothing: the stand-in until the application installs its real player.
class SilentSoundPlayer final : public SoundPlayer {
public:
    bool play(const QString& filePath, int) override {
        m_file = filePath;
        return true;
    }
    void stop() override {}
    bool isPlaying() const override { return false; }
    QString currentFile() const override { return m_file; }
    void beep() override {}

private:
    QString m_file;
};

} // namespace platform
