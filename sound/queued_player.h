#pragma once
// A player that hands every request to a thread of its own, where an Output opens the device,
// loads the effects and plays them. The caller only puts a request in a short queue: it never
// waits for the library, the device or the files.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "sound/sound_player.h"

namespace kez::sound {

// What actually makes the sound. Every call comes from the player's thread, one at a time.
class Output {
public:
    virtual ~Output() = default;
    // Opens the library and the device and loads the effects. False leaves the player silent
    // for the rest of its life, with `reason()` saying why.
    virtual bool open() = 0;
    virtual void play(Effect effect, Volume volume) = 0;
    // Stops every effect sounding now.
    virtual void stopAll() = 0;
    // Closes the device; after it nothing is called.
    virtual void close() = 0;
    virtual std::string reason() const { return {}; }
};

class QueuedPlayer final : public SoundPlayer {
public:
    enum class State { Opening, Ready, Silent };

    // Starts the thread, which opens the output straight away, or once unmuted when `muted`.
    explicit QueuedPlayer(std::unique_ptr<Output> output, bool muted = false);
    // Waits for the thread, which stops and closes the output.
    ~QueuedPlayer() override;

    void play(Effect effect) override;
    void setMuted(bool muted) override;
    void setVolume(Volume volume) override;

    State state() const;
    // Waits until the output has opened or failed to (tests and figures; never a window). A
    // player muted since its start opens nothing until it is switched on.
    State waitUntilOpened();
    // Why the player is silent, when it is.
    std::string silentReason() const;

    // Requests held at most; an effect asked for beyond them is dropped, as a burst of the
    // same sound would only be louder.
    static constexpr std::size_t kQueueLimit = 16;

private:
    enum class Kind { Play, Stop };
    struct Request {
        Kind kind;
        Effect effect;
        Volume volume;
    };

    void run();

    std::unique_ptr<Output> output_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable opened_;
    std::deque<Request> queue_;
    State state_ = State::Opening;
    std::string reason_;
    bool muted_ = false;
    Volume volume_ = Volume::Medium;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once everything above is set up
};

}  // namespace kez::sound
