/*
 * Plays the characters' movies in a bare scene on the simulated device and compares the frames
 * drawn with the section tables. Launching MovieProgram makes MovieStage the current scene, and
 * start() then calls load, whose callbacks record success in allIn or the reason in failure on
 * that stage. The tests wait on those two fields, play sections and sample frame() while simulated
 * time runs. start() has to come before the first use of stage(), which casts whatever scene is
 * current.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "units/shared/game/Delays.h"
#include "units/support/DriveStage.h"
#include "units/unit4/KidoraScene.h"
#include "units/unit4/feelingsgame/CharacterMovies.h"
#include "velbric/core/Game.h"
#include "velbric/core/GameLauncher.h"

namespace {

using units::unit4::feelingsgame::CharacterMovies;
using units::unit4::feelingsgame::VideoClass;

/// A bare unit 4 scene that loads the movies and steps them on its delays, as the game does.
class MovieStage : public units::unit4::KidoraScene {
    VELBRIC_NODE(MovieStage, "feelings_testing::MovieStage")
public:
    MovieStage() : units::unit4::KidoraScene(nullptr) {}
    // Movies step on these delays, so their frames move only as far as the scene's updates carry
    // the delays forward.
    void update(double seconds) override { delays.advance(seconds); }
    // Declared before movies, whose constructor takes a reference to it; members are destroyed in
    // reverse order, so the delays outlive the movies that use them.
    units::shared::game::Delays delays{*this};
    CharacterMovies movies{*this, delays};
    bool allIn = false;
    std::string failure;

protected:
    void onDispose() override
    {
        // The movies are cleared while the scene and its delays are still whole, before the base
        // class disposes of the scene.
        movies.clear();
        units::unit4::KidoraScene::onDispose();
    }
};

class MovieProgram : public velbric::core::Game {
public:
    void init(render::Texture* /*splash*/) override { setScene(base::make<MovieStage>()); }
};

class Movies : public units_testing::DriveStage {
protected:
    void SetUp() override
    {
        DriveStage::SetUp();
        ASSERT_TRUE(link(4));
    }
    void start()
    {
        startProgram({}, velbric::core::gameClass<MovieProgram>());
        // The short wait lets the new program set its scene; without it stage() could throw on the
        // cast.
        run("wait 0.1");
        stage().movies.load([] { stage().allIn = true; }, [](const std::string& why) { stage().failure = why; });
    }
    static MovieStage& stage() { return dynamic_cast<MovieStage&>(*current()); }
    /// The frames shown one after another for `seconds`, each once, looked at every frame step.
    std::vector<int> framesFor(const VideoClass& video, double seconds)
    {
        // Starting with the frame already on show keeps the list non-empty, so back() is valid
        // from the first comparison.
        std::vector<int> shown{video.frame()};
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            run("wait 0.0166");
            // Compared with the previous entry alone, so a resting frame is listed once while a
            // loop's frames appear again on each pass.
            if (video.frame() != shown.back()) {
                shown.push_back(video.frame());
            }
        }
        return shown;
    }
};

