// Videos: a backdrop, actors with motions, props, captions and lines in named sections, drawn frame by frame
// with Cairo and librsvg and encoded to MP4. Frames that equal the one before are not drawn again, and an
// actor's picture is drawn once for every distinct pose.

#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <set>
#include <sstream>

#include "Cast.h"
#include "Music.h"
#include "RenderCache.h"
#include "VideoEncoder.h"

namespace content::media {

namespace {

// Renders a Video description to an MP4 file through a cache keyed by that description and the
// files it draws from. renderVideo checks the input, renders the spoken lines and measures mouth
// openings from them, then looks in the cache; on a miss it mixes the sound track and walks the
// frames. For each frame actorAt replays an actor's cues up to that moment, and the resulting
// state is written out as text. Only when that text differs from the previous frame's is the
// picture composed again, from a fixed backdrop and cached sprites and props.
constexpr std::array kBackdrops{"sky_hills", "room", "fairground", "classroom", "night", "beach"};

double ease(double x)
{
    return x <= 0 ? 0 : x >= 1 ? 1 : x * x * (3 - 2 * x);
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

Surface drawBackdrop(const Video& video, const RenderOptions& options)
{
    std::filesystem::path file;
    // A built-in name is looked up in the kit first; otherwise the text must end in .svg and is
    // taken as a path, relative ones from the data directory.
    if (std::find(kBackdrops.begin(), kBackdrops.end(), video.backdrop) != kBackdrops.end()) {
        file = options.dataDir / "kit" / "backdrops" / (video.backdrop + ".svg");
    } else if (video.backdrop.ends_with(".svg")) {
        file = std::filesystem::path(video.backdrop).is_absolute() ? std::filesystem::path(video.backdrop)
                                                                   : options.dataDir / video.backdrop;
    } else {
        throw MediaError("Unknown backdrop - " + video.backdrop);
    }
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
    if (handle == nullptr) {
        g_clear_error(&error);
        throw MediaError("Backdrop missing - " + file.string());
    }
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, video.width, video.height));
    cairo_t* cr = cairo_create(surface.get());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Cover the frame: the backdrop is scaled to fill it and centred, its edges cut evenly.
    double w = video.width, h = video.height;
    rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h);
    // The larger ratio leaves no bare edge. A 1000x750 backdrop in a 1280x720 frame has ratios
    // 1.28 and 0.96; at 1.28 it is 1280x960 and starts at y -120.
    double scale = std::max(video.width / w, video.height / h);
    RsvgRectangle box{(video.width - w * scale) / 2, (video.height - h * scale) / 2, w * scale, h * scale};
    if (const auto& part = video.backdropPart) {
        // Only that part, grown to cover the frame: the film sits on the screen's own backdrop.
        const auto [x, y, partWidth, partHeight] = *part;
        // Here the part's top left corner lands on the frame's, so any surplus is cut at the right
        // and bottom, not evenly. A part at 200,100 of 640x360 in a 1280x720 frame gives scale 2
        // and an origin of -400,-200.
        scale = std::max(video.width / partWidth, video.height / partHeight);
        box = {-x * scale, -y * scale, w * scale, h * scale};
    }
    rsvg_handle_render_document(handle, cr, &box, &error);
    g_clear_error(&error);
    cairo_destroy(cr);
    g_object_unref(handle);
    return surface;
}

/// A spoken line, rendered, with how open a mouth is at each frame.
struct SpokenLine {
    // Points into the Video's own list of lines, so that Video has to outlive this.
    const VideoLine* line;
    double start = 0, end = 0;
    std::vector<float> mouth;  // one per frame from `start`
    Sound sound;
};

/// Where an actor is and what it does at one moment.
struct ActorState {
    CastPose pose;
    double x = 0, y = 0;
    bool speaking = false;
};

/// The time `t` on twos of the film's own frames: what moves across the picture (a glide, a prop)
/// takes a new place every other frame, the same frames for all of them, as the figures' poses do.
double onTwos(double t, int fps)
{
    // At 24 frames a second, frame 5 gives 2.5, floored to 2, so it uses the time of frame 4. The
    // small addend keeps a product that lands just under a whole number from falling back one
    // step.
    return std::floor(t * fps / 2 + 1e-6) * 2 / fps;
}

