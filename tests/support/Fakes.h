// Test doubles for the outside collaborators, and a fixture that installs them.
#pragma once

#include "platform/Clock.h"
#include "platform/Launcher.h"
#include "platform/MessagePresenter.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"
#include "platform/Speaker.h"

#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>

namespace testing_support {

class FakeSoundPlayer final : public platform::SoundPlayer {
public:
    struct Play {
        QString file;
        int volume;
    };
    bool play(const QString& filePath, int volume) override {
        plays.push_back({filePath, volume});
        m_file = filePath;
        playing = true;
        return true;
    }
    void stop() override {
        ++stops;
        playing = false;
    }
    bool isPlaying() const override { return playing; }
    QString currentFile() const override { return m_file; }
    void beep() override { ++beeps; }

    std::vector<Play> plays;
    int stops = 0;
    int beeps = 0;
    bool playing = false;

private:
    QString m_file;
};

class FakeSpeaker final : public platform::Speaker {
public:
    void say(const QString& text) override {
        spoken << text;
        speaking = true;
    }
    void stop() override {
        ++stops;
        speaking = false;
    }
    bool isSpeaking() const override { return speaking; }

    QStringList spoken;
    int stops = 0;
    bool speaking = false;
};

class FakeLauncher final : public platform::Launcher {
public:
    bool open(const QString& urlOrFile) override {
        opened << urlOrFile;
        return result;
    }
    QStringList opened;
    bool result = true;
};

// Records every message and question; answers questions from a queue (No when it is empty).
// onShow, when set, runs while a message is "up", as a user's other actions would.
class FakeMessages final : public platform::MessagePresenter {
public:
    struct Shown {
        Frame frame;
        QString text;
        bool alert;
    };
    void notify(Frame frame, const QString& message, bool alert) override {
        shown.push_back({frame, message, alert});
        if (onShow)
            onShow(message);
    }
    bool ask(const QString& question) override {
        questions << question;
        if (onShow)
            onShow(question);
        if (answers.empty())
            return false;
        bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QStringList texts() const {
        QStringList list;
        for (const auto& s : shown)
            list << s.text;
        return list;
    }

    std::vector<Shown> shown;
    QStringList questions;
    std::deque<bool> answers;
    std::function<void(const QString&)> onShow;
};

// Installs fresh fakes and a fixed clock, and points HOME and XDG_CONFIG_HOME at a
// temporary folder, so nothing touches the real user's files. Undone on destruction.
class FakeEnvironment {
public:
    FakeEnvironment();
    ~FakeEnvironment();
    FakeEnvironment(const FakeEnvironment&) = delete;
    FakeEnvironment& operator=(const FakeEnvironment&) = delete;

    QString home() const { return m_home.path(); }
    // The folder "Quillbrooke" of the Preferences folder (created on demand by the code under test).
    QString quillbrookeFolder() const;

    platform::FixedClock clock;
    FakeSoundPlayer sound;
    FakeSpeaker speaker;
    FakeLauncher launcher;
    FakeMessages messages;

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    QByteArray m_oldConfig;
};

} // namespace testing_support
