/*
 * Plays the editor's guided demonstrations and decides when they start by themselves. Each one
 * goes through `set()`, which tears down what was playing, builds a covering layer with skip
 * button and hand, and has `runScript()` turn a list of timed cues into one script; when that
 * script finishes it calls `set()` again with no tutorial. Three things lead there: a tab's first
 * choice, the recording tab's chain of waits, and the idle timer. The waits move only while
 * `advance()` is called, and `_tabPrompts` holds the pending one so that a tab change can drop it.
 */
#include "units/shared/storymaker/EditorTutorials.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "units/shared/UnitScene.h"
#include "units/shared/common/Blink.h"
#include "units/shared/common/Script.h"
#include "units/shared/storymaker/Editor.h"
#include "units/shared/storymaker/PlaceNode.h"
#include "units/shared/storymaker/StickerNode.h"
#include "units/shared/storymaker/Story.h"
#include "units/shared/storymaker/data/StoryMakerExtendedData.h"
#include "units/shared/storymaker/dock/Dock.h"
#include "units/shared/storymaker/dock/MicTab.h"
#include "units/shared/storymaker/dock/Sounds.h"
#include "velbric/animator/Animator.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::shared::storymaker {

using velbric::core::Node;
using velbric::core::NodeGroup;

namespace {

/// The cover reaches well past the design stage, so that no touch in a letterbox band slips by.
constexpr float kCoverMargin = 1024;
/// Where the skip button stands while a tutorial hides the back button: in the back button's
/// corner, clear of the help button that the intro keeps.
constexpr float kSkipX = 66;
constexpr float kSkipY = 64;

/// A tutorial as timed cues, turned into one script: cues of the same time start together, each
/// group lasting until the next cue.
class Cues {
public:
    using Action = std::function<void(common::Script&)>;

    // Cues may be added in any order, since `build()` sorts them; this lets a tutorial list its
    // narration, its hand and its sticker separately.
    Cues& at(double time, Action action)
    {
        _cues.push_back({time, std::move(action)});
        return *this;
    }

    // Writes the cues as groups with waits between them, the last group lasting until `end`. The
    // drawing tutorial has cues at 0, 0.5, 5.5 and 6 and ends at 9, so its waits are 0.5, 5, 0.5
    // and 3 seconds.
    void build(common::Script& script, double end) const
    {
        std::vector<Cue> cues = _cues;
        // The sort must be stable: cues of equal time keep the order they were added in, so a
        // `put` at 0 still comes before the `glide` at 0 that starts from there.
        std::stable_sort(cues.begin(), cues.end(), [](const Cue& a, const Cue& b) { return a.time < b.time; });
        double now = 0;
        std::size_t i = 0;
        while (i < cues.size()) {
            const double time = cues.at(i).time;
            // Only a first cue later than 0 gets here, because after each group `now` already
            // stands at the next cue's time.
            if (time > now) {
                script.wait(time - now);
                now = time;
            }
            script.async();
            // Exact comparison of doubles works because cues meant to coincide are written with
            // the same literal.
            while (i < cues.size() && cues.at(i).time == time) {
                cues.at(i).action(script);
                ++i;
            }
            const double next = i < cues.size() ? cues.at(i).time : end;
            script.wait(next - time);
            now = next;
        }
        // Reached only without cues, as the last group has otherwise moved `now` to `end`; the
        // script then still lasts its full time.
        if (end > now) {
            script.wait(end - now);
        }
    }

private:
    struct Cue {
        double time;
        Action action;
    };
    std::vector<Cue> _cues;
};

void cancel(base::Ref<velbric::animator::Animator>& timer)
{
    if (timer) {
        timer->stop(true);
        timer = nullptr;
    }
}

}  // namespace

EditorTutorials::EditorTutorials(Editor& editor) : _editor(editor), _delays(editor) {}

// Defined here because the header only forward-declares the classes that its references hold.
EditorTutorials::~EditorTutorials() = default;

