#pragma once

#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "velbric/core/Node.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit1::game::common {

/// Steps taken in order, the next one shining: the stones of the hopping challenge, the holds of
/// the climbing wall. Each step is a sequence node with a waiting, a shining and a done picture.
/// Owned by its challenge; the steps belong to the challenge's screen.
class StepPath {
public:
    struct States {
        std::int32_t wait = 0;
        std::int32_t next = 1;
        std::int32_t done = 2;
    };
    enum class Tap {
        None,   ///< not a step, or one already taken
        Ahead,  ///< a step further on: not yet
        Next,   ///< the step that shines
    };

    explicit StepPath(States states) : _states(states) {}

    void add(base::Ref<velbric::ui::SequenceNode> step);
    [[nodiscard]] Tap tap(const velbric::core::Node* node) const;
    /// Marks the next step done; the one after it shines unless `shine` is false.
    void advance(bool shine = true);
    /// Lights the next step (or nothing when all are done).
    void shine();
    /// Puts the shining step back to waiting.
    void dim();

    [[nodiscard]] int done() const { return _done; }
    [[nodiscard]] int size() const { return static_cast<int>(_steps.size()); }
    [[nodiscard]] bool complete() const { return _done >= size(); }
    [[nodiscard]] velbric::ui::SequenceNode& at(int i) const { return *_steps.at(static_cast<std::size_t>(i)); }
    [[nodiscard]] const std::vector<base::Ref<velbric::ui::SequenceNode>>& steps() const { return _steps; }
    void clear() { _steps.clear(); }

private:
    States _states;
    std::vector<base::Ref<velbric::ui::SequenceNode>> _steps;
    int _done = 0;
};

}  // namespace units::unit1::game::common
