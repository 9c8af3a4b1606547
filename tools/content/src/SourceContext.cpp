/*
 * Reads YAML nodes as checked C++ values for one source file. The typed readers build on text(),
 * which fills in the file's params and the captures of the entry's id before a value is
 * interpreted, so a number or flag may itself come from a parameter. Faults found at a node go
 * through fail(), which adds the file and line. The static helpers need no context: they check ids
 * and class names, or turn alignments and colours into numbers, with the place of a fault passed
 * in by the caller.
 */
#include "SourceContext.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <regex>

namespace content {

Where SourceContext::at(const YAML::Node& n) const
{
    return Where{file, n.Mark().line >= 0 ? n.Mark().line + 1 : 0};
}

// Does not return. number() and flag() rely on that, as they end in this call without a value of
// their own.
void SourceContext::fail(const YAML::Node& n, const std::string& what) const
{
    throw ContentError(at(n), what);
}

// With the capture "07" and a param lang = "en", "clip_$1_${lang}" becomes "clip_07_en", and "$$"
// gives one "$". Inserted values are not scanned again, so a "$" inside a parameter stays as it
// is.
std::string SourceContext::substitute(const std::string& raw, const YAML::Node& n) const
{
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '$' || i + 1 >= raw.size()) {
            out += raw[i];
            continue;
        }
        char next = raw[i + 1];
        if (next == '{') {
            auto end = raw.find('}', i + 2);
            if (end == std::string::npos) {
                fail(n, "unclosed parameter in '" + raw + "': expected ${name}");
            }
            auto name = raw.substr(i + 2, end - i - 2);
            auto it = params.find(name);
            if (it == params.end()) {
                fail(n, "unknown parameter '" + name + "': expected one of the params of this file");
            }
            out += it->second;
            // Stops on the closing brace; the loop's own increment then steps past it.
            i = end;
        } else if (next >= '1' && next <= '9') {
            // "$1" is capture 0. Only one digit is read, so "$12" means the first capture followed
            // by a "2".
            size_t k = static_cast<size_t>(next - '1');
            if (k >= captures.size()) {
                fail(n, "'$" + std::string(1, next) + "' has no matching {...} in the entry's id");
            }
            out += captures[k];
            ++i;
        } else if (next == '$') {
            out += '$';
            ++i;
        } else {
            // Any other "$" is kept, and the character after it is handled in the next turn; "$0"
            // therefore stays "$0".
            out += '$';
        }
    }
    return out;
}

// Lists and maps fail here, and so does a key left without a value, since yaml-cpp treats null as
// different from a scalar.
std::string SourceContext::text(const YAML::Node& n) const
{
    if (!n.IsScalar()) {
        fail(n, "expected a single value");
    }
    return substitute(n.Scalar(), n);
}

double SourceContext::number(const YAML::Node& n) const
{
    auto s = text(n);
    try {
        size_t used = 0;
        double v = std::stod(s, &used);
        // stod() stops at the first character it cannot use: "12px" gives 12 with 2 of 4
        // characters read. The throw sends such leftovers to the same message as text that is no
        // number or is out of range.
        if (used != s.size()) {
            throw std::invalid_argument(s);
        }
        return v;
    } catch (const std::exception&) {
        fail(n, "expected a number, found '" + s + "'");
    }
}

int SourceContext::integer(const YAML::Node& n) const
{
    double v = number(n);
    // The round trip through an integer changes a value with a fraction: 3.0 passes as 3, while
    // 2.5 fails.
    if (v != static_cast<double>(static_cast<long long>(v))) {
        fail(n, "expected a whole number, found " + text(n));
    }
    return static_cast<int>(v);
}

// The words are matched in lower case only, so "True" is an error.
bool SourceContext::flag(const YAML::Node& n) const
{
    auto s = text(n);
    if (s == "true" || s == "yes" || s == "on") {
        return true;
    }
    if (s == "false" || s == "no" || s == "off") {
        return false;
    }
    fail(n, "expected true or false, found '" + s + "'");
}

std::pair<double, double> SourceContext::pair(const YAML::Node& n) const
{
    if (n.IsSequence()) {
        if (n.size() != 2) {
            fail(n, "expected [x, y]");
        }
        return {number(n[0]), number(n[1])};
    }
    // A single value serves both axes: 2 gives {2, 2}.
    double v = number(n);
    return {v, v};
}

