/*
 * Runs a building game in which the child drags solids from a row of wagons to one or two tables,
 * and each table takes its toy's pieces in a fixed order. `showPlayOff` draws the toys and then
 * plays either a demonstration or the intro lines; both lead to `startTime`, which opens play.
 * From there `touch` drives the drag, `judge` accepts or returns the piece, and `finishToy`
 * reveals a built toy. Help, idle prompts, intro and demonstration share one script, `_timeline`,
 * so a step that needs it stops or resets it first. The last toy or the clock's end leads to
 * `goEndGame`, which calls `done` once the curtain has closed.
 */
#include "units/unit9/game/PlayOff.h"

#include <algorithm>
#include <vector>

#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/shared/common/Blink.h"
#include "units/shared/game/RunRecord.h"
#include "units/shared/game/SoundsAside.h"
#include "units/unit9/game/Game.h"
#include "units/unit9/game/GameData.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit9::game {

using common::CommonLayout;
using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::math::MathUtil;

namespace {

constexpr const char* kRecord = "toyfactory";
constexpr int kDemonstrationFlag = 2;  // the record's flag of the workshop's demonstration
constexpr double kCurtainFade = 1;
constexpr double kCurtainDelay = 1;
constexpr double kEndDelay = 2;
constexpr float kTable1X = 253;
// The demonstration aims at this x for table 2, while `help` aims at `kHelp2X`; table 1 has a
// single x for both.
constexpr float kTable2X = 739;
constexpr float kHelp2X = 756;
constexpr float kDemoY = 550;
constexpr float kHintY = 570;
// Where the demonstration's cube starts; `help` also falls back on this point when it finds no
// wagon for the wanted shape.
constexpr float kCubeWagonX = 271;
constexpr float kCubeWagonY = 163;
constexpr float kSlotPitch = 36;
constexpr float kPlacedScale = 0.42F;
constexpr float kClockX = 450;
constexpr float kClockY = 560;
constexpr float kClockScale = 0.7F;
constexpr shared::common::Blink kHelpBlink{.count = 5, .shown = 0.3, .hidden = 0.15};

// Returns a reference, so the flag that `endTutorial` sets lands in the shared record that
// `showPlayOff` reads at the next start.
shared::game::RunRecord& record()
{
    return shared::game::RunRecord::of(9, kRecord);
}

// Pairs a toy's name with the `GameData` getter of its spoken name. The getter is a member
// pointer, so no sound is fetched until it is called on a `GameData`.
struct ToyLine {
    const char* toy;
    base::Ref<velbric::assets::Audio> (GameData::*line)() const;
};
// The names must match those built in `toysOf`: `finishToy` searches this table by name, and a toy
// with no entry appears without a spoken line.
constexpr ToyLine kToyLines[] = {
    {"rocket", &GameData::audio_mvo_tf25_rocket},         {"car", &GameData::audio_mvo_tf25_car},
    {"bear", &GameData::audio_mvo_tf25_teddybear},        {"box", &GameData::audio_mvo_tf25_jackinthebox},
    {"helicopter", &GameData::audio_mvo_tf25_helicopter}, {"dragon", &GameData::audio_mvo_tf25_dragon},
    {"house", &GameData::audio_mvo_tf25_house},           {"robot", &GameData::audio_mvo_tf25_robot},
};

/// What the workshop says and sounds, but the toys' names (`kToyLines`).
constexpr base::Ref<velbric::assets::Audio> (GameData::*kSounds[])() const = {
    &GameData::audio_sfx_dink,
    &GameData::audio_sxf_timertick,
    &GameData::audio_alarm_clock,
    &GameData::audio_vo_tf_19_1a,
    &GameData::audio_vo_tf_19_1b,
    &GameData::audio_vo_tf20_givedrakko,
    &GameData::audio_vo_tf20_givecaterpillar,
    &GameData::audio_vo_tf20_givedrakkocaterpillar,
    &GameData::audio_vo_tf20_howmanytoys,
    &GameData::audio_vo_tf3_tapthisbuttonforhelp,
};

// Unrolls the counts into a flat list in the given order. {prism 1, cube 1, cylinder 4} becomes
// prism, cube, then four cylinders: six pieces, wanted one after another.
PlayOff::Toy toy(const char* name, std::initializer_list<std::pair<const char*, int>> shapes)
{
    PlayOff::Toy t{.name = name, .pieces = {}};
    for (const auto& [shape, count] : shapes) {
        for (int i = 0; i < count; ++i) {
            t.pieces.emplace_back(shape);
        }
    }
    return t;
}

}  // namespace

