#include "units/unit7/puzzle/Puzzle.h"

#include <algorithm>
#include <string>
#include <utility>

#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/unit7/puzzle/Board.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace units::unit7::puzzle {

using shared::game::GameFlow;
using velbric::core::Node;
using velbric::core::NodeGroup;

namespace {

// What back and a level's end stop: every moving thing and the voice. The game's music plays on
// from one board to the next, and the buttons' clicks are left to end.
constexpr unsigned kBackStops =
    shared::media::kVoices | shared::media::kVideos | shared::media::kTweens | shared::media::kAnimators;
constexpr double kFade = 0.5;      // The choices' fade in.
constexpr double kHomeFade = 0.3;  // The scene's fade out before the unit menu.
constexpr double kPickWait = 1;    // From a level pick to the board.
constexpr float kPulse = 1.1F;     // A target's pulse grows it so much, then back,
constexpr double kPulseLeg = 0.3;  // taking so long each way.

}  // namespace

Puzzle::Puzzle() : FlowGame(base::make<PuzzleData>())
{
    auto& d = data();
    GameFlow::Setup setup;  // A quiet selection: the targets take touches at once, and it says its own line.
    setup.pickLines = {d.audio_vo_easy(), d.audio_vo_medium(), d.audio_vo_hard()};
    setup.fadeIn = kFade;
    setup.pickWait = kPickWait;
    setup.fadeOut = 0;
    setup.homeFade = kHomeFade;
    setup.stops = kBackStops;
    makeFlow(std::move(setup),
             GameFlow::Game{.selector = [this] { return makeLevelSelector(); },
                            .picked = [this](int) { stopSelector(); },
                            .play = [this](int level) { return std::make_unique<Board>(*this, level); }});
}

Board* Puzzle::board() const
{
    return staged<Board>();
}

void Puzzle::onAddedToStage()
{
    // The picture choice comes first; the flow's selection (the pieces) follows a picture.
    commonKit().loadResources();
    data().loadResources();
    showPictures();
}

void Puzzle::showPictures()
{
    auto& common = commonData();
    _pictures = data().layout_puzzleselector();
    for (auto& node : _pictures->getNodesByClass<velbric::ui::Button>()) {
        base::cast<velbric::ui::Button>(node)->setActionListener(this);
    }
    _pictures->addNode(common.layout_home());
    _pictures->setAlpha(0);
    addNode(_pictures);
    setButtonsListener(this);
    tween::to(_pictures, kFade, {.alpha = 1});
    unit7::KidoraScene::onAddedToStage();  // The white cover over it all fades out.
    data().audio_vo_pz_choosepz()->play();
}

void Puzzle::pickPicture(const velbric::ui::Button& button)
{
    // The picture's number is the last character of the button's tag, or of its id without one.
    std::string name = button.tag();
    if (name.empty()) {
        name = button.id().substr(0, button.id().find('#'));
    }
    const int n = name.empty() ? 0 : name.back() - '0';
    if (n < 1 || n > static_cast<int>(kRooms.size())) {
        return;
    }
    for (auto& node : _pictures->getNodesByClass<velbric::ui::Button>()) {
        auto& b = static_cast<velbric::ui::Button&>(*node);
        b.setTouchable(false);
        b.setActionListener(nullptr);
    }
    _picture = n;
    tween::killTweensOf(_pictures);
    _pictures->removeFromParent(true);
    _pictures = nullptr;
    _flow->showSelection();
}

GameFlow::Selector Puzzle::makeLevelSelector()
{
    shared::stopMedia(shared::media::kVoices);
    auto selector = data().layout_levelselector();
    selector->addNode(commonData().layout_back());
    std::vector<base::Ref<Node>> levels;
    for (int i = 1; i <= static_cast<int>(kLevels.size()); ++i) {
        Node& target = selector->getNodeAt(i);
        target.setTouchListener(static_cast<Node*>(this));
        levels.emplace_back(&target);
        tween::to(&target, kPulseLeg, {.scale = kPulse})
            .delay(kPulseAt.at(static_cast<std::size_t>(i - 1)))
            .onComplete(this, [t = base::Weak<Node>(&target)] {
                if (Node* node = t.peek()) {
                    tween::to(node, kPulseLeg, {.scale = 1});
                }
            });
    }
    data().audio_vo_pz_difficulty()->play();
    for (auto& node : selector->getNodesByClass<velbric::ui::Button>()) {
        auto& button = static_cast<velbric::ui::Button&>(*node);
        if (button.actionListener() == nullptr) {
            button.setActionListener(this);
        }
    }
    return {.layout = selector, .levels = std::move(levels)};
}

void Puzzle::stopSelector()
{
    const auto& selector = _flow->selector();
    if (!selector) {
        return;
    }
    tween::killTweensOf(selector);
    for (int i = 1; i <= static_cast<int>(kLevels.size()) && i < selector->nodeCount(); ++i) {
        tween::killTweensOf(&selector->getNodeAt(i));
    }
    selector->setTouchable(false);
}

void Puzzle::onActionEvent(const velbric::ui::ActionEvent& event)
{
    const velbric::ui::Button& button = *event.button();
    const std::string& tag = button.tag();
    if (_home) {
        return;
    }
    if (tag == commonData().tag_common_home()) {
        home();
    } else if (tag == commonData().tag_common_back()) {
        back();
    } else if (_pictures) {
        pickPicture(button);
    }
}

void Puzzle::onTouchEvent(velbric::core::TouchEvent& event)
{
    if (_home) {
        return;
    }
    const velbric::core::Touch& touch = event.touch();
    Node* node = touch.node();
    if (node == nullptr) {
        return;
    }
    if (_flow->selecting()) {
        if (touch.isBegan() && std::ranges::find(kLevels, node->tag()) != kLevels.end()) {
            _flow->press(*node);
        }
        return;
    }
    if (Board* b = board()) {
        b->touch(event);
    }
}

void Puzzle::home()
{
    if (!_pictures) {
        return;  // Only the picture choice has a home button.
    }
    _home = true;
    shared::stopMedia(kBackStops);
    tween::to(this, kHomeFade, {.alpha = 0}).onComplete(this, [this] {
        removeNodes(true);
        leaveToMenu();
    });
}

void Puzzle::back()
{
    if (_flow->selecting()) {
        // From the pieces choice back to the pictures, under the white cover.
        _flow->close();
        shared::stopMedia(kBackStops);
        showPictures();
        return;
    }
    _flow->back();  // From the board, or the room it became, to the pieces choice of the same room.
}

}  // namespace units::unit7::puzzle
