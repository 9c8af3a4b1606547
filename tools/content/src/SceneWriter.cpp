/*
 * Turns a Scene and its builders' results into one uncompressed run of bytes, table after table,
 * each behind its count. Tables refer to one another by position, so an entry's index in its Scene
 * vector is its identity in the file, and the BuiltTables vectors are read at the same index as
 * the entries they belong to. Neither side may be reordered between building and writing. The
 * locales come first, because later per-locale values follow their order without naming them. The
 * node trees come last, written by recursion from each root.
 */
#include "SceneWriter.h"

#include <algorithm>

namespace content {

namespace {

// The class for nodes that name none of their own. The switch has no default, so a compiler can
// warn when a new kind lacks a case; the empty string is returned only for a value outside the
// cases.
const char* engineClass(NodeSpec::Kind kind)
{
    switch (kind) {
        case NodeSpec::Kind::Group:
            return "velbric.core::NodeGroup";
        case NodeSpec::Kind::Reference:
            return "velbric.core::NodeReference";
        case NodeSpec::Kind::Frame:
            return "velbric.ui::TextureAtlasFrameNode";
        case NodeSpec::Kind::Image:
            return "velbric.ui::AnimationNode";
        case NodeSpec::Kind::Sequence:
            return "velbric.ui::SequenceNode";
        case NodeSpec::Kind::Button:
            return "velbric.ui::Button";
        case NodeSpec::Kind::Label:
            return "velbric.ui::Label";
    }
    return "";
}

// Holds references only, so the scene and the built tables must outlive it. SceneWriter::write()
// uses it as a temporary within one statement.
class Writer {
public:
    Writer(const Scene& scene, const BuiltTables& built) : _scene(scene), _built(built) {}

    // Position of the tag in the scene's tag table: with tags {a, b}, "b" gives 1. An empty tag
    // and one that is not in the table both give -1, so an unknown tag raises no error here.
    int tag(const std::string& t) const
    {
        if (t.empty()) {
            return -1;
        }
        auto it = std::find(_scene.tags.begin(), _scene.tags.end(), t);
        return it == _scene.tags.end() ? -1 : static_cast<int>(it - _scene.tags.begin());
    }

    // Writes one string per locale, in the order of the locale list and with no count, so the
    // reader has to know that list already. A locale without a file makes at() throw.
    void path(ByteWriter& w, const Localized& files) const
    {
        for (auto& l : _scene.locales) {
            w.str(files.at(l));
        }
    }

