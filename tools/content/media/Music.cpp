// Tunes of ours, played on the General MIDI soundfont through FluidSynth.

#include "Music.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "RenderCache.h"

namespace content::media {

namespace {

// Turns note text into notes measured in beats, and tracks of such notes into stereo sound and Ogg
// files. renderTune describes a tune as JSON for its cache key and, only on a miss, calls
// playTune, which works out the length in seconds and hands the tracks to playTracks. There a
// synth made for that one call is driven by a time-sorted list of note events. Calls share nothing
// in memory but the fixed instrument list, whose order doubles as the program numbers. Unknown
// notes, lengths and instruments end in a MediaError.
constexpr const char* kSoundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
// General MIDI keeps percussion on channel 10, which is 9 when counted from zero as FluidSynth
// does.
constexpr int kDrumChannel = 9;

// Gives the MIDI key for a letter, an optional # or b, and exactly one octave digit. c4 is (4 + 1)
// * 12 + 0 = 60, and bb5 is 6 * 12 + 11 - 1 = 82. The letter may be upper case, the flat sign may
// not.
int parsePitch(const std::string& token)
{
    // Semitones above c, indexed by letter from a; a and b come out highest because an octave
    // starts at c.
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (token.empty() || std::tolower(token[0]) < 'a' || std::tolower(token[0]) > 'g') {
        throw MediaError("Unknown note - " + token);
    }
    int step = kSteps[std::tolower(token[0]) - 'a'];
    std::size_t i = 1;
    if (i < token.size() && (token[i] == '#' || token[i] == 'b')) {
        // The step may leave 0..11 here, which carries into the neighbouring octave: cb4 gives 60
        // - 1 = 59, the same key as b3.
        step += token[i] == '#' ? 1 : -1;
        ++i;
    }
    // The digit must be the last character, so c, c10 and c4x are all refused.
    if (i >= token.size() || !std::isdigit(static_cast<unsigned char>(token[i])) || i + 1 != token.size()) {
        throw MediaError("Unknown note - " + token + " (write it like c4, f#3 or bb5)");
    }
    return (token[i] - '0' + 1) * 12 + step;
}

// The position in instruments() is the program number itself, so violin gives 40. The match is
// exact, case included.
int programOf(const std::string& instrument)
{
    const auto& names = instruments();
    auto it = std::find(names.begin(), names.end(), instrument);
    if (it == names.end()) {
        throw MediaError("Unknown instrument - " + instrument);
    }
    return static_cast<int>(it - names.begin());
}

}  // namespace

namespace {

/// The notes of a list, and in `end` the beat at which its last token (a rest too) ends.
std::vector<Note> readNotes(const std::string& notes, double startBeat, double& end)
{
    // For example "c4:2 e4+g4 r:1 c5" from beat 0 gives c4 at 0 for 2 beats, e4 and g4 together at
    // 2 for 2 beats, a rest at 4, and c5 at 5 for 1 beat, with end at 6.
    std::vector<Note> out;
    std::istringstream words(notes);
    std::string token;
    // The length lives outside the loop, so a token without a colon takes the length of the one
    // before it, rests included; the first defaults to one beat.
    double beat = startBeat, length = 1;
    while (words >> token) {
        std::string pitches = token;
        if (auto colon = token.find(':'); colon != std::string::npos) {
            pitches = token.substr(0, colon);
            try {
                std::size_t used = 0;
                length = std::stod(token.substr(colon + 1), &used);
                // stod stops quietly at the first character it can't read, so the count of
                // characters used must cover all the text after the colon; otherwise 2x would pass
                // as 2.
                if (used != token.size() - colon - 1 || length <= 0) {
                    throw std::invalid_argument("length");
                }
            } catch (const std::exception&) {
                // Catches the throw above as well as stod's own for text that is no number or is
                // out of range, so callers see one kind of error.
                throw MediaError("Bad note length - " + token);
            }
        }
        // A rest adds no note but still moves the beat on below. It must stand alone: r inside a
        // chord goes to parsePitch and is refused.
        if (pitches != "r") {
            std::size_t from = 0;
            for (;;) {
                std::size_t plus = pitches.find('+', from);
                // For the last pitch plus is npos, and substr cuts the oversized count down to the
                // rest of the string. A stray plus, as in c4+, leaves an empty pitch, which
                // parsePitch refuses.
                out.push_back(
                    {.pitch = parsePitch(pitches.substr(from, plus - from)), .start = beat, .length = length});
                if (plus == std::string::npos) {
                    break;
                }
                from = plus + 1;
            }
        }
        // Moves on once per token, not per pitch, which is what makes the notes of a chord sound
        // together.
        beat += length;
    }
    end = beat;
    return out;
}

}  // namespace

// Rests at the end leave no trace in the result; a caller that places another list after this one
// needs noteListBeats for the true length.
std::vector<Note> parseNotes(const std::string& notes, double startBeat)
{
    double end = 0;
    return readNotes(notes, startBeat, end);
}

// Runs the full parse, so it throws on the same bad text as parseNotes. "c4:1 r:3" gives 4 though
// its only note ends at beat 1, and an empty list gives 0.
double noteListBeats(const std::string& notes)
{
    double end = 0;
    readNotes(notes, 0, end);
    return end;
}

// Order matters: entries 0 to 127 stand at their General MIDI program numbers, so inserting or
// moving one changes the sound of those after it. The last entry, drums, is no program; playTracks
// picks it out by name and sends it to the percussion channel.
const std::vector<std::string>& instruments()
{
    static const std::vector<std::string> names = {"acoustic_grand_piano",
                                                   "bright_acoustic_piano",
                                                   "electric_grand_piano",
                                                   "honky_tonk_piano",
                                                   "electric_piano_1",
                                                   "electric_piano_2",
                                                   "harpsichord",
                                                   "clavinet",
                                                   "celesta",
                                                   "glockenspiel",
                                                   "music_box",
                                                   "vibraphone",
                                                   "marimba",
                                                   "xylophone",
                                                   "tubular_bells",
                                                   "dulcimer",
                                                   "drawbar_organ",
                                                   "percussive_organ",
                                                   "rock_organ",
                                                   "church_organ",
                                                   "reed_organ",
                                                   "accordion",
                                                   "harmonica",
                                                   "tango_accordion",
                                                   "acoustic_guitar_nylon",
                                                   "acoustic_guitar_steel",
                                                   "electric_guitar_jazz",
                                                   "electric_guitar_clean",
                                                   "electric_guitar_muted",
                                                   "overdriven_guitar",
                                                   "distortion_guitar",
                                                   "guitar_harmonics",
                                                   "acoustic_bass",
                                                   "electric_bass_finger",
                                                   "electric_bass_pick",
                                                   "fretless_bass",
                                                   "slap_bass_1",
                                                   "slap_bass_2",
                                                   "synth_bass_1",
                                                   "synth_bass_2",
                                                   "violin",
                                                   "viola",
                                                   "cello",
                                                   "contrabass",
                                                   "tremolo_strings",
                                                   "pizzicato_strings",
                                                   "orchestral_harp",
                                                   "timpani",
                                                   "string_ensemble_1",
                                                   "string_ensemble_2",
                                                   "synth_strings_1",
                                                   "synth_strings_2",
                                                   "choir_aahs",
                                                   "voice_oohs",
                                                   "synth_voice",
                                                   "orchestra_hit",
                                                   "trumpet",
                                                   "trombone",
                                                   "tuba",
                                                   "muted_trumpet",
                                                   "french_horn",
                                                   "brass_section",
                                                   "synth_brass_1",
                                                   "synth_brass_2",
                                                   "soprano_sax",
                                                   "alto_sax",
                                                   "tenor_sax",
                                                   "baritone_sax",
                                                   "oboe",
                                                   "english_horn",
                                                   "bassoon",
                                                   "clarinet",
                                                   "piccolo",
                                                   "flute",
                                                   "recorder",
                                                   "pan_flute",
                                                   "blown_bottle",
                                                   "shakuhachi",
                                                   "whistle",
                                                   "ocarina",
                                                   "lead_square",
                                                   "lead_sawtooth",
                                                   "lead_calliope",
                                                   "lead_chiff",
                                                   "lead_charang",
                                                   "lead_voice",
                                                   "lead_fifths",
                                                   "lead_bass",
                                                   "pad_new_age",
                                                   "pad_warm",
                                                   "pad_polysynth",
                                                   "pad_choir",
                                                   "pad_bowed",
                                                   "pad_metallic",
                                                   "pad_halo",
                                                   "pad_sweep",
                                                   "fx_rain",
                                                   "fx_soundtrack",
                                                   "fx_crystal",
                                                   "fx_atmosphere",
                                                   "fx_brightness",
                                                   "fx_goblins",
                                                   "fx_echoes",
                                                   "fx_sci_fi",
                                                   "sitar",
                                                   "banjo",
                                                   "shamisen",
                                                   "koto",
                                                   "kalimba",
                                                   "bagpipe",
                                                   "fiddle",
                                                   "shanai",
                                                   "tinkle_bell",
                                                   "agogo",
                                                   "steel_drums",
                                                   "woodblock",
                                                   "taiko_drum",
                                                   "melodic_tom",
                                                   "synth_drum",
                                                   "reverse_cymbal",
                                                   "guitar_fret_noise",
                                                   "breath_noise",
                                                   "seashore",
                                                   "bird_tweet",
                                                   "telephone_ring",
                                                   "helicopter",
                                                   "applause",
                                                   "gunshot",
                                                   "drums"};
    return names;
}

// Sets up all channels first, then alternates between rendering up to the next event and applying
// it. Tempo is in beats per minute and must be above 0; playTune checks that before calling, and
// other callers must see to it themselves.
Sound playTracks(const std::vector<Track>& tracks, double tempo, double seconds)
{
    // The settings have to be filled in before the synth is created from them, since it reads such
    // values as the sample rate at creation.
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setnum(settings, "synth.gain", 0.5);
    fluid_settings_setnum(settings, "synth.reverb.room-size", 0.45);
    fluid_settings_setnum(settings, "synth.reverb.damp", 0.3);
    fluid_settings_setnum(settings, "synth.reverb.width", 0.5);
    fluid_settings_setnum(settings, "synth.reverb.level", 0.25);
    fluid_synth_t* synth = new_fluid_synth(settings);
    // Frees both on every way out, including the throws below. The synth goes first because it
    // still refers to its settings.
    struct Release {
        fluid_settings_t* s;
        fluid_synth_t* y;
        ~Release()
        {
            delete_fluid_synth(y);
            delete_fluid_settings(s);
        }
    } release{settings, synth};
    if (fluid_synth_sfload(synth, kSoundfont, 1) == FLUID_FAILED) {
        throw MediaError(std::string("The soundfont is missing - ") + kSoundfont);
    }

    // Times are in seconds from the start of the sound.
    struct Event {
        double time;
        int channel, key, velocity;  // velocity 0 = note off
    };
    std::vector<Event> events;
    int melodic = 0;
    for (const Track& track : tracks) {
        int program = programOf(track.instrument);
        bool drums = track.instrument == "drums";
        // Melodic tracks step over the percussion channel: the first nine get 0 to 8, the tenth
        // gets 10 and the fifteenth 15. Drum tracks share channel 9 and don't count towards the
        // limit.
        int channel = drums ? kDrumChannel : (melodic < kDrumChannel ? melodic : melodic + 1);
        if (!drums && ++melodic > 15) {
            throw MediaError("Too many tracks in a tune (15 at most)");
        }
        if (channel != kDrumChannel) {
            fluid_synth_program_change(synth, channel, program);
        }
        // Controller 7 is channel volume, 10 is pan and 91 the reverb send. Volume 0.5 becomes 63.
        fluid_synth_cc(synth, channel, 7, static_cast<int>(std::clamp(track.volume, 0.0, 1.0) * 127));
        // Pan runs from -1 for left to 1 for right: -1 gives 0, 0 gives the MIDI centre 64, and 1
        // gives 128, which the clamp brings down to 127.
        fluid_synth_cc(synth, channel, 10, static_cast<int>(std::clamp((track.pan + 1) * 64, 0.0, 127.0)));
        fluid_synth_cc(synth, channel, 91, 40);
        for (const Note& n : track.notes) {
            // A negative pitch makes no sound. parsePitch can't produce one, its lowest being 11
            // for cb0, so this concerns notes built in other ways.
            if (n.pitch < 0) {
                continue;
            }
            // Each note is let go 10 ms early so that a repeat of the same key is struck anew. At
            // tempo 120 a one-beat note from 0 ends at 0.49 s, ahead of the next at 0.5 s.
            double on = n.start * 60 / tempo, off = (n.start + n.length) * 60 / tempo - 0.01;
            // Velocity is held at 1 or more because 0 marks a note-off in this list.
            events.push_back({on, channel, n.pitch, std::clamp(n.velocity, 1, 127)});
            // A very short note still lasts 20 ms, so its note-off can't come before its note-on.
            events.push_back({std::max(on + 0.02, off), channel, n.pitch, 0});
        }
    }
    // At equal times note-offs go first, or the end of one note could cut off another just started
    // on the same key. Other ties keep the order of the tracks.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.time < b.time || (a.time == b.time && a.velocity == 0 && b.velocity != 0);
    });

    auto total = static_cast<std::size_t>(std::ceil(seconds * kRate));
    Sound out{.rate = kRate, .channels = 2, .samples = std::vector<float>(total * 2)};
    std::vector<float> left(total), right(total);
    std::size_t done = 0;
    // Continues both channels from frame done up to the given frame, in blocks of at most 4096. A
    // frame already reached renders nothing, so the events must come in time order.
    auto renderTo = [&](std::size_t frame) {
        while (done < frame) {
            int n = static_cast<int>(std::min<std::size_t>(frame - done, 4096));
            fluid_synth_write_float(synth, n, left.data(), static_cast<int>(done), 1, right.data(),
                                    static_cast<int>(done), 1);
            done += static_cast<std::size_t>(n);
        }
    };
    for (const Event& e : events) {
        // Sound up to the event is rendered before the event is applied. Events beyond the end are
        // capped at total and so add nothing audible.
        renderTo(std::min(total, static_cast<std::size_t>(std::llround(e.time * kRate))));
        if (e.velocity > 0) {
            fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
        } else {
            fluid_synth_noteoff(synth, e.channel, e.key);
        }
    }
    // Renders what follows the last event, such as the ring of released notes.
    renderTo(total);
    for (std::size_t i = 0; i < total; ++i) {
        out.samples[2 * i] = left[i];
        out.samples[2 * i + 1] = right[i];
    }
    return out;
}