// The order of the shapes is the order in which the table asks for them, so reordering a list
// changes the game. Level 1 offers three toys, level 2 five, and any other level gets the last
// list of four.
std::vector<PlayOff::Toy> PlayOff::toysOf(int level)
{
    const Toy rocket = toy("rocket", {{"cone", 1}, {"cylinder", 1}, {"cone", 1}});
    const Toy car = toy("car", {{"prism", 1}, {"cube", 1}, {"cylinder", 4}});
    const Toy bear = toy("bear", {{"sphere", 1}, {"sphere", 1}, {"cylinder", 4}});
    const Toy box = toy("box", {{"cube", 1}, {"cylinder", 1}, {"sphere", 1}, {"cone", 1}});
    const Toy helicopter = toy("helicopter", {{"sphere", 1}, {"cylinder", 1}, {"prism", 2}});
    const Toy dragon = toy("dragon", {{"sphere", 1}, {"cylinder", 4}, {"sphere", 1}, {"cylinder", 1}});
    const Toy house = toy("house", {{"cube", 1}, {"prism", 1}, {"pyramid", 1}, {"cylinder", 1}, {"sphere", 1}});
    const Toy robot = toy("robot", {{"cube", 1}, {"prism", 2}, {"prism", 2}, {"cube", 1}, {"pyramid", 2}});
    if (level == 1) {
        return {rocket, car, bear};
    }
    if (level == 2) {
        return {box, helicopter, dragon, rocket, bear};
    }
    return {box, house, robot, dragon};
}

// Gathers the workshop's general sounds and the toys' names in one list and hands it over for
// decoding, so it needs no `PlayOff` to exist yet.
void PlayOff::decodeSoundsAside(const GameData& data)
{
    std::vector<base::Ref<velbric::assets::Audio>> sounds;
    for (const auto sound : kSounds) {
        sounds.push_back((data.*sound)());
    }
    for (const ToyLine& line : kToyLines) {
        sounds.push_back((data.*line.line)());
    }
    shared::game::decodeLinesAside(sounds);
}

// The idle timer stays quiet until `startTime` sets `_playing`, and again after the end.
// `idlePrompt` restarts it when its own line is over, so the wait does not run during the prompt.
PlayOff::PlayOff(Game& game, NodeGroup& layout, CommonLayout& overlay)
    : _game(game),
      _layout(&layout),
      _overlay(&overlay),
      _wagons(layout.byId<NodeGroup>("wagons")),
      _curtain(layout.getNodeById("tap")),
      _idle(game.delays(), {.first = kIdle,
                            .later = kIdle,
                            .quiet = [this] { return !_playing || _ended; },
                            .prompt = [this](int) { return idlePrompt(); },
                            .holdsAtPrompt = true})
{
    _drag = std::make_unique<shared::Drag>(*_layout, *_layout);
}

PlayOff::~PlayOff()
{
    // The idle timer runs on the game's delays and its callbacks hold `this`, so it must be
    // cancelled before the members go. `_timeline` is null if `showPlayOff` was not called.
    _idle.cancel();
    if (_timeline) {
        _timeline->dispose();
    }
}

// `index` counts from 0 in the order the tables were set up; it is not the table's number. With
// one toy at table 2, index 0 is that table. An empty string means the toy is complete, and an
// index out of range throws.
std::string PlayOff::wanted(int index) const
{
    const Table& t = *_tables.at(static_cast<std::size_t>(index));
    return t.complete() ? std::string() : t.toy.pieces.at(static_cast<std::size_t>(t.placed));
}

