// Markdown of the kind the README is written in, as HTML: headings, paragraphs, lists, fenced and
// indented code, block quotes, rules, tables, and inline code, emphasis and links. The page is for
// reading offline beside the program, so it loads nothing: images are left out, links to files of
// the source tree (relative links) become their text, and only web and mail links stay links.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace manualgen {

struct Block {
    enum class Kind { Heading, Paragraph, Code, List, Quote, Rule, Table };
    Kind kind = Kind::Paragraph;
    int level = 0;                              // a heading's level (1 to 6); an ordered list's first number
    bool ordered = false;                       // a list with numbers
    bool loose = false;                         // a list whose items are separated by blank lines
    std::string text;                           // a heading's or paragraph's Markdown; a code block's text
    std::string id;                             // a heading's anchor
    std::vector<std::vector<Block>> items;      // a list's items; a quote's content as its one item
    std::vector<std::vector<std::string>> rows; // a table's cells, its header row first
    std::string aligns;                         // a table's column alignments: 'l', 'c', 'r' or '-'
};

class Document {
public:
    // lines: the Markdown, without line ends.
    explicit Document(const std::vector<std::string>& lines);

    // The HTML of the content, for a page's <body>.
    [[nodiscard]] std::string Html() const;

private:
    std::vector<Block> ParseBlocks(std::vector<std::string> lines);
    std::string HeadingId(const std::string& text);
    bool TakeReference(const std::string& line);

    std::string RenderBlocks(const std::vector<Block>& blocks, bool tight) const;
    std::string Inline(std::string_view text) const;
    // A link's HTML: text as a link to destination when that is a web or mail address or a heading
    // of this page, else the text alone.
    std::string Link(const std::string& html, const std::string& destination) const;

    std::vector<Block> m_blocks;
    std::set<std::string> m_ids;                     // the headings' anchors
    std::map<std::string, std::string> m_references; // [label]: destination, by lower-case label
};

// Text as HTML: &, <, > and " replaced.
[[nodiscard]] std::string Escape(std::string_view text);

} // namespace manualgen
