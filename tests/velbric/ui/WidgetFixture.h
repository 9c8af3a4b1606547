#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"
#include "support/ScratchFolder.h"
#include "velbric/Fixtures.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/AnimationManager.h"
#include "velbric/assets/RenderPath.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/display/Image.h"
#include "velbric/support/AssetFiles.h"

namespace widgets {

using base::make;
using base::Ref;

/// A stage with an atlas of three 8 x 8 frames, the last with a 2 x 2 mask of 4-pixel cells of
/// which only the top-left one is solid. Lists: "walk" (all three), "one" (the middle frame),
/// "masked" (the last).
class WidgetTest : public fixtures::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        velbric::core::Touch::setDesignMapping(0, 0, 1);
        velbric::assets::setNativeRenderSource([] { return false; });
        using namespace test_files;
        dir.write("p.png", pageImage(64, 16, 1, {{0, 0, {}}, {0, 0, {}}, {2, 2, {1, 0, 0, 0}}}, 2));
        atlas = velbric::assets::TextureAtlas::fromFile(
            "a", "",
            dir.write("a.atlas", atlasDescription({{"p.png", {{0, 0, 8, 8}, {8, 0, 8, 8}, {16, 0, 8, 8}}}},
                                                  {{"walk", {{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 2, 0, 0}}},
                                                   {"one", {{0, 1, 0, 0}}},
                                                   {"masked", {{0, 2, 0, 0}}}})));
        atlas->loadResources();
    }
    void TearDown() override
    {
        velbric::assets::AnimationManager::stop();
        atlas->dispose();
        atlas = nullptr;
        velbric::assets::setNativeRenderSource(nullptr);
        StageTest::TearDown();
    }
    Ref<velbric::assets::Animation> animation(int list = 0, const char* id = "anim")
    {
        return make<velbric::assets::Animation>(id, "", atlas->animations()[static_cast<std::size_t>(list)], 0, 0, 1.0);
    }
    /// The texture of frame `frame` of the "walk" list.
    render::Texture* walkTexture(int frame) const
    {
        return atlas->animations()[0]->frames()[static_cast<std::size_t>(frame)]->texture().get();
    }
    static velbric::display::Image& imageOf(velbric::core::Node& node)
    {
        return static_cast<velbric::display::Image&>(node.getGpu()->getChildAt(0));
    }
    static void step(double seconds) { velbric::assets::AnimationManager::update(seconds); }

    testing_support::ScratchFolder dir;
    Ref<velbric::assets::TextureAtlas> atlas;
};

}  // namespace widgets
