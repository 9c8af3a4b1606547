// Voice lines: English through flite, Spanish through espeak-ng, or a recording of ours when one exists.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string_view>

#include "Media.h"
#include "RenderCache.h"
#include "Sound.h"
#include "Speakers.h"

extern char** environ;  // NOLINT(readability-redundant-declaration): posix_spawn passes it on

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

/// kidora-voice, built beside every program that renders voices.
std::filesystem::path voiceTool()
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        if (auto beside = self.parent_path() / "kidora-voice"; std::filesystem::exists(beside)) {
            return beside;
        }
    }
    return KIDORA_VOICE_TOOL;
}

/// Closes a file descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

/// Says `text` in a kidora-voice process of its own (see voice/VoiceMain.cpp for why a process).
Sound speak(const Speaker& who, Language language, const std::string& text)
{
    std::string tool = voiceTool().string();
    const char* code = languageCode(language);
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        throw MediaError(std::string("The voice could not start - ") + std::strerror(errno));
    }
    Descriptor out{pipe[0]}, in{pipe[1]};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd, STDOUT_FILENO);
    std::string speaker = who.name, line = text;
    char* argv[] = {tool.data(), const_cast<char*>(code), speaker.data(), line.data(), nullptr};
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, tool.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw MediaError("The voice could not start - " + tool + ": " + std::strerror(spawned));
    }
    ::close(in.fd), in.fd = -1;

    std::string bytes;
    bool timedOut = false;
    const auto deadline = std::chrono::steady_clock::now() + kVoiceTimeLimit;
    for (char chunk[65536];;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{.fd = out.fd, .events = POLLIN, .revents = 0};
        const int polled = left.count() > 0 ? ::poll(&ready, 1, static_cast<int>(left.count())) : 0;
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled == 0) {
            timedOut = true;
            ::kill(child, SIGKILL);
            break;
        }
        const ssize_t n = polled > 0 ? ::read(out.fd, chunk, sizeof chunk) : -1;
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const int exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (timedOut) {
        throw MediaError("The voice did not finish within " + std::to_string(kVoiceTimeLimit.count()) + " s - " + text);
    }
    if (exit == static_cast<int>(VoiceExit::VoiceMissing)) {
        throw MediaError(std::string("The voice is missing - ") +
                         (language == Language::En ? who.fliteVoice : who.espeakVoice));
    }
    if (exit != static_cast<int>(VoiceExit::Spoken) || bytes.size() < sizeof(int)) {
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
