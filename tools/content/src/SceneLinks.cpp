/*
 * Collects the names that a scene's entries use for one another while its sources are read, and
 * settles them in one pass at the end. tagOf, useTag and want record a name with its place but do
 * not look it up, since its table may still be incomplete; addAlias looks its target up at once.
 * link runs after the last file is read: it fills in defaults and voice lines directly in the
 * Scene and tests the gathered names. The first one that fails throws a ContentError carrying its
 * place.
 */
#include "SceneLinks.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>

namespace content {

template <class Entry>
void SceneLinks::addAlias(std::vector<Entry>& table, const std::string& id, const YAML::Node& entry,
                          const SourceContext& c, const Where& where, const std::string& noun)
{
    const YAML::Node alias = entry["alias"];
    c.checkKeys(entry, {"alias", "tag"}, "an alias");
    const std::string other = c.text(alias);
    const int i = indexOf(table, other);
    // Only entries already in the table can be found, so an alias cannot point forward or at
    // itself. The cast below relies on fail not returning, since a negative index would become a
    // huge one.
    if (i < 0) {
        c.fail(alias, "unknown " + noun + " '" + other + "' to alias: expected a " + noun + " defined above");
    }
    // The copy is made before the push, because growing the vector can move its elements and leave
    // a reference into it dangling.
    Entry copy = table[static_cast<size_t>(i)];
    // The original's tag is not inherited: an alias without its own tag ends up with an empty one.
    copy.id = id, copy.where = where, copy.tag = tagOf(entry, c);
    table.push_back(std::move(copy));
}
// The template body lives in this source file, so each entry type that takes aliases needs an
// instantiation here, or other sources fail to link.
template void SceneLinks::addAlias(std::vector<AudioEntry>&, const std::string&, const YAML::Node&,
                                   const SourceContext&, const Where&, const std::string&);
template void SceneLinks::addAlias(std::vector<AnimationEntry>&, const std::string&, const YAML::Node&,
                                   const SourceContext&, const Where&, const std::string&);

std::string SceneLinks::tagOf(const YAML::Node& entry, const SourceContext& c)
{
    if (auto t = entry["tag"]) {
        auto tag = c.text(t);
        if (!SourceContext::validId(tag)) {
            c.fail(t, "invalid tag '" + tag + "': expected lower-case letters, digits and _");
        }
        // Whether the scene knows the tag is left to link, because an included file is read before
        // the tags list of the file that includes it.
        _usedTags.push_back({tag, c.at(t)});
        return tag;
    }
    return {};
}

void SceneLinks::useTag(const std::string& tag, const Where& where)
{
    _usedTags.push_back({tag, where});
}

void SceneLinks::want(const std::string& kind, const std::string& id, const Where& where)
{
    _refs.push_back({kind, id, where});
}

void SceneLinks::link(Scene& scene) const
{
    // Pictures go into the one atlas when the scene names none.
    bool implicitAtlas = false;
    for (auto& a : scene.animations) {
        if (a.atlas.empty()) {
            if (!scene.atlases.empty()) {
                a.atlas = scene.atlases[0].id;  // the first atlas holds the pictures that name none
            } else {
                implicitAtlas = true;
                a.atlas = "atlas";
            }
        }
    }
    // One shared atlas is made however many pictures lack a name. A single localized picture makes
    // it per locale, or the check below would reject that picture.
    if (implicitAtlas) {
        AtlasEntry atlas;
        atlas.id = "atlas";
        atlas.where = Where{scene.sourceFile};
        for (auto& a : scene.animations) {
            atlas.perLocale = atlas.perLocale || a.localized;
        }
        scene.atlases.push_back(atlas);
    }
    for (auto& a : scene.animations) {
        auto i = indexOf(scene.atlases, a.atlas);
        if (i < 0) {
            throw ContentError(a.where, "unknown atlas '" + a.atlas + "' for picture '" + a.id + "'");
        }
        if (a.localized && !scene.atlases[static_cast<size_t>(i)].perLocale) {
            throw ContentError(a.where, "picture '" + a.id + "' has words that differ by locale, but atlas '" +
                                            a.atlas + "' is not per locale: expected locale: true on the atlas");
        }
    }
    // A film's line may say a voice line of the scene (`say: vo_intro`): it takes that line's
    // wording, speaker and recording, so that its mouth follows the very sound the program plays.
    for (auto& v : scene.videos) {
        if (!v.request.contains("lines") || !v.request["lines"].is_array()) {
            continue;
        }
        for (auto& line : v.request["lines"]) {
            if (!line.is_object() || !line.contains("say")) {
                continue;
            }
            auto said = line["say"].is_string() ? line["say"].get<std::string>() : "";
            auto i = indexOf(scene.audios, said);
            if (i < 0 || scene.audios[static_cast<size_t>(i)].type != AudioEntry::Type::Voice) {
                throw ContentError(
                    v.where, "video '" + v.id + "' says '" + said + "': expected the id of a voice line of this scene");
            }
            auto& voice = scene.audios[static_cast<size_t>(i)].request;
            // With locales en and de, {say: vo_intro} becomes {en: ..., de: ..., speaker: ..., id:
            // vo_intro}. Wording already on the line is overwritten, while a speaker given there
            // is kept.
            for (auto& l : scene.locales) {
                line[l] = voice[l];
            }
            if (!line.contains("speaker")) {
                line["speaker"] = voice["speaker"];
            }
            line["id"] = said;
            line.erase("say");
        }
    }
    for (auto& s : scene.sequences) {
        for (auto& st : s.states) {
            if (!st.repeat.empty()) {
                if (indexOf(scene.animations, st.repeat) < 0) {
                    throw ContentError(st.where, "unknown animation '" + st.repeat + "' in state '" + st.name +
                                                     "' of sequence '" + s.id + "'");
                }
                if (indexOf(scene.audios, st.lasts) < 0) {
                    throw ContentError(st.where, "unknown sound '" + st.lasts + "' for state '" + st.name +
                                                     "' of sequence '" + s.id + "' to last: expected a sound id");
                }
            }
            for (auto& an : st.animations) {
                if (indexOf(scene.animations, an) < 0) {
                    throw ContentError(st.where, "unknown animation '" + an + "' in state '" + st.name +
                                                     "' of sequence '" + s.id + "'");
                }
            }
        }
    }
    for (auto& p : _refs) {
        // Stays -1 for a kind that has no branch below, so a call to want with a misspelt kind
        // fails whatever the id.
        int i = -1;
        if (p.kind == "animation") {
            i = indexOf(scene.animations, p.id);
        } else if (p.kind == "sequence") {
            i = indexOf(scene.sequences, p.id);
        } else if (p.kind == "reference") {
            i = indexOf(scene.references, p.id);
        } else if (p.kind == "audio") {
            i = indexOf(scene.audios, p.id);
        } else if (p.kind == "string") {
            i = indexOf(scene.strings, p.id);
        } else if (p.kind == "font") {
            i = indexOf(scene.fonts, p.id);
        }
        if (i < 0) {
            throw ContentError(p.where,
                               "unknown " + p.kind + " '" + p.id + "': expected an id of the " + p.kind + "s table");
        }
    }
    // Tags: a listed table is complete; without one, tags are collected in order of first use.
    for (auto& t : _usedTags) {
        // Without a list, uses of game, menu, game in that order give the tags game, menu. With
        // one, they pass only if both are listed, and the list keeps its own order.
        if (std::find(scene.tags.begin(), scene.tags.end(), t.tag) == scene.tags.end()) {
            if (_tagsListed) {
                throw ContentError(t.where, "unknown tag '" + t.tag + "': expected one of the tags list");
            }
            scene.tags.push_back(t.tag);
        }
    }
    for (auto& f : scene.fonts) {
        // A font title in the scene menu gets menu_title.fnt; a file name given in the source
        // stays.
        if (f.file.empty()) {
            f.file = scene.name + "_" + f.id + ".fnt";
        }
    }
}

}  // namespace content
