// The speaker's own queue over a speech engine that speaks one text at a time.
#include "platform/QtSpeaker.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using State = platform::SpeechEngine::State;

// Speaks nothing; the test says when a text is finished, as the real engine would later.
class FakeEngine final : public platform::SpeechEngine {
public:
    void say(const QString& text) override {
        said << text;
        setState(State::Speaking);
    }
    void stop() override {
        ++stops;
        // A real engine reports Ready a moment later; asyncStop leaves that to finish().
        if (!asyncStop && m_state == State::Speaking)
            setState(State::Ready);
    }
    State state() const override { return m_state; }

    void finish() { setState(State::Ready); }
    void fail() { setState(State::Failed); }
    void setState(State state) {
        m_state = state;
        notifyState(state);
    }

    QStringList said;
    int stops = 0;
    bool asyncStop = false;

private:
    State m_state = State::Ready;
};

class SpeakerTest : public ::testing::Test {
protected:
    // Each engine the speaker asks for is kept here (the speaker owns it).
    platform::QtSpeaker::EngineFactory factory() {
        return [this]() -> std::unique_ptr<platform::SpeechEngine> {
            ++made;
            if (noEngine)
                return nullptr;
            auto engine = std::make_unique<FakeEngine>();
            engine->asyncStop = asyncStop;
            last = engine.get();
            return engine;
        };
    }
    int made = 0;
    bool noEngine = false;
    bool asyncStop = false;
    FakeEngine* last = nullptr;
};

TEST_F(SpeakerTest, SpeaksQueuedTextsInOrderOneAtATime) {
    platform::QtSpeaker speaker(factory());
    EXPECT_EQ(made, 0) << "no engine until there is something to say";
    speaker.say("one");
    speaker.say("two");
    speaker.say("three");
    ASSERT_EQ(made, 1);
    EXPECT_EQ(last->said, QStringList{"one"}) << "speech under way is never interrupted";
    EXPECT_EQ(speaker.queuedCount(), 2);
    EXPECT_TRUE(speaker.isSpeaking());

    last->finish();
    EXPECT_EQ(last->said, (QStringList{"one", "two"}));
    speaker.say("four"); // arrives while "two" is being spoken
    last->finish();
    last->finish();
    EXPECT_EQ(last->said, (QStringList{"one", "two", "three", "four"}));
    last->finish();
    EXPECT_FALSE(speaker.isSpeaking());
    EXPECT_EQ(last->stops, 0);
    EXPECT_EQ(made, 1);
}

TEST_F(SpeakerTest, StopCutsOffAndDropsTheQueue) {
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "engine stops later" : "engine stops at once");
        asyncStop = async;
        platform::QtSpeaker speaker(factory());
        speaker.say("one");
        speaker.say("two");
        speaker.say("three");
        speaker.stop();
        EXPECT_EQ(last->stops, 1);
        EXPECT_EQ(speaker.queuedCount(), 0);
        if (async) {
            // A new text waits for the engine to come to rest, then is spoken.
            speaker.say("after");
            EXPECT_EQ(last->said, QStringList{"one"});
            last->finish();
        }
        last->finish();
        EXPECT_EQ(last->said, async ? (QStringList{"one", "after"}) : QStringList{"one"});
        last->finish();
        EXPECT_FALSE(speaker.isSpeaking());
    }
}

TEST_F(SpeakerTest, StopBeforeAnySpeechMakesNoEngine) {
    platform::QtSpeaker speaker(factory());
    speaker.stop();
    speaker.say("");
    speaker.say("   ");
    EXPECT_EQ(made, 0) << "blank texts say nothing";
    EXPECT_FALSE(speaker.isSpeaking());
}

TEST_F(SpeakerTest, WithoutAnEngineStaysSilentAndTriesAgainLater) {
    noEngine = true;
    platform::QtSpeaker speaker(factory());
    speaker.say("one");
    EXPECT_FALSE(speaker.isSpeaking());
    EXPECT_EQ(speaker.queuedCount(), 0);
    speaker.stop();

    noEngine = false; // an audio device appeared
    speaker.say("two");
    EXPECT_EQ(made, 2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->said, QStringList{"two"});
}

TEST_F(SpeakerTest, AnEngineThatRecoversGoesOnWithTheQueue) {
    platform::QtSpeaker speaker(factory());
    speaker.say("one");
    speaker.say("two");
    last->fail(); // a playback hiccup: "one" is lost
    EXPECT_FALSE(speaker.isSpeaking());
    last->finish(); // and the engine is ready again
    EXPECT_EQ(last->said, (QStringList{"one", "two"}));
    EXPECT_EQ(made, 1);
}

TEST_F(SpeakerTest, AnEngineThatStaysFailedIsReplacedAtTheNextText) {
    platform::QtSpeaker speaker(factory());
    speaker.say("one");
    speaker.say("two");
    FakeEngine* first = last;
    first->fail();
    speaker.stop(); // must not reach the failed engine
    EXPECT_EQ(first->stops, 0);
    EXPECT_EQ(speaker.queuedCount(), 0);

    speaker.say("three");
    speaker.say("four");
    EXPECT_EQ(made, 2);
    EXPECT_EQ(last->said, QStringList{"three"});
    last->finish();
    EXPECT_EQ(last->said, (QStringList{"three", "four"}));

    // Without stop, texts waiting on a dead engine are said by its successor, in order.
    last->fail();
    speaker.say("five");
    speaker.say("six");
    EXPECT_EQ(made, 3);
    last->finish();
    EXPECT_EQ(last->said, (QStringList{"five", "six"}));
}

TEST(QtSpeakerDefault, CostsNothingUntilUsed) {
    platform::QtSpeaker speaker;
    EXPECT_FALSE(speaker.isSpeaking());
    speaker.stop();
    speaker.shutdown();
    EXPECT_FALSE(speaker.isSpeaking());
}

} // namespace
