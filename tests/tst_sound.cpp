// Alert sounds: decoding, the Qt player without an audio device, volume mapping, and
// PlayReminderSound's choice between speech, the sound file and the beep.
#include "common/GlobalsSound.h"
#include "platform/AiffDecoder.h"
#include "platform/Folders.h"
#include "platform/QtSoundPlayer.h"
#include "support/Fakes.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <sndfile.h>
#include <vector>

using testing_support::readFile;
using testing_support::writeFile;

namespace {

// Writes a short sine tone as 16-bit AIFF.
bool writeAiff(const QString& path, int frames, int rate, int channels) {
    // SF_INFO starts zeroed, and the rate, channel count and format are filled in before sf_open,
    // because a file opened for writing takes its layout from this struct.
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_AIFF | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    // The buffer is interleaved: frame i, channel c sits at i * channels + c. The size is
    // multiplied in size_t so a large frame count cannot overflow int.
    std::vector<short> samples(size_t(frames) * size_t(channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[size_t(i) * channels + c] = short(8000 * std::sin(i * 0.05 * (c + 1)));
    // sf_writef_short counts frames, not samples. With zero frames the buffer is empty and 0 == 0,
    // so a valid AIFF with no sound data is still written; the "no sound data" case relies on
    // that.
    const sf_count_t written = sf_writef_short(file, samples.data(), frames);
    sf_close(file);
    return written == frames;
}

// A default-constructed QAudioDevice is a null device. Handing this function to QtSoundPlayer
// makes it run with no output at all.
QAudioDevice noDevice() {
    return {};
}

// ---- Decoding -------------------------------------------------------------------------------

TEST(AiffDecoder, DecodesFramesRateAndChannels) {
    struct Case {
        const char* name;
        int frames;
        int rate;
        int channels;
    };
    const Case cases[] = {
        {"mono 44.1k", 4410, 44100, 1},
        {"stereo 22.05k", 1000, 22050, 2},
        {"one block and a bit", 4097, 48000, 1},
        {"single frame", 1, 8000, 1},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".aiff");
        ASSERT_TRUE(writeAiff(path, c.frames, c.rate, c.channels));
        platform::PcmSound sound;
        QString error;
        ASSERT_TRUE(platform::AiffDecoder::decode(path, sound, &error)) << error.toStdString();
        EXPECT_EQ(sound.frames, c.frames);
        EXPECT_EQ(sound.sampleRate, c.rate);
        EXPECT_EQ(sound.channels, c.channels);
        // samples holds bytes, two per 16-bit sample. For example, 1000 stereo frames give 1000 *
        // 2 * 2 = 4000 bytes.
        EXPECT_EQ(sound.samples.size(), qsizetype(c.frames) * c.channels * 2);
    }
}

TEST(AiffDecoder, KeepsTheSampleValues) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tone.aiff");
    ASSERT_TRUE(writeAiff(path, 100, 8000, 2));
    platform::PcmSound sound;
    ASSERT_TRUE(platform::AiffDecoder::decode(path, sound));
    // The bytes are read as interleaved shorts: frame i's first channel is at 2i and its second at
    // 2i + 1. Exact equality is expected because the values must come through decoding unchanged.
    const auto* samples = reinterpret_cast<const short*>(sound.samples.constData());
    for (int i : {0, 1, 37, 99}) {
        EXPECT_EQ(samples[i * 2], short(8000 * std::sin(i * 0.05)));
        EXPECT_EQ(samples[i * 2 + 1], short(8000 * std::sin(i * 0.1)));
    }
}

TEST(AiffDecoder, FailsCleanlyOnBadFiles) {
    QTemporaryDir dir;
    const QString garbage = dir.filePath("garbage.aiff");
    ASSERT_TRUE(writeFile(garbage, QByteArray(2000, 'x')));
    const QString empty = dir.filePath("empty.aiff");
    ASSERT_TRUE(writeFile(empty, QByteArray()));
    const QString truncatedHeader = dir.filePath("header.aiff");
    // The header is split into two literals so the hex escape stops before "AIFF"; otherwise the
    // following letters would be read as more hex digits. The explicit length of 16 keeps the
    // embedded zero bytes, where the C-string constructor would stop at the first one.
    ASSERT_TRUE(writeFile(truncatedHeader, QByteArray("FORM\0\0\0\x20"
                                                      "AIFFCOMM",
                                                      16)));
    const QString noFrames = dir.filePath("silent.aiff");
    ASSERT_TRUE(writeAiff(noFrames, 0, 44100, 1));

    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"missing", dir.filePath("nothing-here.aiff")},
        {"empty path", QString()},
        {"a folder", dir.path()},
        {"not a sound", garbage},
        {"empty file", empty},
        {"truncated header", truncatedHeader},
        {"no sound data", noFrames},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::PcmSound sound;
        // A non-zero value set beforehand shows that decode resets the fields on failure rather
        // than merely leaving them untouched.
        sound.channels = 5; // must be cleared
        QString error;
        EXPECT_FALSE(platform::AiffDecoder::decode(c.path, sound, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(sound.samples.isEmpty());
        EXPECT_EQ(sound.channels, 0);
        EXPECT_EQ(sound.frames, 0);
    }
}

TEST(AiffDecoder, ShippedAlertSoundsDecode) {
    // Only names whose .aiff file exists in the resources folder are checked. If none exist, the
    // test is skipped, not failed.
    const QDir resources(platform::resourcesFolder());
    int found = 0;
    for (const QString& name : Globals::alertSoundNames()) {
        const QString path = resources.filePath(name + ".aiff");
        if (!QFile::exists(path))
            continue;
        ++found;
        SCOPED_TRACE(name.toStdString());
        platform::PcmSound sound;
        QString error;
        EXPECT_TRUE(platform::AiffDecoder::decode(path, sound, &error)) << error.toStdString();
        EXPECT_GT(sound.frames, 0);
        // This bounds the length below ten seconds, for example fewer than 441000 frames at 44100
        // Hz.
        EXPECT_LT(sound.frames, sound.sampleRate * 10) << "an alert sound lasts seconds";
    }
    if (found == 0)
        GTEST_SKIP() << "no alert sounds in " << resources.path().toStdString();
}

// ---- The Qt player ---------------------------------------------------------------------------

TEST(QtSoundPlayerVolume, MapsTheSliderToTheSinkVolume) {
    using platform::QtSoundPlayer;
    EXPECT_DOUBLE_EQ(QtSoundPlayer::sinkVolume(0), 0.0);
    EXPECT_NEAR(QtSoundPlayer::sinkVolume(100), 1.0, 1e-6);
    // -1 is a special value outside the slider range, handled before any clamping, so it maps to
    // 1.0 and not to 0.0 as -5 does.
    EXPECT_DOUBLE_EQ(QtSoundPlayer::sinkVolume(-1), 1.0) << "-1 keeps the sound's own level";
    const double half = QtSoundPlayer::sinkVolume(50);
    EXPECT_GT(half, 0.0);
    // A value under 0.5 at the midpoint means the curve rises slowly at first and steeply near the
    // top.
    EXPECT_LT(half, 0.5) << "half way on the slider is well under half the amplitude";
    // Out of range clamps instead of overdriving or going negative.
    EXPECT_NEAR(QtSoundPlayer::sinkVolume(150), 1.0, 1e-6);
    EXPECT_DOUBLE_EQ(QtSoundPlayer::sinkVolume(-5), 0.0);
    // Each step from 1 to 100 must be strictly higher than the one before, so no two slider
    // positions give the same level.
    for (int v = 1; v <= 100; ++v)
        EXPECT_GT(QtSoundPlayer::sinkVolume(v), QtSoundPlayer::sinkVolume(v - 1)) << "at " << v;
}

class QtSoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeAiff(first, 2205, 22050, 1));
        ASSERT_TRUE(writeAiff(second, 2205, 22050, 2));
        ASSERT_TRUE(writeFile(corrupt, "not a sound at all"));
    }
    // dir must stay declared before the three paths: their default member initialisers call
    // dir.filePath, and members are initialised in declaration order.
    QTemporaryDir dir;
    const QString first = dir.filePath("first.aiff");
    const QString second = dir.filePath("second.aiff");
    const QString corrupt = dir.filePath("corrupt.aiff");
};

