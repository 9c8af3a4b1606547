/*
 * Reads a scene's YAML source and the files it includes into a single Scene. The path supplies the
 * folder, name and unit; then one Reader goes through the files depth first, each adding to the
 * same tables. Names that point across tables are only gathered on the way, and are resolved once
 * the last file is in, followed by the check of the activity buttons. A failed check throws, so
 * parse never returns a partly read scene.
 */
#include "SceneParser.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <regex>

#include "DataFiles.h"
#include "IdPattern.h"
#include "MediaEntryReader.h"
#include "NodeReader.h"
#include "PictureReader.h"
#include "SceneLinks.h"
#include "TableEntries.h"

namespace content {

namespace fs = std::filesystem;

namespace {

/// Everything of one scene being read, across its includes.
class Reader {
public:
    Reader(fs::path root, Scene& scene)
        : _files(std::move(root)),
          _scene(scene),
          _pictures(_scene, _files, _tables, _links),
          _media(_scene, _files, _links, _pictures),
          _nodes(_links)
    {
    }

    // Calls itself for each include, so included entries reach the scene before those of the file
    // that includes them. top is true only for the scene's own file. params arrives by value
    // because the file adds its own defaults to it.
    void readFile(const fs::path& file, std::map<std::string, std::string> params, bool top)
    {
        auto canonical = fs::weakly_canonical(file);
        // Only files still open are compared, by canonical path so that two spellings of one file
        // match. A including B twice, perhaps with other params, passes this test; A including B
        // including A is refused.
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
        SourceContext c{shown, std::move(params), {}};
        // An empty file still counts among the inputs, but has no keys to check and adds nothing.
        // This exit must pop the stack as the one at the end does, or a second include of the file
        // would look like a cycle.
        if (doc.IsNull()) {
            _stack.pop_back();
            return;
        }
        c.checkKeys(
            doc,
            {"scene", "base", "locales", "params", "include", "register", "strings", "tags", "atlases", "animations",
             "sequences", "fonts", "videos", "audios", "files", "references", "layouts", "activities"},
            "a scene source");
        // Defaults go into the context before the other keys are read through it, so they hold for
        // the rest of the file and for its includes.
        if (auto p = doc["params"]) {
            if (!p.IsMap()) {
                c.fail(p, "expected a map of parameters");
            }
            for (auto kv : p) {
                if (!c.params.contains(kv.first.Scalar())) {  // the includer's values win
                    c.params[kv.first.Scalar()] = c.text(kv.second);
                }
            }
        }
        if (auto s = doc["scene"]) {
            // Includes are read later into the same scene, so a class named there would replace
            // this one.
            if (!top) {
                c.fail(s, "'scene' belongs to the top file, not to an included one");
            }
            auto name = c.text(s);
            if (!SourceContext::isClassName(name)) {
                c.fail(s, "expected the bindings class as package::Class, such as kidora.menu::MenuData");
            }
            _scene.bindings = name;
        }
        if (auto b = doc["base"]) {
            if (!top) {
                c.fail(b, "'base' belongs to the top file, not to an included one");
            }
            auto name = c.text(b);
            if (!SourceContext::isClassName(name)) {
                c.fail(b, "expected the base class as package::Class, derived from SceneData with its constructor");
            }
            _scene.base = name;
        }
        if (auto l = doc["locales"]) {
            if (!top) {
                c.fail(l, "'locales' belongs to the top file");
            }
            // The list replaces what the scene held, and has to be settled before the includes and
            // tables below, whose strings are read against it.
            _scene.locales.clear();
            for (auto x : l) {
                _scene.locales.push_back(c.text(x));
            }
            if (_scene.locales.empty() || _scene.locales.size() > 255) {
                c.fail(l, "expected 1 to 255 locales");
            }
        }
        if (auto inc = doc["include"]) {
            if (!inc.IsSequence()) {
                c.fail(inc, "expected a list of files to include");
            }
            for (auto item : inc) {
                // Each include starts from a fresh copy of this file's params, so what one item
                // sets does not reach the next. With {unit: 2, n: 1} here and {n: 3} on the item,
                // the included file gets {unit: 2, n: 3}.
                std::map<std::string, std::string> passed = c.params;
                std::string rel;
                if (item.IsMap()) {
                    c.checkKeys(item, {"file", "params"}, "an include");
                    rel = c.text(item["file"]);
                    for (auto kv : item["params"]) {
                        passed[kv.first.Scalar()] = c.text(kv.second);
                    }
                } else {
                    rel = c.text(item);
                }
                auto target = _files.included(file, rel, c, item);
                if (!fs::exists(target)) {
                    c.fail(item, "included file not found: " + rel);
                }
                // Runs before this file's own tables are read, so an alias there can copy an entry
                // from the included file.
                readFile(target, passed, false);
            }
        }
        if (auto r = doc["register"]) {
            for (auto x : r) {
                std::string name;
                if (x.IsMap()) {  // {class: the scene's name, from: the shared class it stands on}
                    c.checkKeys(x, {"class", "from"}, "a registered class");
                    name = c.text(x["class"]);
                    auto from = c.text(x["from"]);
                    if (!SourceContext::isClassName(from)) {
                        c.fail(x["from"], "expected the shared class as package::Class");
                    }
                    _scene.registerBases[name] = from;
                } else {
                    name = c.text(x);
                }
                if (!SourceContext::isClassName(name)) {
                    c.fail(x, "expected a registered class as package::Class");
                }
                _scene.registers.push_back(name);
            }
        }
        readTables(doc, c);
        readActivities(doc["activities"], c);
        _stack.pop_back();
    }

