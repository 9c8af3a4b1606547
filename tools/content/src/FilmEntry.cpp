/*
 * Replaces the symbolic times in a video's entry with plain seconds, using the sound lengths
 * handed in. The sections are worked out first, in written order, and each is recorded so that
 * later times can refer to its start or end. Duration, lines, effects, props, captions and actors'
 * cues follow and may use every section. A name that cannot be resolved ends the work with a
 * ContentError giving the video and the whole time expression. A separate pass drops certain
 * actors' holds.
 */
#include "FilmEntry.h"

#include <cstdio>
#include <cstring>
#include <optional>

namespace content {

namespace {

/// A plain number, as the sources write one ("8.54", "-2").
std::optional<double> plainNumber(const nlohmann::ordered_json& v)
{
    if (v.is_number()) {
        return v.get<double>();
    }
    if (!v.is_string()) {
        return std::nullopt;
    }
    const auto& text = v.get_ref<const std::string&>();
    try {
        size_t used = 0;
        double d = std::stod(text, &used);
        // The whole text must be used up: "2 + intro" starts with a number but is a sum. What stod
        // throws for other text is caught below and means "not a number".
        if (used == text.size()) {
            return d;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

/// The times of a video that follow its sounds. A time is a number or a sum of terms such as
/// "vo_intro + 0.5" or "loop.start - 1": a number, a sound's length in the locale, or the start
/// or end of a section written before it.
class FilmTimes {
public:
    FilmTimes(const Lengths& lengths, const std::string& video, const Where& where)
        : _lengths(lengths), _video(video), _where(where)
    {
    }

    double of(const nlohmann::ordered_json& v) const
    {
        // Tried before splitting, because "-2" and "1e-3" contain a sign that would otherwise cut
        // them into terms.
        if (auto d = plainNumber(v)) {
            return *d;
        }
        if (!v.is_string()) {
            fail(v.dump(), "expected a time: a number, a sound id or section.start / section.end");
        }
        const auto& text = v.get_ref<const std::string&>();
        double total = 0;
        double sign = 1;
        size_t at = 0;
        // With `<=`, a sum ending in an operator still yields an empty last term, which is looked
        // up like a sound id instead of being silently ignored. Signs split everywhere, so a sound
        // id containing + or - cannot be used in a sum.
        while (at <= text.size()) {
            auto next = text.find_first_of("+-", at);
            auto term = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
            term.erase(0, term.find_first_not_of(' '));
            // For a blank term find_last_not_of returns npos, and adding 1 wraps to 0, so the term
            // becomes empty.
            term.erase(term.find_last_not_of(' ') + 1);
            // With loop starting at 3, "loop.start - 1" adds 3, then -1, giving 2.
            total += sign * termOf(term, text);
            if (next == std::string::npos) {
                break;
            }
            sign = text[next] == '-' ? -1 : 1;
            at = next + 1;
        }
        return total;
    }

    void section(const std::string& name, double start, double end) { _sections[name] = {start, end}; }

private:
    double termOf(const std::string& term, const std::string& text) const
    {
        if (auto d = plainNumber(term)) {
            return *d;
        }
        for (const char* part : {".start", ".end"}) {
            // The suffix decides before the sounds are searched, so an id ending in ".start" or
            // ".end" always means a section.
            if (term.ends_with(part)) {
                auto it = _sections.find(term.substr(0, term.size() - std::strlen(part)));
                if (it == _sections.end()) {
                    fail(text, "unknown section '" + term.substr(0, term.size() - std::strlen(part)) +
                                   "': expected a section written before this time");
                }
                return part[1] == 's' ? it->second.first : it->second.second;
            }
        }
        auto it = _lengths.find(term);
        if (it == _lengths.end()) {
            fail(text, "unknown sound '" + term +
                           "': expected a number, a sound of this scene or section.start / "
                           "section.end");
        }
        return it->second;
    }

    [[noreturn]] void fail(const std::string& text, const std::string& what) const
    {
        throw ContentError(_where, "video '" + _video + "', time '" + text + "': " + what);
    }

    // Held by reference, so the lengths must outlive this object; `timed` keeps it only for its
    // own call.
    const Lengths& _lengths;
    std::string _video;
    Where _where;
    std::map<std::string, std::pair<double, double>> _sections;
};

// Six significant digits hide floating-point noise from sums: 8.540000000000001 becomes "8.54".
// The text is still a plain number to plainNumber.
std::string secondsText(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", seconds);
    return text;
}

}  // namespace

nlohmann::ordered_json FilmEntry::timed(nlohmann::ordered_json entry, const Lengths& lengths, const std::string& id,
                                        const Where& where)
{
    FilmTimes times(lengths, id, where);
    // Values that are already plain numbers stay exactly as written; only expressions are replaced
    // by text.
    auto resolve = [&](nlohmann::ordered_json& v) {
        if (!plainNumber(v)) {
            v = secondsText(times.of(v));
        }
    };
    if (entry.contains("sections") && entry["sections"].is_object()) {
        double previous = 0;
        // ordered_json keeps the order of the source, which both `previous` and references to
        // earlier sections depend on.
        for (auto& [name, span] : entry["sections"].items()) {
            double start = 0, end = 0;
            if (span.is_object()) {
                if (!span.contains("lasts")) {
                    throw ContentError(where, "video '" + id + "', section '" + name +
                                                  "': expected [start, end] or {lasts: sound or seconds}");
                }
                // Without "from" a section begins where the one before it ended, the first at 0.
                // Lengths of 2.5 and 3 give ["0", "2.5"] and ["2.5", "5.5"].
                start = span.contains("from") ? times.of(span["from"]) : previous;
                end = start + times.of(span["lasts"]);
                span = nlohmann::ordered_json::array({secondsText(start), secondsText(end)});
            } else if (span.is_array() && span.size() == 2) {
                // Resolved before being read, so the recorded times equal the rounded ones left in
                // the entry.
                resolve(span[0]), resolve(span[1]);
                start = times.of(span[0]), end = times.of(span[1]);
            } else {
                throw ContentError(where, "video '" + id + "', section '" + name +
                                              "': expected [start, end] or {lasts: sound or seconds}");
            }
            times.section(name, start, end);
            previous = end;
        }
    }
    // Comes after the sections so that a duration such as "outro.end" can be resolved.
    if (entry.contains("duration")) {
        resolve(entry["duration"]);
    }
    // Items of another shape or without the key are passed over. The `contains` tests also matter
    // because operator[] would add a null for a missing key.
    auto each = [&](const char* list, std::initializer_list<const char*> keys) {
        if (!entry.contains(list) || !entry[list].is_array()) {
            return;
        }
        for (auto& item : entry[list]) {
            for (const char* key : keys) {
                if (item.is_object() && item.contains(key)) {
                    resolve(item[key]);
                }
            }
        }
    };
    each("lines", {"at"});
    each("effects", {"at"});
    each("props", {"from", "until"});
    each("captions", {"from", "until"});
    // Cues sit one level deeper, inside each actor, where `each` does not reach.
    if (entry.contains("actors") && entry["actors"].is_array()) {
        for (auto& actor : entry["actors"]) {
            if (actor.is_object() && actor.contains("cues") && actor["cues"].is_array()) {
                for (auto& cue : actor["cues"]) {
                    if (cue.is_object() && cue.contains("at")) {
                        resolve(cue["at"]);
                    }
                }
            }
        }
    }
    return entry;
}

nlohmann::ordered_json FilmEntry::withoutEmptyHolds(nlohmann::ordered_json entry)
{
    if (entry.contains("actors") && entry["actors"].is_array()) {
        for (auto& actor : entry["actors"]) {
            if (actor.is_object() && actor.contains("holds") && actor["holds"].is_object() &&
                actor["holds"].contains("icon") && actor["holds"]["icon"] == "") {
                // Removes the whole "holds" object, including any other keys in it, and leaves the
                // rest of the actor as it was.
                actor.erase("holds");
            }
        }
    }
    return entry;
}

}  // namespace content
