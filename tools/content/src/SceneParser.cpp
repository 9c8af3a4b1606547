#include "SceneParser.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <regex>
#include <set>

#include "media/Media.h"

namespace content {

namespace fs = std::filesystem;

namespace {

/// Where a node is read: its file, the parameters in force and the captures of an id pattern.
struct Context {
    std::string file;
    std::map<std::string, std::string> params;
    std::vector<std::string> captures;
};

Where at(const Context& c, const YAML::Node& n)
{
    return Where{c.file, n.Mark().line >= 0 ? n.Mark().line + 1 : 0};
}

[[noreturn]] void fail(const Context& c, const YAML::Node& n, const std::string& what)
{
    throw ContentError(at(c, n), what);
}

std::string substitute(const std::string& raw, const Context& c, const YAML::Node& n)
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
                fail(c, n, "unclosed parameter in '" + raw + "': expected ${name}");
            }
            auto name = raw.substr(i + 2, end - i - 2);
            auto it = c.params.find(name);
            if (it == c.params.end()) {
                fail(c, n, "unknown parameter '" + name + "': expected one of the params of this file");
            }
            out += it->second;
            i = end;
        } else if (next >= '1' && next <= '9') {
            size_t k = static_cast<size_t>(next - '1');
            if (k >= c.captures.size()) {
                fail(c, n, "'$" + std::string(1, next) + "' has no matching {...} in the entry's id");
            }
            out += c.captures[k];
            ++i;
        } else if (next == '$') {
            out += '$';
            ++i;
        } else {
            out += '$';
        }
    }
    return out;
}

std::string text(const YAML::Node& n, const Context& c)
{
    if (!n.IsScalar()) {
        fail(c, n, "expected a single value");
    }
    return substitute(n.Scalar(), c, n);
}

double number(const YAML::Node& n, const Context& c)
{
    auto s = text(n, c);
    try {
        size_t used = 0;
        double v = std::stod(s, &used);
        if (used != s.size()) {
            throw std::invalid_argument(s);
        }
        return v;
    } catch (const std::exception&) {
        fail(c, n, "expected a number, found '" + s + "'");
    }
}

int integer(const YAML::Node& n, const Context& c)
{
    double v = number(n, c);
    if (v != static_cast<double>(static_cast<long long>(v))) {
        fail(c, n, "expected a whole number, found " + text(n, c));
    }
    return static_cast<int>(v);
}

bool flag(const YAML::Node& n, const Context& c)
{
    auto s = text(n, c);
    if (s == "true" || s == "yes" || s == "on") {
        return true;
    }
    if (s == "false" || s == "no" || s == "off") {
        return false;
    }
    fail(c, n, "expected true or false, found '" + s + "'");
}

/// A pair given as N (both) or [a, b].
std::pair<double, double> pair(const YAML::Node& n, const Context& c)
{
    if (n.IsSequence()) {
        if (n.size() != 2) {
            fail(c, n, "expected [x, y]");
        }
        return {number(n[0], c), number(n[1], c)};
    }
    double v = number(n, c);
    return {v, v};
}

