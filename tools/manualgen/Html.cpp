// The blocks as HTML, and the Markdown inside them: code spans, emphasis, links, images (left out),
// escapes and line breaks. Everything else is text, with &, <, > and " escaped.
#include "Markdown.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace manualgen {

namespace {

// A newline counts because ParseBlocks joins a paragraph's lines with it, and a link or emphasis
// may run across that join.
bool IsSpace(char c)
{
    return c == ' ' || c == '\n';
}

// Bytes of multi-byte UTF-8 characters count as letters, so an underscore next to an accented
// letter is still inside a word.
bool IsWordChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalnum(u);
}

// Gives at least 1 for a position inside s, and 0 at or past its end.
std::size_t RunOf(std::string_view s, std::size_t at)
{
    std::size_t end = at;
    while (end < s.size() && s[end] == s[at]) {
        ++end;
    }
    return end - at;
}

// Where the code span opened by the backticks at `at` closes: a run of exactly as many; npos when none.
std::size_t CodeSpanClose(std::string_view s, std::size_t at)
{
    const std::size_t run = RunOf(s, at);
    // Other runs are skipped whole, so the tail of a longer one cannot pass for a match. In
    // "``a`b``" the single backtick is passed over and the span closes at the final pair.
    for (std::size_t j = s.find('`', at + run); j != std::string_view::npos; j = s.find('`', j)) {
        const std::size_t closing = RunOf(s, j);
        if (closing == run) {
            return j;
        }
        j += closing;
    }
    return std::string_view::npos;
}