// Looks a table up by its number in the layout, 1 or 2. With one toy, one of the two numbers has
// no table, so callers must expect null.
PlayOff::Table* PlayOff::tableNumber(int number) const
{
    for (const auto& t : _tables) {
        if (t->number == number) {
            return t.get();
        }
    }
    return nullptr;
}

// Copies the picture with this tag, so the original stays among the wagons and a shape can be
// taken again. The copy is untouchable, so it cannot become the target of a touch itself. Null if
// no picture has the tag.
base::Ref<Node> PlayOff::pieceOf(const std::string& shape) const
{
    auto pieces = _wagons->byId<NodeGroup>("pieces");
    auto picture = pieces ? pieces->getNodeByTag(shape, false) : nullptr;
    if (!picture) {
        return nullptr;
    }
    auto copy = picture->duplicate();
    copy->setVisible(true);
    copy->setTouchable(false);
    return copy;
}

// Start and set-up.

void PlayOff::showPlayOff(int level, int toys, double seconds)
{
    _level = level;
    _overlay->help()->setTouchable(false);
    _overlay->skip_top_left()->setTouchable(true);
    // The script must exist before the demonstration or the intro lines below fill it.
    _timeline = base::make<common::Script>(_layout.get(), _overlay);
    _curtain->setVisible(true);
    _curtain->setAlpha(1);
    setUp(toys);
    showTableButtons();
    if (seconds > 0) {
        _clock.emplace(shared::boardgame::ChallengeClock::clockFor(seconds));
        _clock->stop();  // It runs from the start of play.
        _clock->onEnd = [this] { goEndGame(); };
        auto& d = _game.data();
        _face = base::make<shared::boardgame::ChallengeClock>(d.sequence_timer(), d.audio_sxf_timertick(),
                                                              d.audio_alarm_clock());
        _face->setPosition(kClockX, kClockY);
        _face->setScale(kClockScale);
        _face->setTouchable(false);
        _face->setPercentage(1);
        // Taking the curtain's index pushes the curtain one place up, so the clock's face lies
        // beneath it and is covered when it closes. The dragged and hint pieces are added in the
        // same way.
        _layout->addNodeAt(_face, _layout->getNodeIndex(*_curtain));
    }
    // The flag is false until a demonstration has ended or been skipped. While `_demonstrating` is
    // true, `help` does nothing and `stopTutorial` may act.
    _demonstrating = !record().tutorialShown[kDemonstrationFlag];
    if (_demonstrating) {
        demonstration();
    } else {
        _overlay->setVisible(true);
        _overlay->setMode(CommonLayout::MODE_BACK_HELP);
        introLines();
    }
    tween::to(_curtain, kCurtainFade, {.alpha = 0}).ease(tween::ease::quadOut).delay(kCurtainDelay);
}

// Draws `toys` toys without repeats and seats each at a table; if more are asked for than the
// level offers, it stops when the offer is empty. A single toy gets table 1 or 2 at random, while
// several take 1, 2 and so on in turn.
void PlayOff::setUp(int toys)
{
    auto offer = toysOf(_level);
    for (int i = 0; i < toys && !offer.empty(); ++i) {
        const int drawn = MathUtil::random(0, static_cast<int>(offer.size()) - 1);
        auto t = std::make_unique<Table>();
        t->toy = offer.at(static_cast<std::size_t>(drawn));
        offer.erase(offer.begin() + drawn);
        t->number = toys == 1 ? MathUtil::random(1, 2) : i + 1;
        const std::string n = std::to_string(t->number);
        t->node = _layout->byTag<NodeGroup>("table_" + n);
        t->sensor = t->node->getNodeById("sensor");
        t->slots = t->node->byId<NodeGroup>("slots");
        t->balloon = _layout->byId<NodeGroup>("ballons_" + n);
        t->friendNode =
            _layout->byId<velbric::ui::SequenceNode>(t->number == 1 ? "playof_drakko" : "playof_carterpilar");
        // The last table set up leaves its friend's name here, so with two toys this ends as
        // "carterpilar". `help` looks first at the table of the friend named here.
        _character = t->number == 1 ? "drakko" : "carterpilar";
        t->friendNode->setVisible(true);
        t->friendNode->setState(t->number == 1 ? GameData::SEQUENCE_PLAYOF_DRAKKO_STATE_IDDLE
                                               : GameData::SEQUENCE_PLAYOF_CARTERPILAR_STATE_IDDLE,
                                -1);
        const auto count = static_cast<int>(t->toy.pieces.size());
        for (int k = 0; k < t->slots->nodeCount(); ++k) {
            auto& slot = t->slots->getNodeAt(k);
            slot.setVisible(k < count);
            // Centres the used slots on x 0. Three pieces stand at -36, 0 and 36; four at -54,
            // -18, 18 and 54. Slots beyond the count are hidden.
            slot.setX((static_cast<float>(k) - static_cast<float>(count - 1) / 2) * kSlotPitch);
        }
        _tables.push_back(std::move(t));
    }
}

