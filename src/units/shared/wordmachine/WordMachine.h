#pragma once

#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "units/shared/UnitScene.h"
#include "units/shared/wordmachine/WordMachineRow.h"
#include "velbric/animator/Animator.h"
#include "velbric/animator/AnimatorListener.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/Video.h"
#include "velbric/assets/VideoListener.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/filters/GlowFilter.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ImageNode.h"

namespace units::shared::wordmachine {

/// The word machine of units 0 to 7: plays the unit's word videos one at a time in play order,
/// rests between words on a looping idle clip with a short idle clip now and then, lets the child
/// pick any word from an index menu of pictures that slides up from below, pauses after 180 s
/// without a new word, and on the first two visits of a run shows a short tutorial of the index.
/// One design for every unit; the unit's row gives its content, its home button and how it leaves.
/// Unit 0 adds its panels in a subclass. Owns its bindings and every node it makes; the game owns
/// the scene while it is current.
class WordMachine : public UnitScene,
                    public velbric::ui::ActionListener,
                    public velbric::animator::AnimatorListener,
                    public velbric::assets::VideoListener {
public:
    explicit WordMachine(const WordMachineRow& row);

    void update(double elapsed) override;
    void onActivated() override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onAnimatorEvent(const velbric::animator::AnimatorEvent& event) override;
    void onVideoEvent(const velbric::assets::VideoEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;

    // What a test or the driver may look at.
    [[nodiscard]] velbric::assets::Video* currentVideo() const { return _video.get(); }
    [[nodiscard]] const std::vector<base::Ref<velbric::assets::VideoTexture>>& words() const { return _videos; }
    /// The short clips that play now and then during the rest, in table order.
    [[nodiscard]] const std::vector<base::Ref<velbric::assets::Video>>& idleClips() const { return _videosIdle; }
    [[nodiscard]] int lastWord() const { return _lastVideoIndex; }
    [[nodiscard]] bool idlePaused() const { return _pause; }
    [[nodiscard]] bool tutorialRunning() const { return _tutorialAnimator != nullptr; }

    /// Seconds without a new word or an index opening after which the current video pauses.
    static constexpr double kIdlePause = 180;
    /// Milliseconds between two accepted taps on next.
    static constexpr double kNextGapMs = 1000;
    /// Milliseconds the frozen picture covers a switch to an idle clip.
    static constexpr double kFrozenMs = 500;

protected:
    WordMachine(const WordMachineRow& row, WordMachineContent content);
    void onAddedToStage() override;
    /// Gives every button below `group` without a listener the scene as its listener.
    void listenToButtons(velbric::core::NodeGroup& group);
    virtual void playMusic();
    void onDispose() override;
    /// The current video stops reporting (and goes, with its picture, where the row says so),
    /// the rest and the tutorial stop, and the music fades out under the white fade.
    void beforeLeaving() override;

    // The steps the unit 0 machine builds on.
    void setVideo(base::Ref<velbric::assets::Video> video, std::int32_t loops = 0);
    virtual void playVideo(int index);
    void playVideoIdle();
    virtual void showMenu(bool show);
    void createImageVideo();
    void startIdle();
    void stopIdle();
    void endTime();
    /// Whether the index menu is on screen or on its way.
    [[nodiscard]] bool menuShown() const;
    [[nodiscard]] bool sliding() const;

    // Hooks: what unit 0 does differently.
    /// Loads what the scene needs before its first frame (everything, in units 1 to 7).
    virtual void loadResources();
    /// The first word of a visit: the one after a random word of the whole list.
    virtual void playFirstWord();
    /// Back in the foreground before any clip reported its stream: the word after it instead.
    virtual void replayUnstarted() { playVideo(-1); }
    /// An idle clip of `duration` seconds has just started after the rest.
    virtual void idleClipStarted(double /*duration*/) {}
    /// A word video at `index` of the play order has just started.
    virtual void onWordStarted(int /*index*/) {}
    /// A video has played to its end (after the common handling).
    virtual void onFinished(velbric::assets::Video& /*video*/, bool /*word*/) {}
    /// The tutorial: due after the first end of a visit that still owes it.
    virtual void startTutorial();
    virtual void finishTutorial();
    /// Work of the frame step after the common rules; `paused` is the idle pause.
    virtual void updateMore(double /*elapsed*/, bool /*paused*/) {}
    /// A click the common rules do not know; true when it was taken.
    virtual bool onOtherButton(velbric::ui::Button& /*button*/) { return false; }
    /// A touch that reached the scene; true when it was taken.
    virtual bool onSceneTouch(velbric::core::TouchEvent& /*event*/) { return false; }
    /// The index menu has slid away after a pick or a close; true when the subclass took over.
    virtual bool onMenuClosed() { return false; }
    /// Whether the scene itself holds the current video paused (its foreground return keeps it so).
    [[nodiscard]] virtual bool holdsPause() const;
    /// Makes the glow animator that pulses on the index button; `onEnd` at its finish.
    base::Ref<velbric::animator::Animator> makeIndexTutorial();
    void removeGlow();

    [[nodiscard]] velbric::core::SceneData& data() const;
    [[nodiscard]] velbric::assets::Audio& audio(std::string_view id) const;
    [[nodiscard]] WordMachineMemory& memory() const { return WordMachineMemory::of(_row.unit); }
    [[nodiscard]] const WordMachineRow& row() const { return _row; }
    /// A fresh copy of the unit's pointing hand, none when the unit's common scene has none.
    [[nodiscard]] base::Ref<velbric::core::Node> hand() const;

    const WordMachineRow& _row;
    std::vector<base::Ref<velbric::assets::VideoTexture>> _ordered;
    base::Ref<velbric::core::Node> _loading;
    bool _faded = false;
    base::Ref<velbric::core::NodeGroup> _menu;
    float _menuY0 = 0;
    float _menuY1 = 0;
    std::vector<base::Ref<velbric::ui::Button>> _buttons;
    base::Ref<velbric::ui::AnimationNode> _replay;
    std::vector<base::Ref<velbric::assets::VideoTexture>> _videos;
    int _videoIndex = -1;
    int _lastVideoIndex = 0;
    base::Ref<velbric::assets::Video> _videoIdleBase;
    std::vector<base::Ref<velbric::assets::Video>> _videosIdle;
    int _videoIdleIndex = -1;
    base::Ref<velbric::assets::Video> _video;
    bool _playIdleBase = false;
    double _idleTime = 0;
    double _touchTime = 0;
    bool _tutorial = false;
    bool _needTutorial = false;
    base::Ref<velbric::animator::Animator> _tutorialAnimator;
    base::Ref<velbric::filters::GlowFilter> _glow;
    bool _pause = false;
    bool _showVideo = false;
    base::Ref<velbric::core::NodeGroup> _videoNode;
    base::Ref<velbric::core::NodeGroup> _containerImage;
    base::Ref<velbric::animator::Animator> _animatorIdle;
    bool _quiet = false;  // From the leave or the disposal on, events and steps leave the scene alone.
    bool _built = false;
};

}  // namespace units::shared::wordmachine
