// QuietStderr: while it lives, the process's stderr (fd 2) goes to /dev/null, so that a
// decoder library's own chatter about a bad file stays off the terminal; ours follows after.
#pragma once

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();  // gives fd 2 back as it was
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved = -1;  // a copy of the real fd 2, or -1 when it could not be made
};
