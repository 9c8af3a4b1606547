#pragma once

// What the content compiler asks the media renderers for, and what they give back.
// Every renderer takes a plain description, renders it once into the cache (by content hash) and returns the
// cached file with its measured facts. Renderers are safe to call from several threads at once.
// Errors are `MediaError`s whose message names what is wrong; the caller adds the file and line.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace content::media {

/// A description the renderers cannot honour: an unknown speaker or cast, a line that overruns, a bad note.
class MediaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Language { En, Es };

/// "en" or "es".
const char* languageCode(Language language);

/// Where renderers read sources and keep their results.
struct RenderOptions {
    std::filesystem::path cacheDir;  ///< rendered files by content hash; created when missing
    std::filesystem::path dataDir;   ///< the content sources (data/): cast/, kit/, recordings/<language>/
    std::uint64_t seed = 1;          ///< the same seed renders the same bytes
};

/// A rendered sound or video in the cache, with its true length (measured on the decoded file).
struct RenderedFile {
    std::filesystem::path file;  ///< inside cacheDir; copy it, do not move it
    double duration = 0;         ///< seconds
};

// ---------------------------------------------------------------------------------------------------- voices

/// One spoken line in one language. `speaker` is a cast id ("mippo", "bommi", ...), "narrator" or "child".
struct VoiceLine {
    std::string id;    ///< the audio's id, as in the scene source (used for the recording's file name)
    std::string text;  ///< the wording in `language`
    Language language = Language::En;
    std::string speaker = "narrator";
    double within = 0;  ///< seconds the line must fit; 0 for no limit
};

/// The speakers a line may name.
std::vector<std::string> speakers();

/// Renders a line to Ogg Vorbis, mono, levelled for voice, trimmed of silence at both ends.
/// A recording `<dataDir>/recordings/<en|es>/<id>.{ogg,wav,flac,mp3,m4a}` replaces the synthesised line
/// (levelled and trimmed the same way). Throws when the speaker is unknown or the line overruns `within`.
RenderedFile renderVoice(const VoiceLine& line, const RenderOptions& options);

// ----------------------------------------------------------------------------------------- music and effects

/// One note (or a rest when `pitch` < 0) of a track, in beats from the start of the tune.
struct Note {
    int pitch = 60;     ///< MIDI key, 60 = middle C
    double start = 0;   ///< beats
    double length = 1;  ///< beats
    int velocity = 90;  ///< 1..127
};

/// Parses the note language of the sources: "c4 e4 g4:2 r:1 c5+e5+g5:4".
/// A token is a pitch (a..g, '#' or 'b', octave) or `r` for a rest, optionally ':' and a length in beats
/// (default: the previous token's, at first 1); '+' joins the pitches of a chord. Tokens follow each other.
/// Throws on an unknown token.
std::vector<Note> parseNotes(const std::string& notes, double startBeat = 0);

/// Beats from the start of a note list to the end of its last token, a closing rest included.
double noteListBeats(const std::string& notes);

/// A track plays its notes on one General MIDI instrument.
struct Track {
    std::string instrument = "acoustic_grand_piano";  ///< a GM patch name (see `instruments()`) or "drums"
    std::vector<Note> notes;
    double volume = 0.8;  ///< 0..1
    double pan = 0;       ///< -1 left .. 1 right
};

/// The GM patch names a track may use, in program order.
const std::vector<std::string>& instruments();

/// A short tune of ours: melody and accompaniment. A looping tune is `beats` long exactly and loops without a
/// click (notes that ring past the end are folded onto the start).
struct Tune {
    std::string id;
    double tempo = 100;  ///< beats per minute
    double beats = 0;    ///< length; 0 = up to the end of the last note
    bool loop = true;
    std::vector<Track> tracks;
};

/// Renders a tune to Ogg Vorbis, stereo 44.1 kHz, levelled for music (well below voices).
RenderedFile renderTune(const Tune& tune, const RenderOptions& options);

/// A tune's sung part: one syllable a note of its melody (rests are not sung), in one language.
struct Singing {
    std::string speaker = "mippo";
    Language language = Language::En;
    std::vector<Note> notes;             ///< the melody, in the tune's beats
    std::vector<std::string> syllables;  ///< one a sung note, in order
    double volume = 0.9;                 ///< 0..1, the voice over the music
};

