/*
 * Builds one scene into its output folder: atlases of drawn and cast pictures, fonts, sounds and
 * films, plain files, and last the compressed scene file with a record of what was written. The
 * stages run in a fixed order over one shared `Building`: each adds file names and tables to it,
 * films are timed by the sounds made before them, and the scene file draws on all of it. Most slow
 * renders go through `RenderWork`, where each item fills only its own slot. Files are then written
 * on the calling thread in the scene's own order, so names and the output list do not depend on
 * thread timing.
 */
#include "SceneBuilder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>

#include "AtlasBuilder.h"
#include "CachedRender.h"
#include "Compiler.h"
#include "CompressedTexture.h"
#include "FilmEntry.h"
#include "FontBuilder.h"
#include "FontFaces.h"
#include "IconFiles.h"
#include "IconLibrary.h"
#include "LastingStates.h"
#include "MediaRegistry.h"
#include "PictureRenderer.h"
#include "SceneWriter.h"

namespace content {

namespace fs = std::filesystem;

namespace {

// Walks the tree depth first, a parent before its children, and appends to `out` without clearing
// it, so several roots can gather into one list. The pointers lead into the scene's own nodes and
// hold only while the scene stays in place.
void collectLabels(const NodeSpec& n, std::vector<const NodeSpec*>& out)
{
    if (n.kind == NodeSpec::Kind::Label) {
        out.push_back(&n);
    }
    for (auto& c : n.children) {
        collectLabels(c, out);
    }
}

/// A figure drawn mirrored is its unmirrored twin's drawing flipped, where the atlas holds that
/// twin (the same figure, pose and frames) and no gaze is set (a mirrored figure keeps the gaze
/// it is given): its frames share the twin's regions, flipped, instead of pages of their own.
void shareMirroredFigures(const Scene& scene, const std::vector<size_t>& animations, std::vector<FrameListInput>& lists)
{
    // Turns a position in `lists` into the request of the animation behind it; the two vectors run
    // in step. The spelled-out return type keeps this a reference rather than a copy of the JSON.
    const auto request = [&](size_t list) -> const nlohmann::ordered_json& {
        return scene.animations[animations[list]].castRequest;
    };
    for (size_t m = 0; m < lists.size(); ++m) {
        const auto& mirrored = request(m);
        // `contains` has to come before the lookup, since `[]` on a constant JSON object must not
        // be given a key it lacks. The flag is compared as the text "true"; a JSON boolean would
        // not match.
        if (mirrored.is_null() || !mirrored.contains("mirrored") || mirrored["mirrored"] != "true" ||
            mirrored.contains("gaze")) {
            continue;
        }
        // With the flag taken out of both copies, equality means that everything else in the two
        // requests agrees, pose and frames included.
        auto unmirrored = mirrored;
        unmirrored.erase("mirrored");
        for (size_t t = 0; t < lists.size(); ++t) {
            auto twin = request(t);
            // A twin may carry the flag with another value, but never "true". So `mirrorOf` leads
            // to a list that has regions of its own, and chains of mirrored lists cannot form.
            if (t == m || twin.is_null() || (twin.contains("mirrored") && twin["mirrored"] == "true")) {
                continue;
            }
            twin.erase("mirrored");
            const auto& a = lists[m].frames;
            const auto& b = lists[t].frames;
            // The count is compared first because `std::equal` takes no end for the second list
            // and would read past it. Twelve frames of 200 x 300 match twelve of the same size;
            // one frame of 201 x 300 among them rules the twin out.
            const bool sameCanvases =
                a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto& x, auto& y) {
                    return x.width == y.width && x.height == y.height;
                });
            if (twin == unmirrored && sameCanvases) {
                // This is a position in `lists`, within the atlas being packed, not an index into
                // the scene's animations. The first match is taken.
                lists[m].mirrorOf = static_cast<int>(t);
                break;
            }
        }
    }
}

}  // namespace

/// What one scene's build makes and keeps until its scene file is written.
struct SceneBuilder::Building {
    // `casts` gets a slot for every animation at once, drawn ones too, so that workers can fill
    // their own slots without the vector growing under them.
    Building(const Scene& s, fs::path out, long p, const CompileOptions& options)
        : scene(s),
          outDir(std::move(out)),
          priority(p),
          icons(options.materials),
          faces(options.materials),
          pictures(icons, faces, options.data),
          casts(s.animations.size())
    {
    }