/// Whether something in the film moves across the picture, drawn on twos since films were first
/// made: only such films render again.
bool movesAcross(const Video& v)
{
    const bool prop = std::ranges::any_of(
        v.props, [](const VideoProp& p) { return p.pop > 0 || p.spin != 0 || p.toX >= 0 || p.toY >= 0; });
    const bool glide = std::ranges::any_of(v.actors, [](const VideoActor& a) {
        return std::ranges::any_of(a.cues, [](const ActorCue& c) { return (c.x || c.y) && c.moveSeconds > 0; });
    });
    return prop || glide;
}

// Works out the state from scratch for each call by replaying the cues up to `t`, so frames could
// be asked for in any order. It stops at the first later cue and so needs them sorted by time,
// which checkVideo enforces.
ActorState actorAt(const VideoActor& actor, double t, int fps, const std::vector<SpokenLine>& lines)
{
    ActorState s{.pose = actor.pose, .x = actor.x, .y = actor.y};
    double motionStart = 0;
    double fromX = actor.x, fromY = actor.y, toX = actor.x, toY = actor.y, glideAt = 0, glideFor = 0;
    // With no glide, or one of zero length, the actor is at its target at once.
    auto placeAt = [&](double when) {
        double u = glideFor > 0 ? ease((when - glideAt) / glideFor) : 1;
        return std::pair{fromX + (toX - fromX) * u, fromY + (toY - fromY) * u};
    };
    for (const ActorCue& cue : actor.cues) {
        if (cue.at > t) {
            break;
        }
        if (cue.motion) {
            s.pose.motion = *cue.motion;
            motionStart = cue.at;
        }
        if (cue.face) {
            s.pose.face = *cue.face;
        }
        if (cue.mirrored) {
            s.pose.mirrored = *cue.mirrored;
        }
        if (cue.x || cue.y) {
            // A new move starts from wherever the old one has got to, so an interrupted glide does
            // not jump. Halfway through a glide from x 100 to 300 the new one starts at 200. An
            // axis the cue leaves out is held at that point.
            auto [cx, cy] = placeAt(cue.at);
            fromX = cx;
            fromY = cy;
            toX = cue.x.value_or(cx);
            toY = cue.y.value_or(cy);
            glideAt = cue.at;
            glideFor = cue.moveSeconds;
        }
    }
    auto [x, y] = placeAt(std::max(glideAt, onTwos(t, fps)));
    s.x = x;
    s.y = y;
    bool moving = glideFor > 0 && t < glideAt + glideFor;
    // Only an idle actor is switched, so a motion set by a cue survives the glide. The cycle is
    // timed from the start of the glide. Nothing has to undo this: once the glide is over, the
    // next call finds the idle motion again.
    if (moving && s.pose.motion == "idle") {
        s.pose.motion = "walk";  // an actor that goes somewhere walks there
        motionStart = glideAt;
    }
    // Actors move on twos, as drawn animation does: a new pose every other frame, and a pose seen twice
    // is drawn once.
    double step = 2.0 / fps;
    // Time is counted from the start of the motion, so its first pose is at 0. At 24 frames a
    // second a step is 1/12 s, and 5/24 s into a motion gives the pose at 2/12 s.
    s.pose.time = std::floor((t - motionStart) / step + 1e-6) * step;
    for (const SpokenLine& line : lines) {
        if (line.line->actor == actor.name && t >= line.start && t < line.end) {
            // Mouths change on twos as well, counted from the start of the line: frame 7 uses
            // entry 6. The min covers a line whose stated duration runs a little past its samples,
            // and relies on `mouth` having at least one entry, which renderVideo sees to.
            auto frame = static_cast<std::size_t>((t - line.start) * fps) / 2 * 2;
            s.pose.mouth = line.mouth[std::min(frame, line.mouth.size() - 1)];
            s.speaking = true;
            if (s.pose.motion == "idle") {
                s.pose.motion = "talk";
            }
        }
    }
    return s;
}

// Serves both as the sprite cache's key and as part of the text that tells whether a frame has
// changed. A pose field that alters the picture has to be in here, or an old picture would be
// shown in its place.
std::string poseKey(const CastPose& p, double height)
{
    std::ostringstream k;
    k << p.cast << '|' << p.motion << '|' << p.face << '|' << p.time << '|' << p.mouth << '|' << p.tint << '|' << p.look
      << '|' << p.held << '|' << p.heldSize << '|' << p.hat << '|' << p.top << '|' << p.mirrored << '|' << height;
    return k.str();
}

