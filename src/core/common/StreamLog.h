// The program's log on a stream, standard error in the program: "skylark: TEXT" a line, failures
// always, information only when asked for (--verbose). When the stream is the systemd journal's,
// each line starts with its syslog priority instead ("<3>TEXT" for a failure, "<6>TEXT" for
// information), which the journal reads as the entry's priority; it names the program itself.
#pragma once

#include "core/common/Log.h"

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string_view>

namespace skylark {

class StreamLog final : public LogSink {
public:
    enum class Style {
        Plain,   // "skylark: TEXT"
        Journal, // "<3>TEXT", "<6>TEXT"
    };

    // out stays the caller's and must outlive the log.
    StreamLog(std::FILE* out, bool verbose, Style style);

    // Each line of text (a text of several lines gives several) on its own line, written at once
    // and flushed, so that lines logged from two threads never mix.
    void Log(LogLevel level, std::string_view text) override;

    // Whether the value of JOURNAL_STREAM (nullopt when unset), "<device>:<inode>" in decimal as
    // systemd sets it for a service's standard error, names the stream of the given device and inode.
    [[nodiscard]] static bool IsJournalStream(std::optional<std::string_view> journalStream, std::uint64_t device,
                                              std::uint64_t inode);

private:
    std::mutex m_mutex;
    std::FILE* m_out;
    bool m_verbose;
    Style m_style;
};

} // namespace skylark
