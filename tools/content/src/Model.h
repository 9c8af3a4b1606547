#pragma once

// What one scene source describes, after includes, parameters and id patterns are resolved:
// the tables of the scene file in the order they will be written, and the node trees.
// Built by SceneParser, read by the builders and by the bindings writer.

#include <array>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Diagnostic.h"

namespace content {

/// Text in every locale of the scene, keyed by locale code.
using Localized = std::map<std::string, std::string>;

/// One layer of a picture, drawn in order onto the picture's canvas.
struct Layer {
    enum class Kind { Icon, Svg, Shape, Text, Cast, Iso, Solid };
    Kind kind = Kind::Shape;
    Where where;
    std::string source;   // icon name ("noto:stethoscope"), SVG path, shape name, cast member, iso drawing
    Localized text;       // text layers
    std::string family;   // text layers
    double fontSize = 0;  // text layers
    bool bold = false;    // text layers
    std::string fill;     // shape and text colour, "#rrggbb" or "#rrggbbaa"
    std::string stroke;   // outline colour of a shape or of words
    double strokeWidth = 0;
    double radius = 0;             // rounded rectangles
    double rotation = 0;           // shapes: degrees clockwise about the middle of the box
    double x = 0, y = 0;           // top-left on the canvas
    bool placed = false;           // `at` given: a sized layer without it is centred
    double width = 0, height = 0;  // 0: the canvas size
    nlohmann::ordered_json cast;   // the parameters a cast member is drawn with (motion, face, ...)
    nlohmann::ordered_json iso;    // the parameters of an isometric drawing (box, ground, walker)
    nlohmann::ordered_json solid;  // the values of a solid shape's view (media/Solid.h)
};

/// One frame of a picture: layers on a canvas of the picture's size.
struct Frame {
    std::vector<Layer> layers;
};

struct Entry {
    std::string id;
    std::string tag;  // empty: none
    Where where;
};

struct AtlasEntry : Entry {
    bool perLocale = false;  // one atlas file per locale (pictures with words)
    int maxPage = 2048;
    int maskShift = 2;  // hit-mask cells of 4 x 4 pixels
    bool masks = true;
};

/// A named run of a movie's frames, numbered from 1, both ends included. Movies lay their sections
/// end to end, so each starts at the frame after the one before it.
struct MovieSection {
    std::string name;
    int first = 0, last = 0;
    Where where;
};

struct AnimationEntry : Entry {
    std::string atlas;
    int width = 0, height = 0;  // canvas
    std::vector<Frame> frames;  // empty for cast pictures until the media renderer fills them
    bool pivotSet = false;
    int pivotX = 0, pivotY = 0;
    float speed = 1;
    bool localized = false;              // some layer draws words: the picture differs by locale
    nlohmann::ordered_json castRequest;  // non-null for cast members in a pose or motion
    std::vector<MovieSection> sections;  // a movie's: its frames by name, in frame order
};

struct SequenceEntry : Entry {
    struct State {
        std::string name;
        std::vector<std::string> animations;
        Where where;
        // `{repeat: animation, lasts: sound}`: the animation repeated for as long as the sound
        // plays in its longest locale; `animations` is filled once the sound is measured.
        std::string repeat, lasts;
    };
    std::vector<State> states;
    float speed = 1;
};

struct FontEntry : Entry {
    std::string family;  // Andika, Rounded, Condensed, Mono or a system family
    double size = 20;
    bool bold = false;
    std::string file;  // output file name, relative to the scene's folder
    unsigned firstChar = 32, lastChar = 255;
};

struct VideoEntry : Entry {
    bool texture = true;
    nlohmann::ordered_json request;  // handed to the video renderer
};

struct AudioEntry : Entry {
    enum class Type { Effect = 1, Music = 2, Voice = 4 };
    Type type = Type::Effect;
    bool streaming = false;
    bool sung = false;               // music with words sung over it, one render a locale
    std::optional<double> within;    // seconds a voice line has to fit
    nlohmann::ordered_json request;  // handed to the sound renderer

    /// Whether each locale has a sound of its own.
    bool perLocale() const { return type == Type::Voice || sung; }