/// Actor pictures by pose, the oldest dropped first when it grows past its budget.
class SpriteCache {
public:
    explicit SpriteCache(const RenderOptions& options) : _options(options) {}

    // The surface stays the cache's own and lives until its entry is dropped, so use it before
    // asking for many others.
    cairo_surface_t* get(const CastPose& pose, double height)
    {
        std::string key = poseKey(pose, height);
        // A hit does not move the entry, so age counts from when a picture was drawn and not from
        // its last use.
        if (auto it = _index.find(key); it != _index.end()) {
            return it->second->second.get();
        }
        // The canvas leaves room around the figure for limbs and props, with 12% of the height
        // below the feet. For height 200 it is 280x300 with the feet at 140,276. renderVideo uses
        // the same 0.12 to put the feet on the actor's position, so the two must change together.
        int w = static_cast<int>(std::ceil(height * 1.4)), h = static_cast<int>(std::ceil(height * 1.5));
        Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
        Context cr(cairo_create(s.get()));
        drawCast(cr.get(), pose, height, w / 2.0, h - std::ceil(height * 0.12), _options);
        _order.emplace_front(key, std::move(s));
        // List iterators stay valid while other entries come and go, so the index can hold them.
        _index[key] = _order.begin();
        if (_order.size() > 400) {
            // The index entry goes first, because its key is read from the list entry that the
            // next line destroys.
            _index.erase(_order.back().first);
            _order.pop_back();
        }
        return _order.front().second.get();
    }

private:
    const RenderOptions& _options;
    std::list<std::pair<std::string, Surface>> _order;
    std::map<std::string, std::list<std::pair<std::string, Surface>>::iterator> _index;
};

void drawCaption(cairo_t* cr, const VideoCaption& caption)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Andika Bold");
    // An absolute size is in device units, here pixels, so the caption does not depend on a screen
    // resolution setting.
    pango_font_description_set_absolute_size(font, caption.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, caption.text.c_str(), -1);
    int tw = 0, th = 0;
    pango_layout_get_pixel_size(layout, &tw, &th);
    double padX = caption.size * 0.5, padY = caption.size * 0.18;
    // The caption's x and y are its centre, and a radius of half the height makes the ends round.
    // At size 40 with text of 200x50, padding of 20 and 7.2 gives a panel of 240x64.4 with radius
    // 32.2.
    double w = tw + 2 * padX, h = th + 2 * padY, x = caption.x - w / 2, y = caption.y - h / 2, r = h / 2;
    auto panel = [&](double dx, double dy) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + dx + w - r, y + dy + r, r, -M_PI / 2, M_PI / 2);
        cairo_arc(cr, x + dx + r, y + dy + r, r, M_PI / 2, 3 * M_PI / 2);
        cairo_close_path(cr);
    };
    // The shadow goes down first, the same shape shifted down by 8% of the text size, so that the
    // panel covers all but its lower edge.
    panel(0, caption.size * 0.08);
    cairo_set_source_rgba(cr, 0.23, 0.17, 0.21, 0.18);
    cairo_fill(cr);
    panel(0, 0);
    cairo_set_source_rgb(cr, 1, 0.99, 0.96);
    // Keeps the path, so that the outline below follows the same shape.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.23, 0.17, 0.21);
    cairo_set_line_width(cr, std::max(2.0, caption.size * 0.05));
    cairo_stroke(cr);
    cairo_move_to(cr, caption.x - tw / 2.0, caption.y - th / 2.0);
    cairo_set_source_rgb(cr, 0.23, 0.17, 0.21);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

// Owns the loaded SVG handles and the pictures drawn from them, and keeps both until it is
// destroyed. An SVG is read once, and a picture is drawn once for each pixel size.
class PropPictures {
public:
    explicit PropPictures(const RenderOptions& options) : _options(options) {}
    ~PropPictures()
    {
        for (auto& [file, handle] : _handles) {
            g_object_unref(handle);
        }
    }

