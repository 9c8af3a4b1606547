// A menu's film shows each new picture by drawing again only where the picture changed: the
// buttons, the title and the still parts of the backdrop stay as they were drawn.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/drive/Driver.h"
#include "support/Testing.h"

namespace {

using app::drive::Driver;

class FilmMenuTest : public testing_support::EngineTest {};

TEST_F(FilmMenuTest, AFilmsPicturesRedrawOnlyWhereTheyChange)
{
    constexpr int kWidth = 1024;
    constexpr int kHeight = 768;
    Driver driver(app::drive::DriveOptions{.width = kWidth, .height = kHeight});
    for (const int unit : {0, 3, 6}) {
        SCOPED_TRACE("unit " + std::to_string(unit));
        ASSERT_EQ(driver.command("open " + std::to_string(unit))["ok"], true);
        driver.command("wait 4");  // The menu's entrance is over.
        driver.command("stats");
        driver.command("wait 3");
        const auto stats = driver.command("stats");
        const auto frames = stats["frames"].get<std::int64_t>();
        const auto pixels = stats["pixels"].get<std::int64_t>();
        EXPECT_GE(frames, 20) << "the film plays";
        EXPECT_LT(pixels, frames * kWidth * kHeight / 2);
    }
}

}  // namespace
