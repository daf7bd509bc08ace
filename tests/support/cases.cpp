/*
 * Reads a case file line by line into a list of cases. A case line appends a new element, and the
 * directives below it fill that last element until the next case line, so the order of lines
 * carries the meaning. Quoted text goes through unescape, which turns escapes into bytes. Unknown
 * directives and badly quoted text end the load with an exception that starts with the path and
 * line number, and no partial list is returned.
 */
#include "tests/support/cases.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace support {

static std::string unescape(const std::string& s, const std::string& where) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') throw std::runtime_error(where + ": expected a quoted string");
    std::string out;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        char c = s[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // The last index holds the closing quote, so a backslash just before it has nothing to
        // escape.
        if (i + 2 >= s.size()) throw std::runtime_error(where + ": dangling backslash");
        c = s[++i];
        switch (c) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'v': out += '\v'; break;
            case 'f': out += '\f'; break;
            case '0': out += '\0'; break;
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            case 'x': {
                // Both digits must lie before the closing quote: in "\x4" the x is at index 2 of 5
                // bytes, and 2 + 2 reaches the quote at 4.
                if (i + 2 >= s.size() - 1) throw std::runtime_error(where + ": short \\x escape");
                out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
                break;
            }
            default: throw std::runtime_error(where + ": unknown escape \\" + std::string(1, c));
        }
    }
    return out;
}

std::vector<Case> load_cases(const std::string& path) {
    std::ifstream f(path);
    if (!f) throw std::runtime_error("cannot open " + path);
    // A path without a slash gives npos + 1 = 0 and an empty dir, so in-file then resolves against
    // the working directory.
    const std::string dir = path.substr(0, path.find_last_of('/') + 1);
    std::vector<Case> cases;
    bool answers_only = false;
    std::string line;
    for (int no = 1; std::getline(f, line); ++no) {
        const std::string where = path + ":" + std::to_string(no);
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        const auto space = line.find(' ', first);
        const std::string key = line.substr(first, space == std::string::npos ? std::string::npos : space - first);
        std::string rest = space == std::string::npos ? "" : line.substr(line.find_first_not_of(' ', space));
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.pop_back();
        if (key == "case") {
            cases.push_back(Case{});
            cases.back().name = rest;
            cases.back().line = no;
            cases.back().answers_only = answers_only;
            continue;
        }
        // After the first case this test fails and answers-only ends up as an unknown directive.
        if (key == "answers-only" && cases.empty()) {
            answers_only = true;
            continue;
        }
        if (cases.empty()) throw std::runtime_error(where + ": directive before the first case");
        Case& c = cases.back();
        if (key == "in") {
            c.in += unescape(rest, where);
        } else if (key == "in-file") {
            std::ifstream in(dir + rest, std::ios::binary);
            if (!in) throw std::runtime_error(where + ": cannot open " + dir + rest);
            std::ostringstream ss;
            ss << in.rdbuf();
            c.in += ss.str();
        } else if (key == "out") {
            c.out += unescape(rest, where);
        } else if (key == "exit") {
            c.exit_code = std::stoi(rest);
        } else if (key == "err") {
            // The flag tells err "" apart from no err line: the runner then expects a lone line
            // feed.
            c.has_err = true;
            c.err = unescape(rest, where);
        } else {
            throw std::runtime_error(where + ": unknown directive " + key);
        }
    }
    return cases;
}

}  // namespace support