TEST_F(QtSoundPlayerTest, WithoutAnAudioDeviceIsSilentNotFailing) {
    // The function noDevice itself is passed as the player's device source.
    platform::QtSoundPlayer player(noDevice);
    EXPECT_TRUE(player.currentFile().isEmpty());
    EXPECT_TRUE(player.play(first, 80));
    EXPECT_EQ(player.currentFile(), first);
    // With a null device, play still succeeds and records the file and volume, but nothing plays.
    EXPECT_FALSE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.lastAppliedVolume(), platform::QtSoundPlayer::sinkVolume(80));
    player.stop();
    // A second stop on a stopped player must be harmless.
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.currentFile(), first) << "stopping keeps the alarm sound";

    EXPECT_TRUE(player.play(second, -1));
    EXPECT_EQ(player.currentFile(), second);
    EXPECT_DOUBLE_EQ(player.lastAppliedVolume(), 1.0);
}

TEST_F(QtSoundPlayerTest, AnUnreadableFileFailsAndKeepsTheSoundBefore) {
    platform::QtSoundPlayer player(noDevice);
    ASSERT_TRUE(player.play(first, 30));
    // A corrupt file and a missing file both fail, and neither replaces the current file or the
    // volume that was applied.
    EXPECT_FALSE(player.play(corrupt, 90));
    EXPECT_FALSE(player.play(dir.filePath("missing.aiff"), 90));
    EXPECT_EQ(player.currentFile(), first);
    EXPECT_DOUBLE_EQ(player.lastAppliedVolume(), platform::QtSoundPlayer::sinkVolume(30));
}

