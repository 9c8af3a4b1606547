/*
 * Collects the distinct atlases behind chosen states of sequence nodes, and loads those that one
 * state of one layer still lacks. Loading goes through the collector, so a missing sequence or an
 * out of range state loads nothing and gives false.
 */
#include "units/shared/StatePictures.h"

#include <algorithm>

#include "velbric/assets/Animation.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/assets/TextureAtlasAnimation.h"
#include "velbric/ui/SequenceNode.h"

namespace units::shared {

std::vector<velbric::assets::TextureAtlas*> atlasesOfStates(
    std::initializer_list<const velbric::ui::SequenceNode*> layers, const std::vector<int>& states)
{
    std::vector<velbric::assets::TextureAtlas*> atlases;
    for (const velbric::ui::SequenceNode* layer : layers) {
        const auto* sequence = layer != nullptr ? layer->sequence() : nullptr;
        for (const int state : states) {
            // Tested per layer, so one list of states can serve sequences of different lengths:
            // state 3 counts where there are four states and is skipped where there are three.
            if (sequence == nullptr || state < 0 || state >= sequence->stateCount()) {
                continue;
            }
            for (const auto& animation : sequence->states().at(static_cast<std::size_t>(state))->animations()) {
                velbric::assets::TextureAtlas* atlas = animation->atlas();
                // Animations may share an atlas; searching the result itself drops repeats and
                // keeps the order met.
                if (atlas != nullptr && std::find(atlases.begin(), atlases.end(), atlas) == atlases.end()) {
                    atlases.push_back(atlas);
                }
            }
        }
    }
    return atlases;
}

bool loadStatePictures(const velbric::ui::SequenceNode& layer, int state)
{
    bool loaded = false;
    for (velbric::assets::TextureAtlas* atlas : atlasesOfStates({&layer}, {state})) {
        if (!atlas->loaded()) {
            atlas->loadResourcesAside();
            loaded = true;
        }
    }
    return loaded;
}

}  // namespace units::shared