    // A record is a common head (class, id, tag, placement, flags) followed by fields that depend
    // on the kind. The order and width of each write are the format, so a change here needs the
    // same change in whatever reads it. `path` is the chain of ids down to this node, from which
    // recordClass() names typed groups.
    void node(ByteWriter& w, const NodeSpec& n, const std::string& path, bool reference) const
    {
        w.str(SceneWriter::recordClass(_scene, n, path, reference));
        w.str(n.id);
        w.i16(tag(n.tag));
        // The comma operator evaluates left to right, so these writes keep their order, which
        // function arguments would not guarantee.
        w.i32(n.x), w.i32(n.y), w.i32(n.rotation);
        w.f32(n.scaleX), w.f32(n.scaleY), w.f32(n.alpha);
        w.boolean(n.visible), w.boolean(n.touchable);
        auto image = [&] {
            w.u8(static_cast<unsigned>(n.align));
            w.u32(n.color);
            w.boolean(n.smoothing);
        };
        // An id left empty is written as -1, meaning no animation; indexOf() is asked only for ids
        // that were given.
        auto animation = [&](const std::string& id) { w.i16(id.empty() ? -1 : indexOf(_scene.animations, id)); };
        switch (n.kind) {
            case NodeSpec::Kind::Group:
                w.u16(static_cast<unsigned>(n.children.size()));
                for (auto& c : n.children) {
                    // Children follow their group directly, depth first. A child "top" under the
                    // root path "layout$menu" gets "layout$menu$top", and its own children extend
                    // that further.
                    node(w, c, path + "$" + c.id, reference);
                }
                break;
            case NodeSpec::Kind::Reference:
                w.i16(indexOf(_scene.references, n.show));
                break;
            case NodeSpec::Kind::Frame:
                image();
                break;
            case NodeSpec::Kind::Image:
                image();
                animation(n.show);
                break;
            case NodeSpec::Kind::Sequence:
                image();
                w.i16(indexOf(_scene.sequences, n.show));
                break;
            case NodeSpec::Kind::Button:
                image();
                w.boolean(n.enabled), w.boolean(n.selected);
                // No count goes ahead of the icons, so the reader must know how many there are; an
                // unused icon still takes its place as -1.
                for (auto& icon : n.icons) {
                    animation(icon);
                }
                w.u8(static_cast<unsigned>(n.clickMode));
                w.i16(n.sound.empty() ? -1 : indexOf(_scene.audios, n.sound));
                w.u16(static_cast<unsigned>(n.width)), w.u16(static_cast<unsigned>(n.height));
                break;
            case NodeSpec::Kind::Label:
                w.i16(n.text.empty() ? -1 : indexOf(_scene.strings, n.text));
                w.i16(n.font.empty() ? -1 : indexOf(_scene.fonts, n.font));
                // A label does not share image(): its colour comes before the alignments, and it
                // has no smoothing flag.
                w.u32(n.color);
                w.u8(static_cast<unsigned>(n.align)), w.u8(static_cast<unsigned>(n.textAlign));
                w.i8(n.kerning), w.i8(n.leading);
                w.u16(static_cast<unsigned>(n.maxLineWidth));
                break;
        }
    }

