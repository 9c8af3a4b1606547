#include "BindingsWriter.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

#include "MovieSections.h"
#include "SceneWriter.h"

namespace content {

namespace {

// The engine types the accessors hand out.
constexpr const char* kSceneData = "velbric::core::SceneData";
constexpr const char* kNode = "velbric::core::Node";

/// An engine class that the generated code names through an alias: where its header does not
/// exist yet the alias stands for the fallback, so bindings compile while the engine grows.
struct EngineClass {
    const char* alias;
    const char* type;
    const char* header;
    const char* fallback;
};

constexpr EngineClass kNodeClasses[] = {
    {"TextureAtlasFrameNode", "velbric::ui::TextureAtlasFrameNode", "velbric/ui/TextureAtlasFrameNode.h", kNode},
    {"AnimationNode", "velbric::ui::AnimationNode", "velbric/ui/AnimationNode.h", kNode},
    {"SequenceNode", "velbric::ui::SequenceNode", "velbric/ui/SequenceNode.h", kNode},
    {"Button", "velbric::ui::Button", "velbric/ui/Button.h", kNode},
    {"Label", "velbric::ui::Label", "velbric/ui/Label.h", kNode},
};

constexpr EngineClass kAssetClasses[] = {
    {"Animation", "velbric::assets::Animation", "velbric/assets/Animation.h", "velbric::assets::Asset"},
    {"Sequence", "velbric::assets::Sequence", "velbric/assets/Sequence.h", "velbric::assets::Asset"},
    {"Video", "velbric::assets::Video", "velbric/assets/Video.h", "velbric::assets::Asset"},
    {"VideoTexture", "velbric::assets::VideoTexture", "velbric/assets/VideoTexture.h", "velbric::assets::Asset"},
    {"Audio", "velbric::assets::Audio", "velbric/assets/Audio.h", "velbric::assets::Asset"},
};

template <size_t N>
void writeIncludes(std::ostringstream& o, const EngineClass (&classes)[N])
{
    for (auto& c : classes) {
        o << "#if __has_include(\"" << c.header << "\")\n#include \"" << c.header << "\"\n#endif\n";
    }
}

template <size_t N>
void writeAliases(std::ostringstream& o, const EngineClass (&classes)[N], const char* indent)
{
    for (auto& c : classes) {
        o << "#if __has_include(\"" << c.header << "\")\n"
          << indent << "using " << c.alias << " = " << c.type << ";\n"
          << "#else\n"
          << indent << "using " << c.alias << " = " << c.fallback << ";  // until the engine has the class\n"
          << "#endif\n";
    }
}

/// Whether a group is an application class that derives from its own generated layout class.
bool derivesLayout(const NodeSpec& n)
{
    return n.kind == NodeSpec::Kind::Group && n.typed && n.layoutBase;
}

std::string nodeType(const Scene& scene, const NodeSpec& n, const std::string& path)
{
    if (!n.appClass.empty()) {
        return BindingsWriter::cppQualified(n.appClass);
    }
    switch (n.kind) {
        case NodeSpec::Kind::Group:
            return n.typed ? BindingsWriter::cppName(path) : "velbric::core::NodeGroup";
        case NodeSpec::Kind::Reference:
            // Replaced by a copy of the tree it stands for when read: typed as that tree's root.
            for (auto& r : scene.references) {
                if (r.id != n.show) {
                    continue;
                }
                if (!r.root.appClass.empty()) {
                    return BindingsWriter::cppQualified(r.root.appClass);
                }
                if (r.root.kind == NodeSpec::Kind::Group && r.root.typed) {
                    return BindingsWriter::cppName("reference$" + r.root.id);
                }
            }
            return kNode;
        case NodeSpec::Kind::Frame:
            return "TextureAtlasFrameNode";
        case NodeSpec::Kind::Image:
            return "AnimationNode";
        case NodeSpec::Kind::Sequence:
            return "SequenceNode";
        case NodeSpec::Kind::Button:
            return "Button";
        case NodeSpec::Kind::Label:
            return "Label";
    }
    (void)scene;
    return kNode;
}

/// The type of a group's child as its layout class holds it: a class that derives from its own
/// layout class is held as that base, so the layouts never need the application's header.
std::string childType(const Scene& scene, const NodeSpec& n, const std::string& path)
{
    return derivesLayout(n) ? BindingsWriter::cppName(path) : nodeType(scene, n, path);
}

std::string headerOf(const std::string& cppType)
{
    std::string h = cppType;
    size_t p;
    while ((p = h.find("::")) != std::string::npos) {
        h.replace(p, 2, "/");
    }
    return h + ".h";
}

/// Whether the program's sources hold an application header. Decided when the bindings are written,
/// not by the compiler's __has_include: a compiler cache would not see a header that appears later,
/// while a changed bindings header is seen by everything.
bool sourceHas(const Scene& scene, const std::string& header)
{
    if (scene.sourceRoot.empty()) {
        return false;
    }
    const auto path = std::filesystem::path(scene.sourceRoot) / header;
    scene.headersLookedUp.insert(path.generic_string());
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

struct GroupClass {
    std::string stored;  // layout$main$screens
    const NodeSpec* node;
    bool registered = true;  // false: only the base of the application class the file names
};

void collectGroups(const NodeSpec& n, const std::string& path, std::vector<GroupClass>& out)
{
    if (n.kind != NodeSpec::Kind::Group || !n.typed) {
        return;
    }
    for (auto& c : n.children) {
        collectGroups(c, path + "$" + c.id, out);  // children first: each class is complete when used
    }
    // A group of an application class is that class; the groups below it still get theirs. With
    // `layout_base` it gets its own too, which the application class derives from.
    if (n.appClass.empty() || derivesLayout(n)) {
        out.push_back({path, &n, n.appClass.empty()});
    }
}

}  // namespace

std::string BindingsWriter::upper(const std::string& id)
{
    std::string s = id;
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

std::string BindingsWriter::cppName(const std::string& stored)
{
    std::string out;
    for (char c : stored) {
        out += c == '$' ? std::string("_S_") : std::string(1, c);
    }
    return out;
}

std::string BindingsWriter::cppQualified(const std::string& qualified)
{
    std::string out;
    for (char c : qualified) {
        out += c == '.' ? std::string("::") : std::string(1, c);
    }
    return cppName(out);
}

std::string BindingsWriter::headerPath(const Scene& scene)
{
    return headerOf(cppQualified(scene.bindings));
}

namespace {

struct Names {
    std::string ns, cls, layoutsNs;
};

Names namesOf(const Scene& scene)
{
    auto sep = scene.bindings.find("::");
    Names n;
    n.ns = BindingsWriter::cppQualified(scene.bindings.substr(0, sep));
    n.cls = scene.bindings.substr(sep + 2);
    n.layoutsNs = BindingsWriter::cppQualified(SceneWriter::layoutPackage(scene)).substr(n.ns.size() + 2);
    return n;
}

std::vector<GroupClass> groupsOf(const Scene& scene)
{
    std::vector<GroupClass> groups;
    for (auto& r : scene.references) {
        collectGroups(r.root, "reference$" + r.root.id, groups);
    }
    for (auto& l : scene.layouts) {
        collectGroups(l.root, "layout$" + l.root.id, groups);
    }
    return groups;
}

/// The children a group's class binds: the first child of each id, in the order written.
std::vector<const NodeSpec*> boundChildren(const NodeSpec& group)
{
    std::vector<const NodeSpec*> out;
    for (auto& c : group.children) {
        if (std::none_of(out.begin(), out.end(), [&](auto* o) { return o->id == c.id; })) {
            out.push_back(&c);
        }
    }
    return out;
}

}  // namespace

std::string BindingsWriter::layoutsHeaderPath(const Scene& scene)
{
    auto h = headerPath(scene);
    return h.substr(0, h.size() - 2) + "Layouts.h";
}

std::string BindingsWriter::layoutsHeader(const Scene& scene)
{
    auto names = namesOf(scene);
    auto groups = groupsOf(scene);
    std::set<std::string> includes{"base/Error.h", "base/Ref.h", "velbric/core/NodeClass.h",
                                   "velbric/core/NodeGroup.h"};
    std::set<std::string> typedClasses;  // application classes that the layout classes name as types
    for (auto& g : groups) {
        for (auto* c : boundChildren(*g.node)) {
            if (!c->appClass.empty() && !derivesLayout(*c)) {
                typedClasses.insert(c->appClass);
            }
        }
    }
    std::set<std::string> namedClasses;  // the others are only stored by name
    // A class that derives from a layout class here includes this header, not the other way round.
    std::function<void(const NodeSpec&)> walk = [&](const NodeSpec& n) {
        if (!n.appClass.empty() && !derivesLayout(n)) {
            if (typedClasses.contains(n.appClass)) {
                includes.insert(headerOf(cppQualified(n.appClass)));
            } else {
                namedClasses.insert(headerOf(cppQualified(n.appClass)));
            }
        }
        for (auto& c : n.children) {
            walk(c);
        }
    };
    for (auto& r : scene.references) {
        walk(r.root);
    }
    for (auto& l : scene.layouts) {
        walk(l.root);
    }
    std::ostringstream o;
    o << "#pragma once\n\n"
      << "// Layout classes of the scene file " << scene.sceneFile() << ", generated by kidora-content from\n"
      << "// " << scene.sourceFile << ". Do not edit: change the source and build the content.\n\n"
      << "#include <string>\n#include <string_view>\n\n";
    for (auto& i : includes) {
        o << "#include \"" << i << "\"\n";
    }
    for (auto& h : namedClasses) {
        if (!includes.contains(h) && sourceHas(scene, h)) {
            o << "#include \"" << h << "\"\n";
        }
    }
    writeIncludes(o, kNodeClasses);
    o << "\nnamespace " << names.ns << "::" << names.layoutsNs << " {\n\n"
      << "// The engine's node classes that the layouts hold.\n";
    writeAliases(o, kNodeClasses, "");
    o << "\n/// The direct child `id` of a copied group, typed; none when it is missing, a type error when\n"
      << "/// it is of another class than the layout declares.\n"
      << "template <class T>\n"
      << "base::Ref<T> bindChild(const velbric::core::NodeGroup& group, std::string_view id, std::string_view owner)\n"
      << "{\n"
      << "    auto node = group.getNodeById(id);\n"
      << "    auto typed = base::cast<T>(node);\n"
      << "    if (node && !typed) {\n"
      << "        throw base::Error(std::string(owner) + \".duplicateProperties()\", \"child of another class\",\n"
      << "                          std::string(id) + \" is \" + std::string(node->className()));\n"
      << "    }\n"
      << "    return typed;\n"
      << "}\n\n";
    for (auto& g : groups) {
        auto name = cppName(g.stored);
        auto bound = boundChildren(*g.node);
        o << "/// The group " << g.stored.substr(g.stored.find('$') + 1)
          << ", its children typed. Bound only in copies; made by the scene reader.\n"
          << "class " << name << " : public velbric::core::NodeGroup {\n"
          << "    VELBRIC_NODE(" << name << ", \"" << SceneWriter::layoutPackage(scene) << "::" << g.stored << "\")\n"
          << "public:\n"
          << "    " << name << "() = default;\n";
        if (!bound.empty()) {
            o << "\n";
        }
        for (auto* c : bound) {
            auto t = childType(scene, *c, g.stored + "$" + c->id);
            o << "    [[nodiscard]] const base::Ref<" << t << ">& " << c->id << "() const { return _" << c->id
              << "; }\n";
        }
        o << "\nprotected:\n"
          << "    void duplicateProperties(velbric::core::Node& copy) const override\n    {\n"
          << "        velbric::core::NodeGroup::duplicateProperties(copy);\n";
        if (!bound.empty()) {
            o << "        auto& self = static_cast<" << name << "&>(copy);\n";
        }
        for (auto* c : bound) {
            auto t = childType(scene, *c, g.stored + "$" + c->id);
            o << "        self._" << c->id << " = bindChild<" << t << ">(self, \"" << c->id << "\", kClassName);\n";
        }
        o << "    }\n\n"
          << "    void onNodeRemoved(velbric::core::Node& " << (bound.empty() ? "/*child*/" : "child") << ") override\n"
          << "    {\n";
        for (auto* c : bound) {
            o << "        if (_" << c->id << ".get() == &child) {\n            _" << c->id
              << " = nullptr;\n        }\n";
        }
        o << "    }\n";
        if (!bound.empty()) {
            o << "\nprivate:\n";
            for (auto* c : bound) {
                o << "    base::Ref<" << childType(scene, *c, g.stored + "$" + c->id) << "> _" << c->id << ";\n";
            }
        }
        o << "};\n\n";
    }
    o << "/// Makes every layout class known by its qualified name, for the scene reader.\n"
      << "inline void registerClasses()\n{\n";
    for (auto& g : groups) {
        if (g.registered) {
            o << "    velbric::core::NodeClass::add<" << cppName(g.stored) << ">();\n";
        }
    }
    o << "}\n\n"
      << "/// The classes are known from the start of the program, before any scene file is read.\n"
      << "inline const bool kClassesRegistered = (registerClasses(), true);\n\n"
      << "}  // namespace " << names.ns << "::" << names.layoutsNs << "\n";
    return o.str();
}

std::string BindingsWriter::header(const Scene& scene)
{
    auto names = namesOf(scene);
    auto& ns = names.ns;
    auto& cls = names.cls;
    auto& layoutsNs = names.layoutsNs;
    auto groups = groupsOf(scene);

    std::set<std::string> includes{"velbric/core/SceneData.h", "velbric/core/NodeReference.h",
                                   "velbric/assets/Asset.h",   "velbric/core/NodeClass.h",
                                   "velbric/core/NodeGroup.h", "velbric/assets/TextureAtlas.h",
                                   "velbric/assets/Font.h"};
    includes.insert(layoutsHeaderPath(scene));
    // A base class of the application's stands between the bindings and SceneData and takes the
    // same constructor arguments (several units' bindings then share one typed face).
    const std::string base = scene.base.empty() ? std::string(kSceneData) : cppQualified(scene.base);
    if (!scene.base.empty()) {
        includes.insert(headerOf(base));
    }

    std::ostringstream o;
    o << "#pragma once\n\n"
      << "// Bindings of the scene file " << scene.sceneFile() << ", generated by kidora-content from\n"
      << "// " << scene.sourceFile << ". Do not edit: change the source and build the content.\n\n"
      << "#include <cstdint>\n#include <optional>\n#include <string>\n\n";
    for (auto& i : includes) {
        o << "#include \"" << i << "\"\n";
    }
    writeIncludes(o, kAssetClasses);
    // The application's node classes that the file names are registered once their headers exist,
    // so that a scene file and its bindings can come before the classes that fill its screens.
    for (auto& r : scene.registers) {
        auto it = scene.registerBases.find(r);
        auto h = headerOf(cppQualified(it != scene.registerBases.end() ? it->second : r));
        if (sourceHas(scene, h)) {
            o << "#include \"" << h << "\"\n";
        }
    }
    // The classes that the scene names after shared ones: each stands on its shared class, or on a
    // plain group until that class exists.
    for (auto& [name, from] : scene.registerBases) {
        auto sep = name.find("::");
        auto classNs = cppQualified(name.substr(0, sep));
        auto cls = name.substr(sep + 2);
        o << "\nnamespace " << classNs << " {\n\n"
          << "/// The scene file's name for " << from << ".\n"
          << (sourceHas(scene, headerOf(cppQualified(from)))
                  ? "class " + cls + " : public ::" + cppQualified(from) + " {\n"
                  : "class " + cls + " : public velbric::core::NodeGroup {  // until the shared class exists\n")
          << "    VELBRIC_NODE(" << cls << ", \"" << name << "\")\n"
          << "};\n\n"
          << "}  // namespace " << classNs << "\n";
    }
    o << "\nnamespace " << ns << " {\n\n";
    o << "/// Typed access to " << scene.sceneFile() << ". Owned by the scene that shows it.\n"
      << "class " << cls << " : public " << base << " {\n"
      << "public:\n"
      << "    static constexpr const char* SCENE_FILE = \"" << scene.sceneFile() << "\";\n"
      << "    static constexpr const char* CLASS_NAME = \"" << scene.bindings << "\";\n\n"
      << "    // The engine's classes of the entries.\n";
    writeAliases(o, kAssetClasses, "    ");
    o << "\n";
    auto constants = [&](const char* prefix, auto& table) {
        for (size_t i = 0; i < table.size(); ++i) {
            o << "    static constexpr std::int32_t " << prefix << upper(table[i].id) << " = " << i << ";\n";
        }
    };
    for (auto& t : scene.tags) {
        o << "    static constexpr const char* TAG_" << upper(t) << " = \"" << t << "\";\n";
    }
    constants("STRING_", scene.strings);
    constants("ATLAS_", scene.atlases);
    constants("ANIMATION_", scene.animations);
    o << MovieSections::bindings(scene);
    constants("SEQUENCE_", scene.sequences);
    for (auto& s : scene.sequences) {
        for (size_t i = 0; i < s.states.size(); ++i) {
            o << "    static constexpr std::int32_t SEQUENCE_" << upper(s.id) << "_STATE_" << upper(s.states[i].name)
              << " = " << i << ";\n";
        }
    }
    constants("FONT_", scene.fonts);
    constants("VIDEO_", scene.videos);
    for (auto& v : scene.videos) {
        if (v.request.contains("sections") && v.request["sections"].is_object()) {
            for (auto& [name, span] : v.request["sections"].items()) {
                o << "    static constexpr const char* VIDEO_" << upper(v.id) << "_SECTION_" << upper(name) << " = \""
                  << name << "\";\n";
            }
        }
    }
    constants("AUDIO_", scene.audios);
    constants("FILE_", scene.files);
    constants("REFERENCE_", scene.references);
    constants("LAYOUT_", scene.layouts);

    // The layout classes and the application's classes are known by name before the base constructor
    // reads the file.
    o << "\n    /// Makes the application's node classes that the file names known by their names.\n"
      << "    static void registerNodeClasses()\n    {\n";
    for (auto& r : scene.registers) {
        if (scene.registerBases.contains(r) || sourceHas(scene, headerOf(cppQualified(r)))) {
            o << "        velbric::core::NodeClass::add<" << cppQualified(r) << ">();\n";
        }
    }
    o << "    }\n";
    o << "\n    explicit " << cls << "(std::optional<std::string> locale = std::nullopt, bool load = true)\n"
      << "        : " << base << "((" << layoutsNs
      << "::registerClasses(), registerNodeClasses(), SCENE_FILE), std::move(locale), load, CLASS_NAME)\n"
      << "    {\n";
    for (auto& g : groups) {
        if (g.registered) {
            o << "        registerLinkage<" << layoutsNs << "::" << cppName(g.stored) << ">();\n";
        }
    }
    for (auto& r : scene.registers) {
        if (scene.registerBases.contains(r) || sourceHas(scene, headerOf(cppQualified(r)))) {
            o << "        registerLinkage<" << cppQualified(r) << ">();\n";
        }
    }
    o << "        registerLinkage<velbric::core::Node>();\n"
      << "        registerLinkage<velbric::core::NodeGroup>();\n"
      << "        registerLinkage<velbric::core::NodeReference>();\n";
    for (auto* c : {"AnimationNode", "Button", "Label", "SequenceNode"}) {
        o << "        registerLinkage<" << layoutsNs << "::" << c << ">();\n";
    }
    o << "    }\n\n";
    for (size_t i = 0; i < scene.tags.size(); ++i) {
        o << "    [[nodiscard]] const std::string& tag_" << scene.tags[i] << "() const { return boundTag(" << i
          << "); }\n";
    }
    for (auto& s : scene.strings) {
        o << "    [[nodiscard]] const std::string& string_" << s.id << "() const { return boundString(STRING_"
          << upper(s.id) << "); }\n";
    }
    auto accessor = [&](const char* kind, const char* table, const std::string& type, const std::string& id,
                        bool copy) {
        o << "    [[nodiscard]] base::Ref<" << type << "> " << kind << "_" << id << "() const\n    {\n"
          << "        return " << (copy ? "boundCopy<" : "bound<") << type << ">(" << table << ", " << upper(kind)
          << "_" << upper(id) << ", \"" << table + 1 << "\");\n    }\n";
    };
    for (auto& e : scene.atlases) {
        accessor("atlas", "_atlases", "velbric::assets::TextureAtlas", e.id, false);
    }
    for (auto& e : scene.animations) {
        accessor("animation", "_animations", "Animation", e.id, true);
    }
    for (auto& e : scene.sequences) {
        accessor("sequence", "_sequences", "Sequence", e.id, true);
    }
    for (auto& e : scene.fonts) {
        accessor("font", "_fonts", "velbric::assets::Font", e.id, false);
    }
    for (auto& e : scene.videos) {
        accessor("video", "_videos", e.texture ? "VideoTexture" : "Video", e.id, false);
    }
    for (auto& e : scene.audios) {
        accessor("audio", "_audios", "Audio", e.id, false);
    }
    for (auto& e : scene.files) {
        accessor("file", "_files", "velbric::assets::Asset", e.id, false);
    }
    auto trees = [&](const char* kind, const char* table, const char* prefix, auto& entries) {
        for (auto& e : entries) {
            auto t = nodeType(scene, e.root, std::string(prefix) + e.root.id);
            if (t.find("::") == std::string::npos) {  // a generated class or an alias of the layouts
                t.insert(0, layoutsNs + "::");
            }
            accessor(kind, table, t, e.id, true);
        }
    };
    trees("reference", "_references", "reference$", scene.references);
    trees("layout", "_layouts", "layout$", scene.layouts);
    if (!scene.activities.empty()) {
        o << "\n    /// An activity button of the menu: its tag and the voice line it says (none: it says nothing).\n"
          << "    struct ActivityButton {\n"
          << "        const char* tag;\n"
          << "        base::Ref<Audio> (" << cls << "::*line)() const;\n"
          << "    };\n"
          << "    /// The menu's activity buttons in its order.\n"
          << "    static constexpr ActivityButton ACTIVITIES[] = {\n";
        for (auto& a : scene.activities) {
            o << "        {TAG_" << upper(a.tag) << ", "
              << (a.line.empty() ? std::string("nullptr") : "&" + cls + "::audio_" + a.line) << "},\n";
        }
        o << "    };\n"
          << "    /// What each activity button opens, one member a button in the menu's order; a button left\n"
          << "    /// empty is not built yet.\n"
          << "    template <class Maker>\n"
          << "    struct ActivityMakers {\n";
        for (auto& a : scene.activities) {
            o << "        Maker " << a.tag << "{};\n";
        }
        o << "\n        /// The maker of ACTIVITIES[i].\n"
          << "        [[nodiscard]] constexpr Maker operator[](std::int32_t i) const\n"
          << "        {\n"
          << "            const Maker all[] = {";
        for (size_t i = 0; i < scene.activities.size(); ++i) {
            o << (i == 0 ? "" : ", ") << scene.activities[i].tag;
        }
        o << "};\n"
          << "            return all[i];\n"
          << "        }\n"
          << "    };\n";
    }
    o << "};\n\n}  // namespace " << ns << "\n";
    return o.str();
}

}  // namespace content
