// The story gallery with the most stories a unit keeps, all heavily drawn: building its 18 live
// thumbnails (each a whole story page at 0.24) and drawing the first frame, on unit 0's real content
// and the simulated device. The gallery must open in under 200 ms of this work. And the frame of
// an editor page on which the child draws, with no stroke before and with 18,000 points drawn:
// the cost of a frame must not grow with what is already drawn.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/drive/Driver.h"
#include "units/shared/storymaker/Drawing.h"
#include "units/shared/storymaker/MyStories.h"
#include "units/shared/storymaker/Story.h"
#include "units/shared/storymaker/StoryFile.h"
#include "units/shared/storymaker/StoryMakerRow.h"
#include "units/shared/storymaker/data/StoryMakerExtendedData.h"
#include "velbric/core/Game.h"

namespace {

namespace fs = std::filesystem;
using namespace units::shared::storymaker;

/// A story a child spent long on: a dozen stickers and 300 strokes of 60 points.
StoryRecord heavyStory(const data::StoryMakerExtendedData& catalogue, int seed)
{
    StoryRecord r;
    const auto& stickers = catalogue.stickers();
    for (int i = 0; i < 12 && !stickers.empty(); ++i) {
        const auto& s = stickers[static_cast<std::size_t>(seed * 7 + i) % stickers.size()];
        r.pieces.push_back({.sticker = s->id(),
                            .x = 80.0f + 70.0f * static_cast<float>(i),
                            .y = 300.0f + 20.0f * static_cast<float>(i % 5),
                            .scaleX = 1});
    }
    for (int k = 0; k < 300; ++k) {
        StrokeRecord stroke{.paint = static_cast<std::uint8_t>((k + seed) % 9), .width = 14};
        for (int p = 0; p < 60; ++p) {
            stroke.points.push_back(
                {static_cast<float>((k * 37 + p * 11) % 1024), static_cast<float>((k * 53 + p * 7) % 768)});
        }
        r.strokes.push_back(std::move(stroke));
    }
    return r;
}

void galleryOpens(benchmark::State& state)
{
    const fs::path storage = fs::temp_directory_path() / ("kidora-bench-gallery-" + std::to_string(::getpid()));
    fs::remove_all(storage);
    fs::create_directories(storage);
    {
        app::drive::Driver driver(app::drive::DriveOptions{.storage = storage.string()});
        auto opened = driver.command("open 0 storymaker");
        driver.command("wait 10");  // The catalogue loads behind the loading screen.
        auto* landing = dynamic_cast<StoryScene*>(velbric::core::Game::instance()->scene());
        if (!opened["ok"].get<bool>() || landing == nullptr || !landing->catalogue()) {
            state.SkipWithError("unit 0's story maker did not open");
            return;
        }
        const StoryMakerRow& row = landing->row();
        const StoryMakerRow::Catalogue catalogue = landing->catalogue();
        for (int k = 1; k <= static_cast<int>(kMaxStories); ++k) {
            StoryFile::write((fs::path(storyFolder(row)) / ("story_" + std::to_string(k))).string(),
                             heavyStory(*catalogue, k));
        }
        const StoryListing listing = listStories(row);
        double worst = 0;
        double total = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            auto gallery = row.myStories(catalogue, listing.stories, listing.nextFile);
            velbric::core::Game::instance()->setScene(gallery);  // Builds the 18 pages on stage.
            driver.command("wait 0.02");                         // Draws the first frames.
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worst = std::max(worst, ms);
            total += ms;
            state.SetIterationTime(ms / 1000);
        }
        state.counters["worst_ms"] = worst;
        state.counters["stories"] = static_cast<double>(listing.stories.size());
        if (total / static_cast<double>(state.iterations()) >= 200) {
            state.SkipWithError("the gallery took 200 ms or more to open");
        }
    }
    fs::remove_all(storage);
}

/// One frame of a page being drawn on: a new segment, then the step that paints and draws it.
void drawingFrame(benchmark::State& state)
{
    const fs::path storage = fs::temp_directory_path() / ("kidora-bench-drawing-" + std::to_string(::getpid()));
    fs::remove_all(storage);
    fs::create_directories(storage);
    {
        app::drive::Driver driver(app::drive::DriveOptions{.storage = storage.string()});
        driver.command("open 0 storymaker");
        driver.command("wait 10");
        auto* landing = dynamic_cast<StoryScene*>(velbric::core::Game::instance()->scene());
        if (landing == nullptr || !landing->catalogue()) {
            state.SkipWithError("unit 0's story maker did not open");
            return;
        }
        StoryRecord record = state.range(0) > 0 ? heavyStory(*landing->catalogue(), 1) : StoryRecord{};
        const std::string file = (fs::path(storyFolder(landing->row())) / "story_1").string();
        StoryFile::write(file, record);
        auto page = base::make<Story>(file, landing->catalogue(), true);
        landing->addNode(page);
        driver.command("wait 0.1");
        float x = 100;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            page->draw({x, 300}, {x + 3, 302}, Paint::Red);
            driver.command("wait 0.0167");
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            x = x > 900 ? 100 : x + 3;
        }
        state.counters["points"] = static_cast<double>(page->drawing().pointCount());
    }
    fs::remove_all(storage);
}

}  // namespace

BENCHMARK(galleryOpens)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(drawingFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK_MAIN();
