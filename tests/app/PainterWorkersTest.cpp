// On the simulated device, as in the window, the painter's workers send the films' pictures and
// draw the 3D view beside the frame, taking turns with it: what the tests and tools play is the
// threading that ships.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/drive/Driver.h"
#include "platform/GlTurn.h"
#include "render/Painter.h"
#include "render/TextureUploader.h"
#include "support/Testing.h"

namespace {

using app::drive::Driver;

class PainterWorkersTest : public testing_support::EngineTest {};

TEST_F(PainterWorkersTest, AFilmsPicturesAndThe3DViewAreDoneOnThePaintersWorkers)
{
    Driver driver(app::drive::DriveOptions{});
    const auto run = [&](const std::string& command) {
        const auto answer = driver.command(command);
        ASSERT_EQ(answer["ok"], true) << command << ": " << answer.dump();
    };

    // Unit 6's menu plays its film from the start.
    run("open 6");
    run("wait 4");
    render::Painter* painter = render::Painter::current();
    ASSERT_NE(painter, nullptr);
    render::TextureUploader* uploader = painter->uploader();
    ASSERT_NE(uploader, nullptr) << "the simulated device shares no context with a worker";
    EXPECT_TRUE(platform::GlTurn::on()) << "a worker beside a software rasteriser takes turns";
    const std::uint64_t sent = uploader->ran();
    run("wait 1");
    // A second of a film drawn on twos: about twelve new pictures, each sent by the worker.
    EXPECT_GE(uploader->ran() - sent, 10U);

    // Unit 9's facts sphere: the sphere carried to the bench, its book opened, its model come.
    run("open 9 activity");
    run("wait 16");
    run("tap 530 630");
    run("wait 1.5");
    run("tap 650 180");
    run("wait 10");
    painter = render::Painter::current();
    ASSERT_NE(painter, nullptr);
    render::TextureUploader* drawer = painter->drawer();
    ASSERT_NE(drawer, nullptr);
    EXPECT_GT(drawer->ran(), 0U) << "the model's pictures are drawn on the drawer";
}

}  // namespace