/// Renders a tune with its sung part over it, as long as the tune alone: each syllable is said on
/// its note's pitch and drawn out to its note's length. Throws when the syllables and the sung notes
/// differ in number.
RenderedFile renderSong(const Tune& tune, const Singing& singing, const RenderOptions& options);

/// A sound effect: either a synthesised `kind` ("pop", "click", "whoosh", "ding", "boing", "sparkle",
/// "tada", "swoosh_up", "drop", "buzz_soft") or notes on a GM instrument (`kind` = "notes").
struct Effect {
    std::string id;
    std::string kind = "pop";
    double pitch = 1;     ///< frequency factor for synthesised kinds
    double length = 0;    ///< seconds; 0 = the kind's own length
    Track notes;          ///< for kind "notes": tempo 120
    double volume = 0.8;  ///< 0..1, relative to the effect level
    /// A sound that is played looping. Notes are then exactly `beats` long, what rings past their end
    /// folded onto their start, so that they repeat on the beat; a synthesised kind is its length
    /// laid over itself half a length on, so that a swell never falls silent. Either joins without a click.
    bool loop = false;
    double beats = 0;  ///< a loop's length in beats, rests included; 0 = to the end of its last note
};

/// The synthesised effect kinds, in the order above.
const std::vector<std::string>& effectKinds();

/// Renders an effect to Ogg Vorbis, mono, levelled for effects.
RenderedFile renderEffect(const Effect& effect, const RenderOptions& options);

// ----------------------------------------------------------------------------------------------------- cast

/// A cast member in a pose: what an animation frame or a video actor shows.
struct CastPose {
    std::string cast;             ///< "mippo", "bommi", "drakko", "okki", "rufa", "tamsel", "dozy", "chick",
                                  ///< "martian", "person"
    std::string motion = "idle";  ///< see `motions()`
    std::string face = "happy";   ///< see `faces()`
    double time = 0;              ///< seconds into the motion
    double mouth = -1;            ///< 0 closed .. 1 wide open; < 0 lets the motion decide (talk moves it)
    std::string tint;             ///< "#rrggbb" body colour for tintable figures (okki, martian); empty = own
    std::string look;             ///< person only: "skin:hair:job", e.g. "3:curly_black:doctor"; empty = default
    std::string held;             ///< an SVG file (relative to dataDir) held in the hand, or empty
    double heldSize = 1;          ///< the held thing's width as a factor of its usual width (0.75 of the face)
    std::string hat;              ///< an SVG file (relative to dataDir) worn on the head, or empty
    std::string top;              ///< an SVG file (relative to dataDir) worn on the body and arms, or empty
    bool mirrored = false;        ///< faces left instead of right
    double gaze = -1;  ///< the pupils look this way, degrees clockwise from up on screen; < 0: the face's own
};

std::vector<std::string> castNames();
std::vector<std::string> motions();
std::vector<std::string> faces();
/// How often the drawing of a face has changed (0: as first drawn). The content's cache keys of
/// pictures and films that show a face add its revision when it is above 0, so that a face drawn
/// anew is drawn again where it shows and nowhere else.
int faceRevision(const std::string& face);
/// How often the drawing of a motion has changed (0: as first drawn), kept as the faces' are: the
/// keys of pictures and films that show a motion add its revision when it is above 0, so that a
/// motion drawn anew is drawn again where it shows and nowhere else.
int motionRevision(const std::string& motion);

/// The revisions the cache keys take of the cast's drawings (a test stands in others).
struct CastRevisions {
    int (*face)(const std::string&) = faceRevision;
    int (*motion)(const std::string&) = motionRevision;
};
/// The motions a film draws without being told: an actor rests, walks where it goes, talks as it speaks.
inline constexpr const char* kFilmMotions[] = {"idle", "walk", "talk"};

/// Length of one pass of a motion in seconds (looping motions repeat after it).
double motionLength(const std::string& motion);

/// A premultiplied BGRA picture (Cairo's ARGB32), rows of `stride` bytes.
struct Image {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<std::uint8_t> pixels;
};

/// Draws a cast member `height` pixels tall (feet to the top of the head), with a margin for its motion,
/// on a transparent picture. The figure stands centred, its feet `margin` above the bottom.
/// Throws on an unknown cast, motion or face.
Image renderCast(const CastPose& pose, double height, const RenderOptions& options);

// ---------------------------------------------------------------------------------------------------- videos

