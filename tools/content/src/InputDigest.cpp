#include "InputDigest.h"

#include <set>

#include "FilmEntry.h"
#include "FontFaces.h"
#include "IconLibrary.h"
#include "MediaRegistry.h"
#include "PictureRenderer.h"
#include "media/Media.h"

namespace content {

namespace fs = std::filesystem;

namespace {

// Bump when the writers change what they write: every scene is then built again.
constexpr const char* kToolVersion = "kidora-content-3";

/// The revisions of the faces and motions that a cast picture or a film shows, for those drawn
/// anew since they were first drawn; empty when none was, so that other keys stay as they were.
std::string castRevisions(const nlohmann::ordered_json& entry, const media::CastRevisions& revisions)
{
    std::string out;
    if (entry.is_object()) {
        for (auto& [key, value] : entry.items()) {
            if ((key == "face" || key == "motion") && value.is_string()) {
                const auto name = value.get<std::string>();
                if (const int revision = key == "face" ? revisions.face(name) : revisions.motion(name); revision > 0) {
                    out += key + " " + name + " drawn " + std::to_string(revision) + ";";
                }
            } else {
                out += castRevisions(value, revisions);
            }
        }
    } else if (entry.is_array()) {
        for (auto& value : entry) {
            out += castRevisions(value, revisions);
        }
    }
    return out;
}

/// The same for the motions drawn where none is named: a cast member without one rests, and a
/// film's actors rest, walk and talk untold.
std::string untoldMotions(const std::string& kind, const nlohmann::ordered_json& entry,
                          const media::CastRevisions& revisions)
{
    std::vector<std::string> motions;
    if (kind == "video") {
        motions.assign(std::begin(media::kFilmMotions), std::end(media::kFilmMotions));
    } else if (kind == "cast" && !(entry.is_object() && entry.contains("motion"))) {
        motions.emplace_back("idle");
    }
    std::string out;
    for (const auto& motion : motions) {
        if (const int revision = revisions.motion(motion); revision > 0) {
            out += "untold motion " + motion + " drawn " + std::to_string(revision) + ";";
        }
    }
    return out;
}

}  // namespace

InputDigest::InputDigest(fs::path data, fs::path materials, fs::path cacheFolder, media::CastRevisions revisions,
                         std::string tool)
    : _data(std::move(data)),
      _materials(std::move(materials)),
      _cacheFolder(std::move(cacheFolder)),
      _revisions(revisions),
      _tool(std::move(tool))
{
}

std::string InputDigest::scene(const Scene& scene) const
{
    Hasher h;
    h.add(kToolVersion).add(_tool);
    std::set<std::string> files(scene.inputs.begin(), scene.inputs.end());
    for (auto& a : scene.animations) {
        for (auto& f : a.frames) {
            for (auto& l : f.layers) {
                if (l.kind == Layer::Kind::Svg) {
                    files.insert(l.source);
                }
                if (l.kind == Layer::Kind::Cast) {
                    for (auto& file : PictureRenderer::castFiles(l, _data)) {
                        files.insert(file);
                    }
                    if (auto revisions = castRevisions(l.cast, _revisions) + untoldMotions("cast", l.cast, _revisions);
                        !revisions.empty()) {
                        h.add(revisions);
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
    // things, guide pictures, recordings of a film's lines, the tune library), and the version of
    // the renderer that makes each: a scene whose voices or films a new renderer makes otherwise is
    // built again.
    auto& media = MediaRegistry::instance();
    auto entry = [&](const std::string& kind, const std::string& id, const std::string& locale,
                     const nlohmann::ordered_json& request, const Where& where) {
        if (media.has(kind)) {
            h.add(media.get(kind, where).version());
        }
        h.add(reads(kind, id, locale, request, where));
    };
    for (auto& a : scene.audios) {
        for (auto& l : a.perLocale() ? scene.locales : std::vector{scene.locales.front()}) {
            entry(a.mediaKind(), a.id, l, a.request, a.where);
        }
    }
    for (auto& v : scene.videos) {
        for (auto& l : scene.locales) {
            entry("video", v.id, l, FilmEntry::withoutEmptyHolds(v.request), v.where);
        }
    }
    for (auto& f : scene.files) {
        if (!f.request.is_null()) {
            for (auto& l : scene.locales) {
                entry(f.mediaKind(), f.id, l, f.request, f.where);
            }
        }
    }
    for (auto& a : scene.animations) {
        if (!a.castRequest.is_null()) {
            entry("cast", a.id, scene.locales.front(), a.castRequest, a.where);
        }
    }
    h.add(IconLibrary(_materials).version()).add(FontFaces(_materials).version("Rounded"));
    return h.hex();
}

std::string InputDigest::reads(const std::string& kind, const std::string& id, const std::string& locale,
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
                         _data.string(),
                         _cacheFolder.string()};
    Hasher h;
    if (auto revisions = castRevisions(entry, _revisions) + untoldMotions(kind, entry, _revisions);
        !revisions.empty()) {
        h.add(revisions);
    }
    for (auto& file : media.get(kind, where).reads(request)) {
        auto name = file.lexically_relative(_data);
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

}  // namespace content
