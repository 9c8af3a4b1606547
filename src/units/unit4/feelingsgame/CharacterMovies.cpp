/*
 * Loads the character movies and steps them through named sections. `load` makes one Load per id;
 * a finished file goes to `arrived`, which checks it and wraps it in a holder, and the last one in
 * triggers `_allIn`. Raising `_request` makes finish events of earlier loads count for nothing.
 * Playback is a chain: `playSection` picks the section, `schedule` books one step, and
 * `enterVideoFrame` shows the next frame and books another until the section ends.
 */
#include "units/unit4/feelingsgame/CharacterMovies.h"

#include <utility>

#include "base/Error.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/DebugScene.h"
#include "velbric/core/SceneDataEvent.h"

namespace units::unit4::feelingsgame {

using velbric::core::SceneData;

/// One movie's file on its way in: read at once, its pictures over the loader's ticks.
class CharacterMovies::Load : public base::Object, public velbric::core::SceneDataListener {
public:
    Load(CharacterMovies& movies, std::string id, unsigned request)
        : _movies(movies), _id(std::move(id)), _request(request)
    {
    }

    void start()
    {
        _file = base::make<SceneData>("data/feelingsgame/videos/" + _id + "/" + _id + ".dat", std::nullopt, false,
                                      "units.unit4.feelingsgame::VideoClass");
        _file->load();
        // The listener has to be in place before the pictures start loading, or their FINISH could
        // be missed.
        _file->setListener(this);
        _file->loadResourcesAsynchronously();
    }