// Entries apply in the order written and a later one replaces an earlier: {all: Hi, es: Hola}
// keeps Hola for es. On return each of the scene's locales has a wording, and no other locale
// does.
Localized SourceContext::localized(const YAML::Node& n, const std::vector<std::string>& locales,
                                   const std::string& what) const
{
    Localized out;
    if (n.IsMap()) {
        for (auto kv : n) {
            auto loc = kv.first.Scalar();
            if (loc == "all") {
                for (auto& l : locales) {
                    out[l] = text(kv.second);
                }
            } else if (std::find(locales.begin(), locales.end(), loc) == locales.end()) {
                fail(kv.first, "'" + loc + "' is not a locale of this scene: expected one of the locales or all");
            } else {
                out[loc] = text(kv.second);
            }
        }
    } else {
        fail(n, "expected the " + what + " in every locale, as {en: ..., es: ...} or {all: ...}");
    }
    for (auto& l : locales) {
        if (!out.contains(l)) {
            fail(n, "missing " + l + " wording for the " + what);
        }
    }
    return out;
}

// Scalars stay text, so "speed: 2" becomes the string "2" and later readers must convert it. If
// two keys become equal once their parameters are filled in, the later value replaces the earlier.
nlohmann::ordered_json SourceContext::toJson(const YAML::Node& n) const
{
    if (n.IsMap()) {  // ordered: sections, tracks and lines keep the order written
        auto o = nlohmann::ordered_json::object();
        for (auto kv : n) {
            o[substitute(kv.first.Scalar(), kv.first)] = toJson(kv.second);  // a key may be ${name}: a film's sections
        }
        return o;
    }
    if (n.IsSequence()) {
        auto a = nlohmann::ordered_json::array();
        for (auto x : n) {
            a.push_back(toJson(x));
        }
        return a;
    }
    // Must come before text(), which fails on null.
    if (n.IsNull()) {
        return nullptr;
    }
    return text(n);
}

// Rejects unknown keys, so a misspelt one is reported and not silently ignored. Keys are compared
// as written, without parameters, and required keys that are absent are not noticed here.
void SourceContext::checkKeys(const YAML::Node& n, std::initializer_list<const char*> allowed, const char* what) const
{
    if (!n.IsMap()) {
        fail(n, std::string("expected a map for ") + what);
    }
    for (auto kv : n) {
        auto key = kv.first.Scalar();
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) {
            std::string list;
            for (auto* a : allowed) {
                list += list.empty() ? a : std::string(", ") + a;
            }
            fail(kv.first, "unknown key '" + key + "' in " + what + ": expected one of " + list);
        }
    }
}

// As "$" is not allowed, it can serve as the separator between ids in the node paths that
// SceneWriter builds.
bool SourceContext::validId(const std::string& id)
{
    if (id.empty()) {
        return false;
    }
    return std::all_of(id.begin(), id.end(),
                       [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_'; });
}

// Accepts "game.intro::Intro", but not "Intro" alone or a package with capitals.
bool SourceContext::isClassName(const std::string& name)
{
    static const std::regex form(R"(^[a-z][a-z0-9_]*(\.[a-z][a-z0-9_]*)*::[A-Za-z][A-Za-z0-9_]*$)");
    return std::regex_match(name, form);
}

int SourceContext::parseAlign(const std::string& text, const Where& where)
{
    // The values add up by axis: top_left 17 is left 1 plus 16, and bottom_right 68 is right 4
    // plus 64. Plain top (18) and bottom (66) contain hcenter 2, so they are centred sideways.
    static const std::map<std::string, int> names{
        {"left", 1},          {"center", 34},    {"right", 4},        {"top", 18},          {"bottom", 66},
        {"top_left", 17},     {"top_right", 20}, {"bottom_left", 65}, {"bottom_right", 68}, {"middle_left", 33},
        {"middle_right", 36}, {"none", 0},       {"hcenter", 2},
    };
    if (auto it = names.find(text); it != names.end()) {
        return it->second;
    }
    try {
        size_t used = 0;
        int v = std::stoi(text, &used);
        // Accepts a number only if the whole text was read and it fits the one byte that
        // SceneWriter gives an alignment. What fails here, or in stoi(), falls through to the
        // error below.
        if (used == text.size() && v >= 0 && v <= 255) {
            return v;
        }
    } catch (const std::exception&) {
    }
    throw ContentError(where, "unknown alignment '" + text +
                                  "': expected center, top_left, top, top_right, middle_left, middle_right, "
                                  "bottom_left, bottom, bottom_right, left, right or a number");
}

std::uint32_t SourceContext::parseColor(const std::string& text, const Where& where)
{
    static const std::regex form("^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$");
    if (!std::regex_match(text, form)) {
        throw ContentError(where, "expected a colour as #rrggbb or #rrggbbaa, found '" + text + "'");
    }
    // The form check has already ensured hex digits after the "#", so stoul() cannot fail;
    // "#ff8000" gives 0xFF8000.
    auto v = static_cast<std::uint32_t>(std::stoul(text.substr(1, 6), nullptr, 16));
    return v;
}

}  // namespace content
