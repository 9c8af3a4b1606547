#pragma once

// How the compiler reaches the media renderers (voices, effects, music, videos, PDF guides, cast
// members): it hands the renderer of a kind one table entry of a scene source as JSON, for one
// locale, and stores what comes back. MediaBridge.cpp registers the renderers of media/ here;
// tests register their own. Renderers may be called from several threads at once.

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Bytes.h"
#include "Diagnostic.h"
#include "Image.h"

namespace content {

/// What a renderer is asked for.
struct MediaRequest {
    std::string kind;              // "voice", "effect", "music", "video", "pdf" or "cast"
    std::string id;                // the entry's id
    std::string locale;            // "en", "es"
    nlohmann::ordered_json entry;  // the entry as written in the source (parameters substituted)
    std::string sourceDir;         // folder of the source file, for files the entry names
    Where where;                   // for errors
    std::string dataDir;           // the content sources
    std::string cacheDir;          // where renderers keep their results
};

/// What a renderer gives back. Sounds: one file and its seconds. Videos: one file, its size,
/// rate, seconds and named sections. Documents: one file. Cast members: frames of one canvas.
struct MediaResult {
    Bytes file;
    std::string extension;  // ".ogg", ".mp4", ".pdf", ...
    double seconds = 0;
    int width = 0, height = 0, fps = 0;
    struct Section {
        std::string name;
        double start = 0, end = 0;
    };
    std::vector<Section> sections;
    std::vector<Image> frames;   // cast members: one per frame, all of one size
    int pivotX = 0, pivotY = 0;  // cast members: the figure's feet
};

class MediaRenderer {
public:
    virtual ~MediaRenderer() = default;
    /// The kind it renders ("voice", ...). One renderer per kind.
    virtual std::string kind() const = 0;
    /// Changes whenever the renderer would draw differently, so that cached results expire.
    virtual std::string version() const = 0;
    /// Renders, or throws ContentError with the request's place and what was expected.
    virtual MediaResult render(const MediaRequest& request) const = 0;
    /// The source files a request reads besides its entry: drawings, recordings, a tune library.
    /// Their bytes are part of its cache key and of its scene's inputs, so that editing one renders
    /// again what uses it and nothing else. A file that is only read when present (a recording)
    /// is listed when it exists.
    virtual std::vector<std::filesystem::path> reads(const MediaRequest& request) const;
    /// Whether the requests of one entry in two locales give one result, as far as can be told before
    /// rendering either (a film with neither words nor lines): the compiler then renders the first
    /// and stores it once for both. By default each locale has its own.
    virtual bool sameInBoth(const MediaRequest& a, const MediaRequest& b) const;
};

/// The renderers known to this program, one per kind.
class MediaRegistry {
public:
    static MediaRegistry& instance();
    void add(std::unique_ptr<MediaRenderer> renderer);
    /// The renderer of a kind; a kind nobody renders is an error at the request's place.
    const MediaRenderer& get(const std::string& kind, const Where& where) const;
    bool has(const std::string& kind) const;
    /// For tests: replaces the renderer of its kind and gives back the one it replaced.
    std::unique_ptr<MediaRenderer> replace(std::unique_ptr<MediaRenderer> renderer);
    void remove(const std::string& kind);

private:
    std::vector<std::unique_ptr<MediaRenderer>> _renderers;
};

struct MediaRegistration {
    explicit MediaRegistration(std::unique_ptr<MediaRenderer> renderer)
    {
        MediaRegistry::instance().add(std::move(renderer));
    }
};

}  // namespace content