    void draw(cairo_t* cr, const VideoProp& prop, double t, double end)
    {
        RsvgHandle* handle = load(prop.svg);
        double until = prop.until < 0 ? end : prop.until;
        double x = prop.x, y = prop.y;
        // A negative target means that axis stays put. A prop going from x 100 to 500 between 2 s
        // and 6 s is a quarter of the way in time at 3 s, which eases to 0.156 and gives x 162.5.
        // The 1e-3 avoids a division by zero when the span is empty.
        if (prop.toX >= 0 || prop.toY >= 0) {
            double u = ease((t - prop.from) / std::max(1e-3, until - prop.from));
            x += ((prop.toX >= 0 ? prop.toX : prop.x) - prop.x) * u;
            y += ((prop.toY >= 0 ? prop.toY : prop.y) - prop.y) * u;
        }
        double scale = 1;
        if (prop.pop > 0 && t - prop.from < prop.pop) {
            // A springy pop: overshoots a little, then settles.
            double u = (t - prop.from) / prop.pop;
            // Starts at 0, reaches about 1.05 halfway and is back near 1.005 at the end, so the
            // change to a plain 1 afterwards is too small to notice.
            scale = 1 - std::cos(u * 4.2) * std::exp(-u * 4.5);
        }
        double w = 100, h = 100;
        rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h);
        // `size` is the height, and the width follows the drawing's proportions. Whole pixels keep
        // the number of distinct pictures in the cache low.
        double height = std::round(prop.size * scale), width = std::round(height * w / std::max(1.0, h));
        // The first moment of a pop has scale 0, and there is no picture of that size to make.
        if (height < 1 || width < 1) {
            return;
        }
        // Drawn upright into a picture of its own, then turned: librsvg is never handed a turned context.
        cairo_surface_t* picture = rendered(prop.svg, handle, static_cast<int>(width), static_cast<int>(height));
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // `spin` is in turns per second: 0.5 gives half a turn after one second. Moving to x,y
        // first and placing the picture at minus half its size makes it turn about its own centre.
        cairo_rotate(cr, 2 * M_PI * prop.spin * (t - prop.from));
        cairo_set_source_surface(cr, picture, -width / 2, -height / 2);
        cairo_paint(cr);
        cairo_restore(cr);
    }

private:
    // Reads each SVG once and keeps it under the name the film gives it. A file that cannot be
    // loaded ends the render with a MediaError.
    RsvgHandle* load(const std::string& svg)
    {
        if (auto it = _handles.find(svg); it != _handles.end()) {
            return it->second;
        }
        std::filesystem::path file =
            std::filesystem::path(svg).is_absolute() ? std::filesystem::path(svg) : _options.dataDir / svg;
        GError* error = nullptr;
        RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
        if (handle == nullptr) {
            g_clear_error(&error);
            throw MediaError("Picture missing - " + file.string());
        }
        _handles[svg] = handle;
        return handle;
    }

    cairo_surface_t* rendered(const std::string& svg, RsvgHandle* handle, int width, int height)
    {
        std::string key = svg + "@" + std::to_string(width) + "x" + std::to_string(height);
        if (auto it = _pictures.find(key); it != _pictures.end()) {
            return it->second.get();
        }
        Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
        Context cr(cairo_create(surface.get()));
        RsvgRectangle box{0, 0, static_cast<double>(width), static_cast<double>(height)};
        GError* error = nullptr;
        rsvg_handle_render_document(handle, cr.get(), &box, &error);
        g_clear_error(&error);
        return _pictures.emplace(key, std::move(surface)).first->second.get();
    }

    const RenderOptions& _options;
    std::map<std::string, RsvgHandle*> _handles;
    std::map<std::string, Surface> _pictures;
};

// A duration set in the film wins. Otherwise the film runs to the last thing that ends, plus a
// tail of half a second, or a full one after an effect's start; a line ending at 4.2 s makes it
// 4.7 s. Sections get no tail, and music does not lengthen the film. A negative `until` cannot
// raise the maximum, and the least is one second.
double videoLength(const Video& v, const std::vector<SpokenLine>& lines)
{
    if (v.duration > 0) {
        return v.duration;
    }
    double end = 0;
    for (const VideoSection& s : v.sections) {
        end = std::max(end, s.end);
    }
    for (const SpokenLine& l : lines) {
        end = std::max(end, l.end + 0.5);
    }
    for (const VideoActor& a : v.actors) {
        for (const ActorCue& c : a.cues) {
            end = std::max(end, c.at + c.moveSeconds + 0.5);
        }
    }
    for (const VideoCaption& c : v.captions) {
        end = std::max(end, c.until + 0.5);
    }
    for (const VideoProp& p : v.props) {
        end = std::max(end, p.until + 0.5);
    }
    for (const VideoEffect& e : v.effects) {
        end = std::max(end, e.at + 1.0);
    }
    return std::max(end, 1.0);
}