void PlayOff::showTableButtons()
{
    // One toy: the table nobody builds at is covered. Two: both tables are at work.
    for (const int number : {1, 2}) {
        if (auto button = tableButton(number)) {
            button->setVisible(_tables.size() == 1 && _tables.front()->number != number);
        }
    }
}

base::Ref<velbric::ui::Button> PlayOff::tableButton(int number) const
{
    return _layout->byId<velbric::ui::Button>("btnmesa_" + std::to_string(number));
}

// The balloons appear between the two spoken lines. Play, and with it the clock, opens when the
// script finishes.
void PlayOff::introLines()
{
    auto& d = _game.data();
    auto& s = *_timeline;
    s.reset();
    s.audio(d.audio_sfx_dink()).audio(d.audio_vo_tf_19_1a()).call([this] { showBallons(); });
    s.audio(d.audio_vo_tf_19_1b());
    s.onFinish([this] { startTime(); });
    s.play();
}

void PlayOff::demonstration()
{
    auto& d = _game.data();
    _overlay->setVisible(true);
    _overlay->setMode(CommonLayout::MODE_SKIP_HELP);
    float x = kTable1X;
    base::Ref<velbric::assets::Audio> say = d.audio_vo_tf20_givedrakko();
    if (_tables.size() > 1) {
        // `setUp` left "carterpilar" here, but the demonstration with two tables moves to table 1.
        // The callback below finds its table through this name, so it has to agree with `x`.
        _character = "drakko";
        say = d.audio_vo_tf20_givedrakkocaterpillar();
    } else if (_tables.front()->number == 2) {
        say = d.audio_vo_tf20_givecaterpillar();
        x = kTable2X;
    }
    auto& s = *_timeline;
    s.reset();
    s.wait(2).audio(d.audio_sfx_dink()).audio(d.audio_vo_tf_19_1a());
    s.call([this] { showBallons(); });
    s.audio(say);
    s.handVisible().handMove(static_cast<int>(kCubeWagonX), static_cast<int>(kCubeWagonY), 0.5, true);
    s.wait(0.2);
    s.async()
        .call([this, x] {
            // Play has not started, so `touch` ignores input and `_piece` is free for the
            // demonstration's cube. It is kept there so that `stopTutorial` can remove it in
            // mid-flight.
            _piece = pieceOf("cube");
            if (!_piece) {
                return;
            }
            _piece->setPosition(kCubeWagonX, kCubeWagonY);
            _layout->addNodeAt(_piece, _layout->getNodeIndex(*_curtain));
            // The cube and the hand both take one second to the same point, so the hand seems to
            // carry it. The script then waits 1.2 seconds, long enough for the cube to arrive.
            tween::to(_piece, 1, {.x = x, .y = kDemoY}).ease(tween::ease::linear).onComplete(_layout.get(), [this] {
                if (_piece) {
                    _piece->removeFromParent(true);
                    _piece = nullptr;
                }
                if (Table* t = tableNumber(_character == "drakko" ? 1 : 2)) {
                    // The demonstration's cube stands in the first slot for a moment.
                    if (t->slots->nodeCount() > 0) {
                        t->slots->getNodeAt(0).setAlpha(0.4F);
                    }
                }
            });
        })
        .handMove(static_cast<int>(x), static_cast<int>(kDemoY), 1)
        .wait(1.2);
    s.handInvisible();
    if (_level >= 2) {
        s.audio(d.audio_vo_tf20_howmanytoys());
    }
    s.wait(2);
    // `showBallons` switches the help button off and `startTime` switches it on, so they must run
    // in this order. `stopTutorial` ends with the same three calls.
    s.onFinish([this] {
        endTutorial();
        showBallons();
        startTime();
    });
    s.play();
}