    // Call once, after the top file and its includes are read. link completes the tag table, which
    // checkActivities searches, so the buttons must be checked last.
    void finish()
    {
        _tables.arrange(_scene);
        _links.link(_scene);
        checkActivities();
    }

private:
    void readActivities(const YAML::Node& list, const SourceContext& c)
    {
        if (!list) {
            return;
        }
        if (!list.IsSequence()) {
            c.fail(list, "expected the menu's activity buttons in order: [{tag: game, line: vo_mm_button_game}, ...]");
        }
        for (auto x : list) {
            c.checkKeys(x, {"tag", "line"}, "an activity button");
            if (!x["tag"]) {  // The line may be left out: the button then says nothing.
                c.fail(x, "expected an activity button as {tag: game, line: vo_mm_button_game}");
            }
            // Tag and line are stored without a lookup, since the tags and audios they name may
            // come from a file read later.
            _scene.activities.push_back({c.text(x["tag"]), x["line"] ? c.text(x["line"]) : std::string(), c.at(x)});
        }
    }

    /// Every activity button names a tag of the scene, once, and a voice line of its audios or none.
    void checkActivities() const
    {
        auto& all = _scene.activities;
        for (auto a = all.begin(); a != all.end(); ++a) {
            if (std::find(_scene.tags.begin(), _scene.tags.end(), a->tag) == _scene.tags.end()) {
                throw ContentError(a->where, "the activity button's tag '" + a->tag + "' is not a tag of the scene");
            }
            // The search stops before the current button, so it does not match itself and the
            // error lands on the later one: tags game, story, game fail at the third.
            if (std::any_of(all.begin(), a, [&](const ActivityEntry& e) { return e.tag == a->tag; })) {
                throw ContentError(a->where, "a second activity button '" + a->tag + "'");
            }
            if (!a->line.empty() && indexOf(_scene.audios, a->line) < 0) {
                throw ContentError(a->where, "no audio '" + a->line + "' for the activity button '" + a->tag + "'");
            }
        }
    }