// A beats value above 0 wins even if notes run past it, which lets a tune end on a rest. Otherwise
// the latest note end counts: a note at 3 lasting 2 gives 5.
double tuneBeats(const Tune& tune)
{
    double beats = tune.beats;
    if (beats <= 0) {
        for (const Track& t : tune.tracks) {
            for (const Note& n : t.notes) {
                beats = std::max(beats, n.start + n.length);
            }
        }
    }
    if (beats <= 0) {
        throw MediaError("A tune without notes - " + tune.id);
    }
    return beats;
}

Sound playTune(const Tune& tune)
{
    if (tune.tempo <= 0) {
        throw MediaError("A tune needs a tempo above 0 - " + tune.id);
    }
    // 8 beats at tempo 120 make 4 s; playTracks is then asked for 6.5 s, and a loop is cut back to
    // 4 s.
    double length = tuneBeats(tune) * 60 / tune.tempo;
    constexpr double kTail = 2.5;  // what rings on after the last beat
    Sound sound = playTracks(tune.tracks, tune.tempo, length + kTail);
    auto frames = static_cast<std::size_t>(std::llround(length * kRate));
    if (tune.loop) {
        // Fold what rings past the end onto the start: the sound is then one period of a loop, and its end
        // runs on into its start without a step. A loop shorter than the ring takes it in several turns.
        const std::size_t period = frames * 2;
        // The period is an even number of samples, so left folds onto left and right onto right.
        // Only samples from the period on are read and only those before it are written, so
        // nothing is added twice.
        for (std::size_t i = period; i < sound.samples.size(); ++i) {
            sound.samples[i % period] += sound.samples[i];
        }
        sound.samples.resize(period);
    } else {
        trimSilence(sound, 0.02);
    }
    // Comes after the fold, which sums samples and so changes how loud the sound is.
    level(sound, Level::Music);
    return sound;
}

