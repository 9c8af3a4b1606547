/*
 * Checks how an animation written as a movie turns into frames. Small helpers put together YAML
 * scenes as text, the fixture writes them to its data folder, and the parser or the compiler reads
 * them back. The first test parses a movie beside a scene with the same frames written by hand,
 * compares the two frame by frame, then looks for the section table in the generated header. The
 * second compiles faulty scenes and looks for the expected words in the error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ContentFixture.h"
#include "SceneParser.h"

namespace content_test {
namespace {

// The braces make two looks out of one line, and $1 stands for the word chosen: happy_rest gets
// the face happy, sad_rest the face sad.
const char* kLooks = R"(animations:
  .sections:
    "{happy,sad}_rest": {motion: idle, face: $1, poses: 2, loop: true, holds: things/cup.svg}
    wave_in: {motion: wave, face: kind, poses: 2, from: idle}
    hello: {motion: jump, face: excited, poses: 4}
)";

/// The movie `hi` of mippo in the looks above, with `sections`.
std::string movie(const std::string& sections)
{
    return "scene: tests.movie::MovieData\ninclude: [_looks.yaml]\nanimations:\n  hi:\n    size: [60, 80]\n"
           "    movie: {cast: mippo, height: 40, at: [0, 10], box: [60, 70]}\n    sections: " +
           sections + "\n";
}

std::string frame(const char* motion, const char* face, const char* time, bool cup = false)
{
    // Cast, height, place and box must stay the same as in movie(), because the test compares the
    // parsed layers field by field.
    return std::string("{cast: mippo, motion: ") + motion + ", face: " + face + (cup ? ", holds: things/cup.svg" : "") +
           ", time: " + time + ", height: 40, at: [0, 10], box: [60, 70]}";
}

TEST_F(ContentTest, AMovieDrawsItsSectionsAsTheFramesWrittenOutAndGivesTheBindingsItsSections)
{
    write("movie/_looks.yaml", kLooks);
    // Sections of 3, 3 and 5 frames make 11. For wave_in, two poses over three frames give 0, 0,
    // 1: the first pose is idle with the look's own face, kind, and the second is the wave at 0.6.
    write("movie/movie.yaml", movie("{happy_rest: 3, wave_in: 3, hello: 5}"));
    // A loop shows each pose for two frames; `from` sets out standing still; a run spreads its
    // poses over its frames: 0, 0, 1, 2, 3 of 4 in five frames.
    write("hand/hand.yaml",
          "scene: tests.hand::HandData\nanimations:\n  hi:\n    size: [60, 80]\n    frames:\n" +
              std::string("      - ") + frame("idle", "happy", "0", true) + "\n      - " +
              frame("idle", "happy", "0", true) + "\n      - " + frame("idle", "happy", "2.4", true) + "\n      - " +
              frame("idle", "kind", "0") + "\n      - " + frame("idle", "kind", "0") + "\n      - " +
              frame("wave", "kind", "0.6") + "\n      - " + frame("jump", "excited", "0") + "\n      - " +
              frame("jump", "excited", "0") + "\n      - " + frame("jump", "excited", "0.25") + "\n      - " +
              frame("jump", "excited", "0.5") + "\n      - " + frame("jump", "excited", "0.75") + "\n");
    const auto drawn = content::SceneParser::parse(_data, _data / "movie/movie.yaml").animations.at(0);
    const auto written = content::SceneParser::parse(_data, _data / "hand/hand.yaml").animations.at(0);
    // Stops the test on a different count, since the loop below indexes both lists by the movie's
    // length.
    ASSERT_EQ(drawn.frames.size(), written.frames.size());
    for (size_t i = 0; i < drawn.frames.size(); ++i) {
        const auto& a = drawn.frames[i].layers.at(0);
        const auto& b = written.frames[i].layers.at(0);
        EXPECT_EQ(a.cast.dump(), b.cast.dump()) << "frame " << i + 1;
        EXPECT_EQ(a.source, b.source);
        EXPECT_EQ(std::make_tuple(a.x, a.y, a.width, a.height), std::make_tuple(b.x, b.y, b.width, b.height));
    }

    compile(true);
    std::ifstream in(_generated / "tests/movie/MovieData.h");
    const std::string h((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Frames count from 1 and both ends belong to the section: 1 to 3, then 3 more to 6, then 5
    // more to 11. The text searched for runs from the opening brace to the closing one, so an
    // extra, missing or reordered row fails as well.
    EXPECT_NE(h.find("static constexpr MovieSection ANIMATION_HI_SECTIONS[] = {\n"
                     "        {\"happy_rest\", 1, 3},\n"
                     "        {\"wave_in\", 4, 6},\n"
                     "        {\"hello\", 7, 11},\n    };"),
              std::string::npos)
        << h;
}

TEST_F(ContentTest, AMovieSectionsFaultsAreErrorsAtTheirLine)
{
    const struct {
        const char* what;
        // The error need only contain this text; where it begins with a file and a number, the
        // place of the fault is checked too.
        std::string looks, movie, error;
    } cases[] = {
        {"a section with no look", kLooks, movie("{sad_rest: 2,\n      dance: 4}"),
         "movie.yaml:8: no look for the section 'dance'"},
        {"a look's unknown motion", "animations:\n  .sections:\n    rest: {motion: fly, face: happy}\n",
         movie("{rest: 2}"), "_looks.yaml:3: unknown motion 'fly'"},
        {"a look's unknown face", "animations:\n  .sections:\n    rest: {motion: idle, face: glum}\n",
         movie("{rest: 2}"), "_looks.yaml:3: unknown face 'glum'"},
        {"an empty section", kLooks, movie("{hello: 0}"), "expected a section of 1 to 10000 frames"},
        {"a section named twice", kLooks, movie("{hello: 2, hello: 3}"), "hello"},
        {"a movie with frames of its own", kLooks,
         "scene: tests.movie::MovieData\ninclude: [_looks.yaml]\nanimations:\n  hi: {size: 60, movie: {cast: "
         "mippo}, sections: {sad_rest: 2}, frames: [{shape: rect}]}\n",
         "'frames' does not go with 'movie'"},
        {"sections without a movie", kLooks,
         "scene: tests.movie::MovieData\nanimations:\n  hi: {size: 60, shape: rect, sections: {sad_rest: 2}}\n",
         "sections belong to a movie"},
        {"a figure in a motion", kLooks,
         "scene: tests.movie::MovieData\ninclude: [_looks.yaml]\nanimations:\n  hi: {size: 60, movie: {cast: "
         "mippo, motion: wave}, sections: {sad_rest: 2}}\n",
         "unknown key 'motion'"},
    };
    for (const auto& c : cases) {
        // Both files are replaced for each case, so no look or movie of the case before is left to
        // cause or hide an error.
        write("movie/_looks.yaml", c.looks);
        write("movie/movie.yaml", c.movie);
        // The words after the check are put together only when it fails, so a passing case
        // compiles once.
        EXPECT_NE(compileError().find(c.error), std::string::npos) << c.what << ": " << compileError();
    }
}

}  // namespace
}  // namespace content_test