// The pose's time is left out because actorAt sets it anew for each frame.
nlohmann::json describe(const CastPose& p)
{
    return {p.cast, p.motion, p.face, p.mouth, p.tint, p.look, p.held, p.hat, p.mirrored};
}

// Builds the cache key. A setting that changes the picture or sound belongs here, or an old film
// would be returned after the change. The drawings are entered by the hash of their files, so
// editing an SVG also leads to a new render.
nlohmann::json describe(const Video& v, const RenderOptions& options)
{
    nlohmann::json actors = nlohmann::json::array(), props = nlohmann::json::array(),
                   captions = nlohmann::json::array(), lines = nlohmann::json::array(),
                   effects = nlohmann::json::array(), sections = nlohmann::json::array(),
                   sources = nlohmann::json::object();
    for (const VideoActor& a : v.actors) {
        nlohmann::json cues = nlohmann::json::array();
        for (const ActorCue& c : a.cues) {
            cues.push_back({c.at, c.motion.value_or(""), c.face.value_or(""), c.x.value_or(-1e9), c.y.value_or(-1e9),
                            c.moveSeconds, c.mirrored ? int(*c.mirrored) : -1});
        }
        actors.push_back({a.name, describe(a.pose), a.x, a.y, a.height, cues});
        sources[a.pose.cast] = fileHash(options.dataDir / "cast" / (a.pose.cast + ".svg"));
    }
    for (const VideoProp& p : v.props) {
        props.push_back({p.svg, p.x, p.y, p.size, p.from, p.until, p.toX, p.toY, p.pop, p.spin});
        sources[p.svg] = fileHash(std::filesystem::path(p.svg).is_absolute() ? std::filesystem::path(p.svg)
                                                                             : options.dataDir / p.svg);
    }
    for (const VideoCaption& c : v.captions) {
        captions.push_back({c.text, c.from, c.until, c.x, c.y, c.size});
    }
    for (const VideoLine& l : v.lines) {
        lines.push_back({l.at, l.actor, l.voice.id, l.voice.text, languageCode(l.voice.language), l.voice.speaker});
        if (l.silent) {  // only then, so that the keys of spoken lines stay as they were
            lines.back().push_back("silent");
        }
    }
    for (const VideoEffect& e : v.effects) {
        effects.push_back({e.at, e.effect.kind, e.effect.pitch, e.effect.length, e.effect.volume});
    }
    for (const VideoSection& s : v.sections) {
        sections.push_back({s.name, s.start, s.end});
    }
    std::filesystem::path backdrop = options.dataDir / "kit" / "backdrops" / (v.backdrop + ".svg");
    // An absolute path also works here, because joining one to a directory yields the absolute
    // path itself.
    sources["backdrop"] = fileHash(v.backdrop.ends_with(".svg") ? options.dataDir / v.backdrop : backdrop);
    nlohmann::json key{{"size", {v.width, v.height, v.fps}},
                       {"duration", v.duration},
                       {"backdrop", v.backdrop},
                       {"actors", actors},
                       {"props", props},
                       {"captions", captions},
                       {"lines", lines},
                       {"effects", effects},
                       {"music", v.music ? describe(*v.music) : nlohmann::json()},
                       {"sections", sections},
                       {"sources", sources}};
    if (v.backdropPart) {
        key["backdrop_part"] = *v.backdropPart;  // Only where given: the other films' keys stay.
    }
    if (movesAcross(v)) {
        key["across_on_twos"] = true;
    }
    // A face drawn anew since faces were first drawn renders again the films that show it; the
    // keys of the others stay as they were.
    std::string faces;
    for (const VideoActor& a : v.actors) {
        std::vector<std::string> shown{a.pose.face};
        for (const ActorCue& c : a.cues) {
            shown.push_back(c.face.value_or(""));
        }
        for (const std::string& face : shown) {
            if (const int revision = faceRevision(face); revision > 0) {
                faces += face + "-" + std::to_string(revision) + ";";
            }
        }
    }
    if (!faces.empty()) {
        key["faces"] = faces;
    }
    // And so for a motion drawn anew, the ones a film draws untold among them.
    std::vector<std::string> moves(std::begin(kFilmMotions), std::end(kFilmMotions));
    for (const VideoActor& a : v.actors) {
        moves.push_back(a.pose.motion);
        for (const ActorCue& c : a.cues) {
            moves.push_back(c.motion.value_or(""));
        }
    }
    std::string motions;
    // The set sorts the names and drops repeats, so neither the order of the cues nor a motion
    // used twice changes this part of the key.
    for (const std::string& motion : std::set<std::string>(moves.begin(), moves.end())) {
        if (const int revision = motionRevision(motion); revision > 0) {
            motions += motion + "-" + std::to_string(revision) + ";";
        }
    }
    if (!motions.empty()) {
        key["motions"] = motions;
    }
    return key;
}

