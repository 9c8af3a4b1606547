/*
 * Loads the repository's tunes from YAML, builds a looping tune from each entry and renders it.
 * Each track's notes are checked against the loop length before the render; duration, loop join
 * and loudness are checked on the result.
 */
#include <yaml-cpp/yaml.h>

#include "MediaTesting.h"
#include "media/Sound.h"

using namespace content::media;

namespace {

class TuneSourcesTest : public media_testing::MediaTest {};

TEST_F(TuneSourcesTest, EveryTuneOfOursIsExactlyItsLoopAndJoinsWithoutAClick)
{
    YAML::Node tunes = YAML::LoadFile((repoData() / "music" / "tunes.yaml").string())["tunes"];
    ASSERT_GE(tunes.size(), 5u);
    for (const auto& entry : tunes) {
        std::string id = entry.first.as<std::string>();
        const YAML::Node& t = entry.second;
        Tune tune{.id = id, .tempo = t["tempo"].as<double>(), .beats = t["beats"].as<double>(), .loop = true};
        for (const auto& tr : t["tracks"]) {
            Track track{.instrument = tr["instrument"].as<std::string>(),
                        .notes = parseNotes(tr["notes"].as<std::string>()),
                        .volume = tr["volume"] ? tr["volume"].as<double>() : 0.8,
                        .pan = tr["pan"] ? tr["pan"].as<double>() : 0};
            // The latest end is taken over all notes. Rests leave no note, so a track that closes
            // with a rest ends short of its beats and fails here.
            double end = 0;
            for (const Note& n : track.notes) {
                end = std::max(end, n.start + n.length);
            }
            EXPECT_DOUBLE_EQ(end, tune.beats) << id << " " << track.instrument << " fills its loop exactly";
            tune.tracks.push_back(track);
        }
        RenderedFile out = renderTune(tune, options);
        // Beats times 60 over tempo gives seconds: 8 beats at 120 last 4 s.
        EXPECT_NEAR(out.duration, tune.beats * 60 / tune.tempo, 0.001) << id;
        Sound s = readSound(out.file, kRate, 1);
        double largest = 0;
        for (std::size_t i = 1; i < s.samples.size(); ++i) {
            largest = std::max(largest, static_cast<double>(std::abs(s.samples[i] - s.samples[i - 1])));
        }
        EXPECT_LT(std::abs(s.samples.front() - s.samples.back()), largest * 0.5 + 1e-4) << id;
        EXPECT_LT(loudness(s), -23) << id;
        // The lower bound keeps a tune from passing by being nearly silent.
        EXPECT_GT(loudness(s), -32) << id;
    }
}

}  // namespace
