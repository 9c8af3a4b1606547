#pragma once

#include <string_view>

#include "base/Ref.h"
#include "units/shared/Film.h"

namespace velbric::assets {
class VideoTexture;
}  // namespace velbric::assets
namespace velbric::core {
class Node;
class NodeGroup;
}  // namespace velbric::core

namespace units::shared::quiz {

class Quiz;

/// Mippo beside the grid: which of his videos plays and which section, what follows a section's
/// end (idle, a glance at the easel, a time-out shrug), and the easel's picture of the question.
/// Owned by the quiz for its whole life; `open` puts the picture and the easel on the stage at the
/// start of a level, `close` forgets them when the screen is cleared. Closed, it does nothing.
class Presenter {
public:
    explicit Presenter(Quiz& quiz);

    /// Adds the film layer, its frame (a copy of the game layout's "video_frame") and the easel
    /// to the quiz's stage, in that order, above what is already there.
    void open(velbric::core::NodeGroup& game);
    /// Forgets the nodes; the quiz removes them from the stage itself.
    void close();

    /// Plays `section` of `video`, or of the film the round and tutorial call for.
    void playSection(std::string_view section, velbric::assets::VideoTexture* video = nullptr, int loops = 0);
    /// The presenter leaves: the tally screen takes the whole stage.
    void hide();

    void showEasel(std::string_view id);
    void hideEasel();
    /// The easel's layer, which holds the question's picture while one shows.
    [[nodiscard]] velbric::core::NodeGroup* easel() const { return _easelNode.get(); }

private:
    /// What follows the end of each of the presenter's sections.
    void listen();
    /// The idle loop: after "idle" and the reactions, now and then a shrug or a glance.
    void idleEnded(velbric::assets::VideoTexture& film, bool reaction);

    Quiz& _quiz;
    base::Ref<Film> _film;
    base::Ref<velbric::core::Node> _videoFrame;
    base::Ref<velbric::core::NodeGroup> _easelNode;
    int _countSectionIdle = 0;
};

}  // namespace units::shared::quiz