    // Hands each table to a callback that turns source entries into scene entries. The callbacks
    // read through cc, the context given with the entry, rather than c. A sequence may name a
    // sound from a table read after it, since link does the lookup.
    void readTables(const YAML::Node& doc, const SourceContext& c)
    {
        _tables.read(doc["strings"], c, "strings",
                     [&](const std::string& id, const YAML::Node& n, const SourceContext& cc, const Where& w) {
                         StringEntry s;
                         s.id = id, s.where = w;
                         s.text = cc.localized(n, _scene.locales, "string '" + id + "'");
                         _scene.strings.push_back(std::move(s));
                     });
        if (auto t = doc["tags"]) {
            if (!t.IsSequence()) {
                c.fail(t, "expected a list of tags");
            }
            // Holds for the whole scene, not just this file: link then refuses unlisted tags
            // wherever they are used. Lists in several files add up, and a tag repeated between
            // them is a duplicate.
            _links.tagsListed();
            for (auto x : t) {
                for (auto& e : IdPattern::expand(c.text(x), c.at(x))) {
                    if (!SourceContext::validId(e.id)) {
                        c.fail(x, "invalid tag '" + e.id + "': expected lower-case letters, digits and _");
                    }
                    if (std::find(_scene.tags.begin(), _scene.tags.end(), e.id) != _scene.tags.end()) {
                        c.fail(x, "duplicate tag '" + e.id + "'");
                    }
                    _scene.tags.push_back(e.id);
                }
            }
        }
        _tables.read(doc["atlases"], c, "atlases",
                     [&](auto& id, const YAML::Node& n, const SourceContext& cc, const Where& w) {
                         AtlasEntry a;
                         a.id = id, a.where = w;
                         // An atlas written as a bare name has a null body and keeps the entry's
                         // defaults.
                         if (!n.IsNull()) {
                             cc.checkKeys(n, {"tag", "locale", "page", "mask"}, "an atlas");
                             a.tag = _links.tagOf(n, cc);
                             if (n["locale"]) {
                                 a.perLocale = cc.flag(n["locale"]);
                             }
                             if (n["page"]) {
                                 a.maxPage = cc.integer(n["page"]);
                                 if (a.maxPage < 64 || a.maxPage > 4096) {
                                     cc.fail(n["page"], "expected a page size from 64 to 4096");
                                 }
                             }
                             if (auto m = n["mask"]) {
                                 // Only the words false and no turn masks off; 0 is a valid shift,
                                 // not a way to disable them.
                                 if (m.IsScalar() && (m.Scalar() == "false" || m.Scalar() == "no")) {
                                     a.masks = false;
                                 } else {
                                     a.maskShift = cc.integer(m);
                                     if (a.maskShift < 0 || a.maskShift > 6) {
                                         cc.fail(m, "expected a mask shift from 0 to 6, or false");
                                     }
                                 }
                             }
                         }
                         _scene.atlases.push_back(a);
                     });
        _tables.read(doc["animations"], c, "animations",
                     [&](auto& id, auto& n, auto& cc, auto& w) { _pictures.read(id, n, cc, w); });
        _tables.read(
            doc["sequences"], c, "sequences", [&](auto& id, const YAML::Node& n, const SourceContext& cc, auto& w) {
                SequenceEntry s;
                s.id = id, s.where = w;
                cc.checkKeys(n, {"tag", "states", "speed"}, "a sequence");
                s.tag = _links.tagOf(n, cc);
                if (n["speed"]) {
                    s.speed = static_cast<float>(cc.number(n["speed"]));
                }
                auto states = n["states"];
                if (!states || !states.IsMap() || states.size() == 0) {
                    cc.fail(n, "expected states: {name: [animation, ...], ...}");
                }
                for (auto kv : states) {
                    SequenceEntry::State st;
                    st.name = cc.text(kv.first), st.where = cc.at(kv.first);
                    if (!SourceContext::validId(st.name)) {
                        cc.fail(kv.first,
                                "invalid state name '" + st.name + "': expected lower-case letters, digits and _");
                    }
                    // A state takes one of three forms: idle: [a, b] lists two animations, wave:
                    // hand is short for a list of one, and talk: {repeat: mouth, lasts: vo_intro}
                    // fills repeat and lasts and leaves the list empty. link tells the last form
                    // by its non-empty repeat.
                    if (kv.second.IsSequence()) {
                        for (auto x : kv.second) {
                            st.animations.push_back(cc.text(x));
                        }
                    } else if (kv.second.IsMap()) {
                        cc.checkKeys(kv.second, {"repeat", "lasts"}, "a state that lasts as long as a sound");
                        if (!kv.second["repeat"] || !kv.second["lasts"]) {
                            cc.fail(kv.second, "expected {repeat: animation, lasts: sound}");
                        }
                        st.repeat = cc.text(kv.second["repeat"]), st.lasts = cc.text(kv.second["lasts"]);
                    } else {
                        st.animations.push_back(cc.text(kv.second));
                    }
                    s.states.push_back(std::move(st));
                }
                _scene.sequences.push_back(std::move(s));
            });
        _tables.read(doc["fonts"], c, "fonts", [&](auto& id, const YAML::Node& n, const SourceContext& cc, auto& w) {
            FontEntry f;
            f.id = id, f.where = w;
            cc.checkKeys(n, {"tag", "family", "size", "bold", "file", "chars"}, "a font");
            f.tag = _links.tagOf(n, cc);
            f.family = n["family"] ? cc.text(n["family"]) : "Andika";
            f.size = n["size"] ? cc.number(n["size"]) : 20;
            f.bold = n["bold"] ? cc.flag(n["bold"]) : false;
            // When left empty here, the name is built by link from the scene's name and the font's
            // id.
            f.file = n["file"] ? cc.text(n["file"]) : "";
            if (auto ch = n["chars"]) {
                if (!ch.IsSequence() || ch.size() != 2) {
                    cc.fail(ch, "expected chars: [first, last] as character codes");
                }
                f.firstChar = static_cast<unsigned>(cc.integer(ch[0]));
                f.lastChar = static_cast<unsigned>(cc.integer(ch[1]));
                // Both ends belong to the range. A negative code turns into a huge unsigned value
                // and is refused by the same test: [-1, 126] gives a first of 4294967295, which is
                // greater than last.
                if (f.firstChar > f.lastChar || f.lastChar > 0xFFFF) {
                    cc.fail(ch, "expected first <= last <= 65535");
                }
            }
            _scene.fonts.push_back(std::move(f));
        });
        _tables.read(doc["videos"], c, "videos",
                     [&](auto& id, auto& n, auto& cc, auto& w) { _media.video(id, n, cc, w); });
        _tables.read(doc["audios"], c, "audios",
                     [&](auto& id, auto& n, auto& cc, auto& w) { _media.audio(id, n, cc, w); });
        _tables.read(doc["files"], c, "files",
                     [&](auto& id, auto& n, auto& cc, auto& w) { _media.file(id, n, cc, w); });
        // References and layouts share one node reader and differ only in the table they fill.
        // link can look up a reference by id, but has no branch for layouts.
        auto trees = [&](const char* key, std::vector<TreeEntry>& table) {
            _tables.read(doc[key], c, key,
                         [&](auto& id, auto& n, auto& cc, auto& w) { table.push_back(_nodes.tree(id, n, cc, w)); });
        };
        trees("references", _scene.references);
        trees("layouts", _scene.layouts);
    }

