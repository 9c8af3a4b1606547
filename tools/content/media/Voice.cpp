// Voice lines: English through flite, Spanish through espeak-ng, or a recording of ours when one exists.

#include <chrono>
#include <cmath>
#include <cstring>
#include <string_view>

#include "Media.h"
#include "RenderCache.h"
#include "Sound.h"
#include "Speakers.h"
#include "base/ChildProcess.h"

namespace content::media {

namespace {

/// A line takes well under a second to say; a speaker that has not finished after this long hangs.
constexpr auto kVoiceTimeLimit = std::chrono::seconds(120);

const Speaker& speakerNamed(const std::string& name)
{
    if (const Speaker* s = findSpeaker(name)) {
        return *s;
    }
    throw MediaError("Unknown speaker - " + name);
}

/// kidora-voice, built beside every program that renders voices; looked up once.
const std::string& voiceTool()
{
    static const std::string tool = [] {
        std::error_code error;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error) {
            if (auto beside = self.parent_path() / "kidora-voice"; std::filesystem::exists(beside)) {
                return beside.string();
            }
        }
        return std::string(KIDORA_VOICE_TOOL);
    }();
    return tool;
}

/// Says `text` in a kidora-voice process of its own (see voice/VoiceMain.cpp for why a process).
Sound speak(const Speaker& who, Language language, const std::string& text)
{
    const std::string& tool = voiceTool();
    auto run = base::ChildProcess::run({tool, languageCode(language), who.name, text}, kVoiceTimeLimit);
    if (!run.started) {
        throw MediaError("The voice could not start - " + tool + ": " + run.error);
    }
    if (run.timedOut) {
        throw MediaError("The voice did not finish within " + std::to_string(kVoiceTimeLimit.count()) + " s - " + text);
    }
    if (run.exitCode == static_cast<int>(VoiceExit::VoiceMissing)) {
        throw MediaError(std::string("The voice is missing - ") +
                         (language == Language::En ? who.fliteVoice : who.espeakVoice));
    }
    const std::string& bytes = run.output;
    if (run.exitCode != static_cast<int>(VoiceExit::Spoken) || bytes.size() < sizeof(int)) {
        throw MediaError(std::string(language == Language::En ? "The English" : "The Spanish") +
                         " voice could not speak - " + text);
    }
    int rate = 0;
    std::memcpy(&rate, bytes.data(), sizeof rate);
    Sound s{.rate = rate, .channels = 1, .samples = {}};
    const std::size_t count = (bytes.size() - sizeof rate) / sizeof(short);
    s.samples.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        short v = 0;
        std::memcpy(&v, bytes.data() + sizeof rate + i * sizeof(short), sizeof v);
        s.samples.push_back(static_cast<float>(v / 32768.0));
    }
    return s;
}

std::filesystem::path findRecording(const VoiceLine& line, const RenderOptions& options)
{
    std::filesystem::path dir = options.dataDir / "recordings" / languageCode(line.language);
    for (const char* ext : {".ogg", ".wav", ".flac", ".mp3", ".m4a", ".opus"}) {
        std::filesystem::path p = dir / (line.id + ext);
        if (!line.id.empty() && std::filesystem::exists(p)) {
            return p;
        }
    }
    return {};
}

}  // namespace

const char* languageCode(Language language)
{
    return language == Language::En ? "en" : "es";
}

std::vector<std::string> speakers()
{
    std::vector<std::string> names;
    names.reserve(std::size(kSpeakers));
    for (const Speaker& s : kSpeakers) {
        names.emplace_back(s.name);
    }
    return names;
}

RenderedFile renderVoice(const VoiceLine& line, const RenderOptions& options)
{
    const Speaker& who = speakerNamed(line.speaker);
    std::filesystem::path recording = findRecording(line, options);
    if (recording.empty() && line.text.empty()) {
        throw MediaError("Missing wording - " + line.id + " (" + languageCode(line.language) + ")");
    }
    nlohmann::json key = {{"speaker", line.speaker}, {"language", languageCode(line.language)}};
    if (recording.empty()) {
        key["text"] = line.text;
    } else {
        key["recording"] = fileHash(recording);
    }
    RenderCache cache(options, "voice", key, ".ogg");
    double duration;
    if (cache.hit()) {
        duration = cache.facts().at("duration").get<double>();
    } else {
        Sound sound;
        if (!recording.empty()) {
            sound = readSound(recording, kRate, 1);
        } else {
            sound = speak(who, line.language, line.text);
            double shift = line.language == Language::En ? who.shift : who.esShift;
            sound.rate = static_cast<int>(std::lround(sound.rate * shift));
            sound = convert(sound, kRate, 1);
            smoothVoice(sound);
        }
        trimSilence(sound);
        level(sound, Level::Voice);
        writeOgg(sound, cache.scratch());
        duration = measureDuration(cache.scratch());
        cache.store({{"duration", duration}});
    }
    if (line.within > 0 && duration > line.within) {
        char text[160];
        std::snprintf(text, sizeof text, "Line overruns its slot - %s (%s): %.2f s, within %.2f s", line.id.c_str(),
                      languageCode(line.language), duration, line.within);
        throw MediaError(text);
    }
    return {.file = cache.file(), .duration = duration};
}

}  // namespace content::media
