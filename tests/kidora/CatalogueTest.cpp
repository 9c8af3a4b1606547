#include <httplib.h>
#include <zip.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kidora/menu/CatalogueHost.h"
#include "kidora/menu/DownloadManager.h"
#include "kidora/menu/Menu.h"
#include "kidora/menu/Screen1.h"
#include "kidora/menu/ScreenParental.h"
#include "kidora/menu/UnitInstaller.h"
#include "platform/Runtime.h"
#include "platform/headless/HeadlessDevice.h"
#include "render/Bitmap.h"
#include "support/Testing.h"
#include "velbric/core/Game.h"
#include "velbric/core/GameLauncher.h"
#include "velbric/tools/Alerts.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/Label.h"

namespace {

namespace fs = std::filesystem;
using kidora::menu::Menu;
using kidora::menu::Screen1;
using kidora::menu::UnitInstaller;
using kidora::menu::UnitState;
using platform::headless::HeadlessDevice;

/// What a unit's menu stands for here: a scene that says which unit it is.
class UnitMenuStandIn : public velbric::core::Scene {
    VELBRIC_NODE(UnitMenuStandIn, "tests.catalogue::UnitMenuStandIn")
public:
    UnitMenuStandIn() = default;
    static inline int opened = -1;
};

/// The application object as the catalogue sees it: the run's installer and the unit rows.
class CatalogueGame : public velbric::core::Game, public kidora::menu::CatalogueHost {
public:
    static inline UnitInstaller::Options options;
    CatalogueGame() : _installer(base::make<UnitInstaller>(options)) {}
    UnitInstaller& installer() override { return *_installer; }
    [[nodiscard]] std::span<const kidora::UnitShell> units() const override { return kRows; }
    void init(render::Texture* /*splash*/) override { setScene(base::make<Menu>(false)); }

protected:
    void onDispose() override
    {
        _installer->dispose();
        Game::onDispose();
    }

private:
    static base::Ref<velbric::core::Scene> unit3(bool intro)
    {
        UnitMenuStandIn::opened = intro ? 3 : -3;
        return base::make<UnitMenuStandIn>();
    }
    static constexpr kidora::UnitShell kRows[] = {{.number = 3, .menu = &unit3}};
    base::Ref<UnitInstaller> _installer;
};

/// A zip archive that installs as unit `n`.
std::string unitArchive(const fs::path& where, int n, std::size_t padding = 0)
{
    int error = 0;
    zip_t* z = zip_open(where.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    const std::string root = "unit" + std::to_string(n) + "/";
    static const std::string menu = "a menu";
    static std::string filler;
    filler.assign(padding, 'x');
    zip_dir_add(z, (root + "data").c_str(), ZIP_FL_ENC_UTF_8);
    zip_file_add(z, (root + "data/menu.dat").c_str(), zip_source_buffer(z, menu.data(), menu.size(), 0),
                 ZIP_FL_ENC_UTF_8);
    if (padding > 0) {
        zip_source_t* source = zip_source_buffer(z, filler.data(), filler.size(), 0);
        const zip_int64_t index = zip_file_add(z, (root + "data/video.mp4").c_str(), source, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    zip_close(z);
    std::ifstream in(where, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A real HTTP server on loopback that serves unit archives and remembers what was asked.
class Server {
public:
    explicit Server(std::string body, std::size_t chunk = 64 * 1024) : _body(std::move(body)), _chunk(chunk)
    {
        _server.Get(R"(/data/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(_mutex);
                _asked.push_back(req.path);
            }
            if (req.path != "/data/unit3.zip") {
                res.status = 404;
                return;
            }
            res.set_content_provider(_body.size(), "application/zip",
                                     [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         const std::size_t n = std::min(_chunk, _body.size() - offset);
                                         sink.write(_body.data() + offset, n);
                                         std::this_thread::sleep_for(std::chrono::milliseconds(2));
                                         return true;
                                     });
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~Server()
    {
        _server.stop();
        _thread.join();
    }
    [[nodiscard]] std::string address() const { return "http://127.0.0.1:" + std::to_string(_port); }
    [[nodiscard]] std::vector<std::string> asked()
    {
        std::lock_guard lock(_mutex);
        return _asked;
    }

private:
    std::string _body;
    std::size_t _chunk;
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::vector<std::string> _asked;
};

/// The catalogue on the simulated device, played by touches.
class CatalogueTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        _root = fs::temp_directory_path() / ("kidora-catalogue-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_root);
        fs::create_directories(storage());
        std::ofstream(storage() / "unit3.storymaker") << "a story";
        velbric::tools::Alerts::setShow([this](const velbric::tools::Alerts::Alert& alert,
                                              velbric::tools::Alerts::Answer answer) {
            _alerts.push_back(alert);
            _answers.push_back(std::move(answer));
        });
        UnitMenuStandIn::opened = -1;
    }
    void TearDown() override
    {
        _answers.clear();
        _launcher = nullptr;
        _runtime.reset();
        _device.reset();
        velbric::tools::Alerts::setShow(nullptr);
        fs::remove_all(_root);
        EngineTest::TearDown();
    }

    [[nodiscard]] fs::path storage() const { return _root / "storage"; }

    void start(const std::string& server, int width = 1024, int height = 768, const std::string& language = "en")
    {
        CatalogueGame::options = {.storageFolder = storage().string(), .contentServer = server};
        _device = std::make_unique<HeadlessDevice>(HeadlessDevice::Options{
            .width = width, .height = height, .language = language, .storageFolder = storage().string()});
        _runtime = std::make_unique<platform::Runtime>(*_device);
        _launcher = base::make<velbric::core::GameLauncher>(*_runtime, 1024, 768, std::nullopt,
                                                             velbric::core::gameClass<CatalogueGame>(),
                                                             std::vector<std::string>{"en"});
        wait(2.0);
        ASSERT_NE(menu(), nullptr);
    }

    [[nodiscard]] velbric::core::Game* game() const
    {
        return _launcher ? dynamic_cast<velbric::core::Game*>(_launcher->game()) : nullptr;
    }
    [[nodiscard]] Menu* menu() const
    {
        return game() != nullptr ? dynamic_cast<Menu*>(game()->scene()) : nullptr;
    }
    [[nodiscard]] Screen1& page() const { return *menu()->screen1(); }
    [[nodiscard]] UnitInstaller& installer() const { return dynamic_cast<CatalogueGame&>(*game()).installer(); }

    void wait(double seconds) { _device->wait(*_runtime, seconds); }

    /// Steps the device until `done`, giving the workers real time; false after 20 s.
    bool stepUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            _device->step(*_runtime);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    /// A finger down and up at a point of the catalogue, in design units.
    void tapAt(float x, float y)
    {
        const auto s = static_cast<float>(game()->viewport().scale());
        _device->post(platform::TouchEvent{.id = 1, .phase = platform::TouchPhase::Began, .x = x * s, .y = y * s});
        wait(0.05);
        _device->post(platform::TouchEvent{.id = 1, .phase = platform::TouchPhase::Ended, .x = x * s, .y = y * s});
        wait(0.05);
    }
    /// A tap on the middle of a node.
    void tap(velbric::core::Node& node)
    {
        const velbric::display::Rectangle b = node.getBounds(menu());
        tapAt(b.x + b.width / 2, b.y + b.height / 2);
    }
    void drag(float x1, float y1, float x2, float y2)
    {
        const auto s = static_cast<float>(game()->viewport().scale());
        _device->post(platform::TouchEvent{.id = 1, .phase = platform::TouchPhase::Began, .x = x1 * s, .y = y1 * s});
        wait(0.05);
        for (int k = 1; k <= 10; ++k) {
            const float t = static_cast<float>(k) / 10;
            _device->post(platform::TouchEvent{
                .id = 1, .phase = platform::TouchPhase::Moved, .x = (x1 + (x2 - x1) * t) * s, .y = (y1 + (y2 - y1) * t) * s});
            wait(0.02);
        }
        _device->post(platform::TouchEvent{.id = 1, .phase = platform::TouchPhase::Ended, .x = x2 * s, .y = y2 * s});
        wait(0.05);
    }

    /// Keeps the screen as a picture when KIDORA_SHOTS names a folder.
    void shot(const std::string& name)
    {
        const char* folder = std::getenv("KIDORA_SHOTS");
        if (folder == nullptr) {
            return;
        }
        game()->drawNow();
        platform::Pixels pixels = _device->display().readPixels();
        render::Bitmap(pixels.width, pixels.height, std::move(pixels.rgba))
            .savePng((fs::path(folder) / (name + ".png")).string());
    }

    [[nodiscard]] Menu::Main& main() const { return *menu()->main(); }
    [[nodiscard]] auto& card() const { return *page().screen().general_description(); }

    fs::path _root;
    std::unique_ptr<HeadlessDevice> _device;
    std::unique_ptr<platform::Runtime> _runtime;
    base::Ref<velbric::core::GameLauncher> _launcher;
    std::vector<velbric::tools::Alerts::Alert> _alerts;
    std::vector<velbric::tools::Alerts::Answer> _answers;
};

TEST_F(CatalogueTest, DownloadPlayAndUninstallAgainstARealServer)
{
    Server server(unitArchive(_root / "unit3.zip", 3, 3 * 1024 * 1024));
    start(server.address());
    shot("catalogue");
    EXPECT_FLOAT_EQ(main().alpha(), 1) << "the catalogue has faded in";
    EXPECT_FLOAT_EQ(page().icon(3).image()->alpha(), Screen1::DISABLED_ALPHA);

    tap(*page().icon(3).image());
    EXPECT_EQ(page().selection(), 3);
    EXPECT_GT(page().screen().flip_container()->nodeCount(), 0) << "the card turns";
    wait(1.7);
    shot("card_unit3");
    ASSERT_TRUE(card().download()->touchable());
    EXPECT_FLOAT_EQ(card().download()->alpha(), 1);
    EXPECT_FALSE(card().play()->touchable());

    tap(*card().download()->donwload());
    std::vector<float> bar;
    ASSERT_TRUE(stepUntil([&] {
        bar.push_back(card().downloading()->container()->bar()->x());
        return installer().state(3) == UnitState::Installed;
    }));
    EXPECT_EQ(server.asked().back(), "/data/unit3.zip");
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end())) << "the bar only grows";
    EXPECT_GT(std::set<float>(bar.begin(), bar.end()).size(), 3U) << "progress runs";
    EXPECT_GE(bar.back(), 2.9F) << "to full";
    wait(0.5);
    shot("card_installed");
    EXPECT_TRUE(fs::is_directory(storage() / "unit3"));
    EXPECT_FALSE(fs::exists(storage() / "unit3.zip"));
    EXPECT_TRUE(card().play()->touchable());
    EXPECT_FLOAT_EQ(card().play()->alpha(), 1);
    EXPECT_FLOAT_EQ(page().icon(3).tick()->alpha(), 1);
    EXPECT_EQ(page().downloadManager().statusLine(), "Installation complete!");

    // A wrong answer at the gate keeps the unit.
    tap(*card().uninstall()->uninstall_button());
    wait(0.4);
    shot("gate");
    kidora::menu::ScreenParental& gate = *menu()->screenParental();
    ASSERT_TRUE(gate.open());
    const int wrong = gate.parentalIndex() % 5 + 1;
    auto& panel = *main().parental();
    velbric::ui::Button* buttons[] = {panel.button1().get(), panel.button2().get(), panel.button3().get(),
                                      panel.button4().get(), panel.button5().get()};
    tap(*buttons[wrong - 1]);
    wait(0.3);
    EXPECT_EQ(panel.result()->text(), std::to_string(gate.shown().at(static_cast<std::size_t>(wrong - 1))));
    wait(1.5);
    EXPECT_FALSE(gate.open());
    EXPECT_TRUE(fs::is_directory(storage() / "unit3"));
    EXPECT_TRUE(card().play()->touchable());

    // The right one removes it and nothing beside it.
    tap(*card().uninstall()->uninstall_button());
    wait(0.4);
    tap(*buttons[gate.parentalIndex() - 1]);
    wait(1.8);
    EXPECT_FALSE(fs::exists(storage() / "unit3"));
    EXPECT_TRUE(fs::exists(storage() / "unit3.storymaker"));
    EXPECT_TRUE(card().download()->touchable());
    EXPECT_FLOAT_EQ(page().icon(3).tick()->alpha(), 0);
}

}  // namespace
