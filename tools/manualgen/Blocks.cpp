// The Markdown's blocks: which lines make a heading, a paragraph, a list item, a code block, a
// quote, a rule or a table. List items and quotes hold blocks of their own, parsed the same way.
#include "Markdown.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace manualgen {

namespace {

// An empty line is blank too, since all_of holds for an empty range. Spaces alone count, so a line
// holding a tab is text.
bool IsBlank(std::string_view line)
{
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' '; });
}

// For a blank line this is the whole length, not zero. Callers that go on to read line[indent]
// therefore check it against line.size() first, and ParseBlocks tests IsBlank before it takes four
// columns of indentation for code.
std::size_t IndentOf(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? line.size() : first;
}

// Strips spaces but not newlines, and returns a copy, so the result outlives the view it was cut
// from.
std::string Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The line without its first n columns of indentation (fewer when it has fewer).
std::string Unindent(const std::string& line, std::size_t n)
{
    // Taking the smaller of the two means text is never cut: with n = 3, "  x" loses its two
    // spaces and keeps the x.
    return line.substr(std::min(n, IndentOf(line)));
}

// A code fence (three or more backticks or tildes, indented at most three spaces): the fence.
std::optional<std::string> FenceOf(std::string_view line)
{
    const std::size_t indent = IndentOf(line);
    if (indent > 3 || indent >= line.size() || (line[indent] != '`' && line[indent] != '~')) {
        return std::nullopt;
    }
    // npos here means the marks run to the end of the line, which is what a closing fence looks
    // like.
    const std::size_t end = line.find_first_not_of(line[indent], indent);
    const std::size_t length = (end == std::string_view::npos ? line.size() : end) - indent;
    // A backtick fence with another backtick further along, as in "```a```", is a code span within
    // a paragraph and not a fence. Tildes have no such inline use, so they skip that test.
    if (length < 3 ||
        (line[indent] == '`' && end != std::string_view::npos && line.find('`', end) != std::string_view::npos)) {
        return std::nullopt;
    }
    // The result carries both the mark and its count, which ParseBlocks needs to decide whether a
    // later fence closes this one.
    return std::string(length, line[indent]);
}

// An ATX heading ("## Title"): its level; 0 when the line is none.
int HeadingLevelOf(std::string_view line)
{
    const std::size_t indent = IndentOf(line);
    if (indent > 3) {
        return 0;
    }
    // The count runs past six on purpose: seven hashes must be refused as a whole, not read as
    // level six followed by text.
    std::size_t hashes = 0;
    while (indent + hashes < line.size() && line[indent + hashes] == '#') {
        ++hashes;
    }
    // "#tag" is text because no space follows the hash, while a bare "##" is a level 2 heading
    // with no title.
    const bool spaced = indent + hashes == line.size() || line[indent + hashes] == ' ';
    return hashes >= 1 && hashes <= 6 && spaced ? static_cast<int>(hashes) : 0;
}

// Spaces between the marks are allowed, so "* * *" is a rule as much as "---". As "* * *" also
// reads as a list item, ParseBlocks has to try this before ListMarkerOf.
bool IsRule(std::string_view line)
{
    if (IndentOf(line) > 3) {
        return false;
    }
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || (trimmed[0] != '-' && trimmed[0] != '*' && trimmed[0] != '_')) {
        return false;
    }
    std::size_t marks = 0;
    for (const char c : trimmed) {
        if (c == trimmed[0]) {
            ++marks;
        } else if (c != ' ') {
            return false;
        }
    }
    return marks >= 3;
}

// "===" or "---" under a paragraph's last line: the heading level it gives, else 0.
int SetextLevelOf(std::string_view line)
{
    // Unlike in a rule, the marks must touch and one is enough: "-" gives level 2, while "- - -"
    // gives 0.
    const std::string trimmed = Trim(line);
    if (IndentOf(line) > 3 || trimmed.empty() || (trimmed[0] != '=' && trimmed[0] != '-') ||
        trimmed.find_first_not_of(trimmed[0]) != std::string::npos) {
        return 0;
    }
    return trimmed[0] == '=' ? 1 : 2;
}

// What the start of a list item tells ParseBlocks. The number stays 0 for a bullet.
struct ListMarker {
    bool ordered = false;
    int number = 0;
    std::size_t contentIndent = 0; // the column the item's content starts at
    bool empty = false;            // nothing after the marker
};

