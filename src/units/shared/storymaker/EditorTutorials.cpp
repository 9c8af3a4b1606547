// The editor's tutorials and idle hints: a pointing hand acts out each part of the editor on a
// layer that covers it, while the narrator explains.

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "units/shared/common/Script.h"
#include "units/shared/storymaker/Editor.h"
#include "units/shared/storymaker/PlaceNode.h"
#include "units/shared/storymaker/StickerNode.h"
#include "units/shared/storymaker/Story.h"
#include "units/shared/storymaker/data/StoryMakerExtendedData.h"
#include "units/shared/storymaker/dock/Dock.h"
#include "units/shared/storymaker/dock/Sounds.h"
#include "velbric/animator/Animator.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioManager.h"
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

    Cues& at(double time, Action action)
    {
        _cues.push_back({time, std::move(action)});
        return *this;
    }

    void build(common::Script& script, double end) const
    {
        std::vector<Cue> cues = _cues;
        std::stable_sort(cues.begin(), cues.end(), [](const Cue& a, const Cue& b) { return a.time < b.time; });
        double now = 0;
        std::size_t i = 0;
        while (i < cues.size()) {
            const double time = cues.at(i).time;
            if (time > now) {
                script.wait(time - now);
                now = time;
            }
            script.async();
            while (i < cues.size() && cues.at(i).time == time) {
                cues.at(i).action(script);
                ++i;
            }
            const double next = i < cues.size() ? cues.at(i).time : end;
            script.wait(next - time);
            now = next;
        }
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

}  // namespace

void Editor::setTutorial(std::int32_t tutorial)
{
    velbric::assets::AudioManager::stop(velbric::assets::AudioType::VOICE);
    if (_tutorialScript) {
        _tutorialScript->dispose();
        _tutorialScript = nullptr;
    }
    if (_tutorialLayer) {
        _tutorialLayer->removeFromParent(true);
        _tutorialLayer = nullptr;
        _tutorialHand = nullptr;
    }
    showCornerButtons(true, true);
    _tutorial = tutorial;
    if (tutorial == TUTORIAL_NONE || _leaving) {
        _tutorial = TUTORIAL_NONE;
        if (_timeout) {
            _timeout->restart();
        }
        return;
    }
    _tutorialLayer = base::make<NodeGroup>();
    auto cover = velbric::ui::Button::createPlainButton(static_cast<int>(1024 + 2 * kCoverMargin),
                                                        static_cast<int>(768 + 2 * kCoverMargin), 0x000000, 0);
    cover->setPosition(-kCoverMargin, -kCoverMargin);
    _tutorialLayer->addNode(cover);
    base::Ref<Node> skipControl = editionB() ? commonKit().getReferenceById("skip") : commonKit().getLayoutById("skip");
    _tutorialLayer->addNode(skipControl);
    if (auto skip = _tutorialLayer->byTag<velbric::ui::Button>("common_skip")) {
        if (skip.get() == skipControl.get()) {
            skip->setPosition(kSkipX, kSkipY);
        } else {
            skip->setPosition(kSkipX - skipControl->x(), kSkipY - skipControl->y());
        }
        skip->setActionListener(this);
        velbric::core::NodeAnimator& show = skip->animator();
        show.reset();
        show.visible()
            .addKeyframe(0, false, velbric::animator::Keyframe::CONSTANT)
            .addKeyframe(1, true, velbric::animator::Keyframe::CONSTANT);
        show.play();
        if (tutorial == TUTORIAL_INTRO_SKIP) {
            show.stop(true);
            skip->setVisible(false);
        }
    }
    _tutorialHand = base::cast<velbric::ui::AnimationNode>(commonKit().getReferenceById("tutorial_mippo_hand"));
    if (_tutorialHand) {
        _tutorialHand->setRotation(60);
        _tutorialHand->setTouchable(false);
        _tutorialLayer->addNode(_tutorialHand);
    }
    addNode(_tutorialLayer);
    showCornerButtons(false, tutorial == TUTORIAL_INTRO || tutorial == TUTORIAL_INTRO_SKIP);
    runScript(tutorial);
}

