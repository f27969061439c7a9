// The program's log on standard error: its lines, what --verbose adds, and the journal's priorities
// when standard error is the journal's stream.
#include "core/common/StreamLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

using namespace skylark;

namespace {

// What a log wrote to a stream of its own.
class LogOutput {
public:
    LogOutput()
        : m_file(std::tmpfile(), &std::fclose)
    {
    }
    [[nodiscard]] std::FILE* File() const { return m_file.get(); }
    // Reads back from the start all that the log has written so far. The file is the object's own,
    // so nothing from the test's real standard error gets in.
    [[nodiscard]] std::string Text() const
    {
        // The log left the position behind its last write, and a stream open for both needs a
        // repositioning between writing and reading.
        std::rewind(m_file.get());
        std::string text;
        // The character stays an int until it is compared: as a char, a byte of 0xFF could pass
        // for EOF and end the text early.
        for (int c = std::fgetc(m_file.get()); c != EOF; c = std::fgetc(m_file.get())) {
            text += static_cast<char>(c);
        }
        return text;
    }

private:
    // The deleter closes the file, and a file from tmpfile is removed when it is closed, so a test
    // leaves nothing on the disk.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_file;
};

TEST(StreamLogTest, FailuresAlwaysInformationWhenVerboseEachLineMarked)
{
    using enum StreamLog::Style;
    using enum LogLevel;
    struct Row {
        const char* name;
        StreamLog::Style style;
        bool verbose;
        LogLevel level;
        std::string text;
        std::string written;
    };
    const Row rows[] = {
        {"a failure", Plain, false, Failure, "no sound: no device", "skylark: no sound: no device\n"},
        {"a failure, verbose", Plain, true, Failure, "no sound: no device", "skylark: no sound: no device\n"},
        {"information, not asked for", Plain, false, Info, "sound files written", ""},
        {"information, verbose", Plain, true, Info, "sound files written", "skylark: sound files written\n"},
        {"two lines", Plain, false, Failure, "first\nsecond", "skylark: first\nskylark: second\n"},
        {"one line end at the end", Plain, false, Failure, "first\n", "skylark: first\n"},
        {"a failure to the journal", Journal, false, Failure, "no sound", "<3>no sound\n"},
        {"information to the journal, verbose", Journal, true, Info, "written", "<6>written\n"},
        {"information to the journal, not asked for", Journal, false, Info, "written", ""},
        {"two lines to the journal", Journal, false, Failure, "first\nsecond", "<3>first\n<3>second\n"},
    };
    for (const Row& row : rows) {
        // A new file for each row, so that the text compared is that row's alone.
        const LogOutput out;
        StreamLog log(out.File(), row.verbose, row.style);
        log.Log(row.level, row.text);
        // The whole text is compared, so an empty expectation means that not one byte was written,
        // not even a prefix or a line end.
        EXPECT_EQ(out.Text(), row.written) << row.name;
    }
}

TEST(StreamLogTest, TheJournalsStreamIsTheOneItsVariableNames)
{
    struct Row {
        const char* name;
        // An unset variable (nullopt) and an empty one are different cases, and each has its row.
        std::optional<std::string_view> variable;
        bool journal;
    };
    // Standard error is on device 2049, inode 81234.
    const Row rows[] = {
        {"unset", std::nullopt, false},
        {"this stream", "2049:81234", true},
        {"another inode", "2049:81235", false},
        {"another device", "2050:81234", false},
        {"empty", "", false},
        {"no inode", "2049", false},
        {"an empty inode", "2049:", false},
        {"an empty device", ":81234", false},
        {"not numbers", "dev:ino", false},
        {"a third field", "2049:81234:1", false},
        {"trailing text", "2049:81234x", false},
        {"a sign", "+2049:81234", false},
        {"a space", " 2049:81234", false},
        {"too large", "2049:184467440737095516160", false},
    };
    for (const Row& row : rows) {
        // The stream's device and inode stay the same for all rows; only the variable's text
        // differs. The inode in the "too large" row is ten times 2^64, so it does not fit in 64
        // bits.
        EXPECT_EQ(StreamLog::IsJournalStream(row.variable, 2049, 81234), row.journal) << row.name;
    }
}

} // namespace