TEST_F(Movies, TheSevenMoviesComeInWithTheirFramesAndStepBySectionAsTheTablesSay)
{
    start();
    ASSERT_TRUE(waitFor([] { return stage().allIn; }, 10)) << stage().failure;
    int frames = 0;
    for (auto id : CharacterMovies::kIds) {
        frames += stage().movies.getVideoCharacter(id).frames();
    }
    EXPECT_EQ(frames, 3485);
    // An unknown id gets rufa's movie, the very same object and not a copy.
    EXPECT_EQ(&stage().movies.getVideoCharacter("nobody"), &stage().movies.getVideoCharacter("rufa"));

    auto& movies = stage().movies;
    auto& rufa = movies.getVideoCharacter("rufa");
    movies.playSection("sad_to_cycle", rufa);  // 241-245 flows into the loop 167-240.
    auto shown = framesFor(rufa, 8.5);
    ASSERT_GE(shown.size(), 80U);
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 5), (std::vector<int>{241, 242, 243, 244, 167}));
    // Entries 0-3 are 241-244 and entry 4 is 167, so entry 76 is 167 + 72 = 239, the last one
    // drawn before the loop starts over.
    EXPECT_EQ(shown[76], 239);
    EXPECT_EQ(shown[77], 167) << "the loop goes on; 245 and 240 are never drawn";

    auto& mippo = movies.getVideoCharacter("mippo");
    movies.playSection("answer_wrong", mippo);
    shown = framesFor(mippo, 3.2);
    EXPECT_EQ(shown.front(), 31);
    // The section starts at 31, so entry 23 is 31 + 23 = 54, and the idle loop follows from entry
    // 24.
    EXPECT_EQ(shown[23], 54);
    EXPECT_EQ(std::vector<int>(shown.begin() + 24, shown.begin() + 29), (std::vector<int>{1, 2, 3, 4, 1}))
        << "a wrong answer goes back to the idle loop";

    auto& bb = movies.getVideoCharacter("bb");
    movies.playSection("answer_right1", bb);
    shown = framesFor(bb, 3.5);
    EXPECT_EQ(shown.front(), 6);
    EXPECT_EQ(shown.back(), 30) << "a right answer rests on its last frame";
    // Frames 6 to 30 make 25 entries; the rest on 30 adds none, because framesFor drops repeats.
    EXPECT_EQ(shown.size(), 25U);

    auto& drakko = movies.getVideoCharacter("drakko");
    // With -1 the section repeats without an end, so 423 comes back after 426.
    movies.playSection("payoff_with_present", drakko, nullptr, -1);
    shown = framesFor(drakko, 0.95);
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 6), (std::vector<int>{423, 424, 425, 426, 423, 424}))
        << "a loop's last frame gives way to its first in the same step";

    auto& okki = movies.getVideoCharacter("okki");
    movies.playSection("answer_wrong", okki, nullptr, 2);  // 102-120, then 102-121, and rests.
    shown = framesFor(okki, 4.5);
    // The first pass gives 19 frames because its last one yields to 102, and the second gives all
    // 20: 39 together.
    EXPECT_EQ(shown.size(), 39U);
    EXPECT_EQ(shown.back(), 121);
}

TEST_F(Movies, AMovieOutlivesItsNodeAndHoldsItsFrameWhenTheDelaysStop)
{
    start();
    ASSERT_TRUE(waitFor([] { return stage().allIn; }, 10)) << stage().failure;
    auto& movies = stage().movies;
    auto& okki = movies.getVideoCharacter("okki");
    auto group = base::make<velbric::core::NodeGroup>();
    stage().addNode(group);
    movies.playSection("happy_to_cycle", okki, group.get());
    run("wait 0.35");
    group->removeFromParent(true);  // The node that drew it goes.
    run("wait 0.4");
    EXPECT_GE(okki.frame(), 312) << "the movie went on into happy_cycle (312-347)";
    EXPECT_LE(okki.frame(), 347);
    movies.playSection("happy_to_cycle", okki, nullptr);
    run("wait 0.25");
    stage().delays.cancelAll();  // The game stops every timed step.
    const int held = okki.frame();
    run("wait 1");
    EXPECT_EQ(okki.frame(), held);
    // The bounds allow 349 to 353, which lies above happy_cycle's 312-347, so the movie was
    // stopped inside the transition and had not reached the loop.
    EXPECT_GT(held, 348);
    EXPECT_LT(held, 354);
}

TEST_F(Movies, AMissingOrDamagedMovieIsReportedAndTheGameNeverStarts)
{
    // A movie that is missing, and then one whose frames do not match its table: okki's movie
    // under bommi's name.
    std::filesystem::remove(storage / "unit4");
    // The entry that SetUp linked is removed first, and the installed unit takes its place for the
    // deleting and renaming below.
    install(4);
    const auto videos = storage / "unit4" / "data" / "feelingsgame" / "videos";
    std::filesystem::remove_all(videos / "bommi");
    start();
    // A fixed wait, since the point is that allIn stays false; waiting for a condition could not
    // show that.
    run("wait 2");
    EXPECT_FALSE(stage().allIn);
    EXPECT_NE(stage().failure.find("bommi"), std::string::npos) << stage().failure;

    std::filesystem::create_directories(videos / "bommi");
    for (const auto& f : std::filesystem::directory_iterator(videos / "okki")) {
        std::filesystem::copy_file(f.path(), videos / "bommi" / f.path().filename());
    }
    // The data file takes bommi's name so that the load gets past the missing-file case and fails
    // on the frames instead.
    std::filesystem::rename(videos / "bommi" / "okki.dat", videos / "bommi" / "bommi.dat");
    // Emptied so that the next check cannot pass on the message left by the first load.
    stage().failure.clear();
    stage().movies.load([] { stage().allIn = true; }, [](const std::string& why) { stage().failure = why; });
    run("wait 3");
    EXPECT_FALSE(stage().allIn);
    EXPECT_NE(stage().failure.find("frames"), std::string::npos) << stage().failure;
}

}  // namespace
