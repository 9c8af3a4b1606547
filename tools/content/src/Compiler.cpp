#include "Compiler.h"

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "AtlasBuilder.h"
#include "BindingsWriter.h"
#include "FontFaces.h"
#include "IconLibrary.h"
#include "MediaRegistry.h"
#include "PictureRenderer.h"
#include "SceneParser.h"

namespace content {

namespace fs = std::filesystem;

namespace {

// Bump when the writers change what they write: every scene is then built again.
constexpr const char* kToolVersion = "kidora-content-3";

Bytes imageBytes(const Image& image)
{
    ByteWriter w;
    w.u32(static_cast<std::uint32_t>(image.width)), w.u32(static_cast<std::uint32_t>(image.height));
    w.bytes(image.rgba);
    return w.take();
}

/// An actor that holds `{icon: ""}` holds nothing: a shared source gives every actor the key and
/// lets the includer name the thing or leave it empty. Dropped before the entry is hashed, so an
/// actor without a thing renders and caches as one written without the key.
nlohmann::ordered_json withoutEmptyHolds(nlohmann::ordered_json entry)
{
    if (entry.contains("actors") && entry["actors"].is_array()) {
        for (auto& actor : entry["actors"]) {
            if (actor.is_object() && actor.contains("holds") && actor["holds"].is_object() &&
                actor["holds"].contains("icon") && actor["holds"]["icon"] == "") {
                actor.erase("holds");
            }
        }
    }
    return entry;
}

/// Adds one span to the build's timings (when they are kept) as it goes out of scope.
class Timed {
public:
    Timed(BuildTimings* timings, std::string scene, std::string kind, std::string id, std::string locale = {})
        : _timings(timings)
    {
        if (_timings != nullptr) {
            _span = {std::move(scene), std::move(kind), std::move(id), std::move(locale), _timings->now(), 0, false};
        }
    }
    ~Timed()
    {
        if (_timings != nullptr) {
            _span.seconds = _timings->now() - _span.start;
            _timings->add(std::move(_span));
        }
    }
    Timed(const Timed&) = delete;
    Timed& operator=(const Timed&) = delete;
    void cached() { _span.cached = true; }

private:
    BuildTimings* _timings;
    BuildTimings::Span _span;
};

const char* mediaKind(const AudioEntry& a)
{
    return a.type == AudioEntry::Type::Voice ? "voice" : a.type == AudioEntry::Type::Music ? "music" : "effect";
}

/// The seconds of each sound of a scene in one locale, once rendered.
using Lengths = std::map<std::string, double>;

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
        while (at <= text.size()) {
            auto next = text.find_first_of("+-", at);
            auto term = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
            term.erase(0, term.find_first_not_of(' '));
            term.erase(term.find_last_not_of(' ') + 1);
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

    const Lengths& _lengths;
    std::string _video;
    Where _where;
    std::map<std::string, std::pair<double, double>> _sections;
};

std::string secondsText(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", seconds);
    return text;
}

/// The video entry with its times worked out for one locale: a section written `{lasts: vo_intro}`
/// (or `{from: TIME, lasts: TIME}`) follows the one before it and lasts as long as that sound
/// there; cues, lines, effects, props and captions may name such times. Plain numbers stay as
/// written, so an entry without such times is handed on unchanged.
nlohmann::ordered_json withFilmTimes(nlohmann::ordered_json entry, const Lengths& lengths, const std::string& id,
                                     const Where& where)
{
    FilmTimes times(lengths, id, where);
    auto resolve = [&](nlohmann::ordered_json& v) {
        if (!plainNumber(v)) {
            v = secondsText(times.of(v));
        }
    };
    if (entry.contains("sections") && entry["sections"].is_object()) {
        double previous = 0;
        for (auto& [name, span] : entry["sections"].items()) {
            double start = 0, end = 0;
            if (span.is_object()) {
                if (!span.contains("lasts")) {
                    throw ContentError(where, "video '" + id + "', section '" + name +
                                                  "': expected [start, end] or {lasts: sound or seconds}");
                }
                start = span.contains("from") ? times.of(span["from"]) : previous;
                end = start + times.of(span["lasts"]);
                span = nlohmann::ordered_json::array({secondsText(start), secondsText(end)});
            } else if (span.is_array() && span.size() == 2) {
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
    if (entry.contains("duration")) {
        resolve(entry["duration"]);
    }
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

/// The scene with every state written `{repeat: picture, lasts: sound}` filled: the picture as
/// many times as it takes to play for as long as the sound in its longest locale, at the engine's
/// twelve frames a second and the picture's and sequence's speeds.
Scene withLastingStates(const Scene& scene, const std::map<std::string, Lengths>& lengths,
                        const std::vector<MediaResult>& casts)
{
    bool any = false;
    for (auto& s : scene.sequences) {
        for (auto& st : s.states) {
            any = any || !st.repeat.empty();
        }
    }
    if (!any) {
        return scene;
    }
    Scene out = scene;
    for (auto& s : out.sequences) {
        for (auto& st : s.states) {
            if (st.repeat.empty()) {
                continue;
            }
            double longest = 0;
            for (auto& [locale, sounds] : lengths) {
                longest = std::max(longest, sounds.at(st.lasts));
            }
            auto a = static_cast<size_t>(indexOf(scene.animations, st.repeat));
            auto& anim = scene.animations[a];
            auto frames = anim.castRequest.is_null() ? anim.frames.size() : casts[a].frames.size();
            double once = static_cast<double>(std::max<size_t>(1, frames)) / 12.0 /
                          std::max(1e-6, static_cast<double>(anim.speed) * static_cast<double>(s.speed));
            auto times = std::max(1, static_cast<int>(std::ceil(longest / once - 1e-9)));
            st.animations.assign(static_cast<size_t>(times), st.repeat);
        }
    }
    return out;
}

Image bytesImage(const Bytes& b)
{
    auto rd = [&](size_t o) { return static_cast<int>((b[o] << 24) | (b[o + 1] << 16) | (b[o + 2] << 8) | b[o + 3]); };
    Image image(rd(0), rd(4));
    std::copy(b.begin() + 8, b.end(), image.rgba.begin());
    return image;
}

Bytes mediaBytes(const MediaResult& r)
{
    nlohmann::json j;
    j["extension"] = r.extension;
    j["seconds"] = r.seconds;
    j["width"] = r.width, j["height"] = r.height, j["fps"] = r.fps;
    j["sections"] = nlohmann::json::array();
    for (auto& s : r.sections) {
        j["sections"].push_back({s.name, s.start, s.end});
    }
    auto meta = j.dump();
    ByteWriter w;
    w.u32(static_cast<std::uint32_t>(meta.size()));
    w.bytes(std::span(reinterpret_cast<const std::uint8_t*>(meta.data()), meta.size()));
    w.bytes(r.file);
    return w.take();
}

MediaResult bytesMedia(const Bytes& b)
{
    auto n = static_cast<size_t>((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]);
    auto j = nlohmann::json::parse(std::string(b.begin() + 4, b.begin() + 4 + static_cast<long>(n)));
    MediaResult r;
    r.extension = j["extension"], r.seconds = j["seconds"];
    r.width = j["width"], r.height = j["height"], r.fps = j["fps"];
    for (auto& s : j["sections"]) {
        r.sections.push_back({s[0], s[1], s[2]});
    }
    r.file.assign(b.begin() + 4 + static_cast<long>(n), b.end());
    return r;
}

void collectLabels(const NodeSpec& n, std::vector<const NodeSpec*>& out)
{
    if (n.kind == NodeSpec::Kind::Label) {
        out.push_back(&n);
    }
    for (auto& c : n.children) {
        collectLabels(c, out);
    }
}

unsigned workers(unsigned jobs)
{
    return jobs != 0 ? jobs : std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

Compiler::Compiler(CompileOptions options)
    : _options(std::move(options)), _cache(_options.cache), _gate(workers(_options.jobs))
{
    _options.jobs = workers(_options.jobs);
}

std::vector<fs::path> Compiler::sources(const fs::path& data)
{
    std::vector<fs::path> out;
    if (!fs::exists(data)) {
        return out;
    }
    for (auto& e : fs::recursive_directory_iterator(data)) {
        if (e.is_regular_file() && e.path().extension() == ".yaml" &&
            e.path().stem() == e.path().parent_path().filename()) {
            out.push_back(e.path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

void Compiler::parallel(size_t count, long priority, const std::function<void(size_t)>& fn)
{
    // Every item runs; the error reported is that of the first failing item, whatever the
    // threads' timing, so that a bad source gives the same message on every build.
    std::atomic<size_t> next{0};
    std::exception_ptr error;
    size_t errorIndex = count;
    std::mutex mutex;
    auto item = [&](size_t i) {
        try {
            fn(i);
        } catch (...) {
            std::lock_guard lock(mutex);
            if (i < errorIndex) {
                error = std::current_exception(), errorIndex = i;
            }
        }
    };
    // A helper takes a slot for each item, so that more urgent work of other scenes gets in between.
    auto helper = [&] {
        while (next < count) {
            WorkGate::Slot slot(_gate, priority);
            if (size_t i = next++; i < count) {
                item(i);
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < std::min<size_t>(_options.jobs, count); ++t) {
        threads.emplace_back(helper);
    }
    for (size_t i; (i = next++) < count;) {
        item(i);
    }
    if (!threads.empty()) {
        WorkGate::Yield waiting(_gate, priority);
        for (auto& t : threads) {
            t.join();
        }
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

Bytes Compiler::renderOnce(const std::string& key, long priority, bool& cached, const std::function<Bytes()>& make)
{
    std::promise<void> done;
    std::shared_future<void> pending;
    {
        std::lock_guard lock(_rendering);
        auto [at, first] = _renders.try_emplace(key);
        if (first) {
            at->second = done.get_future().share();
        } else {
            pending = at->second;
        }
    }
    auto cachedOrMade = [&] {
        if (auto hit = _cache.get(key)) {
            cached = true;
            return *hit;
        }
        auto bytes = make();
        _cache.put(key, bytes);
        return bytes;
    };
    if (pending.valid()) {
        {
            WorkGate::Yield waiting(_gate, priority);
            pending.wait();
        }
        // Had the other render failed, this one makes its own, and reports its own entry's error.
        return cachedOrMade();
    }
    struct Done {
        std::promise<void>& promise;
        ~Done() { promise.set_value(); }
    } signal{done};
    return cachedOrMade();
}

fs::path Compiler::outputFolder(const Scene& scene) const
{
    if (!scene.unit.empty()) {
        return _options.out / scene.unit / "data" / scene.appFolder();
    }
    return _options.out / "data" / scene.folder;
}

std::string Compiler::inputHash(const Scene& scene) const
{
    Hasher h;
    h.add(kToolVersion);
    std::set<std::string> files(scene.inputs.begin(), scene.inputs.end());
    for (auto& a : scene.animations) {
        for (auto& f : a.frames) {
            for (auto& l : f.layers) {
                if (l.kind == Layer::Kind::Svg) {
                    files.insert(l.source);
                }
                if (l.kind == Layer::Kind::Cast) {
                    for (auto& file : PictureRenderer::castFiles(l, _options.data)) {
                        files.insert(file);
                    }
                }
            }
        }
    }
    for (auto& f : scene.files) {
        for (auto& [loc, src] : f.sources) {
            files.insert(src);
        }
        for (auto& pic : f.raw) {
            for (auto& fr : pic.frames) {
                for (auto& l : fr.layers) {
                    if (l.kind == Layer::Kind::Svg) {
                        files.insert(l.source);
                    }
                }
            }
        }
    }
    for (auto& f : files) {
        h.add(f).add(readFile(f));
    }
    // What the media entries read besides their source (backdrops, props, cast drawings, held
    // things, guide pictures, recordings of a film's lines, the tune library).
    for (auto& a : scene.audios) {
        for (auto& l : a.type == AudioEntry::Type::Voice ? scene.locales : std::vector{scene.locales.front()}) {
            h.add(readsDigest(mediaKind(a), a.id, l, a.request, a.where));
        }
    }
    for (auto& v : scene.videos) {
        for (auto& l : scene.locales) {
            h.add(readsDigest("video", v.id, l, withoutEmptyHolds(v.request), v.where));
        }
    }
    for (auto& f : scene.files) {
        if (!f.request.is_null()) {
            for (auto& l : scene.locales) {
                h.add(readsDigest("pdf", f.id, l, f.request, f.where));
            }
        }
    }
    for (auto& a : scene.animations) {
        if (!a.castRequest.is_null()) {
            h.add(readsDigest("cast", a.id, scene.locales.front(), a.castRequest, a.where));
        }
    }
    h.add(IconLibrary(_options.materials).version());
    return h.hex();
}

std::string Compiler::readsDigest(const std::string& kind, const std::string& id, const std::string& locale,
                                  const nlohmann::ordered_json& entry, const Where& where) const
{
    auto& media = MediaRegistry::instance();
    if (!media.has(kind)) {
        return "";  // the build reports the kind nobody renders
    }
    MediaRequest request{kind,
                         id,
                         locale,
                         entry,
                         fs::path(where.file).parent_path().string(),
                         where,
                         _options.data.string(),
                         _cache.folder().string()};
    Hasher h;
    for (auto& file : media.get(kind, where).reads(request)) {
        auto name = file.lexically_relative(_options.data);
        h.add(name.empty() || name.native().starts_with("..") ? file.generic_string() : name.generic_string());
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) {
            h.add("=").add(readFile(file));
        } else {
            h.add("missing");
        }
    }
    return h.hex();
}

/// A video's props, its actors' held things and a cast picture's held or worn thing may name a
/// library icon (`icon: hammer`, `holds: {icon: hammer}`, `wears: {icon: billed-cap}`) instead of an
/// SVG file: the icon is written once into the cache and the entry handed on names that file.
nlohmann::ordered_json withIconFiles(nlohmann::ordered_json entry, const IconLibrary& icons, const fs::path& folder,
                                     const Where& where)
{
    auto file = [&](const std::string& name) {
        std::string safe = name;
        std::replace(safe.begin(), safe.end(), ':', '_');
        auto path = folder / (safe + ".svg");
        static std::mutex writing;  // Videos render on several threads and may share an icon.
        std::lock_guard lock(writing);
        std::error_code ec;
        if (!fs::exists(path, ec)) {
            fs::create_directories(folder, ec);
            writeFileAtomic(path, icons.svg(name, where));
        }
        return path.string();
    };
    if (entry.contains("props")) {
        for (auto& prop : entry["props"]) {
            if (prop.contains("icon")) {
                prop["svg"] = file(prop["icon"].get<std::string>());
                prop.erase("icon");
            }
        }
    }
    auto things = [&](nlohmann::ordered_json& figure) {
        for (const char* key : {"holds", "wears"}) {
            if (figure.contains(key) && figure[key].is_object() && figure[key].contains("icon")) {
                figure[key] = file(figure[key]["icon"].get<std::string>());
            }
        }
    };
    if (entry.contains("actors")) {
        for (auto& actor : entry["actors"]) {
            things(actor);
        }
    }
    if (entry.contains("cast")) {
        things(entry);
    }
    return entry;
}

void Compiler::buildScene(const Scene& scene, long priority)
{
    auto outDir = outputFolder(scene);
    IconLibrary icons(_options.materials);
    FontFaces faces(_options.materials);
    PictureRenderer pictures(icons, faces, _options.data);
    auto& media = MediaRegistry::instance();
    std::vector<std::string> written;
    auto emit = [&](const std::string& name, const Bytes& bytes) {
        writeFileAtomic(outDir / name, bytes);
        written.push_back(name);
    };

    BuiltTables built;
    // Pictures: every frame of every animation, per locale of its atlas, rendered on all cores.
    struct Job {
        size_t animation, frame;
        std::string locale;
        Image image;
    };
    std::vector<Job> jobs;
    std::vector<MediaResult> casts(scene.animations.size());
    std::vector<size_t> castIndex;
    for (size_t a = 0; a < scene.animations.size(); ++a) {
        auto& anim = scene.animations[a];
        auto& atlas = scene.atlases[static_cast<size_t>(indexOf(scene.atlases, anim.atlas))];
        if (!anim.castRequest.is_null()) {
            castIndex.push_back(a);
            continue;
        }
        std::vector<std::string> locales = atlas.perLocale ? scene.locales : std::vector{scene.locales.front()};
        for (auto& l : locales) {
            for (size_t f = 0; f < anim.frames.size(); ++f) {
                jobs.push_back({a, f, l, {}});
            }
        }
    }
    parallel(jobs.size() + castIndex.size(), priority, [&](size_t i) {
        if (i >= jobs.size()) {
            auto a = castIndex[i - jobs.size()];
            auto& anim = scene.animations[a];
            MediaRequest req{"cast",
                             anim.id,
                             scene.locales.front(),
                             withIconFiles(anim.castRequest, icons, _cache.folder() / "icons", anim.where),
                             fs::path(anim.where.file).parent_path().string(),
                             anim.where,
                             _options.data.string(),
                             _cache.folder().string()};
            auto& renderer = media.get("cast", anim.where);
            Timed timed(_options.timings, scene.folder, "cast", anim.id);
            auto key = Hasher().add("cast").add(renderer.version()).add(anim.castRequest.dump()).hex();
            auto r = renderer.render(req);
            (void)key;
            casts[a] = std::move(r);
            return;
        }
        auto& job = jobs[i];
        auto& anim = scene.animations[job.animation];
        auto& frame = anim.frames[job.frame];
        Timed timed(_options.timings, scene.folder, "picture", anim.id + "#" + std::to_string(job.frame), job.locale);
        auto key = pictures.key(frame, anim.width, anim.height, job.locale);
        bool cached = false;
        job.image = bytesImage(renderOnce("p" + key, priority, cached, [&] {
            return imageBytes(pictures.render(frame, anim.width, anim.height, job.locale));
        }));
        if (cached) {
            timed.cached();
        }
    });

    built.animationFrameLists.resize(scene.animations.size());
    built.animationPivotX.resize(scene.animations.size());
    built.animationPivotY.resize(scene.animations.size());
    for (size_t at = 0; at < scene.atlases.size(); ++at) {
        auto& atlas = scene.atlases[at];
        AtlasOptions options;
        options.maxPage = atlas.maxPage, options.maskShift = atlas.maskShift, options.masks = atlas.masks;
        Localized files;
        std::vector<std::string> locales = atlas.perLocale ? scene.locales : std::vector{scene.locales.front()};
        for (auto& l : locales) {
            std::vector<FrameListInput> lists;
            for (size_t a = 0; a < scene.animations.size(); ++a) {
                auto& anim = scene.animations[a];
                if (anim.atlas != atlas.id) {
                    continue;
                }
                built.animationFrameLists[a] = static_cast<int>(lists.size());
                FrameListInput list{anim.id, {}};
                if (!anim.castRequest.is_null()) {
                    list.frames = casts[a].frames;
                    built.animationPivotX[a] = casts[a].pivotX, built.animationPivotY[a] = casts[a].pivotY;
                } else {
                    for (auto& j : jobs) {
                        if (j.animation == a && j.locale == l) {
                            list.frames.push_back(j.image);
                        }
                    }
                    int w = list.frames.empty() ? 0 : list.frames.front().width;
                    int h = list.frames.empty() ? 0 : list.frames.front().height;
                    built.animationPivotX[a] = anim.pivotSet ? anim.pivotX : w / 2;
                    built.animationPivotY[a] = anim.pivotSet ? anim.pivotY : h / 2;
                }
                lists.push_back(std::move(list));
            }
            auto stem = scene.name + "_" + atlas.id + (atlas.perLocale ? "_" + l : "");
            BuiltAtlas b;
            Timed timed(_options.timings, scene.folder, "atlas", stem);
            try {
                b = AtlasBuilder::build(lists, options, stem);
            } catch (const std::runtime_error& e) {
                throw ContentError(atlas.where, std::string("atlas '") + atlas.id + "': " + e.what());
            }
            emit(stem + ".atl", b.description);
            for (size_t p = 0; p < b.pageFiles.size(); ++p) {
                emit(b.pageNames[p], b.pageFiles[p]);
            }
            files[l] = stem + ".atl";
        }
        for (auto& l : scene.locales) {
            if (!files.contains(l)) {
                files[l] = files.at(scene.locales.front());
            }
        }
        built.atlasFiles.push_back(files);
    }

    // Fonts, then the labels that use them must fit their slots in every locale.
    std::vector<BuiltFont> fonts(scene.fonts.size());
    parallel(scene.fonts.size(), priority, [&](size_t i) {
        auto stem = fs::path(scene.fonts[i].file).stem().string();
        Timed timed(_options.timings, scene.folder, "font", stem);
        fonts[i] = FontBuilder::build(scene.fonts[i], faces, stem);
    });
    for (size_t i = 0; i < scene.fonts.size(); ++i) {
        emit(scene.fonts[i].file, fonts[i].file);
        for (size_t p = 0; p < fonts[i].atlas.pageFiles.size(); ++p) {
            emit(fonts[i].atlas.pageNames[p], fonts[i].atlas.pageFiles[p]);
        }
        built.fontFiles.push_back(scene.fonts[i].file);
    }
    std::vector<const NodeSpec*> labels;
    for (auto& t : scene.references) {
        collectLabels(t.root, labels);
    }
    for (auto& t : scene.layouts) {
        collectLabels(t.root, labels);
    }
    for (auto* label : labels) {
        if (label->text.empty() || label->font.empty()) {
            continue;
        }
        auto& font = fonts[static_cast<size_t>(indexOf(scene.fonts, label->font))];
        auto& str = scene.strings[static_cast<size_t>(indexOf(scene.strings, label->text))];
        for (auto& l : scene.locales) {
            auto fit = measureText(font, utf16(str.text.at(l)), label->maxLineWidth, label->kerning);
            if (!fit.missing.empty()) {
                char buf[16];
                std::snprintf(buf, sizeof buf, "U+%04X", fit.missing.front());
                throw ContentError(label->where, "font '" + label->font + "' has no letter " + buf + " for the " + l +
                                                     " text of label '" + label->id + "'");
            }
            if (label->maxLineWidth > 0 && fit.widest > label->maxLineWidth) {
                throw ContentError(label->where, "the " + l + " text of label '" + label->id + "' has a word " +
                                                     std::to_string(fit.widest) + " wide, wider than its slot of " +
                                                     std::to_string(label->maxLineWidth));
            }
            if (label->lines > 0 && fit.lines > label->lines) {
                throw ContentError(label->where, "the " + l + " text of label '" + label->id + "' takes " +
                                                     std::to_string(fit.lines) + " lines; its slot has " +
                                                     std::to_string(label->lines));
            }
        }
    }

    // Media: one request per entry and locale (sounds without words are made once).
    auto render = [&](const std::string& kind, const std::string& id, const std::string& locale,
                      const nlohmann::ordered_json& entry, const Where& where) {
        auto& renderer = media.get(kind, where);
        Timed timed(_options.timings, scene.folder, kind, id, locale);
        auto key = "m" + Hasher()
                             .add(kind)
                             .add(renderer.version())
                             .add(locale)
                             .add(entry.dump())
                             .add(readsDigest(kind, id, locale, entry, where))
                             .hex();
        bool cached = false;
        auto bytes = renderOnce(key, priority, cached, [&] {
            MediaRequest req{kind,
                             id,
                             locale,
                             kind == "video" ? withIconFiles(entry, icons, _cache.folder() / "icons", where) : entry,
                             fs::path(where.file).parent_path().string(),
                             where,
                             _options.data.string(),
                             _cache.folder().string()};
            return mediaBytes(renderer.render(req));
        });
        if (cached) {
            timed.cached();
        }
        return bytesMedia(bytes);
    };
    built.audios.resize(scene.audios.size());
    built.videos.resize(scene.videos.size());
    built.files.resize(scene.files.size());
    struct MediaJob {
        int table;  // 0 audio, 1 video, 2 file
        size_t index;
        std::string locale;
        MediaResult result;
        nlohmann::ordered_json film;  // a video's entry with its times worked out for the locale
    };
    std::vector<MediaJob> mediaJobs;
    for (size_t i = 0; i < scene.audios.size(); ++i) {
        bool words = scene.audios[i].type == AudioEntry::Type::Voice;
        for (auto& l : words ? scene.locales : std::vector{scene.locales.front()}) {
            mediaJobs.push_back({0, i, l, {}});
        }
    }
    for (size_t i = 0; i < scene.videos.size(); ++i) {
        for (auto& l : scene.locales) {
            mediaJobs.push_back({1, i, l, {}});
        }
    }
    for (size_t i = 0; i < scene.files.size(); ++i) {
        if (!scene.files[i].request.is_null()) {
            for (auto& l : scene.locales) {
                mediaJobs.push_back({2, i, l, {}});
            }
        }
    }
    // Sounds and documents first: a video's sections and a sequence's state may follow a sound's
    // length, in each locale.
    std::vector<size_t> firstPhase, videoPhase;
    for (size_t i = 0; i < mediaJobs.size(); ++i) {
        (mediaJobs[i].table == 1 ? videoPhase : firstPhase).push_back(i);
    }
    std::map<std::string, Lengths> lengths;  // by locale
    auto renderJob = [&](size_t i) {
        auto& j = mediaJobs[i];
        if (j.table == 0) {
            auto& a = scene.audios[j.index];  // a recording of the line replaces it inside the voice renderer
            const char* kind = mediaKind(a);
            // A line that overruns its `within` is the voice renderer's error, reported at its entry.
            j.result = render(kind, a.id, j.locale, a.request, a.where);
        } else if (j.table == 1) {
            auto& v = scene.videos[j.index];
            j.result = render("video", v.id, j.locale, j.film, v.where);
        } else {
            j.result = render("pdf", scene.files[j.index].id, j.locale, scene.files[j.index].request,
                              scene.files[j.index].where);
        }
    };
    parallel(firstPhase.size(), priority, [&](size_t i) { renderJob(firstPhase[i]); });
    for (auto& l : scene.locales) {
        lengths[l];  // every locale has a table, one without sounds too
        for (auto& j : mediaJobs) {
            if (j.table == 0) {
                auto& a = scene.audios[j.index];
                if (a.type != AudioEntry::Type::Voice || j.locale == l) {
                    lengths[l][a.id] = j.result.seconds;
                }
            }
        }
    }
    // Each film's entry in each locale, its sections timed by that locale's sounds.
    for (size_t i : videoPhase) {
        auto& j = mediaJobs[i];
        auto& v = scene.videos[j.index];
        j.film = withoutEmptyHolds(withFilmTimes(v.request, lengths.at(j.locale), v.id, v.where));
    }
    // A film with neither words nor lines is the same in every locale: its first locale's render serves
    // the others, and it is stored once. Told from the requests, not from the rendered bytes, so that
    // the build's layout never rests on an encoder giving the same bytes twice.
    std::vector<std::optional<size_t>> servedBy(mediaJobs.size());
    std::vector<bool> oneFilm(scene.videos.size(), true);
    {
        auto request = [&](const MediaJob& j) {
            return MediaRequest{.kind = "video", .id = scene.videos[j.index].id, .locale = j.locale, .entry = j.film};
        };
        std::map<size_t, size_t> first;  // by video: its first locale's job
        for (size_t i : videoPhase) {
            auto& j = mediaJobs[i];
            if (auto [at, isFirst] = first.try_emplace(j.index, i); !isFirst) {
                auto& v = scene.videos[j.index];
                if (media.get("video", v.where).sameInBoth(request(mediaJobs[at->second]), request(j))) {
                    servedBy[i] = at->second;
                } else {
                    oneFilm[j.index] = false;
                }
            }
        }
    }
    std::vector<size_t> filmsToRender;
    for (size_t i : videoPhase) {
        if (!servedBy[i]) {
            filmsToRender.push_back(i);
        }
    }
    parallel(filmsToRender.size(), priority, [&](size_t i) { renderJob(filmsToRender[i]); });
    for (size_t i : videoPhase) {
        if (servedBy[i]) {
            mediaJobs[i].result = mediaJobs[*servedBy[i]].result;
        }
    }
    for (auto& j : mediaJobs) {
        if (j.table == 0) {
            auto& a = scene.audios[j.index];
            bool words = a.type == AudioEntry::Type::Voice;
            auto name = a.id + (words ? "_" + j.locale : "") + j.result.extension;
            emit(name, j.result.file);
            for (auto& l : words ? std::vector{j.locale} : scene.locales) {
                built.audios[j.index].files[l] = name;
                built.audios[j.index].seconds[l] = j.result.seconds;
            }
        } else if (j.table == 1) {
            auto& v = scene.videos[j.index];
            const bool same = oneFilm[j.index];
            auto name = v.id + (same ? "" : "_" + j.locale) + j.result.extension;
            if (!same || j.locale == scene.locales.front()) {
                emit(name, j.result.file);
            }
            auto& b = built.videos[j.index];
            b.files[j.locale] = name;
            auto& m = b.meta[j.locale];
            m.width = j.result.width, m.height = j.result.height, m.fps = j.result.fps, m.seconds = j.result.seconds;
            for (auto& s : j.result.sections) {
                m.sections.push_back({s.name, {s.start, s.end}});
            }
        } else {
            auto name = scene.files[j.index].id + "_" + j.locale + j.result.extension;
            emit(name, j.result.file);
            built.files[j.index][j.locale] = name;
        }
    }
    for (size_t i = 0; i < scene.files.size(); ++i) {
        auto& f = scene.files[i];
        if (!f.raw.empty()) {  // a single picture: a raw image file, per locale when it has words
            auto& pic = f.raw.front();
            for (auto& l : pic.localized ? scene.locales : std::vector{scene.locales.front()}) {
                auto name = f.id + (pic.localized ? "_" + l : "") + ".raw";
                auto image = pictures.render(pic.frames.front(), pic.width, pic.height, l);
                emit(name, AtlasBuilder::rawImageFile(image));
                for (auto& each : pic.localized ? std::vector{l} : scene.locales) {
                    built.files[i][each] = name;
                }
            }
            continue;
        }
        if (!f.request.is_null()) {
            continue;
        }
        std::set<std::string> distinct;
        for (auto& [l, src] : f.sources) {
            distinct.insert(src);
        }
        std::map<std::string, std::string> byPath;  // one copy per source file
        for (auto& l : scene.locales) {
            auto src = fs::path(f.sources.at(l));
            auto& name = byPath[src.string()];
            if (name.empty()) {
                name = f.id + (distinct.size() > 1 ? "_" + l : "") + src.extension().string();
                emit(name, readFile(src));
            }
            built.files[i][l] = name;
        }
    }

    if (scene.hasSceneFile()) {
        emit(scene.name + ".dat", SceneWriter::compressed(withLastingStates(scene, lengths, casts), built));
    }
    // What this build wrote; files of an earlier build that it no longer writes are removed.
    auto state = _options.out / ".state" / (scene.folder + ".json");
    std::error_code ec;
    if (fs::exists(state, ec)) {
        try {
            std::ifstream in(state);
            auto old = nlohmann::json::parse(in);
            std::set<std::string> now(written.begin(), written.end());
            for (auto& f : old.value("outputs", nlohmann::json::array())) {
                if (!now.contains(f.get<std::string>())) {
                    fs::remove(outDir / f.get<std::string>(), ec);
                }
            }
        } catch (const std::exception&) {
        }
    }
    nlohmann::json j;
    j["hash"] = inputHash(scene);
    j["outputs"] = written;
    writeFileAtomic(state, j.dump(1));
}

void Compiler::writeArchiveIndex(const std::set<std::string>& units)
{
    // The archives' sizes in bytes, published beside them, so that the catalogue can show the
    // real size of each download before it starts.
    nlohmann::json index = nlohmann::json::object();
    for (const auto& unit : units) {
        std::error_code ec;
        const auto size = fs::file_size(_options.out / "data" / (unit + ".zip"), ec);
        if (!ec) {
            index[unit + ".zip"] = size;
        }
    }
    const auto target = _options.out / "data" / "units.json";
    if (index.empty()) {
        std::error_code ec;
        fs::remove(target, ec);
        return;
    }
    fs::create_directories(target.parent_path());
    writeFileAtomic(target, index.dump(1));
}

void Compiler::writeArchive(const std::string& unit)
{
    auto root = _options.out / unit;
    auto target = _options.out / "data" / (unit + ".zip");
    fs::create_directories(target.parent_path());
    auto temp = target;
    temp += ".tmp";
    fs::remove(temp);
    int err = 0;
    zip_t* zip = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!zip) {
        throw std::runtime_error("cannot create " + target.string());
    }
    std::vector<fs::path> files;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) {
            files.push_back(e.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<Bytes> keep;
    keep.reserve(files.size());
    for (auto& f : files) {
        keep.push_back(readFile(f));
        // Every entry lies under the unit's own folder, as the installer unpacks it.
        auto name = fs::relative(f, _options.out).generic_string();
        auto* src = zip_source_buffer(zip, keep.back().data(), keep.back().size(), 0);
        auto idx = zip_file_add(zip, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(src);
            zip_discard(zip);
            throw std::runtime_error("cannot add " + name + " to " + target.string());
        }
        zip_file_set_mtime(zip, static_cast<zip_uint64_t>(idx), 315532800, 0);  // fixed: the same bytes every build
    }
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        throw std::runtime_error("cannot write " + target.string());
    }
    fs::rename(temp, target);
}

double Compiler::estimatedWork(const Scene& scene)
{
    // Rough seconds of one core, from cold builds: a film is drawn and encoded frame by frame on
    // one thread and outweighs everything else; then come lines, pictures and guides.
    double work = 0;
    for (auto& v : scene.videos) {
        double seconds = 10;
        if (auto d = v.request.find("duration"); d != v.request.end() && d->is_number()) {
            seconds = d->get<double>();
        }
        work += static_cast<double>(scene.locales.size()) * (4 + seconds * 1.5);
    }
    for (auto& a : scene.audios) {
        work += a.type == AudioEntry::Type::Voice   ? 0.4 * static_cast<double>(scene.locales.size())
                : a.type == AudioEntry::Type::Music ? 2
                                                    : 0.1;
    }
    for (auto& a : scene.animations) {
        work += a.castRequest.is_null() ? 0.05 * static_cast<double>(a.frames.size()) : 1;
    }
    for (auto& f : scene.files) {
        work += f.request.is_null() ? 0 : 2 * static_cast<double>(scene.locales.size());
    }
    return work;
}

void Compiler::buildScenes(const std::vector<Scene>& scenes)
{
    // Scenes build side by side, the one with the most work first: its films start at once and
    // the small scenes fill the cores around them. Each scene's work goes in at its scene's
    // rank, so that the gate serves the long scenes first.
    std::vector<size_t> order(scenes.size());
    std::vector<double> work(scenes.size());
    for (size_t i = 0; i < scenes.size(); ++i) {
        order[i] = i, work[i] = estimatedWork(scenes[i]);
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return work[a] > work[b]; });
    // Of several failing scenes the one first in source order is reported, as a build of one
    // scene after another would: after a failure no later scene starts, the earlier ones finish.
    std::mutex mutex;
    size_t next = 0, firstFailed = scenes.size();
    std::exception_ptr error;
    auto builder = [&] {
        for (;;) {
            size_t rank;
            {
                std::lock_guard lock(mutex);
                while (next < order.size() && order[next] > firstFailed) {
                    ++next;
                }
                if (next == order.size()) {
                    return;
                }
                rank = next++;
            }
            const Scene& scene = scenes[order[rank]];
            const auto priority = -static_cast<long>(rank);
            WorkGate::Slot slot(_gate, priority);
            if (_options.progress) {
                std::lock_guard lock(mutex);
                _options.progress("building " + scene.folder);
            }
            try {
                Timed timed(_options.timings, scene.folder, "scene", scene.folder);
                buildScene(scene, priority);
            } catch (...) {
                // A scene that failed half way keeps no scene file and no record of a build:
                // nothing of it passes for finished, and the next build starts it afresh.
                std::error_code ec;
                fs::remove(outputFolder(scene) / (scene.name + ".dat"), ec);
                fs::remove(_options.out / ".state" / (scene.folder + ".json"), ec);
                std::lock_guard lock(mutex);
                if (order[rank] < firstFailed) {
                    firstFailed = order[rank], error = std::current_exception();
                }
            }
        }
    };
    // Half as many scenes open at once as there are workers: a scene holds its pictures until its
    // atlases are packed, and the big scenes have work enough for every core.
    const size_t open = std::max(1u, _options.jobs / 2);
    std::vector<std::thread> threads;
    for (size_t t = 1; t < std::min(open, scenes.size()); ++t) {
        threads.emplace_back(builder);
    }
    builder();
    for (auto& t : threads) {
        t.join();
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

CompileReport Compiler::run()
{
    CompileReport report;
    auto files = sources(_options.data);
    std::set<std::string> unitsChanged, unitsAll;
    std::vector<Scene> stale;  // in the order of their sources
    for (auto& file : files) {
        auto scene = SceneParser::parse(_options.data, file);
        if (!_options.scenes.empty() &&
            std::find(_options.scenes.begin(), _options.scenes.end(), scene.folder) == _options.scenes.end()) {
            continue;
        }
        ++report.scenes;
        if (scene.hasSceneFile() && !_options.generated.empty()) {
            auto header = BindingsWriter::header(scene);
            if (writeFileIfChanged(_options.generated / BindingsWriter::headerPath(scene), header)) {
                ++report.bindingsWritten;
            }
            writeFileIfChanged(_options.generated / BindingsWriter::layoutsHeaderPath(scene),
                               BindingsWriter::layoutsHeader(scene));
        }
        if (_options.bindingsOnly) {
            continue;
        }
        if (!scene.unit.empty()) {
            unitsAll.insert(scene.unit);
        }
        auto state = _options.out / ".state" / (scene.folder + ".json");
        std::error_code ec;
        bool fresh = false;
        auto hash = inputHash(scene);
        if (fs::exists(state, ec)) {
            try {
                std::ifstream in(state);
                auto j = nlohmann::json::parse(in);
                fresh = j.value("hash", "") == hash;
                for (auto& f : j.value("outputs", nlohmann::json::array())) {
                    fresh = fresh && fs::exists(outputFolder(scene) / f.get<std::string>(), ec);
                }
            } catch (const std::exception&) {
                fresh = false;
            }
        }
        if (fresh) {
            ++report.unchanged;
            continue;
        }
        stale.push_back(std::move(scene));
    }
    buildScenes(stale);
    report.built = static_cast<int>(stale.size());
    for (auto& scene : stale) {
        if (!scene.unit.empty()) {
            unitsChanged.insert(scene.unit);
        }
    }
    // The built files of a scene whose source is gone go with it.
    auto states = _options.out / ".state";
    std::error_code ec;
    if (!_options.bindingsOnly && _options.scenes.empty() && fs::exists(states, ec)) {
        std::set<std::string> live;
        for (auto& file : files) {
            live.insert(fs::relative(file.parent_path(), _options.data).generic_string());
        }
        std::vector<fs::path> gone;
        for (auto& e : fs::recursive_directory_iterator(states)) {
            auto folder = fs::relative(e.path(), states).generic_string();
            if (e.is_regular_file() && e.path().extension() == ".json" &&
                !live.contains(folder.substr(0, folder.size() - 5))) {
                gone.push_back(e.path());
            }
        }
        for (auto& state : gone) {
            Scene old;
            old.folder = fs::relative(state, states).generic_string();
            old.folder = old.folder.substr(0, old.folder.size() - 5);
            if (auto slash = old.folder.find('/'); slash != std::string::npos && old.folder.starts_with("unit")) {
                old.unit = old.folder.substr(0, slash);
                unitsChanged.insert(old.unit);
            }
            try {
                std::ifstream in(state);
                for (auto& f : nlohmann::json::parse(in).value("outputs", nlohmann::json::array())) {
                    fs::remove(outputFolder(old) / f.get<std::string>(), ec);
                }
            } catch (const std::exception&) {
            }
            fs::remove(state, ec);
        }
    }
    for (auto& unit : unitsChanged) {
        if (!unitsAll.contains(unit)) {
            std::error_code ec;
            fs::remove(_options.out / "data" / (unit + ".zip"), ec);
            fs::remove_all(_options.out / unit, ec);
        }
    }
    // Archives packed before the index existed lack their unit's folder: packed again once.
    std::error_code indexed;
    const bool fresh = !fs::exists(_options.out / "data" / "units.json", indexed);
    std::vector<std::string> packing;
    for (auto& unit : unitsAll) {
        std::error_code ec;
        if (fresh || unitsChanged.contains(unit) || !fs::exists(_options.out / "data" / (unit + ".zip"), ec)) {
            packing.push_back(unit);
        }
    }
    {
        WorkGate::Slot slot(_gate, 0);
        parallel(packing.size(), 0, [&](size_t i) {
            Timed timed(_options.timings, packing[i], "archive", packing[i] + ".zip");
            writeArchive(packing[i]);
        });
    }
    report.archives = static_cast<int>(packing.size());
    writeArchiveIndex(unitsAll);
    return report;
}

}  // namespace content
