/*
 * Reads each picture of a scene into an AnimationEntry: its frames with their layers, or a request
 * for a cast member kept as JSON. read() settles the alias, the size and the layers it stands on,
 * picks one way of making the frames, then checks and completes the entry and adds it to the
 * scene. layer() reads a single layer and tests its values early, so that mistakes are reported at
 * their place in the source and not when the picture is drawn. Strings and pictures named here are
 * looked up at once, so they must already be in the scene.
 */
#include "PictureReader.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <iterator>
#include <set>

#include "IsoArt.h"
#include "media/Media.h"
#include "media/Solid.h"

namespace content {

namespace fs = std::filesystem;

namespace {

/// The keys of a picture that make it one layer of its own.
constexpr const char* kKeys[] = {"icon", "svg", "shape", "text", "cast", "iso", "solid"};

}  // namespace

PictureReader::PictureReader(Scene& scene, const DataFiles& files, const TableEntries& tables, SceneLinks& links)
    : _scene(scene), _files(files), _tables(tables), _links(links)
{
}

// Each kind has its own block that fills the fields it needs and counts itself. The count is
// tested after the last block, and the keys that do not depend on the kind follow.
Layer PictureReader::layer(const YAML::Node& n, const SourceContext& c) const
{
    Layer l;
    l.where = c.at(n);
    if (!n.IsMap()) {
        c.fail(n, "expected a layer: {icon: ...}, {svg: ...}, {shape: ...} or {text: ...}");
    }
    int kinds = 0;
    if (auto v = n["icon"]) {
        l.kind = Layer::Kind::Icon, l.source = c.text(v), ++kinds;
    }
    if (auto v = n["svg"]) {
        l.kind = Layer::Kind::Svg, ++kinds;
        l.source = _files.data(c.text(v), c, v);
        if (!fs::exists(l.source)) {
            c.fail(v, "SVG file not found: " + c.text(v));
        }
    }
    if (auto v = n["shape"]) {
        l.kind = Layer::Kind::Shape, l.source = c.text(v), ++kinds;
        static const std::set<std::string> shapes{"rect", "rounded", "circle", "ellipse"};
        if (!shapes.contains(l.source)) {
            c.fail(v, "unknown shape '" + l.source + "': expected rect, rounded, circle or ellipse");
        }
    }
    if (auto v = n["text"]) {
        l.kind = Layer::Kind::Text, ++kinds;
        // A plain value is the id of a string in the scene, whose words for each locale are copied
        // into the layer; a map gives the words on the spot. The lookup needs the strings to have
        // been read before the pictures.
        if (v.IsScalar()) {
            auto id = c.text(v);
            auto i = indexOf(_scene.strings, id);
            if (i < 0) {
                c.fail(v, "unknown string '" + id + "': expected a string id or {en: ..., es: ...}");
            }
            l.text = _scene.strings[static_cast<size_t>(i)].text;
        } else {
            l.text = c.localized(v, _scene.locales, "text");
        }
        l.family = n["font"] ? c.text(n["font"]) : "Andika";
        l.fontSize = n["font_size"] ? c.number(n["font_size"]) : 32;
        // Words are bold unless the source says `bold: false`.
        l.bold = n["bold"] ? c.flag(n["bold"]) : true;
    }
    if (auto v = n["cast"]) {
        l.kind = Layer::Kind::Cast, l.source = c.text(v), ++kinds;
        auto members = media::castNames();
        if (std::find(members.begin(), members.end(), l.source) == members.end()) {
            std::string names;
            for (auto& m : members) {
                names += (names.empty() ? "" : ", ") + m;
            }
            c.fail(v, "unknown cast member '" + l.source + "': expected one of " + names);
        }
        l.cast = nlohmann::ordered_json::object();
        // The values are kept as text, numbers too; the renderer turns them into numbers when it
        // draws. A key that is not written stays out of the object, which is how the renderer
        // knows to use its own default.
        for (const char* key :
             {"motion", "face", "tint", "look", "holds", "wears", "top", "holds_size", "mirrored", "time", "height"}) {
            if (auto p = n[key]) {
                l.cast[key] = c.text(p);
            }
        }
    }
    if (auto v = n["iso"]) {
        l.kind = Layer::Kind::Iso, l.source = c.text(v), ++kinds;
        if (!isoDrawings().contains(l.source)) {
            c.fail(v, "unknown isometric drawing '" + l.source + "': expected box, ground, walker or bird");
        }
        l.iso = n["with"] ? c.toJson(n["with"]) : nlohmann::ordered_json::object();
        if (!l.iso.is_object()) {
            c.fail(n["with"], "expected the drawing's values: {key: value, ...}");
        }
        // The check throws without knowing the source, so its message is raised again with the
        // layer's place.
        try {
            checkIso(l.source, l.iso);
        } catch (const std::exception& e) {
            c.fail(n, e.what());
        }
    }
    if (auto v = n["solid"]) {
        l.kind = Layer::Kind::Solid, l.source = c.text(v), ++kinds;
        l.solid = n["with"] ? c.toJson(n["with"]) : nlohmann::ordered_json::object();
        if (!l.solid.is_object()) {
            c.fail(n["with"], "expected the solid's values: {key: value, ...}");
        }
        // Set after `with` has been read, so the layer's own shape wins over a `shape` among the
        // values.
        l.solid["shape"] = l.source;
        try {
            // Called for its checks alone: the result is dropped, and the renderer builds the view
            // again from the same values.
            media::solidView(l.solid);
        } catch (const std::exception& e) {
            c.fail(n, e.what());
        }
    }
    // Reached with the last kind found when a layer names two, and with none when it names nothing
    // to draw; both are refused.
    if (kinds != 1) {
        c.fail(n, "expected exactly one of icon, svg, shape, text, cast, iso or solid in a layer");
    }
    if (auto v = n["fill"]) {
        l.fill = c.text(v);
        // Parsed just to report a bad colour here. The layer keeps the text, because the renderer
        // parses it again and also reads an opacity from the longer form.
        SourceContext::parseColor(l.fill, c.at(v));
    }
    if (auto v = n["stroke"]) {
        l.stroke = c.text(v);
        SourceContext::parseColor(l.stroke, c.at(v));
    }
    if (auto v = n["line"]) {
        l.strokeWidth = c.number(v);
    }
    if (auto v = n["radius"]) {
        l.radius = c.number(v);
    }
    if (auto v = n["rotation"]) {
        // The renderer turns shapes and no other kind, so a rotation elsewhere would have no
        // effect.
        if (l.kind != Layer::Kind::Shape) {
            c.fail(v, "only a shape layer turns: rotation goes with shape");
        }
        l.rotation = c.number(v);
    }
    if (auto v = n["at"]) {
        std::tie(l.x, l.y) = c.pair(v);
        l.width = -1;  // marks "placed": size given below or the rest of the canvas
        l.placed = true;
    }
    if (auto v = n["box"]) {
        std::tie(l.width, l.height) = c.pair(v);
    } else if (l.width < 0) {
        // Takes the mark back when no box follows. A width of 0 means the canvas's own size to the
        // renderer: `at: [20, 30]` without a box on a canvas of 100 by 80 gives a box of 100 by 80
        // that starts at 20, 30.
        l.width = 0;
    }
    return l;
}

// The entry is added at the very end, so a picture that fails on the way leaves nothing in the
// scene. Fields are filled in an order that matters: the size comes before the pivot, and the base
// layers before the frames.
void PictureReader::read(const std::string& id, const YAML::Node& n, const SourceContext& c, const Where& w)
{
    AnimationEntry a;
    a.id = id, a.where = w;
    if (!n.IsMap()) {
        c.fail(n, "expected a picture: {icon: ..., size: ...}, {layers: [...]} or {frames: [...]}");
    }
    if (n["alias"]) {  // the same picture under a second id: it shares the region
        _links.addAlias(_scene.animations, id, n, c, w, "picture");
        return;
    }
    // A picture may be a single layer itself, so the keys of a layer are allowed here beside those
    // of the picture.
    c.checkKeys(n, {"icon",  "svg",       "shape", "text", "cast",     "fill",     "stroke", "line",   "radius",
                    "font",  "font_size", "bold",  "at",   "box",      "size",     "on",     "layers", "frames",
                    "pivot", "speed",     "atlas", "tag",  "motion",   "face",     "height", "holds",  "holds_size",
                    "wears", "tint",      "fps",   "look", "mirrored", "rise",     "time",   "movie",  "sections",
                    "iso",   "with",      "steps", "top",  "gaze",     "rotation", "solid"},
                "a picture");
    a.tag = _links.tagOf(n, c);
    a.atlas = n["atlas"] ? c.text(n["atlas"]) : _tables.defaultAtlas();
    if (auto s = n["size"]) {
        auto [w2, h2] = c.pair(s);
        a.width = static_cast<int>(w2), a.height = static_cast<int>(h2);
        // A picture without `size` skips this and keeps a width of 0, which the code below reads
        // as not given.
        if (a.width <= 0 || a.height <= 0 || a.width > 2048 || a.height > 2048) {
            c.fail(s, "expected a size from 1 to 2048");
        }
    }
    std::vector<Layer> base;
    if (auto on = n["on"]) {
        auto other = c.text(on);
        // Looks among the pictures read so far, so `on` can name just those that stand earlier in
        // the source.
        auto i = indexOf(_scene.animations, other);
        if (i < 0) {
            c.fail(on, "unknown picture '" + other + "' under 'on': expected a picture defined above");
        }
        // A reference into the scene's list, good until this method adds its own picture, which
        // may move the entries.
        auto& o = _scene.animations[static_cast<size_t>(i)];
        // A picture kept as a cast request has no frames and so cannot be stood on.
        if (o.frames.empty()) {
            c.fail(on, "picture '" + other + "' has no layers to stand on");
        }
        // The first frame alone is taken, so a picture in motion lends its opening moment. Its
        // size is taken over too when this picture gives none.
        base = o.frames.front().layers;
        if (a.width == 0) {
            a.width = o.width, a.height = o.height;
        }
    }
    auto single = [&](const YAML::Node& node) {
        return std::any_of(std::begin(kKeys), std::end(kKeys),
                           [&](const char* k) { return static_cast<bool>(node[k]); });
    };
    auto frameOf = [&](const YAML::Node& node) {
        Frame f;
        // The base comes first because layers are drawn in order, each over the one before.
        f.layers = base;
        if (auto ls = node["layers"]) {
            for (auto l : ls) {
                f.layers.push_back(layer(l, c));
            }
        } else if (single(node)) {
            f.layers.push_back(layer(node, c));
        } else {
            c.fail(node, "expected a layer (icon, svg, shape, text or cast) or layers: [...]");
        }
        return f;
    };
    // The order of these branches is the order of precedence. The movie comes first since it is
    // the one form that goes with `sections`; in the other forms that key is refused just below.
    if (auto movie = n["movie"]) {  // a cast member's frames, drawn as its sections' looks say
        for (const char* other : {"icon", "svg", "shape", "text", "cast", "layers", "frames", "on"}) {
            if (n[other]) {
                c.fail(n[other], std::string("a movie draws its frames from its sections: '") + other +
                                     "' does not go with 'movie'");
            }
        }
        if (!movie.IsMap() || !movie["cast"]) {
            c.fail(movie, "expected the movie's figure: {cast: mippo, height: 270, at: [x, y], box: [w, h]}");
        }
        c.checkKeys(movie, {"cast", "height", "at", "box", "tint", "look", "wears", "top", "holds_size", "mirrored"},
                    "a movie's figure");
        if (!n["sections"]) {
            c.fail(n, "a movie needs its sections: {idle: 5, ...}");
        }
        // The figure is read as an ordinary cast layer, and the looks of the sections turn it into
        // the frames.
        _tables.movies().expand(a, layer(movie, c), n["sections"], c);
    } else if (n["sections"]) {
        c.fail(n["sections"], "sections belong to a movie: {movie: {cast: ...}, sections: {...}}");
    } else if (auto cast = n["cast"]) {
        // A lone cast member is not made into a layer: its keys are kept as written and `a.frames`
        // stays empty. The keys passed over are those that read() stores in the entry itself.
        a.castRequest = nlohmann::ordered_json::object();
        for (auto kv : n) {
            auto key = kv.first.Scalar();
            if (key == "tag" || key == "atlas" || key == "pivot" || key == "speed") {
                continue;
            }
            a.castRequest[key] = c.toJson(kv.second);
        }
    } else if (auto fr = n["frames"]) {
        if (!fr.IsSequence() || fr.size() == 0) {
            c.fail(fr, "expected a list of frames");
        }
        for (auto f : fr) {
            // `hold: N` shows the frame for N frames (a pause in a drawing's motion).
            const int hold = f.IsMap() && f["hold"] ? static_cast<int>(c.number(f["hold"])) : 1;
            if (hold < 1 || hold > 320) {
                c.fail(f["hold"], "expected from 1 to 320 frames to hold");
            }
            // Read once and then copied, so the held frames are equal and the layers are not
            // parsed again for each.
            const Frame one = frameOf(f);
            for (int i = 0; i < hold; ++i) {
                a.frames.push_back(one);
            }
        }
    } else if (auto steps = n["steps"]) {
        // A drawing in motion: the same layers drawn `steps` times, each isometric layer told how
        // far through its cycle the frame stands (0 to 1).
        const int count = static_cast<int>(c.number(steps));
        if (count < 1 || count > 48) {
            c.fail(steps, "expected from 1 to 48 steps");
        }
        for (int i = 0; i < count; ++i) {
            // Read anew for each step, so that every frame has layers of its own to write its
            // moment into. Layers taken from `on` are among them and move along.
            Frame f = frameOf(n);
            for (auto& l : f.layers) {
                if (l.kind == Layer::Kind::Iso) {
                    // Four steps give 0, 0.25, 0.5 and 0.75. The value 1 does not come up, as it
                    // is where the next round starts at 0.
                    l.iso["phase"] = static_cast<double>(i) / count;
                }
                if (l.kind == Layer::Kind::Solid) {  // a solid says itself what moves: unfold, spin
                    // The step and the count go in as text, not as numbers.
                    l.solid["step"] = std::to_string(i);
                    l.solid["steps"] = std::to_string(count);
                }
            }
            a.frames.push_back(std::move(f));
        }
    } else {
        a.frames.push_back(frameOf(n));
    }
    for (auto& f : a.frames) {
        for (auto& l : f.layers) {
            if (l.kind == Layer::Kind::Text) {
                // A picture counts as localized when some text layer reads differently in two
                // locales. Words that are the same everywhere, such as "OK" in English and
                // Spanish, leave a set of one and the flag unset.
                std::set<std::string> distinct;
                for (auto& [loc, t] : l.text) {
                    distinct.insert(t);
                }
                a.localized = a.localized || distinct.size() > 1;
            }
        }
    }
    if (a.width == 0 && a.castRequest.is_null()) {
        // The one drawing that may go without a size is a lone SVG, since the renderer takes the
        // size from the file. A cast request is let through above.
        bool svgOnly =
            a.frames.size() == 1 && a.frames[0].layers.size() == 1 && a.frames[0].layers[0].kind == Layer::Kind::Svg;
        if (!svgOnly) {
            c.fail(n, "picture '" + id + "' needs a size: size: N or size: [width, height]");
        }
    }
    if (auto p = n["pivot"]) {
        a.pivotSet = true;
        if (p.IsScalar() && c.text(p) == "center") {
            // The centre is what a picture without a pivot has, so naming it counts as not setting
            // one.
            a.pivotSet = false;
        } else if (p.IsScalar() && c.text(p) == "top_left") {
            a.pivotX = a.pivotY = 0;
        } else if (p.IsScalar() && c.text(p) == "bottom") {
            // Uses the size settled above, halved in whole pixels: 201 by 90 gives a pivot at 100,
            // 90.
            a.pivotX = a.width / 2, a.pivotY = a.height;
        } else {
            auto [px, py] = c.pair(p);
            a.pivotX = static_cast<int>(px), a.pivotY = static_cast<int>(py);
        }
    }
    if (auto s = n["speed"]) {
        a.speed = static_cast<float>(c.number(s));
    }
    _scene.animations.push_back(std::move(a));
}

}  // namespace content
