/*
 * Plays the application on a simulated device from lines of text. A line is split into words and
 * its first word looked up in a table of handlers; most handlers post events or step the device so
 * that the application reacts, and put what they report into one JSON answer. Handlers fail by
 * throwing, which `command` turns into an `error` text and a count that decides the exit status.
 * The driver steps the device through the timing wrapper, which is where the figures of `stats`
 * come from. The constructor runs start-up to its end, so commands normally meet a running
 * program.
 */
#include "app/drive/Driver.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "app/drive/Monkey.h"
#include "app/drive/NodeState.h"
#include "app/drive/Png.h"
#include "base/Error.h"
#include "base/Log.h"
#include "base/Object.h"
#include "kidora/AlertLayer.h"
#include "kidora/Kidora.h"
#include "kidora/KidoraConfig.h"
#include "kidora/menu/UnitInstaller.h"
#include "platform/Http.h"
#include "platform/Journal.h"
#include "platform/Zip.h"
#include "render/Painter.h"
#include "render/Texture.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/Scene.h"

namespace app::drive {
namespace {

using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

/// The file descriptors the process holds open.
long openFiles()
{
    // The error-code forms of the iterator keep a listing that fails from throwing; the loop just
    // ends.
    std::error_code error;
    long count = 0;
    for (fs::directory_iterator it("/proc/self/fd", error), end; !error && it != end; it.increment(error)) {
        ++count;
    }
    return count - 1;  // the listing's own
}

/// A command that cannot run as given.
class CommandError : public base::Error {
public:
    explicit CommandError(const std::string& text) : base::Error(text) {}
};

// The words are views into `line`, not copies, so the text must outlive them. Runs of blanks count
// as one: "  tap  3 4" gives "tap", "3" and "4".
std::vector<std::string_view> split(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const auto start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) {
            break;
        }
        // The last word has no blank after it: the search then gives `npos`, which the minimum
        // turns into the end of the line.
        const auto end = std::min(line.find_first_of(" \t\r", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// The whole word must be the number: "12px" stops the parse before the end and is refused. "inf"
// and "nan" do parse, so the finite test has to refuse them. `what` opens the error message.
double number(std::string_view text, const char* what)
{
    double value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        throw CommandError(std::string(what) + " must be a number, not '" + std::string(text) + "'");
    }
    return value;
}

double seconds(std::string_view text)
{
    const double s = number(text, "seconds");
    if (s < 0 || s > 86400) {
        throw CommandError("seconds must be from 0 to 86400");
    }
    return s;
}

// Parsed as a double first, so that "1.5" is refused by the comparison with its floor instead of
// being cut to 1. Touch 0 is also the finger of `tap` and `drag`.
int touchId(std::string_view text)
{
    const double id = number(text, "a touch id");
    if (id < 0 || id > 9 || id != std::floor(id)) {
        throw CommandError("a touch id is a whole number from 0 to 9");
    }
    return static_cast<int>(id);
}

// `args` leaves out the command's own name, so `count` is the number of words after it.
void expect(const std::vector<std::string_view>& args, std::size_t count, const char* usage)
{
    if (args.size() != count) {
        throw CommandError(std::string("usage: ") + usage);
    }
}

}  // namespace

struct Driver::Command {
    std::string_view name;
    void (Driver::*run)(const Args&, json&);
};

// A member function, since the handlers it names are private. The table is built on the first call
// and shared by all drivers; a new command needs a row here as well as its handler.
const std::vector<Driver::Command>& Driver::commands()
{
    static const std::vector<Command> kCommands{
        {"wait", &Driver::wait},
        {"tap", &Driver::tap},
        {"drag", &Driver::drag},
        {"down", &Driver::down},
        {"move", &Driver::move},
        {"up", &Driver::up},
        {"key", &Driver::key},
        {"background", &Driver::background},
        {"foreground", &Driver::foreground},
        {"shot", &Driver::shot},
        {"stats", &Driver::stats},
        {"log", &Driver::log},
        {"tree", &Driver::tree},
        {"open", &Driver::open},
        {"answer", &Driver::answer},
        {"monkey", &Driver::monkey},
    };
    return kCommands;
}

// Members are initialised in the order of the header, so the device exists before the error count
// is taken, and errors logged earlier in the process do not count against this driver.
Driver::Driver(const DriveOptions& options, std::optional<velbric::core::GameClass> game)
    : _device({.profile = options.device,
               .seed = options.seed,
               .width = options.width,
               .height = options.height,
               .language = options.language,
               .storageFolder = options.storage,
               .storageSize = options.storageSize,
               .camera = options.camera,
               .microphone = options.microphone}),
      _seed(options.seed),
      _errorsBefore(base::log::errorCount())
{
    // Set before the program is made, so that what happens during start-up is recorded too. Both
    // hooks capture `this`, which is why the destructor takes them away.
    base::log::setErrorHook([this](std::string_view text) { record("error", text); });
    platform::journal::setRecorder([this](std::string_view kind, std::string_view id) { record(kind, id); });
    // The device's language is the saved one too while the storage has no settings yet, so that
    // a run in Spanish shows the units in Spanish from the start.
    kidora::KidoraConfig settings(_device.storage().storageFolder());
    // A settings file that is there already is left alone, so a storage folder used again keeps
    // its saved language whatever the options say.
    if (!std::filesystem::exists(settings.path())) {
        settings.setLocale(options.language);
        settings.save();
    }
    Options programOptions;
    programOptions.width = options.width;
    programOptions.height = options.height;
    // Asked of the device and not copied from the options, where an empty name stands for a fresh
    // folder that the device picks.
    programOptions.storage = _device.storage().storageFolder();
    programOptions.contentServer = options.contentServer.empty() ? defaultContentServer() : options.contentServer;
    _program = std::make_unique<Program>(_device, programOptions, std::move(game));
    // Keeps a reference to the program's runtime, so the program has to be made first.
    _timed = std::make_unique<TimedApplication>(_program->runtime());
    // Start-up runs on timers: let it hand over before the first command.
    const auto limit = static_cast<int>(kStartUpLimit * platform::Device::kStepRate);
    // The limit is virtual time turned into steps: at 60 steps a second, 10 seconds would be 600
    // steps. An application that ends itself during start-up also ends the loop.
    for (int i = 0; i < limit && !_program->started() && !_device.stopped(); ++i) {
        _device.step(*_timed);
    }
    // Logged and not thrown, so the driver is still built and can answer commands such as `log`
    // that help to find the cause.
    if (!_program->started() && !_device.stopped()) {
        base::log::error("kidora-drive: start-up did not finish");
    }
    // Drawing is turned off only after start-up, so the frames up to here were drawn as usual.
    // `shot` then draws its own frame when it needs one.
    if (auto* running = velbric::core::Game::instance(); running != nullptr && !options.drawFrames) {
        running->setDrawsFrames(false);
    }
}

// The order matters. The hooks go first, as they write into this driver's events, so nothing from
// the teardown is recorded. The program goes next, while the device it was given still exists, and
// the pool is drained last to let go of what the teardown left there.
Driver::~Driver()
{
    platform::journal::setRecorder(nullptr);
    base::log::setErrorHook(nullptr);
    _program.reset();
    base::ReleasePool::drain();
}

// Stamped with virtual time. Events pile up until `log` takes them.
void Driver::record(std::string_view kind, std::string_view id)
{
    _events.push_back({{"time", _device.clock().now()}, {"kind", kind}, {"id", id}});
}

// Failures are never reset: one failed command, or one error logged since construction, makes
// every later status 1, even after `log` has handed the events over.
int Driver::exitStatus() const
{
    const bool errors = base::log::errorCount() > _errorsBefore;
    return (_failed > 0 || errors) ? 1 : 0;
}

// Anything thrown that derives from `std::exception` becomes `error` in the answer, next to
// whatever the handler had written before it threw.
json Driver::command(std::string_view line)
{
    json answer = json::object();
    answer["ok"] = false;  // The three that every answer holds come first.
    answer["time"] = 0;
    answer["scene"] = "";
    // The words point into `line`, so a handler that keeps an argument beyond the call must copy
    // it.
    const Args words = split(line);
    bool ok = false;
    try {
        if (words.empty()) {
            throw CommandError("empty command");
        }
        const auto& table = commands();
        const auto it = std::find_if(table.begin(), table.end(), [&](const Command& c) { return c.name == words[0]; });
        if (it == table.end()) {
            throw CommandError("unknown command '" + std::string(words[0]) + "'");
        }
        // Tested after the lookup, so a misspelt command is still reported as unknown once the
        // application has ended.
        if (_device.stopped()) {
            throw CommandError("the application has ended");
        }
        (this->*(it->run))(Args(words.begin() + 1, words.end()), answer);
        ok = true;
    } catch (const std::exception& e) {
        answer["error"] = e.what();
    }
    if (!ok) {
        ++_failed;
    }
    // Overwrites the placeholders in place, which keeps their position at the front. Time and
    // scene are read after the handler, so they describe the state that the command left behind,
    // also when it failed.
    answer["ok"] = ok;
    answer["time"] = _device.clock().now();
    answer["scene"] = _program->sceneName();
    // Lets go of objects that the handler itself left in the pool, outside any step.
    base::ReleasePool::drain();
    return answer;
}

int Driver::serve(std::istream& in, std::ostream& out)
{
    std::string line;
    while (std::getline(in, line)) {
        // A blank line gets no answer and is no failure here, whereas `command` called directly
        // with one reports an error.
        if (split(line).empty()) {
            continue;
        }
        // Flushed line by line, so that a caller at the other end of a pipe can wait for each
        // answer before it sends the next command.
        out << command(line).dump() << '\n' << std::flush;
    }
    return exitStatus();
}

// Stops early when the application ends, so fewer than `count` steps may run. The pool is drained
// after each step, so that released objects do not gather over a long run.
void Driver::steps(int count)
{
    for (int i = 0; i < count && !_device.stopped(); ++i) {
        _device.step(*_timed);
        base::ReleasePool::drain();
    }
}

void Driver::touch(int id, platform::TouchPhase phase, float x, float y)
{
    const auto [sx, sy] = _program->toScreen(x, y);
    touchAt(id, phase, sx, sy);
}

// One step for each touch gives every phase a frame of its own, so the application never gets a
// press and its release in the same frame from here.
void Driver::touchAt(int id, platform::TouchPhase phase, float x, float y)
{
    _device.post(platform::TouchEvent{.id = id, .phase = phase, .x = x, .y = y});
    steps(1);
}

// Passes the timing wrapper along, so the frames run while waiting are timed for `stats` like the
// others.
void Driver::wait(const Args& args, json& /*answer*/)
{
    expect(args, 1, "wait SECONDS");
    _device.wait(*_timed, seconds(args[0]));
}

// The number of words picks the form: one is a node's path or "@tag", two are a design point. Both
// numbers are parsed before the first touch, so a bad `y` leaves no finger down.
void Driver::tap(const Args& args, json& answer)
{
    if (args.size() == 1) {
        tapNode(args[0], answer);
        return;
    }
    expect(args, 2, "tap X Y | tap PATH");
    const auto x = static_cast<float>(number(args[0], "x"));
    const auto y = static_cast<float>(number(args[1], "y"));
    touch(0, platform::TouchPhase::Began, x, y);
    touch(0, platform::TouchPhase::Ended, x, y);
}

// Throws instead of returning null, so handlers can use the result without a test.
velbric::core::Scene& Driver::scene() const
{
    auto* game = _program->game();
    if (game == nullptr || game->scene() == nullptr) {
        throw CommandError("there is no scene");
    }
    return *game->scene();
}

// Each round takes one id and goes down one level. For "menu.play" the first round reads "menu"
// and sets `at` to 5, the second reads "play" and sets it to 10, past the length of 9, which ends
// the loop.
base::Ref<velbric::core::Node> Driver::findNode(std::string_view path) const
{
    velbric::core::Scene& root = scene();
    if (path.starts_with('@')) {
        base::Ref<velbric::core::Node> node = root.getNodeByTag(path.substr(1), true);
        if (!node) {
            throw CommandError("no node tagged '" + std::string(path.substr(1)) + "'");
        }
        return node;
    }
    base::Ref<velbric::core::Node> node(&root);
    std::size_t at = 0;
    // Equality is let in so that an empty path, or one ending in a dot, still yields an empty id
    // and is refused below.
    while (at <= path.size()) {
        const auto dot = std::min(path.find('.', at), path.size());
        const auto id = path.substr(at, dot - at);
        auto* group = dynamic_cast<velbric::core::NodeGroup*>(node.get());
        base::Ref<velbric::core::Node> child = group != nullptr ? group->getNodeById(id) : nullptr;
        if (id.empty() || !child) {
            // Names the path up to the id that failed: if "menu.play.icon" breaks at "play", the
            // message says "menu.play".
            throw CommandError("no node '" + std::string(path.substr(0, dot)) + "'");
        }
        node = std::move(child);
        at = dot + 1;
    }
    return node;
}

void Driver::tapNode(std::string_view path, json& answer)
{
    // Held for the tap: a button may clear the screen, and its node go, in its own click.
    const base::Ref<velbric::core::Node> node = findNode(path);
    // Without a stage there is no place on the screen to touch; `tree` shows such a node with null
    // bounds.
    if (!node->onStage()) {
        throw CommandError("node '" + std::string(path) + "' is not on stage");
    }
    answer["node"] = std::string(node->className()) + " " + node->id();
    // Bounds are in screen pixels already, so the touches skip the conversion that `touch` makes.
    // A node at 100, 40 of size 60 by 20 is touched at 130, 50. The point is worked out once, so
    // the release lands where the press did even if the node moves in between.
    const auto bounds = node->getBounds();
    const float x = bounds.x + bounds.width / 2;
    const float y = bounds.y + bounds.height / 2;
    for (const auto phase : {platform::TouchPhase::Began, platform::TouchPhase::Ended}) {
        _device.post(platform::TouchEvent{.id = 0, .phase = phase, .x = x, .y = y});
        steps(1);
    }
}

void Driver::drag(const Args& args, json& /*answer*/)
{
    expect(args, 5, "drag X1 Y1 X2 Y2 SECONDS");
    const auto x1 = static_cast<float>(number(args[0], "x1"));
    const auto y1 = static_cast<float>(number(args[1], "y1"));
    const auto x2 = static_cast<float>(number(args[2], "x2"));
    const auto y2 = static_cast<float>(number(args[3], "y2"));
    // One move for each step: half a second at 60 steps a second would be 30 moves. The minimum of
    // 1 makes a drag of 0 seconds still move, and keeps the division below from dividing by zero.
    const int moves = std::max(1, static_cast<int>(std::lround(seconds(args[4]) * platform::Device::kStepRate)));
    touch(0, platform::TouchPhase::Began, x1, y1);
    for (int i = 1; i <= moves; ++i) {
        // Runs from `1 / moves` to exactly 1, so the last move is at the end point, where the
        // touch is then lifted.
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        touch(0, platform::TouchPhase::Moved, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    touch(0, platform::TouchPhase::Ended, x2, y2);
}

// The finger stays down over later commands until `up`, so several ids held at once make a gesture
// of many fingers.
void Driver::down(const Args& args, json& /*answer*/)
{
    expect(args, 3, "down ID X Y");
    const int id = touchId(args[0]);
    if (_down.contains(id)) {
        throw CommandError("touch " + std::to_string(id) + " is down already");
    }
    const auto x = static_cast<float>(number(args[1], "x"));
    const auto y = static_cast<float>(number(args[2], "y"));
    // Noted only after both numbers have parsed, so a refused command does not leave the id marked
    // as down.
    _down[id] = {x, y};
    touch(id, platform::TouchPhase::Began, x, y);
}

void Driver::move(const Args& args, json& /*answer*/)
{
    expect(args, 3, "move ID X Y");
    const int id = touchId(args[0]);
    if (!_down.contains(id)) {
        throw CommandError("touch " + std::to_string(id) + " is not down");
    }
    const auto x = static_cast<float>(number(args[1], "x"));
    const auto y = static_cast<float>(number(args[2], "y"));
    // Kept up to date because `up` takes no coordinates and lifts the finger at the last point
    // noted.
    _down[id] = {x, y};
    touch(id, platform::TouchPhase::Moved, x, y);
}

void Driver::up(const Args& args, json& /*answer*/)
{
    expect(args, 1, "up ID");
    const int id = touchId(args[0]);
    const auto it = _down.find(id);
    if (it == _down.end()) {
        throw CommandError("touch " + std::to_string(id) + " is not down");
    }
    // Copies the point out before the entry is erased, which makes the iterator invalid.
    const auto [x, y] = it->second;
    _down.erase(it);
    touch(id, platform::TouchPhase::Ended, x, y);
}

void Driver::key(const Args& args, json& /*answer*/)
{
    expect(args, 1, "key back|menu");
    // The choice below treats every word but "back" as the menu key, so other words have to be
    // refused here.
    if (args[0] != "back" && args[0] != "menu") {
        throw CommandError("usage: key back|menu");
    }
    _device.post(platform::KeyEvent{.key = args[0] == "back" ? platform::Key::Back : platform::Key::Menu});
    steps(1);
}

void Driver::background(const Args& args, json& /*answer*/)
{
    expect(args, 0, "background");
    // The step after the change gives the application a frame in which to react before the command
    // answers; `foreground` does the same.
    _device.setActive(false);
    steps(1);
}

void Driver::foreground(const Args& args, json& /*answer*/)
{
    expect(args, 0, "foreground");
    _device.setActive(true);
    steps(1);
}

void Driver::shot(const Args& args, json& answer)
{
    expect(args, 1, "shot FILE.png");
    // A still frame was not drawn again, and the back buffer of a shown frame may hold anything.
    if (velbric::core::Game* game = _program->game(); game != nullptr && !_timed->drew()) {
        game->drawNow();
    }
    // The size reported is that of the pixels read, not of the design units that the touch
    // commands use.
    const auto pixels = _device.display().readPixels();
    writePng(pixels, std::string(args[0]));
    answer["file"] = args[0];
    answer["width"] = pixels.width;
    answer["height"] = pixels.height;
}

void Driver::stats(const Args& args, json& answer)
{
    expect(args, 0, "stats");
    // Taking the samples empties them, so the figure covers the frames since the last `stats`, and
    // the first call includes start-up. Of 150 samples, 0.99 gives rank 149, the second slowest.
    // With no frame in between it is 0.
    const double p99 = TimedApplication::percentile(_timed->take(), 0.99);
    answer["objects"] = base::Object::liveCount();
    answer["texture_bytes"] = render::Texture::totalBytes();
    // Decoded samples: of the sounds played, and decoded ahead of a first play.
    answer["sound_bytes"] = velbric::assets::Audio::residentBytes() + velbric::assets::Audio::asideBytes();
    answer["open_files"] = openFiles();
    const auto* game = _program->game();
    const render::Painter* painter = game != nullptr ? game->painter() : nullptr;
    answer["draw_calls"] = painter != nullptr ? painter->frameDrawCalls() : 0;
    answer["update_ms_p99"] = p99;
    // Frames presented and the pixels they drew since the last call, of the painter drawing now.
    if (painter != _statsPainter) {
        // The totals belong to one painter, so the noted ones mean nothing for another; from zero,
        // the first answer gives the new painter's whole totals.
        _statsPainter = painter;
        _statsFrames = 0;
        _statsPixels = 0;
    }
    const std::int64_t frames = painter != nullptr ? painter->totalFrames() : 0;
    const std::int64_t pixels = painter != nullptr ? painter->totalPixels() : 0;
    // The exchange stores the new total and gives back the old one: 500 frames at the last call
    // and 620 now answer 120.
    answer["frames"] = frames - std::exchange(_statsFrames, frames);
    answer["pixels"] = pixels - std::exchange(_statsPixels, pixels);
}

void Driver::log(const Args& args, json& answer)
{
    expect(args, 0, "log");
    // Leaves an empty array behind, so each event is handed over once.
    answer["events"] = std::exchange(_events, json::array());
}

// Lists the nodes depth first, each parent before its children. The scene has the empty path and
// its children their bare ids, so the other paths are in the form that `tap` takes.
void Driver::tree(const Args& args, json& answer)
{
    expect(args, 0, "tree");
    json nodes = json::array();
    const auto& root = scene();  // Throws without a game or a scene.
    const auto& layer = _program->game()->sceneLayerGpu();
    // Bounds in design units, like every coordinate of the driver.
    const auto design = [&](const velbric::core::Node& node) -> json {
        if (!node.onStage()) {
            return nullptr;
        }
        // Undoes the scene layer's offset and scale. With the layer at x 100 and scale 2, a node
        // at x 300 and 50 wide is given as x 100, width 25.
        const auto b = node.getBounds();
        return json::array({(b.x - layer.x()) / layer.scaleX(), (b.y - layer.y()) / layer.scaleY(),
                            b.width / layer.scaleX(), b.height / layer.scaleY()});
    };
    // A `std::function` because the lambda calls itself by name. It captures locals by reference,
    // so it must not outlive this call.
    const std::function<void(const velbric::core::Node&, const std::string&)> visit =
        [&](const velbric::core::Node& node, const std::string& path) {
            json entry = {{"path", path},           {"tag", node.tag()},         {"class", node.className()},
                          {"bounds", design(node)}, {"visible", node.visible()}, {"touchable", node.touchable()},
                          {"alpha", node.alpha()}};
            // Some nodes have one more thing to show; it goes in under the key that `nodeState`
            // picks.
            if (auto shown = nodeState(node)) {
                entry[shown->first] = shown->second;
            }
            nodes.push_back(std::move(entry));
            if (const auto* group = dynamic_cast<const velbric::core::NodeGroup*>(&node)) {
                for (int i = 0; i < group->nodeCount(); ++i) {
                    const auto& child = group->getNodeAt(i);
                    visit(child, path.empty() ? child.id() : path + "." + child.id());
                }
            }
        };
    visit(root, "");
    answer["nodes"] = std::move(nodes);
    // An alert is reported beside the nodes. The place of a button in `buttons`, from 0, is the
    // number that `answer` takes.
    if (const auto* kidora = kidora::Kidora::instance(); kidora != nullptr && kidora->alerts().showing()) {
        const auto& alert = kidora->alerts().current();
        answer["alert"] = {{"id", alert.id},
                           {"title", alert.title},
                           {"message", alert.message},
                           {"buttons", kidora->alerts().buttons()}};
    }
}

// The checks come before the install, so a request that cannot work starts no download. Without a
// tag the unit's menu opens, and the answer lists the tags that could be given.
void Driver::open(const Args& args, json& answer)
{
    if (args.empty() || args.size() > 2) {
        throw CommandError("usage: open N [TAG]");
    }
    const double n = number(args[0], "a unit number");
    if (n != std::floor(n) || n < 0 || n >= kidora::menu::UnitInstaller::kUnits) {
        throw CommandError("no unit '" + std::string(args[0]) + "': units are 0 to 14");
    }
    const int unit = static_cast<int>(n);
    kidora::Kidora* kidora = kidora::Kidora::instance();
    if (kidora == nullptr || !kidora->hasInstaller()) {
        throw CommandError("the program runs no launcher");
    }
    const kidora::UnitShell* row = kidora->unit(unit);
    if (row == nullptr || row->menu == nullptr) {
        throw CommandError("unit " + std::to_string(unit) + " is not in this build: the program has no row for it");
    }
    const std::string tag = args.size() == 2 ? std::string(args[1]) : std::string();
    if (!tag.empty() && row->activity == nullptr) {
        throw CommandError("unit " + std::to_string(unit) + " has no activities in this build");
    }
    install(unit);
    answer["unit"] = unit;
    if (tag.empty() && row->activities != nullptr) {
        json tags = json::array();
        for (const std::string_view t : row->activities()) {
            tags.push_back(t);
        }
        answer["activities"] = std::move(tags);
    }
    // What the unit throws while it builds its scene is passed on with the unit's number in front.
    // A null scene is the other way to fail, for a tag that the unit does not know.
    base::Ref<velbric::core::Scene> next;
    try {
        next = tag.empty() ? row->menu(true) : row->activity(tag);
    } catch (const std::exception& e) {
        throw CommandError("unit " + std::to_string(unit) + " could not open: " + e.what());
    }
    if (!next) {
        throw CommandError("unit " + std::to_string(unit) + " has no activity '" + tag + "' in this build");
    }
    if (!tag.empty()) {
        answer["tag"] = tag;
    }
    // The step lets the application run a frame with the new scene before its name is noted.
    _program->game()->setScene(next);
    steps(1);
    // Copied into strings, as the arguments point into the command line. Reached only on success,
    // so a failed `open` leaves the note of the last good one.
    _opened.assign(args.begin(), args.end());
    _openedScene = _program->sceneName();
}

// Returns at once for an installed unit; otherwise blocks until the installer settles, and throws
// if it settles on anything but installed.
void Driver::install(int unit)
{
    auto& installer = kidora::Kidora::instance()->installer();
    if (installer.installed(unit)) {
        return;
    }
    installer.download(unit);
    // The transfer and the unpacking run on workers in real time. While one works the simulated
    // clock is held (a step takes far less than a frame, so stepping would run thousands of
    // simulated seconds) and its reports are taken between frames as a step takes them; the
    // wait before the unpacking is simulated time, and is stepped.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(kInstallLimit);
    for (kidora::menu::UnitState state = installer.state(unit);
         state != kidora::menu::UnitState::Installed && state != kidora::menu::UnitState::NotInstalled;
         state = installer.state(unit)) {
        // Measured in real time, since the virtual clock stands still during the transfer and
        // would never reach a limit. The cancel keeps the work from going on after the command has
        // failed.
        if (std::chrono::steady_clock::now() > limit || _device.stopped()) {
            installer.cancel(unit);
            throw CommandError("unit " + std::to_string(unit) + " did not install within " +
                               std::to_string(kInstallLimit) + " s");
        }
        if (state == kidora::menu::UnitState::Downloading || state == kidora::menu::UnitState::Installing) {
            // A short sleep leaves the processor to the workers instead of spinning on the state.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            _device.media().http().pump();
            _device.media().zip().pump();
            base::ReleasePool::drain();
        } else {
            steps(1);
        }
    }
    // The loop also ends on `NotInstalled`, which is how an attempt that failed shows itself.
    if (installer.state(unit) != kidora::menu::UnitState::Installed) {
        throw CommandError("unit " + std::to_string(unit) + " could not be installed from " +
                           _program->options().contentServer);
    }
}

// Buttons are numbered from 0, so with two of them 0 and 1 are taken, and 2 or 0.5 refused.
void Driver::answer(const Args& args, json& answer)
{
    expect(args, 1, "answer N");
    const double n = number(args[0], "a button number");
    kidora::Kidora* kidora = kidora::Kidora::instance();
    if (kidora == nullptr || !kidora->alerts().showing()) {
        throw CommandError("no alert is up");
    }
    const auto buttons = kidora->alerts().buttons();
    if (n != std::floor(n) || n < 0 || n >= static_cast<double>(buttons.size())) {
        throw CommandError("the alert has no button " + std::string(args[0]) + ": it has " +
                           std::to_string(buttons.size()));
    }
    const int index = static_cast<int>(n);
    // The id and the button's label are read before the alert is answered, since answering may
    // take it down or bring up the next.
    answer["alert"] = kidora->alerts().current().id;
    answer["button"] = buttons[static_cast<std::size_t>(index)];
    kidora->alerts().answer(index);
    steps(1);
}

void Driver::monkey(const Args& args, json& answer)
{
    expect(args, 1, "monkey SECONDS");
    // The seed is mixed with the run's number: seed 1 plays 1000003, then 1000004, while seed 2
    // starts at 2000006, so neighbouring seeds do not share runs until a million of them.
    const double s = seconds(args[0]);
    // Each run of one driver plays differently, and the same on every run of the same seed.
    Monkey toddler(*this, _seed * 1000003 + static_cast<std::uint64_t>(_monkeys++));
    // A failed run leaves its reason in `error`; throwing it makes `command` count the failure,
    // and the rest of the report stays in the answer.
    if (!toddler.run(s, answer)) {
        throw CommandError(answer["error"].get<std::string>());
    }
}

// The storage size and `drawFrames` have no option here, so they keep their defaults unless the
// calling code sets them.
std::optional<DriveOptions> parseDriveOptions(int argc, const char* const* argv, int& exitStatus)
{
    DriveOptions options;
    std::string size;
    std::string device = "desktop";
    bool noCamera = false;
    bool noMicrophone = false;
    CLI::App cli{"kidora-drive: the application on the simulated device, one command a line on standard input."};
    cli.add_option("--storage", options.storage, "Private storage folder (default: a fresh one)");
    cli.add_option("--seed", options.seed, "Seed of the random numbers");
    cli.add_option("--size", size, "Screen size in pixels, WxH (default 1024x768)")->check(sizeProblem);
    cli.add_option("--device", device, "desktop, android or ios")->check(CLI::IsMember({"desktop", "android", "ios"}));
    cli.add_option("--language", options.language, "The device's language")->check(CLI::IsMember({"en", "es"}));
    cli.add_option("--content-server", options.contentServer, "Address that serves data/unit<N>.zip");
    cli.add_flag("--no-camera", noCamera, "The device has no camera");
    cli.add_flag("--no-microphone", noMicrophone, "The device has no microphone");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help arrives as a parse error too: `exit` prints the help or the message and gives 0 for
        // help, another number for a real error.
        exitStatus = cli.exit(e);
        return std::nullopt;
    }
    if (!size.empty()) {
        // Read without a test because the option's check has already refused a size that does not
        // parse. Without the option the defaults stay.
        std::tie(options.width, options.height) = *parseSize(size);
    }
    // The option's check lets only three names through, so what is left after the first two is the
    // desktop.
    options.device = device == "android" ? platform::Profile::Android
                     : device == "ios"   ? platform::Profile::Ios
                                         : platform::Profile::Desktop;
    options.camera = !noCamera;
    options.microphone = !noMicrophone;
    exitStatus = 0;
    return options;
}

}  // namespace app::drive
