#include <gtest/gtest.h>

#include <string>

#include "kidora/Kidora.h"
#include "kidora/common/CommonMainData.h"
#include "support/GameStage.h"
#include "velbric/core/Scene.h"
#include "velbric/io/Folders.h"
#include "velbric/ui/Button.h"

namespace {

using kidora::common::CommonMainData;

class CommonMainDataTest : public testing_support::GameStage<kidora::Kidora> {};

TEST_F(CommonMainDataTest, OneInstanceHandsEveryMenuItsOwnReturnButton)
{
    start();
    CommonMainData& data = CommonMainData::getInstance();
    EXPECT_EQ(&CommonMainData::getInstance(), &data) << "the file is read once for the run";
    // The application's own file, even for the unit menus that call it.
    const std::string& application = velbric::io::Folders::application();
    ASSERT_EQ(data.file().rfind(application, 0), 0u) << data.file();
    EXPECT_EQ(data.file().substr(application.size()).find("unit"), std::string::npos) << data.file();

    const auto first = data.reference_return_main();
    const auto second = data.reference_return_main();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->tag(), "common_return");
    EXPECT_EQ(first->tag(), CommonMainData::TAG_COMMON_RETURN);
    EXPECT_EQ(first->actionListener(), nullptr) << "the caller wires it";
    EXPECT_EQ(first->audio(), data.audio_sfx_button().get()) << "the click is the stored sound";

    // Its pictures and click are loaded with the instance: a menu that shows the button and a
    // child who presses it load nothing late.
    testing::internal::CaptureStderr();
    game->scene()->addNode(first);
    step(2);
    first->doClick();
    step(2);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("not loaded"), std::string::npos) << log;
    first->removeFromParent(true);

    // The overlay holds the return button beside the units' buttons.
    const auto all = data.layout_all();
    ASSERT_TRUE(all);
    ASSERT_TRUE(all->return_main());
    EXPECT_EQ(all->return_main()->tag(), "common_return");
    EXPECT_TRUE(all->home());

    // The end of the run releases it; a later run reads the file again.
    CommonMainData::release();
    EXPECT_TRUE(data.disposed());
    EXPECT_NE(&CommonMainData::getInstance(), &data);
}

}  // namespace