bool validId(const std::string& id)
{
    if (id.empty()) {
        return false;
    }
    return std::all_of(id.begin(), id.end(),
                       [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_'; });
}

void checkKeys(const YAML::Node& n, const Context& c, std::initializer_list<const char*> allowed, const char* what)
{
    if (!n.IsMap()) {
        fail(c, n, std::string("expected a map for ") + what);
    }
    for (auto kv : n) {
        auto key = kv.first.Scalar();
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) {
            std::string list;
            for (auto* a : allowed) {
                list += list.empty() ? a : std::string(", ") + a;
            }
            fail(c, kv.first, "unknown key '" + key + "' in " + what + ": expected one of " + list);
        }
    }
}

/// Everything of one scene being read, across its includes.
class Reader {
public:
    Reader(fs::path root, Scene& scene)
        : _root(std::move(root)), _shownRoot(fs::relative(_root, fs::current_path())), _scene(scene)
    {
    }

    void readFile(const fs::path& file, std::map<std::string, std::string> params, bool top)
    {
        auto canonical = fs::weakly_canonical(file);
        if (std::find(_stack.begin(), _stack.end(), canonical) != _stack.end()) {
            throw ContentError(Where{file.string()}, "include cycle: the file includes itself");
        }
        YAML::Node doc;
        auto shown = fs::relative(file, fs::current_path()).string();
        try {
            doc = YAML::LoadFile(file.string());
        } catch (const YAML::BadFile&) {
            throw ContentError(Where{shown}, "cannot read the file");
        } catch (const YAML::Exception& e) {
            throw ContentError(Where{shown, e.mark.line + 1}, "not valid YAML: " + e.msg);
        }
        _stack.push_back(canonical);
        _scene.inputs.push_back(file.string());
        Context c{shown, std::move(params), {}};
        if (doc.IsNull()) {
            _stack.pop_back();
            return;
        }
        checkKeys(doc, c,
                  {"scene", "base", "locales", "params", "include", "register", "strings", "tags", "atlases",
                   "animations", "sequences", "fonts", "videos", "audios", "files", "references", "layouts"},
                  "a scene source");
        if (auto p = doc["params"]) {
            if (!p.IsMap()) {
                fail(c, p, "expected a map of parameters");
            }
            for (auto kv : p) {
                if (!c.params.contains(kv.first.Scalar())) {  // the includer's values win
                    c.params[kv.first.Scalar()] = text(kv.second, c);
                }
            }
        }
        if (auto s = doc["scene"]) {
            if (!top) {
                fail(c, s, "'scene' belongs to the top file, not to an included one");
            }
            auto name = text(s, c);
            static const std::regex form(R"(^[a-z][a-z0-9_]*(\.[a-z][a-z0-9_]*)*::[A-Za-z][A-Za-z0-9_]*$)");
            if (!std::regex_match(name, form)) {
                fail(c, s, "expected the bindings class as package::Class, such as kidora.menu::MenuData");
            }
            _scene.bindings = name;
        }
        if (auto b = doc["base"]) {
            if (!top) {
                fail(c, b, "'base' belongs to the top file, not to an included one");
            }
            auto name = text(b, c);
            static const std::regex form(R"(^[a-z][a-z0-9_]*(\.[a-z][a-z0-9_]*)*::[A-Za-z][A-Za-z0-9_]*$)");
            if (!std::regex_match(name, form)) {
                fail(c, b, "expected the base class as package::Class, derived from SceneData with its constructor");
            }
            _scene.base = name;
        }
        if (auto l = doc["locales"]) {
            if (!top) {
                fail(c, l, "'locales' belongs to the top file");
            }
            _scene.locales.clear();
            for (auto x : l) {
                _scene.locales.push_back(text(x, c));
            }
            if (_scene.locales.empty() || _scene.locales.size() > 255) {
                fail(c, l, "expected 1 to 255 locales");
            }
        }
        if (auto inc = doc["include"]) {
            if (!inc.IsSequence()) {
                fail(c, inc, "expected a list of files to include");
            }
            for (auto item : inc) {
                std::map<std::string, std::string> passed = c.params;
                std::string rel;
                if (item.IsMap()) {
                    checkKeys(item, c, {"file", "params"}, "an include");
                    rel = text(item["file"], c);
                    for (auto kv : item["params"]) {
                        passed[kv.first.Scalar()] = text(kv.second, c);
                    }
                } else {
                    rel = text(item, c);
                }
                auto target = includedFile(file, rel, c, item);
                if (!fs::exists(target)) {
                    fail(c, item, "included file not found: " + rel);
                }
                readFile(target, passed, false);
            }
        }
        if (auto r = doc["register"]) {
            static const std::regex form(R"(^[a-z][a-z0-9_]*(\.[a-z][a-z0-9_]*)*::[A-Za-z][A-Za-z0-9_]*$)");
            for (auto x : r) {
                std::string name;
                if (x.IsMap()) {  // {class: the scene's name, from: the shared class it stands on}
                    checkKeys(x, c, {"class", "from"}, "a registered class");
                    name = text(x["class"], c);
                    auto from = text(x["from"], c);
                    if (!std::regex_match(from, form)) {
                        fail(c, x["from"], "expected the shared class as package::Class");
                    }
                    _scene.registerBases[name] = from;
                } else {
                    name = text(x, c);
                }
                if (!std::regex_match(name, form)) {
                    fail(c, x, "expected a registered class as package::Class");
                }
                _scene.registers.push_back(name);
            }
        }
        readTables(doc, c);
        _stack.pop_back();
    }

    void finish();

private:
    /// A file that a scene source names: a bare file name is read beside `file`, the source that
    /// names it; a name with folders is read from the root of the data (`shared/menu/_menu.yaml`),
    /// so that a shared file has one name in every scene file. `root` is the data's root as `file`
    /// is written.
    static fs::path namedFile(const fs::path& file, const fs::path& root, const std::string& rel, const Context& c,
                              const YAML::Node& item, const char* example)
    {
        const fs::path name(rel);
        if (!name.has_parent_path()) {
            return file.parent_path() / name;
        }
        if (name.is_absolute() || std::find(name.begin(), name.end(), fs::path("..")) != name.end()) {
            fail(c, item,
                 std::string("expected a file named from the root of the data, such as ") + example + ": " + rel);
        }
        return root / name;
    }

    fs::path includedFile(const fs::path& file, const std::string& rel, const Context& c, const YAML::Node& item) const
    {
        return namedFile(file, _root, rel, c, item, "shared/menu/_menu.yaml");
    }

    /// A picture or file the source in `c` names, as the build reads it (from the working folder, the
    /// name that the pictures' cache keys hold).
    std::string dataFile(const std::string& rel, const Context& c, const YAML::Node& item) const
    {
        return namedFile(c.file, _shownRoot, rel, c, item, "shared/stickers/star.svg").lexically_normal().string();
    }

    template <typename Fn>
    void entries(const YAML::Node& table, const Context& c, const std::string& kind, Fn&& fn)
    {
        if (!table) {
            return;
        }
        if (!table.IsMap()) {
            fail(c, table, "expected a map of " + kind + " by id");
        }
        for (auto kv : table) {
            auto key = kv.first.Scalar();
            if (!key.empty() && key[0] == '.') {
                if (key == ".sort") {
                    if (flag(kv.second, c)) {
                        _sorted.insert(kind);
                    }
                } else if (key == ".atlas" && kind == "animations") {
                    _defaultAtlas = text(kv.second, c);
                } else if (key == ".order") {
                    readOrder(kv.second, c, kind);
                } else {
                    fail(c, kv.first,
                         "unknown table option '" + key + "': expected .sort, .order" +
                             std::string(kind == "animations" ? " or .atlas" : ""));
                }
                continue;
            }
            for (auto& e : SceneParser::expand(substitute(key, c, kv.first), at(c, kv.first))) {
                if (!validId(e.id)) {
                    fail(c, kv.first, "invalid id '" + e.id + "': expected lower-case letters, digits and _");
                }
                auto& seen = _ids[kind];
                if (!seen.insert(e.id).second) {
                    fail(c, kv.first, "duplicate id '" + e.id + "' among the " + kind);
                }
                Context inner = c;
                inner.captures = e.captures;
                const Where w = at(c, kv.first);
                fn(e.id, kv.second, inner, w);
            }
        }
    }

    /// `.order: [ids or patterns]`: the positions of a whole table, whichever files define its entries.
    void readOrder(const YAML::Node& list, const Context& c, const std::string& kind)
    {
        if (!list.IsSequence()) {
            fail(c, list, "expected .order as a list of ids or id patterns");
        }
        if (_orders.contains(kind)) {
            fail(c, list, "a second .order of the " + kind + ": the table has one order");
        }
        auto& order = _orders[kind];
        order.where = at(c, list);
        for (auto x : list) {
            for (auto& e : SceneParser::expand(text(x, c), at(c, x))) {
                if (!validId(e.id)) {
                    fail(c, x, "invalid id '" + e.id + "' in the order of the " + kind);
                }
                order.ids.push_back({e.id, at(c, x)});
            }
        }
    }

    /// Puts a table in its `.order`: every entry named once, every name an entry.
    template <class T>
    void applyOrder(const std::string& kind, std::vector<T>& table)
    {
        auto it = _orders.find(kind);
        if (it == _orders.end()) {
            return;
        }
        if (_sorted.contains(kind)) {
            throw ContentError(it->second.where, "the " + kind + " have both .sort and .order: expected one");
        }
        std::vector<T> out;
        out.reserve(table.size());
        std::vector<bool> taken(table.size(), false);
        for (auto& [id, where] : it->second.ids) {
            auto i = indexOf(table, id);
            if (i < 0) {
                throw ContentError(where, "the order of the " + kind + " names '" + id + "', which no entry defines");
            }
            if (taken[static_cast<size_t>(i)]) {
                throw ContentError(where, "'" + id + "' is named twice in the order of the " + kind);
            }
            taken[static_cast<size_t>(i)] = true;
            out.push_back(table[static_cast<size_t>(i)]);
        }
        for (size_t i = 0; i < table.size(); ++i) {
            if (!taken[i]) {
                throw ContentError(table[i].where, "'" + table[i].id + "' is missing from the order of the " + kind +
                                                       " (" + it->second.where.text() + ")");
            }
        }
        table = std::move(out);
    }

    Localized localized(const YAML::Node& n, const Context& c, const std::string& what)
    {
        Localized out;
        if (n.IsMap()) {
            for (auto kv : n) {
                auto loc = kv.first.Scalar();
                if (loc == "all") {
                    for (auto& l : _scene.locales) {
                        out[l] = text(kv.second, c);
                    }
                } else if (std::find(_scene.locales.begin(), _scene.locales.end(), loc) == _scene.locales.end()) {
                    fail(c, kv.first,
                         "'" + loc + "' is not a locale of this scene: expected one of the locales or all");
                } else {
                    out[loc] = text(kv.second, c);
                }
            }
        } else {
            fail(c, n, "expected the " + what + " in every locale, as {en: ..., es: ...} or {all: ...}");
        }
        for (auto& l : _scene.locales) {
            if (!out.contains(l)) {
                fail(c, n, "missing " + l + " wording for the " + what);
            }
        }
        return out;
    }

    std::string tagOf(const YAML::Node& entry, const Context& c)
    {
        if (auto t = entry["tag"]) {
            auto tag = text(t, c);
            if (!validId(tag)) {
                fail(c, t, "invalid tag '" + tag + "': expected lower-case letters, digits and _");
            }
            _usedTags.push_back({tag, at(c, t)});
            return tag;
        }
        return {};
    }

    Layer layer(const YAML::Node& n, const Context& c, bool allowCanvas)
    {
        Layer l;
        l.where = at(c, n);
        if (!n.IsMap()) {
            fail(c, n, "expected a layer: {icon: ...}, {svg: ...}, {shape: ...} or {text: ...}");
        }
        int kinds = 0;
        if (auto v = n["icon"]) {
            l.kind = Layer::Kind::Icon, l.source = text(v, c), ++kinds;
        }
        if (auto v = n["svg"]) {
            l.kind = Layer::Kind::Svg, ++kinds;
            l.source = dataFile(text(v, c), c, v);
            if (!fs::exists(l.source)) {
                fail(c, v, "SVG file not found: " + text(v, c));
            }
        }
        if (auto v = n["shape"]) {
            l.kind = Layer::Kind::Shape, l.source = text(v, c), ++kinds;
            static const std::set<std::string> shapes{"rect", "rounded", "circle", "ellipse"};
            if (!shapes.contains(l.source)) {
                fail(c, v, "unknown shape '" + l.source + "': expected rect, rounded, circle or ellipse");
            }
        }
        if (auto v = n["text"]) {
            l.kind = Layer::Kind::Text, ++kinds;
            if (v.IsScalar()) {
                auto id = text(v, c);
                auto i = indexOf(_scene.strings, id);
                if (i < 0) {
                    fail(c, v, "unknown string '" + id + "': expected a string id or {en: ..., es: ...}");
                }
                l.text = _scene.strings[static_cast<size_t>(i)].text;
            } else {
                l.text = localized(v, c, "text");
            }
            l.family = n["font"] ? text(n["font"], c) : "Andika";
            l.fontSize = n["font_size"] ? number(n["font_size"], c) : 32;
            l.bold = n["bold"] ? flag(n["bold"], c) : true;
        }
        if (auto v = n["cast"]) {
            l.kind = Layer::Kind::Cast, l.source = text(v, c), ++kinds;
            auto members = media::castNames();
            if (std::find(members.begin(), members.end(), l.source) == members.end()) {
                std::string names;
                for (auto& m : members) {
                    names += (names.empty() ? "" : ", ") + m;
                }
                fail(c, v, "unknown cast member '" + l.source + "': expected one of " + names);
            }
            l.cast = nlohmann::ordered_json::object();
            for (const char* key :
                 {"motion", "face", "tint", "look", "holds", "wears", "holds_size", "mirrored", "time", "height"}) {
                if (auto p = n[key]) {
                    l.cast[key] = text(p, c);
                }
            }
        }
        if (kinds != 1) {
            fail(c, n, "expected exactly one of icon, svg, shape, text or cast in a layer");
        }
        if (auto v = n["fill"]) {
            l.fill = text(v, c);
            SceneParser::parseColor(l.fill, at(c, v));
        }
        if (auto v = n["stroke"]) {
            l.stroke = text(v, c);
            SceneParser::parseColor(l.stroke, at(c, v));
        }
        if (auto v = n["line"]) {
            l.strokeWidth = number(v, c);
        }
        if (auto v = n["radius"]) {
            l.radius = number(v, c);
        }
        if (auto v = n["at"]) {
            std::tie(l.x, l.y) = pair(v, c);
            l.x = l.x, l.y = l.y;
            l.width = -1;  // marks "placed": size given below or the rest of the canvas
            l.placed = true;
        }
        if (auto v = n["box"]) {
            std::tie(l.width, l.height) = pair(v, c);
        } else if (l.width < 0) {
            l.width = 0;
        }
        (void)allowCanvas;
        return l;
    }

    static constexpr const char* kPictureKeys[] = {"icon", "svg", "shape", "text", "cast"};

    void readAnimation(const std::string& id, const YAML::Node& n, const Context& c, const Where& w)
    {
        AnimationEntry a;
        a.id = id, a.where = w;
        if (!n.IsMap()) {
            fail(c, n, "expected a picture: {icon: ..., size: ...}, {layers: [...]} or {frames: [...]}");
        }
        if (auto alias = n["alias"]) {  // the same picture under a second id: it shares the region
            checkKeys(n, c, {"alias", "tag"}, "an alias");
            auto other = text(alias, c);
            auto i = indexOf(_scene.animations, other);
            if (i < 0) {
                fail(c, alias, "unknown picture '" + other + "' to alias: expected a picture defined above");
            }
            a = _scene.animations[static_cast<size_t>(i)];
            a.id = id, a.where = w, a.tag = tagOf(n, c);
            _scene.animations.push_back(std::move(a));
            return;
        }
        checkKeys(n, c, {"icon",  "svg",       "shape", "text", "cast",     "fill", "stroke", "line",   "radius",
                         "font",  "font_size", "bold",  "at",   "box",      "size", "on",     "layers", "frames",
                         "pivot", "speed",     "atlas", "tag",  "motion",   "face", "height", "holds",  "holds_size",
                         "wears", "tint",      "fps",   "look", "mirrored", "rise", "time"},
                  "a picture");
        a.tag = tagOf(n, c);
        a.atlas = n["atlas"] ? text(n["atlas"], c) : _defaultAtlas;
        if (auto s = n["size"]) {
            auto [w2, h2] = pair(s, c);
            a.width = static_cast<int>(w2), a.height = static_cast<int>(h2);
            if (a.width <= 0 || a.height <= 0 || a.width > 2048 || a.height > 2048) {
                fail(c, s, "expected a size from 1 to 2048");
            }
        }
        std::vector<Layer> base;
        if (auto on = n["on"]) {
            auto other = text(on, c);
            auto i = indexOf(_scene.animations, other);
            if (i < 0) {
                fail(c, on, "unknown picture '" + other + "' under 'on': expected a picture defined above");
            }
            auto& o = _scene.animations[static_cast<size_t>(i)];
            if (o.frames.empty()) {
                fail(c, on, "picture '" + other + "' has no layers to stand on");
            }
            base = o.frames.front().layers;
            if (a.width == 0) {
                a.width = o.width, a.height = o.height;
            }
        }
        auto single = [&](const YAML::Node& node) {
            return std::any_of(std::begin(kPictureKeys), std::end(kPictureKeys),
                               [&](const char* k) { return static_cast<bool>(node[k]); });
        };
        auto frameOf = [&](const YAML::Node& node) {
            Frame f;
            f.layers = base;
            if (auto ls = node["layers"]) {
                for (auto l : ls) {
                    f.layers.push_back(layer(l, c, true));
                }
            } else if (single(node)) {
                f.layers.push_back(layer(node, c, true));
            } else {
                fail(c, node, "expected a layer (icon, svg, shape, text or cast) or layers: [...]");
            }
            return f;
        };
        if (auto cast = n["cast"]) {
            a.castRequest = nlohmann::ordered_json::object();
            for (auto kv : n) {
                auto key = kv.first.Scalar();
                if (key == "tag" || key == "atlas" || key == "pivot" || key == "speed") {
                    continue;
                }
                a.castRequest[key] = toJson(kv.second, c);
            }
        } else if (auto fr = n["frames"]) {
            if (!fr.IsSequence() || fr.size() == 0) {
                fail(c, fr, "expected a list of frames");
            }
            for (auto f : fr) {
                a.frames.push_back(frameOf(f));
            }
        } else {
            a.frames.push_back(frameOf(n));
        }
        for (auto& f : a.frames) {
            for (auto& l : f.layers) {
                if (l.kind == Layer::Kind::Text) {
                    std::set<std::string> distinct;
                    for (auto& [loc, t] : l.text) {
                        distinct.insert(t);
                    }
                    a.localized = a.localized || distinct.size() > 1;
                }
            }
        }
        if (a.width == 0 && a.castRequest.is_null()) {
            bool svgOnly = a.frames.size() == 1 && a.frames[0].layers.size() == 1 &&
                           a.frames[0].layers[0].kind == Layer::Kind::Svg;
            if (!svgOnly) {
                fail(c, n, "picture '" + id + "' needs a size: size: N or size: [width, height]");
            }
        }
        if (auto p = n["pivot"]) {
            a.pivotSet = true;
            if (p.IsScalar() && text(p, c) == "center") {
                a.pivotSet = false;
            } else if (p.IsScalar() && text(p, c) == "top_left") {
                a.pivotX = a.pivotY = 0;
            } else if (p.IsScalar() && text(p, c) == "bottom") {
                a.pivotX = a.width / 2, a.pivotY = a.height;
            } else {
                auto [px, py] = pair(p, c);
                a.pivotX = static_cast<int>(px), a.pivotY = static_cast<int>(py);
            }
        }
        if (auto s = n["speed"]) {
            a.speed = static_cast<float>(number(s, c));
        }
        _scene.animations.push_back(std::move(a));
    }

    NodeSpec node(const YAML::Node& n, const Context& parent);

    void readTables(const YAML::Node& doc, const Context& c)
    {
        entries(doc["strings"], c, "strings",
                [&](const std::string& id, const YAML::Node& n, const Context& cc, const Where& w) {
                    StringEntry s;
                    s.id = id, s.where = w;
                    s.text = localized(n, cc, "string '" + id + "'");
                    _scene.strings.push_back(std::move(s));
                });
        if (auto t = doc["tags"]) {
            if (!t.IsSequence()) {
                fail(c, t, "expected a list of tags");
            }
            _tagsListed = true;
            for (auto x : t) {
                for (auto& e : SceneParser::expand(text(x, c), at(c, x))) {
                    if (!validId(e.id)) {
                        fail(c, x, "invalid tag '" + e.id + "': expected lower-case letters, digits and _");
                    }
                    if (std::find(_scene.tags.begin(), _scene.tags.end(), e.id) != _scene.tags.end()) {
                        fail(c, x, "duplicate tag '" + e.id + "'");
                    }
                    _scene.tags.push_back(e.id);
                }
            }
        }
        entries(doc["atlases"], c, "atlases", [&](auto& id, const YAML::Node& n, const Context& cc, const Where& w) {
            AtlasEntry a;
            a.id = id, a.where = w;
            if (!n.IsNull()) {
                checkKeys(n, cc, {"tag", "locale", "page", "mask"}, "an atlas");
                a.tag = tagOf(n, cc);
                if (n["locale"]) {
                    a.perLocale = flag(n["locale"], cc);
                }
                if (n["page"]) {
                    a.maxPage = integer(n["page"], cc);
                    if (a.maxPage < 64 || a.maxPage > 4096) {
                        fail(cc, n["page"], "expected a page size from 64 to 4096");
                    }
                }
                if (auto m = n["mask"]) {
                    if (m.IsScalar() && (m.Scalar() == "false" || m.Scalar() == "no")) {
                        a.masks = false;
                    } else {
                        a.maskShift = integer(m, cc);
                        if (a.maskShift < 0 || a.maskShift > 6) {
                            fail(cc, m, "expected a mask shift from 0 to 6, or false");
                        }
                    }
                }
            }
            _scene.atlases.push_back(a);
        });
        entries(doc["animations"], c, "animations",
                [&](auto& id, auto& n, auto& cc, auto& w) { readAnimation(id, n, cc, w); });
        entries(doc["sequences"], c, "sequences", [&](auto& id, const YAML::Node& n, const Context& cc, auto& w) {
            SequenceEntry s;
            s.id = id, s.where = w;
            checkKeys(n, cc, {"tag", "states", "speed"}, "a sequence");
            s.tag = tagOf(n, cc);
            if (n["speed"]) {
                s.speed = static_cast<float>(number(n["speed"], cc));
            }
            auto states = n["states"];
            if (!states || !states.IsMap() || states.size() == 0) {
                fail(cc, n, "expected states: {name: [animation, ...], ...}");
            }
            for (auto kv : states) {
                SequenceEntry::State st;
                st.name = text(kv.first, cc), st.where = at(cc, kv.first);
                if (!validId(st.name)) {
                    fail(cc, kv.first,
                         "invalid state name '" + st.name + "': expected lower-case letters, digits and _");
                }
                if (kv.second.IsSequence()) {
                    for (auto x : kv.second) {
                        st.animations.push_back(text(x, cc));
                    }
                } else if (kv.second.IsMap()) {
                    checkKeys(kv.second, cc, {"repeat", "lasts"}, "a state that lasts as long as a sound");
                    if (!kv.second["repeat"] || !kv.second["lasts"]) {
                        fail(cc, kv.second, "expected {repeat: animation, lasts: sound}");
                    }
                    st.repeat = text(kv.second["repeat"], cc), st.lasts = text(kv.second["lasts"], cc);
                } else {
                    st.animations.push_back(text(kv.second, cc));
                }
                s.states.push_back(std::move(st));
            }
            _scene.sequences.push_back(std::move(s));
        });
        entries(doc["fonts"], c, "fonts", [&](auto& id, const YAML::Node& n, const Context& cc, auto& w) {
            FontEntry f;
            f.id = id, f.where = w;
            checkKeys(n, cc, {"tag", "family", "size", "bold", "file", "chars"}, "a font");
            f.tag = tagOf(n, cc);
            f.family = n["family"] ? text(n["family"], cc) : "Andika";
            f.size = n["size"] ? number(n["size"], cc) : 20;
            f.bold = n["bold"] ? flag(n["bold"], cc) : false;
            f.file = n["file"] ? text(n["file"], cc) : "";
            if (auto ch = n["chars"]) {
                if (!ch.IsSequence() || ch.size() != 2) {
                    fail(cc, ch, "expected chars: [first, last] as character codes");
                }
                f.firstChar = static_cast<unsigned>(integer(ch[0], cc));
                f.lastChar = static_cast<unsigned>(integer(ch[1], cc));
                if (f.firstChar > f.lastChar || f.lastChar > 0xFFFF) {
                    fail(cc, ch, "expected first <= last <= 65535");
                }
            }
            _scene.fonts.push_back(std::move(f));
        });
        entries(doc["videos"], c, "videos", [&](auto& id, const YAML::Node& n, const Context& cc, auto& w) {
            VideoEntry v;
            v.id = id, v.where = w;
            v.tag = tagOf(n, cc);
            if (n["texture"]) {
                v.texture = flag(n["texture"], cc);
            }
            v.request = withoutEmptySlots(toJson(n, cc));
            _scene.videos.push_back(std::move(v));
        });
        entries(doc["audios"], c, "audios", [&](auto& id, const YAML::Node& n, const Context& cc, auto& w) {
            AudioEntry a;
            a.id = id, a.where = w;
            if (!n.IsMap()) {
                fail(cc, n, "expected a sound: {en: ..., es: ..., speaker: ...}, {effect: ...} or {music: ...}");
            }
            if (auto alias = n["alias"]) {
                checkKeys(n, cc, {"alias", "tag"}, "an alias");
                auto other = text(alias, cc);
                auto i = indexOf(_scene.audios, other);
                if (i < 0) {
                    fail(cc, alias, "unknown sound '" + other + "' to alias: expected a sound defined above");
                }
                a = _scene.audios[static_cast<size_t>(i)];
                a.id = id, a.where = w, a.tag = tagOf(n, cc);
                _scene.audios.push_back(std::move(a));
                return;
            }
            a.tag = tagOf(n, cc);
            if (n["effect"]) {
                a.type = AudioEntry::Type::Effect;
            } else if (n["music"]) {
                a.type = AudioEntry::Type::Music;
                a.streaming = n["streaming"] ? flag(n["streaming"], cc) : false;
            } else {
                a.type = AudioEntry::Type::Voice;
                Localized words;
                for (auto& l : _scene.locales) {
                    if (!n[l]) {
                        fail(cc, n, "missing " + l + " wording for the line '" + id + "'");
                    }
                }
                if (!n["speaker"]) {
                    fail(cc, n, "the line '" + id + "' needs a speaker");
                }
            }
            if (n["within"]) {
                a.within = number(n["within"], cc);
            }
            a.request = toJson(n, cc);
            _scene.audios.push_back(std::move(a));
        });
        entries(doc["files"], c, "files", [&](auto& id, const YAML::Node& n, const Context& cc, auto& w) {
            FileEntry f;
            f.id = id, f.where = w;
            f.tag = n.IsMap() ? tagOf(n, cc) : "";
            auto resolve = [&](const YAML::Node& v) {
                auto rel = text(v, cc);
                auto p = dataFile(rel, cc, v);
                if (!fs::exists(p)) {
                    fail(cc, v, "file not found: " + rel);
                }
                return p;
            };
            if (n.IsScalar()) {
                for (auto& l : _scene.locales) {
                    f.sources[l] = resolve(n);
                }
            } else if (n["file"]) {
                for (auto& l : _scene.locales) {
                    f.sources[l] = resolve(n["file"]);
                }
            } else if (n["pdf"]) {
                f.request = toJson(n, cc);
            } else if (auto raw = n["raw"]) {
                auto before = _scene.animations.size();
                readAnimation(id, raw, cc, w);
                f.raw.push_back(std::move(_scene.animations.back()));
                _scene.animations.resize(before);
            } else {
                for (auto& l : _scene.locales) {
                    if (!n[l]) {
                        fail(cc, n, "missing " + l + " file for '" + id + "': expected file:, raw:, pdf: or en:/es:");
                    }
                    f.sources[l] = resolve(n[l]);
                }
            }
            _scene.files.push_back(std::move(f));
        });
        auto trees = [&](const char* key, std::vector<TreeEntry>& table) {
            entries(doc[key], c, key, [&](auto& id, const YAML::Node& n, const Context& cc, auto& w) {
                TreeEntry t;
                t.id = id, t.where = w;
                t.root = node(n, cc);
                if (!t.root.typed) {
                    std::function<void(NodeSpec&)> plain = [&](NodeSpec& s) {
                        s.typed = false;
                        for (auto& ch : s.children) {
                            plain(ch);
                        }
                    };
                    plain(t.root);
                }
                t.root.id = t.root.id.empty() ? id : t.root.id;
                t.tag = t.root.tag;
                table.push_back(std::move(t));
            });
        };
        trees("references", _scene.references);
        trees("layouts", _scene.layouts);
    }

    /// A shared source gives every clip slots that its includers may fill or leave empty: a prop
    /// of `icon: ""` is no prop, an actor of `cast: ""` is no actor, a cue of `at: ""` is no cue,
    /// and a cue's key of "" (a place, a glide's seconds) is not given. Dropped here, so that a
    /// clip that leaves them empty renders and caches as one written without the slots.
    static nlohmann::ordered_json withoutEmptySlots(nlohmann::ordered_json entry)
    {
        const auto drop = [](nlohmann::ordered_json& list, const char* key) {
            if (!list.is_array()) {
                return;
            }
            for (auto it = list.begin(); it != list.end();) {
                if (it->is_object() && it->contains(key) && (*it)[key] == "") {
                    it = list.erase(it);
                } else {
                    ++it;
                }
            }
        };
        if (entry.contains("props")) {
            drop(entry["props"], "icon");
        }
        if (entry.contains("actors")) {
            drop(entry["actors"], "cast");
            for (auto& actor : entry["actors"]) {
                if (!actor.is_object() || !actor.contains("cues")) {
                    continue;
                }
                auto& cues = actor["cues"];
                drop(cues, "at");
                for (auto& cue : cues) {
                    if (!cue.is_object()) {
                        continue;
                    }
                    for (auto it = cue.begin(); it != cue.end();) {
                        it = *it == "" ? cue.erase(it) : std::next(it);
                    }
                }
            }
        }
        return entry;
    }

    nlohmann::ordered_json toJson(const YAML::Node& n, const Context& c)
    {
        if (n.IsMap()) {  // ordered: sections, tracks and lines keep the order written
            auto o = nlohmann::ordered_json::object();
            for (auto kv : n) {
                o[kv.first.Scalar()] = toJson(kv.second, c);
            }
            return o;
        }
        if (n.IsSequence()) {
            auto a = nlohmann::ordered_json::array();
            for (auto x : n) {
                a.push_back(toJson(x, c));
            }
            return a;
        }
        if (n.IsNull()) {
            return nullptr;
        }
        return text(n, c);
    }

    fs::path _root;
    fs::path _shownRoot;  // the data's root from the working folder, as the sources' names are shown
    Scene& _scene;
    std::vector<fs::path> _stack;
    std::map<std::string, std::set<std::string>> _ids;
    std::set<std::string> _sorted;
    struct Order {
        Where where;
        std::vector<std::pair<std::string, Where>> ids;
    };
    std::map<std::string, Order> _orders;  // by table
    std::string _defaultAtlas;
    bool _tagsListed = false;
    struct UsedTag {
        std::string tag;
        Where where;
    };
    std::vector<UsedTag> _usedTags;
    struct Pending {
        std::string kind, id;
        Where where;
    };
    std::vector<Pending> _refs;  // ids named by nodes, checked once every table is known
};

NodeSpec Reader::node(const YAML::Node& n, const Context& c)
{
    NodeSpec s;
    s.where = at(c, n);
    if (!n.IsMap()) {
        fail(c, n, "expected a node: {group: id, ...}, {image: id}, {button: id}, {label: id}, ...");
    }
    static const std::pair<const char*, NodeSpec::Kind> kinds[] = {
        {"group", NodeSpec::Kind::Group}, {"ref", NodeSpec::Kind::Reference},     {"frame", NodeSpec::Kind::Frame},
        {"image", NodeSpec::Kind::Image}, {"sequence", NodeSpec::Kind::Sequence}, {"button", NodeSpec::Kind::Button},
        {"label", NodeSpec::Kind::Label},
    };
    int found = 0;
    for (auto& [key, kind] : kinds) {
        if (auto v = n[key]) {
            s.kind = kind, s.id = text(v, c), ++found;
        }
    }
    if (found != 1) {
        fail(c, n, "expected exactly one of group, ref, frame, image, sequence, button or label in a node");
    }
    if (!validId(s.id)) {
        fail(c, n, "invalid node id '" + s.id + "': expected lower-case letters, digits and _");
    }
    for (auto kv : n) {
        auto key = kv.first.Scalar();
        auto& v = kv.second;
        auto W = at(c, kv.first);
        if (key == "group" || key == "ref" || key == "frame" || key == "image" || key == "sequence" ||
            key == "button" || key == "label") {
            continue;
        } else if (key == "x") {
            s.x = integer(v, c);
        } else if (key == "y") {
            s.y = integer(v, c);
        } else if (key == "at") {
            auto [x, y] = pair(v, c);
            s.x = static_cast<int>(x), s.y = static_cast<int>(y);
        } else if (key == "rotation") {
            s.rotation = integer(v, c);
        } else if (key == "scale") {
            auto [x, y] = pair(v, c);
            s.scaleX = static_cast<float>(x), s.scaleY = static_cast<float>(y);
        } else if (key == "alpha") {
            s.alpha = static_cast<float>(number(v, c));
        } else if (key == "visible") {
            s.visible = flag(v, c);
        } else if (key == "touchable") {
            s.touchable = flag(v, c);
        } else if (key == "tag") {
            s.tag = text(v, c);
            _usedTags.push_back({s.tag, W});
        } else if (key == "class") {
            s.appClass = text(v, c);
            static const std::regex form(R"(^[a-z][a-z0-9_]*(\.[a-z][a-z0-9_]*)*::[A-Za-z][A-Za-z0-9_]*$)");
            if (!std::regex_match(s.appClass, form)) {
                fail(c, v, "expected an application class as package::Class");
            }
        } else if (key == "align" && s.kind != NodeSpec::Kind::Group && s.kind != NodeSpec::Kind::Reference) {
            s.align = SceneParser::parseAlign(text(v, c), W);
        } else if (key == "color") {
            s.color = SceneParser::parseColor(text(v, c), W);
        } else if (key == "smooth") {
            s.smoothing = flag(v, c);
        } else if ((key == "show" && (s.kind == NodeSpec::Kind::Image || s.kind == NodeSpec::Kind::Sequence)) ||
                   (key == "to" && s.kind == NodeSpec::Kind::Reference)) {
            s.show = text(v, c);
        } else if (s.kind == NodeSpec::Kind::Button &&
                   (key == "icon" || key == "selected_icon" || key == "pressed" || key == "pressed_selected" ||
                    key == "disabled" || key == "disabled_selected")) {
            static const char* names[] = {"icon",     "selected_icon",    "pressed", "pressed_selected",
                                          "disabled", "disabled_selected"};
            for (int i = 0; i < 6; ++i) {
                if (key == names[i]) {
                    s.icons[i] = text(v, c);
                }
            }
        } else if (s.kind == NodeSpec::Kind::Button && key == "enabled") {
            s.enabled = flag(v, c);
        } else if (s.kind == NodeSpec::Kind::Button && key == "selected") {
            s.selected = flag(v, c);
        } else if (s.kind == NodeSpec::Kind::Button && key == "click") {
            auto m = text(v, c);
            if (m != "release" && m != "press") {
                fail(c, v, "expected click: release or press");
            }
            s.clickMode = m == "press" ? 1 : 0;
        } else if (s.kind == NodeSpec::Kind::Button && key == "sound") {
            s.sound = text(v, c);
        } else if (s.kind == NodeSpec::Kind::Button && key == "size") {
            auto [w, h] = pair(v, c);
            s.width = static_cast<int>(w), s.height = static_cast<int>(h);
        } else if (s.kind == NodeSpec::Kind::Label && key == "text") {
            s.text = text(v, c);
        } else if (s.kind == NodeSpec::Kind::Label && key == "font") {
            s.font = text(v, c);
        } else if (s.kind == NodeSpec::Kind::Label && key == "text_align") {
            s.textAlign = SceneParser::parseAlign(text(v, c), W);
            if (s.textAlign & ~7) {
                fail(c, v, "expected a horizontal alignment: left, center or right");
            }
        } else if (s.kind == NodeSpec::Kind::Label && key == "kerning") {
            s.kerning = integer(v, c);
        } else if (s.kind == NodeSpec::Kind::Label && key == "leading") {
            s.leading = integer(v, c);
        } else if (s.kind == NodeSpec::Kind::Label && key == "width") {
            s.maxLineWidth = integer(v, c);
        } else if (s.kind == NodeSpec::Kind::Label && key == "lines") {
            s.lines = integer(v, c);
        } else if (s.kind == NodeSpec::Kind::Group && key == "children") {
            if (!v.IsSequence()) {
                fail(c, v, "expected a list of child nodes");
            }
            for (auto child : v) {
                s.children.push_back(node(child, c));
            }
        } else if (s.kind == NodeSpec::Kind::Group && key == "typed") {
            s.typed = flag(v, c);
        } else {
            fail(c, kv.first, "unknown key '" + key + "' for this node");
        }
    }
    if (s.kind == NodeSpec::Kind::Label) {
        s.touchable = n["touchable"] ? s.touchable : false;
        if (s.align == 0) {
            s.align = 17;
        }
    }
    if ((s.kind == NodeSpec::Kind::Image || s.kind == NodeSpec::Kind::Sequence) && s.show.empty()) {
        s.show = s.id;
    }
    if (s.kind == NodeSpec::Kind::Reference && s.show.empty()) {
        fail(c, n, "a ref node needs to: the reference it stands for");
    }
    auto want = [&](const char* kind, const std::string& id) {
        if (!id.empty()) {
            _refs.push_back({kind, id, s.where});
        }
    };
    if (s.kind == NodeSpec::Kind::Image || s.kind == NodeSpec::Kind::Sequence) {
        want(s.kind == NodeSpec::Kind::Image ? "animation" : "sequence", s.show);
    }
    if (s.kind == NodeSpec::Kind::Reference) {
        want("reference", s.show);
    }
    for (auto& icon : s.icons) {
        want("animation", icon);
    }
    want("audio", s.sound);
    want("string", s.text);
    want("font", s.font);
    return s;
}

void Reader::finish()
{
    auto sortTable = [&](const char* kind, auto& table) {
        if (_sorted.contains(kind)) {
            std::stable_sort(table.begin(), table.end(), [](auto& a, auto& b) { return a.id < b.id; });
        }
    };
    applyOrder("strings", _scene.strings);
    applyOrder("atlases", _scene.atlases);
    applyOrder("animations", _scene.animations);
    applyOrder("sequences", _scene.sequences);
    applyOrder("fonts", _scene.fonts);
    applyOrder("videos", _scene.videos);
    applyOrder("audios", _scene.audios);
    applyOrder("files", _scene.files);
    applyOrder("references", _scene.references);
    applyOrder("layouts", _scene.layouts);
    sortTable("strings", _scene.strings);
    sortTable("atlases", _scene.atlases);
    sortTable("animations", _scene.animations);
    sortTable("sequences", _scene.sequences);
    sortTable("fonts", _scene.fonts);
    sortTable("videos", _scene.videos);
    sortTable("audios", _scene.audios);
    sortTable("files", _scene.files);
    sortTable("references", _scene.references);
    sortTable("layouts", _scene.layouts);

    // Pictures go into the one atlas when the scene names none.
    bool implicitAtlas = false;
    for (auto& a : _scene.animations) {
        if (a.atlas.empty()) {
            if (!_scene.atlases.empty()) {
                a.atlas = _scene.atlases[0].id;  // the first atlas holds the pictures that name none
            } else {
                implicitAtlas = true;
                a.atlas = "atlas";
            }
        }
    }
    if (implicitAtlas) {
        AtlasEntry atlas;
        atlas.id = "atlas";
        atlas.where = Where{_scene.sourceFile};
        for (auto& a : _scene.animations) {
            atlas.perLocale = atlas.perLocale || a.localized;
        }
        _scene.atlases.push_back(atlas);
    }
    for (auto& a : _scene.animations) {
        auto i = indexOf(_scene.atlases, a.atlas);
        if (i < 0) {
            throw ContentError(a.where, "unknown atlas '" + a.atlas + "' for picture '" + a.id + "'");
        }
        if (a.localized && !_scene.atlases[static_cast<size_t>(i)].perLocale) {
            throw ContentError(a.where, "picture '" + a.id + "' has words that differ by locale, but atlas '" +
                                            a.atlas + "' is not per locale: expected locale: true on the atlas");
        }
    }
    // A film's line may say a voice line of the scene (`say: vo_intro`): it takes that line's
    // wording, speaker and recording, so that its mouth follows the very sound the program plays.
    for (auto& v : _scene.videos) {
        if (!v.request.contains("lines") || !v.request["lines"].is_array()) {
            continue;
        }
        for (auto& line : v.request["lines"]) {
            if (!line.is_object() || !line.contains("say")) {
                continue;
            }
            auto said = line["say"].is_string() ? line["say"].get<std::string>() : "";
            auto i = indexOf(_scene.audios, said);
            if (i < 0 || _scene.audios[static_cast<size_t>(i)].type != AudioEntry::Type::Voice) {
                throw ContentError(
                    v.where, "video '" + v.id + "' says '" + said + "': expected the id of a voice line of this scene");
            }
            auto& voice = _scene.audios[static_cast<size_t>(i)].request;
            for (auto& l : _scene.locales) {
                line[l] = voice[l];
            }
            if (!line.contains("speaker")) {
                line["speaker"] = voice["speaker"];
            }
            line["id"] = said;
            line.erase("say");
        }
    }
    for (auto& s : _scene.sequences) {
        for (auto& st : s.states) {
            if (!st.repeat.empty()) {
                if (indexOf(_scene.animations, st.repeat) < 0) {
                    throw ContentError(st.where, "unknown animation '" + st.repeat + "' in state '" + st.name +
                                                     "' of sequence '" + s.id + "'");
                }
                if (indexOf(_scene.audios, st.lasts) < 0) {
                    throw ContentError(st.where, "unknown sound '" + st.lasts + "' for state '" + st.name +
                                                     "' of sequence '" + s.id + "' to last: expected a sound id");
                }
            }
            for (auto& an : st.animations) {
                if (indexOf(_scene.animations, an) < 0) {
                    throw ContentError(st.where, "unknown animation '" + an + "' in state '" + st.name +
                                                     "' of sequence '" + s.id + "'");
                }
            }
        }
    }
    for (auto& p : _refs) {
        int i = -1;
        if (p.kind == "animation") {
            i = indexOf(_scene.animations, p.id);
        } else if (p.kind == "sequence") {
            i = indexOf(_scene.sequences, p.id);
        } else if (p.kind == "reference") {
            i = indexOf(_scene.references, p.id);
        } else if (p.kind == "audio") {
            i = indexOf(_scene.audios, p.id);
        } else if (p.kind == "string") {
            i = indexOf(_scene.strings, p.id);
        } else if (p.kind == "font") {
            i = indexOf(_scene.fonts, p.id);
        }
        if (i < 0) {
            throw ContentError(p.where,
                               "unknown " + p.kind + " '" + p.id + "': expected an id of the " + p.kind + "s table");
        }
    }
    // Tags: a listed table is complete; without one, tags are collected in order of first use.
    for (auto& t : _usedTags) {
        if (std::find(_scene.tags.begin(), _scene.tags.end(), t.tag) == _scene.tags.end()) {
            if (_tagsListed) {
                throw ContentError(t.where, "unknown tag '" + t.tag + "': expected one of the tags list");
            }
            _scene.tags.push_back(t.tag);
        }
    }
    for (auto& f : _scene.fonts) {
        if (f.file.empty()) {
            f.file = _scene.name + "_" + f.id + ".fnt";
        }
    }
}

}  // namespace

