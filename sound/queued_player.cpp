#include "sound/queued_player.h"

namespace kez::sound {

QueuedPlayer::QueuedPlayer(std::unique_ptr<Output> output, bool muted)
    : output_(std::move(output)), muted_(muted), thread_([this] { run(); }) {}

QueuedPlayer::~QueuedPlayer() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void QueuedPlayer::play(Effect effect) {
    {
        const std::lock_guard lock(mutex_);
        // An effect of a moment ago is not worth hearing late: while the device opens, or
        // muted, nothing is kept for later.
        if (state_ != State::Ready || muted_ || queue_.size() >= kQueueLimit) return;
        queue_.push_back({Kind::Play, effect, volume_});
    }
    wake_.notify_one();
}

void QueuedPlayer::setMuted(bool muted) {
    {
        const std::lock_guard lock(mutex_);
        if (muted_ == muted) return;
        muted_ = muted;
        if (!muted) {
            wake_.notify_one();  // a player muted from its start opens now
            return;
        }
        // What was asked for before the switch is not played after it.
        queue_.clear();
        if (state_ == State::Ready) queue_.push_back({Kind::Stop, Effect::CardLaid, volume_});
    }
    wake_.notify_one();
}

void QueuedPlayer::setVolume(Volume volume) {
    const std::lock_guard lock(mutex_);
    volume_ = volume;
}

QueuedPlayer::State QueuedPlayer::state() const {
    const std::lock_guard lock(mutex_);
    return state_;
}

QueuedPlayer::State QueuedPlayer::waitUntilOpened() {
    std::unique_lock lock(mutex_);
    opened_.wait(lock, [this] { return state_ != State::Opening; });
    return state_;
}

std::string QueuedPlayer::silentReason() const {
    const std::lock_guard lock(mutex_);
    return reason_;
}

void QueuedPlayer::run() {
    {
        // Muted, the library and the device are not worth their memory: they are opened when
        // the sound is first switched on, if ever.
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !muted_; });
        if (stopping_) return;
    }
    const bool ok = output_->open();
    {
        const std::lock_guard lock(mutex_);
        state_ = ok ? State::Ready : State::Silent;
        if (!ok) reason_ = output_->reason();
    }
    opened_.notify_all();
    if (!ok) {
        // Nothing was opened that needs closing.
        return;
    }
    for (;;) {
        Request request{};
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            request = queue_.front();
            queue_.pop_front();
        }
        // Outside the lock: the library may wait for its own mixing thread.
        if (request.kind == Kind::Play) output_->play(request.effect, request.volume);
        else output_->stopAll();
    }
    output_->close();
}

}  // namespace kez::sound
