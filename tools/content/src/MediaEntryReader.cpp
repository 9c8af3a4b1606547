/*
 * Turns one YAML node of a scene source into an entry and appends it to the scene's videos, audios
 * or files. What a renderer will need is kept as JSON in the entry's request, while plain files
 * are resolved to paths and pictures are read through the shared picture reader. Problems are
 * reported at the node concerned through the source context.
 */
#include "MediaEntryReader.h"

#include <yaml-cpp/yaml.h>

#include <iterator>

namespace content {

namespace fs = std::filesystem;

namespace {

/// A shared source gives every clip slots that its includers may fill or leave empty: a prop
/// of `icon: ""` is no prop, an actor of `cast: ""` is no actor, a cue of `at: ""` is no cue,
/// and a cue's key of "" (a place, a glide's seconds) is not given. Dropped here, so that a
/// clip that leaves them empty renders and caches as one written without the slots.
nlohmann::ordered_json withoutEmptySlots(nlohmann::ordered_json entry)
{
    const auto drop = [](nlohmann::ordered_json& list, const char* key) {
        if (!list.is_array()) {
            return;
        }
        for (auto it = list.begin(); it != list.end();) {
            // The contains test comes first because [] on a mutable object would insert the
            // missing key. Only an empty string counts as an empty slot; null or 0 stays.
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
            // Whole cues go first: the key loop below would erase an empty `at` and leave the rest
            // of the cue in the list.
            drop(cues, "at");
            for (auto& cue : cues) {
                if (!cue.is_object()) {
                    continue;
                }
                for (auto it = cue.begin(); it != cue.end();) {
                    // erase returns the element after the removed one, so the loop must not step
                    // again: {at: 2, place: ""} becomes {at: 2}.
                    it = *it == "" ? cue.erase(it) : std::next(it);
                }
            }
        }
    }
    return entry;
}

}  // namespace

MediaEntryReader::MediaEntryReader(Scene& scene, const DataFiles& files, SceneLinks& links, PictureReader& pictures)
    : _scene(scene), _files(files), _links(links), _pictures(pictures)
{
}

void MediaEntryReader::video(const std::string& id, const YAML::Node& n, const SourceContext& c, const Where& w)
{
    VideoEntry v;
    v.id = id, v.where = w;
    v.tag = _links.tagOf(n, c);
    if (n["texture"]) {
        v.texture = c.flag(n["texture"]);
    }
    v.request = withoutEmptySlots(c.toJson(n));
    _scene.videos.push_back(std::move(v));
}

void MediaEntryReader::audio(const std::string& id, const YAML::Node& n, const SourceContext& c, const Where& w)
{
    AudioEntry a;
    a.id = id, a.where = w;
    if (!n.IsMap()) {
        c.fail(n, "expected a sound: {en: ..., es: ..., speaker: ...}, {effect: ...} or {music: ...}");
    }
    // An alias is handed over before the other keys are read; the entry begun above is dropped and
    // not added here.
    if (n["alias"]) {
        _links.addAlias(_scene.audios, id, n, c, w, "sound");
        return;
    }
    a.tag = _links.tagOf(n, c);
    // The first key found decides the type, so an entry with both effect and music is an effect.
    if (n["effect"]) {
        a.type = AudioEntry::Type::Effect;
    } else if (n["music"]) {
        a.type = AudioEntry::Type::Music;
        a.streaming = n["streaming"] ? c.flag(n["streaming"]) : false;
        if (auto sing = n["sing"]) {
            a.sung = true;
            for (auto& l : _scene.locales) {
                if (!sing[l]) {
                    c.fail(sing, "missing " + l + " words for the song '" + id + "'");
                }
            }
            if (!sing["notes"]) {
                c.fail(sing, "the song '" + id + "' needs the notes its words are sung on");
            }
        }
    } else {
        // Voice is what remains, so a sound with a misspelt effect key ends up here and is
        // reported for its missing wording.
        a.type = AudioEntry::Type::Voice;
        for (auto& l : _scene.locales) {
            if (!n[l]) {
                c.fail(n, "missing " + l + " wording for the line '" + id + "'");
            }
        }
        if (!n["speaker"]) {
            c.fail(n, "the line '" + id + "' needs a speaker");
        }
    }
    if (n["within"]) {
        a.within = c.number(n["within"]);
    }
    a.request = c.toJson(n);
    _scene.audios.push_back(std::move(a));
}

void MediaEntryReader::file(const std::string& id, const YAML::Node& n, const SourceContext& c, const Where& w)
{
    FileEntry f;
    f.id = id, f.where = w;
    f.tag = n.IsMap() ? _links.tagOf(n, c) : "";
    auto resolve = [&](const YAML::Node& v) {
        auto rel = c.text(v);
        auto p = _files.data(rel, c, v);
        if (!fs::exists(p)) {
            c.fail(v, "file not found: " + rel);
        }
        return p;
    };
    // Tested before the key lookups, since a scalar has no keys to look up. One path is stored
    // under every locale, so guide.txt is the source for both en and es.
    if (n.IsScalar()) {
        for (auto& l : _scene.locales) {
            f.sources[l] = resolve(n);
        }
    } else if (n["file"]) {
        for (auto& l : _scene.locales) {
            f.sources[l] = resolve(n["file"]);
        }
    } else if (n["pdf"] || n["obj"]) {
        f.request = c.toJson(n);
    } else if (auto texture = n["texture"]) {
        // The picture reader adds to the scene's animations, so the new entry is moved out and the
        // table cut back to its former length: 7 grows to 8 and returns to 7. The picture then
        // belongs to this file entry and isn't listed as an animation.
        auto before = _scene.animations.size();
        _pictures.read(id, texture, c, w);
        f.texture.push_back(std::move(_scene.animations.back()));
        _scene.animations.resize(before);
        // A cast picture still waiting for its renderer has no frames, so it is refused here as
        // well.
        if (f.texture.front().frames.size() != 1 || f.texture.front().localized) {
            c.fail(texture, "a texture is one picture without words");
        }
    } else if (auto raw = n["raw"]) {
        auto before = _scene.animations.size();
        _pictures.read(id, raw, c, w);
        f.raw.push_back(std::move(_scene.animations.back()));
        _scene.animations.resize(before);
    } else {
        for (auto& l : _scene.locales) {
            if (!n[l]) {
                c.fail(n, "missing " + l + " file for '" + id +
                              "': expected file:, raw:, texture:, pdf:, obj: or en:/es:");
            }
            f.sources[l] = resolve(n[l]);
        }
    }
    _scene.files.push_back(std::move(f));
}

}  // namespace content