// After a long sleep one pass plays the same alert sound for each of thousands of reminders.
TEST_F(QtSoundPlayerTest, AFileIsDecodedAgainOnlyWhenItChanged) {
    platform::QtSoundPlayer player(noDevice);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(player.play(first, 50));
    // Three plays of the same unchanged file cost one decode.
    EXPECT_EQ(player.decodes(), 1);

    // Rewritten in place: damaged, then whole again. Each time it is read again.
    const QByteArray good = readFile(first);
    ASSERT_TRUE(writeFile(first, "not a sound at all"));
    EXPECT_FALSE(player.play(first, 50));
    ASSERT_TRUE(writeFile(first, good));
    EXPECT_TRUE(player.play(first, 50));
    // Decodes so far: 1 from the loop, 2 for the damaged rewrite (which fails), 3 for the restored
    // file.
    EXPECT_EQ(player.decodes(), 3);

    // Another file in between: each is decoded when its turn comes.
    EXPECT_TRUE(player.play(second, 50));
    EXPECT_TRUE(player.play(first, 50));
    // Decode 4 is for second; switching back makes first decode 5, so only the most recently
    // played file stays decoded.
    EXPECT_EQ(player.decodes(), 5);
    EXPECT_EQ(player.currentFile(), first);
}

// The system's own output, whatever this machine has (often none). Volume 0 keeps it silent
// where there is a device; either way a second sound replaces the first and stop() ends it.
TEST_F(QtSoundPlayerTest, SecondSoundReplacesTheFirstOnTheSystemOutput) {
    // No device source is given, so the machine's own output is used, if there is one.
    platform::QtSoundPlayer player;
    EXPECT_TRUE(player.play(first, 0));
    EXPECT_TRUE(player.play(second, 0));
    EXPECT_EQ(player.currentFile(), second);
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    player.shutdown();
    EXPECT_FALSE(player.isPlaying());
}

// ---- PlayReminderSound ----------------------------------------------------------------------

class PlayReminderSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(dir.path()).mkpath("Resources"));
        // Alert names are looked up in this temporary folder; TearDown clears the setting so later
        // tests do not reach the deleted folder.
        platform::setResourcesFolder(resources());
        ASSERT_TRUE(writeAiff(soundPath("Tink"), 500, 22050, 1));
        ASSERT_TRUE(writeAiff(soundPath("Glass"), 500, 22050, 1));
        // A readable sound outside the Resources folder that no alert name may reach.
        ASSERT_TRUE(writeAiff(dir.filePath("outside.aiff"), 500, 22050, 1));
    }
    void TearDown() override { platform::setResourcesFolder(QString()); }

    QString resources() const { return dir.filePath("Resources"); }
    QString soundPath(const QString& name) const { return QDir(resources()).filePath(name + ".aiff"); }

    QTemporaryDir dir;
    testing_support::FakeEnvironment env;
};