    // Members are built in the order declared here. _files, _scene, _tables and _links are passed
    // to the constructors of the readers at the bottom, so they must stay above them, and
    // _pictures above _media.
    DataFiles _files;
    Scene& _scene;
    // Canonical paths of the files being read, outermost first.
    std::vector<fs::path> _stack;
    TableEntries _tables;
    SceneLinks _links;
    PictureReader _pictures;
    MediaEntryReader _media;
    NodeReader _nodes;
};

}  // namespace

// Derives the scene's names from its path before reading. With data as dataRoot,
// data/unit3/menu/intro.yaml gives the folder unit3/menu, the name intro, the unit unit3 and a
// source root src beside data.
Scene SceneParser::parse(const fs::path& dataRoot, const fs::path& file)
{
    Scene scene;
    scene.sourceFile = fs::relative(file, fs::current_path()).string();
    auto rel = fs::relative(file, dataRoot);
    scene.folder = rel.parent_path().generic_string();
    scene.sourceRoot = (fs::absolute(dataRoot).lexically_normal().parent_path() / "src").string();
    scene.name = file.stem().string();
    // unit12 and unit12/menu both give unit12; units/menu does not match, and the unit keeps its
    // default. The pattern needs the forward slashes that generic_string gives on every platform.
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

}  // namespace content
