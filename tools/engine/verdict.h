// What a finished run's output is against the task's answers, as the
// workbench's shrink.category says: ok, wrong (not the answers as integers,
// token by token), or format (the right numbers, other bytes, for a
// solution held to the canonical bytes). Numbers are compared as digit
// strings, so a token of any length is judged and never overflows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Verdict { ok, wrong, format, crash };

inline const char* verdict_name(Verdict v) {
    switch (v) {
        case Verdict::ok: return "ok";
        case Verdict::wrong: return "wrong";
        case Verdict::format: return "format";
        case Verdict::crash: return "crash";
    }
    return "?";
}

// The blanks of Python's bytes.split().
inline bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Whether tok, an integer with an optional sign and any leading zeros,
// equals want (its canonical decimal text).
inline bool same_integer(std::string_view tok, std::string_view want) {
    bool negative = false;
    if (!tok.empty() && (tok[0] == '+' || tok[0] == '-')) {
        negative = tok[0] == '-';
        tok.remove_prefix(1);
    }
    if (tok.empty()) return false;
    for (char c : tok)
        if (c < '0' || c > '9') return false;
    while (tok.size() > 1 && tok[0] == '0') tok.remove_prefix(1);
    if (tok == "0") return want == "0";
    const bool want_negative = !want.empty() && want[0] == '-';
    if (want_negative) want.remove_prefix(1);
    return negative == want_negative && tok == want;
}

// canonical: the answers, one a line; trailer: what follows them.
inline Verdict judge_output(std::string_view out, std::string_view canonical, std::string_view trailer,
                            bool exact_bytes) {
    if (out.size() == canonical.size() + trailer.size() && out.substr(0, canonical.size()) == canonical &&
        out.substr(canonical.size()) == trailer)
        return Verdict::ok;
    std::size_t i = 0, j = 0;
    for (;;) {
        while (i < out.size() && is_blank(out[i])) ++i;
        while (j < canonical.size() && is_blank(canonical[j])) ++j;
        if (i == out.size() || j == canonical.size()) break;
        std::size_t ie = i, je = j;
        while (ie < out.size() && !is_blank(out[ie])) ++ie;
        while (je < canonical.size() && !is_blank(canonical[je])) ++je;
        if (!same_integer(out.substr(i, ie - i), canonical.substr(j, je - j))) return Verdict::wrong;
        i = ie;
        j = je;
    }
    if (i != out.size() || j != canonical.size()) return Verdict::wrong;  // more or fewer numbers
    return exact_bytes ? Verdict::format : Verdict::ok;
}

inline std::string canonical_text(const std::vector<std::int64_t>& answers) {
    std::string s;
    for (std::int64_t x : answers) s += std::to_string(x) + '\n';
    return s;
}

}  // namespace engine