    /// Writes `name` into the scene's folder, as one of this build's outputs.
    void emit(const std::string& name, const Bytes& bytes)
    {
        // The name is noted only once the write has succeeded. Nothing locks `written`, so this is
        // called from the building thread and not from inside `parallel`.
        writeFileAtomic(outDir / name, bytes);
        written.push_back(name);
    }

    const Scene& scene;
    fs::path outDir;
    long priority;
    // `pictures` keeps references to `icons` and `faces`, so these two must stay declared before
    // it. For the same reason a copied or moved `Building` would draw through the members of the
    // old one.
    IconLibrary icons;
    FontFaces faces;
    PictureRenderer pictures;
    std::vector<std::string> written;
    BuiltTables built;
    std::vector<MediaResult> casts;          // the cast pictures, by animation
    std::map<std::string, Lengths> lengths;  // each sound's seconds, by locale
};

SceneBuilder::SceneBuilder(const CompileOptions& options, const Cache& cache, RenderWork& work,
                           const InputDigest& digest)
    : _options(options), _cache(cache), _work(work), _digest(digest)
{
}

// The scene must have at least one locale, as the stages take `locales.front()` unchecked. All
// that changes during the build sits in the local `Building`, so an exception from any stage
// releases it.
void SceneBuilder::build(const Scene& scene, const fs::path& outDir, long priority)
{
    Building building(scene, outDir, priority, _options);
    buildPictures(building);
    buildFonts(building);
    buildMedia(building);
    buildFiles(building);
    finish(building);
}

