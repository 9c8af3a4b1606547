/*
 * Checks how the pictures that a sequence's states need are found and loaded. The fixture supplies
 * a loaded atlas; the test adds a second, unloaded one and a node whose states draw from both. The
 * lookups come first, because loading changes what the later calls return.
 */
#include <gtest/gtest.h>

#include <vector>

#include "units/shared/StatePictures.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/ui/SequenceNode.h"
#include "velbric/ui/WidgetFixture.h"

namespace {

using velbric::assets::Sequence;
using velbric::assets::SequenceState;
using velbric::assets::TextureAtlas;

class StatePicturesTest : public widgets::WidgetTest {};

TEST_F(StatePicturesTest, AStatesAtlasesAreFoundOnceAndLoadedOnlyWhereTheyAreNot)
{
    // A second atlas, not loaded: the "pose" state draws from it and from the loaded one.
    using namespace test_files;
    dir.write("q.png", pageImage(8, 8, 1));
    auto later = TextureAtlas::fromFile(
        "b", "", dir.write("b.atlas", atlasDescription({{"q.png", {{0, 0, 8, 8}}}}, {{"pose", {{0, 0, 0, 0}}}})));
    auto fromLater = widgets::make<velbric::assets::Animation>("pose", "", later->animations()[0], 0, 0, 1.0);
    // The position in this list is the index used below: 0 is "idle", 1 is "pose".
    std::vector<widgets::Ref<SequenceState>> states{
        widgets::make<SequenceState>("idle", std::vector{animation(0), animation(1)}, std::vector{1.0, 1.0}),
        widgets::make<SequenceState>("pose", std::vector{fromLater, animation(2)}, std::vector{1.0, 1.0})};
    auto node = widgets::make<velbric::ui::SequenceNode>();
    node->setSequence(widgets::make<Sequence>("s", "", std::move(states)));
    const auto empty = widgets::make<velbric::ui::SequenceNode>();

    // State 1 is asked first and gives `later`, then `atlas`. State 0 gives `atlas` again, which
    // is dropped. Indices 7 and -1, the node without a sequence and the null pointer add nothing.
    EXPECT_EQ(units::shared::atlasesOfStates({node.get(), empty.get(), nullptr}, {1, 0, 7, -1}),
              (std::vector<TextureAtlas*>{later.get(), atlas.get()}))
        << "in the order met, each once; states the sequence lacks add none";
    EXPECT_EQ(units::shared::atlasesOfStates({node.get()}, {0}), std::vector<TextureAtlas*>{atlas.get()});

    EXPECT_FALSE(units::shared::loadStatePictures(*node, 0)) << "all loaded already";
    ASSERT_FALSE(later->loaded());
    // The result tells whether this call loaded something, so the same call gives true once and
    // false afterwards.
    EXPECT_TRUE(units::shared::loadStatePictures(*node, 1));
    EXPECT_TRUE(later->loaded());
    EXPECT_FALSE(units::shared::loadStatePictures(*node, 1));
    EXPECT_FALSE(units::shared::loadStatePictures(*empty, 1));
    later->dispose();
}

}  // namespace
