#pragma once

#include <vector>

#include "base/Object.h"
#include "base/Ref.h"
#include "units/shared/common/Script.h"
#include "velbric/animator/Animator.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/Node.h"

namespace units::shared::boardgame {

/// The board scene's help for its challenges, and unit 1's question before a challenge is
/// skipped. A help freezes the current scene (no touches; its animators, frame animations,
/// sounds, videos and tweens paused), plays its lines or its script, and then lets everything go
/// on: the remembered sounds, videos and animations resume, tweens a millisecond later. A voice
/// line cut by the help is not resumed, since every script ends by stopping the voice.
/// Owned by the board scene; its scripts and waits belong to it.
class HelpPause {
public:
    explicit HelpPause(const base::Object& owner) : _owner(owner) {}
    HelpPause(const HelpPause&) = delete;
    HelpPause& operator=(const HelpPause&) = delete;
    ~HelpPause();

    /// One line, several lines (each followed by 0.5 s), or a script made by the caller.
    void help(const base::Ref<velbric::assets::Audio>& line);
    void help(const std::vector<base::Ref<velbric::assets::Audio>>& lines);
    void help(base::Ref<common::Script> script);

    /// The skip question: the first press pauses as a help does, blinks `button` after 5 s and
    /// asks `question`, then waits 3 s; false, the caller does not skip yet. A press while the
    /// question runs ends it (everything paused resumes) and gives true: the caller skips.
    bool skip(velbric::core::Node& button, const base::Ref<velbric::assets::Audio>& question);

    /// True while a help or the skip question runs.
    [[nodiscard]] bool inHelp() const { return _inHelp; }
    /// Clears the flag, as the board does before it starts a challenge.
    void clear() { _inHelp = false; }

private:
    void pause();
    /// Lets everything paused go on; tweens a millisecond later unless `now`.
    void resume(bool now = false);
    void run(base::Ref<common::Script> script);

    const base::Object& _owner;
    base::Ref<common::Script> _script;
    base::Ref<common::Script> _question;
    base::Ref<velbric::animator::Animator> _tweensLater;
    base::Ref<velbric::core::Node> _blinking;
    bool _inHelp = false;
    bool _paused = false;
};

}  // namespace units::shared::boardgame
