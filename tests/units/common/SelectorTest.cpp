#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Error.h"
#include "units/shared/game/GameFlow.h"
#include "units/support/KitStage.h"
#include "units/unit0/game/GameData.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/ActionListener.h"
#include "velbric/ui/Button.h"

namespace {

using units::shared::game::GameFlow;
using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::ui::Button;

/// Remembers the buttons it hears, in turn.
class Heard : public base::Object, public velbric::ui::ActionListener {
public:
    void onActionEvent(const velbric::ui::ActionEvent& event) override { buttons.push_back(event.button()); }
    std::vector<const Button*> buttons;
};

/// The level selection of unit 0's quiz: four level buttons tagged "button1" to "button4".
class TaggedSelector : public kit_testing::KitStage {
protected:
    void SetUp() override
    {
        KitStage::SetUp();
        data = base::make<units::unit0::game::GameData>();
        layout = data->layout_levelselector();
    }
    void TearDown() override
    {
        layout = nullptr;
        data->dispose();
        data = nullptr;
        KitStage::TearDown();
    }
    [[nodiscard]] Button& button(const char* tag) const { return *layout->byTag<Button>(tag); }

    base::Ref<units::unit0::game::GameData> data;
    base::Ref<NodeGroup> layout;
    base::Ref<Heard> heard = base::make<Heard>();
};

/// The levels are the tagged buttons in the order of the tags, wherever they stand in the layout,
/// and they alone answer to the listener.
TEST_F(TaggedSelector, TakesTheTaggedButtonsInTheTagsOrderAndGivesThemTheListener)
{
    auto home = base::make<NodeGroup>();
    const auto selector = GameFlow::Selector::tagged(layout, {"button3", "button1", "button2"}, heard.get(), home);
    EXPECT_EQ(selector.layout, layout);
    EXPECT_EQ(selector.home, home);
    ASSERT_EQ(selector.levels.size(), 3U);
    EXPECT_EQ(selector.levels[0].get(), &button("button3"));
    EXPECT_EQ(selector.levels[1].get(), &button("button1"));
    EXPECT_EQ(selector.levels[2].get(), &button("button2"));
    for (const char* tag : {"button3", "button1", "button2"}) {
        button(tag).doClick();
    }
    EXPECT_EQ(heard->buttons, (std::vector<const Button*>{&button("button3"), &button("button1"), &button("button2")}));
    EXPECT_EQ(button("button4").actionListener(), nullptr) << "an untagged button is left alone";
}

/// A tag that names no button of the layout is the layout's fault, told at once, not a level
/// button missing at the first touch.
TEST_F(TaggedSelector, ATagWithoutAButtonThrowsNamingIt)
{
    auto picture = base::make<NodeGroup>();
    picture->setTag("picture");
    layout->addNode(picture);
    for (const char* tag : {"button9", "picture"}) {
        SCOPED_TRACE(tag);
        try {
            (void)GameFlow::Selector::tagged(layout, {"button1", tag}, heard.get());
            ADD_FAILURE() << "no error";
        } catch (const base::Error& e) {
            EXPECT_NE(std::string(e.what()).find(tag), std::string::npos) << e.what();
        }
    }
}

}  // namespace
