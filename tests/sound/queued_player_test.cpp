// The queued player over an output that writes down what reaches it: requests arrive in order
// on the player's thread, nothing waits for the output, and a player that could not open, was
// muted or is still opening stays silent.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sound/queued_player.h"

namespace kez::sound {
namespace {

using namespace std::chrono_literals;

// What an output was asked, shared with the test, which keeps it after the player is gone.
struct Log {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> calls;
    bool openAllowed = true;  // false holds open() until the test allows it
    bool openSucceeds = true;
    bool playHeld = false;    // true holds every play() until the test lets go

    void add(std::string call) {
        const std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
        changed.notify_all();
    }
    // Waits (up to a few seconds) until `n` calls have been made; the calls so far.
    std::vector<std::string> waitFor(std::size_t n) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, 5s, [&] { return calls.size() >= n; });
        return calls;
    }
    void set(bool Log::*flag, bool value) {
        const std::lock_guard lock(mutex);
        this->*flag = value;
        changed.notify_all();
    }
};

std::string nameOf(Effect e) { return std::string(fileOf(e)); }
std::string levelOf(Volume v) { return std::to_string(mixerLevel(v)); }

class LoggingOutput final : public Output {
public:
    explicit LoggingOutput(Log& log) : log_(log) {}
    bool open() override {
        std::unique_lock lock(log_.mutex);
        log_.changed.wait(lock, [this] { return log_.openAllowed; });
        lock.unlock();
        log_.add("open");
        return log_.openSucceeds;
    }
    void play(Effect effect, Volume volume) override {
        {
            std::unique_lock lock(log_.mutex);
            log_.changed.wait(lock, [this] { return !log_.playHeld; });
        }
        log_.add("play " + nameOf(effect) + " " + levelOf(volume));
    }
    void stopAll() override { log_.add("stop"); }
    void close() override { log_.add("close"); }
    std::string reason() const override { return "no device here"; }

private:
    Log& log_;
};

TEST(QueuedPlayer, PlaysEveryEffectInTheOrderAskedWithTheVolumeOfItsMoment) {
    Log log;
    {
        QueuedPlayer player(std::make_unique<LoggingOutput>(log));
        ASSERT_EQ(player.waitUntilOpened(), QueuedPlayer::State::Ready);
        player.play(Effect::CardLaid);
        player.setVolume(Volume::High);
        player.play(Effect::Banner);
        player.setVolume(Volume::Low);
        player.play(Effect::CardTaken);
        log.waitFor(4);
    }
    EXPECT_EQ(log.calls, (std::vector<std::string>{"open", "play snd_laid.wav 64", "play snd_banner.wav 128",
                                                   "play snd_taken.wav 32", "close"}));
}

TEST(QueuedPlayer, AnEffectAskedWhileTheDeviceOpensIsNotPlayedLate) {
    Log log;
    log.openAllowed = false;
    {
        QueuedPlayer player(std::make_unique<LoggingOutput>(log));
        // The caller goes on while the output is still opening.
        player.play(Effect::Shuffle);
        EXPECT_EQ(player.state(), QueuedPlayer::State::Opening);
        log.set(&Log::openAllowed, true);
        ASSERT_EQ(player.waitUntilOpened(), QueuedPlayer::State::Ready);
        player.play(Effect::Win);
        log.waitFor(2);
    }
    EXPECT_EQ(log.calls, (std::vector<std::string>{"open", "play snd_win.wav 64", "close"}));
}

TEST(QueuedPlayer, MutingStopsWhatSoundsAndSilencesUntilSwitchedOnAgain) {
    Log log;
    {
        QueuedPlayer player(std::make_unique<LoggingOutput>(log));
        ASSERT_EQ(player.waitUntilOpened(), QueuedPlayer::State::Ready);
        player.play(Effect::Lose);
        log.waitFor(2);
        player.setMuted(true);
        player.setMuted(true);  // a second switch to the same state is no new request
        player.play(Effect::CardLaid);
        player.play(Effect::Refused);
        player.setMuted(false);
        player.play(Effect::SeatOut);
        log.waitFor(4);
    }
    EXPECT_EQ(log.calls, (std::vector<std::string>{"open", "play snd_lose.wav 64", "stop", "play snd_out.wav 64", "close"}));
}

TEST(QueuedPlayer, APlayerMutedFromItsStartOpensNothingUntilSwitchedOn) {
    Log log;
    {
        QueuedPlayer player(std::make_unique<LoggingOutput>(log), true);
        player.play(Effect::CardLaid);
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(player.state(), QueuedPlayer::State::Opening);
        player.setMuted(false);
        ASSERT_EQ(player.waitUntilOpened(), QueuedPlayer::State::Ready);
        player.play(Effect::Win);
        log.waitFor(2);
    }
    EXPECT_EQ(log.calls, (std::vector<std::string>{"open", "play snd_win.wav 64", "close"}));

    // Never switched on: the output is never opened, nor closed.
    Log never;
    { QueuedPlayer player(std::make_unique<LoggingOutput>(never), true); }
    EXPECT_TRUE(never.calls.empty());
}

TEST(QueuedPlayer, AnOutputThatCannotOpenLeavesThePlayerSilentWithItsReason) {
    Log log;
    log.openSucceeds = false;
    {
        QueuedPlayer player(std::make_unique<LoggingOutput>(log));
        EXPECT_EQ(player.waitUntilOpened(), QueuedPlayer::State::Silent);
        EXPECT_EQ(player.silentReason(), "no device here");
        player.play(Effect::CardLaid);
        player.setMuted(true);
    }
    // Nothing was opened, so nothing is played, stopped or closed.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"open"}));
}

TEST(QueuedPlayer, TheCallerNeverWaitsForAnOutputThatIsBusy) {
    Log log;
    log.playHeld = true;
    {
        QueuedPlayer player(std::make_unique<LoggingOutput>(log));
        ASSERT_EQ(player.waitUntilOpened(), QueuedPlayer::State::Ready);
        // The output's thread is stuck in a play while the caller asks for many more: each
        // call returns, and what overflows the queue is dropped rather than waited for.
        for (int k = 0; k < 100; ++k) player.play(Effect::CardTaken);
        log.set(&Log::playHeld, false);
        log.waitFor(1 + QueuedPlayer::kQueueLimit);
    }
    std::size_t plays = 0;
    for (const std::string& call : log.calls) plays += call.rfind("play", 0) == 0 ? 1 : 0;
    // The queue's fill, and perhaps the one the thread had taken before the queue filled.
    EXPECT_GE(plays, QueuedPlayer::kQueueLimit);
    EXPECT_LE(plays, QueuedPlayer::kQueueLimit + 1);
    EXPECT_EQ(log.calls.back(), "close");
}

}  // namespace
}  // namespace kez::sound
