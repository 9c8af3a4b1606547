// Registers the media renderers of tools/content/media with the compiler: turns a source entry
// (JSON, parameters substituted) into the renderer's description and its file back into bytes.

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>

#include "Bytes.h"
#include "MediaRegistry.h"
#include "media/Media.h"
#include "media/Solid.h"

namespace content {

namespace {

namespace m = content::media;
using json = nlohmann::ordered_json;

// Any code but "es" gives English, so a further locale is spoken as English until it gets its own
// case here.
m::Language language(const std::string& code)
{
    return code == "es" ? m::Language::Es : m::Language::En;
}

// Gives the renderers a "media" folder of their own inside the request's cache folder.
m::RenderOptions options(const MediaRequest& r)
{
    m::RenderOptions o;
    o.cacheDir = std::filesystem::path(r.cacheDir) / "media";
    o.dataDir = r.dataDir;
    return o;
}

// Reads a number that may arrive as text, since yamlToJson keeps scalars as strings. Only a
// missing key gives the fallback. Text must begin with a number: "1.5" gives 1.5, while "fast"
// makes std::stod throw, which guarded turns into an error at the entry's place. A value that is
// no object, such as a bare caption text, has no keys and so takes the fallback too.
double num(const json& j, const char* key, double fallback)
{
    if (!j.contains(key)) {
        return fallback;
    }
    auto& v = j[key];
    return v.is_string() ? std::stod(v.get<std::string>()) : v.get<double>();
}

// A value that is not text counts as absent: a JSON true or 5 gives the fallback. Flags are
// therefore written as the texts "true" and "false" and compared as such.
std::string str(const json& j, const char* key, const std::string& fallback = "")
{
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : fallback;
}

/// Words of an entry in a locale: {en: ..., es: ...} or one text for all.
std::string words(const json& j, const std::string& locale)
{
    if (j.is_object()) {
        // The locale's own text comes first, then the one under "all", then an empty string.
        return str(j, locale.c_str(), str(j, "all"));
    }
    return j.is_string() ? j.get<std::string>() : "";
}

// Reads the whole file into memory, so the result no longer depends on the renderer's file. The
// extension keeps its dot.
MediaResult fromFile(const std::filesystem::path& file, double seconds)
{
    MediaResult out;
    out.file = readFile(file);
    out.extension = file.extension().string();
    out.seconds = seconds;
    return out;
}

/// Runs a renderer; its errors carry the entry's place.
template <typename Fn>
MediaResult guarded(const MediaRequest& r, Fn&& fn)
{
    try {
        return fn();
    } catch (const ContentError&) {
        // Passed on unchanged, so that an error made with its place is not wrapped a second time.
        throw;
    } catch (const std::exception& e) {
        // Failures of JSON access, std::stod and the renderers end here. The locale is named
        // because an entry can fail in one language only.
        throw ContentError(r.where, std::string(e.what()) + " (" + r.kind + " '" + r.id + "', " + r.locale + ")");
    }
}

// Shared by the Effect renderer and a video's effects, so both take the same keys and defaults.
m::Effect effectOf(const std::string& id, const json& e)
{
    m::Effect fx;
    fx.id = id;
    fx.kind = str(e, "effect", "pop");
    fx.pitch = num(e, "pitch", 1);
    fx.length = num(e, "length", 0);
    fx.volume = num(e, "volume", 0.8);
    if (fx.kind == "notes") {
        fx.notes.instrument = str(e, "instrument", "acoustic_grand_piano");
        fx.notes.notes = m::parseNotes(str(e, "notes"));
    }
    fx.loop = str(e, "loop", "false") == "true";
    // The beats are counted from the same note list as was parsed above, and only for a loop of
    // notes; other effects keep the default of m::Effect.
    if (fx.loop && fx.kind == "notes") {
        fx.beats = m::noteListBeats(str(e, "notes"));
    }
    return fx;
}

// Converts recursively and leaves scalars as text: `tempo: 120` becomes "120", which num turns
// into a number later. Keys keep their order, as json is the ordered kind here.
json yamlToJson(const YAML::Node& n)
{
    if (n.IsMap()) {
        auto o = json::object();
        for (auto kv : n) {
            o[kv.first.Scalar()] = yamlToJson(kv.second);
        }
        return o;
    }
    if (n.IsSequence()) {
        auto a = json::array();
        for (auto x : n) {
            a.push_back(yamlToJson(x));
        }
        return a;
    }
    return n.IsNull() ? json() : json(n.Scalar());
}

/// The tunes of data/music/tunes.yaml by name: a music entry names one instead of giving tracks.
json namedTune(const std::string& dataDir, const std::string& name)
{
    // One parsed library per data folder is kept for the life of the process, so a later edit of
    // the file is not seen until the next run. The lock covers the loading too: threads that ask
    // at once wait for one read instead of changing the map together.
    static std::mutex mutex;
    static std::map<std::string, json> libraries;
    std::lock_guard lock(mutex);
    auto& library = libraries[dataDir];
    // Null marks a folder not read yet. A missing file is stored as an empty object, so it is not
    // looked for again, and a name then ends in the error below with an empty list.
    if (library.is_null()) {
        auto file = std::filesystem::path(dataDir) / "music" / "tunes.yaml";
        library = std::filesystem::exists(file) ? yamlToJson(YAML::LoadFile(file.string())["tunes"]) : json::object();
    }
    if (!library.contains(name)) {
        std::string names;
        for (auto& [k, v] : library.items()) {
            names += (names.empty() ? "" : ", ") + k;
        }
        // Thrown without a place, as only the name is known here; Music::render catches it and
        // adds the entry's.
        throw ContentError({}, "unknown tune '" + name +
                                   "': expected tracks, or one of the tunes of music/tunes.yaml (" + names + ")");
    }
    // The return type makes this a copy, taken while the lock is still held, so the caller can use
    // it after the lock is gone.
    return library[name];
}

// Expects the tracks in the entry itself: Music::render merges a named tune in before calling
// this.
m::Tune tuneOf(const std::string& id, const json& e)
{
    m::Tune t;
    t.id = id;
    t.tempo = num(e, "tempo", 100);
    t.beats = num(e, "beats", 0);
    // A tune loops unless told "false", the reverse of effectOf, where a loop must be asked for.
    t.loop = str(e, "loop", "true") != "false";
    for (auto& tr : e.value("tracks", json::array())) {
        m::Track track;
        track.instrument = str(tr, "instrument", "acoustic_grand_piano");
        track.notes = m::parseNotes(str(tr, "notes"));
        track.volume = num(tr, "volume", 0.8);
        track.pan = num(tr, "pan", 0);
        t.tracks.push_back(std::move(track));
    }
    return t;
}

// Shared by cast pictures and video actors. Time and gaze are left at their defaults, because
// Cast::render sets them itself.
m::CastPose poseOf(const json& e)
{
    m::CastPose p;
    p.cast = str(e, "cast");
    p.motion = str(e, "motion", "idle");
    p.face = str(e, "face", "happy");
    p.tint = str(e, "tint");
    p.look = str(e, "look");
    p.held = str(e, "holds");
    p.heldSize = num(e, "holds_size", 1);
    p.hat = str(e, "wears");
    p.top = str(e, "top");
    p.mirrored = str(e, "mirrored", "false") == "true";
    return p;
}

using Paths = std::vector<std::filesystem::path>;

/// A file an entry names: below the data folder unless absolute (a library icon written to the cache).
std::filesystem::path dataFile(const MediaRequest& r, const std::string& name)
{
    return std::filesystem::path(name).is_absolute() ? std::filesystem::path(name)
                                                     : std::filesystem::path(r.dataDir) / name;
}

/// The recording that replaces the synthesised line `id` in the request's locale, if there is one.
void addRecording(Paths& out, const MediaRequest& r, const std::string& id)
{
    // The order is a preference: with both an .ogg and a .wav present, the .ogg is listed and the
    // search stops, so at most one path is added.
    for (const char* ext : {".ogg", ".wav", ".flac", ".mp3", ".m4a", ".opus"}) {
        auto file = std::filesystem::path(r.dataDir) / "recordings" / r.locale / (id + ext);
        // With an error code, a folder that cannot be read counts as having no recording. Without
        // it exists could throw, and reads does not run inside guarded.
        std::error_code ec;
        if (!id.empty() && std::filesystem::exists(file, ec)) {
            out.push_back(file);
            return;
        }
    }
}

/// A figure's drawing and the things it holds or wears.
void addFigure(Paths& out, const MediaRequest& r, const json& figure)
{
    // A cast is named without folder or extension: "mippo" means cast/mippo.svg below the data
    // folder. Things held or worn are file names and go through dataFile.
    if (auto cast = str(figure, "cast"); !cast.empty()) {
        out.push_back(std::filesystem::path(r.dataDir) / "cast" / (cast + ".svg"));
    }
    for (const char* key : {"holds", "wears", "top"}) {
        if (auto thing = str(figure, key); !thing.empty()) {
            out.push_back(dataFile(r, thing));
        }
    }
}

// Speaks one line. The wording follows the locale, while "spoken" can fix the language apart from
// it.
class Voice : public MediaRenderer {
public:
    std::string kind() const override { return "voice"; }
    std::string version() const override { return "voice-bridge-4"; }
    MediaResult render(const MediaRequest& r) const override
    {
        return guarded(r, [&] {
            m::VoiceLine line;
            line.id = r.id;
            line.text = words(r.entry, r.locale);
            // A word said in one language in every locale (the English word on a Spanish screen).
            line.language = language(str(r.entry, "spoken", r.locale));
            line.speaker = str(r.entry, "speaker", "narrator");
            line.within = num(r.entry, "within", 0);
            auto f = m::renderVoice(line, options(r));
            return fromFile(f.file, f.duration);
        });
    }
    // The list is empty while there is no recording and gains a path once one is put in place, so
    // the two cases can be told apart.
    Paths reads(const MediaRequest& r) const override
    {
        Paths out;
        addRecording(out, r, r.id);
        return out;
    }
};

// Only the error text uses the locale; the renderer gets the same description in each one.
class Effect : public MediaRenderer {
public:
    std::string kind() const override { return "effect"; }
    std::string version() const override { return "effect-bridge-2"; }
    MediaResult render(const MediaRequest& r) const override
    {
        return guarded(r, [&] {
            auto f = m::renderEffect(effectOf(r.id, r.entry), options(r));
            return fromFile(f.file, f.duration);
        });
    }
};

/// A tune's sung part in a locale: `{speaker, notes, volume, en: "Red and yel-low", es: ...}`, the
/// words' syllables parted by spaces and hyphens, one a sung note.
m::Singing singingOf(const json& sing, const std::string& locale)
{
    m::Singing s;
    s.speaker = str(sing, "speaker", "mippo");
    s.language = language(locale);
    s.notes = m::parseNotes(str(sing, "notes"));
    s.volume = num(sing, "volume", 0.9);
    std::string syllable;
    // The added space ends the last syllable, which would otherwise stay in the buffer. "Red and
    // yel-low" gives Red, and, yel, low: four syllables for four notes.
    for (char c : words(sing, locale) + ' ') {
        if (c == ' ' || c == '-' || c == '\n') {
            // Neighbouring separators, such as a space after a line break, would otherwise make
            // empty syllables and push the later words onto the wrong notes.
            if (!syllable.empty()) {
                s.syllables.push_back(syllable);
            }
            syllable.clear();
        } else {
            syllable += c;
        }
    }
    return s;
}

class Music : public MediaRenderer {
public:
    std::string kind() const override { return "music"; }
    std::string version() const override { return "music-bridge-4"; }
    MediaResult render(const MediaRequest& r) const override
    {
        return guarded(r, [&] {
            // A copy, because the keys of a named tune are merged into it and the request is
            // const.
            auto entry = r.entry;
            if (!entry.contains("tracks")) {
                try {
                    auto named = namedTune(r.dataDir, str(entry, "music"));
                    for (auto& [k, v] : named.items()) {
                        // The entry's own keys win: with `tempo: 90` here and 120 in the library
                        // tune, the result has the library's tracks at 90.
                        if (!entry.contains(k)) {
                            entry[k] = v;
                        }
                    }
                } catch (const ContentError& e) {
                    throw ContentError(r.where, e.detail());
                }
            }
            // Tested after the merge, so a library tune can bring its own sung part. Only this
            // branch uses the locale for the sound.
            if (entry.contains("sing")) {
                auto f = m::renderSong(tuneOf(r.id, entry), singingOf(entry["sing"], r.locale), options(r));
                return fromFile(f.file, f.duration);
            }
            auto f = m::renderTune(tuneOf(r.id, entry), options(r));
            return fromFile(f.file, f.duration);
        });
    }
    Paths reads(const MediaRequest& r) const override
    {
        // The same test as in render: an entry with its own tracks does not open the library.
        // Otherwise the whole file is listed, so a change to one tune concerns every entry that
        // names any.
        if (r.entry.contains("tracks")) {
            return {};
        }
        return {std::filesystem::path(r.dataDir) / "music" / "tunes.yaml"};
    }
};

/// Moves a frame's figure `offset` rows down and drops what passes below its feet, so that the
/// figure seems to stand behind an edge at its feet.
void sinkBelow(Image& image, int offset, int feet)
{
    // Four bytes a pixel, with no padding between rows.
    const auto row = static_cast<size_t>(image.width) * 4;
    // Goes from the bottom up because source and target share one buffer: row y is filled from row
    // y - offset, which must not be overwritten before it is read. With offset 10 and feet 200,
    // row 199 takes row 189, while rows 0 to 9 and those from 200 on are cleared.
    for (int y = image.height - 1; y >= 0; --y) {
        auto* dst = image.rgba.data() + static_cast<size_t>(y) * row;
        const int from = y - offset;
        if (y < feet && from >= 0) {
            std::copy_n(image.rgba.data() + static_cast<size_t>(from) * row, row, dst);
        } else {
            std::fill_n(dst, row, std::uint8_t{0});
        }
    }
}

// Draws a figure as a series of frames with one shared pivot. The order matters: all frames are
// drawn, the pivot is measured on the first, and only then are frames sunk for a rise, since
// sinking clears pixels the measuring needs.
class Cast : public MediaRenderer {
public:
    std::string kind() const override { return "cast"; }
    std::string version() const override { return "cast-bridge-2"; }
    MediaResult render(const MediaRequest& r) const override
    {
        return guarded(r, [&] {
            auto pose = poseOf(r.entry);
            double height = num(r.entry, "height", 260);
            int frames = static_cast<int>(num(r.entry, "frames", 0));
            double fps = num(r.entry, "fps", 12);
            // Without a frame count the motion's length decides: 1.5 s at 12 fps gives 18 frames,
            // with fractions dropped and at least one kept. An entry that names no motion is a
            // single still, although poseOf gives it "idle".
            if (frames <= 0) {
                frames =
                    r.entry.contains("motion") ? std::max(1, static_cast<int>(m::motionLength(pose.motion) * fps)) : 1;
            }
            double start = num(r.entry, "time", 0);  // seconds into the motion of the first frame
            // `gaze: around` holds the figure still and turns its eyes once round, clockwise from
            // straight up, in equal steps over the frames; a number fixes where it looks.
            const auto gaze = str(r.entry, "gaze");
            const bool around = gaze == "around";
            // The word "around" must not reach num, where std::stod would throw on it.
            if (r.entry.contains("gaze") && !around) {
                pose.gaze = num(r.entry, "gaze", -1);
            }
            MediaResult out;
            for (int i = 0; i < frames; ++i) {
                // With a start of 0.5 and 12 fps, frame 6 shows the motion at 1.0 s.
                pose.time = around ? start : start + i / fps;
                if (around) {
                    // Eight frames look at 0, 45 and so on up to 315 degrees. 360 is not reached,
                    // as it would show the first direction twice.
                    pose.gaze = 360.0 * i / frames;
                }
                auto img = m::renderCast(pose, height, options(r));
                out.frames.push_back(fromCairo(img.pixels.data(), img.width, img.height, img.stride));
            }
            // The first frame is measured for the whole series. A pivot taken from each frame
            // would shift whenever a moving limb changed the box, and the figure would jump.
            auto box = opaqueBox(out.frames.front());
            out.pivotX = out.frames.front().width / 2;
            out.pivotY = box.y + box.height;  // the feet
            // `rise: up` brings the figure up from behind an edge at its feet, with an easing out;
            // `rise: down` takes it back down. The head's top stays in the last frame of a descent.
            const auto rise = str(r.entry, "rise");
            if (!rise.empty()) {
                if (rise != "up" && rise != "down") {
                    throw ContentError(r.where, "unknown rise '" + rise + "': expected up or down");
                }
                const auto n = out.frames.size();
                for (size_t i = 0; i < n; ++i) {
                    // Progress from 0 to 1 over the frames. A lone frame takes 1, the end of the
                    // movement, which also avoids dividing by zero.
                    const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 1.0;
                    const double hidden = rise == "up" ? (1 - t) * (1 - t) : t * t;
                    // With a box 203 high and five frames, "up" gives offsets of 200, 113, 50, 13
                    // and 0, and "down" the same in reverse. The 3 held back are the rows still
                    // showing at the deepest point.
                    const int offset = static_cast<int>(std::lround(hidden * (box.height - 3)));
                    sinkBelow(out.frames[i], offset, out.pivotY);
                }
            }
            return out;
        });
    }
    Paths reads(const MediaRequest& r) const override
    {
        Paths out;
        addFigure(out, r, r.entry);
        return out;
    }
};

// Translates an entry into one video description. The three methods must stay in step: a new key
// whose result depends on the locale also concerns sameInBoth, and one that names a file concerns
// reads.
class Video : public MediaRenderer {
public:
    std::string kind() const override { return "video"; }
    std::string version() const override { return "video-bridge-6"; }
    MediaResult render(const MediaRequest& r) const override
    {
        return guarded(r, [&] {
            auto& e = r.entry;
            m::Video v;
            v.id = r.id;
            v.width = static_cast<int>(num(e, "width", 1024));
            v.height = static_cast<int>(num(e, "height", 768));
            v.fps = static_cast<int>(num(e, "fps", 25));
            v.duration = num(e, "duration", 0);
            v.backdrop = str(e, "backdrop", "sky_hills");
            if (e.contains("backdrop_part")) {
                const auto& part = e.at("backdrop_part");
                // Checked first, so that a wrong shape gives a readable message instead of a JSON
                // error. The four values may be numbers or texts.
                if (!part.is_array() || part.size() != 4) {
                    throw std::runtime_error("backdrop_part is [x, y, width, height]");
                }
                v.backdropPart = std::array<double, 4>{};
                for (std::size_t i = 0; i < 4; ++i) {
                    const auto& n = part.at(i);
                    (*v.backdropPart)[i] = n.is_string() ? std::stod(n.get<std::string>()) : n.get<double>();
                }
            }
            const auto sections = e.value("sections", json::object());  // items() needs it alive
            for (auto& [name, span] : sections.items()) {
                // Both ends are read as text and not through num, so a JSON number here makes get
                // throw, which guarded reports.
                v.sections.push_back(
                    {name, std::stod(span.at(0).get<std::string>()), std::stod(span.at(1).get<std::string>())});
            }
            for (auto& a : e.value("actors", json::array())) {
                m::VideoActor actor;
                // An actor without a name goes by its cast, so two figures of one cast need names
                // to be told apart.
                actor.name = str(a, "name", str(a, "cast"));
                actor.pose = poseOf(a);
                actor.x = num(a, "x", 512), actor.y = num(a, "y", 700), actor.height = num(a, "height", 300);
                for (auto& c : a.value("cues", json::array())) {
                    m::ActorCue cue;
                    cue.at = num(c, "at", 0);
                    // Only the keys a cue has are set and the others keep the defaults of
                    // ActorCue. A cue that changes just the face thus does not also pass on an x
                    // of 0.
                    if (c.contains("motion")) {
                        cue.motion = str(c, "motion");
                    }
                    if (c.contains("face")) {
                        cue.face = str(c, "face");
                    }
                    if (c.contains("x")) {
                        cue.x = num(c, "x", 0);
                    }
                    if (c.contains("y")) {
                        cue.y = num(c, "y", 0);
                    }
                    cue.moveSeconds = num(c, "move", 0);
                    if (c.contains("mirrored")) {
                        cue.mirrored = str(c, "mirrored") == "true";
                    }
                    actor.cues.push_back(cue);
                }
                v.actors.push_back(std::move(actor));
            }
            for (auto& c : e.value("captions", json::array())) {
                m::VideoCaption cap;
                // A caption may be a bare text, texts by locale, or an object whose "text" holds
                // either.
                cap.text = words(c.contains("text") ? c["text"] : c, r.locale);
                cap.from = num(c, "from", 0), cap.until = num(c, "until", -1);
                cap.x = num(c, "x", 512), cap.y = num(c, "y", 120), cap.size = num(c, "size", 72);
                v.captions.push_back(cap);
            }
            for (auto& p : e.value("props", json::array())) {
                m::VideoProp prop;
                prop.svg = str(p, "svg");
                prop.x = num(p, "x", 512), prop.y = num(p, "y", 384), prop.size = num(p, "size", 200);
                prop.from = num(p, "from", 0), prop.until = num(p, "until", -1);
                prop.toX = num(p, "to_x", -1), prop.toY = num(p, "to_y", -1);
                // Passing the struct's own values as fallbacks keeps these two defaults in
                // VideoProp alone.
                prop.pop = num(p, "pop", prop.pop), prop.spin = num(p, "spin", prop.spin);
                v.props.push_back(prop);
            }
            for (auto& l : e.value("lines", json::array())) {
                m::VideoLine line;
                line.at = num(l, "at", 0);
                line.actor = str(l, "actor");
                // Lines without an id share the entry's, and with it the same recording; lines to
                // be recorded one by one need ids of their own. The fallback in reads must stay
                // the same.
                line.voice.id = str(l, "id", r.id);
                line.voice.text = words(l, r.locale);
                line.voice.language = language(r.locale);
                // Falls back to the actor and then to the narrator, so `actor: mippo` alone is
                // spoken by mippo.
                line.voice.speaker = str(l, "speaker", line.actor.empty() ? "narrator" : line.actor);
                line.voice.within = num(l, "within", 0);
                line.silent = str(l, "silent", "false") == "true";
                v.lines.push_back(line);
            }
            for (auto& fx : e.value("effects", json::array())) {
                v.effects.push_back({num(fx, "at", 0), effectOf(r.id, fx)});
            }
            if (e.contains("music")) {
                // The suffix keeps the tune's id apart from the video's own.
                v.music = tuneOf(r.id + "_music", e["music"]);
            }
            auto made = m::renderVideo(v, options(r));
            auto out = fromFile(made.file, made.duration);
            // Size, rate and sections come from what was rendered, not from what the entry asked
            // for.
            out.width = made.width, out.height = made.height, out.fps = made.fps;
            for (auto& s : made.sections) {
                out.sections.push_back({s.name, s.start, s.end});
            }
            return out;
        });
    }
    // Tells whether one render can serve both locales. The entries must be equal and have no
    // lines, and each caption must read the same: {en: "Hi", es: "Hola"} gives false, a bare "1 2
    // 3" true.
    bool sameInBoth(const MediaRequest& a, const MediaRequest& b) const override
    {
        // Spoken lines differ by language even in the same words; captions only where their words do.
        if (a.entry != b.entry || !a.entry.value("lines", json::array()).empty()) {
            return false;
        }
        for (auto& c : a.entry.value("captions", json::array())) {
            // Picks the text exactly as render does; a new way of writing captions must be added
            // in both places.
            const auto& text = c.contains("text") ? c["text"] : c;
            if (words(text, a.locale) != words(text, b.locale)) {
                return false;
            }
        }
        return true;
    }
    Paths reads(const MediaRequest& r) const override
    {
        Paths out;
        const auto backdrop = str(r.entry, "backdrop", "sky_hills");
        // A name ending in .svg is a file of the entry's own, any other a backdrop of the kit:
        // "sky_hills" is kit/backdrops/sky_hills.svg. The default repeats the one in render and
        // must match it.
        out.push_back(backdrop.ends_with(".svg")
                          ? dataFile(r, backdrop)
                          : std::filesystem::path(r.dataDir) / "kit" / "backdrops" / (backdrop + ".svg"));
        for (auto& p : r.entry.value("props", json::array())) {
            if (auto svg = str(p, "svg"); !svg.empty()) {
                out.push_back(dataFile(r, svg));
            }
        }
        for (auto& a : r.entry.value("actors", json::array())) {
            addFigure(out, r, a);
        }
        for (auto& l : r.entry.value("lines", json::array())) {
            // Recordings are looked up by line, so a video lists one for each line that has it in
            // this locale.
            addRecording(out, r, str(l, "id", r.id));
        }
        return out;
    }
};

// Builds a printed guide from a list of blocks, kept in the order of the entry.
class Guide : public MediaRenderer {
public:
    std::string kind() const override { return "pdf"; }
    std::string version() const override { return "pdf-bridge-2"; }
    MediaResult render(const MediaRequest& r) const override
    {
        return guarded(r, [&] {
            m::Guide g;
            g.id = r.id;
            g.language = language(r.locale);
            // Throws when the entry has no "pdf"; guarded adds the place.
            auto& doc = r.entry.at("pdf");
            g.accent = str(doc, "accent", g.accent);
            static const std::pair<const char*, m::GuideBlock::Kind> kinds[] = {
                {"title", m::GuideBlock::Kind::Title},         {"heading", m::GuideBlock::Kind::Heading},
                {"paragraph", m::GuideBlock::Kind::Paragraph}, {"bullet", m::GuideBlock::Kind::Bullet},
                {"picture", m::GuideBlock::Kind::Picture},     {"page_break", m::GuideBlock::Kind::PageBreak},
            };
            for (auto& b : doc.value("blocks", json::array())) {
                // Each key found makes a block of its own, in the order of the table: {bullet:
                // ..., title: ...} in one block gives the title first. A block with none of the
                // keys adds nothing.
                for (auto& [key, kind] : kinds) {
                    if (b.contains(key)) {
                        m::GuideBlock block;
                        block.kind = kind;
                        // A picture is a plain text shared by the locales, other blocks take their
                        // words by locale, and a page break needs only its key.
                        if (kind == m::GuideBlock::Kind::Picture) {
                            block.picture = str(b, key);
                        } else if (kind != m::GuideBlock::Kind::PageBreak) {
                            block.text = words(b[key], r.locale);
                        }
                        g.blocks.push_back(block);
                    }
                }
            }
            auto f = m::renderGuide(g, options(r));
            // A document has no playing time, hence 0 seconds.
            return fromFile(f.file, 0);
        });
    }
    Paths reads(const MediaRequest& r) const override
    {
        Paths out;
        for (auto& b : r.entry.at("pdf").value("blocks", json::array())) {
            auto picture = str(b, "picture");
            if (picture.starts_with("cast:")) {
                // Takes the part between the first and second colon: "cast:mippo:wave" gives
                // cast/mippo.svg. Without a second colon, find returns npos and the length becomes
                // so large that substr runs to the end.
                out.push_back(std::filesystem::path(r.dataDir) / "cast" /
                              (picture.substr(5, picture.find(':', 5) - 5) + ".svg"));
            } else if (!picture.empty()) {
                out.push_back(dataFile(r, picture));
            }
        }
        return out;
    }
};

/// A solid's model for the 3D view: `obj: {shape: cube, radius: 4.3, ...}` takes the solid's values
/// of a picture layer and the radius its farthest corner reaches.
class Model : public MediaRenderer {
public:
    std::string kind() const override { return "model"; }
    // The solids' own version is part of this one, so a change to their shapes changes it too.
    std::string version() const override { return std::string("model-2-") + m::solidVersion(); }
    MediaResult render(const MediaRequest& r) const override
    {
        return guarded(r, [&] {
            // A copy, since "radius" is taken out below: it sizes the model and is not one of the
            // values handed to solidView.
            json values = r.entry.at("obj");
            if (!values.is_object() || !values.contains("radius")) {
                // Carries no place of its own; guarded adds it.
                throw m::MediaError("expected the model's solid and radius: {obj: {shape: cube, radius: 4}}");
            }
            const double radius = num(values, "radius", 0);
            values.erase("radius");
            const std::string text = m::solidObj(m::solidView(values), radius);
            MediaResult out;
            // The model is made as text in memory, so its bytes are copied straight over with no
            // file in between.
            out.file.assign(text.begin(), text.end());
            out.extension = ".obj";
            return out;
        });
    }
};

// Fills the registry from the constructor of a global object, during static initialisation, so
// nothing has to call it. A new renderer class has to be added here to be found by its kind.
struct Registrations {
    Registrations()
    {
        auto& r = MediaRegistry::instance();
        r.add(std::make_unique<Voice>());
        r.add(std::make_unique<Effect>());
        r.add(std::make_unique<Music>());
        r.add(std::make_unique<Cast>());
        r.add(std::make_unique<Video>());
        r.add(std::make_unique<Guide>());
        r.add(std::make_unique<Model>());
    }
} gRegistrations;

}  // namespace

}  // namespace content