// Renders all frames side by side first, then packs the atlases one after another from the
// finished images.
void SceneBuilder::buildPictures(Building& building)
{
    const Scene& scene = building.scene;
    const long priority = building.priority;
    const IconLibrary& icons = building.icons;
    PictureRenderer& pictures = building.pictures;
    BuiltTables& built = building.built;
    std::vector<MediaResult>& casts = building.casts;
    auto& media = MediaRegistry::instance();
    struct Job {
        size_t animation, frame;
        std::string locale;
        Image image;
    };
    std::vector<Job> jobs;
    // A cast animation is one request that yields all its frames and its pivot, so it is queued
    // whole and not frame by frame.
    std::vector<size_t> castIndex;
    for (size_t a = 0; a < scene.animations.size(); ++a) {
        auto& anim = scene.animations[a];
        auto& atlas = scene.atlases[static_cast<size_t>(indexOf(scene.atlases, anim.atlas))];
        if (!anim.castRequest.is_null()) {
            castIndex.push_back(a);
            continue;
        }
        // Three frames in an atlas per locale make six jobs for two locales; in a shared atlas
        // they make three, drawn in the first locale. Frames are queued in ascending order within
        // each locale, which the packing below relies on.
        std::vector<std::string> locales = atlas.perLocale ? scene.locales : std::vector{scene.locales.front()};
        for (auto& l : locales) {
            for (size_t f = 0; f < anim.frames.size(); ++f) {
                jobs.push_back({a, f, l, {}});
            }
        }
    }
    // One index range serves both queues, so that drawn and cast pictures share the workers. With
    // 10 jobs and 2 casts, i = 11 is past the jobs and takes `castIndex[1]`. Neither vector
    // changes size while this runs.
    _work.parallel(jobs.size() + castIndex.size(), priority, [&](size_t i) {
        if (i >= jobs.size()) {
            auto a = castIndex[i - jobs.size()];
            auto& anim = scene.animations[a];
            // A cast is rendered once, in the first locale, even when its atlas is packed per
            // locale. It does not pass through `once`; the renderer is given the cache folder
            // instead.
            MediaRequest req{"cast",
                             anim.id,
                             scene.locales.front(),
                             IconFiles::withIconFiles(anim.castRequest, icons, _cache.folder() / "icons", anim.where),
                             fs::path(anim.where.file).parent_path().string(),
                             anim.where,
                             _options.data.string(),
                             _cache.folder().string()};
            auto& renderer = media.get("cast", anim.where);
            BuildTimings::Timed timed(_options.timings, scene.folder, "cast", anim.id);
            casts[a] = renderer.render(req);
            return;
        }
        auto& job = jobs[i];
        auto& anim = scene.animations[job.animation];
        auto& frame = anim.frames[job.frame];
        BuildTimings::Timed timed(_options.timings, scene.folder, "picture", anim.id + "#" + std::to_string(job.frame),
                                  job.locale);
        // The "p" keeps picture keys apart from the "m" keys of media in the same cache. `once`
        // deals in bytes only, so a freshly drawn image is encoded and decoded again just like a
        // cached one.
        auto key = pictures.key(frame, anim.width, anim.height, job.locale);
        bool cached = false;
        job.image = CachedRender::bytesImage(_work.once("p" + key, priority, cached, [&] {
            return CachedRender::imageBytes(pictures.render(frame, anim.width, anim.height, job.locale));
        }));
        if (cached) {
            timed.cached();
        }
    });

    // Sized up front because the loop below goes by atlas and so fills these tables out of
    // animation order.
    built.animationFrameLists.resize(scene.animations.size());
    built.animationPivotX.resize(scene.animations.size());
    built.animationPivotY.resize(scene.animations.size());
    for (size_t at = 0; at < scene.atlases.size(); ++at) {
        auto& atlas = scene.atlases[at];
        AtlasOptions options;
        options.maxPage = atlas.maxPage, options.maskShift = atlas.maskShift, options.masks = atlas.masks;
        Localized files;
        std::vector<std::string> locales = atlas.perLocale ? scene.locales : std::vector{scene.locales.front()};
        for (auto& l : locales) {
            std::vector<FrameListInput> lists;
            std::vector<size_t> listAnimations;
            for (size_t a = 0; a < scene.animations.size(); ++a) {
                auto& anim = scene.animations[a];
                if (anim.atlas != atlas.id) {
                    continue;
                }
                // The index counts within the animation's own atlas: if animations 0 and 2 are in
                // one atlas and 1 in another, they get 0, 1 and 0. Each locale's pass walks the
                // same animations and stores the same number again.
                built.animationFrameLists[a] = static_cast<int>(lists.size());
                FrameListInput list{anim.id, {}};
                if (!anim.castRequest.is_null()) {
                    // Copied, not moved, since an atlas per locale needs the same cast frames on
                    // every pass.
                    list.frames = casts[a].frames;
                    built.animationPivotX[a] = casts[a].pivotX, built.animationPivotY[a] = casts[a].pivotY;
                } else {
                    // Jobs are scanned in the order they were queued, so the frames of the
                    // animation come out in sequence.
                    for (auto& j : jobs) {
                        if (j.animation == a && j.locale == l) {
                            list.frames.push_back(j.image);
                        }
                    }
                    // Without a pivot of its own an animation turns about the middle of its first
                    // frame, rounded down: 101 wide gives 50. One without frames gets 0, as
                    // `front()` needs an element.
                    int w = list.frames.empty() ? 0 : list.frames.front().width;
                    int h = list.frames.empty() ? 0 : list.frames.front().height;
                    built.animationPivotX[a] = anim.pivotSet ? anim.pivotX : w / 2;
                    built.animationPivotY[a] = anim.pivotSet ? anim.pivotY : h / 2;
                }
                lists.push_back(std::move(list));
                listAnimations.push_back(a);
            }
            // Needs the complete lists, because a twin may come after the figure that mirrors it,
            // and has to run before they are packed.
            shareMirroredFigures(scene, listAnimations, lists);
            auto stem = scene.name + "_" + atlas.id + (atlas.perLocale ? "_" + l : "");
            BuiltAtlas b;
            BuildTimings::Timed timed(_options.timings, scene.folder, "atlas", stem);
            // The packer's error knows nothing of the source, so the atlas's id and place are
            // added here.
            try {
                b = AtlasBuilder::build(lists, options, stem);
            } catch (const std::runtime_error& e) {
                throw ContentError(atlas.where, std::string("atlas '") + atlas.id + "': " + e.what());
            }
            building.emit(stem + ".atl", b.description);
            for (size_t p = 0; p < b.pageFiles.size(); ++p) {
                building.emit(b.pageNames[p], b.pageFiles[p]);
            }
            files[l] = stem + ".atl";
        }
        // A shared atlas has an entry for the first locale only. The others get the same file
        // name, so that a lookup works for every locale.
        for (auto& l : scene.locales) {
            if (!files.contains(l)) {
                files[l] = files.at(scene.locales.front());
            }
        }
        built.atlasFiles.push_back(files);
    }
}

