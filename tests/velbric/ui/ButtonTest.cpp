/*
 * Checks buttons through simulated touches and direct clicks: when a click fires, which icon
 * shows, how a group keeps a single selection, and what survives a listener that disposes the
 * button. A touch is queued and then delivered to the scene, the button changes its state, and the
 * listener records what it saw. The fixture's one listener is shared by the plain buttons, so its
 * count adds up over all of them unless a test resets it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "base/Error.h"
#include "platform/headless/HeadlessDevice.h"
#include "support/MediaFiles.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/core/Align.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ButtonGroup.h"

namespace {

using namespace widgets;
using velbric::assets::Animation;
using velbric::ui::ActionEvent;
using velbric::ui::Button;
using velbric::ui::ButtonGroup;
using Phase = render::TouchPhase;

/// Counts clicks and runs an optional hook inside them.
class Clicks : public base::Object, public velbric::ui::ActionListener {
public:
    // Selection is read during the event, which shows whether the button changed it before telling
    // its listener. The hook comes last because it may dispose the button that sent the event.
    void onActionEvent(const ActionEvent& event) override
    {
        ++count;
        last = &event;
        selectedSeen = event.button() != nullptr && event.button()->selected();
        if (hook) {
            hook(event);
        }
    }
    int count = 0;
    const ActionEvent* last = nullptr;
    bool selectedSeen = false;
    std::function<void(const ActionEvent&)> hook;
};

class ButtonTest : public WidgetTest {
protected:
    void TearDown() override
    {
        // The audio manager is reached through static calls and so outlasts a single test;
        // resetting it keeps sounds from carrying over into the next one.
        velbric::assets::AudioManager::reset();
        WidgetTest::TearDown();
    }
    /// A 100 x 100 plain button at the top left of the scene, listened to by `clicks`.
    Ref<Button> plain()
    {
        auto button = Button::createPlainButton(100, 100, 0x00FF00);
        button->setActionListener(clicks);
        scene->addNode(button);
        return button;
    }
    // Press and release use the same touch id, 1, so that both belong to one finger. Nothing
    // reaches the scene until `deliver` runs.
    void press(float x = 50, float y = 50)
    {
        touch(1, Phase::Began, x, y);
        deliver();
    }
    void release(float x = 50, float y = 50)
    {
        touch(1, Phase::Ended, x, y);
        deliver();
    }
    Ref<Clicks> clicks = make<Clicks>();
};

TEST_F(ButtonTest, ClickModesByRealTouches)
{
    struct Step {
        Phase phase;
        float x, y;
        int clicksAfter;
        bool pressedAfter;
    };
    struct Case {
        const char* name;
        std::int32_t mode;
        std::vector<Step> steps;
    };
    // The counts are running totals within a case. In press mode the total is 1 after the start
    // and stays 1 at the end, so lifting the finger adds no click. In the last case the touch
    // begins at x = 150, outside the 100 wide button, and ending over the button does not make it
    // a click.
    const std::vector<Case> cases{
        {"release mode clicks at the end",
         Button::CLICK_MODE_RELEASE,
         {{Phase::Began, 50, 50, 0, true}, {Phase::Ended, 50, 50, 1, false}}},
        {"release mode clicks where the finger lifts",
         Button::CLICK_MODE_RELEASE,
         {{Phase::Began, 50, 50, 0, true}, {Phase::Moved, 400, 400, 0, true}, {Phase::Ended, 400, 400, 1, false}}},
        {"press mode clicks at the start only",
         Button::CLICK_MODE_PRESS,
         {{Phase::Began, 50, 50, 1, true}, {Phase::Ended, 50, 50, 1, false}}},
        {"a touch beside the button does nothing",
         Button::CLICK_MODE_RELEASE,
         {{Phase::Began, 150, 50, 0, false}, {Phase::Ended, 50, 50, 0, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = plain();
        button->setClickMode(c.mode);
        // The listener outlives each button, so clicks of the previous case must not count here.
        clicks->count = 0;
        for (const auto& s : c.steps) {
            touch(1, s.phase, s.x, s.y);
            deliver();
            EXPECT_EQ(clicks->count, s.clicksAfter);
            EXPECT_EQ(button->pressed(), s.pressedAfter);
        }
        EXPECT_EQ(button->selected(), c.steps.back().clicksAfter % 2 == 1);  // No group: every click toggles.
        button->dispose();
    }
}

TEST_F(ButtonTest, DisablingDuringAPressCancelsItAndDisabledButtonsBlockTouches)
{
    auto behind = make<fixtures::Box>(100.0F, 100.0F);
    int behindTouches = 0;
    behind->onTouch = [&](velbric::core::TouchEvent&) { ++behindTouches; };
    behind->handleOwnTouches();
    // Added before the button and of the same size, so it lies right beneath it and would receive
    // a touch that the button let through.
    scene->addNode(behind);
    auto button = plain();
    press();
    // Disabling drops the press under way, and enabling again does not bring it back, so the
    // release that follows is no click.
    button->setEnabled(false);
    button->setEnabled(true);
    release();
    EXPECT_EQ(clicks->count, 0);
    EXPECT_FALSE(button->pressed());

    button->setEnabled(false);
    press();
    release();
    EXPECT_EQ(clicks->count, 0);
    // A disabled button still takes the touch itself instead of passing it to the node behind.
    EXPECT_EQ(behindTouches, 0);
    button->doClick();  // Works while disabled.
    EXPECT_EQ(clicks->count, 1);
}

TEST_F(ButtonTest, ChoosesItsIconByStateAndRestartsIt)
{
    // The order matters: each value is at once a bit number in `icons`, an index into the setters
    // and an index into the icons made. A new state has to go in the same place in all of them.
    enum : int { N, S, P, PS, D, DS };
    struct Case {
        const char* name;
        unsigned icons;  // Bit i: icon i is set.
        bool enabled, selected, pressed;
        int shown;  // -1 for none.
    };
    // Missing icons are replaced step by step. For a pressed and selected button, 0b000101 holds
    // only N and P, so P shows; 0b000011 holds N and S, so S shows. While disabled and selected,
    // 0b010011 adds D to those two and D is preferred over S. Without a normal icon an unselected
    // button shows nothing, even if all the others are set.
    const std::vector<Case> cases{
        {"normal", 0b111111, true, false, false, N},
        {"selected", 0b111111, true, true, false, S},
        {"selected falls back to normal", 0b000001, true, true, false, N},
        {"pressed", 0b111111, true, false, true, P},
        {"pressed selected", 0b111111, true, true, true, PS},
        {"pressed selected falls back to pressed", 0b000101, true, true, true, P},
        {"pressed selected falls back to selected", 0b000011, true, true, true, S},
        {"disabled", 0b111111, false, false, false, D},
        {"disabled selected", 0b111111, false, true, false, DS},
        {"disabled selected falls back to disabled", 0b010011, false, true, false, D},
        {"disabled selected falls back to selected", 0b000011, false, true, false, S},
        {"no normal icon, selected", 0b000010, true, true, false, S},
        {"no normal icon, not selected", 0b111110, true, false, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = make<Button>();
        std::vector<Animation*> icons(6, nullptr);
        const std::vector<void (Button::*)(Ref<Animation>)> setters{
            &Button::setIcon,         &Button::setSelectedIcon,
            &Button::setPressedIcon,  &Button::setPressedSelectedIcon,
            &Button::setDisabledIcon, &Button::setDisabledSelectedIcon};
        // Every animation is made from the same list, so only the pointer tells which icon was
        // chosen.
        for (std::size_t i = 0; i < 6; ++i) {
            if ((c.icons & (1U << i)) != 0) {
                auto icon = animation(0, "icon");
                icons[i] = icon.get();
                (button.get()->*setters[i])(icon);
            }
        }
        scene->addNode(button);
        button->setSelected(c.selected);
        // The press comes before `setEnabled` because a disabled button does not react to touches.
        // The cases that disable the button do not press it.
        if (c.pressed) {
            press(4, 4);
        }
        button->setEnabled(c.enabled);
        Animation* expected = c.shown < 0 ? nullptr : icons[static_cast<std::size_t>(c.shown)];
        EXPECT_EQ(button->animation(), expected);
        if (expected != nullptr) {
            EXPECT_TRUE(expected->playing());
            EXPECT_EQ(imageOf(*button).texture().get(), walkTexture(0));
        }
        // Ends the finger's touch before the next case begins one with the same id. The click this
        // causes may change the selection, but everything has been checked by then.
        if (c.pressed) {
            release(4, 4);
        }
        button->dispose();
    }

    // One icon only: restarted from frame 0 at the press and again at the release.
    auto button = make<Button>(animation());
    scene->addNode(button);
    button->setIcon(animation());
    // Two frames plus a small surplus against rounding, so the icon stands at frame 2 and a
    // restart is visible.
    step(Animation::FRAME_TIME * 2.02);
    EXPECT_EQ(button->animation()->frameIndex(), 2);
    press(1, 1);  // Frame 2 is solid only in its top-left cell.
    EXPECT_EQ(button->animation()->frameIndex(), 0);
    // Moves the icon off frame 0 again; otherwise the check after the release would pass without a
    // restart.
    step(Animation::FRAME_TIME * 1.01);
    release(1, 1);
    EXPECT_EQ(button->animation()->frameIndex(), 0);
    EXPECT_TRUE(button->animation()->playing());
}

TEST_F(ButtonTest, APlainButtonDrawsItsRectangleUntilItHasAnIcon)
{
    // A width of zero is refused with an exception.
    EXPECT_THROW(Button::createPlainButton(0, 10), base::ArgumentError);
    auto button =
        Button::createPlainButton(40, 20, 0x0000FF, 0.5F, velbric::core::Align::HCENTER | velbric::core::Align::BOTTOM);
    scene->addNode(button);
    auto& image = imageOf(*button);
    EXPECT_EQ(image.texture().get(), &velbric::display::Image::pixelTexture());
    // The alignment puts the node's origin at the middle of the bottom edge: x is -40 / 2 = -20,
    // and y is minus the full height of 20.
    EXPECT_FLOAT_EQ(image.x(), -20);
    EXPECT_FLOAT_EQ(image.y(), -20);
    EXPECT_EQ(image.color(), 0x0000FFU);
    EXPECT_FLOAT_EQ(button->alpha(), 0.5F);
    button->setIcon(animation());
    EXPECT_EQ(image.texture().get(), walkTexture(0));
    // Clearing the icon brings the rectangle back, so the button keeps its plain look while an
    // icon covers it.
    button->setIcon(nullptr);
    EXPECT_EQ(image.texture().get(), &velbric::display::Image::pixelTexture());
}

TEST_F(ButtonTest, GroupsKeepOneSelected)
{
    auto a = plain();
    auto b = plain();
    auto c = plain();
    // Both are selected before there is a group, which then has to settle the conflict: b comes
    // first in the list and stays.
    b->setSelected(true);
    c->setSelected(true);
    auto group = make<ButtonGroup>(std::vector<Button*>{a.get(), b.get(), c.get()});
    EXPECT_EQ(group->selected(), b.get());
    EXPECT_FALSE(c->selected());  // A second selected button is deselected on adding.
    // Adding a member twice is an error, as is removing a button that is no longer a member,
    // further down.
    EXPECT_THROW(group->add(a.get()), base::Error);

    a->doClick();
    EXPECT_EQ(group->selectedIndex(), 0);
    EXPECT_FALSE(b->selected());
    // The listener already saw the button selected, so the group's choice is made before the event
    // goes out.
    EXPECT_TRUE(clicks->selectedSeen);
    a->doClick();  // Stays selected, and the listener still hears it.
    EXPECT_TRUE(a->selected());
    EXPECT_EQ(clicks->count, 2);

    // An index of -1 is ignored and a stays selected; only a null button clears the selection.
    group->setSelectedIndex(-1);
    EXPECT_EQ(group->selected(), a.get());
    group->setSelected(nullptr);
    EXPECT_EQ(group->selectedIndex(), -1);

    auto other = make<Clicks>();
    group->setActionListener(other.get());
    c->doClick();
    EXPECT_EQ(other->count, 1);
    // Removing the selected member empties the group's selection, but the button itself remains
    // selected.
    group->remove(c.get());
    EXPECT_EQ(group->selected(), nullptr);
    EXPECT_TRUE(c->selected());
    EXPECT_THROW(group->remove(c.get()), base::Error);
    // Disposal also takes a button out of its group. With c removed before, only a is left.
    b->dispose();
    EXPECT_EQ(group->length(), 1);
}

// Both modes are needed because disposal strikes at different moments: during the release in one,
// and during the press in the other, where the release then arrives with the button already gone.
TEST_F(ButtonTest, AListenerMayDisposeTheButtonInsideItsClick)
{
    for (const std::int32_t mode : {Button::CLICK_MODE_RELEASE, Button::CLICK_MODE_PRESS}) {
        auto button = make<Button>(animation(), animation(1));
        EXPECT_EQ(button->animation(), nullptr);  // No icon shows before the first choice.
        button->setIcon(animation());
        button->setClickMode(mode);
        button->setActionListener(clicks);
        scene->addNode(button);
        // The hook captures a plain pointer on purpose: a `Ref` in it would keep the button alive
        // and the test would no longer cover its destruction.
        Button* raw = button.get();
        clicks->hook = [raw](const ActionEvent&) { raw->removeFromParent(true); };
        button = nullptr;  // The scene holds the only reference now.
        press(4, 4);
        release(4, 4);
        EXPECT_TRUE(scene->nodeCount() == 0);
        // The pointer captured by the hook must not be used once the button is gone.
        clicks->hook = nullptr;
    }
    // One click for each mode, so the release after a disposing press added none.
    EXPECT_EQ(clicks->count, 2);

    // The same listener keeps its event object; a new one gets its own, with no data.
    auto button = plain();
    const ActionEvent* event = button->actionEvent();
    button->setActionListener(clicks);
    EXPECT_EQ(button->actionEvent(), event);
    auto other = make<Clicks>();
    button->setActionListener(other);
    ASSERT_NE(button->actionEvent(), nullptr);
    EXPECT_EQ(button->actionEvent()->button(), button.get());
    EXPECT_EQ(button->actionEvent()->node(), button.get());
    EXPECT_EQ(button->actionEvent()->data(), nullptr);
}

TEST_F(ButtonTest, EveryPressPlaysTheClickSound)
{
    // Declared before the sound and the buttons, so the device is destroyed after them.
    platform::headless::HeadlessDevice device{platform::headless::HeadlessDevice::Options{.gl = false}};
    testing_support::MediaFolder media;
    auto sound = make<velbric::assets::Audio>("click", "",
                                              velbric::assets::AudioLocales{{"en", {media.tone("click.wav", 0.5), 0}}},
                                              "en", velbric::assets::AudioType::FX);
    // The sound has to be loaded before the press that is to play it.
    sound->loadResources();
    auto button = plain();
    button->setAudio(sound);
    press();
    EXPECT_TRUE(sound->playing());
    button->setEnabled(false);  // Cancelled: the sound was still played.
    release();
    // Stopped by hand, so that the check after `doClick` can tell whether that call started it
    // again.
    sound->stop();
    button->setEnabled(true);
    button->doClick();  // No sound.
    EXPECT_FALSE(sound->playing());
    auto copy = base::cast<Button>(button->duplicate());
    EXPECT_EQ(copy->audio(), sound.get());  // Shared, not copied.
    copy->dispose();
    button->dispose();
    // Disposed last, and by the test, since the button and its copy both refer to this one sound.
    sound->dispose();
}

}  // namespace
