#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "base/Object.h"
#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "units/unit4/feelingsgame/VideoClass.h"
#include "velbric/core/NodeGroup.h"

namespace units::unit4::feelingsgame {

/// The seven character movies of the feelings game: loading them from the unit's storage at every
/// level start, and stepping them section by section, one frame every `kStep` seconds on the
/// game's delays, so that stopping the game's delays holds every movie on the frame it shows.
class CharacterMovies {
public:
    static constexpr double kStep = 0.1;
    static constexpr std::array<std::string_view, 7> kIds{"mippo", "bb",          "bommi", "drakko",
                                                          "okki",  "caterpillar", "rufa"};

    /// `owner` is the game: the loads' completions and the steps are bound to it.
    CharacterMovies(const base::Object& owner, shared::game::Delays& delays) : _owner(owner), _delays(delays) {}
    ~CharacterMovies();
    CharacterMovies(const CharacterMovies&) = delete;
    CharacterMovies& operator=(const CharacterMovies&) = delete;

    /// Requests the seven movies at once (`data/feelingsgame/videos/<id>/<id>.dat` of unit 4).
    /// Each one in takes the place of the holder of its id; `allIn` runs when the seventh is in.
    /// A movie that cannot be read, or whose frames do not match its section table, calls
    /// `failed` once with what went wrong, and `allIn` never comes for this request.
    void load(std::function<void()> allIn, std::function<void(const std::string&)> failed);
    /// The movies in so far in the latest request.
    [[nodiscard]] int loaded() const { return _loaded; }

    /// The holder of `name`, tried in the order "mippo", "bb", "bommi", "drakko", "okki",
    /// "caterpillar"; any other id gives "rufa"'s. Only once the movies are in.
    [[nodiscard]] VideoClass& getVideoCharacter(std::string_view name) const;

    /// Plays the section named `sectionName` of `video` from its first frame, `loops` times
    /// (negative: forever), and with a `container` draws the movie in a new node in it.
    void playSection(std::string_view sectionName, VideoClass& video, velbric::core::NodeGroup* container = nullptr,
                     int loops = 0);
    /// One step of `video`: the next frame, and at a section's end its loop or what follows it.
    void enterVideoFrame(VideoClass& video);

    /// Drops every holder and cancels what is loading.
    void clear();

private:
    class Load;
    void arrived(const std::string& id, base::Ref<velbric::core::SceneData> file);
    void schedule(VideoClass& video);

    const base::Object& _owner;
    shared::game::Delays& _delays;
    std::map<std::string, base::Ref<VideoClass>, std::less<>> _holders;
    std::map<std::string, base::Ref<base::Object>> _loads;
    std::function<void()> _allIn;
    std::function<void(const std::string&)> _failed;
    int _loaded = 0;
    unsigned _request = 0;
};

}  // namespace units::unit4::feelingsgame