// Builds the fonts, then measures every label's text in every locale against its font, so that a
// missing letter or an overfull slot stops the build with the label's place.
void SceneBuilder::buildFonts(Building& building)
{
    const Scene& scene = building.scene;
    const long priority = building.priority;
    const FontFaces& faces = building.faces;
    BuiltTables& built = building.built;
    std::vector<BuiltFont> fonts(scene.fonts.size());
    // Workers only fill `fonts[i]`; writing waits for the loop below, since `emit` is not locked.
    _work.parallel(scene.fonts.size(), priority, [&](size_t i) {
        auto stem = fs::path(scene.fonts[i].file).stem().string();
        BuildTimings::Timed timed(_options.timings, scene.folder, "font", stem);
        fonts[i] = FontBuilder::build(scene.fonts[i], faces, stem);
    });
    for (size_t i = 0; i < scene.fonts.size(); ++i) {
        building.emit(scene.fonts[i].file, fonts[i].file);
        for (size_t p = 0; p < fonts[i].atlas.pageFiles.size(); ++p) {
            building.emit(fonts[i].atlas.pageNames[p], fonts[i].atlas.pageFiles[p]);
        }
        built.fontFiles.push_back(scene.fonts[i].file);
    }
    std::vector<const NodeSpec*> labels;
    for (auto& t : scene.references) {
        collectLabels(t.root, labels);
    }
    for (auto& t : scene.layouts) {
        collectLabels(t.root, labels);
    }
    for (auto* label : labels) {
        // There is nothing to measure without both a text and a font, and the lookups below need
        // real names.
        if (label->text.empty() || label->font.empty()) {
            continue;
        }
        auto& font = fonts[static_cast<size_t>(indexOf(scene.fonts, label->font))];
        auto& str = scene.strings[static_cast<size_t>(indexOf(scene.strings, label->text))];
        for (auto& l : scene.locales) {
            // `at` throws when the string has no text for one of the scene's locales.
            auto fit = measureText(font, utf16(str.text.at(l)), label->maxLineWidth, label->kerning);
            if (!fit.missing.empty()) {
                char buf[16];
                // Four digits at least, more when needed: 0x41 reads U+0041 and 0x1F600 reads
                // U+1F600. Only the first missing letter is named.
                std::snprintf(buf, sizeof buf, "U+%04X", fit.missing.front());
                throw ContentError(label->where, "font '" + label->font + "' has no letter " + buf + " for the " + l +
                                                     " text of label '" + label->id + "'");
            }
            // A width of 0 sets no limit. Text that is merely long is broken into lines, so a line
            // still too wide means a single word that cannot be broken.
            if (label->maxLineWidth > 0 && fit.widest > label->maxLineWidth) {
                throw ContentError(label->where, "the " + l + " text of label '" + label->id + "' has a word " +
                                                     std::to_string(fit.widest) + " wide, wider than its slot of " +
                                                     std::to_string(label->maxLineWidth));
            }
            // Here too 0 means no limit. Three lines in a slot of three pass; a fourth is an
            // error.
            if (label->lines > 0 && fit.lines > label->lines) {
                throw ContentError(label->where, "the " + l + " text of label '" + label->id + "' takes " +
                                                     std::to_string(fit.lines) + " lines; its slot has " +
                                                     std::to_string(label->lines));
            }
        }
    }
}