TEST_F(PlayReminderSoundTest, SpeaksPlaysOrBeeps) {
    struct Case {
        const char* name;
        bool speak;
        QString text;
        int volume;
        QStringList spoken;
        QString playedFile; // empty: nothing played
        int beeps;
    };
    // With speak set, the text is always spoken, even when empty or when it is a sound name.
    // Otherwise, only a case-insensitive match to an alert name whose file exists is played, using
    // the file's own spelling. Every other text beeps once, including extensions, relative paths
    // and absolute paths.
    const Case cases[] = {
        {"speak a description", true, "Take the pills", 80, {"Take the pills"}, {}, 0},
        {"speak wins over a sound name", true, "Tink", 80, {"Tink"}, {}, 0},
        {"empty text is spoken", false, "", 50, {""}, {}, 0},
        {"sound at its volume", false, "Tink", 80, {}, "Tink", 0},
        {"own volume passes through", false, "Glass", -1, {}, "Glass", 0},
        {"alert name without its file", false, "Hero", 50, {}, {}, 1},
        {"not an alert name", false, "Trumpet", 50, {}, {}, 1},
        {"names match without case", false, "tink", 50, {}, "Tink", 0},
        {"any letter case reaches the file in its own spelling", false, "gLASS", 50, {}, "Glass", 0},
        {"no extension in another case", false, "tink.AIFF", 50, {}, {}, 1},
        {"no climbing out", false, "../outside", 50, {}, {}, 1},
        {"no absolute paths", false, dir.filePath("outside"), 50, {}, {}, 1},
        {"no extra extension", false, "Tink.aiff", 50, {}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the recorded plays, beeps and speech are reset before
        // each case.
        env.sound.plays.clear();
        env.sound.beeps = 0;
        env.speaker.spoken.clear();

        Globals::PlayReminderSound(c.speak, c.text, c.volume);

        EXPECT_EQ(env.speaker.spoken, c.spoken);
        EXPECT_EQ(env.sound.beeps, c.beeps);
        if (c.playedFile.isEmpty()) {
            EXPECT_TRUE(env.sound.plays.empty());
        } else {
            ASSERT_EQ(env.sound.plays.size(), 1u);
            EXPECT_EQ(env.sound.plays[0].file, soundPath(c.playedFile));
            // The volume reaches the player unchanged, -1 included.
            EXPECT_EQ(env.sound.plays[0].volume, c.volume);
        }
    }
}

TEST_F(PlayReminderSoundTest, KeepsTheLastPlayedSoundThroughBeepsAndSpeech) {
    Globals::PlayReminderSound(false, "Tink", 80);
    EXPECT_EQ(env.sound.currentFile(), soundPath("Tink"));
    // Hero is an alert name with no file here, so it beeps. Neither the beep nor the speech that
    // follows changes the current file.
    Globals::PlayReminderSound(false, "Hero", 80);
    Globals::PlayReminderSound(true, "Call home", 80);
    EXPECT_EQ(env.sound.currentFile(), soundPath("Tink"));
    EXPECT_EQ(env.sound.beeps, 1);
}

TEST_F(PlayReminderSoundTest, UnreadableSoundFileBeepsWithTheRealPlayer) {
    // Frog is an alert name, but its file is damaged, so the real player's decode fails.
    ASSERT_TRUE(writeFile(soundPath("Frog"), "damaged"));
    platform::QtSoundPlayer player(noDevice);
    platform::services().sound = &player;
    Globals::PlayReminderSound(false, "Tink", 40);
    EXPECT_EQ(player.currentFile(), soundPath("Tink"));
    EXPECT_DOUBLE_EQ(player.lastAppliedVolume(), platform::QtSoundPlayer::sinkVolume(40));
    Globals::PlayReminderSound(false, "Frog", 40);
    // The failed play leaves Tink as the current file.
    EXPECT_EQ(player.currentFile(), soundPath("Tink"));
    platform::services().sound = &env.sound;
    // The beep went to the real player (QApplication::beep); the fake saw nothing.
    EXPECT_EQ(env.sound.beeps, 0);
}

TEST(AlertSoundNames, AreTheFourteenInOrder) {
    const QStringList expected{"Basso", "Blow", "Bottle", "Frog", "Funk",   "Glass",     "Hero",
                               "Morse", "Ping", "Pop",    "Purr", "Sosumi", "Submarine", "Tink"};
    EXPECT_EQ(Globals::alertSoundNames(), expected);
}

// ---- Stopping -------------------------------------------------------------------------------

// A player whose first stop does not take, as a sound that was just starting may do.
class StubbornPlayer final : public platform::SoundPlayer {
public:
    // The assignment sets playing and returns true.
    bool play(const QString&, int) override { return playing = true; }
    void stop() override {
        ++stops;
        // Only the second and later calls clear playing, so the caller must call stop again while
        // isPlaying still reports true.
        if (stops > 1)
            playing = false;
    }
    bool isPlaying() const override { return playing; }
    QString currentFile() const override { return {}; }
    void beep() override {}
    int stops = 0;
    bool playing = false;
};

TEST(StopAllAlertSound, StopsSpeechAndTheSoundTwiceIfNeeded) {
    testing_support::FakeEnvironment env;
    env.sound.playing = true;
    env.speaker.speaking = true;
    Globals::StopAllAlertSound();
    EXPECT_EQ(env.speaker.stops, 1);
    // The fake stops on the first call, so the stop is made only once; the second stop depends on
    // isPlaying.
    EXPECT_EQ(env.sound.stops, 1);
    EXPECT_FALSE(env.sound.isPlaying());
    EXPECT_FALSE(env.speaker.isSpeaking());

    StubbornPlayer stubborn;
    stubborn.playing = true;
    platform::services().sound = &stubborn;
    Globals::StopAlarmSound();
    // The first stop did not take and isPlaying stayed true, so StopAlarmSound stopped a second
    // time.
    EXPECT_EQ(stubborn.stops, 2);
    EXPECT_FALSE(stubborn.isPlaying());
    EXPECT_EQ(env.speaker.stops, 1) << "StopAlarmSound leaves speech alone";
}

} // namespace
