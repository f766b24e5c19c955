// BackgroundWriter in a browser: each job runs as it is given; the page's storage answers
// at once, and the page has no second thread to give it.
#include "platform/background_writer.h"

#include <utility>
#include <vector>

struct BackgroundWriter::State {
    std::vector<Reply> replies;  // of the jobs done, in order
};

BackgroundWriter::BackgroundWriter() : state(std::make_unique<State>()) {}

BackgroundWriter::~BackgroundWriter() = default;

void BackgroundWriter::post(const std::string& /*key*/, Job job) {
    Reply reply = job();
    if (reply) state->replies.push_back(std::move(reply));
}

bool BackgroundWriter::takeDone() {
    std::vector<Reply> replies;
    replies.swap(state->replies);
    for (const Reply& reply : replies) reply();
    return !replies.empty();
}

void BackgroundWriter::finish() {}