// Works in steps that each need the one before: render sounds and files, tabulate the sounds'
// lengths, time the film entries with them, drop films that another locale's render can serve,
// render the rest, then write everything in job order.
void SceneBuilder::buildMedia(Building& building)
{
    const Scene& scene = building.scene;
    const long priority = building.priority;
    const IconLibrary& icons = building.icons;
    BuiltTables& built = building.built;
    std::map<std::string, Lengths>& lengths = building.lengths;
    auto& media = MediaRegistry::instance();
    // The common path of all three tables: compute the key, let `once` fetch or make the bytes,
    // decode them. It runs on several workers at once and touches no shared table of this build.
    auto render = [&](const std::string& kind, const std::string& id, const std::string& locale,
                      const nlohmann::ordered_json& entry, const Where& where) {
        auto& renderer = media.get(kind, where);
        BuildTimings::Timed timed(_options.timings, scene.folder, kind, id, locale);
        // Anything that can change the result has to be part of the key, or stale bytes would come
        // back from the cache: the renderer's version, the entry and a digest of what it reads,
        // besides kind and locale.
        auto key = "m" + Hasher()
                             .add(kind)
                             .add(renderer.version())
                             .add(locale)
                             .add(entry.dump())
                             .add(_digest.reads(kind, id, locale, entry, where))
                             .hex();
        bool cached = false;
        auto bytes = _work.once(key, priority, cached, [&] {
            // Icon files are put into a video's entry only here, on a cache miss; the key is made
            // from the entry without them.
            MediaRequest req{
                kind,
                id,
                locale,
                kind == "video" ? IconFiles::withIconFiles(entry, icons, _cache.folder() / "icons", where) : entry,
                fs::path(where.file).parent_path().string(),
                where,
                _options.data.string(),
                _cache.folder().string()};
            return CachedRender::mediaBytes(renderer.render(req));
        });
        if (cached) {
            timed.cached();
        }
        return CachedRender::bytesMedia(bytes);
    };
    // `buildFiles` stores into `built.files` by index and relies on this size, so it has to run
    // after this stage.
    built.audios.resize(scene.audios.size());
    built.videos.resize(scene.videos.size());
    built.files.resize(scene.files.size());
    struct MediaJob {
        int table;  // 0 audio, 1 video, 2 file
        size_t index;
        std::string locale;
        MediaResult result;
        nlohmann::ordered_json film;  // a video's entry with its times worked out for the locale
    };
    std::vector<MediaJob> mediaJobs;
    for (size_t i = 0; i < scene.audios.size(); ++i) {
        bool words = scene.audios[i].perLocale();
        // Both arms give one temporary vector that lives as long as the loop, so `l` stays valid
        // and each job copies it. A sound without words gets a single job in the first locale.
        for (auto& l : words ? scene.locales : std::vector{scene.locales.front()}) {
            mediaJobs.push_back({0, i, l, {}});
        }
    }
    for (size_t i = 0; i < scene.videos.size(); ++i) {
        for (auto& l : scene.locales) {
            mediaJobs.push_back({1, i, l, {}});
        }
    }
    for (size_t i = 0; i < scene.files.size(); ++i) {
        // Files without a request are left to `buildFiles`.
        if (!scene.files[i].request.is_null()) {
            for (auto& l : scene.locales) {
                mediaJobs.push_back({2, i, l, {}});
            }
        }
    }
    // Sounds and documents first: a video's sections and a sequence's state may follow a sound's
    // length, in each locale.
    std::vector<size_t> firstPhase, videoPhase;
    for (size_t i = 0; i < mediaJobs.size(); ++i) {
        (mediaJobs[i].table == 1 ? videoPhase : firstPhase).push_back(i);
    }
    // Writes only to its own job's result. A video's `film` must have been filled in before this
    // is called.
    auto renderJob = [&](size_t i) {
        auto& j = mediaJobs[i];
        if (j.table == 0) {
            auto& a = scene.audios[j.index];  // a recording of the line replaces it inside the voice renderer
            const char* kind = a.mediaKind();
            // A line that overruns its `within` is the voice renderer's error, reported at its entry.
            j.result = render(kind, a.id, j.locale, a.request, a.where);
        } else if (j.table == 1) {
            auto& v = scene.videos[j.index];
            j.result = render("video", v.id, j.locale, j.film, v.where);
        } else {
            j.result = render(scene.files[j.index].mediaKind(), scene.files[j.index].id, j.locale,
                              scene.files[j.index].request, scene.files[j.index].where);
        }
    };
    _work.parallel(firstPhase.size(), priority, [&](size_t i) { renderJob(firstPhase[i]); });
    // A wordless sound has one job but counts in every locale. With locales de and en, a 1.5 s
    // chime gives 1.5 in both tables, while a spoken line gives each table its own length.
    for (auto& l : scene.locales) {
        lengths[l];  // every locale has a table, one without sounds too
        for (auto& j : mediaJobs) {
            if (j.table == 0) {
                auto& a = scene.audios[j.index];
                if (!a.perLocale() || j.locale == l) {
                    lengths[l][a.id] = j.result.seconds;
                }
            }
        }
    }
    // Each film's entry in each locale, its sections timed by that locale's sounds.
    for (size_t i : videoPhase) {
        auto& j = mediaJobs[i];
        auto& v = scene.videos[j.index];
        j.film = FilmEntry::withoutEmptyHolds(FilmEntry::timed(v.request, lengths.at(j.locale), v.id, v.where));
    }
    // A film with neither words nor lines is the same in every locale: its first locale's render serves
    // the others, and it is stored once. Told from the requests, not from the rendered bytes, so that
    // the build's layout never rests on an encoder giving the same bytes twice.
    std::vector<std::optional<size_t>> servedBy(mediaJobs.size());
    // Starts out true and is cleared by the first locale that differs, so a film in a scene with
    // one locale stays a single film.
    std::vector<bool> oneFilm(scene.videos.size(), true);
    {
        // Only kind, id, locale and timed entry are filled in; the comparison gets no folders or
        // place.
        auto request = [&](const MediaJob& j) {
            return MediaRequest{.kind = "video", .id = scene.videos[j.index].id, .locale = j.locale, .entry = j.film};
        };
        std::map<size_t, size_t> first;  // by video: its first locale's job
        // Jobs were queued video by video in locale order, so the first one seen for a video is
        // that of the scene's first locale.
        for (size_t i : videoPhase) {
            auto& j = mediaJobs[i];
            if (auto [at, isFirst] = first.try_emplace(j.index, i); !isFirst) {
                auto& v = scene.videos[j.index];
                if (media.get("video", v.where).sameInBoth(request(mediaJobs[at->second]), request(j))) {
                    servedBy[i] = at->second;
                } else {
                    // One differing locale gives every locale its own file. If en equals de but fr
                    // does not, en is still served by the de render, yet it is written as a copy
                    // under its own name.
                    oneFilm[j.index] = false;
                }
            }
        }
    }
    std::vector<size_t> filmsToRender;
    for (size_t i : videoPhase) {
        if (!servedBy[i]) {
            filmsToRender.push_back(i);
        }
    }
    _work.parallel(filmsToRender.size(), priority, [&](size_t i) { renderJob(filmsToRender[i]); });
    // The serving job is the first of its video and is never served itself, so its result is
    // ready. Copying it lets the loop below treat all jobs alike.
    for (size_t i : videoPhase) {
        if (servedBy[i]) {
            mediaJobs[i].result = mediaJobs[*servedBy[i]].result;
        }
    }
    for (auto& j : mediaJobs) {
        if (j.table == 0) {
            auto& a = scene.audios[j.index];
            bool words = a.perLocale();
            auto name = a.id + (words ? "_" + j.locale : "") + j.result.extension;
            building.emit(name, j.result.file);
            // A spoken line fills in its own locale only; the single job of a wordless sound fills
            // in all of them with the same name and length.
            for (auto& l : words ? std::vector{j.locale} : scene.locales) {
                built.audios[j.index].files[l] = name;
                built.audios[j.index].seconds[l] = j.result.seconds;
            }
        } else if (j.table == 1) {
            auto& v = scene.videos[j.index];
            const bool same = oneFilm[j.index];
            auto name = v.id + (same ? "" : "_" + j.locale) + j.result.extension;
            // A film shared by all locales is written once, on the first locale's turn. Each
            // locale still gets its own entry with the name, size and sections.
            if (!same || j.locale == scene.locales.front()) {
                building.emit(name, j.result.file);
            }
            auto& b = built.videos[j.index];
            b.files[j.locale] = name;
            auto& m = b.meta[j.locale];
            m.width = j.result.width, m.height = j.result.height, m.fps = j.result.fps, m.seconds = j.result.seconds;
            for (auto& s : j.result.sections) {
                m.sections.push_back({s.name, {s.start, s.end}});
            }
        } else {
            auto name = scene.files[j.index].id + "_" + j.locale + j.result.extension;
            building.emit(name, j.result.file);
            built.files[j.index][j.locale] = name;
        }
    }
}

