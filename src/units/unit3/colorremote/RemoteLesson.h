#pragma once

#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "velbric/animator/Animator.h"
#include "velbric/core/NodeGroup.h"

namespace velbric::assets {
class Audio;
}
namespace velbric::filters {
class GlowFilter;
}
namespace velbric::ui {
class Button;
}

namespace units::unit3::colorremote {

class ColorRemote;

/// The colour remote's lesson, help and idle hints. Every visit greets the child and, 6 s later,
/// walks through the remote: tap Mippo, a colour, Okki, Drakko and (on the welcome lesson) the
/// three tones; each step invites, and after a while shows the move with the hand and makes it.
/// Skip ends the lesson; in free play help replays what the child has not done yet, and 10 s
/// without a touch on the characters brings a hint. Owned by its scene, which calls the hooks
/// below at its points.
class RemoteLesson {
public:
    static constexpr int TUTORIAL_NONE = 0;
    static constexpr int TUTORIAL_SKIP = 1;
    static constexpr int TUTORIAL_SKIP_2 = 2;
    static constexpr int TUTORIAL_1A = 10, TUTORIAL_1B = 11, TUTORIAL_1C = 12;
    static constexpr int TUTORIAL_2A = 20, TUTORIAL_2B = 21;
    static constexpr int TUTORIAL_3A = 30, TUTORIAL_3B = 31, TUTORIAL_3C = 32;
    static constexpr int TUTORIAL_4A = 40, TUTORIAL_4B = 41, TUTORIAL_4C = 42;
    static constexpr int TUTORIAL_5A = 50, TUTORIAL_5B = 51;
    static constexpr int TUTORIAL_TIMEOUT_1A = 110, TUTORIAL_TIMEOUT_1B = 111;
    static constexpr int TUTORIAL_TIMEOUT_2A = 120, TUTORIAL_TIMEOUT_2B = 121;
    static constexpr int TUTORIAL_TIMEOUT_3A = 130, TUTORIAL_TIMEOUT_3B = 131, TUTORIAL_TIMEOUT_3C = 132;

    explicit RemoteLesson(ColorRemote& scene);

    /// Adds home and help (hidden until the lesson shows them).
    void build();
    void dispose();
    void update(double seconds);
    /// Drops every step, choice and countdown still waiting, as the scene leaves.
    void stopWaiting();

    // The scene's hooks.
    void arrived();
    void backToIdle();
    void okkiChanged();
    void mippoReactionEnded();
    void drakkoReactionEnded();
    void colorPressed();
    void tonePressed();
    void touched();
    /// Whether a tap on `node` belongs to the step running: then it is taken here.
    bool takesTap(velbric::core::Node* node);
    void help();
    void skip();

    [[nodiscard]] bool freePlay() const { return _tutorial == TUTORIAL_NONE; }
    [[nodiscard]] bool demonstratingTones() const { return _tutorial == TUTORIAL_5B; }
    /// Whether the skip button shows and takes taps.
    [[nodiscard]] bool skippable() const;
    [[nodiscard]] int step() const { return _tutorial; }
    [[nodiscard]] bool helped() const { return _help; }
    [[nodiscard]] velbric::core::Node* hand() const { return _tutorialHand.get(); }
    /// Arrivals in this run, which alternate the two welcome lines.
    [[nodiscard]] static int welcomes();

    void setTutorial(int step);

private:
    void setTimeout();
    void startIdleTimer();
    void stopIdleTimer();
    void later(double seconds, int step);
    void at(double seconds, int step);
    void handAt(double x, double y, double alpha = 1);
    void glow(std::uint32_t color, const std::vector<velbric::core::Node*>& nodes);
    void clearGlow();
    void say(const base::Ref<velbric::assets::Audio>& line);
    void pointAtColor();
    void toneDemonstration();
    void toneHint();
    void colorHint();
    void click(velbric::ui::Button& button);

    ColorRemote& _scene;
    int _tutorial = TUTORIAL_NONE;
    bool _help = false;
    bool _colorButtonPressed = false;
    bool _colorOptionPressed = false;
    bool _okkiChangedColor = false;
    int _colorOptionAudio = -1;
    int _colorButtonAudio = -1;
    int _okkiChangedAudio = -1;
    base::Ref<velbric::core::NodeGroup> _homeAndHelp;
    base::Ref<velbric::core::Node> _home, _helpButton;
    base::Ref<velbric::core::NodeGroup> _layer;
    base::Ref<velbric::core::Node> _block, _skipButton, _tutorialHand;
    shared::game::Delays _steps;        // the current step's waits; cleared as another step starts
    shared::game::Delays _afterChoice;  // the delayed steps after a choice
    shared::game::Delays _idle;         // the idle countdown
    shared::game::Delays::Id _timeout = 0;
    base::Ref<velbric::filters::GlowFilter> _glow;
    base::Ref<velbric::animator::Animator> _glowBlink;
    std::vector<base::Ref<velbric::core::Node>> _glowing;
    velbric::ui::Button* _hinted = nullptr;
};

}  // namespace units::unit3::colorremote
