#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "units/journal/JournalStage.h"
#include "units/shared/game/RunRecord.h"
#include "units/unit4/journal/FastPhotos.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/WebcamNode.h"

namespace {

using units::unit4::journal::FastPhotos;
using State = FastPhotos::State;

/// Fast photos with Okki, played by touches from the index's button.
class FastPhotosPlay : public units_testing::JournalStage {
protected:
    static FastPhotos* game() { return dynamic_cast<FastPhotos*>(current()); }
    static State state() { return game()->state(); }
    bool reaches(State wanted, double seconds = 30)
    {
        return waitFor([wanted] { return game() != nullptr && state() == wanted; }, seconds);
    }
    void open()
    {
        units::shared::game::RunRecord::of(4, "journal").counter = 1;  // no index tutorial
        enter();
        ASSERT_TRUE(free());
        tapNode(index().fastPhotos());
        ASSERT_TRUE(waitFor([] { return game() != nullptr; }, 15));
    }
    void tapOkki() { tapAt(FastPhotos::okkiCentre().x, FastPhotos::okkiCentre().y); }
    /// Waits through a whole series to the strips laid out.
    void playSeries()
    {
        ASSERT_TRUE(reaches(State::TakePhotos, 10));
        ASSERT_TRUE(reaches(State::ShowPhotos, 40));
        ASSERT_TRUE(waitFor([] { return game()->touchable(); }, 10));
    }
    static velbric::display::Rectangle boundsOf(const velbric::core::Node& node) { return node.getBounds(current()); }
    /// The files the journal keeps in private storage.
    [[nodiscard]] std::size_t storedFiles() const
    {
        const auto folder = storage / "unit4.journal";
        if (!std::filesystem::exists(folder)) {
            return 0;
        }
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
    }
};

TEST_F(FastPhotosPlay, FourDifferentFeelingsGoIntoTheFilmStripAndNothingIsStored)
{
    open();
    // The first visit of the run: Okki's introduction, then the long instructions.
    EXPECT_EQ(state(), State::Introduction);
    ASSERT_TRUE(reaches(State::Positioning, 10));
    EXPECT_TRUE(heard(sounds(), "vo_make_faces_for_okki"));
    ASSERT_TRUE(waitFor([] { return !game()->guiding() && game()->touchable(); }, 20));
    ASSERT_NE(game()->preview(), nullptr);
    EXPECT_TRUE(game()->preview()->visible());
    EXPECT_LT(game()->preview()->scaleX(), 0) << "the front camera shows mirrored";
    const auto preview = boundsOf(*game()->preview());
    EXPECT_NEAR(preview.x, 716, 0.5);
    EXPECT_NEAR(preview.width, 256, 0.5);
    // Its own pictures with every feeling's pose, and the button back's; the index's backdrop is
    // gone with the index.
    std::set<std::string> pictures{"fastphotos", "index", "pb_scenario04"};
    for (const auto& feeling : game()->data()->feelings()) {
        pictures.insert("pose_" + feeling.tag());
    }
    EXPECT_EQ(pictures.size(), 17U);
    EXPECT_EQ(loadedPictures(*game()->data()), pictures);
    EXPECT_FALSE(game()->mippo().visible()) << "after the introduction, no pose while positioning";
    shot("fastphotos_positioning");

    // A tap on Okki, the make-the-faces line, and the series: each word with Mippo's pose.
    sounds();
    tapOkki();
    ASSERT_TRUE(reaches(State::TakePhotos, 10));
    EXPECT_TRUE(heard(sounds(), "vo_ff_makethefaces"));
    ASSERT_TRUE(waitFor([] { return game()->series().size() == 1; }, 5));
    EXPECT_TRUE(game()->mippo().visible());
    shot("fastphotos_shooting");
    EXPECT_TRUE(game()->strips().empty() || game()->strips().front()->parent() == nullptr)
        << "the strips show only after the fourth shot";
    ASSERT_TRUE(reaches(State::ShowPhotos, 40));
    const auto taken = sounds();
    EXPECT_EQ(std::count(taken.begin(), taken.end(), "sfx_camerashutter"), FastPhotos::kShots);

    // Four different feelings, laid across the screen at 24, 278, 532 and 786.
    ASSERT_EQ(game()->series().size(), 4U);
    ASSERT_EQ(game()->strips().size(), 4U);
    std::set<std::string> tags;
    for (std::size_t n = 0; n < 4; ++n) {
        tags.insert(game()->series().at(n)->tag());
        const auto& strip = *game()->strips().at(n);
        EXPECT_EQ(strip.parent(), current());
        EXPECT_FLOAT_EQ(strip.x(), 24 + 254 * static_cast<float>(n));
        EXPECT_FLOAT_EQ(strip.y(), 74);
        EXPECT_FLOAT_EQ(strip.scaleX(), 0.66F);
        EXPECT_NEAR(boundsOf(strip).x, strip.x(), 1) << n;
    }
    EXPECT_EQ(tags.size(), 4U) << "no feeling twice in a series";
    EXPECT_FALSE(game()->preview()->visible());
    EXPECT_TRUE(game()->looking().visible());
    EXPECT_TRUE(game()->badPhoto().visible());
    ASSERT_TRUE(waitFor([] { return !game()->guiding(); }, 30));
    shot("fastphotos_strips");

    // A tap on a strip says its feeling in both languages.
    sounds();
    tapNode(*game()->strips().at(2));
    run("wait 4");
    const std::string tag = game()->series().at(2)->tag();
    const auto said = sounds();
    EXPECT_TRUE(heard(said, "vo_" + tag + "_en")) << tag;
    EXPECT_TRUE(heard(said, "vo_" + tag + "_es")) << tag;

    // Okki plays another series; the bad-photo button goes back to the start.
    tapNode(game()->looking());
    ASSERT_EQ(state(), State::TakePhotos);
    EXPECT_TRUE(game()->strips().empty());
    playSeries();
    tapNode(game()->badPhoto());
    ASSERT_EQ(state(), State::Positioning);
    EXPECT_TRUE(game()->strips().empty());
    EXPECT_EQ(storedFiles(), 0U) << "the photos are never written";

    // The index button leads back with the same content.
    auto data = game()->data();
    ASSERT_TRUE(waitFor([] { return game()->touchable(); }, 5));
    tapNode(game()->index());
    ASSERT_TRUE(waitFor([] { return dynamic_cast<Journal*>(current()) != nullptr; }, 10));
    EXPECT_EQ(index().data(), data);
    EXPECT_EQ(loadedPictures(*data), (std::set<std::string>{"index", "pb_scenario"}));
}

TEST_F(FastPhotosPlay, WithoutACameraTheSeriesGoesOnAndLaterVisitsGiveShortLinesAndIdleHints)
{
    startProgram({.seed = 9, .camera = false, .drawFrames = false});
    // Not the first visit of the run: no introduction, the short line.
    units::shared::game::RunRecord::of(4, "fastphotos").counter = 1;
    units::shared::game::RunRecord::of(4, "fastphotos-okki").counter = 2;
    units::shared::game::RunRecord::of(4, "fastphotos-shows").counter = 2;
    open();
    run("answer 0");  // the device says once that a front camera is wanted
    EXPECT_EQ(state(), State::Positioning);
    EXPECT_TRUE(game()->mippo().visible()) << "a visit that starts here shows Mippo's idle pose";
    ASSERT_TRUE(waitFor([] { return !game()->guiding(); }, 10));
    EXPECT_TRUE(heard(sounds(), "vo_ff_okkiisfixing"));
    EXPECT_FALSE(game()->preview()->hasCamera());

    // Left alone: the tap-on-Okki hint after 7 s, Okki wants to play 10 s later.
    run("wait 7.5");
    EXPECT_TRUE(heard(sounds(), "vo_tap_on_okki"));
    run("wait 13");
    EXPECT_TRUE(heard(sounds(), "vo_ff_okkiwantstoplay"));
    // Help shows the way again and leaves the hints off until the state changes.
    tapNode(*game()->commonLayout().help());
    ASSERT_TRUE(waitFor([] { return !game()->guiding(); }, 15));
    EXPECT_TRUE(heard(sounds(), "vo_ff_moveyourtablet"));
    EXPECT_FALSE(game()->hinting());

    // A series without a camera: the friendly picture in every strip.
    sounds();
    tapOkki();
    ASSERT_TRUE(reaches(State::TakePhotos, 5));
    EXPECT_FALSE(heard(sounds(), "vo_ff_makethefaces")) << "only the first two taps of a run";
    playSeries();
    ASSERT_EQ(game()->strips().size(), 4U);
    ASSERT_TRUE(waitFor([] { return !game()->guiding(); }, 20));
    EXPECT_TRUE(heard(sounds(), "vo_ff_ortapokki"));
    shot("fastphotos_nocamera");
    // Show-photos hints: 7 s, then 10 s.
    run("wait 7.5");
    EXPECT_TRUE(heard(sounds(), "vo_ff_ortapokki"));
    run("wait 14");
    EXPECT_TRUE(heard(sounds(), "vo_ff_taponthepictures"));
}

}  // namespace