// Each file is handled by the first form it has: texture, raw image, request, or plain copy.
// Pictures are drawn directly on this thread, without the cache.
void SceneBuilder::buildFiles(Building& building)
{
    const Scene& scene = building.scene;
    PictureRenderer& pictures = building.pictures;
    BuiltTables& built = building.built;
    for (size_t i = 0; i < scene.files.size(); ++i) {
        auto& f = scene.files[i];
        if (!f.texture.empty()) {  // a single picture as a compressed GPU texture, read as it stands
            auto& pic = f.texture.front();
            auto name = f.id + ".tex";
            building.emit(name, compressedTextureFile(
                                    pictures.render(pic.frames.front(), pic.width, pic.height, scene.locales.front())));
            // The texture is drawn in the first locale, and every locale points to that one file.
            for (auto& each : scene.locales) {
                built.files[i][each] = name;
            }
            continue;
        }
        if (!f.raw.empty()) {  // a single picture: a raw image file, per locale when it has words
            auto& pic = f.raw.front();
            for (auto& l : pic.localized ? scene.locales : std::vector{scene.locales.front()}) {
                auto name = f.id + (pic.localized ? "_" + l : "") + ".raw";
                auto image = pictures.render(pic.frames.front(), pic.width, pic.height, l);
                building.emit(name, AtlasBuilder::rawImageFile(image));
                // With words, each pass names the file of its own locale; without, the only pass
                // names one file for all.
                for (auto& each : pic.localized ? std::vector{l} : scene.locales) {
                    built.files[i][each] = name;
                }
            }
            continue;
        }
        // `buildMedia` has already rendered these and filled in their names.
        if (!f.request.is_null()) {
            continue;
        }
        // The locale goes into the name only where sources differ. If de and en both use a.pdf,
        // the copy is named by the id alone; if en uses b.pdf, the names end in _de and _en.
        std::set<std::string> distinct;
        for (auto& [l, src] : f.sources) {
            distinct.insert(src);
        }
        std::map<std::string, std::string> byPath;  // one copy per source file
        for (auto& l : scene.locales) {
            auto src = fs::path(f.sources.at(l));
            auto& name = byPath[src.string()];
            // An empty name marks a source not yet copied. A later locale with the same source
            // reuses the first one's name: with de and fr on a.pdf and en on b.pdf, fr gets the
            // _de file.
            if (name.empty()) {
                name = f.id + (distinct.size() > 1 ? "_" + l : "") + src.extension().string();
                building.emit(name, readFile(src));
            }
            built.files[i][l] = name;
        }
    }
}