// The teardown always runs first, even when nothing follows, so at most one layer and one script
// exist. Passing `TUTORIAL_NONE` is therefore the way to end a tutorial.
void EditorTutorials::set(std::int32_t tutorial)
{
    if (!_editor.recording().microphone() &&
        (tutorial == Editor::TUTORIAL_RECORDING || tutorial == Editor::TUTORIAL_TRY)) {
        // Both ask the child to tell the story aloud and point at the record button or the
        // recording tab: without a microphone they are not shown, help and idle hints alike.
        tutorial = Editor::TUTORIAL_NONE;
    }
    // Silences the narrator before the new script speaks, or two voices would overlap.
    shared::stopMedia(shared::media::kVoices);
    if (_script) {
        _script->dispose();
        _script = nullptr;
    }
    if (_layer) {
        _layer->removeFromParent(true);
        _layer = nullptr;
        // The hand belongs to the layer just removed, so it is dropped along with it; the tap cue
        // checks for null.
        _hand = nullptr;
    }
    _editor.showCornerButtons(true, true);
    _tutorial = tutorial;
    // While the editor is departing, any request counts as none. The idle count starts afresh
    // here, so the 60 seconds run from the end of a tutorial; before editing has begun there is no
    // timer to restart.
    if (tutorial == Editor::TUTORIAL_NONE || _editor.departing()) {
        _tutorial = Editor::TUTORIAL_NONE;
        if (_timeout) {
            _timeout->restart();
        }
        return;
    }
    _layer = base::make<NodeGroup>();
    auto cover = velbric::ui::Button::createPlainButton(static_cast<int>(1024 + 2 * kCoverMargin),
                                                        static_cast<int>(768 + 2 * kCoverMargin), 0x000000, 0);
    cover->setPosition(-kCoverMargin, -kCoverMargin);
    _layer->addNode(cover);
    base::Ref<Node> skipControl =
        _editor.editionB() ? _editor.commonKit().getReferenceById("skip") : _editor.commonKit().getLayoutById("skip");
    _layer->addNode(skipControl);
    if (auto skip = _layer->byTag<velbric::ui::Button>("common_skip")) {
        // Edition B may deliver the button itself, otherwise it sits inside a layout whose own
        // offset has to be taken off: in a layout at x 10 the button goes to 56 to appear at 66.
        if (skip.get() == skipControl.get()) {
            skip->setPosition(kSkipX, kSkipY);
        } else {
            skip->setPosition(kSkipX - skipControl->x(), kSkipY - skipControl->y());
        }
        skip->setActionListener(&_editor);
        velbric::core::NodeAnimator& show = skip->animator();
        show.reset();
        // The button stays hidden until key time 1 and then appears at once, without a fade.
        show.visible()
            .addKeyframe(0, false, velbric::animator::Keyframe::CONSTANT)
            .addKeyframe(1, true, velbric::animator::Keyframe::CONSTANT);
        show.play();
        // The "need help" pointer has nothing to skip to, so the animation that would show the
        // button is stopped and the button hidden.
        if (tutorial == Editor::TUTORIAL_INTRO_SKIP) {
            show.stop(true);
            skip->setVisible(false);
        }
    }
    _hand = base::cast<velbric::ui::AnimationNode>(_editor.commonKit().getReferenceById("tutorial_mippo_hand"));
    if (_hand) {
        _hand->setRotation(60);
        // The hand lies over the cover and the skip button, so it must let touches through to
        // them.
        _hand->setTouchable(false);
        _layer->addNode(_hand);
    }
    _editor.addNode(_layer);
    // The back button is hidden during every tutorial, leaving its corner to the skip button; help
    // stays for the two intro steps.
    _editor.showCornerButtons(false, tutorial == Editor::TUTORIAL_INTRO || tutorial == Editor::TUTORIAL_INTRO_SKIP);
    runScript(tutorial);
}