// Runs before any work is done. Later steps lean on it: the frame rate is used as a divisor, and
// actorAt needs sorted cues. A line without an actor is allowed and moves no mouth; cues at the
// same time are allowed too and apply in the order given.
void checkVideo(const Video& v)
{
    if (v.width < 16 || v.height < 16 || v.width % 2 != 0 || v.height % 2 != 0 || v.fps < 1 || v.fps > 60) {
        throw MediaError("A video's size must be even and its frame rate 1 to 60 - " + v.id);
    }
    for (const VideoLine& l : v.lines) {
        if (!l.actor.empty() &&
            std::none_of(v.actors.begin(), v.actors.end(), [&](const VideoActor& a) { return a.name == l.actor; })) {
            throw MediaError("A line names an actor the video lacks - " + l.actor);
        }
    }
    for (const VideoActor& a : v.actors) {
        for (std::size_t i = 1; i < a.cues.size(); ++i) {
            if (a.cues[i].at < a.cues[i - 1].at) {
                throw MediaError("An actor's cues must be in time order - " + a.name);
            }
        }
        // Every motion and face named is known before a frame is drawn.
        motionLength(a.pose.motion);
        for (const ActorCue& c : a.cues) {
            if (c.motion) {
                motionLength(*c.motion);
            }
        }
    }
}

// Reads the JSON that renderVideo stores, where a section is a list of name, start and end read by
// position. Both places must change together; a missing entry makes at() throw.
RenderedVideo facts(const nlohmann::json& j, const std::filesystem::path& file)
{
    RenderedVideo out{.file = file,
                      .duration = j.at("duration").get<double>(),
                      .width = j.at("width").get<int>(),
                      .height = j.at("height").get<int>(),
                      .fps = j.at("fps").get<int>(),
                      .sections = {}};
    for (const auto& s : j.at("sections")) {
        out.sections.push_back({s.at(0).get<std::string>(), s.at(1).get<double>(), s.at(2).get<double>()});
    }
    return out;
}

}  // namespace

std::vector<std::string> backdrops()
{
    return {kBackdrops.begin(), kBackdrops.end()};
}

