// Flow: one course of the game (a miss, a clear, a new game, ...) written as
// a coroutine, so that it can stop at a message and go on where it stopped
// once the message is answered. No threads: a flow runs only inside the
// engine call that starts it or answers its message.
//
// A flow starts when it is first resumed; `co_await other` runs another flow
// as part of it and goes on when that one has ended. The Flow object owns
// its coroutine: dropping it drops every flow it waits on.
#pragma once

// Qt's moc, which reads the windows' headers and those they include, cannot
// parse the standard coroutine header; it needs nothing from this one.
#ifndef Q_MOC_RUN

#include <coroutine>
#include <exception>
#include <utility>

namespace plimo {

class [[nodiscard]] Flow {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        std::coroutine_handle<> continuation = std::noop_coroutine();
        std::exception_ptr error;

        Flow get_return_object() { return Flow(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            // The flow that awaits this one goes on (none: back to the resumer).
            struct Final {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle h) noexcept { return h.promise().continuation; }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Flow() = default;
    Flow(Flow&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Flow& operator=(Flow&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Flow(const Flow&) = delete;
    Flow& operator=(const Flow&) = delete;
    ~Flow() { Reset(); }

    bool Empty() const { return !handle_; }
    bool Done() const { return !handle_ || handle_.done(); }
    // Starts the flow; it runs until it ends or stops at a message.
    void Start() { handle_.resume(); }
    // The exception a flow that has ended left, if any.
    std::exception_ptr Error() const { return Done() && handle_ ? handle_.promise().error : nullptr; }
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    // co_await: runs this flow inside the awaiting one.
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    void await_resume() const {
        if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    explicit Flow(Handle handle) : handle_(handle) {}
    Handle handle_;
};

}  // namespace plimo

#endif  // Q_MOC_RUN
