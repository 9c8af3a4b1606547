/*
 * Drives the unit installer through download, checking, unpacking, removal and cancelling against
 * a real HTTP server on loopback, then tests the curl download layer by itself. Helpers build
 * sound and malformed zip archives, and Server hands them out whole, cut, stalled or without end.
 * The server answers on its own threads and a worker unpacks, but the installer's state moves on
 * when the test steps the simulated device. Storage is seeded with another unit's file and a
 * story, so that the tests can tell whether an install or a failure touched anything beside unit
 * 3.
 */
#include <httplib.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "base/Object.h"
#include "base/Sha256.h"
#include "kidora/menu/UnitInstaller.h"
#include "platform/CurlHttp.h"
#include "platform/Runtime.h"
#include "platform/headless/HeadlessDevice.h"
#include "support/RefusingStorage.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"
#include "velbric/tools/Alerts.h"

namespace {

namespace fs = std::filesystem;
using kidora::menu::UnitInstaller;
using kidora::menu::UnitState;
using platform::headless::HeadlessDevice;

// One item for makeZip. A name that ends in a slash becomes a folder and its data is ignored; with
// `link` set, the data is the target of a symbolic link.
struct Entry {
    std::string name;
    std::string data;
    bool link = false;
};

/// A zip archive of `entries`, as bytes.
std::string makeZip(const fs::path& where, const std::vector<Entry>& entries)
{
    int error = 0;
    // ZIP_TRUNCATE drops an archive already at this path, so a test can build one case after
    // another under the same name.
    zip_t* z = zip_open(where.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const Entry& e : entries) {
        if (!e.name.empty() && e.name.back() == '/') {
            // zip_dir_add puts the closing slash on by itself, so "unit3/" is passed as "unit3".
            zip_dir_add(z, e.name.substr(0, e.name.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // The final 0 leaves the buffer with the caller: libzip neither copies nor frees it and
        // reads it in zip_close. `entries` must therefore stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
        const zip_int64_t index = zip_file_add(z, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (e.link) {
            // For a Unix entry the file mode sits in the upper 16 bits of the external attributes,
            // hence the shift. S_IFLNK there is what makes an unpacker see a link and not a file.
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16U);
        }
    }
    // libzip writes the archive in this call, so the file can be read back only after it.
    zip_close(z);
    std::ifstream in(where, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A missing file reads as an empty string, so comparing the result with expected text also catches
// a file that has gone.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// An archive whose one entry, `unit3/zeros.bin`, honestly holds `bytes` zero bytes: a few
/// hundred kilobytes that unpack to as much as asked, made without holding them in memory.
void makeBomb(const fs::path& where, std::uint64_t bytes)
{
    struct Zeros {
        std::uint64_t size;
        std::uint64_t at = 0;
    };
    // On the heap because the source owns it: libzip hands it back to the callback below, which
    // deletes it on ZIP_SOURCE_FREE.
    auto* zeros = new Zeros{bytes};
    // The lambda captures nothing, as it has to convert to a plain C callback; its state arrives
    // through `user`.
    auto read = [](void* user, void* data, zip_uint64_t length, zip_source_cmd_t command) -> zip_int64_t {
        auto* z = static_cast<Zeros*>(user);
        switch (command) {
            case ZIP_SOURCE_OPEN:
                // Starts again from the first byte, so the source can be opened more than once.
                z->at = 0;
                return 0;
            case ZIP_SOURCE_READ: {
                // Gives no more than what is left. With 10 bytes left and room for 8192 it returns
                // 10, and the next call returns 0, which libzip takes as the end of the data.
                const zip_uint64_t n = std::min<zip_uint64_t>(length, z->size - z->at);
                std::memset(data, 0, n);
                z->at += n;
                return static_cast<zip_int64_t>(n);
            }
            case ZIP_SOURCE_STAT: {
                auto* stat = static_cast<zip_stat_t*>(data);
                zip_stat_init(stat);
                // Only the size is filled in and marked valid; the other fields stay unknown to
                // libzip.
                stat->size = z->size;
                stat->valid |= ZIP_STAT_SIZE;
                return sizeof(zip_stat_t);
            }
            case ZIP_SOURCE_FREE:
                delete z;
                return 0;
            case ZIP_SOURCE_SUPPORTS:
                // Tells libzip which commands the callback answers; the list has to end with -1.
                return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                      ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
            default:
                return 0;
        }
    };
    int error = 0;
    zip_t* z = zip_open(where.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_source_t* source = zip_source_function(z, read, zeros);
    const zip_int64_t index = zip_file_add(z, "unit3/zeros.bin", source, ZIP_FL_ENC_UTF_8);
    zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);  // The fastest to make.
    // The zeros are pulled through the callback and compressed here, a buffer at a time, so memory
    // use does not grow with `bytes`.
    zip_close(z);
}

/// Every file below `folder` with its size: what a test compares to tell that storage is as it was.
std::map<std::string, std::uintmax_t> listing(const fs::path& folder)
{
    std::map<std::string, std::uintmax_t> files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        // Folders are listed too, with size 0, so an empty folder left behind also makes two
        // listings differ.
        files[fs::relative(e.path(), folder).string()] = e.is_regular_file() ? e.file_size() : 0;
    }
    return files;
}

/// How the loopback server answers for the archive.
enum class Serve { Whole, NotFound, CutShort, NoLength, Stall, Trickle, RedirectToFile, Endless };

/// The index that a server publishes of unit 3's archive, as the content build writes it.
std::string indexOf(const UnitInstaller::Published& published)
{
    // The archive's size is written even when it is 0, while the other two fields are left out
    // when unset. With only `unpacked` at 307200 the result is {"unit3.zip": 0,
    // "unit3.zip.unpacked": 307200}.
    std::string json = R"({"unit3.zip": )" + std::to_string(published.bytes);
    if (published.unpacked != 0) {
        json += R"(, "unit3.zip.unpacked": )" + std::to_string(published.unpacked);
    }
    if (!published.sha256.empty()) {
        json += R"(, "unit3.zip.sha256": ")" + published.sha256 + R"(")";
    }
    return json + "}";
}

/// A real HTTP server on loopback that serves one body at /data/unit3.zip, and an index at
/// /data/units.json when it is given one.
class Server {
public:
    Server(std::string body, Serve mode) : _body(std::move(body)), _mode(mode)
    {
        _server.Get("/data/unit3.zip", [this](const httplib::Request&, httplib::Response& res) { answer(res); });
        _server.Get("/data/units.json", [this](const httplib::Request&, httplib::Response& res) {
            std::optional<std::string> index;
            std::chrono::milliseconds delay{};
            {
                // Held just long enough to copy the two values. The delay below runs without the
                // lock, so a slow index holds up neither a request for the archive nor a call to
                // serve.
                const std::scoped_lock lock(_mutex);
                index = _index;
                delay = _indexDelay;
            }
            // With no index published the client gets a 404, and most tests here install under
            // that condition.
            if (!index) {
                res.status = 404;
                return;
            }
            std::this_thread::sleep_for(delay);
            res.set_content(*index, "application/json");
        });
        // The system picks a free port, and it is known before the thread starts, so address()
        // never reads a port that is still being set.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // The constructor returns once the server is running, so a test can send its first request
        // straight away.
        while (!_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~Server()
    {
        // Cleared before the stop: Trickle and Endless look at this flag after each write, and
        // without it they would go on for as long as the client reads, while the join below waits
        // for them.
        _running = false;
        _server.stop();
        _thread.join();
    }
    [[nodiscard]] std::string address() const { return "http://127.0.0.1:" + std::to_string(_port); }
    /// Answers the next requests with `body`, as `mode` says.
    void serve(std::string body, Serve mode)
    {
        const std::scoped_lock lock(_mutex);
        _body = std::move(body);
        _mode = mode;
    }
    /// Publishes `index`, each answer `delay` after it is asked for.
    void publish(std::string index, std::chrono::milliseconds delay)
    {
        const std::scoped_lock lock(_mutex);
        _index = std::move(index);
        _indexDelay = delay;
    }

private:
    void answer(httplib::Response& res)
    {
        // The content providers run after this returns, each on what was served when it was asked.
        std::shared_ptr<const std::string> body;
        Serve mode{};
        {
            const std::scoped_lock lock(_mutex);
            // The content providers capture this pointer by value, which keeps the bytes alive
            // after `answer` has returned and after `serve` has put another body in place.
            body = std::make_shared<const std::string>(_body);
            mode = _mode;
        }
        switch (mode) {
            case Serve::Whole:
                res.set_content(*body, "application/zip");
                break;
            case Serve::NotFound:
                res.status = 404;
                res.set_content("missing", "text/plain");
                break;
            case Serve::CutShort:
                // The full length is announced but half is sent. For 1000 bytes the call at offset
                // 0 sends 500, and the call at offset 500 returns false, which drops the
                // connection.
                res.set_content_provider(body->size(), "application/zip",
                                         [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                             if (offset >= body->size() / 2) {
                                                 return false;  // Hang up half way.
                                             }
                                             sink.write(body->data(), body->size() / 2);
                                             return true;
                                         });
                break;
            case Serve::NoLength:
                // A chunked answer carries no Content-Length, so the client learns the size only
                // at the end. A body of 10000 bytes goes out as 4096, 4096 and 1808, then done()
                // closes it.
                res.set_chunked_content_provider(
                    "application/zip", [body](std::size_t offset, httplib::DataSink& sink) {
                        if (offset < body->size()) {
                            sink.write(body->data() + offset, std::min<std::size_t>(4096, body->size() - offset));
                        } else {
                            sink.done();
                        }
                        return true;
                    });
                break;
            case Serve::Stall:
                // The headers go out with a length, but no byte of the body follows: after 2.5 s
                // of silence the provider gives up.
                res.set_content_provider(body->size(), "application/zip",
                                         [](std::size_t, std::size_t, httplib::DataSink&) {
                                             std::this_thread::sleep_for(std::chrono::milliseconds(2500));
                                             return false;
                                         });
                break;
            case Serve::Trickle:
                // A few bytes a second: never quite silent, never getting anywhere.
                res.set_content_provider(body->size(), "application/zip",
                                         [this, body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                             std::this_thread::sleep_for(std::chrono::milliseconds(250));
                                             // One byte each 250 ms makes four a second, so 1000
                                             // bytes would take over four minutes. The flag ends
                                             // it early when the server is destroyed.
                                             return sink.write(body->data() + offset, 1) && _running.load();
                                         });
                break;
            case Serve::RedirectToFile:
                // Sends an HTTP client to a file on its own machine, a redirect that must not be
                // followed.
                res.set_redirect("file:///etc/hostname");
                break;
            case Serve::Endless:
                // The archive, then zeros for as long as anyone reads them, with no length said.
                res.set_chunked_content_provider("application/zip", [this, body](std::size_t offset,
                                                                                 httplib::DataSink& sink) {
                    // Built once and shared by the calls, so an endless answer costs 64 KiB and
                    // not a new buffer each time.
                    static const std::string kZeros(std::size_t{64} * 1024, '\0');
                    // The offset counts the bytes already sent: the first call sends the archive
                    // whole, later ones send zeros. What arrives therefore starts as a good
                    // archive, and only its length is wrong.
                    const bool sent = offset < body->size() ? sink.write(body->data() + offset, body->size() - offset)
                                                            : sink.write(kZeros.data(), kZeros.size());
                    return sent && _running.load();
                });
                break;
        }
    }

    std::mutex _mutex;  // The body may change between requests.
    std::string _body;  // The content providers run after `answer`, reading a copy made there.
    Serve _mode;
    std::optional<std::string> _index;
    std::chrono::milliseconds _indexDelay{};
    // Atomic because the test's thread clears it while the server's threads read it.
    std::atomic<bool> _running{true};
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

/// A simulated device with a storage folder that holds another unit and a child's work beside
/// unit 3, so that a test can tell that nothing was lost.
class UnitInstallerTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        fs::create_directories(storage() / "unit5");
        std::ofstream(storage() / "unit5" / "keep.txt") << "five";
        std::ofstream(storage() / "unit3.storymaker") << "a story";
        fs::create_directories(_root / "work");
        // Stands in for the alert window: it notes the id and closes at once, so whatever waits
        // for the closing goes on without a user.
        velbric::tools::Alerts::setShow([this](const velbric::tools::Alerts::Alert& alert, const base::Task& onClose) {
            _alerts.push_back(alert.id);
            onClose();
        });
        _device = std::make_unique<HeadlessDevice>(HeadlessDevice::Options{.gl = false});
        _runtime = std::make_unique<platform::Runtime>(*_device);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of their making: the installer first, then the runtime,
        // which was built on the device, then the device. The alert hook captures this fixture, so
        // it is removed as well.
        _installer.reset();
        _runtime.reset();
        _device.reset();
        velbric::tools::Alerts::setShow(nullptr);
        EngineTest::TearDown();
    }

    [[nodiscard]] fs::path storage() const { return _root / "storage"; }

    base::Ref<UnitInstaller> makeInstaller(const std::string& server, std::uint64_t spaceLimit = 0)
    {
        // The fixture keeps a reference beside the one it returns, so a test that wants the
        // installer gone has to drop both. The default spaceLimit of 0 sets no limit: the
        // successful installs run with it.
        _installer = base::make<UnitInstaller>(UnitInstaller::Options{
            .storageFolder = storage().string(), .contentServer = server, .spaceLimit = spaceLimit});
        return _installer;
    }

    /// Steps the device until `done`, giving the workers real time; false after 20 s.
    bool stepUntil(const std::function<bool()>& done)
    {
        // The condition is tested before the clock, so a state that already holds returns true
        // without a step. The steady clock keeps the 20 s independent of changes to the system
        // time.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            // Work done on other threads reaches the installer's state in a step; the short sleep
            // afterwards leaves those threads time to run.
            _device->step(*_runtime);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    /// Downloads unit 3 to its end; returns the states that the unit passed through.
    std::vector<UnitState> install(UnitInstaller& installer)
    {
        std::vector<UnitState> seen;
        const auto listening =
            installer.changes().add({&installer, [&](int unit) {
                                         // Many changes are announced within one state, as
                                         // progress comes in, so a state is noted only when it
                                         // differs from the last one. Downloading three times and
                                         // then Downloaded gives two entries.
                                         if (unit == 3 && (seen.empty() || seen.back() != installer.state(3))) {
                                             seen.push_back(installer.state(3));
                                         }
                                         if (installer.state(3) == UnitState::Downloading) {
                                             // Neither this list nor `_announced` is reset by
                                             // install, so both add up over the installs of one
                                             // test.
                                             _percents.push_back(installer.progress(3).percent());
                                             // Becomes true once a total size has been known at
                                             // some point of the download, and stays true.
                                             _announced = _announced || installer.progress(3).total != 0;
                                         }
                                     }});
        // Has to move the state off NotInstalled before it returns. The wait below takes
        // NotInstalled as a failed end, and would otherwise stop before anything had happened.
        installer.download(3);
        EXPECT_TRUE(stepUntil([&] {
            const UnitState s = installer.state(3);
            return s == UnitState::NotInstalled || s == UnitState::Installed;
        }));
        // The listener holds references to `seen` and to this call's other locals, so it must be
        // gone before the function returns.
        installer.changes().remove(listening);
        return seen;
    }

    // Holds after a success as well as after a failure: the seeded files are intact and no staging
    // folder or archive remains. evil.txt is what the escaping and absolute entries try to write;
    // it is looked for in storage and one level above.
    void expectNothingLost() const
    {
        EXPECT_EQ(readFile(storage() / "unit5" / "keep.txt"), "five");
        EXPECT_EQ(readFile(storage() / "unit3.storymaker"), "a story");
        EXPECT_FALSE(fs::exists(storage() / ".unit3.staging"));
        EXPECT_FALSE(fs::exists(storage() / "unit3.zip"));
        EXPECT_FALSE(fs::exists(storage() / "evil.txt"));
        EXPECT_FALSE(fs::exists(_root / "evil.txt"));
    }

    // Declared first and so destroyed last, after the members that work inside this folder.
    testing_support::ScratchFolder _root{"installer"};
    std::unique_ptr<HeadlessDevice> _device;
    std::unique_ptr<platform::Runtime> _runtime;
    base::Ref<UnitInstaller> _installer;
    std::vector<int> _alerts;
    std::vector<int> _percents;
    bool _announced = false;
};

std::vector<Entry> goodUnit()
{
    // 300 KiB of varied bytes, the same in each run, so the archive stays large instead of
    // shrinking to almost nothing as repeated bytes would.
    std::string big(std::size_t{300} * 1024, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>((i * 2654435761U) >> 13U);
    }
    return {{"unit3/"}, {"unit3/data/"}, {"unit3/data/menu/menu.dat", "scene"}, {"unit3/data/big.bin", big}};
}

TEST_F(UnitInstallerTest, DownloadsUnpacksAndRemovesAUnit)
{
    const std::string body = makeZip(_root / "work" / "good.zip", goodUnit());
    Server server(body, Serve::Whole);
    auto installer = makeInstaller(server.address());
    // The published hash covers the archive as downloaded, not the files inside it.
    base::Sha256 digest;
    digest.add(body);
    // The unpacked total is exact: 307200 bytes of big.bin and 5 of "scene" make 307205. A total
    // equal to the published one must pass; five bytes less is refused in the test of bad
    // archives.
    installer->expect(3, {.bytes = body.size(), .unpacked = 300 * 1024 + 5, .sha256 = digest.hex()});
    const auto seen = install(*installer);

    // The whole path in order. Downloaded is a state of its own between the end of the transfer
    // and the start of the unpacking.
    EXPECT_EQ(seen, (std::vector<UnitState>{UnitState::Downloading, UnitState::Downloaded, UnitState::Installing,
                                            UnitState::Installed}));
    EXPECT_TRUE(_announced);
    ASSERT_FALSE(_percents.empty());
    // The last progress seen while still Downloading must already be complete.
    EXPECT_EQ(_percents.back(), 100);
    EXPECT_EQ(readFile(storage() / "unit3" / "data" / "menu" / "menu.dat"), "scene");
    EXPECT_FALSE(fs::exists(storage() / "unit3.zip"));
    EXPECT_TRUE(_alerts.empty());
    expectNothingLost();

    // Removal takes the unit folder and nothing beside it.
    EXPECT_TRUE(installer->uninstall(3));
    EXPECT_EQ(installer->state(3), UnitState::NotInstalled);
    EXPECT_FALSE(fs::exists(storage() / "unit3"));
    // A second removal finds nothing to remove and says so by returning false.
    EXPECT_FALSE(installer->uninstall(3));
    expectNothingLost();
}

TEST_F(UnitInstallerTest, InstallsFromAFileAddress)
{
    fs::create_directories(_root / "content" / "data");
    // The archive lies under data/ below the base address, just as the HTTP server offers it. No
    // units.json is put beside it, so the install must also manage without an index.
    makeZip(_root / "content" / "data" / "unit3.zip", goodUnit());
    // A file where the unit's folder belongs (an older build let an archive put one there) is
    // replaced by the whole unit.
    std::ofstream(storage() / "unit3") << "not a unit";
    auto installer = makeInstaller("file://" + (_root / "content").string());
    install(*installer);
    EXPECT_EQ(installer->state(3), UnitState::Installed);
    EXPECT_TRUE(fs::is_regular_file(storage() / "unit3" / "data" / "big.bin"));
}

TEST_F(UnitInstallerTest, WithoutALengthTheProgressWaitsAtZero)
{
    Server server(makeZip(_root / "work" / "good.zip", goodUnit()), Serve::NoLength);
    auto installer = makeInstaller(server.address());
    install(*installer);
    EXPECT_EQ(installer->state(3), UnitState::Installed);
    EXPECT_FALSE(_announced);
    // With no total to divide by, each percentage reported has to be 0 and not a guess, even when
    // the archive has arrived in full.
    for (int percent : _percents) {
        EXPECT_EQ(percent, 0);
    }
    EXPECT_TRUE(_alerts.empty());
}

TEST_F(UnitInstallerTest, BadServersAndArchivesInstallNothing)
{
    const std::string big(4096, 'b');
    // The defaults describe a sound delivery with nothing published, so a row sets only what is
    // wrong with it, and the alert when it is not the usual one.
    struct Case {
        const char* name;
        Serve serve;
        std::vector<Entry> entries;
        std::uint64_t spaceLimit = 0;
        bool down = false;
        bool garble = false;
        std::optional<testing_support::RefusingStorage::Kind> refusal{};
        /// What the catalogue publishes of the archive; by default nothing.
        UnitInstaller::Published published{};
        /// What the server's own index publishes, answered a second after it is asked for: the
        /// archive itself would be there long before.
        std::optional<UnitInstaller::Published> lateIndex{};
        /// Storage failures say so, not that the connection failed.
        int alert = UnitInstaller::kFailedAlert;
    };
    // The folder and kMaxEntries + 1 files, so two entries more than the limit; the files are
    // empty, which leaves their number as the only fault.
    std::vector<Entry> crowd{{"unit3/"}};
    for (std::uint64_t i = 0; i <= platform::Zip::kMaxEntries; ++i) {
        crowd.push_back({"unit3/" + std::to_string(i), ""});
    }
    // The rows share one outcome: unit 3 is not installed, its neighbours are untouched and a
    // single alert is shown. The unpacked total of 300 * 1024 is five bytes short of goodUnit. In
    // "disk full" the 4096 equal bytes shrink in the archive but unpack to more than the 1000
    // allowed.
    const std::vector<Case> cases{
        {.name = "server down", .serve = Serve::Whole, .entries = goodUnit(), .down = true},
        {.name = "404", .serve = Serve::NotFound, .entries = goodUnit()},
        {.name = "cut short", .serve = Serve::CutShort, .entries = goodUnit()},
        {.name = "corrupt", .serve = Serve::Whole, .entries = goodUnit(), .garble = true},
        {.name = "escaping path", .serve = Serve::Whole, .entries = {{"unit3/a.txt", "a"}, {"unit3/../evil.txt", "x"}}},
        {.name = "absolute path", .serve = Serve::Whole, .entries = {{"unit3/a.txt", "a"}, {"/evil.txt", "x"}}},
        {.name = "link entry", .serve = Serve::Whole, .entries = {{"unit3/a.txt", "a"}, {"unit3/l", "/etc", true}}},
        {.name = "outside the unit", .serve = Serve::Whole, .entries = {{"unit3/a.txt", "a"}, {"unit4/b.txt", "b"}}},
        {.name = "no unit folder", .serve = Serve::Whole, .entries = {{"other/a.txt", "a"}}},
        {.name = "a file named as the unit", .serve = Serve::Whole, .entries = {{"unit3", "x"}}},
        // The disk could not hold it either way, but it is the archive that is wrong.
        {.name = "a file where a folder goes",
         .serve = Serve::Whole,
         .entries = {{"unit3/data", "x"}, {"unit3/data/menu.dat", "y"}}},
        {.name = "a file where a folder entry goes",
         .serve = Serve::Whole,
         .entries = {{"unit3/data/"}, {"unit3/data", "x"}}},
        {.name = "unpacks to more than published",
         .serve = Serve::Whole,
         .entries = goodUnit(),
         .published = {.unpacked = 300 * 1024}},
        {.name = "longer than published", .serve = Serve::Whole, .entries = goodUnit(), .published = {.bytes = 1000}},
        {.name = "disk full",
         .serve = Serve::Whole,
         .entries = {{"unit3/big.bin", big}},
         .spaceLimit = 1000,
         .alert = UnitInstaller::kStorageAlert},
        {.name = "not the published archive",
         .serve = Serve::Whole,
         .entries = goodUnit(),
         .published = {.sha256 = "b94d27b9934d3e08a52e52d7da7dabfac484efe37a5380ee9088f7ace2efcde9"}},
        {.name = "not the archive that a late index publishes",
         .serve = Serve::Whole,
         .entries = goodUnit(),
         .lateIndex =
             UnitInstaller::Published{.sha256 = "b94d27b9934d3e08a52e52d7da7dabfac484efe37a5380ee9088f7ace2efcde9"}},
        {.name = "longer than a late index publishes",
         .serve = Serve::Whole,
         .entries = goodUnit(),
         .lateIndex = UnitInstaller::Published{.bytes = 1000}},
        {.name = "unpacks to more than a late index publishes",
         .serve = Serve::Whole,
         .entries = goodUnit(),
         .lateIndex = UnitInstaller::Published{.unpacked = 300 * 1024}},
        {.name = "too many entries", .serve = Serve::Whole, .entries = crowd},
        // Storage that takes nothing: the space check passes, the writes fail.
        {.name = "read-only storage",
         .serve = Serve::Whole,
         .entries = goodUnit(),
         .refusal = testing_support::RefusingStorage::Kind::ReadOnly,
         .alert = UnitInstaller::kStorageAlert},
        {.name = "full storage",
         .serve = Serve::Whole,
         .entries = goodUnit(),
         .refusal = testing_support::RefusingStorage::Kind::Full,
         .alert = UnitInstaller::kStorageAlert},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The check at the end compares the full list, so alerts from the row before must not
        // remain in it.
        _alerts.clear();
        std::string body = makeZip(_root / "work" / "case.zip", c.entries);
        if (c.garble) {
            // Flips bits in the middle third only, bytes 100 to 199 of 300. In this archive that
            // falls inside big.bin, while the directory at the end stays readable, so the damage
            // shows up in the data and not in the opening.
            for (std::size_t i = body.size() / 3; i < body.size() * 2 / 3; ++i) {
                body[i] = static_cast<char>(body[i] ^ 0x5A);
            }
        }
        // Used as it is by the "server down" row, which starts no server; the other rows replace
        // it.
        std::string address = "http://127.0.0.1:1";
        std::unique_ptr<Server> server;
        if (!c.down) {
            server = std::make_unique<Server>(body, c.serve);
            address = server->address();
            if (c.lateIndex) {
                server->publish(indexOf(*c.lateIndex), std::chrono::seconds(1));
            }
        }
        auto installer = makeInstaller(address, c.spaceLimit);
        // Called for each row, since the default says that nothing is published. It comes before
        // the install so that the limits are known when the download starts.
        installer->expect(3, c.published);
        std::unique_ptr<testing_support::RefusingStorage> refusing;
        if (c.refusal) {
            // Begins after the installer has been built, because building one already clears old
            // archives from storage.
            refusing = std::make_unique<testing_support::RefusingStorage>(*c.refusal, storage());
            if (!refusing->held()) {
                continue;  // This file system cannot be made read-only here.
            }
        }
        install(*installer);
        if (refusing) {
            // Lifted before the checks, so that storage takes writes again when the next row
            // begins.
            refusing->release();
        }
        EXPECT_EQ(installer->state(3), UnitState::NotInstalled);
        EXPECT_FALSE(fs::exists(storage() / "unit3"));
        EXPECT_FALSE(fs::exists(storage() / "unit4"));
        // Exactly one alert: a failure that is reported twice, or with the wrong cause, fails the
        // row.
        EXPECT_EQ(_alerts, std::vector<int>{c.alert});
        expectNothingLost();
    }
}

TEST_F(UnitInstallerTest, BombsAndEndlessDownloadsStopAndLeaveTheStorageAsItWas)
{
    // A bomb honestly says what it unpacks to: more than the catalogue publishes, or, when it
    // publishes nothing, more than any unit could be. An endless body never says its length.
    const std::string good = makeZip(_root / "work" / "good.zip", goodUnit());
    // One byte over the limit for an unpublished archive, the smallest size that must be refused
    // when nothing is published.
    makeBomb(_root / "work" / "bomb.zip", UnitInstaller::kUnpublishedLimit + 1);
    const std::string bomb = readFile(_root / "work" / "bomb.zip");
    // The archive itself stays below 4 MiB, so it is what it unpacks to, and not its own length,
    // that has to stop it.
    ASSERT_LT(bomb.size(), std::size_t{4} << 20);
    struct Case {
        const char* name;
        std::string body;
        Serve serve;
        UnitInstaller::Published published{};
    };
    // The first row publishes the bomb's true length, so the download passes and the unpacked
    // total of 307200 trips. The third publishes the length of the good archive, which the first
    // zeros after it exceed. The rows with nothing published rely on the installer's own limits.
    const Case cases[] = {
        {.name = "a bomb past the published total",
         .body = bomb,
         .serve = Serve::Whole,
         .published = {.bytes = bomb.size(), .unpacked = 300 * 1024}},
        {.name = "a bomb with nothing published", .body = bomb, .serve = Serve::Whole},
        {.name = "an endless body past the published size",
         .body = good,
         .serve = Serve::Endless,
         .published = {.bytes = good.size()}},
        {.name = "an endless body with nothing published", .body = good, .serve = Serve::Endless},
    };
    // Taken before there is an installer, so the comparison below shows up leftovers of any name,
    // not just those a test thinks of.
    const auto before = listing(storage());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _alerts.clear();
        Server server(c.body, c.serve);
        auto installer = makeInstaller(server.address());
        installer->expect(3, c.published);
        install(*installer);
        EXPECT_EQ(installer->state(3), UnitState::NotInstalled);
        EXPECT_EQ(_alerts, std::vector<int>{UnitInstaller::kFailedAlert});
        EXPECT_EQ(listing(storage()), before);
        // The same installer then installs a good archive from the same server.
        server.serve(good, Serve::Whole);
        // Withdraws the row's figures. Otherwise the first row's total of 307200 would refuse the
        // good unit, which unpacks to 307205.
        installer->expect(3, {});
        install(*installer);
        EXPECT_EQ(installer->state(3), UnitState::Installed);
        EXPECT_EQ(readFile(storage() / "unit3" / "data" / "menu" / "menu.dat"), "scene");
        // Brings storage back to what `before` holds, which the next row compares with.
        EXPECT_TRUE(installer->uninstall(3));
    }
}

TEST_F(UnitInstallerTest, AJobBelongsToItsUnit)
{
    Server server(makeZip(_root / "work" / "good.zip", goodUnit()), Serve::Whole);
    auto installer = makeInstaller(server.address());
    installer->download(3);
    installer->download(3);  // A second press changes nothing.
    // Stops stepping as soon as unit 3 is Installing. Its worker may finish meanwhile, but the
    // state cannot move on before the next step, so unit 7 starts while unit 3's job is open.
    ASSERT_TRUE(stepUntil([&] { return installer->state(3) == UnitState::Installing; }));
    // Another unit starts meanwhile; unit 3's job is not taken over.
    installer->download(7);
    EXPECT_EQ(installer->state(7), UnitState::Downloading);
    ASSERT_TRUE(stepUntil([&] { return installer->state(3) == UnitState::Installed; }));
    // The end of unit 3's job must not be booked to unit 7, although that was started last.
    EXPECT_NE(installer->state(7), UnitState::Installed);
    ASSERT_TRUE(stepUntil([&] { return installer->state(7) == UnitState::NotInstalled; }));  // 404 for unit 7.
    EXPECT_TRUE(fs::exists(storage() / "unit3"));
    EXPECT_FALSE(fs::exists(storage() / "unit7"));
}

TEST_F(UnitInstallerTest, TheWorkerPutsTheUnitInPlaceAndClearsUp)
{
    // With an archive of hundreds of megabytes, moving the unit in place and deleting the
    // archive would hold frames: all of it is done before the end reaches the application's
    // thread, so the unit is whole on disk while no step has run.
    Server server(makeZip(_root / "work" / "good.zip", goodUnit()), Serve::Whole);
    auto installer = makeInstaller(server.address());
    // Planted after the installer was built, so it is the install itself that must empty the
    // staging folder. Otherwise "stale" would move into place with the unit.
    fs::create_directories(storage() / ".unit3.staging" / "unit3" / "stale");
    installer->download(3);
    ASSERT_TRUE(stepUntil([&] { return installer->state(3) == UnitState::Installing; }));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Nothing is stepped in this loop, so only the worker can bring it to an end. It waits for
    // three things: the unit in place, the archive deleted and the staging folder gone.
    while ((!fs::exists(storage() / "unit3") || fs::exists(storage() / "unit3.zip") ||
            fs::exists(storage() / ".unit3.staging")) &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(fs::is_regular_file(storage() / "unit3" / "data" / "big.bin"));
    EXPECT_FALSE(fs::exists(storage() / "unit3" / "stale"));
    EXPECT_FALSE(fs::exists(storage() / "unit3.zip"));
    EXPECT_FALSE(fs::exists(storage() / ".unit3.staging"));
    // The disk is finished but the state is not: it changes when a step brings the worker's result
    // to this thread.
    EXPECT_EQ(installer->state(3), UnitState::Installing);
    EXPECT_TRUE(stepUntil([&] { return installer->state(3) == UnitState::Installed; }));
    EXPECT_TRUE(_alerts.empty());
    expectNothingLost();
}

TEST_F(UnitInstallerTest, AStopDuringUnpackingLeavesTheUnitNotInstalled)
{
    // 400 files of 8 KiB, about 3.3 MB, give the unpacking enough to do that the stop can fall in
    // the middle of it.
    std::vector<Entry> many{{"unit3/"}};
    for (int i = 0; i < 400; ++i) {
        many.push_back({"unit3/f" + std::to_string(i), std::string(8192, static_cast<char>('a' + i % 26))});
    }
    Server server(makeZip(_root / "work" / "many.zip", many), Serve::Whole);
    auto installer = makeInstaller(server.address());
    installer->download(3);
    ASSERT_TRUE(stepUntil([&] { return installer->state(3) == UnitState::Installing; }));
    // The program ends here: the device goes, and the unpacking with it.
    _installer.reset();
    // The second of the two references; the installer goes only when both have been dropped.
    installer.reset();
    _runtime.reset();
    _device.reset();
    // With the device gone the unpacking must have ended, so no unit, not even half of one, may
    // stand in place.
    EXPECT_FALSE(fs::exists(storage() / "unit3"));

    // The next start of the program, on the same storage. The new installer has to judge the unit
    // by what is on disk and leave neither staging folder nor archive.
    _device = std::make_unique<HeadlessDevice>(HeadlessDevice::Options{.gl = false});
    _runtime = std::make_unique<platform::Runtime>(*_device);
    auto next = makeInstaller(server.address());
    EXPECT_EQ(next->state(3), UnitState::NotInstalled);
    expectNothingLost();
}

TEST_F(UnitInstallerTest, NoArchiveOutlivesItsDownload)
{
    // Archives that a run left behind (a kill while downloading) are cleared at the start.
    std::ofstream(storage() / "unit4.zip") << std::string(5000, 'z');
    Server server(makeZip(_root / "work" / "good.zip", goodUnit()), Serve::Stall);
    auto installer = makeInstaller(server.address());
    // Already gone without a single step, so the clearing is part of building the installer.
    EXPECT_FALSE(fs::exists(storage() / "unit4.zip"));
    // A download cancelled while it waits for the index starts nothing when the index answers.
    installer->download(3);
    // The index is asked for before the archive, and the unit counts as Downloading during that
    // time too.
    ASSERT_TRUE(installer->readingIndex());
    ASSERT_EQ(installer->state(3), UnitState::Downloading);
    installer->cancel(3);
    EXPECT_EQ(installer->state(3), UnitState::NotInstalled);
    // Steps on until the index request has ended; that late answer must not bring the cancelled
    // download back to life.
    ASSERT_TRUE(stepUntil([&] { return !installer->readingIndex(); }));
    EXPECT_EQ(installer->state(3), UnitState::NotInstalled);
    EXPECT_FALSE(fs::exists(storage() / "unit3.zip"));
    // A cancelled download takes its partial archive with it.
    installer->download(3);
    // The archive's file appears although the stalling server has sent no content, and its 2.5 s
    // of silence leave time to cancel while the download is open.
    ASSERT_TRUE(stepUntil([&] { return fs::exists(storage() / "unit3.zip"); }));
    ASSERT_EQ(installer->state(3), UnitState::Downloading);
    installer->cancel(3);
    EXPECT_EQ(installer->state(3), UnitState::NotInstalled);
    // Checked without a step in between: cancel removes the file before it returns.
    EXPECT_FALSE(fs::exists(storage() / "unit3.zip"));
    // Cancelling is the user's wish and not a failure, so it raises no alert.
    EXPECT_TRUE(_alerts.empty());
    expectNothingLost();
}

TEST_F(UnitInstallerTest, AFailedRemovalIsReportedAsFailure)
{
    fs::create_directories(storage() / "unit3" / "data");
    // The replaced remover touches nothing and reports failure, so the test does not need a folder
    // that really cannot be deleted.
    _installer = base::make<UnitInstaller>(UnitInstaller::Options{
        .storageFolder = storage().string(), .removeFolder = [](const std::string&) { return false; }});
    // Installed without any download: the unit's folder on disk is enough for a new installer.
    ASSERT_EQ(_installer->state(3), UnitState::Installed);
    EXPECT_FALSE(_installer->uninstall(3));
    EXPECT_EQ(_installer->state(3), UnitState::Installed);
    EXPECT_TRUE(fs::exists(storage() / "unit3"));
}

TEST(CurlHttpTest, AFileOfThisMachineIsCopiedWhole)
{
    const testing_support::ScratchFolder scratch("http folder");  // a space, to be escaped in the URL
    const fs::path& folder = scratch.path();
    const std::string bytes = [] {
        std::string b(std::size_t{200} * 1024, '\0');
        for (std::size_t i = 0; i < b.size(); ++i) {
            // The pattern repeats every 251 bytes, which does not divide the usual block sizes, so
            // a lost or doubled block shifts it and shows. After 4096 bytes, for example, it
            // stands 80 places further on.
            b[i] = static_cast<char>(i * 7 % 251);
        }
        return b;
    }();
    std::ofstream(folder / "unit3.zip", std::ios::binary) << bytes;
    // Spaces are the only characters escaped, as the folder's name was chosen to hold one.
    const std::string escaped = "file://" + std::regex_replace(folder.string(), std::regex(" "), "%20");
    struct Case {
        std::string url;
        std::optional<platform::HttpFailure> failure;
        std::uint64_t most = std::uint64_t{1} << 20;  // More than the file.
    };
    for (const Case& c :
         {Case{escaped + "/unit3.zip"}, Case{"file://localhost" + escaped.substr(7) + "/unit3.zip"},
          Case{escaped + "/unit4.zip", platform::HttpFailure::Network}, Case{escaped, platform::HttpFailure::Network},
          Case{escaped + "/unit3.zip", platform::HttpFailure::Response, bytes.size() - 1}}) {
        SCOPED_TRACE(c.url);
        platform::CurlHttp http;
        // The callbacks hang on this object and refer to the row's locals, so it is disposed of
        // before the row ends.
        auto owner = base::make<base::Object>();
        std::optional<platform::HttpFailure> failure;
        bool completed = false;
        std::uint64_t total = 0;
        const fs::path copy = folder / "copy";
        http.download(c.url, copy.string(), c.most,
                      {.progress = {owner.get(), [&](std::uint64_t, std::uint64_t t) { total = t; }},
                       .complete = {owner.get(), [&] { completed = true; }},
                       .failure = {owner.get(), [&](platform::HttpFailure f, const std::string&) { failure = f; }}});
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!failure && !completed && std::chrono::steady_clock::now() < end) {
            // The callbacks are awaited from pump, so the loop calls it until one of them reports
            // or ten seconds have passed.
            http.pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Completion and failure exclude each other: a row that expects a failure must not also
        // complete.
        EXPECT_EQ(completed, !c.failure);
        EXPECT_EQ(failure, c.failure);
        if (completed) {
            // Even for a local file the progress has to announce the full size, here 204800.
            EXPECT_EQ(total, bytes.size());
            std::ifstream in(copy, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
        }
        owner->dispose();
    }
}

TEST(CurlHttpTest, StallsTricklesAndForeignRedirectsFail)
{
    const testing_support::ScratchFolder scratch("http");
    const fs::path file = scratch / "unit3.zip";
    for (const Serve serve : {Serve::Stall, Serve::Trickle, Serve::RedirectToFile}) {
        // The body is no zip archive, which does not matter here: this layer moves bytes and the
        // installer is not involved.
        Server server(std::string(1000, 'x'), serve);
        platform::CurlHttp http(1);
        auto owner = base::make<base::Object>();
        bool failed = false;
        bool completed = false;
        http.download(server.address() + "/data/unit3.zip", file.string(), UnitInstaller::kUnpublishedLimit,
                      {.complete = {owner.get(), [&] { completed = true; }},
                       .failure = {owner.get(), [&](platform::HttpFailure, const std::string&) { failed = true; }}});
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!failed && !completed && std::chrono::steady_clock::now() < end) {
            http.pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A transfer that is still waiting after ten seconds has set neither flag and fails here,
        // so hanging counts as an error too.
        EXPECT_TRUE(failed);
        EXPECT_FALSE(completed);
        owner->dispose();
    }
    fs::remove(file);
}

}  // namespace
