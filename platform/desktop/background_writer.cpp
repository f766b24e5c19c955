// BackgroundWriter on the desktop: one thread, started at the first job, that runs the
// queue and is joined, the queue emptied, when the writer goes.
#include "platform/background_writer.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

struct BackgroundWriter::State {
    std::mutex mutex;                       // guards everything below but the thread
    std::condition_variable changed;        // a job queued or done, or the end asked
    std::deque<std::pair<std::string, Job>> waiting;  // key and job, in order
    std::vector<Reply> replies;             // of the jobs done, in order
    bool running = false;                   // a job is under way
    bool ending = false;                    // no more jobs come: the thread ends once the queue is empty
    std::thread thread;

    void run() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return ending || !waiting.empty(); });
            if (waiting.empty()) return;
            Job job = std::move(waiting.front().second);
            waiting.pop_front();
            running = true;
            lock.unlock();
            Reply reply = job();
            lock.lock();
            running = false;
            if (reply) replies.push_back(std::move(reply));
            changed.notify_all();
        }
    }
};

BackgroundWriter::BackgroundWriter() : state(std::make_unique<State>()) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->ending = true;
    }
    state->changed.notify_all();
    if (state->thread.joinable()) state->thread.join();
}

void BackgroundWriter::post(const std::string& key, Job job) {
    std::lock_guard<std::mutex> lock(state->mutex);
    bool replaced = false;
    for (auto& [waitingKey, waitingJob] : state->waiting) {
        if (!key.empty() && waitingKey == key) {
            waitingJob = std::move(job);
            replaced = true;
            break;
        }
    }
    if (!replaced) state->waiting.emplace_back(key, std::move(job));
    // Started only when there is something to write: a game that keeps nothing has no thread.
    if (!state->thread.joinable()) state->thread = std::thread([this] { state->run(); });
    state->changed.notify_all();
}

bool BackgroundWriter::takeDone() {
    std::vector<Reply> replies;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        replies.swap(state->replies);
    }
    for (const Reply& reply : replies) reply();
    return !replies.empty();
}

void BackgroundWriter::finish() {
    std::unique_lock<std::mutex> lock(state->mutex);
    state->changed.wait(lock, [this] { return state->waiting.empty() && !state->running; });
}