    /// The media renderer that makes it.
    const char* mediaKind() const { return type == Type::Voice ? "voice" : type == Type::Music ? "music" : "effect"; }
};

struct FileEntry : Entry {
    Localized sources;                    // a plain file to copy, per locale
    nlohmann::ordered_json request;       // or a document to render (pdf) or a solid's model (obj)
    std::vector<AnimationEntry> raw;      // or one picture, written as a raw image file
    std::vector<AnimationEntry> texture;  // or one picture, written as a compressed GPU texture
    /// The renderer of the request.
    [[nodiscard]] const char* mediaKind() const { return request.contains("obj") ? "model" : "pdf"; }
};

struct StringEntry : Entry {
    Localized text;
};

/// A node of a reference or layout tree, with the record fields of its engine class.
struct NodeSpec {
    enum class Kind { Group, Reference, Frame, Image, Sequence, Button, Label };
    Kind kind = Kind::Group;
    std::string id;
    std::string tag;
    std::string appClass;  // qualified application class, or empty
    Where where;
    int x = 0, y = 0, rotation = 0;
    float scaleX = 1, scaleY = 1, alpha = 1;
    bool visible = true, touchable = true;
    // image fields
    int align = 0;
    std::uint32_t color = 0xFFFFFF;
    bool smoothing = true;
    // Image, Sequence: the entry shown; Reference: the reference entry
    std::string show;
    // Button
    bool enabled = true, selected = false;
    std::array<std::string, 6> icons;  // normal, selected, pressed, pressed-selected, disabled, disabled-selected
    int clickMode = 0;
    std::string sound;
    int width = 0, height = 0;
    // Label
    std::string text, font;
    int textAlign = 1, kerning = 0, leading = 0, maxLineWidth = 0, lines = 0;
    // Group
    std::vector<NodeSpec> children;
    bool typed = true;  // a group of a typed tree gets a generated class
    // A group of an application class that still gets its generated class, as that class's base
    bool layoutBase = false;
};

struct TreeEntry : Entry {
    NodeSpec root;
    bool typed = true;
};

/// The whole scene source.
/// One activity button of a menu, in the order the menu lists them: its button's tag and the
/// voice line it says (an audio entry of the scene).
struct ActivityEntry {
    std::string tag;
    std::string line;
    Where where;
};

struct Scene {
    std::string sourceFile;  // the YAML file
    std::string folder;      // relative folder under the data root ("menu", "unit3/menu")
    std::string sourceRoot;  // the program's sources beside the data root: which application headers exist
    std::string unit;        // "unit3" for a unit's scene, empty for the application's own
    std::string name;        // file stem: the scene file is <folder>/<name>.dat
    std::string bindings;    // qualified bindings class ("kidora.menu::MenuData"); empty: no scene file
    std::vector<std::string> locales{"en", "es"};
    std::vector<std::string> registers;  // extra application classes the bindings register
    // A registered class that the bindings define themselves: the scene's own name for a class of
    // shared code ("units.unit3.storymaker.dock::Dock" -> "units.shared.storymaker.dock::Dock").
    std::map<std::string, std::string> registerBases;
    std::string base;  // an application class between the bindings and SceneData ("pkg::Class"); empty: none
    std::vector<StringEntry> strings;
    std::vector<std::string> tags;
    std::vector<AtlasEntry> atlases;
    std::vector<AnimationEntry> animations;
    std::vector<SequenceEntry> sequences;
    std::vector<FontEntry> fonts;
    std::vector<VideoEntry> videos;
    std::vector<AudioEntry> audios;
    std::vector<FileEntry> files;
    std::vector<TreeEntry> references;
    std::vector<TreeEntry> layouts;
    std::vector<ActivityEntry> activities;
    std::vector<std::string> inputs;  // every source file read, for the incremental build
    // The application headers whose presence the bindings were last written by (full paths, the
    // ones found and the ones not): a header that appears or goes away rewrites the bindings.
    mutable std::set<std::string> headersLookedUp;

    bool hasSceneFile() const { return !bindings.empty(); }
    /// The folder inside the application's data (or the unit's): "menu" for unit3/menu.
    std::string appFolder() const
    {
        return unit.empty() ? folder : folder.substr(unit.size() + (folder.size() > unit.size() ? 1 : 0));
    }
    std::string sceneFile() const { return "data/" + appFolder() + "/" + name + ".dat"; }
};

template <typename T>
int indexOf(const std::vector<T>& table, const std::string& id)
{
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace content