void PlayOff::endTutorial()
{
    _overlay->setVisible(true);
    _overlay->setMode(CommonLayout::MODE_BACK_HELP);
    // Restores the slot that the demonstration dimmed to 0.4.
    for (const auto& t : _tables) {
        for (int k = 0; k < t->slots->nodeCount(); ++k) {
            t->slots->getNodeAt(k).setAlpha(1);
        }
    }
    _demonstrating = false;
    record().tutorialShown[kDemonstrationFlag] = true;
}

// Skips the demonstration and opens play at once. Does nothing when no demonstration is on or its
// script is not playing.
void PlayOff::stopTutorial()
{
    if (!_demonstrating || !_timeline->playing()) {
        return;
    }
    _timeline->stop();
    // This also halts the cube's flight, whose completion would have removed it, and the curtain's
    // opening fade. That is why the cube is removed and the curtain made clear by hand below.
    tween::killAll();
    if (_piece) {
        _piece->removeFromParent(true);
        _piece = nullptr;
    }
    _curtain->setAlpha(0);
    endTutorial();
    showBallons();
    startTime();
}

void PlayOff::showBallons()
{
    _overlay->help()->setTouchable(false);
    for (const auto& t : _tables) {
        t->balloon->setVisible(true);
        showWanted(*t);
    }
}

// Shows the icon whose tag is the next wanted shape and hides the others. For a complete toy the
// shape is empty and the whole balloon goes. Call it after `placed` changes, or it shows the piece
// just laid.
void PlayOff::showWanted(Table& table)
{
    auto icons = table.balloon->byId<NodeGroup>("piecesballons");
    const std::string want =
        table.complete() ? std::string() : table.toy.pieces.at(static_cast<std::size_t>(table.placed));
    for (int k = 0; k < icons->nodeCount(); ++k) {
        auto& icon = icons->getNodeAt(k);
        icon.setVisible(icon.tag() == want);
    }
    table.balloon->setVisible(!want.empty());
}

// Opens play: touches count from here, help is live, and the curtain no longer covers the wagons.
// The clock starts only if it is neither running nor ended.
void PlayOff::startTime()
{
    if (_ended) {
        return;
    }
    _playing = true;
    _overlay->help()->setTouchable(true);
    _idle.reset();
    _curtain->setTouchable(false);
    _curtain->setVisible(false);
    if (_wagons->touchListener() == nullptr) {
        _wagons->setTouchListener(static_cast<Node*>(&_game));
    }
    if (_clock && !_clock->running() && !_clock->ended()) {
        _clock->start();
    }
}

// Dragging.

