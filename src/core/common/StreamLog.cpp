/*
 * Filters messages by level, prefixes each line and writes a whole message in one go. Log builds
 * the text in a local string first, so the threads share only the stream. IsJournalStream touches
 * no log object, so it can be asked before one is constructed with its style.
 */
#include "core/common/StreamLog.h"

#include <charconv>
#include <string>

namespace skylark {

namespace {

// The whole of text as a decimal number.
std::optional<std::uint64_t> WholeNumber(std::string_view text)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit: "12x" leaves end before the x and
    // is refused, as is a number too large for 64 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

StreamLog::StreamLog(std::FILE* out, bool verbose, Style style)
    : m_out(out)
    , m_verbose(verbose)
    , m_style(style)
{
}

void StreamLog::Log(LogLevel level, std::string_view text)
{
    if (level == LogLevel::Info && !m_verbose) {
        return;
    }
    std::string_view prefix = "skylark: ";
    if (m_style == Style::Journal) {
        prefix = level == LogLevel::Failure ? "<3>" : "<6>"; // LOG_ERR, LOG_INFO
    }
    std::string lines;
    for (;;) {
        const std::size_t end = text.find('\n');
        lines += prefix;
        lines += text.substr(0, end);
        lines += '\n';
        // A line end that closes the text starts no further line: "a\nb\n" gives two. An empty
        // text still gives one line, the prefix alone.
        if (end == std::string_view::npos || end + 1 == text.size()) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    const std::lock_guard lock(m_mutex);
    std::fwrite(lines.data(), 1, lines.size(), m_out);
    std::fflush(m_out);
}

bool StreamLog::IsJournalStream(std::optional<std::string_view> journalStream, std::uint64_t device,
                                std::uint64_t inode)
{
    if (!journalStream) {
        return false;
    }
    const std::size_t colon = journalStream->find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::optional<std::uint64_t> named = WholeNumber(journalStream->substr(0, colon));
    const std::optional<std::uint64_t> namedInode = WholeNumber(journalStream->substr(colon + 1));
    return named && namedInode && *named == device && *namedInode == inode;
}

} // namespace skylark