// Reads a bullet or a number of up to nine digits closed by "." or ")". For "10. x" the marker
// ends at column 3 and one space follows, so the content starts at column 4.
std::optional<ListMarker> ListMarkerOf(std::string_view line)
{
    const std::size_t indent = IndentOf(line);
    if (indent > 3 || indent >= line.size()) {
        return std::nullopt;
    }
    ListMarker marker;
    std::size_t end = indent;
    if (line[indent] == '-' || line[indent] == '*' || line[indent] == '+') {
        end = indent + 1;
    } else {
        // Nine digits at most keep the number within an int. With a tenth, the character at end is
        // still a digit and not "." or ")", so the line is no list item.
        while (end < line.size() && end - indent < 9 && std::isdigit(static_cast<unsigned char>(line[end]))) {
            marker.number = marker.number * 10 + (line[end] - '0');
            ++end;
        }
        if (end == indent || end >= line.size() || (line[end] != '.' && line[end] != ')')) {
            return std::nullopt;
        }
        marker.ordered = true;
        ++end;
    }
    // The marker must stand apart from what follows, which keeps "-x" and "1.5" as text.
    if (end < line.size() && line[end] != ' ') {
        return std::nullopt;
    }
    // IndentOf returns the full length for a blank rest, so the sum on the next line reaches
    // line.size() exactly when nothing follows the marker.
    const std::size_t spaces = IndentOf(line.substr(end));
    marker.empty = end + spaces >= line.size();
    // Content indented five or more past the marker is code inside the item: the item starts after one space.
    marker.contentIndent = end + (marker.empty || spaces > 4 ? 1 : spaces);
    return marker;
}

bool IsQuote(std::string_view line)
{
    const std::size_t indent = IndentOf(line);
    return indent <= 3 && indent < line.size() && line[indent] == '>';
}

bool OpensComment(std::string_view line)
{
    // rfind with position 0 can match only at the start, so this is a prefix test that does not
    // search the rest of the line.
    return IndentOf(line) <= 3 && Trim(line).rfind("<!--", 0) == 0;
}

// A table row's cells: split at each "|" that no backslash escapes, without the outer pipes.
std::vector<std::string> CellsOf(std::string_view line)
{
    // "| a | b |" loses its outer pipes to become " a | b ", which splits into "a" and "b".
    std::string trimmed = Trim(line);
    if (!trimmed.empty() && trimmed.front() == '|') {
        trimmed.erase(0, 1);
    }
    // A last pipe behind a backslash belongs to the cell's text and must stay.
    if (!trimmed.empty() && trimmed.back() == '|' && (trimmed.size() < 2 || trimmed[trimmed.size() - 2] != '\\')) {
        trimmed.pop_back();
    }
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        // The backslash goes and the pipe stays, so the cell's text reaches Inline with a plain
        // "|".
        if (trimmed[i] == '\\' && i + 1 < trimmed.size() && trimmed[i + 1] == '|') {
            cell += '|';
            ++i;
        } else if (trimmed[i] == '|') {
            cells.push_back(Trim(cell));
            cell.clear();
        } else {
            cell += trimmed[i];
        }
    }
    // The last cell has no pipe after it to push it. This also means an empty line yields one
    // empty cell, not none.
    cells.push_back(Trim(cell));
    return cells;
}

// The row under a table's header ("|---|:--:|"): each column's alignment; nullopt when it is none.
std::optional<std::string> DelimiterRowOf(std::string_view line)
{
    if (line.find('|') == std::string_view::npos && line.find('-') == std::string_view::npos) {
        return std::nullopt;
    }
    std::string aligns;
    for (const std::string& cell : CellsOf(line)) {
        // A lone ":" counts as a left mark but not as a right one, so the lengths subtracted below
        // never exceed the cell. It leaves no dashes and the row is refused.
        const bool left = !cell.empty() && cell.front() == ':';
        const bool right = cell.size() > 1 && cell.back() == ':';
        const std::string dashes = cell.substr(left ? 1 : 0, cell.size() - (left ? 1 : 0) - (right ? 1 : 0));
        if (dashes.empty() || dashes.find_first_not_of('-') != std::string::npos) {
            return std::nullopt;
        }
        // One letter for each column, so the string's length is the column count that OpensTable
        // compares. ":--:" gives 'c', "--:" gives 'r', ":--" gives 'l' and "---" gives '-'.
        aligns += left && right ? 'c' : right ? 'r' : left ? 'l' : '-';
    }
    return aligns;
}

