/*
 * Plays the menus of units 0 to 14 through one scripted visit each, using a table that pairs a
 * unit's number with a function building that unit's menu type. The single test body works through
 * the shared Menu base, so it asks the menu for the tags, lines and buttons that differ from unit
 * to unit. The steps form a chain: each touch starts from the state the previous one left, and the
 * waits are mostly taken from the length of the spoken line that comes first. Fatal assertions
 * stand where later lines would use a missing object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "units/support/MenuStage.h"
#include "units/unit0/menu/Menu.h"
#include "units/unit1/menu/Menu.h"
#include "units/unit10/menu/Menu.h"
#include "units/unit11/menu/Menu.h"
#include "units/unit12/menu/Menu.h"
#include "units/unit13/menu/Menu.h"
#include "units/unit14/menu/Menu.h"
#include "units/unit2/menu/Menu.h"
#include "units/unit3/menu/Menu.h"
#include "units/unit4/menu/Menu.h"
#include "units/unit5/menu/Menu.h"
#include "units/unit6/menu/Menu.h"
#include "units/unit7/menu/Menu.h"
#include "units/unit8/menu/Menu.h"
#include "units/unit9/menu/Menu.h"
#include "velbric/assets/Audio.h"
#include "velbric/ui/Label.h"
#include "velbric/ui/SequenceNode.h"

namespace {

using menu_testing::MenuStage;
using units::shared::menu::Menu;

struct UnitCase {
    int unit;
    base::Ref<velbric::core::Scene> (*open)(bool intro);
};

// Gives every menu type the same function signature, so that a plain function pointer can stand in
// a constexpr table although the types differ.
template <class M>
base::Ref<velbric::core::Scene> openMenu(bool intro)
{
    return base::make<M>(intro);
}

constexpr std::array kUnits{
    UnitCase{0, &openMenu<units::unit0::menu::Menu>},   UnitCase{1, &openMenu<units::unit1::menu::Menu>},
    UnitCase{2, &openMenu<units::unit2::menu::Menu>},   UnitCase{3, &openMenu<units::unit3::menu::Menu>},
    UnitCase{4, &openMenu<units::unit4::menu::Menu>},   UnitCase{5, &openMenu<units::unit5::menu::Menu>},
    UnitCase{6, &openMenu<units::unit6::menu::Menu>},   UnitCase{7, &openMenu<units::unit7::menu::Menu>},
    UnitCase{8, &openMenu<units::unit8::menu::Menu>},   UnitCase{9, &openMenu<units::unit9::menu::Menu>},
    UnitCase{10, &openMenu<units::unit10::menu::Menu>}, UnitCase{11, &openMenu<units::unit11::menu::Menu>},
    UnitCase{12, &openMenu<units::unit12::menu::Menu>}, UnitCase{13, &openMenu<units::unit13::menu::Menu>},
    UnitCase{14, &openMenu<units::unit14::menu::Menu>},
};

class MenuUnitsTest : public MenuStage, public ::testing::WithParamInterface<UnitCase> {};

/// Every unit's menu on its own content: the intro film and line, the turn to the grown-ups'
/// side, a guide, the credits rising, the gate refusing a wrong answer, and the turn back.
TEST_P(MenuUnitsTest, PlaysItsMenuByTouches)
{
    const UnitCase& c = GetParam();
    const std::string name = "unit" + std::to_string(c.unit);
    install(c.unit);
    start();
    game->setScene(c.open(true));
    run(1.5);
    Menu& m = *menu();
    ASSERT_TRUE(m.revealed());
    ASSERT_TRUE(m.touchable());
    EXPECT_EQ(m.video(), m.content().intro.get());
    EXPECT_TRUE(m.content().introLine->playing());
    ASSERT_TRUE(visible(m.row().machineTag));
    shot(name + "_main");

    // The intro's first section ends with its line, to the frame, and a jingle's picture hops
    // for at least as long as the jingle.
    const auto& sections = m.content().intro->sections();
    ASSERT_FALSE(sections.empty());
    EXPECT_EQ(sections.front()->name(), "animacion");
    // The tolerance is half of 1/25, which is 0.02, plus 0.001 for rounding: an end up to 0.021
    // away from the line's length passes.
    EXPECT_NEAR(sections.front()->end(), m.content().introLine->duration(), 0.5 / 25 + 1e-3);
    if (m.row().fourth == units::shared::menu::FourthButton::Jingle) {
        auto* song = dynamic_cast<velbric::ui::SequenceNode*>(visible("song").get());
        ASSERT_NE(song, nullptr);
        // Starting at -1 makes a song without a "play" state fail the comparison below, as no line
        // has a negative length. Finding the state sets the sum to 0 before its pictures are
        // added.
        double hopping = -1;
        for (const auto& state : song->sequence()->states()) {
            if (state->id() == "play") {
                hopping = 0;
                for (const auto& picture : state->animations()) {
                    // A picture's time shrinks as its speed grows: 30 frames at speed 2 last as
                    // long as 15 frames at speed 1.
                    hopping += picture->frameCount() * velbric::assets::Animation::FRAME_TIME / picture->speed();
                }
            }
        }
        ASSERT_NE(m.content().fourthLine, nullptr);
        EXPECT_GE(hopping, m.content().fourthLine->duration());
    }

    tapTag("options");
    run(2.1);
    ASSERT_EQ(m.side(), Menu::Side::Grownups);
    shot(name + "_grownups");

    tapTag(m.content().homeGuideTag);
    run(m.content().homeGuideLine->duration() + 0.1);
    ASSERT_TRUE(m.viewer()->shown());
    ASSERT_NE(m.viewer()->document(), nullptr);
    EXPECT_GE(m.viewer()->document()->document()->pages(), 1);
    shot(name + "_guide");
    // Back undoes one layer at a time: here it closes the guide, later the credits, and once
    // nothing is open it turns the menu to its main side.
    m.onBack();
    run(0.7);
    EXPECT_FALSE(m.viewer()->shown());

    tapTag("credits");
    run(m.content().creditsLine->duration() + 0.1);
    ASSERT_NE(m.credits(), nullptr);
    run(3);
    EXPECT_LT(m.credits()->scrollY(), 0) << "the credits rise after their pause";
    shot(name + "_credits");
    m.onBack();
    step();
    EXPECT_EQ(m.credits(), nullptr);

    tapTag(m.content().linkTag);
    run(m.content().linkLine->duration() + 0.1);
    ASSERT_NE(m.gate(), nullptr);
    shot(name + "_gate");
    // Picks a neighbouring slot that cannot be the right one: slots count from 1 to 5, so 2 gives
    // 3 and 5 wraps round to 1. The index below subtracts 1 because the button list counts from 0.
    const int wrong = m.gate()->rightSlot() % 5 + 1;
    auto bounds = m.gate()->answerButtons()[static_cast<std::size_t>(wrong - 1)]->getBounds();
    tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    run(1.7);
    EXPECT_EQ(m.gate(), nullptr);
    EXPECT_FALSE(m.viewer()->shown());

    m.onBack();
    run(2.3);
    EXPECT_EQ(m.side(), Menu::Side::Main);
    EXPECT_TRUE(m.returnButton()->visible());

    // The jingle or the placeholder dances once at a touch, with its line. At rest again its line
    // stops, unless the unit lets it play on; and an activity that opens cuts both short.
    using units::shared::menu::FourthButton;
    // In units with another kind of fourth button the test ends here, as there is no dance to
    // check.
    if (m.row().fourth != FourthButton::Jingle && m.row().fourth != FourthButton::Placeholder) {
        return;
    }
    const char* tag = m.row().fourth == FourthButton::Jingle ? "song" : "extra_fake";
    auto* fourth = dynamic_cast<velbric::ui::SequenceNode*>(visible(tag).get());
    ASSERT_NE(fourth, nullptr) << tag;
    velbric::assets::Audio& line = *m.content().fourthLine;
    tapTag(tag);
    EXPECT_EQ(fourth->stateIndex(), 1);
    EXPECT_TRUE(line.playing());
    // The limit of 1200 steps turns a dance that never ends into a failed check below instead of
    // an endless loop.
    for (int frame = 0; frame < 20 * 60 && fourth->stateIndex() != 0; ++frame) {
        step();
    }
    EXPECT_EQ(fourth->stateIndex(), 0) << "the dance ends";
    if (!m.row().placeholderLinePlaysOn) {
        EXPECT_FALSE(line.playing());
    }
    // The dance is started a second time so that the activity opened next has something to cut
    // short.
    tapTag(tag);
    ASSERT_EQ(fourth->stateIndex(), 1);
    // Takes the first activity that has a maker, since one without it could not open and would
    // leave the dance alone.
    const auto built = std::find_if(m.content().activities.begin(), m.content().activities.end(),
                                    [](const auto& a) { return a.make != nullptr; });
    ASSERT_NE(built, m.content().activities.end());
    tapTag(built->tag);
    EXPECT_EQ(fourth->stateIndex(), 0);
    EXPECT_FALSE(line.playing());
}

// The generator names the cases after the unit, such as unit7, so a failure or a filter shows
// which menu is meant.
INSTANTIATE_TEST_SUITE_P(AllUnits, MenuUnitsTest, ::testing::ValuesIn(kUnits),
                         [](const auto& info) { return "unit" + std::to_string(info.param.unit); });

}  // namespace