void PlayOff::touch(velbric::core::TouchEvent& event)
{
    const auto& t = event.touch();
    if (!_playing || _ended) {
        return;
    }
    if (t.isBegan()) {
        const Node* hit = t.node();
        if (hit == nullptr || hit->tag().empty()) {
            return;
        }
        // The copy is made before anything is interrupted, so a press on something that is no
        // solid leaves a running prompt or help alone.
        auto piece = pieceOf(hit->tag());
        if (!piece) {
            return;  // No solid of that name: no drag.
        }
        // The child has begun to act, so a prompt or a help script gives way. `restoreHelp` does
        // what the script's finish would have done: button on, clock resumed, hint piece gone.
        if (_timeline->playing()) {
            _timeline->stop();
            restoreHelp();
        }
        if (_flying) {
            tween::killTweensOf(_flying);
            _flying->removeFromParent(true);
            _flying = nullptr;
        }
        const auto at = _drag->localTo(*_layout, {t.globalX(), t.globalY()});
        piece->setPosition(at.x, at.y);
        _layout->addNodeAt(piece, _layout->getNodeIndex(*_curtain));
        _piece = piece;
        _drag->pickUp(piece, t, shared::Follow::Centred);
        // Has to follow `restoreHelp`, which restarts the idle timer; no prompt should interrupt a
        // drag.
        _idle.cancel();
    } else if (t.isMoved() && _piece && _drag->node() != nullptr) {
        _drag->follow(t);
    } else if (t.isEnded() && _piece && _drag->node() != nullptr) {
        auto piece = _drag->release();
        _piece = nullptr;
        std::vector<velbric::display::Rectangle> areas;
        for (const auto& table : _tables) {
            // Sensors and piece are both measured in the layout's space, so they can be compared.
            // The areas keep the order of `_tables`, so the index that `landsOn` gives also picks
            // the table.
            areas.push_back(table->sensor->getBounds(_layout.get()));
        }
        if (const auto target = shared::Drag::landsOn(piece->getBounds(_layout.get()), areas)) {
            judge(*_tables.at(*target), piece);
        } else {
            goWagon(piece);
        }
    }
}

void PlayOff::judge(Table& table, const base::Ref<Node>& piece)
{
    // The test for a complete toy comes first, since `placed` then lies past the end of the
    // pieces. A piece dropped on a finished table is thus treated as a wrong one.
    if (table.complete() || piece->tag() != table.toy.pieces.at(static_cast<std::size_t>(table.placed))) {
        goWagon(piece);
        static constexpr base::Ref<velbric::assets::Audio> (GameData::*kApologies[])()
            const = {&GameData::audio_vo_tf9_sorry, &GameData::audio_vo_tf9_oops, &GameData::audio_vo_tf9_whoops};
        (_game.data().*kApologies[MathUtil::random(0, 2)])()->play();
        react(table, false);
        return;
    }
    react(table, true);
    auto& slot = table.slots->getNodeAt(table.placed);
    // The piece moves from the layout into the slots' group, so its position is now given in that
    // group's space. It is added behind the slots, which keep their indices, so `placed` still
    // finds the next slot.
    piece->removeFromParent();
    piece->setPosition(slot.x(), slot.y());
    piece->setScale(kPlacedScale);
    table.slots->addNode(piece);
    ++table.placed;
    showWanted(table);
    if (table.complete()) {
        finishToy(table);
    } else {
        // A complete toy does not restart the idle timer here; `endColocatedPieces` does so after
        // the reveal, if another toy is left.
        _idle.reset();
    }
}

// Plays the friend's celebration or failure and puts it back to its idle state after 1.2 seconds.
// The callback captures the node and the flag by value and so does not depend on `table`.
void PlayOff::react(Table& table, bool right)
{
    const bool drakko = table.number == 1;
    const int state = right ? (drakko ? GameData::SEQUENCE_PLAYOF_DRAKKO_STATE_CELEBRATION
                                      : GameData::SEQUENCE_PLAYOF_CARTERPILAR_STATE_CELEBRATION)
                            : (drakko ? GameData::SEQUENCE_PLAYOF_DRAKKO_STATE_FAIL
                                      : GameData::SEQUENCE_PLAYOF_CARTERPILAR_STATE_FAIL);
    auto node = table.friendNode;
    node->setState(state, 1);
    _game.delays().after(1.2, node.get(), [node, drakko] {
        node->setState(
            drakko ? GameData::SEQUENCE_PLAYOF_DRAKKO_STATE_IDDLE : GameData::SEQUENCE_PLAYOF_CARTERPILAR_STATE_IDDLE,
            -1);
    });
}