    Bytes write() const
    {
        ByteWriter w;
        // Table sizes are written in 16 bits, so a larger table stops the build with an error
        // naming the scene's source file and the kind of entry.
        auto count = [&](size_t n, const char* what) {
            if (n > 0xFFFF) {
                throw ContentError(Where{_scene.sourceFile}, std::string("more than 65535 ") + what);
            }
            w.u16(static_cast<unsigned>(n));
        };
        w.u8(static_cast<unsigned>(_scene.locales.size()));
        for (auto& l : _scene.locales) {
            w.str(l);
        }
        // The whole string table is repeated for each locale, count included: two locales and
        // three strings give two counts and six texts. Only the position links a text to its id,
        // which is not written.
        for (auto& l : _scene.locales) {
            w.u32(0);  // reserved
            count(_scene.strings.size(), "strings");
            for (auto& s : _scene.strings) {
                w.str(s.text.at(l));
            }
        }
        count(_scene.tags.size(), "tags");
        for (auto& t : _scene.tags) {
            w.str(t);
        }
        count(_scene.atlases.size(), "atlases");
        for (size_t i = 0; i < _scene.atlases.size(); ++i) {
            w.str(_scene.atlases[i].id), w.i16(tag(_scene.atlases[i].tag));
            path(w, _built.atlasFiles[i]);
        }
        count(_scene.animations.size(), "animations");
        for (size_t i = 0; i < _scene.animations.size(); ++i) {
            auto& a = _scene.animations[i];
            w.str(a.id), w.i16(tag(a.tag));
            // Unlike the optional ids in node records, the atlas has no "none" value here: each
            // animation belongs to one.
            w.u16(static_cast<unsigned>(indexOf(_scene.atlases, a.atlas)));
            w.u16(static_cast<unsigned>(_built.animationFrameLists[i]));
            w.i16(_built.animationPivotX[i]), w.i16(_built.animationPivotY[i]);
            w.f32(a.speed);
        }
        count(_scene.sequences.size(), "sequences");
        for (auto& s : _scene.sequences) {
            w.str(s.id), w.i16(tag(s.tag));
            w.u16(static_cast<unsigned>(s.states.size()));
            for (auto& st : s.states) {
                w.str(st.name);
                w.u16(static_cast<unsigned>(st.animations.size()));
                for (auto& a : st.animations) {
                    w.u16(static_cast<unsigned>(indexOf(_scene.animations, a)));
                }
            }
            w.f32(s.speed);
        }
        count(_scene.fonts.size(), "fonts");
        for (size_t i = 0; i < _scene.fonts.size(); ++i) {
            w.str(_scene.fonts[i].id), w.i16(tag(_scene.fonts[i].tag));
            // A font has a single built file, yet the format keeps one path per locale, so the
            // same path is repeated.
            for (size_t l = 0; l < _scene.locales.size(); ++l) {
                w.str(_built.fontFiles[i]);
            }
        }
        count(_scene.videos.size(), "videos");
        for (size_t i = 0; i < _scene.videos.size(); ++i) {
            auto& v = _scene.videos[i];
            auto& b = _built.videos[i];
            w.str(v.id), w.i16(tag(v.tag));
            path(w, b.files);
            w.boolean(v.texture);
            // Measurements are stored per locale because each locale may have its own video file,
            // with its own length and sections.
            for (auto& l : _scene.locales) {
                auto& m = b.meta.at(l);
                w.u16(static_cast<unsigned>(m.width)), w.u16(static_cast<unsigned>(m.height));
                w.u8(static_cast<unsigned>(m.fps));
                w.f32(static_cast<float>(m.seconds));
                w.boolean(true);  // every locale carries its own list
                w.u8(static_cast<unsigned>(m.sections.size()));
                for (auto& [name, span] : m.sections) {
                    w.str(name), w.f32(static_cast<float>(span.first)), w.f32(static_cast<float>(span.second));
                }
            }
        }
        count(_scene.audios.size(), "audios");
        for (size_t i = 0; i < _scene.audios.size(); ++i) {
            auto& a = _scene.audios[i];
            auto& b = _built.audios[i];
            w.str(a.id), w.i16(tag(a.tag));
            path(w, b.files);
            w.u8(static_cast<unsigned>(a.type));
            w.boolean(a.streaming);
            for (auto& l : _scene.locales) {
                w.f32(static_cast<float>(b.seconds.at(l)));
            }
        }
        count(_scene.files.size(), "files");
        for (size_t i = 0; i < _scene.files.size(); ++i) {
            w.str(_scene.files[i].id), w.i16(tag(_scene.files[i].tag));
            path(w, _built.files[i]);
        }
        count(_scene.references.size(), "references");
        // The prefixes "reference$" and "layout$" keep the paths apart when a reference and a
        // layout share a root id, so their typed groups get different class names.
        for (auto& r : _scene.references) {
            node(w, r.root, "reference$" + r.root.id, true);
        }
        count(_scene.layouts.size(), "layouts");
        for (auto& l : _scene.layouts) {
            node(w, l.root, "layout$" + l.root.id, false);
        }
        return w.take();
    }

private:
    const Scene& _scene;
    const BuiltTables& _built;
};

}  // namespace

// Expects bindings in the form package::Class. "game.intro::Intro" splits into "game.intro" and
// "Intro", and gives "game.intro.intro_layouts".
std::string SceneWriter::layoutPackage(const Scene& scene)
{
    auto sep = scene.bindings.find("::");
    auto cls = scene.bindings.substr(sep + 2);
    // The unsigned char parameter matters: tolower() is undefined for negative char values.
    std::transform(cls.begin(), cls.end(), cls.begin(), [](unsigned char c) { return std::tolower(c); });
    return scene.bindings.substr(0, sep) + "." + cls + "_layouts";
}

// The order of the checks is the precedence: a class named on the node wins even for a typed
// group, then a typed group gets its generated class, and the rest get the engine's class. The
// last parameter has no influence on the result.
std::string SceneWriter::recordClass(const Scene& scene, const NodeSpec& node, const std::string& path, bool)
{
    if (!node.appClass.empty()) {
        return node.appClass;
    }
    if (node.kind == NodeSpec::Kind::Group && node.typed) {
        return layoutPackage(scene) + "::" + path;
    }
    return engineClass(node.kind);
}

Bytes SceneWriter::write(const Scene& scene, const BuiltTables& built)
{
    return Writer(scene, built).write();
}

}  // namespace content