void Editor::runScript(std::int32_t tutorial)
{
    _tutorialScript = base::make<common::Script>(this);
    common::Script& script = *_tutorialScript;
    base::Ref<Node> hand = _tutorialHand;
    Cues cues;
    const auto line = [this](std::string_view id) {
        return [this, id](common::Script& s) { s.call([this, id] { sound(id).play(); }); };
    };
    const auto tap = [this](common::Script& s) {
        s.call([this] {
            if (_tutorialHand) {
                _tutorialHand->seekAndPlay(0);
            }
        });
    };
    const auto put = [](base::Ref<Node> node, int x, int y) {
        return [node, x, y](common::Script& s) { s.setPosition(node, x, y); };
    };
    const auto glide = [](base::Ref<Node> node, int x, int y, double seconds) {
        return [node, x, y, seconds](common::Script& s) { s.move(node, x, y, seconds); };
    };
    const auto alpha = [](base::Ref<Node> node, double value) {
        return [node, value](common::Script& s) { s.setAlpha(node, value); };
    };
    const auto select = [this](int index) {
        return [this, index](common::Script& s) { s.call([this, index] { _dock->selectTab(index); }); };
    };
    // The demonstration node lies beneath everything else of the layer.
    const auto demonstrate = [this](base::Ref<Node> node) {
        node->setTouchable(false);
        _tutorialLayer->addNodeAt(node, 0);
        return node;
    };
    double end = 4;

    switch (tutorial) {
        case TUTORIAL_INTRO:
        case TUTORIAL_FRIENDS:
        case TUTORIAL_THINGS: {
            const bool things = tutorial == TUTORIAL_THINGS;
            const int x = things ? 50 : 160;
            const auto& list = things ? _data->props() : _data->stickers();
            if (!list.empty()) {
                auto sticker = demonstrate(base::make<StickerNode>(list.front()));
                sticker->setPosition(100, 750);
                sticker->setAlpha(0);
                cues.at(1, alpha(sticker, 1)).at(1, glide(sticker, 200, 500, 1)).at(4.5, glide(sticker, 200, 750, 1));
                cues.at(5, alpha(sticker, 0.5)).at(6, alpha(sticker, 0));
            }
            cues.at(0, line("vo_sm_tut_movestickers")).at(4.5, line("vo_sm_tut_removestickers"));
            cues.at(9, line("vo_sm_tut_morestickers"));
            cues.at(0, put(hand, 110, 800)).at(0, glide(hand, 110, 750, 0.5)).at(0.9, tap);
            cues.at(1, glide(hand, 200, 500, 1)).at(4.5, glide(hand, 200, 750, 1)).at(9, glide(hand, x, 635, 1));
            cues.at(10, tap).at(10.1, select(things ? 0 : 1)).at(10.5, glide(hand, 270, 635, 0.5));
            cues.at(11, tap).at(11.1, select(2));
            cues.at(14, select(things ? 1 : 0));
            end = 14;
            break;
        }
        case TUTORIAL_FRIENDS_SCENE:
        case TUTORIAL_THINGS_SCENE: {
            const auto& list = tutorial == TUTORIAL_THINGS_SCENE ? _data->props() : _data->stickers();
            if (!list.empty()) {
                auto sticker = demonstrate(base::make<StickerNode>(list.front()));
                sticker->setPosition(200, 500);
                cues.at(0, glide(sticker, 200, 750, 1.5)).at(1, alpha(sticker, 0.5)).at(1.5, alpha(sticker, 0));
            }
            cues.at(0, put(hand, 200, 500)).at(0, glide(hand, 200, 750, 1.5)).at(0.1, line("vo_sm_tut_removestickers"));
            end = 4;
            break;
        }
        case TUTORIAL_PLACES: {
            const int o = _story->placeId() == 2 ? 130 : 0;
            const auto& places = _data->places();
            const std::size_t entry = o == 0 ? 1 : 2;
            if (places.size() > entry) {
                auto group = base::make<NodeGroup>();
                auto place = base::make<PlaceNode>(places.at(entry));
                place->setScale(StickerDrag::kPlacePreviewScale);
                const float w = 1024 * StickerDrag::kPlacePreviewScale;
                const float h = 768 * StickerDrag::kPlacePreviewScale;
                place->setPosition(editionB() ? -w / 2 - 200 : -w / 2, editionB() ? -h - 150 : -h);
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
        case TUTORIAL_DRAWING:
            cues.at(0, line("vo_sm_tut_pencils")).at(5.5, line("vo_sm_tut_eraser"));
            cues.at(0, put(hand, 190, 800)).at(0, glide(hand, 190, 725, 0.5)).at(0.5, glide(hand, 730, 725, 3));
            cues.at(6, glide(hand, 860, 725, 0.5));
            end = 9;
            break;
        case TUTORIAL_RECORDING:
            cues.at(0, line("vo_sm_tut_record")).at(5, line("vo_sm_tut_stopplayback"));
            cues.at(0, put(hand, 260, 800)).at(0, glide(hand, 260, 725, 0.5)).at(5, glide(hand, 725, 725, 1.5));
            cues.at(7, put(hand, 730, 725)).at(7, glide(hand, 800, 725, 0.5));
            end = 9;
            break;
        case TUTORIAL_TRY:
            if (_tutorialHand) {
                _tutorialHand->setScale(-1);
                _tutorialHand->setRotation(-50);
            }
            cues.at(0, line("vo_sm_tryrecordingdrawing")).at(0, put(hand, 860, 635)).at(1, glide(hand, 970, 635, 1));
            end = 4;
            break;
        case TUTORIAL_INTRO_SKIP:
        default:
            if (_tutorialHand) {
                _tutorialHand->setScale(-1);
                _tutorialHand->setRotation(-50);
                _tutorialHand->setPosition(980, 50);
            }
            cues.at(0, line("vo_sm_needhelp"));
            end = 4;
            break;
    }
    cues.build(script, end);
    script.onFinish([this] { setTutorial(TUTORIAL_NONE); });
    script.play(true, false);
}

void Editor::setTimeout()
{
    if (_dock && !_leaving) {
        switch (_dock->selectedIndex()) {
            case dock::Dock::FIRST_STICKERS:
            case dock::Dock::SECOND_STICKERS:
                if (_timeoutTry) {
                    setTutorial(TUTORIAL_TRY);
                    _timeoutTry = false;
                }
                break;
            case dock::Dock::PLACES:
                if (_timeoutPlaces) {
                    setTutorial(TUTORIAL_PLACES);
                    _timeoutPlaces = false;
                }
                break;
            case dock::Dock::MIC:
                if (_timeoutRecording && !_recording.recorded()) {
                    setTutorial(TUTORIAL_RECORDING);
                    _timeoutRecording = false;
                }
                break;
            default:
                if (_timeoutDrawing && !_drawed) {
                    setTutorial(TUTORIAL_DRAWING);
                    _timeoutDrawing = false;
                }
                break;
        }
    }
    startIdleTimer();
}

}  // namespace units::shared::storymaker