// Each note becomes a bare array in the order pitch, start, length, velocity. A new field that
// affects the sound must be added here too, or tunes differing only in it would be described
// alike.
nlohmann::json describe(const Track& t)
{
    nlohmann::json notes = nlohmann::json::array();
    for (const Note& n : t.notes) {
        notes.push_back({n.pitch, n.start, n.length, n.velocity});
    }
    return {{"instrument", t.instrument}, {"volume", t.volume}, {"pan", t.pan}, {"notes", notes}};
}

// The id is left out, so tunes that differ only in id have equal descriptions. Beats goes in as
// given, not as worked out by tuneBeats.
nlohmann::json describe(const Tune& tune)
{
    nlohmann::json tracks = nlohmann::json::array();
    for (const Track& t : tune.tracks) {
        tracks.push_back(describe(t));
    }
    return {{"tempo", tune.tempo}, {"beats", tune.beats}, {"loop", tune.loop}, {"tracks", tracks}};
}

RenderedFile renderTune(const Tune& tune, const RenderOptions& options)
{
    RenderCache cache(options, "tune", describe(tune), ".ogg");
    // Errors in the notes' instruments, tempo or length show up only on a miss, since a hit never
    // reaches playTune. A throw while rendering skips the store.
    if (!cache.hit()) {
        writeOgg(playTune(tune), cache.scratch());
        // The duration is measured on the written file because trimming can make a one-shot tune
        // shorter than its beats suggest. The key must match the one read back below.
        cache.store({{"duration", measureDuration(cache.scratch())}});
    }
    return {.file = cache.file(), .duration = cache.facts().at("duration").get<double>()};
}

}  // namespace content::media