// Where the emphasis opened by n marks (* or _) before `from` closes; npos when it does not.
std::size_t EmphasisClose(std::string_view s, std::size_t from, char mark, std::size_t n)
{
    for (std::size_t j = from; j < s.size();) {
        // An escaped mark cannot close anything. The step of two may pass the end, which the
        // loop's condition catches.
        if (s[j] == '\\') {
            j += 2;
        } else if (s[j] == '`') {
            // Marks inside a code span are code, so the search jumps over the span. Backticks that
            // open no span are passed as text.
            const std::size_t close = CodeSpanClose(s, j);
            j = close == std::string_view::npos ? j + RunOf(s, j) : close + RunOf(s, close);
        } else if (s[j] == mark) {
            // The run must be exactly n long, so in "*a **b** c*" both pairs are skipped and the
            // last single mark closes. A mark after a space closes nothing, and an underscore must
            // also end a word: "_a_b_" closes at its third underscore.
            const std::size_t run = RunOf(s, j);
            const bool afterText = j > from && !IsSpace(s[j - 1]);
            const bool wordEnd = mark != '_' || j + run >= s.size() || !IsWordChar(s[j + run]);
            if (run == n && afterText && wordEnd) {
                return j;
            }
            j += run;
        } else {
            ++j;
        }
    }
    return std::string_view::npos;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The label is a view into the text given to ParseLink, so it must be used while that text lives.
// The destination is a copy.
struct ParsedLink {
    std::string_view label;
    std::string destination;
    std::size_t end = 0; // just past the link
};

// The link whose text opens with the "[" at `at`: [text](destination "title"), [text][label],
// [label][] or [label] with a reference defined.
std::optional<ParsedLink> ParseLink(std::string_view s, std::size_t at, const std::map<std::string, std::string>& refs)
{
    std::size_t j = at + 1;
    // Brackets may nest, so "[a [b] c](d)" ends its text at the second "]". Escaped brackets and
    // those in code spans are not counted.
    for (int depth = 1; j < s.size(); ++j) {
        if (s[j] == '\\') {
            ++j;
        } else if (s[j] == '`') {
            const std::size_t close = CodeSpanClose(s, j);
            // One less than the next position, as the loop's own increment adds it back.
            j = close == std::string_view::npos ? j + RunOf(s, j) - 1 : close + RunOf(s, close) - 1;
        } else if (s[j] == '[') {
            ++depth;
        } else if (s[j] == ']' && --depth == 0) {
            break;
        }
    }
    // The bracket is never closed. An empty result leaves Inline to write the "[" as text.
    if (j >= s.size()) {
        return std::nullopt;
    }
    // The end assumes the short form [label]; the longer forms move it once they have been read.
    ParsedLink link{s.substr(at + 1, j - at - 1), {}, j + 1};
    if (j + 1 < s.size() && s[j + 1] == '(') {
        std::size_t k = j + 2;
        while (k < s.size() && IsSpace(s[k])) {
            ++k;
        }
        if (k < s.size() && s[k] == '<') {
            // Between angle brackets the destination may hold spaces and parentheses.
            const std::size_t close = s.find('>', k);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            link.destination = s.substr(k + 1, close - k - 1);
            k = close + 1;
        } else {
            // Parentheses inside a destination must balance. In "(a_(b))" depth rises to 1 at the
            // inner "(", its ")" is kept and brings it back to 0, and the last ")" ends the
            // destination "a_(b)".
            for (int depth = 0; k < s.size() && !IsSpace(s[k]) && (s[k] != ')' || depth > 0); ++k) {
                depth += s[k] == '(' ? 1 : s[k] == ')' ? -1 : 0;
                link.destination += s[k];
            }
        }
        while (k < s.size() && IsSpace(s[k])) {
            ++k;
        }
        // The title is read to find where the link ends, but it is not kept.
        if (k < s.size() && (s[k] == '"' || s[k] == '\'' || s[k] == '(')) {
            const char closing = s[k] == '(' ? ')' : s[k];
            k = s.find(closing, k + 1);
            if (k == std::string_view::npos) {
                return std::nullopt;
            }
            ++k;
            while (k < s.size() && IsSpace(s[k])) {
                ++k;
            }
        }
        // Anything left before the ")" means this is no link. There is no second attempt to read
        // the text as a reference.
        if (k >= s.size() || s[k] != ')') {
            return std::nullopt;
        }
        link.end = k + 1;
        return link;
    }
    std::string_view label = link.label;
    if (j + 1 < s.size() && s[j + 1] == '[') {
        const std::size_t close = s.find(']', j + 2);
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        // In "[label][]" the second pair is empty, so the link's text remains the label to look
        // up.
        if (close > j + 2) {
            label = s.substr(j + 2, close - j - 2);
        }
        link.end = close + 1;
    }
    // An undefined label gives no link, so ordinary brackets in prose stay as written.
    const auto ref = refs.find(Lower(std::string(label)));
    if (ref == refs.end()) {
        return std::nullopt;
    }
    link.destination = ref->second;
    return link;
}

// The prefix must be given in lower case, as only the text is lowered.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && Lower(std::string(text.substr(0, prefix.size()))) == prefix;
}

// Tells when leaving out images has emptied a piece of the page. Link, paragraphs and table rows
// use it to drop what would be a hollow element.
bool IsBlankHtml(const std::string& html)
{
    return html.find_first_not_of(" \n") == std::string::npos;
}

} // namespace

