#pragma once

// The pictures that a sequence node's states draw, for a screen that holds only the states it
// shows and those that may come next: which atlases they lie in, and loading a state's before it
// shows.

#include <initializer_list>
#include <vector>

namespace velbric::assets {
class TextureAtlas;
}  // namespace velbric::assets
namespace velbric::ui {
class SequenceNode;
}  // namespace velbric::ui

namespace units::shared {

/// The atlases that the states `states` of the sequences of `layers` draw from, each once, in
/// the order met; a state a sequence lacks (or a layer with no sequence) adds none.
[[nodiscard]] std::vector<velbric::assets::TextureAtlas*> atlasesOfStates(
    std::initializer_list<const velbric::ui::SequenceNode*> layers, const std::vector<int>& states);

/// Loads the atlases of `state` of `layer`'s sequence that are not loaded, since a state draws
/// its first frame at once (pages read ahead go to the GPU on the upload worker). True when any
/// was loaded: the time it took then lies in the caller's frame.
bool loadStatePictures(const velbric::ui::SequenceNode& layer, int state);

}  // namespace units::shared