// Describes the tutorial as cues, then builds and plays them. The small lambdas below return
// actions that only add steps to the script; sounds and tab changes wrapped in `call` happen when
// playback reaches them.
void EditorTutorials::runScript(std::int32_t tutorial)
{
    _script = base::make<common::Script>(&_editor);
    common::Script& script = *_script;
    base::Ref<Node> hand = _hand;
    Cues cues;
    // The id is kept as a view, not copied, so it must outlive the script; string literals do.
    const auto line = [this](std::string_view id) {
        return [this, id](common::Script& s) { s.call([this, id] { _editor.sound(id).play(); }); };
    };
    const auto tap = [this](common::Script& s) {
        s.call([this] {
            if (_hand) {
                _hand->seekAndPlay(0);
            }
        });
    };
    const auto put = [](const base::Ref<Node>& node, int x, int y) {
        return [node, x, y](common::Script& s) { s.setPosition(node, x, y); };
    };
    const auto glide = [](const base::Ref<Node>& node, int x, int y, double seconds) {
        return [node, x, y, seconds](common::Script& s) { s.move(node, x, y, seconds); };
    };
    const auto alpha = [](const base::Ref<Node>& node, double value) {
        return [node, value](common::Script& s) { s.setAlpha(node, value); };
    };
    const auto select = [this](int index) {
        return [this, index](common::Script& s) { s.call([this, index] { _editor.dock()->selectTab(index); }); };
    };
    // The demonstration node lies beneath everything else of the layer.
    const auto demonstrate = [this](base::Ref<Node> node) {
        node->setTouchable(false);
        _layer->addNodeAt(node, 0);
        return node;
    };
    double end = 4;

    switch (tutorial) {
        case Editor::TUTORIAL_INTRO:
        case Editor::TUTORIAL_FRIENDS:
        case Editor::TUTORIAL_THINGS: {
            // The intro shares the friends version. `x` is where the other sticker tab stands: 160
            // leads to tab 1, and 50 leads to tab 0 when things are shown.
            const bool things = tutorial == Editor::TUTORIAL_THINGS;
            const int x = things ? 50 : 160;
            const auto& list = things ? _editor.catalogue()->props() : _editor.catalogue()->stickers();
            if (!list.empty()) {
                auto sticker = demonstrate(base::make<StickerNode>(list.front()));
                sticker->setPosition(100, 750);
                sticker->setAlpha(0);
                // The sticker follows the hand's path: both rise to (200, 500) from second 1 and
                // sink to y 750 from 4.5. It turns half transparent at 5 and vanishes at 6, acting
                // out the removal.
                cues.at(1, alpha(sticker, 1)).at(1, glide(sticker, 200, 500, 1)).at(4.5, glide(sticker, 200, 750, 1));
                cues.at(5, alpha(sticker, 0.5)).at(6, alpha(sticker, 0));
            }
            cues.at(0, line("vo_sm_tut_movestickers")).at(4.5, line("vo_sm_tut_removestickers"));
            cues.at(9, line("vo_sm_tut_morestickers"));
            cues.at(0, put(hand, 110, 800)).at(0, glide(hand, 110, 750, 0.5)).at(0.9, tap);
            cues.at(1, glide(hand, 200, 500, 1)).at(4.5, glide(hand, 200, 750, 1)).at(9, glide(hand, x, 635, 1));
            // Each tab changes 0.1 seconds after the hand's tap, so that the tap is seen to cause
            // it.
            cues.at(10, tap).at(10.1, select(things ? 0 : 1)).at(10.5, glide(hand, 270, 635, 0.5));
            cues.at(11, tap).at(11.1, select(2));
            // Goes back to the tab the tutorial began on, at the very end, after the visits to the
            // other sticker tab and the places tab.
            cues.at(14, select(things ? 1 : 0));
            end = 14;
            break;
        }
        case Editor::TUTORIAL_FRIENDS_SCENE:
        case Editor::TUTORIAL_THINGS_SCENE: {
            const auto& list = tutorial == Editor::TUTORIAL_THINGS_SCENE ? _editor.catalogue()->props()
                                                                         : _editor.catalogue()->stickers();
            if (!list.empty()) {
                auto sticker = demonstrate(base::make<StickerNode>(list.front()));
                // Starts visible in the middle of the page, since this version shows only how a
                // sticker is taken away.
                sticker->setPosition(200, 500);
                cues.at(0, glide(sticker, 200, 750, 1.5)).at(1, alpha(sticker, 0.5)).at(1.5, alpha(sticker, 0));
            }
            cues.at(0, put(hand, 200, 500)).at(0, glide(hand, 200, 750, 1.5)).at(0.1, line("vo_sm_tut_removestickers"));
            end = 4;
            break;
        }
        case Editor::TUTORIAL_PLACES: {
            // With place 2 on the page the demonstration uses list entry 2 instead of 1, and hand
            // and picture start 130 further right, at 405 instead of 275.
            const int o = _editor.story()->placeId() == 2 ? 130 : 0;
            const auto& places = _editor.catalogue()->places();
            const std::size_t entry = o == 0 ? 1 : 2;
            if (places.size() > entry) {
                // The group carries the picture's offset from the hand, so that the group itself
                // can glide along the hand's coordinates. Edition B's picture sits a further 200
                // left and 150 up.
                auto group = base::make<NodeGroup>();
                auto place = base::make<PlaceNode>(places.at(entry));
                place->setScale(StickerDrag::kPlacePreviewScale);
                const float w = 1024 * StickerDrag::kPlacePreviewScale;
                const float h = 768 * StickerDrag::kPlacePreviewScale;
                place->setPosition(_editor.editionB() ? -w / 2 - 200 : -w / 2, _editor.editionB() ? -h - 150 : -h);
                group->addNode(place);
                demonstrate(group);
                group->setPosition(static_cast<float>(275 + o), 750);
                group->setAlpha(0);
                cues.at(1, alpha(group, 0.5)).at(1, glide(group, 300 + o, 500, 1)).at(3.5, alpha(group, 0));
            }
            cues.at(0, line("vo_sm_tut_changeplaces")).at(3.5, line("vo_sm_tut_takeaway")).at(0.9, tap);
            cues.at(0, put(hand, 275 + o, 800)).at(0, glide(hand, 275 + o, 750, 0.5));
            cues.at(1, glide(hand, 300 + o, 500, 1)).at(3.5, glide(hand, 120, 725, 0.5));
            end = 7;
            break;
        }
        case Editor::TUTORIAL_DRAWING:
            cues.at(0, line("vo_sm_tut_pencils")).at(5.5, line("vo_sm_tut_eraser"));
            cues.at(0, put(hand, 190, 800)).at(0, glide(hand, 190, 725, 0.5)).at(0.5, glide(hand, 730, 725, 3));
            cues.at(6, glide(hand, 860, 725, 0.5));
            end = 9;
            break;
        case Editor::TUTORIAL_RECORDING:
            cues.at(0, line("vo_sm_tut_record")).at(5, line("vo_sm_tut_stopplayback"));
            cues.at(0, put(hand, 260, 800)).at(0, glide(hand, 260, 725, 0.5)).at(5, glide(hand, 725, 725, 1.5));
            cues.at(7, put(hand, 730, 725)).at(7, glide(hand, 800, 725, 0.5));
            end = 9;
            break;
        case Editor::TUTORIAL_TRY:
            if (_hand) {
                // Replaces the rotation of 60 from `set()`, turning the hand the other way for a
                // target at the right edge.
                _hand->setScale(-1);
                _hand->setRotation(-50);
            }
            cues.at(0, line("vo_sm_tryrecordingdrawing")).at(0, put(hand, 860, 635)).at(1, glide(hand, 970, 635, 1));
            end = 4;
            break;
        case Editor::TUTORIAL_INTRO_SKIP:
        default:
            if (_hand) {
                _hand->setScale(-1);
                _hand->setRotation(-50);
                // Here the hand stands still in the top right corner; the single cue at 0 plays
                // the line, and the script then waits out its 4 seconds.
                _hand->setPosition(980, 50);
            }
            cues.at(0, line("vo_sm_needhelp"));
            end = 4;
            break;
    }
    cues.build(script, end);
    // A tutorial that runs to its end is cleaned up by the same path as one that is replaced,
    // which also restarts the idle count.
    script.onFinish([this] { set(Editor::TUTORIAL_NONE); });
    script.play(true, false);
}