// Takes raw text: finished HTML passed through it would have its entities escaped again. Single
// quotes are left alone, so attribute values must stand in double quotes, as they do here.
std::string Escape(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Document::Html() const
{
    return RenderBlocks(m_blocks, false);
}

// The html is already rendered and goes in unchanged, while the destination is raw and is escaped
// here. Passing unescaped text as html would put its markup in the page.
std::string Document::Link(const std::string& html, const std::string& destination) const
{
    // A link around nothing but an image has no text left to click and goes with it.
    if (IsBlankHtml(html)) {
        return {};
    }
    // Other destinations, such as relative paths, get no anchor and only their text is kept.
    const bool web = StartsWithNoCase(destination, "https://") || StartsWithNoCase(destination, "http://") ||
                     StartsWithNoCase(destination, "mailto:");
    // A "#" link must name an id that HeadingId gave out. Parsing has finished by now, so headings
    // further down are known too.
    const bool heading = !destination.empty() && destination[0] == '#' && m_ids.count(destination.substr(1)) > 0;
    return web || heading ? "<a href=\"" + Escape(destination) + "\">" + html + "</a>" : html;
}

// Reads from left to right, and each branch moves i past what it has written. A mark that opens
// nothing is written as text. Link and emphasis text goes through this method again, which is how
// they nest.
std::string Document::Inline(std::string_view s) const
{
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        // At the end next is '\0', which is no punctuation, so a final backslash is written as
        // text.
        const char next = i + 1 < s.size() ? s[i + 1] : '\0';
        if (c == '\\' && next == '\n') {
            out += "<br>\n";
            i += 2;
        } else if (c == '\\' && std::ispunct(static_cast<unsigned char>(next))) {
            out += Escape(s.substr(i + 1, 1));
            i += 2;
        } else if (c == '`') {
            const std::size_t run = RunOf(s, i);
            const std::size_t close = CodeSpanClose(s, i);
            if (close == std::string_view::npos) {
                // The whole run is passed at once. Taking one backtick at a time would let the
                // rest of the run open a shorter span.
                out.append(run, '`');
                i += run;
                continue;
            }
            std::string code(s.substr(i + run, close - i - run));
            std::replace(code.begin(), code.end(), '\n', ' ');
            // One space on each side goes, so that code can begin or end with a backtick: "`` `
            // ``" shows a single one. Code of spaces alone is kept as it is.
            if (code.size() >= 2 && code.front() == ' ' && code.back() == ' ' &&
                code.find_first_not_of(' ') != std::string::npos) {
                code = code.substr(1, code.size() - 2);
            }
            out += "<code>" + Escape(code) + "</code>";
            i = close + run;
        } else if (c == '<' && s.substr(i, 4) == "<!--" && s.find("-->", i + 4) != std::string_view::npos) {
            i = s.find("-->", i + 4) + 3; // a comment, for whoever edits the Markdown
        } else if (const std::size_t close = c == '<' ? s.find('>', i) : std::string_view::npos;
                   close != std::string_view::npos &&
                   s.substr(i + 1, close - i - 1).find_first_of(" \n<") == std::string_view::npos &&
                   (s.substr(i, close - i).find("://") != std::string_view::npos ||
                    s.substr(i, close - i).find('@') != std::string_view::npos)) {
            // An autolink: <https://...> or <name@host>.
            const std::string target(s.substr(i + 1, close - i - 1));
            // An address without a colon is taken for mail, so <name@host> links to
            // "mailto:name@host" but shows just the address.
            const bool scheme = target.find(':') != std::string::npos;
            out += Link(Escape(target), scheme ? target : "mailto:" + target);
            i = close + 1;
        } else if (const std::optional<ParsedLink> link = c == '[' || (c == '!' && next == '[')
                                                              ? ParseLink(s, c == '!' ? i + 1 : i, m_references)
                                                              : std::nullopt) {
            // An image's file is not installed with the page: it is left out.
            if (c == '[') {
                // For "[![x](y)](z)" the inner call leaves the image out and returns nothing, and
                // Link then drops the link as well.
                out += Link(Inline(link->label), link->destination);
            }
            // Moves past an image too, so its text and path do not appear in the page.
            i = link->end;
        } else if (c == '*' || c == '_') {
            const std::size_t run = RunOf(s, i);
            // Two marks make strong and one makes em. A longer run opens nothing below and is
            // written as it stands.
            const std::size_t n = std::min<std::size_t>(run, 2);
            // An opening mark comes before text; an underscore also after no letter or digit.
            const bool opens =
                i + run < s.size() && !IsSpace(s[i + run]) && (c == '*' || i == 0 || !IsWordChar(s[i - 1]));
            const std::size_t end = opens && run <= 2 ? EmphasisClose(s, i + n, c, n) : std::string_view::npos;
            if (end == std::string_view::npos) {
                out.append(run, c);
                i += run;
                continue;
            }
            const char* tag = n == 2 ? "strong" : "em";
            out += std::string("<") + tag + ">" + Inline(s.substr(i + n, end - i - n)) + "</" + tag + ">";
            i = end + n;
        } else {
            // Going byte by byte does not harm UTF-8: Escape changes four ASCII characters and
            // passes other bytes through.
            out += Escape(s.substr(i, 1));
            ++i;
        }
    }
    return out;
}