RenderedVideo renderVideo(const Video& video, const RenderOptions& options)
{
    checkVideo(video);
    // Lines first: their files are cached on their own, an overrun fails before any frame is drawn.
    std::vector<SpokenLine> lines;
    for (const VideoLine& line : video.lines) {
        RenderedFile voice = renderVoice(line.voice, options);
        SpokenLine spoken{.line = &line, .start = line.at, .end = line.at + voice.duration};
        spoken.sound = readSound(voice.file, kRate, 1);
        // Samples for one film frame; at a rate of 48000 and 24 frames a second that would be
        // 2000. Each such block gives one mouth entry.
        std::size_t perFrame = kRate / static_cast<std::size_t>(video.fps);
        for (std::size_t at = 0; at < spoken.sound.samples.size(); at += perFrame) {
            double sum = 0;
            std::size_t end = std::min(spoken.sound.samples.size(), at + perFrame);
            for (std::size_t i = at; i < end; ++i) {
                sum += spoken.sound.samples[i] * spoken.sound.samples[i];
            }
            // Mean power in decibels. The tiny addend keeps silence at -120 dB, where the
            // logarithm of zero would give minus infinity.
            double db = 10 * std::log10(sum / static_cast<double>(std::max<std::size_t>(1, end - at)) + 1e-12);
            // Quarter steps of opening from -40 dB to -16 dB: few distinct mouths, each drawn once.
            double open = std::clamp((db + 40) / 24, 0.0, 1.0);
            // An RMS level of 0.05 is about -26 dB, which gives an opening of 0.58 and rounds to
            // 0.5.
            spoken.mouth.push_back(static_cast<float>(std::round(open * 4) / 4));
        }
        // Without samples there is still one closed mouth, since actorAt indexes the last entry.
        if (spoken.mouth.empty()) {
            spoken.mouth.push_back(0);
        }
        lines.push_back(std::move(spoken));
    }
    double length = videoLength(video, lines);
    // A part of a frame counts as a whole one: 2.51 s at 24 frames a second is 60.24 and gives 61.
    // The small subtraction stops rounding noise on an exact 60 from adding a frame.
    auto frameCount = static_cast<int>(std::ceil(length * video.fps - 1e-9));
    std::vector<VideoSection> sections;
    std::vector<bool> keyFrames(static_cast<std::size_t>(frameCount) + 1, false);
    for (const VideoSection& s : video.sections) {
        // Sections are moved to the nearest frame: 1.03 s at 24 frames a second is 24.72, so frame
        // 25, and 1.042 s is reported back. The first frame is marked as a key frame, so that
        // playback can begin there without decoding what comes before.
        int start = static_cast<int>(std::lround(s.start * video.fps)),
            end = static_cast<int>(std::lround(s.end * video.fps));
        if (s.name.empty() || start < 0 || end <= start || end > frameCount) {
            throw MediaError("A section must lie inside the video and end after it starts - " + video.id + "." +
                             s.name);
        }
        sections.push_back({s.name, static_cast<double>(start) / video.fps, static_cast<double>(end) / video.fps});
        keyFrames[static_cast<std::size_t>(start)] = true;
    }

    nlohmann::json key = describe(video, options);
    RenderCache cache(options, "video", key, ".mp4");
    // The checks and the voice rendering above have already run, so a bad section fails even when
    // the film is cached. A hit skips the sound mix and all the drawing.
    if (cache.hit()) {
        return facts(cache.facts(), cache.file());
    }

    // The sound track: music under everything, effects, then the voices on top.
    Sound track{.rate = kRate, .channels = 2, .samples = {}};
    track.samples.assign(static_cast<std::size_t>(frameCount) * kRate / static_cast<std::size_t>(video.fps) * 2, 0);
    if (video.music) {
        Sound loop = convert(playTune(*video.music), kRate, 2);
        // Repeats the tune until the film ends. An empty tune has to be ruled out, as it would add
        // nothing to `at` and the loop would not end.
        for (double at = 0; at < length && !loop.samples.empty(); at += loop.seconds()) {
            mixInto(track, loop, at);
        }
    }
    for (const VideoEffect& e : video.effects) {
        mixInto(track, playEffect(e.effect, options.seed), e.at);
    }
    for (const SpokenLine& l : lines) {
        // A silent line is left out of the mix only; its samples have already shaped the mouth, so
        // the actor still appears to speak.
        if (!l.line->silent) {
            mixInto(track, l.sound, l.start);
        }
    }
    // Sets the track to the length of the frames whatever the mixing left, so that sound and
    // picture end together.
    track.samples.resize(static_cast<std::size_t>(std::llround(static_cast<double>(frameCount) / video.fps * kRate)) *
                         2);
    for (float& v : track.samples) {
        // Music, effects and voices add up and can pass full scale, so peaks are cut just below
        // it.
        v = std::clamp(v, -0.98f, 0.98f);
    }

    Surface backdrop = drawBackdrop(video, options);
    // One surface serves the whole film. An unchanged frame leaves its pixels alone, and the
    // encoder gets the same picture again.
    Surface frame(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, video.width, video.height));
    SpriteCache sprites(options);
    PropPictures props(options);
    try {
        // Writes to the scratch file, not the cached one. As the encoder lives inside the try
        // block, it is already destroyed when the handler removes that file.
        VideoEncoder encoder(cache.scratch(), video.width, video.height, video.fps);
        encoder.setSound(track);
        std::string previous;
        // A prop shows from its first frame, and then moves on twos.
        const auto propTime = [&](const VideoProp& p, double t) { return std::max(p.from, onTwos(t, video.fps)); };
        for (int f = 0; f < frameCount; ++f) {
            double t = static_cast<double>(f) / video.fps;
            std::vector<ActorState> actors;
            std::ostringstream state;
            state.precision(4);
            for (const VideoActor& a : video.actors) {
                actors.push_back(actorAt(a, t, video.fps, lines));
                state << poseKey(actors.back().pose, a.height) << '@' << actors.back().x << ',' << actors.back().y
                      << ';';
            }
            std::vector<const VideoProp*> shownProps;
            for (const VideoProp& p : video.props) {
                // Shown from `from` up to but not including `until`; a negative `until` lasts to
                // the end of the film.
                if (t >= p.from && (p.until < 0 || t < p.until)) {
                    shownProps.push_back(&p);
                    // A prop that has finished its pop and neither turns nor travels adds a
                    // constant to the text, so it does not force a redraw on its own.
                    bool still = p.spin == 0 && (t - p.from >= p.pop) && p.toX < 0 && p.toY < 0;
                    state << "p" << (&p - video.props.data()) << (still ? 0.0 : propTime(p, t)) << ';';
                }
            }
            for (const VideoCaption& c : video.captions) {
                if (t >= c.from && (c.until < 0 || t < c.until)) {
                    state << "c" << (&c - video.captions.data()) << ';';
                }
            }
            bool same = f > 0 && state.str() == previous;
            previous = state.str();
            if (!same) {
                Context context(cairo_create(frame.get()));
                cairo_t* cr = context.get();
                cairo_set_source_surface(cr, backdrop.get(), 0, 0);
                // SOURCE replaces last frame's pixels outright with the backdrop. OVER must be set
                // again, or the transparent parts of props and sprites would wipe out what lies
                // beneath.
                cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
                cairo_paint(cr);
                cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
                for (const VideoProp* p : shownProps) {
                    props.draw(cr, *p, propTime(*p, t), length);
                }
                // Nearer actors (lower on the screen) stand in front.
                std::vector<std::size_t> order(actors.size());
                for (std::size_t i = 0; i < order.size(); ++i) {
                    order[i] = i;
                }
                // Sorts indexes and not the actors, so that actors[i] still belongs to
                // video.actors[i]. Being stable, it keeps the film's own order for actors at the
                // same height, and they do not swap places between frames.
                std::stable_sort(order.begin(), order.end(),
                                 [&](std::size_t a, std::size_t b) { return actors[a].y < actors[b].y; });
                for (std::size_t i : order) {
                    const VideoActor& a = video.actors[i];
                    cairo_surface_t* sprite = sprites.get(actors[i].pose, a.height);
                    double w = cairo_image_surface_get_width(sprite), h = cairo_image_surface_get_height(sprite);
                    // Soft shadow under the feet keeps the actor on the ground.
                    cairo_save(cr);
                    cairo_translate(cr, actors[i].x, actors[i].y);
                    cairo_scale(cr, a.height * 0.34, a.height * 0.05);
                    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                    // The path was laid down under the scaling and stays an ellipse after the
                    // restore. For height 200 it reaches 68 pixels to each side and 10 up and
                    // down.
                    cairo_restore(cr);
                    cairo_set_source_rgba(cr, 0.2, 0.15, 0.2, 0.16);
                    cairo_fill(cr);
                    // Puts the sprite's feet on the actor's position, in whole pixels so that the
                    // picture is not blurred by resampling. For height 200 at 640,600 the 280x300
                    // sprite starts at 500,324.
                    cairo_set_source_surface(cr, sprite, std::round(actors[i].x - w / 2),
                                             std::round(actors[i].y - (h - std::ceil(a.height * 0.12))));
                    cairo_paint(cr);
                }
                for (const VideoCaption& c : video.captions) {
                    if (t >= c.from && (c.until < 0 || t < c.until)) {
                        drawCaption(cr, c);
                    }
                }
                context.reset();
                // Drawing has to be finished and flushed before the pixels are read directly, as
                // the encoder call below does.
                cairo_surface_flush(frame.get());
            }
            // Called for unchanged frames as well, with `same` set, so the encoder is told of each
            // frame in turn.
            encoder.addFrame(cairo_image_surface_get_data(frame.get()), cairo_image_surface_get_stride(frame.get()),
                             same, keyFrames[static_cast<std::size_t>(f)]);
        }
        // Kept inside the try block, so that a failure while closing the film also removes the
        // scratch file.
        encoder.finish();
    } catch (...) {
        std::filesystem::remove(cache.scratch());
        throw;
    }
    nlohmann::json sectionFacts = nlohmann::json::array();
    for (const VideoSection& s : sections) {
        sectionFacts.push_back({s.name, s.start, s.end});
    }
    nlohmann::json out = {{"duration", static_cast<double>(frameCount) / video.fps},
                          {"width", video.width},
                          {"height", video.height},
                          {"fps", video.fps},
                          {"sections", sectionFacts}};
    cache.store(out);
    // The result is read back from the JSON just stored, so a new render and a later cache hit
    // report the same facts.
    return facts(out, cache.file());
}

}  // namespace content::media