// Runs when the idle time is up. The flags belong to this object, not to `EditorMemory`, so they
// start anew with each editor.
void EditorTutorials::idleHint()
{
    if (_editor.dock() != nullptr && !_editor.departing()) {
        switch (_editor.dock()->selectedIndex()) {
            case dock::Dock::FIRST_STICKERS:
            case dock::Dock::SECOND_STICKERS:
                if (_timeoutTry) {
                    set(Editor::TUTORIAL_TRY);
                    _timeoutTry = false;
                }
                break;
            case dock::Dock::PLACES:
                if (_timeoutPlaces) {
                    set(Editor::TUTORIAL_PLACES);
                    _timeoutPlaces = false;
                }
                break;
            case dock::Dock::MIC:
                // A child who has already recorded needs no such hint; drawing is treated the same
                // way below.
                if (_timeoutRecording && !_editor.recording().recorded()) {
                    set(Editor::TUTORIAL_RECORDING);
                    _timeoutRecording = false;
                }
                break;
            default:
                if (_timeoutDrawing && !_editor.drew()) {
                    set(Editor::TUTORIAL_DRAWING);
                    _timeoutDrawing = false;
                }
                break;
        }
    }
    // Counts again whether or not a hint was shown, so a later idle spell on another tab can still
    // bring that tab's hint.
    startIdleTimer();
}

