// Writes the manual installed with Skylark: the learner's part of the README (everything before the
// line "<!-- developers -->", the whole file when there is none) as one HTML page that stands alone:
// UTF-8, its style inside it, no scripts, nothing loaded from elsewhere.
//
//   manualgen [--title TEXT] README.md manual.html
//
// The page depends on the README's bytes and the title alone, never on where or when it is made.
#include "Markdown.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* DevelopersMarker = "<!-- developers -->";

constexpr const char* Style = R"(body { font: 16px/1.5 "Liberation Sans", Arial, sans-serif; color: #1b1b1b;
  background: #fff; max-width: 48em; margin: 0 auto; padding: 1em 1.5em 3em; }
h1, h2, h3, h4, h5, h6 { line-height: 1.25; margin: 1.5em 0 0.5em; }
h2 { border-bottom: 1px solid #ddd; padding-bottom: 0.2em; }
a { color: #0645ad; }
code { font-family: "Liberation Mono", monospace; font-size: 0.9em; background: #f2f2f2; padding: 0 0.2em; }
pre { background: #f2f2f2; padding: 0.7em 1em; overflow-x: auto; }
pre code { padding: 0; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #ccc; padding: 0.3em 0.6em; text-align: left; vertical-align: top; }
th { background: #f6f6f6; }
blockquote { margin: 1em 0; padding: 0 1em; border-left: 4px solid #ddd; color: #444; }
hr { border: 0; border-top: 1px solid #ccc; }
)";

// The lines before the developers' marker, without line ends, tabs expanded to stops of four.
std::vector<std::string> LearnersLines(std::istream& in)
{
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line == DevelopersMarker) {
            break;
        }
        std::string expanded;
        for (const char c : line) {
            if (c == '\t') {
                expanded.append(4 - expanded.size() % 4, ' ');
            } else {
                expanded += c;
            }
        }
        lines.push_back(expanded);
    }
    if (!lines.empty() && lines.front().rfind("\xEF\xBB\xBF", 0) == 0) {
        lines.front().erase(0, 3); // a byte order mark
    }
    return lines;
}

int Usage()
{
    std::cerr << "usage: manualgen [--title TEXT] README.md manual.html\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string title = "Manual";
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--title" && i + 1 < argc) {
            title = argv[++i];
        } else if (arg.rfind("--", 0) == 0 || paths.size() == 2) {
            return Usage();
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.size() != 2) {
        return Usage();
    }
    std::ifstream in(paths[0], std::ios::binary);
    if (!in) {
        std::cerr << "manualgen: cannot read " << paths[0] << "\n";
        return 1;
    }
    const manualgen::Document document(LearnersLines(in));

    std::ostringstream page;
    page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         << "<title>" << manualgen::Escape(title) << "</title>\n<style>\n"
         << Style << "</style>\n</head>\n<body>\n"
         << document.Html() << "</body>\n</html>\n";
    std::ofstream out(paths[1], std::ios::binary | std::ios::trunc);
    out << page.str();
    out.close();
    if (!out) {
        std::cerr << "manualgen: cannot write " << paths[1] << "\n";
        std::remove(paths[1].c_str());
        return 1;
    }
    return 0;
}
