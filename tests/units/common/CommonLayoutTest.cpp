#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "render/Bitmap.h"
#include "units/support/KitStage.h"
#include "units/unit4/common/Kit.h"
#include "units/unit9/common/Kit.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/ActionListener.h"
#include "velbric/ui/Button.h"

namespace {

using units::shared::common::CommonLayout;

/// Counts the clicks it hears, by tag.
class Clicks : public base::Object, public velbric::ui::ActionListener {
public:
    void onActionEvent(const velbric::ui::ActionEvent& e) override { tags.push_back(e.button()->tag()); }
    std::vector<std::string> tags;
};

class CommonLayoutTest : public kit_testing::KitStage {
protected:
    void SetUp() override
    {
        KitStage::SetUp();
        data = base::make<units::unit9::common::CommonData>();
        data->loadResources();
        layout = data->layout_all();
    }
    void TearDown() override
    {
        layout = nullptr;
        data->dispose();
        data = nullptr;
        KitStage::TearDown();
    }
    /// The twelve children in the order of their mode bits.
    [[nodiscard]] std::vector<base::Ref<velbric::core::Node>> children() const
    {
        return {layout->home(),
                layout->back(),
                layout->help(),
                layout->hand(),
                layout->skip_top_left(),
                layout->skip_top_center(),
                layout->skip_top_right(),
                layout->locale_top_center(),
                layout->locale_bottom_left(),
                layout->locale_bottom_center(),
                layout->locale_bottom_right(),
                layout->properties()};
    }
    /// Which children a mode shows, as a mask in the order of `children`.
    [[nodiscard]] int shown() const
    {
        int mask = 0;
        auto nodes = children();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            mask |= nodes[i]->visible() ? 1 << i : 0;
        }
        return mask;
    }
    /// The screen as a child sees it, written where KIDORA_SHOTS points (nothing otherwise).
    void shot(const std::string& name)
    {
        if (const char* dir = std::getenv("KIDORA_SHOTS")) {
            game->drawNow();
            auto pixels = device->display().readPixels();
            render::Bitmap(pixels.width, pixels.height, std::move(pixels.rgba)).savePng(std::string(dir) + "/" + name);
        }
    }

    base::Ref<units::unit9::common::CommonData> data;
    base::Ref<CommonLayout> layout;
};

TEST_F(CommonLayoutTest, TheModeShowsExactlyTheChildrenOfItsBits)
{
    struct Case {
        std::int32_t mode;
        int shown;  // bits in the order home, back, help, hand, skips, locales, properties
    };
    for (const Case& c :
         {Case{0, 0}, Case{4095, 0xFFF}, Case{4096 | 1, 0x1}, Case{CommonLayout::MODE_HOME_HELP, 0x5},
          Case{CommonLayout::MODE_SKIP, 0x10}, Case{CommonLayout::MODE_SKIP_HAND, 0x18},
          Case{CommonLayout::MODE_HOME_LOCALE_HELP, 0x85}, Case{CommonLayout::MODE_BACK_LOCALE_HELP, 0x86},
          Case{257, 0x101}, Case{CommonLayout::MODE_PROPERTIES, 0x800}}) {
        SCOPED_TRACE(c.mode);
        layout->setMode(c.mode);
        EXPECT_EQ(shown(), c.shown);
    }
    EXPECT_EQ(CommonLayout::MODE_SKIP, CommonLayout::MODE_SKIP_TOP_LEFT);

    // The language buttons are marked from the game's locale, shown or not.
    game->setLocale("es");
    layout->setMode(CommonLayout::MODE_HOME);
    for (const auto& b : {layout->locale_top_center(), layout->locale_bottom_left(), layout->locale_bottom_center(),
                          layout->locale_bottom_right()}) {
        EXPECT_TRUE(b->selected());
    }
    game->setLocale("en");
    layout->setMode(CommonLayout::MODE_LOCALE_TOP_CENTER);
    EXPECT_FALSE(layout->locale_top_center()->selected());
    // Touchability and positions stay as the scene set them.
    layout->help()->setTouchable(false);
    layout->setMode(CommonLayout::MODE_HELP);
    EXPECT_FALSE(layout->help()->touchable());
}

TEST_F(CommonLayoutTest, ACopyBindsItsOwnChildrenAndForgetsOnesThatLeave)
{
    EXPECT_NE(layout->home()->id(), "home");  // Copied children carry a serial number.
    EXPECT_EQ(layout->home()->id().rfind("home#", 0), 0u);
    auto other = data->layout_all();
    EXPECT_NE(other->home(), layout->home());
    layout->home()->setX(500);
    EXPECT_NE(other->home()->x(), 500);

    auto help = layout->help();
    layout->removeNode(*help);
    EXPECT_FALSE(layout->help());
    EXPECT_TRUE(layout->home());
    EXPECT_TRUE(layout->hand());
    EXPECT_TRUE(other->help());
    auto group = base::make<velbric::core::NodeGroup>();
    layout->hand()->moveToGroup(*group);
    EXPECT_FALSE(layout->hand());
    EXPECT_TRUE(layout->skip_top_center());
    layout->setMode(4095);  // With children gone the others still switch.
    EXPECT_TRUE(layout->skip_top_center()->visible());
    group->dispose();
    other->dispose();
}

