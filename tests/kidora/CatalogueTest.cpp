/*
 * Plays the catalogue by touches on a simulated device, against an HTTP server on loopback that
 * serves real zip archives. A test makes a Server, hands its address to begin(), which starts the
 * application and runs past the splash, then taps nodes and steps frames until the installer
 * reaches a state. The server answers on threads of its own, so shared atomics hold its answers
 * back until the test lets them go. Pictures of the screen are kept only when KIDORA_SHOTS is set.
 */
#include <httplib.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kidora/AlertLayer.h"
#include "kidora/Kidora.h"
#include "kidora/KidoraScene.h"
#include "kidora/menu/DownloadManager.h"
#include "kidora/menu/Menu.h"
#include "kidora/menu/Permissions.h"
#include "kidora/menu/PermissionsAlert.h"
#include "kidora/menu/Screen1.h"
#include "kidora/menu/ScreenParental.h"
#include "kidora/menu/Texts.h"
#include "kidora/menu/UnitInstaller.h"
#include "platform/Runtime.h"
#include "platform/headless/HeadlessDevice.h"
#include "render/Bitmap.h"
#include "render/TextField.h"
#include "support/GameStage.h"
#include "support/PublishedIndex.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"
#include "velbric/core/Game.h"
#include "velbric/tools/Alerts.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/GpuDisplayObjectNode.h"
#include "velbric/ui/ImageNode.h"
#include "velbric/ui/Label.h"