Scene SceneParser::parse(const fs::path& dataRoot, const fs::path& file)
{
    Scene scene;
    scene.sourceFile = fs::relative(file, fs::current_path()).string();
    auto rel = fs::relative(file, dataRoot);
    scene.folder = rel.parent_path().generic_string();
    scene.sourceRoot = (fs::absolute(dataRoot).lexically_normal().parent_path() / "src").string();
    scene.name = file.stem().string();
    static const std::regex unit("^(unit[0-9]+)(/.*)?$");
    std::smatch m;
    if (std::regex_match(scene.folder, m, unit)) {
        scene.unit = m[1];
    }
    Reader reader(dataRoot, scene);
    reader.readFile(file, {}, true);
    reader.finish();
    return scene;
}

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
            out.push_back(std::string(digits.size() < width ? width - digits.size() : 0, '0') + digits);
        }
    }
    return out;
}

}  // namespace

std::vector<SceneParser::Expansion> SceneParser::expand(const std::string& pattern, const Where& where)
{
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
            alts.push_back(cur);
            alts = expandRanges(alts, pattern, where);
            std::vector<Expansion> next;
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

int SceneParser::parseAlign(const std::string& text, const Where& where)
{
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
        if (used == text.size() && v >= 0 && v <= 255) {
            return v;
        }
    } catch (const std::exception&) {
    }
    throw ContentError(where, "unknown alignment '" + text +
                                  "': expected center, top_left, top, top_right, middle_left, middle_right, "
                                  "bottom_left, bottom, bottom_right, left, right or a number");
}

std::uint32_t SceneParser::parseColor(const std::string& text, const Where& where)
{
    static const std::regex form("^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$");
    if (!std::regex_match(text, form)) {
        throw ContentError(where, "expected a colour as #rrggbb or #rrggbbaa, found '" + text + "'");
    }
    auto v = static_cast<std::uint32_t>(std::stoul(text.substr(1, 6), nullptr, 16));
    return v;
}

}  // namespace content
