/*
 * Expands an id pattern from left to right, keeping the list of all ids begun so far. Plain
 * characters are added to each of them, while a group in braces multiplies the list by its choices
 * and records the chosen one as a capture. Number ranges are spelled out before that, so the
 * multiplying sees plain texts only. Malformed patterns throw and give no partial result.
 */
#include "IdPattern.h"

#include <regex>

namespace content {

namespace {

/// `01..12` among the choices of a pattern stands for every number between, as wide as the first.
std::vector<std::string> expandRanges(const std::vector<std::string>& alts, const std::string& pattern,
                                      const Where& where)
{
    static const std::regex range(R"(^([0-9]+)\.\.([0-9]+)$)");
    std::vector<std::string> out;
    for (auto& a : alts) {
        std::smatch m;
        if (a.find("..") == std::string::npos) {
            out.push_back(a);
            continue;
        }
        // Six digits at most per bound, which keeps `std::stoi` from overflowing.
        if (!std::regex_match(a, m, range) || m[1].length() > 6 || m[2].length() > 6) {
            throw ContentError(where, "expected a range as 01..12 in id pattern '" + pattern + "'");
        }
        const int from = std::stoi(m[1]);
        const int to = std::stoi(m[2]);
        if (to < from) {
            throw ContentError(where, "the range " + a + " runs backwards in id pattern '" + pattern + "'");
        }
        const auto width = static_cast<size_t>(m[1].length());
        for (int v = from; v <= to; ++v) {
            auto digits = std::to_string(v);
            // Pads to the first bound's width but never cuts: "098..101" gives 098, 099, 100, 101,
            // and "8..11" gives 8, 9, 10, 11.
            out.push_back(std::string(digits.size() < width ? width - digits.size() : 0, '0') + digits);
        }
    }
    return out;
}

}  // namespace

std::vector<IdPattern::Expansion> IdPattern::expand(const std::string& pattern, const Where& where)
{
    // Starts with one empty id, as multiplying an empty list would yield nothing; an empty pattern
    // thus gives one empty id.
    std::vector<Expansion> out{{"", {}}};
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            auto end = pattern.find('}', i);
            if (end == std::string::npos) {
                throw ContentError(where, "unclosed { in id pattern '" + pattern + "'");
            }
            std::vector<std::string> alts;
            std::string cur;
            for (size_t k = i + 1; k < end; ++k) {
                if (pattern[k] == ',') {
                    alts.push_back(cur), cur.clear();
                } else if (pattern[k] == '{') {
                    throw ContentError(where, "nested { in id pattern '" + pattern + "'");
                } else {
                    cur += pattern[k];
                }
            }
            // The last choice has no comma after it. Empty choices count, so "hat{,_red}" gives
            // "hat" and "hat_red".
            alts.push_back(cur);
            alts = expandRanges(alts, pattern, where);
            std::vector<Expansion> next;
            // Ids outside, choices inside: the last group changes fastest. Equal choices give
            // equal ids, which are kept.
            for (auto& e : out) {
                for (auto& a : alts) {
                    auto n = e;
                    n.id += a;
                    n.captures.push_back(a);
                    next.push_back(std::move(n));
                }
            }
            out = std::move(next);
            i = end + 1;
        } else if (pattern[i] == '}') {
            throw ContentError(where, "unmatched } in id pattern '" + pattern + "'");
        } else {
            for (auto& e : out) {
                e.id += pattern[i];
            }
            ++i;
        }
    }
    return out;
}

}  // namespace content
