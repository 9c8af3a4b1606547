#pragma once

#include <cstdint>

#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "units/shared/storymaker/EditorMemory.h"

namespace velbric::animator {
class Animator;
}
namespace velbric::core {
class NodeGroup;
}
namespace velbric::ui {
class AnimationNode;
}
namespace units::shared::common {
class Script;
}

namespace units::shared::storymaker {

class Editor;

/// The editor's tutorials and idle hints. A pointing hand acts out one part of the editor on a
/// layer that covers it, and takes every touch, while the narrator explains. The intro plays at
/// the first editing of a run, a tab's tutorial at its first choice of the run, and after 60 s
/// without a touch the hint of the selected tab comes, once a visit. Owned by the editor, which
/// names the tutorials (`Editor::TUTORIAL_...`) and starts them.
class EditorTutorials {
public:
    explicit EditorTutorials(Editor& editor);
    ~EditorTutorials();

    [[nodiscard]] std::int32_t current() const { return _tutorial; }
    /// The cover of the tutorial playing, null when none plays.
    [[nodiscard]] velbric::core::NodeGroup* layer() const { return _layer.get(); }

    /// Ends the tutorial playing and starts `tutorial` (`Editor::TUTORIAL_NONE`: none).
    void set(std::int32_t tutorial);

    /// Counts 60 s without a touch anew.
    void startIdleTimer();
    /// A touch: the count starts again.
    void restartIdle();
    /// Whether the count has started: the editing is under way.
    [[nodiscard]] bool idleCounting() const { return static_cast<bool>(_timeout); }

    /// Says the chosen tab's line and, at its first choice of the run, plays its tutorial after it.
    void startTab(std::int32_t tutorial, bool EditorMemory::*flag);
    /// The recording tab's prompts: Mippo comes up, then the record button blinks, then its tutorial.
    void startRecordingPrompts();
    /// Drops the prompts and tutorials waiting after a tab's line.
    void cancelTabPrompts();
    /// Moves the waits of the prompts on by a frame step; the editor calls it every frame.
    void advance(double seconds) { _delays.advance(seconds); }
    /// Stops everything: the editor is being disposed.
    void release();

private:
    void runScript(std::int32_t tutorial);
    void idleHint();

    Editor& _editor;
    std::int32_t _tutorial = 0;
    base::Ref<velbric::core::NodeGroup> _layer;
    base::Ref<velbric::ui::AnimationNode> _hand;
    base::Ref<common::Script> _script;
    game::Delays _delays;  // Bound to the editor.
    game::Delays::Id _tabPrompts = 0;
    base::Ref<velbric::animator::Animator> _timeout;
    bool _timeoutTry = true;
    bool _timeoutPlaces = true;
    bool _timeoutDrawing = true;
    bool _timeoutRecording = true;
};

}  // namespace units::shared::storymaker
