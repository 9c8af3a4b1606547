#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Object.h"
#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "velbric/assets/Animation.h"
#include "velbric/core/SceneData.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit4::feelingsgame {

/// A named run of a movie's frames, both ends included, numbered from 1.
struct VideoSection {
    std::string name;
    int start = 0;
    int end = 0;
};

/// One character movie of the feelings game and its playing state. The movie is a frame list of
/// an atlas of its own file: frame n of the movie is frame n - 1 of the list. It never advances by
/// itself: the game shows a frame by its number and steps the movie (`CharacterMovies`). The
/// holder owns the file and the frames, so the movie outlives the nodes that show it; it is drawn
/// by the node it was put into last.
class VideoClass : public base::Object {
public:
    VideoClass(std::string name, base::Ref<velbric::core::SceneData> file, base::Ref<velbric::assets::Animation> movie);

    [[nodiscard]] const std::string& name() const { return _name; }
    [[nodiscard]] velbric::assets::Animation& animation() const { return *_animation; }
    /// Frames in the movie.
    [[nodiscard]] int frames() const { return _animation->frameCount(); }
    /// The frame shown, from 1.
    [[nodiscard]] int frame() const { return _animation->frameIndex() + 1; }
    /// Shows frame `n` (from 1) and holds it.
    void show(int n);
    /// A new node that draws the movie from now on, on a copy of its frames that the node owns;
    /// the movie itself stays the holder's.
    [[nodiscard]] base::Ref<velbric::ui::AnimationNode> makeView();

    /// None until the movie's first section is played.
    std::vector<VideoSection> sections;
    /// The section being played, an index into `sections`.
    std::optional<std::size_t> section;
    /// Passes still to play: negative plays forever, 0 or 1 once, n n times.
    int loops = 0;
    /// The pending step, when the movie is stepping.
    std::optional<shared::game::Delays::Id> animator;

protected:
    void onDispose() override;

private:
    std::string _name;
    base::Ref<velbric::core::SceneData> _file;
    base::Ref<velbric::assets::Animation> _animation;
    base::Weak<velbric::assets::Animation> _view;
};

/// The section table of a character's movie ("mippo", "bb", "bommi", "drakko", "okki",
/// "caterpillar", "rufa"): the names in frame order with their frame counts, laid end to end from
/// frame 1, as the movie's source lists them (its bindings carry them). Empty for any other id.
[[nodiscard]] const std::vector<std::pair<std::string_view, int>>& sectionTable(std::string_view id);

/// The table as sections with their first and last frames.
[[nodiscard]] std::vector<VideoSection> sectionsOf(std::string_view id);

}  // namespace units::unit4::feelingsgame
