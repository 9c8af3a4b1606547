#pragma once

#include <functional>

#include "base/Ref.h"
#include "units/shared/CountdownFrames.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/ui/AnimationNode.h"

namespace units::shared::boardgame {

/// The 3-2-1 before a challenge starts: frames 2, 1 and 0 of its picture (which show 3, 2 and 1),
/// one a second, each fading out over its second while the voice counts along. It starts when it
/// goes on stage; after 3 s it calls its listener once, then leaves its group and is disposed.
/// Made by the board scene for a challenge, which adds it to its own scene.
class Countdown : public velbric::ui::AnimationNode {
    VELBRIC_NODE(Countdown, "units.shared.boardgame::Countdown")
public:
    static constexpr double kSeconds = kCountdownSeconds;

    Countdown() = default;
    Countdown(base::Ref<velbric::assets::Animation> numbers, base::Ref<velbric::assets::Audio> voice,
              std::function<void()> done);

protected:
    void onAddedToStage() override;

private:
    base::Ref<velbric::assets::Audio> _voice;
    std::function<void()> _done;
};

}  // namespace units::shared::boardgame