// The scene file is written first so that it is among the outputs when old files are compared and
// the new record is made.
void SceneBuilder::finish(Building& building) const
{
    const Scene& scene = building.scene;
    const fs::path& outDir = building.outDir;
    BuiltTables& built = building.built;
    std::vector<MediaResult>& casts = building.casts;
    std::map<std::string, Lengths>& lengths = building.lengths;
    std::vector<std::string>& written = building.written;
    if (scene.hasSceneFile()) {
        // The lasting states are filled in from the sounds' lengths and the cast results, so both
        // must be complete by now.
        building.emit(scene.name + ".dat",
                      SceneWriter::compressed(LastingStates::filled(scene, lengths, casts), built));
    }
    // What this build wrote; files of an earlier build that it no longer writes are removed.
    auto state = _options.out / ".state" / (scene.folder + ".json");
    // With an error code the file calls do not throw: a record that cannot be looked up counts as
    // absent, and an old file that cannot be removed does not fail the build.
    std::error_code ec;
    if (fs::exists(state, ec)) {
        // The cleanup is optional. A record that does not parse, or holds something other than
        // names, ends it early, and the new record replaces the old one below.
        try {
            std::ifstream in(state);
            auto old = nlohmann::json::parse(in);
            std::set<std::string> now(written.begin(), written.end());
            for (auto& f : old.value("outputs", nlohmann::json::array())) {
                // If the old record lists a.atl and b.atl and this build wrote only a.atl, b.atl
                // is removed.
                if (!now.contains(f.get<std::string>())) {
                    fs::remove(outDir / f.get<std::string>(), ec);
                }
            }
        } catch (const std::exception&) {
        }
    }
    // Written last, so a build that throws earlier leaves the previous record in place, and its
    // list of outputs remains for the next cleanup.
    nlohmann::json j;
    j["hash"] = _digest.scene(scene);
    j["outputs"] = written;
    writeFileAtomic(state, j.dump(1));
}

}  // namespace content
