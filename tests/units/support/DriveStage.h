#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "app/drive/Driver.h"
#include "base/Log.h"
#include "kidora/Kidora.h"
#include "kidora/KidoraScene.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"
#include "velbric/core/Game.h"
#include "velbric/core/GameLauncher.h"
#include "velbric/core/Node.h"
#include "velbric/core/Scene.h"

namespace units_testing {

/// What this process holds open, by the paths of /proc/self/fd, sorted: pipes, sockets and
/// devices by their kind and number, files by their path.
inline std::vector<std::string> openFileNames()
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc/self/fd", error), end; !error && it != end;
         it.increment(error)) {
        std::error_code gone;  // the listing's own, closed by now
        const auto target = std::filesystem::read_symlink(it->path(), gone);
        if (!gone) {
            names.push_back(target.string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

/// Whether one of the files open lies in the simulated device's temporary folder: a download or a
/// write still under way (a catalogue's `units.json` fetched on a worker), not a file kept.
inline bool temporaryFileOpen()
{
    const auto names = openFileNames();
    return std::ranges::any_of(names,
                               [](const std::string& name) { return name.find("/kidora-tmp-") != std::string::npos; });
}

/// The driver's `stats` once the live objects and open files hold still. The platform's workers
/// (a decoder, a stream, a download) close their files on their own threads in real time, which a
/// busy machine may delay past the simulated wait: a file still closing is not one that was kept.
inline nlohmann::ordered_json settledStats(app::drive::Driver& driver)
{
    using namespace std::chrono_literals;
    nlohmann::ordered_json stats = driver.command("stats");
    int still = 0;  // readings in a row that agree with the one before
    for (int tries = 0; tries < 200 && (still < 3 || temporaryFileOpen()); ++tries) {
        std::this_thread::sleep_for(50ms);
        driver.command("wait 0.05");  // what the workers finished is delivered between steps
        nlohmann::ordered_json again = driver.command("stats");
        const bool same = again["open_files"] == stats["open_files"] && again["objects"] == stats["objects"];
        still = same ? still + 1 : 0;
        stats = std::move(again);
    }
    stats["open_file_names"] = openFileNames();
    return stats;
}

/// Whether the figures of `stats` (live objects, texture bytes, open files) are those of `before`,
/// as a visit that left what it took must leave them; a failure names each that differs, and the
/// files open at both readings.
inline testing::AssertionResult sameFigures(const nlohmann::ordered_json& before, const nlohmann::ordered_json& stats)
{
    const auto read = [](const nlohmann::ordered_json& from, const char* key) {
        return from.contains(key) ? from.at(key) : nlohmann::ordered_json();
    };
    std::string differ;
    for (const char* figure : {"objects", "texture_bytes", "open_files"}) {
        if (read(stats, figure) != read(before, figure)) {
            differ += std::string(figure) + " " + read(stats, figure).dump() + " where it was " +
                      read(before, figure).dump() + "\n";
        }
    }
    if (differ.empty()) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << differ << "open before: " << read(before, "open_file_names").dump()
                                       << "\nopen now: " << read(stats, "open_file_names").dump();
}

/// The real program on the simulated device, played through the driver as kidora-drive plays it,
/// over a fresh private storage of the test's own that outlives a restart of the program. An
/// activity's test derives from it, installs the built units it needs and starts the program.
/// `KIDORA_SHOTS=<folder>` keeps the screens a test takes.
class DriveStage : public testing_support::EngineTest {
public:
    void TearDown() override
    {
        stopProgram();
        // The driver hears caught errors in place of the test: a play that met one fails here,
        // whoever heard it.
        if (!_caughtErrorsExpected) {
            EXPECT_TRUE(playFreeOfCaughtErrors());
        }
        EngineTest::TearDown();
    }
    /// Whether no error was caught since the test began (a picture drawn before it was loaded is
    /// one); standard error names each.
    [[nodiscard]] static testing::AssertionResult playFreeOfCaughtErrors()
    {
        if (const std::int64_t caught = base::log::errorCount(); caught > 0) {
            return testing::AssertionFailure() << caught << " errors were caught during the play";
        }
        return testing::AssertionSuccess();
    }
    /// For a test that brings about caught errors (a lost file) and checks them itself.
    void expectCaughtErrors() { _caughtErrorsExpected = true; }

    /// Where unit `unit`'s content is built.
    [[nodiscard]] static std::filesystem::path built(int unit)
    {
        return std::filesystem::path(KIDORA_CONTENT_DIR) / ("unit" + std::to_string(unit));
    }
    /// Copies unit `unit`'s built content into the storage.
    void install(int unit) const
    {
        std::filesystem::copy(built(unit), storage / built(unit).filename(), std::filesystem::copy_options::recursive);
    }
    /// Links unit `unit`'s built content into the storage as one folder, read where it was built;
    /// a failure that says why when the unit is not built or its place in the storage is taken.
    [[nodiscard]] testing::AssertionResult link(int unit) const
    {
        const std::filesystem::path from = built(unit);
        if (!std::filesystem::is_directory(from)) {
            return testing::AssertionFailure() << "unit " << unit << " is not built: no folder " << from;
        }
        std::error_code error;
        std::filesystem::create_directory_symlink(from, storage / from.filename(), error);
        if (error) {
            return testing::AssertionFailure()
                   << "unit " << unit << " cannot be linked into the storage: " << error.message();
        }
        return testing::AssertionSuccess();
    }
    /// Links unit `unit`'s built content into the storage file by file, in place of what stands
    /// there, but for the files whose names hold `lost`: a unit that lost them.
    void linkWithout(int unit, std::string_view lost) const
    {
        namespace fs = std::filesystem;
        const fs::path from = built(unit);
        const fs::path into = storage / from.filename();
        fs::remove_all(into);
        for (const auto& entry : fs::recursive_directory_iterator(from)) {
            const fs::path to = into / fs::relative(entry.path(), from);
            if (entry.is_directory()) {
                fs::create_directories(to);
            } else if (entry.path().filename().string().find(lost) == std::string::npos) {
                fs::create_symlink(entry.path(), to);
            }
        }
    }
    /// Puts in place of `file`, a link into the built content, a copy of the file it links to cut
    /// to a third of its length: a page damaged in the storage. Returns the built file, for
    /// `linkWhole`.
    static std::filesystem::path cutShort(const std::filesystem::path& file)
    {
        namespace fs = std::filesystem;
        const fs::path built = fs::read_symlink(file);
        fs::remove(file);
        fs::copy_file(built, file);
        fs::resize_file(file, fs::file_size(built) / 3);
        return built;
    }
    /// Links `file` to its built file `built` again, whole, in place of what stands there.
    static void linkWhole(const std::filesystem::path& file, const std::filesystem::path& built)
    {
        std::filesystem::remove(file);
        std::filesystem::create_symlink(built, file);
    }
    /// Starts the program on the storage, with the device of `options` and, when given, a game of
    /// its own in place of the application's.
    void startProgram(app::drive::DriveOptions options = {},
                      std::optional<velbric::core::GameClass> game = std::nullopt)
    {
        stopProgram();
        options.storage = storage.path().string();
        driver = std::make_unique<app::drive::Driver>(options, std::move(game));
    }
    /// Ends the program, if it runs. An error the program catches fails the test as it is caught
    /// (EngineTest), unless the test takes the errors over.
    void stopProgram() { driver.reset(); }

    /// Runs one command of the driver; the test fails if the command does.
    nlohmann::ordered_json run(const std::string& line)
    {
        auto answer = driver->command(line);
        EXPECT_EQ(answer["ok"], true) << line << ": " << answer.dump();
        return answer;
    }
    /// The ids of the sounds and lines started since the last look at the driver's log, in order,
    /// with the times they began in `times` when it is given.
    std::vector<std::string> heard(std::vector<double>* times = nullptr)
    {
        std::vector<std::string> out;
        const auto log = run("log");
        for (const auto& event : log["events"]) {
            if (event["kind"] == "audio") {
                out.push_back(event["id"].get<std::string>());
                if (times != nullptr) {
                    times->push_back(event["time"].get<double>());
                }
            }
        }
        return out;
    }
    /// Runs the program until `id` has begun `count` times since the last look at the log, for at
    /// most `seconds`; the times it began, fewer than `count` when it did not.
    std::vector<double> timesOf(std::string_view id, std::size_t count, double seconds)
    {
        std::vector<double> at;
        waitFor(
            [&] {
                std::vector<double> times;
                const auto ids = heard(&times);
                for (std::size_t i = 0; i < ids.size(); ++i) {
                    if (ids[i] == id) {
                        at.push_back(times[i]);
                    }
                }
                return at.size() >= count;
            },
            seconds);
        return at;
    }
    static bool has(const std::vector<std::string>& ids, std::string_view id)
    {
        return std::ranges::find(ids, id) != ids.end();
    }
    /// Runs the program a tenth of a second at a time until `done` holds, for at most `seconds`;
    /// false when it never did.
    bool waitFor(const std::function<bool()>& done, double seconds = 20)
    {
        for (double t = 0; t < seconds; t += 0.1) {
            if (done()) {
                return true;
            }
            run("wait 0.1");
        }
        return done();
    }
    /// The simulated device's time, in seconds.
    [[nodiscard]] double now() { return run("wait 0")["time"].get<double>(); }
    /// Runs the program until the simulated device's time is `time`; not at all when it is past.
    void waitUntil(double time) { run("wait " + std::to_string(std::max(0.0, time - now()))); }
    /// Taps the menu's button `tag` each time the screen takes touches, the button lit, until
    /// `shown` holds (a button may speak its line before it opens, or take a second tap), for at
    /// most `seconds`; a failure that names the scene left on screen when it never did.
    [[nodiscard]] testing::AssertionResult openFromMenu(std::string_view tag, const std::function<bool()>& shown,
                                                        double seconds = 40)
    {
        const bool opened = waitFor(
            [&] {
                if (shown()) {
                    return true;
                }
                auto* scene = current();
                if (auto button = scene != nullptr ? scene->getNodeByTag(tag) : nullptr; button && scene->touchable()) {
                    EXPECT_EQ(button->alpha(), 1) << "the menu's " << tag << " button lights";
                    tapNode(*button);
                }
                return false;
            },
            seconds);
        if (opened) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure()
               << "the button " << tag << " opened nothing in " << seconds
               << " s: " << (current() != nullptr ? current()->className() : "no scene") << " is on screen";
    }
    /// As above, until the current scene is an `S`.
    template <class S>
    [[nodiscard]] testing::AssertionResult openFromMenu(std::string_view tag, double seconds = 40)
    {
        return openFromMenu(
            tag, [] { return dynamic_cast<S*>(current()) != nullptr; }, seconds);
    }
    /// Whether the current scene takes touches, has faded in, and the program loads nothing more.
    [[nodiscard]] static bool settled()
    {
        const auto* scene = dynamic_cast<const kidora::KidoraScene*>(current());
        const auto* host = kidora::Kidora::instance();
        return scene != nullptr && scene->touchable() && !scene->fading() && (host == nullptr || !host->loading());
    }
    /// The current scene, if the program shows one.
    [[nodiscard]] static velbric::core::Scene* current()
    {
        auto* game = velbric::core::Game::instance();
        return game != nullptr ? game->scene() : nullptr;
    }
    /// Whether the first node tagged `tag` in the current scene is drawn: it and every group above
    /// it are visible.
    [[nodiscard]] static bool drawn(std::string_view tag)
    {
        auto* scene = current();
        auto node = scene != nullptr ? scene->getNodeByTag(tag) : nullptr;
        if (!node) {
            return false;
        }
        for (const velbric::core::Node* n = node.get(); n != nullptr; n = n->parent()) {
            if (!n->visible()) {
                return false;
            }
        }
        return true;
    }
    /// The middle of `node` on the stage.
    [[nodiscard]] static std::pair<float, float> centre(const velbric::core::Node& node)
    {
        const auto bounds = node.getBounds(current());
        return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    }
    /// A tap at (x, y) on the stage.
    void tapAt(double x, double y) { run("tap " + std::to_string(x) + " " + std::to_string(y)); }
    /// A tap in the middle of `node`.
    void tapNode(const velbric::core::Node& node)
    {
        const auto [x, y] = centre(node);
        tapAt(x, y);
    }
    /// A finger put down at (x1, y1), moved to (x2, y2) in `steps` equal steps `pause` seconds
    /// apart, and lifted.
    void stroke(float x1, float y1, float x2, float y2, int steps, double pause)
    {
        run("down 1 " + std::to_string(x1) + " " + std::to_string(y1));
        for (int step = 1; step <= steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            run("move 1 " + std::to_string(x1 + (x2 - x1) * t) + " " + std::to_string(y1 + (y2 - y1) * t));
            run("wait " + std::to_string(pause));
        }
        run("up 1");
    }
    /// Keeps the screen as `name`.png in KIDORA_SHOTS, when that is set.
    void shot(const std::string& name)
    {
        if (const char* dir = std::getenv("KIDORA_SHOTS")) {
            std::filesystem::create_directories(dir);
            run("shot " + (std::filesystem::path(dir) / (name + ".png")).string());
        }
    }

    testing_support::ScratchFolder storage{"drive"};
    std::unique_ptr<app::drive::Driver> driver;

private:
    bool _caughtErrorsExpected = false;
};

}  // namespace units_testing