// The cell counts must agree, which keeps "a | b" above a plain "---" from becoming a table: two
// cells stand over one column. On the last line next is null and no table can open.
bool OpensTable(std::string_view line, const std::string* next)
{
    if (next == nullptr || line.find('|') == std::string_view::npos || IndentOf(line) > 3) {
        return false;
    }
    const std::optional<std::string> aligns = DelimiterRowOf(*next);
    return aligns && aligns->size() == CellsOf(line).size();
}

// Whether line starts a block that ends a paragraph above it (next: the line after it, if any).
bool InterruptsParagraph(const std::string& line, const std::string* next)
{
    // A number other than 1 does not interrupt, so a wrapped sentence whose next line begins with
    // "1986. " stays one paragraph. A marker with nothing after it does not interrupt either.
    // Indented code is absent from this test, so a deeply indented line continues the paragraph.
    const std::optional<ListMarker> marker = ListMarkerOf(line);
    return FenceOf(line) || HeadingLevelOf(line) > 0 || IsRule(line) || IsQuote(line) || OpensComment(line) ||
           (marker && !marker->empty && (!marker->ordered || marker->number == 1)) || OpensTable(line, next);
}

} // namespace

// Parsing the whole text up front also fills m_ids and m_references. Rendering depends on that: a
// link may point to a heading or use a reference that comes later in the text.
Document::Document(const std::vector<std::string>& lines)
{
    m_blocks = ParseBlocks(lines);
}

// Makes the id and records it in m_ids, so each call claims a new one. ParseBlocks must call it
// once for each heading, in the order they appear, or the numbered ids would shift.
std::string Document::HeadingId(const std::string& text)
{
    // As code hosts make them: lower case, punctuation dropped, spaces as hyphens.
    std::string id;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are parts of UTF-8 characters and are kept, so accented letters are
        // not dropped as punctuation.
        if (u >= 0x80 || std::isalnum(u) || c == '-' || c == '_') {
            id += static_cast<char>(std::tolower(u));
        } else if (c == ' ') {
            id += '-';
        }
    }
    // The first "Setup" gets "setup", the second "setup-1", the third "setup-2". Every candidate
    // is looked up in m_ids, so a heading that is itself called "Setup 1" cannot collide with
    // them.
    std::string unique = id;
    for (int n = 1; m_ids.count(unique) > 0; ++n) {
        unique = id + "-" + std::to_string(n);
    }
    m_ids.insert(unique);
    return unique;
}

// Has a side effect: true means the reference is recorded and the line is used up, so ParseBlocks
// must make no block of it.
bool Document::TakeReference(const std::string& line)
{
    // [label]: destination, optionally followed by a title.
    if (IndentOf(line) > 3) {
        return false;
    }
    const std::string trimmed = Trim(line);
    // The label needs at least one character: in "[]:" the close is at 1 and the line is refused.
    const std::size_t close = trimmed.find("]:");
    if (trimmed.empty() || trimmed[0] != '[' || close == std::string::npos || close < 2) {
        return false;
    }
    std::string destination = Trim(std::string_view(trimmed).substr(close + 2));
    // Cutting at the first space drops a title. Without a space, find gives npos and substr keeps
    // the whole text.
    destination = destination.substr(0, destination.find(' '));
    if (destination.size() > 1 && destination.front() == '<' && destination.back() == '>') {
        destination = destination.substr(1, destination.size() - 2);
    }
    if (destination.empty()) {
        return false;
    }
    std::string label = trimmed.substr(1, close - 1);
    // ParseLink lowers the label it looks up in the same way, so the two must change together.
    std::transform(label.begin(), label.end(), label.begin(), [](unsigned char c) { return std::tolower(c); });
    // emplace leaves an existing entry alone, so the first definition of a label wins. A repeated
    // one still returns true and stays out of the page.
    m_references.emplace(label, destination);
    return true;
}