// Sends a piece back to where the drag picked it up and removes it on arrival. `_flying` remembers
// it so that a new press can clear it away early.
void PlayOff::goWagon(const base::Ref<Node>& piece)
{
    _flying = piece;
    const auto home = _drag->home();
    tween::to(piece, 0.4, {.alpha = 0}).ease(tween::ease::expoOut).delay(0.3).onComplete(_layout.get(), [this] {
        // The game may have ended while the piece was fading; the idle timer must then stay
        // cancelled.
        if (_playing && !_ended) {
            _idle.reset();
        }
    });
    tween::to(piece, 0.6, {.x = home.x, .y = home.y})
        .ease(tween::ease::expoOut)
        .onComplete(_layout.get(), [this, piece] {
            piece->removeFromParent(true);
            // Cleared only if it still names this piece, so a later one is not forgotten.
            if (_flying == piece) {
                _flying = nullptr;
            }
        });
}

void PlayOff::finishToy(Table& table)
{
    auto smoke = table.node->getNodeById("smoke");
    auto toyPicture = table.node->byId<NodeGroup>("toys")->getNodeByTag(table.toy.name, false);
    // The callbacks outlive this call, so they keep a pointer. The table is owned through a
    // `unique_ptr` in `_tables` and stays at its address.
    Table* t = &table;
    // The last piece stays in view for 0.5 seconds, then smoke grows for 0.5 seconds, so the toy
    // appears about a second after the drop. Only then is it counted as finished, and the clock
    // can still end the game in between.
    _game.delays().after(0.5, _layout.get(), [this, t, smoke, toyPicture] {
        t->slots->setVisible(false);
        smoke->setVisible(true);
        smoke->setScale(0.2F);
        tween::to(smoke, 0.5, {.scaleX = 1.2, .scaleY = 1.2})
            .ease(tween::ease::quadOut)
            .onComplete(_layout.get(), [this, t, smoke, toyPicture] {
                smoke->setVisible(false);
                toyPicture->setVisible(true);
                toyPicture->setScale(0.3F);
                tween::to(toyPicture, 0.4, {.scaleX = 1, .scaleY = 1}).ease(tween::ease::backOut());
                for (const ToyLine& line : kToyLines) {
                    if (t->toy.name == line.toy) {
                        (_game.data().*line.line)()->play();
                    }
                }
                ++_finished;  // counted before the toy's report
                endColocatedPieces();
            });
    });
}

// Ends the game once there are as many finished toys as tables; otherwise the idle timer starts
// again for the toy that is left.
void PlayOff::endColocatedPieces()
{
    if (_finished >= static_cast<int>(_tables.size())) {
        _overlay->help()->setTouchable(false);
        _overlay->help()->setVisible(false);
        goEndGame();
    } else {
        _idle.reset();
    }
}

// Help and idle prompts.

void PlayOff::help()
{
    if (!_playing || _ended || _demonstrating) {
        return;
    }
    _idle.cancel();
    // The clock stands still while help is shown; `restoreHelp` undoes this through
    // `resumeForced`. Each way out of this method must therefore lead there.
    if (_clock) {
        _clock->stop(true);
    }
    Table* first = tableNumber(_character == "drakko" ? 1 : 2);
    Table* second = tableNumber(_character == "drakko" ? 2 : 1);
    // Prefers the unfinished table of `_character`, then the other one. With table 1 complete and
    // "drakko" set, the hint goes to table 2. Null occurs while the last toy is still being
    // revealed, and help then just restores everything.
    Table* t = first != nullptr && !first->complete()     ? first
               : second != nullptr && !second->complete() ? second
                                                          : nullptr;
    if (t == nullptr) {
        restoreHelp();
        return;
    }
    auto& d = _game.data();
    const std::string shape = t->toy.pieces.at(static_cast<std::size_t>(t->placed));
    const float targetX = t->number == 1 ? kTable1X : kHelp2X;
    auto say = _tables.size() > 1 ? d.audio_vo_tf20_givedrakkocaterpillar()
               : t->number == 1   ? d.audio_vo_tf20_givedrakko()
                                  : d.audio_vo_tf20_givecaterpillar();
    // Stops a second press from restarting the help while it plays; `restoreHelp` turns the button
    // on again.
    _overlay->help()->setTouchable(false);
    auto wagon = _wagons->getNodeByTag(shape);
    const float x = wagon ? wagon->x() : kCubeWagonX;
    const float y = wagon ? wagon->y() : kCubeWagonY;
    if (_hintPiece) {
        _hintPiece->removeFromParent(true);
    }
    _hintPiece = pieceOf(shape);
    _hintPiece->setVisible(false);
    // The hint piece starts 40 below the wagon's own position, and the hand takes the same height.
    // Both then take one second to the table, so they travel together.
    _hintPiece->setPosition(x, y + 40);
    _layout->addNodeAt(_hintPiece, _layout->getNodeIndex(*_curtain));
    auto& s = *_timeline;
    s.stop();
    s.reset();
    s.audio(say);
    s.handVisible().handPosition(static_cast<int>(x - 20), static_cast<int>(y + 40)).setVisible(_hintPiece);
    s.async()
        .handMove(static_cast<int>(targetX), static_cast<int>(kHintY), 1)
        .move(_hintPiece, static_cast<int>(targetX), static_cast<int>(kHintY), 1)
        .wait(2);
    s.onFinish([this] { restoreHelp(); });
    s.play();
}

