#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "base/Object.h"
#include "base/Ref.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioListener.h"

namespace units::shared::notebook {

/// Waits for voice lines to end: each line waited for runs its action once, when it plays out or
/// is stopped (a line cut short counts as ended, so nothing waits for ever). The lines are shared
/// sounds of the scene file, so the waiter becomes their listener while it waits and lets go at
/// the end. Owned by the notebook or the section that waits; its actions die with it.
class LineEnds : public base::Object, public velbric::assets::AudioListener {
public:
    using AudioRef = base::Ref<velbric::assets::Audio>;

    /// Plays `line` and runs `ended` when it ends.
    void play(const AudioRef& line, std::function<void()> ended);
    /// Runs `ended` when `line`, already playing or about to, ends.
    void wait(const AudioRef& line, std::function<void()> ended);
    /// No longer waits for `line`.
    void forget(const velbric::assets::Audio* line);
    void forgetAll();
    [[nodiscard]] bool waiting(const velbric::assets::Audio* line) const;

    void onAudioEvent(const velbric::assets::AudioEvent& event) override;

protected:
    void onDispose() override;

private:
    struct Wait {
        AudioRef line;
        std::function<void()> ended;
    };
    std::vector<Wait> _waits;
};

}  // namespace units::shared::notebook