// Walks the lines with i, and each branch must move i forward or the loop would not end. The order
// of the branches matters, as a line can fit several: a rule is tried before a list item, and a
// paragraph takes what is left. Quotes and list items have their own markers stripped and go
// through this method again.
std::vector<Block> Document::ParseBlocks(std::vector<std::string> lines)
{
    std::vector<Block> blocks;
    std::size_t i = 0;
    const auto nextOf = [&lines](std::size_t k) { return k + 1 < lines.size() ? &lines[k + 1] : nullptr; };
    while (i < lines.size()) {
        const std::string& line = lines[i];
        if (IsBlank(line)) {
            ++i;
            continue;
        }
        Block block;
        if (const std::optional<std::string> fence = FenceOf(line)) {
            const std::size_t indent = IndentOf(line);
            block.kind = Block::Kind::Code;
            // The lines inside are taken as they are, with no block parsing. A fence that nothing
            // closes runs to the last line.
            for (++i; i < lines.size(); ++i) {
                // The closing fence uses the same mark, is at least as long and has nothing after
                // it. A "```" inside a "````" block is therefore content, and so is "```cpp".
                const std::optional<std::string> closing = FenceOf(lines[i]);
                if (closing && closing->front() == fence->front() && closing->size() >= fence->size() &&
                    Trim(lines[i]).size() == closing->size()) {
                    ++i;
                    break;
                }
                // Only the fence's own indentation comes off, so the code keeps its shape relative
                // to it.
                block.text += Unindent(lines[i], indent) + "\n";
            }
        } else if (IndentOf(line) >= 4) {
            block.kind = Block::Kind::Code;
            std::size_t end = i;
            // Blank lines are scanned but do not move end, so those between code lines stay in the
            // block and those after the last one are left out.
            for (std::size_t k = i; k < lines.size() && (IsBlank(lines[k]) || IndentOf(lines[k]) >= 4); ++k) {
                if (!IsBlank(lines[k])) {
                    end = k + 1;
                }
            }
            for (; i < end; ++i) {
                block.text += (IsBlank(lines[i]) ? std::string() : lines[i].substr(4)) + "\n";
            }
        } else if (OpensComment(line)) {
            // A comment is for whoever edits the Markdown: it is left out.
            while (i < lines.size() && lines[i].find("-->") == std::string::npos) {
                ++i;
            }
            ++i;
            continue;
        } else if (const int level = HeadingLevelOf(line); level > 0) {
            std::string text = Trim(std::string_view(line).substr(IndentOf(line) + static_cast<std::size_t>(level)));
            // Drops closing hashes if a space sets them off: "Title ##" becomes "Title", while
            // "C#" keeps its hash. Text made of hashes alone is an empty title.
            const std::size_t hashes = text.find_last_not_of('#');
            if (hashes == std::string::npos) {
                text.clear();
            } else if (hashes + 1 < text.size() && text[hashes] == ' ') {
                text = Trim(text.substr(0, hashes));
            }
            block.kind = Block::Kind::Heading;
            block.level = level;
            block.text = text;
            block.id = HeadingId(text);
            ++i;
        } else if (IsRule(line)) {
            block.kind = Block::Kind::Rule;
            ++i;
        } else if (IsQuote(line)) {
            std::vector<std::string> inner;
            // A line without ">" can still belong to the quote, but a blank one ends it. At most
            // one space after ">" is removed, so code indented inside the quote keeps its columns.
            for (; i < lines.size() && !IsBlank(lines[i]); ++i) {
                if (IsQuote(lines[i])) {
                    const std::string rest = lines[i].substr(IndentOf(lines[i]) + 1);
                    inner.push_back(rest.empty() || rest[0] != ' ' ? rest : rest.substr(1));
                } else if (!InterruptsParagraph(lines[i], nextOf(i))) {
                    inner.push_back(lines[i]); // a lazy continuation of the quoted paragraph
                } else {
                    break;
                }
            }
            block.kind = Block::Kind::Quote;
            // A quote has a single entry in items, and RenderBlocks reads just that one.
            block.items.push_back(ParseBlocks(inner));
        } else if (const std::optional<ListMarker> first = ListMarkerOf(line)) {
            block.kind = Block::Kind::List;
            block.ordered = first->ordered;
            // For a list, level holds the first item's number, which RenderBlocks uses as the
            // start of the numbering.
            block.level = first->number;
            while (i < lines.size()) {
                const std::optional<ListMarker> marker = ListMarkerOf(lines[i]);
                // A change between bullets and numbers ends this list, and the outer loop opens a
                // new one at the same line.
                if (!marker || marker->ordered != first->ordered) {
                    break;
                }
                // The item: its first line's content, then every line indented to its content (a
                // blank line included when one such follows), and lazy continuations of its text.
                std::vector<std::string> item{
                    lines[i].size() > marker->contentIndent ? lines[i].substr(marker->contentIndent) : std::string()};
                // While a fence is open, a less indented line must not be joined to the code as a
                // lazy continuation, so it ends the item.
                bool inFence = FenceOf(item.front()).has_value();
                for (++i; i < lines.size(); ++i) {
                    if (IsBlank(lines[i])) {
                        // Looks past the blank lines to decide whose they are. In "- a", "", "  b"
                        // the content starts at column 2 and b reaches it, so the gap and b stay
                        // in the item. Otherwise i stays on the blank line for the check of the
                        // next item below.
                        std::size_t k = i;
                        while (k < lines.size() && IsBlank(lines[k])) {
                            ++k;
                        }
                        if (k == lines.size() || IndentOf(lines[k]) < marker->contentIndent) {
                            break;
                        }
                        item.emplace_back();
                    } else if (IndentOf(lines[i]) >= marker->contentIndent) {
                        item.push_back(lines[i].substr(marker->contentIndent));
                        if (FenceOf(item.back())) {
                            inFence = !inFence;
                        }
                    } else if (!inFence && !IsBlank(item.back()) && !ListMarkerOf(lines[i]) &&
                               !InterruptsParagraph(lines[i], nextOf(i))) {
                        // ListMarkerOf is tested besides InterruptsParagraph because the latter
                        // lets "2. next" pass as text, which would swallow the following item.
                        item.push_back(Trim(lines[i]));
                    } else {
                        break;
                    }
                }
                // A blank line between the item's blocks (not one inside its code) makes the list loose.
                bool innerGap = false;
                bool fenced = false;
                for (const std::string& l : item) {
                    fenced = FenceOf(l) ? !fenced : fenced;
                    innerGap = innerGap || (!fenced && IsBlank(l));
                }
                // The list goes on over a gap only to an item of the same kind. If there is none,
                // i stays on the blank line, which is no marker, and the list ends.
                std::size_t after = i;
                while (after < lines.size() && IsBlank(lines[after])) {
                    ++after;
                }
                const std::optional<ListMarker> following =
                    after < lines.size() ? ListMarkerOf(lines[after]) : std::nullopt;
                const bool gapBeforeNext = after > i && following && following->ordered == first->ordered;
                // One gap makes the whole list loose, so the flag is never reset between items.
                block.loose = block.loose || innerGap || gapBeforeNext;
                block.items.push_back(ParseBlocks(item));
                if (gapBeforeNext) {
                    i = after;
                }
            }
        } else if (TakeReference(line)) {
            // Tried after the kinds above, so a reference is recorded only when the line is none
            // of them.
            ++i;
            continue;
        } else if (OpensTable(line, nextOf(i))) {
            block.kind = Block::Kind::Table;
            // OpensTable has just accepted this row, so the optional holds a value and lines[i +
            // 1] exists.
            block.aligns = *DelimiterRowOf(lines[i + 1]);
            block.rows.push_back(CellsOf(line));
            for (i += 2; i < lines.size() && !IsBlank(lines[i]) && lines[i].find('|') != std::string::npos &&
                         !InterruptsParagraph(lines[i], nextOf(i));
                 ++i) {
                std::vector<std::string> cells = CellsOf(lines[i]);
                // Short rows are filled with empty cells and extra cells dropped, so each row is
                // as wide as the header.
                cells.resize(block.aligns.size());
                block.rows.push_back(cells);
            }
        } else {
            // A paragraph: up to a blank line or a block that interrupts it; "===" or "---" under
            // it makes it a heading. Two spaces at a line's end break the line there.
            std::string text = Trim(line);
            // Looks at the untrimmed line, since Trim has already taken the two spaces from text.
            // The backslash and the newline added next form the pair that Inline turns into a line
            // break.
            const auto breakLine = [&text](const std::string& l) {
                if (l.size() >= 2 && l.compare(l.size() - 2, 2, "  ") == 0) {
                    text += '\\';
                }
            };
            breakLine(line);
            for (++i; i < lines.size() && !IsBlank(lines[i]); ++i) {
                // Must come before InterruptsParagraph, which would take "---" for a rule and
                // leave the heading a paragraph.
                if (const int level = SetextLevelOf(lines[i]); level > 0) {
                    block.kind = Block::Kind::Heading;
                    block.level = level;
                    ++i;
                    break;
                }
                if (InterruptsParagraph(lines[i], nextOf(i))) {
                    break;
                }
                text += '\n';
                text += Trim(lines[i]);
                breakLine(lines[i]);
            }
            // No line follows the last one, so a backslash left there would show up as text.
            if (!text.empty() && text.back() == '\\') {
                text.pop_back();
            }
            block.text = text;
            if (block.kind == Block::Kind::Heading) {
                block.id = HeadingId(text);
            }
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

} // namespace manualgen
