// BackgroundWriter: the player's files (settings, best times, notebook pages) written
// away from the frames, so that a slow disk never holds one: on the desktop a thread of
// its own (platform/desktop/background_writer.cpp), in a browser at once, as the page has
// one thread and its storage answers at once (platform/web/background_writer.cpp). Jobs
// run one at a time, in the order given; what a job hands back runs on the game's thread
// when it takes the finished ones (takeDone). GameHost owns one.
#pragma once

#include <functional>
#include <memory>
#include <string>

class BackgroundWriter {
public:
    // What runs on the game's thread once a job is done, if anything.
    using Reply = std::function<void()>;
    // Runs on the writer, with no state of the game's: it works on copies.
    using Job = std::function<Reply()>;

    BackgroundWriter();
    // Every job given runs to its end first: the files asked for are kept before the game ends.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Queues job. A non-empty key replaces a job of the same key that has not begun (the
    // latest settings are all that need keeping), in its place in the order.
    void post(const std::string& key, Job job);
    // Runs the replies of the jobs done so far, in order, on the caller's thread; true
    // when there was any.
    bool takeDone();
    // Waits until every job given so far has run (their replies still wait for takeDone).
    void finish();

private:
    struct State;
    std::unique_ptr<State> state;
};
