/*
 * Shows alerts one at a time, as a dimmed screen with a centred panel and a row of buttons. show()
 * queues an alert, and the front of the queue is the one to display. Touches reach
 * onButtonTouch(), which moves the button's face through press() and calls answer() when the
 * finger lifts inside. answer() pops the front, takes the panel down, runs the callback and then
 * draws the next alert. One index stands for the caption, the drawn button and the value given to
 * the callback.
 */
#include "kidora/AlertLayer.h"

#include <algorithm>
#include <utility>

#include "platform/Journal.h"
#include "render/Canvas.h"
#include "render/TextField.h"
#include "render/Touch.h"
#include "velbric/core/Game.h"
#include "velbric/display/Quad.h"
#include "velbric/display/Sprite.h"

namespace kidora {
namespace {

// The kit's palette.
constexpr render::Color kInk = 0x3b2c35;
constexpr render::Color kPaper = 0xfffaf0;
constexpr render::Color kCoral = 0xff8a70;
constexpr render::Color kTeal = 0x1fa39b;
constexpr render::Color kSlate = 0x6f86b5;

// These sizes are in the panel's design units; draw() scales the whole panel at once.
constexpr float kRadius = 36;
constexpr float kRim = 5;
constexpr float kShadowDrop = 8;
constexpr float kButtonGap = 32;
// Both the offset of a button's shadow and the distance its face sinks, so a pressed face lands
// exactly where the shadow was.
constexpr float kPressDrop = 5;

base::Ref<render::Canvas> roundBox(float width, float height, float radius, render::Color fill, float alpha, float rim)
{
    auto canvas = base::make<render::Canvas>();
    // A rim of 0 leaves the outline out, as the shadows need.
    if (rim > 0) {
        canvas->lineStyle(rim, kInk);
    }
    canvas->beginFill(fill, alpha);
    canvas->drawRoundRectangle(0, 0, width, height, radius);
    canvas->endFill();
    return canvas;
}

base::Ref<render::TextField> text(float width, float height, const std::string& words, float size, bool bold,
                                  render::Color color)
{
    render::TextFormat format;
    format.font = "Andika";
    format.size = size;
    format.bold = bold;
    format.color = color;
    format.align = render::TextAlign::Center;
    format.verticalAlign = render::TextVerticalAlign::Center;
    auto field = base::make<render::TextField>(width, height, words, format);
    field->setWordWrap(true);
    // Keeps the words from becoming a touch target of their own.
    field->setTouchable(false);
    return field;
}

/// The colour of button `index` of `count`: one button is the friendly teal; with several the
/// first (the one that backs out) is calm slate and the last, the one that goes ahead, coral.
render::Color buttonColor(int index, int count)
{
    if (count == 1) {
        return kTeal;
    }
    // Of three buttons, index 0 is slate, 1 teal and 2 coral. A single button also has index 0, so
    // it is handled before this.
    if (index == 0) {
        return kSlate;
    }
    return index == count - 1 ? kCoral : kTeal;
}

}  // namespace

AlertLayer::AlertLayer(velbric::core::Game& game) : _game(game) {}

void AlertLayer::show(const velbric::tools::Alerts::Alert& alert, velbric::tools::Alerts::Answer answer)
{
    _queue.push_back({alert, std::move(answer)});
    // A size of 1 means that nothing was waiting or showing. Otherwise the alert stays queued
    // until answer() gets to it.
    if (_queue.size() == 1) {
        draw();
    }
}

std::vector<std::string> AlertLayer::buttons() const
{
    std::vector<std::string> captions;
    if (_queue.empty()) {
        return captions;
    }
    const auto& alert = _queue.front().alert;
    // The alert's own button is index 0 and the others follow in order; answer() checks its index
    // against this list.
    captions.push_back(alert.button);
    captions.insert(captions.end(), alert.others.begin(), alert.others.end());
    return captions;
}

std::vector<float> AlertLayer::buttonBounds(int index) const
{
    if (index < 0 || index >= static_cast<int>(_buttons.size())) {
        return {};
    }
    // The bounds are in the same space as a touch's global position, which onButtonTouch() tests
    // against them.
    const auto bounds = _buttons[static_cast<std::size_t>(index)]->getBounds(nullptr);
    return {bounds.x, bounds.y, bounds.width, bounds.height};
}

void AlertLayer::draw()
{
    // Removes an earlier panel first, so that _buttons holds only the buttons of this one.
    clear();
    if (_queue.empty()) {
        return;
    }
    const auto& alert = _queue.front().alert;
    // Noted when the alert is drawn, so one that waits in the queue is noted only when its turn
    // comes.
    platform::journal::note("alert", alert.title);
    const auto& viewport = _game.viewport();
    const auto scale = static_cast<float>(viewport.scale());
    const auto width = static_cast<float>(viewport.width());
    const auto height = static_cast<float>(viewport.height());

    _root = base::make<velbric::display::Sprite>();
    // The whole screen dims and takes every touch that misses the panel's buttons.
    auto dim = base::make<velbric::display::Quad>(width, height, kInk);
    dim->setAlpha(0.45F);
    _root->addChild(base::Ref<render::DisplayObject>(dim));

    // The panel, in design units, scaled like the design stage and centred on the screen.
    auto panel = base::make<velbric::display::Sprite>();
    panel->setScaleX(scale);
    panel->setScaleY(scale);
    // The margin is in screen units, so the panel's size is scaled before it is subtracted.
    panel->setX((width - kPanelWidth * scale) / 2);
    panel->setY((height - kPanelHeight * scale) / 2);
    // Added before the paper, and so drawn beneath it.
    auto shadow = roundBox(kPanelWidth, kPanelHeight, kRadius, kInk, 0.18F, 0);
    shadow->setY(kShadowDrop);
    panel->addChild(base::Ref<render::DisplayObject>(shadow));
    panel->addChild(base::Ref<render::DisplayObject>(roundBox(kPanelWidth, kPanelHeight, kRadius, kPaper, 1, kRim)));
    auto title = text(kPanelWidth - 60, 60, alert.title, 34, true, kInk);
    title->setX(30);
    title->setY(22);
    panel->addChild(base::Ref<render::DisplayObject>(title));
    auto message = text(kPanelWidth - 80, 150, alert.message, 25, false, kInk);
    message->setX(40);
    message->setY(84);
    panel->addChild(base::Ref<render::DisplayObject>(message));

    const std::vector<std::string> captions = buttons();
    const int count = static_cast<int>(captions.size());
    // There is one gap fewer than there are buttons: three buttons have two gaps, 64 units in all.
    const float row = static_cast<float>(count) * kButtonWidth + static_cast<float>(count - 1) * kButtonGap;
    float x = (kPanelWidth - row) / 2;
    const float y = kPanelHeight - kButtonHeight - 30;
    for (int i = 0; i < count; ++i) {
        auto button = base::make<velbric::display::Sprite>();
        button->setX(x);
        button->setY(y);
        auto drop = roundBox(kButtonWidth, kButtonHeight, kButtonHeight / 2, kInk, 0.22F, 0);
        drop->setY(kPressDrop);
        // The shadow must be child 0 and the face child 1, since press() finds them by index.
        button->addChild(base::Ref<render::DisplayObject>(drop));
        auto face = base::make<velbric::display::Sprite>();
        face->addChild(base::Ref<render::DisplayObject>(
            roundBox(kButtonWidth, kButtonHeight, kButtonHeight / 2, buttonColor(i, count), 1, 4)));
        face->addChild(base::Ref<render::DisplayObject>(
            text(kButtonWidth - 20, kButtonHeight, captions[static_cast<std::size_t>(i)], 28, true, 0xffffff)));
        // The caption is 20 units narrower than the button, so 10 centres it.
        face->getChildAt(1).setX(10);
        button->addChild(base::Ref<render::DisplayObject>(face));
        // The index is captured by value, because the loop goes on changing it.
        button->addTouchHandler(this, [this, i](render::TouchEvent& event) { onButtonTouch(i, event); });
        panel->addChild(base::Ref<render::DisplayObject>(button));
        _buttons.push_back(button);
        x += kButtonWidth + kButtonGap;
    }
    _root->addChild(base::Ref<render::DisplayObject>(panel));
    _game.addChild(base::Ref<render::DisplayObject>(_root));
}

void AlertLayer::raise()
{
    // Does nothing while no panel is up. The last child is drawn on top, so this has to be called
    // again after something else is added above the alert.
    if (_root && _root->parent() != nullptr) {
        _game.setChildIndex(*_root, _game.numChildren() - 1);
    }
}

void AlertLayer::onButtonTouch(int index, render::TouchEvent& event)
{
    // A touch can still arrive after clear() has emptied _buttons.
    if (index >= static_cast<int>(_buttons.size())) {
        return;
    }
    auto& button = *_buttons[static_cast<std::size_t>(index)];
    const render::Touch* touch = event.getTouch(&button);
    if (touch == nullptr) {
        return;
    }
    switch (touch->phase()) {
        case render::TouchPhase::Began:
            press(index, true);
            break;
        case render::TouchPhase::Moved:
        case render::TouchPhase::Stationary: {
            const auto b = button.getBounds(nullptr);
            // Sliding off the button lifts its face and sliding back sinks it again, so the player
            // can see whether letting go will count.
            press(index, b.contains({touch->globalX(), touch->globalY()}));
            break;
        }
        case render::TouchPhase::Ended: {
            const auto b = button.getBounds(nullptr);
            // The face has to be lifted before answer() runs, since that empties _buttons and
            // press() would then index outside it.
            press(index, false);
            if (b.contains({touch->globalX(), touch->globalY()})) {
                answer(index);
            }
            break;
        }
        case render::TouchPhase::Hover:
            break;
    }
}

void AlertLayer::press(int index, bool down)
{
    auto& button = *_buttons[static_cast<std::size_t>(index)];
    // The face sinks onto its shadow while pressed.
    button.getChildAt(1).setY(down ? kPressDrop : 0);
    // The sunken face takes the shadow's place, so the shadow is hidden.
    button.getChildAt(0).setVisible(!down);
}

bool AlertLayer::answer(int index)
{
    if (_queue.empty() || index < 0 || index >= static_cast<int>(buttons().size())) {
        return false;
    }
    // Moved out before the pop, so that the callback outlives its queue entry.
    Waiting done = std::move(_queue.front());
    _queue.pop_front();
    clear();
    // The answer may raise the next alert itself; it waits behind those already queued.
    const bool more = !_queue.empty();
    done.answer(index);
    // Suppose B waits while A's answer shows C: the queue is then B, C, so show() draws nothing
    // and B is drawn here. If nothing waited, show() has already drawn C itself.
    if (more && !_root) {
        draw();
    }
    return true;
}

void AlertLayer::clear()
{
    _buttons.clear();
    // Moving the reference out empties _root before the removal, so code that runs during it finds
    // no panel up.
    if (base::Ref<velbric::display::Sprite> root = std::move(_root)) {
        if (root->parent() != nullptr) {
            _game.removeChild(*root, true);
        }
    }
}

void AlertLayer::onDispose()
{
    clear();
    // Alerts still waiting are dropped without their answers being called.
    _queue.clear();
    base::Object::onDispose();
}

}  // namespace kidora