void PlayOff::restoreHelp()
{
    // After the end the help button must stay off and the clock stopped, so a late call changes
    // nothing.
    if (_ended) {
        return;
    }
    _overlay->help()->setTouchable(true);
    _overlay->help()->setVisible(true);
    _idle.reset();
    if (_clock) {
        _clock->resumeForced();
    }
    if (_hintPiece) {
        _hintPiece->removeFromParent(true);
        _hintPiece = nullptr;
    }
}

// Takes over the script to speak the line and blink the help button. The idle timer restarts when
// the script finishes, so the prompt returns if the child still does nothing.
bool PlayOff::idlePrompt()
{
    auto& s = *_timeline;
    s.stop();
    s.reset();
    s.async().audio(_game.data().audio_vo_tf3_tapthisbuttonforhelp()).blink(_overlay->help(), kHelpBlink).wait();
    s.onFinish([this] { _idle.reset(); });
    s.play();
    return true;
}

// The clock and the end.

void PlayOff::update(double seconds)
{
    if (_clock && _clock->running() && !_ended) {
        _clock->advance(seconds);
        // `advance` can end the time and so run `goEndGame` through `onEnd`. `_ended` is therefore
        // tested again, as the face has then been drawn and stopped.
        if (_face && !_ended) {
            _face->show(*_clock);
        }
    }
}

// Closes play in a fixed order: `_ended` is set first, so that callbacks still under way see it,
// then the clock, prompts, script and touches are shut off. The curtain waits 2 seconds and fades
// for 1, so `done` comes about 3 seconds after the call.
void PlayOff::goEndGame()
{
    if (_ended) {
        return;  // The last toy and the time's end come once between them.
    }
    _ended = true;
    _playing = false;
    if (_face) {
        _face->show(*_clock);
        _face->stop();
    }
    if (_clock) {
        _clock->stop();
    }
    _idle.cancel();
    if (_timeline->playing()) {
        _timeline->stop();
    }
    _overlay->help()->setTouchable(false);
    _wagons->setTouchListener(nullptr);
    _curtain->setVisible(true);
    _curtain->setAlpha(0);
    tween::to(_curtain, kCurtainFade, {.alpha = 1})
        .ease(tween::ease::quadOut)
        .delay(kEndDelay)
        .onComplete(_layout.get(), [this] {
            if (done) {
                done();
            }
        });
}

// Halts the timers and the script without ending the game: `_ended` stays as it is and `done` is
// not called. The null tests allow for a game without a clock and for a call before `showPlayOff`.
void PlayOff::stopALL()
{
    _idle.cancel();
    if (_clock) {
        _clock->stop();
    }
    if (_face) {
        _face->stop();
    }
    if (_timeline && _timeline->playing()) {
        _timeline->stop(false, false);
    }
}

}  // namespace units::unit9::game