TEST_F(CommonLayoutTest, ItsButtonsAnswerTouchesAndTheBackKey)
{
    auto clicks = base::make<Clicks>();
    auto own = base::make<Clicks>();
    layout->skip_top_right()->setActionListener(own.get());  // A sub-screen's listener stays.
    layout->setButtonsListener(clicks.get());
    layout->setMode(CommonLayout::MODE_HOME_HELP);
    scene->addNode(layout);
    step();

    const auto home = layout->home()->getBounds(scene.get());
    tap(home.x + home.width / 2, home.y + home.height / 2);
    const auto help = layout->help()->getBounds(scene.get());
    tap(help.x + help.width / 2, help.y + help.height / 2);
    EXPECT_EQ(clicks->tags, (std::vector<std::string>{"common_home", "common_help"}));

    // A hidden button takes no touch; one hidden while held sends no click.
    layout->setMode(CommonLayout::MODE_SKIP_TOP_RIGHT);
    tap(home.x + home.width / 2, home.y + home.height / 2);
    const auto skip = layout->skip_top_right()->getBounds(scene.get());
    touch(platform::TouchPhase::Began, skip.x + skip.width / 2, skip.y + skip.height / 2);
    step();
    layout->setMode(CommonLayout::MODE_NONE);
    touch(platform::TouchPhase::Ended, skip.x + skip.width / 2, skip.y + skip.height / 2);
    step();
    EXPECT_EQ(clicks->tags.size(), 2u);
    EXPECT_TRUE(own->tags.empty());

    // The Back key clicks the home button of a shown overlay.
    layout->setMode(CommonLayout::MODE_HOME);
    device->post(platform::KeyEvent{.key = platform::Key::Back});
    step();
    EXPECT_EQ(clicks->tags.back(), "common_home");
}

/// A level selection's corner buttons: a fresh overlay on top of the selection (above a picture
/// it holds already), home alone unless another mode is given, and a tap on home heard.
TEST_F(CommonLayoutTest, ASelectionTakesItsCornerButtonsInOneCall)
{
    auto clicks = base::make<Clicks>();
    auto selection = base::make<velbric::core::NodeGroup>();
    selection->addNode(base::make<velbric::core::NodeGroup>());
    scene->addNode(selection);
    const base::Ref<CommonLayout> corner = units::shared::common::addCornerButtons(*data, *selection, clicks.get());
    ASSERT_NE(corner, layout) << "a copy of its own";
    ASSERT_EQ(selection->nodeCount(), 2);
    EXPECT_EQ(&selection->getNodeAt(1), corner.get()) << "on top";
    EXPECT_TRUE(corner->home()->visible());
    EXPECT_FALSE(corner->back()->visible());
    EXPECT_FALSE(corner->help()->visible());
    step();
    const auto home = corner->home()->getBounds(scene.get());
    tap(home.x + home.width / 2, home.y + home.height / 2);
    EXPECT_EQ(clicks->tags, std::vector<std::string>{"common_home"});

    const auto back = units::shared::common::addCornerButtons(*data, *selection, clicks.get(), CommonLayout::MODE_BACK);
    EXPECT_TRUE(back->back()->visible());
    EXPECT_FALSE(back->home()->visible());
}

TEST_F(CommonLayoutTest, TheCornerButtonsLookTheSameInEveryUnit)
{
    // Unit 4's overlay and fixed groups beside unit 9's overlay: the same pictures in the same corners.
    auto unit4 = base::make<units::unit4::common::CommonData>();
    unit4->loadResources();
    auto fixed = unit4->layout_back_and_help_and_skip();
    layout->setMode(CommonLayout::MODE_HOME_HELP | CommonLayout::MODE_HAND | CommonLayout::MODE_SKIP_TOP_CENTER |
                    CommonLayout::MODE_LOCALE_BOTTOM_LEFT | CommonLayout::MODE_LOCALE_BOTTOM_RIGHT |
                    CommonLayout::MODE_PROPERTIES);
    layout->hand()->setPosition(512, 400);
    game->setLocale("es");
    auto overlay4 = unit4->layout_all();
    overlay4->setMode(CommonLayout::MODE_LOCALE_BOTTOM_CENTER);
    scene->addNode(layout);
    scene->addNode(overlay4);
    fixed->setY(560);
    scene->addNode(fixed);
    step(3);
    EXPECT_EQ(layout->home()->x(), unit4->reference_home()->x());
    EXPECT_EQ(layout->help()->getBounds(scene.get()).width, fixed->help()->getBounds(scene.get()).width);
    EXPECT_GE(layout->home()->getBounds(scene.get()).width, 64);
    EXPECT_GE(layout->home()->getBounds(scene.get()).height, 64);
    auto tapping = base::cast<velbric::ui::AnimationNode>(unit4->reference_tutorial_mippo_hand());
    tapping->setPosition(300, 400);
    tapping->setRotation(60);
    scene->addNode(tapping);
    tapping->seekAndStop(2);
    step();
    shot("unitkit-overlay.png");
    unit4->dispose();
}

}  // namespace