namespace {

namespace fs = std::filesystem;
using kidora::menu::Menu;
using kidora::menu::Screen1;
using kidora::menu::UnitInstaller;
using kidora::menu::UnitState;

/// Sizes of archives and transfers.
constexpr std::size_t kKiB = 1024;

/// What a unit's menu stands for here: a scene that says which unit it is.
class UnitMenuStandIn : public kidora::KidoraScene {
    VELBRIC_NODE(UnitMenuStandIn, "tests.catalogue::UnitMenuStandIn")
public:
    UnitMenuStandIn() = default;
    // Static, because a plain function makes the scene and has no way back to the test. The -1
    // means that no menu was opened; units 3 and 8 can only leave 3, -3, 8 or -8.
    static inline int opened = -1;
};

// Keeps the unit and the intro flag in one number: unitMenu<8>(true) leaves 8 and
// unitMenu<8>(false) leaves -8, so a test that expects 8 also checks that the introduction was
// asked for.
template <int N>
base::Ref<velbric::core::Scene> unitMenu(bool intro)
{
    UnitMenuStandIn::opened = intro ? N : -N;
    return base::make<UnitMenuStandIn>();
}

// The units that PLAY can open here. Tests install others too, such as 6, 10 and 14, but do not
// play them.
constexpr kidora::UnitShell kRows[] = {{.number = 3, .menu = &unitMenu<3>}, {.number = 8, .menu = &unitMenu<8>}};

/// The bytes of a zip archive that installs as unit `n`.
std::string unitArchive(int n, std::size_t padding = 0)
{
    const testing_support::ScratchFolder scratch("served");
    const fs::path where = scratch / "unit.zip";
    int error = 0;
    zip_t* z = zip_open(where.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    const std::string root = "unit" + std::to_string(n) + "/";
    // libzip takes these buffers without copying them (the last argument of zip_source_buffer is
    // 0) and reads them only in zip_close, so they must stay alive and unchanged until then.
    static const std::string menu = "a menu";
    static std::string filler;
    // One buffer serves all calls. The archive of the call before was written by its zip_close, so
    // refilling is fine as long as two calls do not overlap.
    filler.assign(padding, 'x');
    zip_dir_add(z, (root + "data").c_str(), ZIP_FL_ENC_UTF_8);
    zip_file_add(z, (root + "data/menu.dat").c_str(), zip_source_buffer(z, menu.data(), menu.size(), 0),
                 ZIP_FL_ENC_UTF_8);
    if (padding > 0) {
        zip_source_t* source = zip_source_buffer(z, filler.data(), filler.size(), 0);
        const zip_int64_t index = zip_file_add(z, (root + "data/video.mp4").c_str(), source, ZIP_FL_ENC_UTF_8);
        // Stored and not deflated: a run of one letter would shrink to almost nothing, and the
        // archive has to stay at least `padding` bytes long for its transfer to take time.
        zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // Only this writes the archive to disk, so the file can be read back after it and not before.
    zip_close(z);
    std::ifstream in(where, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A real HTTP server on loopback that serves unit archives and remembers what was asked.
class Server {
public:
    /// Serves `body` as unit 3's archive in pieces of `chunk` bytes; with `allowance`, never
    /// beyond the bytes that it allows, so that a test paces the transfer by its frames whatever
    /// the machine's speed.
    explicit Server(std::string body, std::size_t chunk = 64 * kKiB,
                    const std::atomic<std::size_t>* allowance = nullptr)
        : Server(std::map<int, std::string>{{3, std::move(body)}}, chunk, allowance)
    {
    }
    /// Serves the archive of each unit in `archives`.
    explicit Server(const std::map<int, std::string>& archives, std::size_t chunk = 64 * kKiB,
                    const std::atomic<std::size_t>* allowance = nullptr)
        : _chunk(chunk), _allowance(allowance)
    {
        // Unit 3 becomes /data/unit3.zip. The bodies are copied, so the caller's map may go once
        // the constructor is done.
        for (const auto& [unit, body] : archives) {
            _bodies["/data/unit" + std::to_string(unit) + ".zip"] = body;
        }
        _server.Get(R"(/data/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // The lock ends with this block, before the waits below. Otherwise asked() would
                // block the test while an index is held back, which is just when a test wants to
                // look.
                std::lock_guard lock(_mutex);
                _asked.push_back(req.path);
            }
            // Without a published index the request falls through to the lookup below and gets a
            // 404, since `_bodies` holds only archives.
            if (req.path == "/data/units.json" && _index) {
                // Held until the test lets it go: a late answer, however fast the machine.
                while (_indexHeld && !_stopping) {
                    // The loop also ends on `_stopping`, so that a test which leaves before
                    // releaseIndex() can still take the server down.
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                res.set_content(*_index, "application/json");
                return;
            }
            const auto served = _bodies.find(req.path);
            if (served == _bodies.end()) {
                res.status = 404;
                return;
            }
            // By reference, because the provider below runs after this handler has returned. The
            // entry in `_bodies` lasts as long as the server and is not changed while it answers.
            const std::string& body = served->second;
            res.set_content_provider(body.size(), "application/zip",
                                     [this, &body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         // The check looks at where a piece begins. With 1 MiB
                                         // allowed and pieces of 16 KiB, the last one let through
                                         // begins at 1008 KiB and ends at 1024 KiB; the next finds
                                         // the allowance equal to its offset and waits.
                                         while (_allowance != nullptr && _allowance->load() <= offset && !_stopping) {
                                             std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                         }
                                         const std::size_t n = std::min(_chunk, body.size() - offset);
                                         sink.write(body.data() + offset, n);
                                         // A pause after each piece gives a transfer a shortest
                                         // possible time, pieces times 2 ms, even on a fast
                                         // machine and without an allowance.
                                         std::this_thread::sleep_for(std::chrono::milliseconds(2));
                                         return true;
                                     });
        });
        // Bound before the thread starts, so the port is known when the constructor ends. The
        // thread starts in the body and not in the member list, when `_mutex` and `_asked`,
        // declared after it, exist already.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Returns only once the server runs, so that both the first request and the stop() in the
        // destructor find it running.
        while (!_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~Server()
    {
        // The server counts as running until its last transfer ends: a transfer held back by the
        // allowance is let go first.
        _stopping = true;
        // stop() makes listen_after_bind() return, which lets the thread end; the join before it
        // would wait for good.
        _server.stop();
        _thread.join();
    }
    [[nodiscard]] std::string address() const { return "http://127.0.0.1:" + std::to_string(_port); }
    // Gives a copy made under the lock, since the server's threads may add a path at any moment.
    [[nodiscard]] std::vector<std::string> asked()
    {
        std::lock_guard lock(_mutex);
        return _asked;
    }
    /// Publishes `index` at /data/units.json, answered only once `releaseIndex` is called.
    /// Before the server's first request.
    void publishHeld(std::string index) { _index = std::move(index); }
    void releaseIndex() { _indexHeld = false; }

private:
    std::map<std::string, std::string> _bodies;  // By path; fixed before the first request.
    // Empty when the test publishes no index.
    std::optional<std::string> _index;
    std::atomic<bool> _indexHeld = true;
    std::size_t _chunk;
    // Belongs to the test, which must declare it before the server so that it is still there when
    // the server's threads read it for the last time.
    const std::atomic<std::size_t>* _allowance = nullptr;
    std::atomic<bool> _stopping = false;
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::vector<std::string> _asked;
};

/// The application on the simulated device, from its splash to the catalogue, played by touches.
class CatalogueTest : public testing_support::GameStage<kidora::Kidora> {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        // The value is static and would otherwise carry over from the test before.
        UnitMenuStandIn::opened = -1;
    }

    /// Starts the application with the content server `server`; the catalogue shows after the splash.
    void begin(const std::string& server, int width = 1024, int height = 768, const std::string& language = "en")
    {
        // prepare() builds the installer from this address, so it is set before the start.
        _server = server;
        start(width, height, language);
        // Shares its name with unit 3 but lies beside the unit's folder. The uninstall test checks
        // that it is left alone.
        std::ofstream(storage() / "unit3.storymaker") << "a story";
        run(3.0);
        ASSERT_NE(menu(), nullptr);
    }
    void prepare(kidora::Kidora& kidora) override
    {
        // Units install into the device's own storage folder. An empty address is given by tests
        // that download nothing.
        kidora.setInstaller(base::make<UnitInstaller>(
            UnitInstaller::Options{.storageFolder = device->storage().storageFolder(), .contentServer = _server}));
        kidora.setUnits(kRows);
    }

    [[nodiscard]] fs::path storage() const { return device->storage().storageFolder(); }
    // Null while another scene shows, such as the splash or a unit's menu. page(), main() and
    // card() follow this pointer without a check, so they may be called only while the catalogue
    // is up.
    [[nodiscard]] Menu* menu() const { return dynamic_cast<Menu*>(game->scene()); }
    [[nodiscard]] Screen1& page() const { return *menu()->screen1(); }
    [[nodiscard]] UnitInstaller& installer() const { return game->installer(); }
    [[nodiscard]] Menu::Main& main() const { return *menu()->main(); }
    [[nodiscard]] auto& card() const { return *page().screen().general_description(); }

    /// Steps the device until `done`, giving the workers real time; false after 20 s.
    bool stepUntil(const std::function<bool()>& done)
    {
        // The limit is on the real clock and not on the device's frames, because the server and
        // the workers run in real time.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // `done` is asked before a step, once a frame, and a condition already met steps nothing.
        // A test may thus do its work per frame inside `done`, as the paced download does with its
        // allowance.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    void touch(platform::TouchPhase phase, float x, float y)
    {
        // Tests speak in design units and the device in pixels: at a scale of 2, x = 100 is posted
        // as 200. The run after the post lets frames take the event in before the next one comes.
        const auto s = static_cast<float>(game->viewport().scale());
        device->post(platform::TouchEvent{.id = 1, .phase = phase, .x = x * s, .y = y * s});
        run(0.05);
    }
    /// A finger down and up at a point of the catalogue, in design units.
    void tapAt(float x, float y)
    {
        touch(platform::TouchPhase::Began, x, y);
        touch(platform::TouchPhase::Ended, x, y);
    }
    /// A tap on the middle of a node.
    void tap(velbric::core::Node& node)
    {
        // The bounds are taken relative to the menu, the space that tapAt() expects. The touch
        // goes in through the screen and not straight to the node, so a layer lying above the node
        // can take it, and a test can check that too.
        const velbric::display::Rectangle b = node.getBounds(menu());
        tapAt(b.x + b.width / 2, b.y + b.height / 2);
    }
    void drag(float x1, float y1, float x2, float y2)
    {
        touch(platform::TouchPhase::Began, x1, y1);
        // Ten equal moves, the last one exactly on the end point: from 700 to 300 each goes 40
        // units to the left. With the touch down and the touch up, and 0.05 s for each, a drag
        // lasts 0.6 s.
        for (int k = 1; k <= 10; ++k) {
            const float t = static_cast<float>(k) / 10;
            touch(platform::TouchPhase::Moved, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        }
        touch(platform::TouchPhase::Ended, x2, y2);
    }

    /// The text that a page put into a text slot of the catalogue.
    static std::string slotText(velbric::core::NodeGroup& slot)
    {
        // A page puts its text field into the slot as the first child, inside a host node. An
        // empty slot or another kind of child gives "(no text)", which a test can tell from "", a
        // field that is there but has nothing in it.
        auto* host =
            slot.nodeCount() > 0 ? dynamic_cast<velbric::ui::GpuDisplayObjectNode*>(&slot.getNodeAt(0)) : nullptr;
        auto* text = host != nullptr ? dynamic_cast<render::TextField*>(host->displayObject()) : nullptr;
        return text != nullptr ? text->text() : "(no text)";
    }
    /// The screen as it is drawn now.
    platform::Pixels screen()
    {
        // Draws first, so that the pixels show the present state and not that of the last frame.
        game->drawNow();
        return device->display().readPixels();
    }

    /// Keeps the screen as a picture when KIDORA_SHOTS names a folder.
    void shot(const std::string& name)
    {
        const char* folder = std::getenv("KIDORA_SHOTS");
        if (folder == nullptr) {
            return;
        }
        game->drawNow();
        platform::Pixels pixels = device->display().readPixels();
        render::Bitmap(pixels.width, pixels.height, std::move(pixels.rgba))
            .savePng((fs::path(folder) / (name + ".png")).string());
    }

    std::string _server;
};

TEST_F(CatalogueTest, DownloadPlayAndUninstallAgainstARealServer)
{
    // The transfer goes on by 256 KiB a frame, so that the bar has steps to show on any machine.
    constexpr std::size_t kPerFrame = 256 * kKiB;
    // Begins with one frame's worth. The 3 MiB of filler are 12 times 256 KiB, so the transfer is
    // spread over about a dozen frames.
    std::atomic<std::size_t> allowance = kPerFrame;
    Server server(unitArchive(3, 3 * kKiB * kKiB), 16 * kKiB, &allowance);
    begin(server.address());
    shot("catalogue");
    EXPECT_FLOAT_EQ(main().alpha(), 1) << "the catalogue has faded in";
    EXPECT_FLOAT_EQ(page().icon(3).image()->alpha(), Screen1::DISABLED_ALPHA);

    tap(*page().icon(3).image());
    EXPECT_EQ(page().selection(), 3);
    EXPECT_GT(page().screen().flip_container()->nodeCount(), 0) << "the card turns";
    // Long enough for the turn to end, so that the buttons are read in their settled state.
    run(1.7);
    shot("card_unit3");
    ASSERT_TRUE(card().download()->touchable());
    EXPECT_FLOAT_EQ(card().download()->alpha(), 1);
    EXPECT_FALSE(card().play()->touchable());

    std::vector<float> bar;
    // Reads the bar at each change that the installer reports for unit 3 while it downloads, so
    // the checks below see its whole way and not just a frame picked by the test.
    installer().changes().add({game.get(), [&](int unit) {
                                   if (unit == 3 && installer().state(3) == UnitState::Downloading) {
                                       bar.push_back(card().downloading()->container()->bar()->x());
                                   }
                               }});
    tap(*card().download()->donwload());
    ASSERT_TRUE(stepUntil([&] {
        // Raised once for each frame, since stepUntil() asks its condition before every step.
        allowance += kPerFrame;
        return installer().state(3) == UnitState::Installed;
    }));
    // The index is asked for as well, so only the last request is looked at.
    EXPECT_EQ(server.asked().back(), "/data/unit3.zip");
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end())) << "the bar only grows";
    // Equal neighbours count as sorted, so a bar that stood still would pass the check above. The
    // set leaves only the distinct places: there must be more than three.
    EXPECT_GT(std::set<float>(bar.begin(), bar.end()).size(), 3U) << "progress runs";
    EXPECT_GE(bar.back(), 2.9F) << "to full";
    run(0.5);
    shot("card_installed");
    EXPECT_TRUE(fs::is_directory(storage() / "unit3"));
    EXPECT_FALSE(fs::exists(storage() / "unit3.zip"));
    EXPECT_TRUE(card().play()->touchable());
    EXPECT_FLOAT_EQ(card().play()->alpha(), 1);
    EXPECT_FLOAT_EQ(page().icon(3).tick()->alpha(), 1);
    EXPECT_EQ(page().downloadManager().statusLine(), "Installation complete!");

    // A wrong answer at the gate keeps the unit.
    tap(*card().uninstall()->uninstall_button());
    run(0.4);
    shot("gate");
    kidora::menu::ScreenParental& gate = *menu()->screenParental();
    ASSERT_TRUE(gate.open());
    // The slot after the right one, counted from 1 and wrapping round: 2 gives 3, and 5 gives 1.
    // It can never be the right slot itself.
    const int wrong = gate.parentalIndex() % 5 + 1;
    auto& panel = *main().parental();
    velbric::ui::Button* buttons[] = {panel.button1().get(), panel.button2().get(), panel.button3().get(),
                                      panel.button4().get(), panel.button5().get()};
    tap(*buttons[wrong - 1]);
    run(0.3);
    // The panel shows the number of the slot that was pressed, here the wrong one.
    EXPECT_EQ(panel.result()->text().value_or(""),
              std::to_string(gate.shown().at(static_cast<std::size_t>(wrong - 1))));
    // No touch follows: the gate has to close by itself after a wrong answer.
    run(1.5);
    EXPECT_FALSE(gate.open());
    EXPECT_TRUE(fs::is_directory(storage() / "unit3"));
    EXPECT_TRUE(card().play()->touchable());

    // The right one removes it and nothing beside it.
    tap(*card().uninstall()->uninstall_button());
    run(0.4);
    // parentalIndex() is read anew, because the gate has been opened again with another question
    // and the slot of the first one no longer counts.
    tap(*buttons[gate.parentalIndex() - 1]);
    run(1.8);
    EXPECT_FALSE(fs::exists(storage() / "unit3"));
    EXPECT_TRUE(fs::exists(storage() / "unit3.storymaker"));
    EXPECT_TRUE(card().download()->touchable());
    EXPECT_FLOAT_EQ(page().icon(3).tick()->alpha(), 0);
}

TEST_F(CatalogueTest, EveryIconAnswersAfterAnInstallInItsRow)
{
    // A parent installs units one after the other and chooses the units beside each in its row,
    // over the place where the installed icon's loading bar ran, then plays the first one.
    struct Row {
        int installed;
        std::vector<int> beside;
    };
    // The second entry goes back to the row of the first, so unit 8 is chosen there once more when
    // it is installed already. The two others take the same check to other rows.
    const Row rows[] = {{8, {9}}, {10, {8, 9, 11}}, {14, {12, 13}}, {6, {4, 5, 7}}};
    std::map<int, std::string> archives;
    for (const Row& row : rows) {
        archives[row.installed] = unitArchive(row.installed, 256 * kKiB);
    }
    Server server(archives, 16 * kKiB);
    begin(server.address());
    auto& unitCard = *page().screen().app_description()->container();
    auto choose = [&](int unit) {
        tap(page().icon(unit));
        run(0.4);
        EXPECT_EQ(page().shownUnit(), unit);
        // Counts over all 15 icons, so a frame left behind on the unit chosen before would make
        // two.
        int framed = 0;
        for (int other = 0; other < 15; ++other) {
            framed += page().icon(other).border()->alpha() > 0 ? 1 : 0;
        }
        EXPECT_EQ(framed, 1);
        EXPECT_FLOAT_EQ(page().icon(unit).border()->alpha(), 1) << "the frame goes round the unit chosen";
        // Titles count from 1 and units from 0: unit 8 is called "Unit 9".
        EXPECT_EQ(slotText(*unitCard.title()), "Unit " + std::to_string(unit + 1));
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("after installing unit " + std::to_string(row.installed));
        choose(row.installed);
        tap(*card().download()->donwload());
        ASSERT_TRUE(stepUntil([&] { return installer().state(row.installed) == UnitState::Installed; }));
        run(0.5);
        EXPECT_GT(page().icon(row.installed).bar_loading()->mini_bar_loading()->scaleX(), 90)
            << "the bar has run to its end";
        for (int unit : row.beside) {
            choose(unit);
        }
    }
    shot("chosen_after_installs");
    // The last choice was unit 7, so the card goes back to an installed unit that also has a menu
    // in `kRows`.
    choose(8);
    ASSERT_TRUE(card().play()->touchable());
    tap(*card().play()->play_button());
    run(1.5);
    EXPECT_EQ(UnitMenuStandIn::opened, 8) << "PLAY opens the unit on the card";
}

TEST_F(CatalogueTest, TheCardShowsTheSizeOnceALateIndexAnswers)
{
    for (const auto& [language, line] :
         {std::pair{"en", "Unit size: 3 Mb"}, std::pair{"es", "Tama\u00f1o de la unidad: 3 Mb"}}) {
        SCOPED_TRACE(language);
        Server server(unitArchive(3));
        // 3145728 is 3 x 1024 x 1024, shown as 3 Mb. The archive served here has no filler and is
        // far smaller, so the line can only come from the index.
        server.publishHeld(R"({"unit3.zip": 3145728})");
        begin(server.address(), 1024, 768, language);
        tap(*page().icon(3).image());
        run(1.7);
        auto& unitCard = *page().screen().app_description()->container();
        // The field is there and empty; a slot without a field would read "(no text)".
        EXPECT_EQ(slotText(*unitCard.label_size()), "") << "no size is known yet";
        // Taken after the card has settled, so that between the two pictures nothing but the size
        // line should change.
        const platform::Pixels before = screen();

        server.releaseIndex();
        ASSERT_TRUE(stepUntil([&] { return !installer().readingIndex(); }));
        run(0.1);
        shot(std::string("card_size_after_the_index_") + language);
        EXPECT_EQ(slotText(*unitCard.label_size()), line);
        EXPECT_EQ(page().appsData().at(3).appSize(), 3U);
        // The card shows a picture of the unit card: it is drawn again, and nothing else changes.
        const platform::Pixels after = screen();
        ASSERT_EQ(after.rgba.size(), before.rgba.size());
        // The range starts inside out. If no pixel differs, `right` stays at -1 and the assertion
        // after the loop reports it.
        int left = after.width;
        int right = -1;
        for (std::size_t i = 0; i < after.rgba.size(); ++i) {
            if (after.rgba[i] != before.rgba[i]) {
                // Four bytes make a pixel: on a screen 1024 wide, byte 4100 belongs to pixel 1025,
                // which is column 1 of the second line.
                const int x = static_cast<int>(i / 4) % after.width;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        ASSERT_GE(right, 0) << "the size line shows on the card";
        const auto s = static_cast<float>(game->viewport().scale());
        // The bounds are in design units and the columns in pixels, hence the scale below. One
        // unit of slack is left on either side of the card.
        const velbric::display::Rectangle face = card().container()->getBounds(menu());
        EXPECT_GE(static_cast<float>(left), (face.x - 1) * s);
        EXPECT_LE(static_cast<float>(right), (face.x + face.width + 1) * s);

        // A choice made after the index has answered shows the size at once.
        tap(*page().screen().common()->button_left());
        run(1.7);
        tap(*page().icon(3).image());
        // Much shorter than the 1.7 s of the turn: the line has to be right when the card starts
        // to turn, not only at the end.
        run(0.1);
        EXPECT_EQ(slotText(*unitCard.label_size()), line);
        // The server ends with this turn of the loop, so the application that talks to it is
        // stopped first. The next begin() then starts a new one in the other language.
        stop();
    }
}

TEST_F(CatalogueTest, GateAsksADifferentQuestionEachTimeWithTheProductOnceAmongDistinctNumbers)
{
    begin("");
    kidora::menu::ScreenParental& gate = *menu()->screenParental();
    auto& panel = *main().parental();
    std::set<int> slots;
    // Enough rounds for the check on the slots at the end: if the slot is drawn evenly, the chance
    // that 200 rounds leave out one of the five is below one in a billion billion.
    for (int round = 0; round < 200; ++round) {
        // The gate is opened again while still open, and no frame runs before the texts are read.
        // The question and the numbers must therefore be in place when the call returns.
        gate.openScreen(3);
        int a = 0;
        int b = 0;
        // A question without a text fails here as well, since sscanf then finds no number at all.
        ASSERT_EQ(std::sscanf(panel.question()->text().value_or("").c_str(), "%d x %d =", &a, &b), 2);
        ASSERT_TRUE(a >= 1 && a <= 9 && b >= 1 && b <= 9);
        const std::array<int, 5>& shown = gate.shown();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), a * b), 1);
        // parentalIndex() counts from 1 and the array from 0. For 7 x 8 with the index at 2,
        // shown[1] must be 56, and the check before makes sure that 56 stands nowhere else.
        EXPECT_EQ(shown.at(static_cast<std::size_t>(gate.parentalIndex() - 1)), a * b);
        EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 5U) << "five different numbers";
        // The largest product is 81, but the wrong numbers may go up to 99.
        for (const int n : shown) {
            EXPECT_TRUE(n >= 1 && n <= 99);
        }
        EXPECT_EQ(panel.result1()->text().value_or(""), std::to_string(shown[0]));
        EXPECT_EQ(panel.result5()->text().value_or(""), std::to_string(shown[4]));
        slots.insert(gate.parentalIndex());
    }
    EXPECT_EQ(slots.size(), 5U) << "the right answer stands in every slot in turn";
}

TEST_F(CatalogueTest, ATouchOutsideTheGateClosesItAndKeepsTheUnit)
{
    begin("");
    kidora::menu::ScreenParental& gate = *menu()->screenParental();
    gate.openScreen(3);
    run(0.4);
    EXPECT_FLOAT_EQ(main().screens()->alpha(), 0.4F) << "the pages are dimmed";
    // A point near the left edge of the screen, beside the panel.
    tapAt(30, 400);
    run(0.4);
    EXPECT_FALSE(gate.open());
    EXPECT_FLOAT_EQ(main().screens()->alpha(), 1);
    EXPECT_FLOAT_EQ(main().parental()->alpha(), 0);
}

TEST_F(CatalogueTest, PagesTurnByMoreInfoSwipesAndArrows)
{
    begin("");
    // The three pages lie side by side on `screens`, so its x tells which one shows: 0 for page 1,
    // -w for page 2 and -2w for page 3.
    const float w = menu()->pageWidth();
    velbric::core::NodeGroup& screens = *main().screens();
    // 400 units to the left, far more than the 150 that turn a page further down, and still page 1
    // must stay.
    drag(700, 400, 300, 400);
    run(1.0);
    EXPECT_FLOAT_EQ(screens.x(), 0) << "page 1 never swipes";

    tap(*card().more_info()->more_info_button());
    run(1.0);
    EXPECT_FLOAT_EQ(screens.x(), -w) << "MORE INFO opens page 2";
    EXPECT_TRUE(main().button_right()->touchable());
    EXPECT_FLOAT_EQ(main().button_right()->alpha(), 1);

    // This drag and the next one sit on either side of the limit: 600 to 451 is 149 units, 600 to
    // 450 is 150.
    drag(600, 400, 451, 400);
    run(1.0);
    EXPECT_FLOAT_EQ(screens.x(), -w) << "149 units spring back";
    drag(600, 400, 450, 400);
    run(1.0);
    EXPECT_FLOAT_EQ(screens.x(), -2 * w) << "150 units turn to page 3";

    tap(*main().button_right());
    run(1.0);
    EXPECT_FLOAT_EQ(screens.x(), 0) << "from page 3 on to page 1";
    // The strip at 0 does not prove by itself that page 1 is what it shows; page 1 must stand at 0
    // within the strip too.
    EXPECT_FLOAT_EQ(main().screens()->screen1()->x(), 0);
    // Back in the state of the start: swipes are blocked and the left arrow is gone.
    EXPECT_TRUE(menu()->screenBlocked());
    EXPECT_FALSE(main().button_left()->touchable());
    EXPECT_FLOAT_EQ(main().button_left()->alpha(), 0);
}

TEST_F(CatalogueTest, ChoosingAUnitDuringTheFadeInLeavesTheCatalogueFadingIn)
{
    begin("");
    // The fade-in of the start is long over after begin(), so the catalogue is shown once more to
    // have one running. The 0.6 s after it end in the middle of that fade.
    game->showCatalogue(false);
    run(0.6);
    tap(*page().icon(5).image());
    run(1.5);
    // If the choice stopped every fade and not just those of the card, the catalogue would stay at
    // the alpha it had when the icon was tapped.
    EXPECT_FLOAT_EQ(main().alpha(), 1) << "only the card's own fades stop";
    EXPECT_EQ(page().shownUnit(), 5);
    EXPECT_TRUE(card().download()->touchable());
}

TEST_F(CatalogueTest, ADownloadWaitsForALateIndexAndKeepsToIt)
{
    // DOWNLOAD is pressed while the index that the catalogue asked for has not answered.
    const std::string archive = unitArchive(3);
    // Each index comes with `installs`, which says whether this archive may be installed under it.
    // The transfer itself works in all the cases; only what the index says decides.
    for (const testing_support::PublishedIndex& c : testing_support::publishedIndexes(archive)) {
        SCOPED_TRACE(c.name);
        Server server(archive);
        server.publishHeld(c.json);
        begin(server.address());
        tap(*page().icon(3).image());
        run(1.7);
        tap(*card().download()->donwload());
        run(0.5);
        shot("card_waiting_for_the_index");
        // Waiting for the index already counts as downloading.
        EXPECT_EQ(installer().state(3), UnitState::Downloading);
        EXPECT_EQ(server.asked(), std::vector<std::string>{"/data/units.json"}) << "the archive waits for the index";
        server.releaseIndex();
        // Either end stops the wait. Waiting for Installed alone would use up the full 20 s
        // whenever the index turns the archive down.
        ASSERT_TRUE(stepUntil([&] {
            return installer().state(3) == UnitState::Installed || installer().state(3) == UnitState::NotInstalled;
        }));
        run(0.5);
        std::string picture = std::string("late_index_") + c.name;
        std::ranges::replace(picture, ' ', '_');
        shot(picture);
        EXPECT_EQ(fs::is_directory(storage() / "unit3"), c.installs);
        if (c.installs) {
            EXPECT_FALSE(game->alerts().showing());
            EXPECT_TRUE(card().play()->touchable());
            EXPECT_EQ(page().downloadManager().statusLine(), "Installation complete!");
        } else {
            ASSERT_TRUE(game->alerts().showing());
            EXPECT_EQ(game->alerts().current().id, UnitInstaller::kFailedAlert);
            EXPECT_TRUE(card().download()->touchable());
            EXPECT_FALSE(card().play()->touchable());
            EXPECT_NE(page().downloadManager().statusLine(), "Installation complete!");
        }
        stop();
    }
}

TEST_F(CatalogueTest, ALateOkOnTheCancelQuestionKeepsTheFinishedInstall)
{
    // No allowance, because this transfer has to end by itself while the question is open. The 8
    // MiB go out in at least 512 pieces of 16 KiB with 2 ms after each, so over a second is left
    // to open the question first.
    Server server(unitArchive(3, 8 * kKiB * kKiB), 16 * kKiB);
    begin(server.address());
    tap(*page().icon(3).image());
    run(1.7);
    tap(*card().download()->donwload());
    ASSERT_TRUE(stepUntil([&] { return installer().state(3) == UnitState::Downloading; }));
    tap(*card().cancel()->cancel_button());
    ASSERT_TRUE(game->alerts().showing());
    EXPECT_EQ(game->alerts().current().id, Screen1::kCancelAlert);
    EXPECT_EQ(game->alerts().buttons(), (std::vector<std::string>{"CANCEL", "OK"}));
    shot("alert");
    // The transfer goes on under the open question and the unit gets installed before anyone
    // answers.
    ASSERT_TRUE(stepUntil([&] { return installer().state(3) == UnitState::Installed; }));
    // Answers go by the place of the button: 0 is CANCEL and 1 is OK. The true result shows that
    // the question was still open, so the late OK really is given and must not undo the install.
    EXPECT_TRUE(game->alerts().answer(1)) << "OK, after the transfer has ended";
    run(0.5);
    EXPECT_TRUE(fs::is_directory(storage() / "unit3"));
    EXPECT_TRUE(card().play()->touchable());
    EXPECT_FLOAT_EQ(page().icon(3).tick()->alpha(), 1);
}

TEST_F(CatalogueTest, OkOnTheCancelQuestionStopsTheDownloadAndCancelLetsItRun)
{
    // The transfer never gets past its first mebibyte, so it is still running at every question
    // however slowly the test runs.
    const std::atomic<std::size_t> allowance{kKiB * kKiB};
    Server server(unitArchive(3, 24 * kKiB * kKiB), 16 * kKiB, &allowance);
    begin(server.address());
    tap(*page().icon(3).image());
    run(1.7);
    tap(*card().download()->donwload());
    ASSERT_TRUE(stepUntil([&] { return installer().state(3) == UnitState::Downloading; }));
    tap(*page().icon(5).image());
    EXPECT_EQ(page().selection(), 3) << "the block layer keeps the grid from taps";
    tap(*card().cancel()->cancel_button());
    // Answer 0 is the question's CANCEL button, which leaves the download alone.
    ASSERT_TRUE(game->alerts().answer(0));
    run(0.3);
    EXPECT_EQ(installer().state(3), UnitState::Downloading) << "CANCEL lets it run";
    tap(*card().cancel()->cancel_button());
    // The same question a second time, now answered by the key and not by a button.
    device->post(platform::KeyEvent{.key = platform::Key::Back});
    run(0.1);
    EXPECT_FALSE(game->alerts().showing()) << "Back answers the question as its CANCEL button";
    EXPECT_FALSE(device->stopped()) << "and does not reach the catalogue, where Back ends the application";
    EXPECT_EQ(installer().state(3), UnitState::Downloading);
    tap(*card().cancel()->cancel_button());
    ASSERT_TRUE(game->alerts().answer(1));
    run(0.5);
    // The server sends nothing past the first of 24 MiB, so the cancel has to work on a transfer
    // that is still open and cannot wait for it to end.
    EXPECT_EQ(installer().state(3), UnitState::NotInstalled);
    EXPECT_TRUE(card().download()->touchable());
    EXPECT_FLOAT_EQ(card().download()->alpha(), 1);
    EXPECT_FALSE(card().cancel()->touchable());
    EXPECT_FALSE(fs::exists(storage() / "unit3"));
    // The layer that kept the tap on unit 5 from the grid must be off again, or no unit could be
    // chosen after a cancel.
    EXPECT_FALSE(page().screen().downloading_block()->touchable());
}

TEST_F(CatalogueTest, TheCardShowsItsOwnUnitWhileAnotherUnpacks)
{
    Server server(unitArchive(3, 1024 * kKiB));
    begin(server.address());
    tap(*page().icon(3).image());
    run(1.7);
    tap(*card().download()->donwload());
    // Downloaded is the state between the end of the transfer and Installed, while the archive is
    // unpacked.
    ASSERT_TRUE(stepUntil([&] { return installer().state(3) == UnitState::Downloaded; }));
    EXPECT_FALSE(page().screen().downloading_block()->touchable()) << "the grid takes taps while it unpacks";
    tap(*page().icon(5).image());
    EXPECT_EQ(page().shownUnit(), 5);
    ASSERT_TRUE(stepUntil([&] { return installer().state(3) == UnitState::Installed; }));
    run(0.5);
    // The news that unit 3 is installed arrives while the card shows unit 5. Only the icon of unit
    // 3 may change; the card's buttons must keep to unit 5.
    EXPECT_TRUE(card().download()->touchable()) << "unit 5 is not installed";
    EXPECT_FALSE(card().play()->touchable());
    EXPECT_FLOAT_EQ(page().icon(3).tick()->alpha(), 1) << "unit 3's icon shows it installed";
    tap(*page().icon(3).image());
    run(1.7);
    EXPECT_TRUE(card().play()->touchable());

    tap(*card().play()->play_button());
    run(1.5);
    EXPECT_EQ(UnitMenuStandIn::opened, 3) << "PLAY opens the unit's menu with its introduction";
    // The scene is now the unit's menu, so menu() gives null from here on and the helpers built on
    // it may not be used.
    EXPECT_NE(dynamic_cast<UnitMenuStandIn*>(game->scene()), nullptr);
}

TEST_F(CatalogueTest, FirstStartExplainsThePermissionsAndRemembersADenial)
{
    std::vector<std::vector<std::string>> requests;
    // This kit only writes down what is asked and answers nothing. Its status stays
    // "not_determined" even after the denial, so the silence at the end of the test can only come
    // from what was stored.
    kidora::menu::Permissions::setKit(
        {.status = [](const std::vector<std::string>&) { return std::string("not_determined"); },
         .request = [&](const std::vector<std::string>& permissions) { requests.push_back(permissions); }});
    begin("");
    game->showCatalogue(true);
    run(0.2);
    kidora::menu::PermissionsAlert& panel = *menu()->permissionsAlert();
    EXPECT_TRUE(panel.open()) << "text 1 opens 100 ms after the start";
    run(1.4);
    shot("permissions");
    EXPECT_FLOAT_EQ(main().alert_permissions()->alpha(), 1);
    tap(*main().alert_permissions()->button());
    EXPECT_FALSE(panel.open());
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0], kidora::menu::Permissions::all());

    // Plays the system's answer by hand, as the kit above gives none.
    kidora::menu::Permissions::changes().emit("denied");
    run(0.2);
    EXPECT_TRUE(panel.open()) << "text 2 after the denial";
    // The stored "true" stands for a denial, not for a permission given.
    EXPECT_EQ(device->storage().sharedValue("permission"), "true");
    tap(*main().alert_permissions()->button());
    run(0.5);
    game->showCatalogue(true);
    run(0.5);
    EXPECT_FALSE(menu()->permissionsAlert()->open()) << "never asked again once denied";
    // The kit refers to `requests`, which ends with this test, so it is taken away first.
    kidora::menu::Permissions::setKit({});
}

TEST_F(CatalogueTest, APhoneHandsInItsPermissionKitAndTheDesktopAsksNothing)
{
    struct Case {
        const char* name;
        platform::Profile profile;
        // How the simulated system answers the request. `asked` tells whether the first text opens
        // at all, `explainedAgain` whether the second one follows the answer.
        bool grant;
        bool asked;
        bool explainedAgain;
    };
    for (const Case& c : {Case{"phone, granted", platform::Profile::Android, true, true, false},
                          Case{"phone, refused", platform::Profile::Android, false, true, true},
                          Case{"desktop", platform::Profile::Desktop, true, false, false}}) {
        SCOPED_TRACE(c.name);
        stop();
        // Set between stop() and begin(), because the options shape the device that the next start
        // creates.
        deviceOptions = {.profile = c.profile, .grantPermissions = c.grant};
        begin("");
        game->showCatalogue(true);
        run(0.2);
        kidora::menu::PermissionsAlert& panel = *menu()->permissionsAlert();
        ASSERT_EQ(panel.open(), c.asked);
        if (c.asked) {
            run(1.4);
            tap(*main().alert_permissions()->button());
            run(0.2);  // The system's dialogs answer.
            EXPECT_EQ(panel.open(), c.explainedAgain) << "text 2 only after a refusal";
            // Only a refusal is stored; after a grant the value stays empty.
            EXPECT_EQ(device->storage().sharedValue("permission"), c.grant ? "" : "true");
        }
        EXPECT_EQ(kidora::menu::Permissions::supported(), c.profile == platform::Profile::Android);
    }
    stop();
    EXPECT_FALSE(kidora::menu::Permissions::supported()) << "the kit goes with the application";
}

TEST_F(CatalogueTest, AFormerAppOnThePhoneIsReportedOnceALaunch)
{
    struct Case {
        const char* name;
        std::vector<std::string> apps;
        int alerts;
    };
    const std::vector<Case> cases{
        {"none of ours", {"org.example.paint", "org.example.clock"}, 0},
        {"two of ours", {"org.example.paint", "com.mippo.kidora.colors", "com.mippo.kidora.peopleatwork"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stop();
        deviceOptions = {.profile = platform::Profile::Android, .installedApps = c.apps};
        int shown = 0;
        begin("");
        for (int visit = 0; visit < 2; ++visit) {
            // The first visit is the start made by begin(), the second a return without a new
            // start, on which the check must stay silent.
            if (visit == 1) {
                game->showCatalogue(false);  // A unit returns to the catalogue: no check.
            }
            // Steps frame by frame and looks after each one, so a second alert would be counted as
            // well. An alert that came up during begin() is still open and is found on the first
            // frame.
            for (int i = 0; i < 240; ++i) {
                step();
                if (game->alerts().showing() && game->alerts().current().id == Screen1::kFormerAppsAlert) {
                    EXPECT_EQ(game->alerts().current().message, kidora::menu::Texts().warning_update_app());
                    EXPECT_EQ(game->alerts().buttons(), std::vector<std::string>{"OK"});
                    ++shown;
                    // Closes the alert, so that the same one is not counted again on the next
                    // frame.
                    game->alerts().answer(0);
                }
            }
        }
        // Two former apps on the phone still make a single alert.
        EXPECT_EQ(shown, c.alerts);
    }
}

TEST_F(CatalogueTest, TheBackKeyEndsTheApplication)
{
    begin("");
    // With the gate open, Back still ends the application, unlike the cancel question, which keeps
    // the key to itself.
    menu()->screenParental()->openScreen(3);
    device->post(platform::KeyEvent{.key = platform::Key::Back});
    run(0.1);
    EXPECT_TRUE(device->stopped());
}

// One run of the layout test: the screen's size in pixels and the language of the catalogue.
struct Screen {
    int width;
    int height;
    const char* language;
};

class CatalogueScreens : public CatalogueTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(CatalogueScreens, EveryPageFitsTheScreen)
{
    const Screen screen = GetParam();
    const std::string name = std::to_string(screen.width) + "x" + std::to_string(screen.height) + "_" + screen.language;
    {
        // No test server runs here, so the download further down has to fail and show its alert.
        begin("http://127.0.0.1:9", screen.width, screen.height, screen.language);
        const float pageWidth = menu()->pageWidth();
        // Pixels back to design units, the measure of the bounds below: 1080 pixels at a scale of
        // 1.5 would be 720 units.
        const float pageHeight = static_cast<float>(screen.height / game->viewport().scale());
        auto inside = [&](velbric::core::Node& node) {
            const velbric::display::Rectangle b = node.getBounds(menu());
            EXPECT_GE(b.x, -0.5F) << node.id();
            EXPECT_GE(b.y, -0.5F) << node.id();
            // Taking away the strip's x turns a place on the screen into one on the strip, whose
            // end lies three pages from its start. On page 2, where x is -w, a node that ends at w
            // / 2 on the screen ends at 1.5 w on the strip. Half a unit is left for rounding.
            EXPECT_LE(b.x + b.width - main().screens()->x(), pageWidth * 3 + 0.5F) << node.id();
            EXPECT_LE(b.y + b.height, pageHeight + 0.5F) << node.id();
            return b;
        };
        const velbric::display::Rectangle grid = inside(*page().screen().collection());
        const velbric::display::Rectangle face = inside(*card().container());
        EXPECT_LT(grid.x + grid.width, face.x) << "the grid and the card stand apart";
        // The card is centred in the right half of the page: at 768 if the page is 1024 wide.
        EXPECT_NEAR(face.x + face.width / 2, 0.75F * pageWidth, 1.0F);
        const velbric::display::Rectangle sky = main().background()->getBounds(menu());
        EXPECT_GE(sky.width, pageWidth) << "the pattern covers the screen";
        EXPECT_GE(sky.height, pageHeight);
        const velbric::display::Rectangle block = page().screen().downloading_block()->getBounds(menu());
        EXPECT_LE(block.x, 0.5F);
        EXPECT_GE(block.width, pageWidth) << "the block layer covers the screen";
        shot("page1_" + name);

        // The titles are in the catalogue's language, and every label keeps within its plate (the
        // icon's is 104 wide, a button's 200 and the progress panel's 220, each with a round rim).
        const bool spanish = std::string(screen.language) == "es";
        // A slot without a text field is reported here and gives null, so callers check the
        // pointer before they use it.
        auto field = [](velbric::core::NodeGroup& slot) {
            auto* host = dynamic_cast<velbric::ui::GpuDisplayObjectNode*>(&slot.getNodeAt(0));
            auto* text = host != nullptr ? dynamic_cast<render::TextField*>(host->displayObject()) : nullptr;
            EXPECT_NE(text, nullptr) << slot.id();
            return text;
        };
        // The limits given below are narrower than the plates, to keep clear of the rims: 96 of
        // 104 for an icon, 186 of 200 for a button and 200 of 220 for the progress panel.
        auto keepsWithin = [&](velbric::core::NodeGroup& slot, float width) {
            if (render::TextField* text = field(slot)) {
                const render::Rect b = text->textBounds();
                EXPECT_LE(b.width, width) << text->text();
                EXPECT_LE(b.height, text->boxHeight()) << text->text();
            }
        };
        for (int unit = 0; unit < 15; ++unit) {
            keepsWithin(*page().icon(unit).label(), 96);
        }
        EXPECT_EQ(field(*page().icon(0).label())->text(), spanish ? "Los oficios" : "People at\nWork");
        EXPECT_EQ(field(*page().icon(13).label())->text(), spanish ? "Tama\u00f1os\ny orden" : "Sizes and Sorting");
        for (velbric::core::NodeGroup* button : std::initializer_list<velbric::core::NodeGroup*>{
                 card().more_info()->label().get(), card().download()->label().get(), card().play()->label().get(),
                 card().uninstall()->label().get(), card().cancel()->label().get()}) {
            keepsWithin(*button, 186);
        }

        // Every unit's name keeps on its card beside the icon, above the size line under it.
        auto& unitCard = *page().screen().app_description()->container();
        for (int unit = 0; unit < 15; ++unit) {
            tap(*page().icon(unit).image());
            run(0.1);
            render::TextField* title = field(*unitCard.label());
            render::TextField* size = field(*unitCard.label_size());
            ASSERT_TRUE(title != nullptr && size != nullptr);
            const render::Rect b = title->textBounds();
            EXPECT_LE(b.x + b.width, title->boxWidth()) << title->text();
            // Text bounds count from the field's own corner, so each slot's y is added to bring
            // both into the card's space. The bottom of the name may touch the top of the size
            // line but not pass it.
            EXPECT_LE(unitCard.label()->y() + b.y + b.height, unitCard.label_size()->y() + size->textBounds().y)
                << title->text() << " runs into the size line";
            if (screen.width == 1024 && std::getenv("KIDORA_SHOTS") != nullptr) {  // the whole card, to look at
                run(1.7);
                shot("card_unit" + std::to_string(unit) + "_" + name);
            }
        }
        run(1.7);
        tap(*page().icon(3).image());
        run(1.7);
        shot("card_" + name);
        tap(*card().download()->donwload());
        run(0.35);
        keepsWithin(*card().downloading()->label(), 200);
        shot("downloading_" + name);
        // The failure arrives from a worker in real time, so the test waits for the alert and not
        // for a fixed number of frames.
        ASSERT_TRUE(stepUntil([&] { return game->alerts().showing(); })) << "no server: the download fails";
        EXPECT_EQ(game->alerts().current().id, UnitInstaller::kFailedAlert);
        run(0.3);
        shot("alert_" + name);
        game->alerts().answer(0);
        run(0.5);
        EXPECT_TRUE(card().download()->touchable());
        // A download that failed must not leave a unit folder behind.
        EXPECT_FALSE(fs::exists(storage() / "unit3"));

        menu()->screenParental()->openScreen(3);
        run(0.4);
        inside(*main().parental());
        shot("gate_" + name);
        // The bottom left corner lies outside the panel, so this closes the gate before the pages
        // are turned.
        tapAt(5, pageHeight - 5);
        run(0.4);

        // Leaves the unit's card first, then MORE INFO leads to page 2 and the right arrow from
        // there to page 3.
        tap(*page().screen().common()->button_left());
        run(1.7);
        tap(*card().more_info()->more_info_button());
        run(1.0);
        inside(*main().screens()->screen2()->left());
        inside(*main().screens()->screen2()->right());
        shot("page2_" + name);
        tap(*main().button_right());
        run(1.0);
        inside(*main().screens()->screen3()->left());
        inside(*main().screens()->screen3()->right());
        inside(*main().screens()->screen3()->center());
        shot("page3_" + name);
    }
}

// Three sizes in two languages make six runs. 1920 x 1080 is a 16:9 screen and the two others are
// 4:3, so the layout is checked on both shapes as well as at different scales.
INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, CatalogueScreens,
                         ::testing::Values(Screen{1024, 768, "en"}, Screen{1920, 1080, "en"}, Screen{800, 600, "en"},
                                           Screen{1024, 768, "es"}, Screen{1920, 1080, "es"}, Screen{800, 600, "es"}));

}  // namespace