void EditorTutorials::startIdleTimer()
{
    // The old timer has to go first, or two would run and hints would come too early.
    cancel(_timeout);
    _timeout = base::make<velbric::animator::Animator>();
    _timeout->addScript(Editor::kIdleTime, &_editor, [this] { idleHint(); });
    _timeout->play();
}

// `flag` points to the member of `EditorMemory` that says whether this tutorial is still due; the
// line is spoken at every choice, the tutorial follows only while the flag is set.
void EditorTutorials::startTab(std::int32_t tutorial, bool EditorMemory::*flag)
{
    const std::string_view line = tutorial == Editor::TUTORIAL_PLACES    ? "vo_sm_tab_places"
                                  : tutorial == Editor::TUTORIAL_DRAWING ? "vo_sm_tab_draw"
                                                                         : "vo_sm_tab_record";
    velbric::assets::Audio& audio = _editor.sound(line);
    audio.play();
    if (!(EditorMemory::of(_editor.row().unit).*flag)) {
        return;
    }
    // The flag is cleared when the wait is over, not when it begins: leaving the tab during the
    // line drops the wait, and the tutorial is still due at the next choice.
    _tabPrompts = _delays.after(audio.duration(), [this, tutorial, flag] {
        EditorMemory::of(_editor.row().unit).*flag = false;
        set(tutorial);
    });
}

// A chain of waits: the spoken prompt after 2 seconds, the button line and blinking after 32, and
// the tutorial 15 seconds later, at 47.
void EditorTutorials::startRecordingPrompts()
{
    _editor.recording().callMippo();
    _editor.sound("vo_sm_recordingprompt").playDelayed(2);
    _tabPrompts = _delays.after(32, [this] {
        // Gives the child a full idle period from this prompt, so the idle hint cannot interrupt
        // the 15 seconds that follow.
        if (_timeout) {
            _timeout->restart();
        }
        _editor.sound("vo_sm_mic_button_promt").play();
        velbric::ui::Button& rec = _editor.dock()->micTab().rec();
        common::Blink{.count = 4, .shown = 0.3, .hidden = 0.1}.playOwn(rec);
        // Overwrites the finished wait's id, so that `cancelTabPrompts()` reaches whichever step
        // is pending.
        _tabPrompts = _delays.after(15, [this] { set(Editor::TUTORIAL_RECORDING); });
    });
}

void EditorTutorials::restartIdle()
{
    // Does nothing until `startIdleTimer()` has run, so touches during the opening do not start
    // the count.
    if (_timeout) {
        _timeout->restart();
    }
}

void EditorTutorials::cancelTabPrompts()
{
    _delays.cancel(_tabPrompts);
}

// Timer, waits and script all hold callbacks that use this object or the editor, so they are
// stopped before either goes away. Unlike `set()`, it neither brings back the corner buttons nor
// restarts the idle count.
void EditorTutorials::release()
{
    cancel(_timeout);
    _delays.cancelAll();
    if (_script) {
        _script->dispose();
        _script = nullptr;
    }
}

}  // namespace units::shared::storymaker