    void onSceneEvent(velbric::core::SceneDataEvent& event) override
    {
        if (event.type() != velbric::core::SceneDataEvent::FINISH || _request != _movies._request) {
            return;
        }
        _file->setListener(nullptr);
        // The exchange hands the file over and empties `_file`, so disposing this Load later
        // leaves the file alone.
        _movies.arrived(_id, std::exchange(_file, nullptr));
    }

protected:
    void onDispose() override
    {
        if (_file) {
            _file->setListener(nullptr);
            _file->dispose();
            _file = nullptr;
        }
        base::Object::onDispose();
    }

private:
    CharacterMovies& _movies;
    std::string _id;
    unsigned _request;
    base::Ref<SceneData> _file;
};

CharacterMovies::~CharacterMovies()
{
    clear();
}

void CharacterMovies::clear()
{
    ++_request;
    for (auto& [id, load] : _loads) {
        load->dispose();
    }
    _loads.clear();
    for (auto& [id, holder] : _holders) {
        // A booked step refers to its holder, so it is cancelled before the holder is disposed.
        if (holder->animator) {
            _delays.cancel(*holder->animator);
        }
        holder->dispose();
    }
    _holders.clear();
    _loaded = 0;
}

// Holders of an earlier load stay until `arrived` replaces them one by one, so `getVideoCharacter`
// can still return an old movie meanwhile.
void CharacterMovies::load(std::function<void()> allIn, std::function<void(const std::string&)> failed)
{
    ++_request;
    for (auto& [id, load] : _loads) {
        load->dispose();
    }
    _loads.clear();
    _loaded = 0;
    _allIn = std::move(allIn);
    _failed = std::move(failed);
    for (auto id : kIds) {
        auto load = base::make<Load>(*this, std::string(id), _request);
        _loads.emplace(std::string(id), load);
    }
    const unsigned request = _request;
    for (auto id : kIds) {
        try {
            // Looked up anew for each id: if a callback during an earlier start has called
            // `clear`, the map is empty and the rest is not requested.
            auto found = _loads.find(std::string(id));
            if (found == _loads.end()) {
                return;
            }
            base::cast<Load>(found->second)->start();
        } catch (const std::exception& e) {
            if (request == _request && _failed) {
                ++_request;  // Nothing of this request arrives any more.
                _failed("the movie '" + std::string(id) + "' cannot be read: " + e.what());
            }
            return;
        }
    }
}

void CharacterMovies::arrived(const std::string& id, base::Ref<SceneData> file)
{
    std::string why;
    base::Ref<velbric::assets::Animation> movie;
    if (file->getAnimations().size() != 1 || file->getAtlases().empty()) {
        why = "it holds no movie";
    } else {
        movie = base::cast<velbric::assets::Animation>(file->getAnimation(0, false));
        // Sections address frames by number, so the movie must be exactly as long as its table:
        // sections of 10 and 15 frames need 25.
        int expected = 0;
        for (const auto& [name, count] : sectionTable(id)) {
            expected += count;
        }
        for (const auto& atlas : file->getAtlases()) {
            if (!atlas->loaded()) {
                why = "its pictures did not load";
            }
        }
        if (why.empty() && (movie == nullptr || movie->frameCount() != expected)) {
            why = "it has " + std::to_string(movie ? movie->frameCount() : 0) + " frames, not " +
                  std::to_string(expected);
        }
    }
    if (!why.empty()) {
        file->dispose();
        // Raised before `_failed` runs, so that a new `load` made from that callback keeps its own
        // number. The other movies of this request are ignored from here on.
        ++_request;
        if (_failed) {
            _failed("the movie '" + id + "' is damaged: " + why);
        }
        return;
    }
    if (auto old = _holders.find(id); old != _holders.end()) {
        if (old->second->animator) {
            _delays.cancel(*old->second->animator);
        }
        old->second->dispose();
        _holders.erase(old);
    }
    _holders.emplace(id, base::make<VideoClass>(id, std::move(file), std::move(movie)));
    // `id` can be the Load's own string, which this erase may free, so it must not be read below.
    _loads.erase(id);
    if (++_loaded == static_cast<int>(kIds.size()) && _allIn) {
        _allIn();
    }
}

VideoClass& CharacterMovies::getVideoCharacter(std::string_view name) const
{
    for (auto id : kIds) {
        if (id == name && id != "rufa") {
            if (auto found = _holders.find(id); found != _holders.end()) {
                return *found->second;
            }
        }
    }
    // Also reached when `name` is a known id whose movie is not in.
    auto rufa = _holders.find(std::string_view("rufa"));
    if (rufa == _holders.end()) {
        throw base::Error("CharacterMovies.getVideoCharacter()", "the movies are not in");
    }
    return *rufa->second;
}

// An empty or unknown name keeps the section chosen before and replays it; the warning comes only
// if none has been chosen yet.
void CharacterMovies::playSection(std::string_view sectionName, VideoClass& video, velbric::core::NodeGroup* container,
                                  int loops)
{
    video.loops = loops;
    // On the first play the animation's own running is stopped, because the booked steps drive the
    // frames from now on.
    if (video.sections.empty()) {
        video.animation().stop();
        video.section.reset();
        video.sections = sectionsOf(video.name());
    }
    if (!sectionName.empty()) {
        for (std::size_t i = 0; i < video.sections.size(); ++i) {
            if (video.sections[i].name == sectionName) {
                video.section = i;
            }
        }
    }
    if (video.section) {
        video.show(video.sections[*video.section].start);
        schedule(video);
    } else {
        velbric::core::DebugScene::instance().warning("Game(): Section not found VideoClass " + video.name() + "." +
                                                      std::string(sectionName));
    }
    if (container != nullptr) {
        container->addNode(video.makeView());
    }
}

void CharacterMovies::schedule(VideoClass& video)
{
    // One movie may have only one step booked, or two chains would advance it at double speed.
    if (video.animator) {
        _delays.cancel(*video.animator);
    }
    video.animator = _delays.after(kStep, &video, [this, &video] {
        video.animator.reset();
        enterVideoFrame(video);
    });
}

void CharacterMovies::enterVideoFrame(VideoClass& video)
{
    video.show(std::min(video.frame() + 1, video.frames()));
    if (!video.section) {
        schedule(video);
        return;
    }
    const VideoSection& s = video.sections[*video.section];
    if (video.frame() != s.end) {
        schedule(video);
        return;
    }
    // Loops 0 and 1 both play once; a negative count stays below zero and repeats until another
    // section is played. With start 5, end 8 and loops 2 the frames are 5, 6, 7, 5, 6, 7, 8, as
    // the step that first reaches 8 goes back to 5 at once.
    if (video.loops < 0 || video.loops > 1) {
        --video.loops;
        video.show(s.start);
        schedule(video);
    } else if (const auto cut = s.name.find("_to_cycle"); cut != std::string::npos) {
        // The text before the first underscore names what follows: happy_to_cycle goes on with
        // happy_cycle.
        playSection(s.name.substr(0, s.name.find('_')) + "_cycle", video, nullptr, -1);
    } else if (video.name() == "mippo" && (s.name == "answer_right" || s.name == "answer_wrong")) {
        playSection("idle", video, nullptr, -1);
    } else {
        video.animation().stop();  // Rests on the section's last frame.
    }
}

}  // namespace units::unit4::feelingsgame
