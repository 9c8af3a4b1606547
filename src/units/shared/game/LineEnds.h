#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Bound.h"
#include "base/Object.h"
#include "base/Ref.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioListener.h"

namespace units::shared::game {

/// A function that a wait runs.
template <class F>
concept Action = std::invocable<F&>;
/// A function to run that is not yet bound to an owner.
template <class F>
concept PlainAction = Action<F> && !std::same_as<std::remove_cvref_t<F>, base::Task>;

/// Waits for voice lines to end: each line waited for runs one action, once, at its end. The lines
/// are shared sounds of the scene file, which outlive the nodes and parts that play them, so the
/// waiter becomes their listener only while it waits and lets go at the end; an action belongs to
/// an owner and is dropped unrun if the owner has gone by then. What counts as the end is the
/// caller's: the line playing out, or also its being stopped (a line cut short then counts as
/// ended, so nothing waits for ever). Owned by the scene or the part that waits; its waits end
/// with it.
class LineEnds : public base::Object, public velbric::assets::AudioListener {
public:
    using AudioRef = base::Ref<velbric::assets::Audio>;

    /// What ends a wait.
    enum class Ends : std::uint8_t {
        FinishOrStop,  ///< the line plays out or is stopped
        FinishOnly,    ///< the line plays out; a stop leaves the wait for a later play's end
    };

    /// Plays `line` and runs `ended` at its end.
    void play(const AudioRef& line, base::Task ended, Ends ends = Ends::FinishOrStop);
    /// Runs `ended` at the end of `line`, already playing or about to; it replaces an earlier wait
    /// for the same line.
    void wait(const AudioRef& line, base::Task ended, Ends ends = Ends::FinishOrStop);

    /// The same with a plain function, bound to `owner`.
    template <Action F>
    void play(const AudioRef& line, const base::Object* owner, F&& fn, Ends ends = Ends::FinishOrStop)
    {
        play(line, base::Task(owner, std::forward<F>(fn)), ends);
    }
    template <Action F>
    void wait(const AudioRef& line, const base::Object* owner, F&& fn, Ends ends = Ends::FinishOrStop)
    {
        wait(line, base::Task(owner, std::forward<F>(fn)), ends);
    }
    /// The same with a plain function, which lives as long as the waiter.
    template <PlainAction F>
    void play(const AudioRef& line, F&& fn, Ends ends = Ends::FinishOrStop)
    {
        play(line, base::Task(nullptr, std::forward<F>(fn)), ends);
    }
    template <PlainAction F>
    void wait(const AudioRef& line, F&& fn, Ends ends = Ends::FinishOrStop)
    {
        wait(line, base::Task(nullptr, std::forward<F>(fn)), ends);
    }

    /// No longer waits for `line`; its action does not run.
    void forget(const velbric::assets::Audio* line);
    void forgetAll();
    [[nodiscard]] bool waiting(const velbric::assets::Audio* line) const;
    [[nodiscard]] std::size_t size() const { return _waits.size(); }

    void onAudioEvent(const velbric::assets::AudioEvent& event) override;

protected:
    void onDispose() override;

private:
    struct Wait {
        AudioRef line;
        base::Task ended;
        Ends ends;
    };
    std::vector<Wait> _waits;
};

}  // namespace units::shared::game
