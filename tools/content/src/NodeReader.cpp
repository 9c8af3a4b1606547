/*
 * Turns a scene's YAML node trees into NodeSpec values, refusing malformed input at the place
 * where it stands. tree() reads the root with node(); node() sends each child of a group through
 * nodes(), which calls node() again once for each id, so the two recurse down the tree together.
 * The context passed down carries the parts chosen by an enclosing id pattern. Names of pictures,
 * sounds, strings, fonts and references are not looked up here but handed to the shared links, so
 * a node may name things that are read later.
 */
#include "NodeReader.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <functional>

#include "IdPattern.h"

namespace content {

NodeReader::NodeReader(SceneLinks& links) : _links(links) {}

// Reads the root straight through node(), so its id is not expanded as a pattern, and `step` or
// `count_pitch` on a root ends as an unknown key.
TreeEntry NodeReader::tree(const std::string& id, const YAML::Node& n, const SourceContext& c, const Where& w)
{
    TreeEntry t;
    t.id = id, t.where = w;
    t.root = node(n, c);
    if (!t.root.typed) {
        // A std::function, because the lambda calls itself by name. It runs after the whole tree
        // has been read, so an untyped root overrides a `typed: true` written further down; an
        // untyped group below a typed root does not pass its flag on here.
        std::function<void(NodeSpec&)> plain = [&](NodeSpec& s) {
            s.typed = false;
            for (auto& ch : s.children) {
                plain(ch);
            }
        };
        plain(t.root);
    }
    // The entry keeps the id it was listed under in `t.id`, while a root that names itself keeps
    // its own name.
    t.root.id = t.root.id.empty() ? id : t.root.id;
    t.tag = t.root.tag;
    return t;
}

std::vector<NodeSpec> NodeReader::nodes(const YAML::Node& n, const SourceContext& c)
{
    std::string pattern;
    if (n.IsMap()) {
        // Parts chosen by an outer pattern are put in before the search for a brace, so an inner
        // pattern may itself be built from `$1`. A node with two of these keys is refused later,
        // in node().
        for (const char* key : {"group", "ref", "frame", "image", "sequence", "button", "label"}) {
            if (auto v = n[key]; v && v.IsScalar()) {
                pattern = c.substitute(v.Scalar(), v);
            }
        }
    }
    if (pattern.find('{') == std::string::npos) {
        // Caught here so that the message can say why the key does not fit. A value that is no map
        // skips this and is reported by node().
        for (const char* key : {"step", "count_pitch"}) {
            if (n.IsMap() && n[key]) {
                c.fail(n[key],
                       std::string("a ") + key + " places the nodes of an id pattern: this node's id is no pattern");
            }
        }
        return {node(n, c)};
    }
    // One node per id of the pattern, the k-th `step` further on than the first, or, with
    // `count_pitch`, all of them laid out as a child counts them (countingPlace); $1, $2 in the
    // node and below it stand for the parts chosen.
    int dx = 0;
    int dy = 0;
    if (auto step = n["step"]) {
        auto [x, y] = c.pair(step);
        // Whole pixels from here on: a fraction in the step is cut.
        dx = static_cast<int>(x), dy = static_cast<int>(y);
    }
    int pitch = 0;
    if (auto p = n["count_pitch"]) {
        if (n["step"]) {
            c.fail(p, "count_pitch and step both place the nodes of a pattern: keep one");
        }
        pitch = c.integer(p);
        // Zero has to be refused, since the loop below takes a pitch of 0 to mean that no
        // `count_pitch` was written.
        if (pitch <= 0) {
            c.fail(p, "expected a count_pitch above 0");
        }
    }
    auto expanded = IdPattern::expand(pattern, c.at(n));
    std::vector<NodeSpec> out;
    int k = 0;
    for (auto& e : expanded) {
        // A copy for each id, so that the captures reach this node and its children without
        // touching the caller's context. They replace the outer captures: inside a nested pattern
        // `$1` is the inner part.
        SourceContext inner = c;
        inner.captures = e.captures;
        // Passing the id on tells node() that it is already expanded and that `step` and
        // `count_pitch` are dealt with.
        NodeSpec s = node(n, inner, e.id);
        if (pitch > 0) {
            // The offsets are added to the place the node itself asks for, which becomes the
            // centre of the group with `count_pitch` and the first node's place with `step`. With
            // `at: [10, 5]` and `step: [40, 0]` the third node (k = 2) stands at 90, 5.
            auto [px, py] = countingPlace(k, static_cast<int>(expanded.size()), pitch);
            s.x += px, s.y += py;
        } else {
            s.x += k * dx, s.y += k * dy;
        }
        out.push_back(std::move(s));
        ++k;
    }
    return out;
}

// Works without any state. Needs n of at least 1 and k from 0 to n - 1, since both index the table
// below.
std::pair<int, int> NodeReader::countingPlace(int k, int n, int pitch)
{
    // Up to six as the faces of a die, on a grid of three by three around the centre.
    static constexpr int kDice[6][6][2] = {
        {{0, 0}},
        {{-1, -1}, {1, 1}},
        {{-1, -1}, {0, 0}, {1, 1}},
        {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
        {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
        {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}},
    };
    // The table has a row for each count and in it a grid cell for each k: with n = 5 and a pitch
    // of 40, k = 1 stands at 40, -40 and k = 2 at the centre.
    if (n <= 6) {
        return {kDice[n - 1][k][0] * pitch, kDice[n - 1][k][1] * pitch};
    }
    // More fill rows of five from the top, the last row centred under the full ones, and the
    // whole block centred: a child sees full fives and what is left over.
    constexpr int kRow = 5;
    // Rounded up, so that a started row counts: 12 things take (12 + 4) / 5 = 3 rows.
    const int rows = (n + kRow - 1) / kRow;
    const int row = k / kRow;
    // The last row holds what the full ones leave: 2 of 12, but 5 of 10, as a count that divides
    // evenly has no short row.
    const int inRow = row == rows - 1 ? n - row * kRow : kRow;
    const int col = k % kRow;
    // Doubled so that half pitches stay whole.
    const int x2 = (2 * col - (inRow - 1)) * pitch;
    // For k = 11 of 12 at a pitch of 40, row 2 and column 1 of a row of 2 give x2 = 40 and y2 =
    // 80, so the place is 20, 40.
    const int y2 = (2 * row - (rows - 1)) * pitch;
    // An odd pitch loses its half towards zero on either side, so a pair at a pitch of 15 stands
    // evenly at -7 and 7.
    return {x2 / 2, y2 / 2};
}

// Works in two passes: the first finds the kind, the second reads the other keys. The kind has to
// be known beforehand because many keys are allowed for certain kinds, and a source may write its
// keys in whatever order it likes.
NodeSpec NodeReader::node(const YAML::Node& n, const SourceContext& c, const std::string& expandedId)
{
    NodeSpec s;
    s.where = c.at(n);
    if (!n.IsMap()) {
        c.fail(n, "expected a node: {group: id, ...}, {image: id}, {button: id}, {label: id}, ...");
    }
    static const std::pair<const char*, NodeSpec::Kind> kinds[] = {
        {"group", NodeSpec::Kind::Group}, {"ref", NodeSpec::Kind::Reference},     {"frame", NodeSpec::Kind::Frame},
        {"image", NodeSpec::Kind::Image}, {"sequence", NodeSpec::Kind::Sequence}, {"button", NodeSpec::Kind::Button},
        {"label", NodeSpec::Kind::Label},
    };
    // Counted to the end instead of stopping at the first hit, so that a node with two kinds is
    // refused as well as one with none.
    int found = 0;
    for (auto& [key, kind] : kinds) {
        if (auto v = n[key]) {
            s.kind = kind, s.id = expandedId.empty() ? c.text(v) : expandedId, ++found;
        }
    }
    if (found != 1) {
        c.fail(n, "expected exactly one of group, ref, frame, image, sequence, button or label in a node");
    }
    if (!SourceContext::validId(s.id)) {
        c.fail(n, "invalid node id '" + s.id + "': expected lower-case letters, digits and _");
    }
    for (auto kv : n) {
        auto key = kv.first.Scalar();
        auto& v = kv.second;
        auto W = c.at(kv.first);
        // The kind keys were read above. The placing keys are passed over just for an expanded id,
        // because nodes() has already used them.
        if (key == "group" || key == "ref" || key == "frame" || key == "image" || key == "sequence" ||
            key == "button" || key == "label" || ((key == "step" || key == "count_pitch") && !expandedId.empty())) {
            continue;
        } else if (key == "x") {
            s.x = c.integer(v);
        } else if (key == "y") {
            s.y = c.integer(v);
        } else if (key == "at") {
            // `at` writes the same fields as `x` and `y`, so where both are given the one met
            // later wins.
            auto [x, y] = c.pair(v);
            s.x = static_cast<int>(x), s.y = static_cast<int>(y);
        } else if (key == "rotation") {
            s.rotation = c.integer(v);
        } else if (key == "scale") {
            auto [x, y] = c.pair(v);
            s.scaleX = static_cast<float>(x), s.scaleY = static_cast<float>(y);
        } else if (key == "alpha") {
            s.alpha = static_cast<float>(c.number(v));
        } else if (key == "visible") {
            s.visible = c.flag(v);
        } else if (key == "touchable") {
            s.touchable = c.flag(v);
        } else if (key == "tag") {
            s.tag = c.text(v);
            // The tag goes to the links at once, with the place of its key, unlike the ids
            // gathered at the end of this method.
            _links.useTag(s.tag, W);
        } else if (key == "class") {
            s.appClass = c.text(v);
            if (!SourceContext::isClassName(s.appClass)) {
                c.fail(v, "expected an application class as package::Class");
            }
        } else if (key == "align" && s.kind != NodeSpec::Kind::Group && s.kind != NodeSpec::Kind::Reference) {
            s.align = SourceContext::parseAlign(c.text(v), W);
        } else if (key == "color") {
            s.color = SourceContext::parseColor(c.text(v), W);
        } else if (key == "smooth") {
            s.smoothing = c.flag(v);
        } else if ((key == "show" && (s.kind == NodeSpec::Kind::Image || s.kind == NodeSpec::Kind::Sequence)) ||
                   (key == "to" && s.kind == NodeSpec::Kind::Reference)) {
            // One field serves both spellings: the picture or sequence a node shows, and the
            // reference a ref stands for. The kind decides at the end which table it is checked
            // against.
            s.show = c.text(v);
        } else if (s.kind == NodeSpec::Kind::Button &&
                   (key == "icon" || key == "selected_icon" || key == "pressed" || key == "pressed_selected" ||
                    key == "disabled" || key == "disabled_selected")) {
            static const char* names[] = {"icon",     "selected_icon",    "pressed", "pressed_selected",
                                          "disabled", "disabled_selected"};
            // A name's position in the list is its index in `s.icons`, so the list must keep the
            // order in which the icons are used elsewhere.
            for (int i = 0; i < 6; ++i) {
                if (key == names[i]) {
                    s.icons[i] = c.text(v);
                }
            }
        } else if (s.kind == NodeSpec::Kind::Button && key == "enabled") {
            s.enabled = c.flag(v);
        } else if (s.kind == NodeSpec::Kind::Button && key == "selected") {
            s.selected = c.flag(v);
        } else if (s.kind == NodeSpec::Kind::Button && key == "click") {
            auto m = c.text(v);
            if (m != "release" && m != "press") {
                c.fail(v, "expected click: release or press");
            }
            s.clickMode = m == "press" ? 1 : 0;
        } else if (s.kind == NodeSpec::Kind::Button && key == "sound") {
            s.sound = c.text(v);
        } else if (s.kind == NodeSpec::Kind::Button && key == "size") {
            auto [w, h] = c.pair(v);
            s.width = static_cast<int>(w), s.height = static_cast<int>(h);
        } else if (s.kind == NodeSpec::Kind::Label && key == "text") {
            s.text = c.text(v);
        } else if (s.kind == NodeSpec::Kind::Label && key == "font") {
            s.font = c.text(v);
        } else if (s.kind == NodeSpec::Kind::Label && key == "text_align") {
            s.textAlign = SourceContext::parseAlign(c.text(v), W);
            // Passes values that fit the three low bits; an alignment with a higher bit set is
            // refused.
            if (s.textAlign & ~7) {
                c.fail(v, "expected a horizontal alignment: left, center or right");
            }
        } else if (s.kind == NodeSpec::Kind::Label && key == "kerning") {
            s.kerning = c.integer(v);
        } else if (s.kind == NodeSpec::Kind::Label && key == "leading") {
            s.leading = c.integer(v);
        } else if (s.kind == NodeSpec::Kind::Label && key == "width") {
            s.maxLineWidth = c.integer(v);
        } else if (s.kind == NodeSpec::Kind::Label && key == "lines") {
            s.lines = c.integer(v);
        } else if (s.kind == NodeSpec::Kind::Group && key == "children") {
            if (!v.IsSequence()) {
                c.fail(v, "expected a list of child nodes");
            }
            for (auto child : v) {
                // Goes through nodes(), so one written child can become several siblings, added in
                // the order of the pattern's ids. The same context is used, so `$1` of an
                // enclosing pattern still works in here.
                for (auto& ch : nodes(child, c)) {
                    s.children.push_back(std::move(ch));
                }
            }
        } else if (s.kind == NodeSpec::Kind::Group && key == "typed") {
            s.typed = c.flag(v);
        } else if (s.kind == NodeSpec::Kind::Group && key == "layout_base") {
            s.layoutBase = c.flag(v);
        } else {
            // Keys that exist but belong to another kind end up here too, such as `text` on an
            // image or `align` on a group, since the conditions above test the kind with the key.
            c.fail(kv.first, "unknown key '" + key + "' for this node");
        }
    }
    if (s.kind == NodeSpec::Kind::Label) {
        // A label lets touches through unless the source asks otherwise. The key is looked up
        // again because the field alone does not tell a default from a written value.
        s.touchable = n["touchable"] ? s.touchable : false;
        if (s.align == 0) {
            s.align = 17;
        }
    }
    // A picture stands by its pivot, the centre unless it says otherwise, but a plain button's
    // rectangle stands by its align, its corner without one: an area written at the place of the
    // picture it is laid over took touches from the picture's centre down and right. So the area says.
    if (s.kind == NodeSpec::Kind::Button && (s.width > 0 || s.height > 0) &&
        std::ranges::all_of(s.icons, [](const std::string& icon) { return icon.empty(); }) && !n["align"]) {
        c.fail(n, "a button drawn as a plain rectangle needs align: where its at stands on it (center, top_left, ...)");
    }
    // Done after the id is final, so each id of a pattern shows its own picture: `alien3` shows
    // `alien3`. It must also come before the links are asked for it below.
    if ((s.kind == NodeSpec::Kind::Image || s.kind == NodeSpec::Kind::Sequence) && s.show.empty()) {
        s.show = s.id;
    }
    if (s.kind == NodeSpec::Kind::Reference && s.show.empty()) {
        c.fail(n, "a ref node needs to: the reference it stands for");
    }
    if (s.layoutBase && s.appClass.empty()) {
        c.fail(n, "layout_base needs the class that derives from the group's layout");
    }
    // Passes over empty ids, so the calls below need no test for optional fields. A missing name
    // is reported at the node and not at the key that holds it.
    auto want = [&](const char* kind, const std::string& id) {
        if (!id.empty()) {
            _links.want(kind, id, s.where);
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
    // A label's text is thus the id of a string, not the words themselves.
    want("string", s.text);
    want("font", s.font);
    return s;
}

}  // namespace content
