/*
 * Builds movies out of named sections. readLooks stores a look for each section name, expand turns
 * a movie's map of names and frame counts into frames by posing copies of one figure layer, and
 * bindings writes the resulting frame ranges as C++ constants. The looks must be read before
 * expand runs, because it finds them by section name.
 */
#include "MovieSections.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "BindingsWriter.h"
#include "IdPattern.h"
#include "media/Media.h"

namespace content {

namespace {

/// `name` if it is one of `known`; else an error listing them.
void expectOneOf(const std::string& name, const std::vector<std::string>& known, const char* what,
                 const SourceContext& c, const YAML::Node& n)
{
    if (std::find(known.begin(), known.end(), name) != known.end()) {
        return;
    }
    std::string names;
    for (auto& k : known) {
        names += (names.empty() ? "" : ", ") + k;
    }
    c.fail(n, std::string("unknown ") + what + " '" + name + "': expected one of " + names);
}

/// Seconds as a cast layer's `time` is written: six significant digits, so that a pose lands on
/// the same picture (and the same cached render) whatever rounding led to it.
std::string seconds(double t)
{
    char text[32];
    // Rounding noise disappears in the text: 0.30000000000000004 is written as 0.3, and a third as
    // 0.333333.
    std::snprintf(text, sizeof text, "%g", t);
    return text;
}

}  // namespace

void MovieSections::readLooks(const YAML::Node& looks, const SourceContext& c)
{
    if (!looks.IsMap()) {
        c.fail(looks, "expected .sections as a map of looks by section name: {motion, face, poses, loop, from, holds}");
    }
    for (auto kv : looks) {
        for (auto& e : IdPattern::expand(c.substitute(kv.first.Scalar(), kv.first), c.at(kv.first))) {
            // A key may be a pattern that stands for several sections. Each name gets its own copy
            // of the context, so that its captures fill in the values of its look only.
            SourceContext inner = c;
            inner.captures = e.captures;
            const YAML::Node& n = kv.second;
            inner.checkKeys(n, {"motion", "face", "poses", "loop", "from", "holds"}, "a section's look");
            if (!n["motion"] || !n["face"]) {
                inner.fail(n, "expected a look with its motion and face: {motion: sit, face: sad, poses: 4}");
            }
            Look look;
            look.where = inner.at(kv.first);
            look.motion = inner.text(n["motion"]);
            expectOneOf(look.motion, media::motions(), "motion", inner, n["motion"]);
            look.face = inner.text(n["face"]);
            expectOneOf(look.face, media::faces(), "face", inner, n["face"]);
            if (auto from = n["from"]) {
                look.from = inner.text(from);
                expectOneOf(look.from, media::motions(), "motion", inner, from);
            }
            if (auto holds = n["holds"]) {
                look.holds = inner.text(holds);
            }
            if (auto poses = n["poses"]) {
                look.poses = inner.integer(poses);
                // The lower bound matters to expand, which divides by the number of poses.
                if (look.poses < 1 || look.poses > 64) {
                    inner.fail(poses, "expected from 1 to 64 poses");
                }
            }
            if (auto loop = n["loop"]) {
                look.loop = inner.flag(loop);
            }
            // emplace keeps the look already stored, so two patterns that yield the same name are
            // caught here.
            if (!_looks.emplace(e.id, look).second) {
                inner.fail(kv.first, "a second look for the section '" + e.id + "'");
            }
        }
    }
}

void MovieSections::expand(AnimationEntry& movie, const Layer& figure, const YAML::Node& sections,
                           const SourceContext& c) const
{
    if (!sections.IsMap() || sections.size() == 0) {
        c.fail(sections, "expected a movie's sections in frame order with their frame counts: {idle: 5, ...}");
    }
    // Numbering starts at 1 whatever the movie already holds, so the movie has to come in without
    // frames or sections.
    int first = 1;
    for (auto kv : sections) {
        auto name = c.text(kv.first);
        if (!SourceContext::validId(name)) {
            c.fail(kv.first, "invalid section name '" + name + "': expected lower-case letters, digits and _");
        }
        if (std::any_of(movie.sections.begin(), movie.sections.end(), [&](auto& s) { return s.name == name; })) {
            c.fail(kv.first, "a second section '" + name + "' in the movie");
        }
        auto found = _looks.find(name);
        if (found == _looks.end()) {
            c.fail(kv.first, "no look for the section '" + name + "': expected one among the pictures' .sections");
        }
        const Look& look = found->second;
        const int count = c.integer(kv.second);
        if (count < 1 || count > 10000) {
            c.fail(kv.second, "expected a section of 1 to 10000 frames");
        }
        // A short section gets no more poses than it has frames: 4 poses in 3 frames become 3.
        const int poses = std::min(look.poses, count);
        const double length = media::motionLength(look.motion);
        for (int i = 0; i < count; ++i) {
            // A loop holds each pose for two frames and starts over: with 4 poses 0 0 1 1 2 2 3 3
            // 0 0. Otherwise the poses are spread once over the section: 4 poses in 10 frames give
            // 0 0 0 1 1 2 2 2 3 3.
            const int pose = look.loop ? (i / 2) % poses : std::min(poses - 1, i * poses / count);
            // With `from` given, the first pose shows that motion at time 0 instead; in a loop it
            // comes back on every round.
            const bool resting = pose == 0 && !look.from.empty();
            // The keys in the order a cast layer written by hand holds them, so that equal
            // pictures have equal keys.
            Layer l = figure;
            auto values = figure.cast;
            values["motion"] = resting ? look.from : look.motion;
            values["face"] = look.face;
            // Without `holds` in the look, the figure keeps what its own cast parameters say.
            if (!look.holds.empty()) {
                values["holds"] = look.holds;
            }
            // The poses divide the motion evenly and stop short of its end: a length of 2 in 4
            // poses gives 0, 0.5, 1 and 1.5.
            values["time"] = seconds(resting ? 0 : pose * length / poses);
            l.cast = nlohmann::ordered_json::object();
            // A key of the figure's cast that isn't listed here is left out of the frames, so a
            // new cast parameter has to be added to this list.
            for (const char* key : {"motion", "face", "tint", "look", "holds", "wears", "top", "holds_size", "mirrored",
                                    "time", "height"}) {
                if (values.contains(key)) {
                    l.cast[key] = values[key];
                }
            }
            movie.frames.push_back(Frame{{l}});
        }
        // Both ends are included: {idle: 5, walk: 8} gives 1 to 5 and 6 to 13.
        movie.sections.push_back({name, first, first + count - 1, c.at(kv.first)});
        first += count;
    }
}

std::string MovieSections::bindings(const Scene& scene)
{
    std::ostringstream o;
    for (auto& a : scene.animations) {
        if (a.sections.empty()) {
            continue;
        }
        // Nothing has been written yet only at the first movie with sections, so the struct
        // appears once, ahead of the arrays that use it. Without such a movie the result is empty.
        if (o.tellp() == 0) {
            o << "\n    /// A run of a movie's frames, numbered from 1, both ends included.\n"
              << "    struct MovieSection {\n"
              << "        const char* name;\n"
              << "        std::int32_t first;\n"
              << "        std::int32_t last;\n"
              << "    };\n";
        }
        o << "    /// The sections of the movie " << a.id << ", end to end in frame order.\n"
          << "    static constexpr MovieSection ANIMATION_" << BindingsWriter::upper(a.id) << "_SECTIONS[] = {\n";
        for (auto& s : a.sections) {
            // The name goes into the string literal unescaped, which relies on the validId check
            // in expand.
            o << "        {\"" << s.name << "\", " << s.first << ", " << s.last << "},\n";
        }
        o << "    };\n";
    }
    return o.str();
}

}  // namespace content
