// Where the program reports what went wrong, and for whoever asks (--verbose) what it did: a
// settings write that failed, a sound set made again, a sound device that would not open. The
// program's log is standard error (or the journal); tests keep a record of it.
#pragma once

#include <string_view>

namespace skylark {

enum class LogLevel {
    Info,    // what the program did; shown only when asked for
    Failure, // something the learner's run could not do; always shown
};

class LogSink {
public:
    virtual ~LogSink() = default;
    // One message, without a line end. May be called from any thread (the sound writer's too).
    virtual void Log(LogLevel level, std::string_view text) = 0;
};

} // namespace skylark