// With tight set, paragraphs are written without <p>. Only the items of a list that is not loose
// ask for this; a quote inside such an item starts again with full paragraphs.
std::string Document::RenderBlocks(const std::vector<Block>& blocks, bool tight) const
{
    std::string out;
    for (const Block& block : blocks) {
        switch (block.kind) {
        case Block::Kind::Heading: {
            const std::string level = std::to_string(block.level);
            out += "<h" + level + " id=\"" + Escape(block.id) + "\">" + Inline(block.text) + "</h" + level + ">\n";
            break;
        }
        case Block::Kind::Paragraph: {
            const std::string html = Inline(block.text);
            // A paragraph of images alone is now empty and would otherwise leave a gap.
            if (!IsBlankHtml(html)) {
                out += tight ? html + "\n" : "<p>" + html + "</p>\n";
            }
            break;
        }
        case Block::Kind::Code:
            // Code skips Inline, so its stars, brackets and backslashes appear as typed.
            out += "<pre><code>" + Escape(block.text) + "</code></pre>\n";
            break;
        case Block::Kind::List: {
            const bool numbered = block.ordered;
            // The start attribute is needed only when the first number is not 1.
            out += numbered ? (block.level == 1 ? std::string("<ol>\n")
                                                : "<ol start=\"" + std::to_string(block.level) + "\">\n")
                            : std::string("<ul>\n");
            for (const std::vector<Block>& item : block.items) {
                std::string inner = RenderBlocks(item, !block.loose);
                // Drops the last newline so that a simple item reads "<li>text</li>" on one line.
                if (!inner.empty() && inner.back() == '\n') {
                    inner.pop_back();
                }
                out += "<li>" + inner + "</li>\n";
            }
            out += numbered ? "</ol>\n" : "</ul>\n";
            break;
        }
        case Block::Kind::Quote:
            out += "<blockquote>\n" + RenderBlocks(block.items.front(), false) + "</blockquote>\n";
            break;
        case Block::Kind::Rule:
            out += "<hr>\n";
            break;
        case Block::Kind::Table: {
            // Rows that were pictures alone are left out with the pictures, and so is a header row
            // with no text; a table left with nothing is left out whole.
            std::string head;
            std::string body;
            for (std::size_t r = 0; r < block.rows.size(); ++r) {
                // ParseBlocks stores the header as the first row, ahead of the table's body.
                const char* cellTag = r == 0 ? "th" : "td";
                std::string row;
                bool blank = true;
                for (std::size_t k = 0; k < block.rows[r].size(); ++k) {
                    const std::string html = Inline(block.rows[r][k]);
                    // One cell with text keeps the row, and its empty cells are still written so
                    // the columns stay in line.
                    blank = blank && IsBlankHtml(html);
                    // Left-aligned and unmarked columns both get no style.
                    const char align = k < block.aligns.size() ? block.aligns[k] : '-';
                    const std::string style = align == 'c'   ? " style=\"text-align: center\""
                                              : align == 'r' ? " style=\"text-align: right\""
                                                             : "";
                    row += std::string("<") + cellTag + style + ">" + html + "</" + cellTag + ">";
                }
                if (!blank) {
                    (r == 0 ? head : body) += "<tr>" + row + "</tr>\n";
                }
            }
            // Head and body are each written only when they have rows, so a table without header
            // text still shows its body.
            if (!head.empty() || !body.empty()) {
                out += "<table>\n" + (head.empty() ? "" : "<thead>\n" + head + "</thead>\n") +
                       (body.empty() ? "" : "<tbody>\n" + body + "</tbody>\n") + "</table>\n";
            }
            break;
        }
        }
    }
    return out;
}

} // namespace manualgen