/// A cue changes what an actor does from `at` seconds on.
struct ActorCue {
    double at = 0;
    std::optional<std::string> motion;
    std::optional<std::string> face;
    std::optional<double> x, y;  ///< new place (design pixels of the feet's centre)
    double moveSeconds = 0;      ///< glides there over this time (0 = jumps)
    std::optional<bool> mirrored;
};

/// A cast member on stage.
struct VideoActor {
    std::string name;         ///< how lines and cues refer to it
    CastPose pose;            ///< the start: cast, motion, face, tint, look, held, hat
    double x = 512, y = 700;  ///< feet's centre
    double height = 300;
    std::vector<ActorCue> cues;  ///< in time order
};

/// A picture of ours or an icon on stage: an SVG file drawn `size` pixels high.
struct VideoProp {
    std::string svg;          ///< relative to dataDir, or absolute (the content compiler resolves icons)
    double x = 512, y = 384;  ///< centre
    double size = 200;
    double from = 0, until = -1;  ///< seconds shown; until < 0 = to the end
    double toX = -1, toY = -1;    ///< glides from (x, y) to here between from and until, when given
    double pop = 0.3;             ///< seconds of a springy pop-in at `from` (0 = appears at once)
    double spin = 0;              ///< turns per second
};

/// A caption: large rounded text on a soft panel (a word or a number, for a child who cannot read yet).
struct VideoCaption {
    std::string text;
    double from = 0, until = -1;
    double x = 512, y = 120;  ///< centre
    double size = 72;         ///< pixels
};

/// A voice line spoken by an actor (its mouth moves while it plays) or by the narrator (actor empty).
struct VideoLine {
    double at = 0;
    std::string actor;
    VoiceLine voice;
    bool silent = false;  ///< moves the mouth but adds no sound: the application plays the line beside the video
};

/// A sound effect at a time.
struct VideoEffect {
    double at = 0;
    Effect effect;
};

/// A named range of a video, in seconds.
struct VideoSection {
    std::string name;
    double start = 0;
    double end = 0;
};

/// A video in one language (the caller makes one description per language).
struct Video {
    std::string id;
    int width = 1024, height = 768;
    int fps = 25;
    double duration = 0;                 ///< 0 = up to the last section's end, line or cue, plus half a second
    std::string backdrop = "sky_hills";  ///< a kit backdrop name (see `backdrops()`) or an SVG file
    /// The part of the backdrop's picture (x, y, width, height in its own units) that the frame
    /// shows, for a film that stands at that place on a screen with the same backdrop; none: the
    /// whole backdrop covers the frame.
    std::optional<std::array<double, 4>> backdropPart;
    std::vector<VideoActor> actors;
    std::vector<VideoProp> props;
    std::vector<VideoCaption> captions;
    std::vector<VideoLine> lines;
    std::vector<VideoEffect> effects;
    std::optional<Tune> music;  ///< loops under the whole video, below the voices
    std::vector<VideoSection> sections;
};

/// What a rendered video holds. Sections start and end on frame boundaries (seconds = frame / fps).
struct RenderedVideo {
    std::filesystem::path file;  ///< MP4, H.264 and AAC
    double duration = 0;
    int width = 0, height = 0, fps = 0;
    std::vector<VideoSection> sections;
};

std::vector<std::string> backdrops();

/// Renders a video to MP4. Throws on an unknown actor, cast, motion, face or backdrop, a section outside the
/// video, or a line that overruns its `within`.
RenderedVideo renderVideo(const Video& video, const RenderOptions& options);

// ---------------------------------------------------------------------------------------------- PDF guides

/// One block of a guide page.
struct GuideBlock {
    enum class Kind { Title, Heading, Paragraph, Bullet, Picture, PageBreak };
    Kind kind = Kind::Paragraph;
    std::string text;     ///< Pango markup allowed (<b>, <i>)
    std::string picture;  ///< Picture: an SVG file relative to dataDir, or "cast:<member>[:<motion>[:<face>]]"
};

/// A guide for grown-ups, A4, one language.
struct Guide {
    std::string id;
    Language language = Language::En;
    std::string accent = "#ff7a59";  ///< the unit's accent colour
    std::vector<GuideBlock> blocks;
};

/// Renders a guide to PDF; `duration` is the number of pages.
RenderedFile renderGuide(const Guide& guide, const RenderOptions& options);

}  // namespace content::media
