/*
 * Runs the boats of a level in rounds: setupRound() fills the row and arrive() brings the boat in,
 * then platform taps go through moveBoard() to the crane, whose last callback is
 * endMovePlataform(). A full row leads to the check button and pushButton(), which takes the wrong
 * boxes off or calls leave(), and the end of the departure sets up the next round.
 * `_showBoxInScene` must match the number of filled slots for full() to be right. `_blockScene`
 * shuts out platform and boat taps while a boat arrives, is checked or departs.
 */
#include "units/unit10/game/Level_1.h"

#include <algorithm>
#include <string>

#include "tween/Juggler.h"
#include "velbric/assets/Audio.h"

namespace units::unit10::game {

using velbric::core::NodeGroup;

namespace {

constexpr int kRounds = 9;
constexpr int kSlots = 9;
constexpr double kSlotsX = 114;      // the row's place on the boat
constexpr double kNineSlotsX = -56;  // a row of nine starts further left
constexpr double kBoatOut = -1300;   // where a boat waits to come in
constexpr double kBoatGone = 1200;   // where it sails off to
constexpr double kArrival = 4;
constexpr double kDeparture = 3;
constexpr double kBob = 10;
constexpr double kBobSeconds = 1.6;
// Counted from the last box's landing. kHelpAfterCheck counts from the showing of the buttons, so
// the help button is back 1.5 + 1 = 2.5 s after that landing.
constexpr double kCheckAfterLanding = 1.5;
constexpr double kHelpAfterCheck = 1;
constexpr double kHelpAfterLanding = 0.6;
constexpr double kNopeAfter = 2.5;
constexpr double kPraiseAfter = 0.8;
constexpr double kHornAfter = 0.5;
constexpr double kPushWait = 4;
// The platform of each kind: platform 1 holds Bommi's boxes, 2 Mippo's, 3 Drakko's.
constexpr std::array kPlatformKinds{Kind::C, Kind::B, Kind::A};

}  // namespace

// Slots count from 0 while the nodes are named from 1, so slot 0 is container_1. `_design` is kept
// as a reference, so the design has to outlive the level.
Level_1::Level_1(Host& host, GameData& data, Grua& grua, const base::Ref<layout_S_game_S_play>& play,
                 const RowDesign& design, std::optional<Row> tutorialRow)
    : BoatLevel(host, data, grua, design.level, tutorialRow.has_value()),
      _play(play),
      _board(play->board()),
      _design(design),
      _tutorialRow(tutorialRow)
{
    auto& slots = *_board->groupcontainers();
    for (int s = 1; s <= kSlots; ++s) {
        _containers.emplace_back(base::cast<NodeGroup>(slots.getNodeById("container_" + std::to_string(s))));
    }
    const std::array<base::Ref<NodeGroup>, 3> platforms{play->plataform_1(), play->plataform_2(), play->plataform_3()};
    for (std::size_t p = 0; p < platforms.size(); ++p) {
        _plataforms.emplace_back(platforms.at(p), kPlatformKinds.at(p));
    }
    _cabin = std::make_unique<CabinBoat>(_board->cabinboat(), data);
}

const Row& Level_1::row() const
{
    // Rounds count from 1, so the first boat reads `rounds` at index 0.
    return _tutorialRow ? *_tutorialRow : _design.rounds.at(static_cast<std::size_t>(_round - 1));
}

void Level_1::init()
{
    _idle.cancel();
    setupRound();
    // The bob moves y alone and so runs on beside the x tweens of arrival and departure. It is
    // started once, not per round, because its end point is measured from the y at that moment.
    tween::to(_board, kBobSeconds, {.y = _board->y() + kBob}).repeat(-1).yoyo().ease(tween::ease::linear);
}

void Level_1::setupRound()
{
    const Row& r = row();
    if (_round > 1) {
        _grua.idlle();
    }
    for (int s = 0; s < kSlots; ++s) {
        container(s).propertiesBox(r.given(s), s < r.slots());
    }
    for (auto& p : _plataforms) {
        p.resetBox();
        p.resetAllBox();
    }
    _totalBox = r.slots();
    // The count starts from the boxes that came with the boat: with 6 slots, 3 of them given, it
    // is 3 and the row is full after three landings.
    _showBoxInScene = static_cast<int>(
        std::ranges::count_if(_containers, [](const Container& c) { return c.inRow() && c.getStatusContainer(); }));
    _play->plataform_1()->setVisible(!_design.hideUnusedPlatform || r.wants(Kind::C));
    _blockScene = true;
    setPlatformsTouchable(false);
    setSlotsTouchable(false);
    _cabin->showCharacter(_character);
    _character = (_character + 1) % 3;
    _board->groupcontainers()->setX(_totalBox == kSlots ? kNineSlotsX : kSlotsX);
    arrive();
}

void Level_1::arrive()
{
    _host.touchableHelp(false);
    _data.audio_sfx_sp7_engine()->play();
    _firstPlay = true;
    _stepForIddle = 1;
    _board->setX(kBoatOut);
    tween::to(_board, kArrival, {.x = 0}).ease(tween::ease::backOut()).onComplete(_board.get(), [this] {
        roundStart();
    });
}

void Level_1::roundStart()
{
    _blockScene = false;
    if (_tutorialRow) {
        return;  // The tutorial's hand does the tapping, under the tutorial's own buttons.
    }
    _host.overlay().setMode(common::CommonLayout::MODE_BACK_HELP);
    setPlatformsTouchable(true);
    _host.touchableHelp(true);
    listen(_lines.go());
}

std::vector<Kind> Level_1::placed() const
{
    std::vector<Kind> kinds;
    for (int s = 0; s < _totalBox; ++s) {
        kinds.push_back(_containers.at(static_cast<std::size_t>(s)).getTypeBox());
    }
    return kinds;
}

int Level_1::firstFree() const
{
    for (int s = 0; s < _totalBox; ++s) {
        if (!_containers.at(static_cast<std::size_t>(s)).getStatusContainer()) {
            return s;
        }
    }
    return -1;
}

void Level_1::moveBoard(int id)
{
    const int target = firstFree();
    // The crane would refuse a second move by itself, but the lines below already change the help
    // button and the idle prompts, so the refusal has to come before them.
    if (_blockScene || _grua.moving() || target < 0 || _over) {
        return;  // Taps wait for the boat, for the box under way and for the check.
    }
    _host.touchableHelp(false);
    for (auto& p : _plataforms) {
        p.resetAllBox();
    }
    if (!_design.slotsRestDuringMoves) {
        _grua.idlle();
    } else {
        setSlotsTouchable(false);
    }
    _idle.cancel();
    _lastPlatform = id;
    const Kind kind = plataform(id).getTypePlataform();
    auto& slot = container(target);
    auto& slots = *_board->groupcontainers();
    // The target is in the game's space, so the x of the board, of the row and of the slot are
    // added up: with the boat at 0 and a row of six at 114, a slot at 200 gives 314. `target` is
    // fixed at the tap; a tap on the boat cannot alter the row meanwhile, as pushBox() refuses
    // while the crane moves.
    _grua.move(Grua::Move{.fromX = plataform(id).boxX(),
                          .fromY = plataform(id).boxY(),
                          .toX = _board->x() + slots.x() + slot.getPositionX(),
                          .toY = slots.y() + slot.getPositionY(),
                          .kind = kind,
                          .lifted =
                              [this, id] {
                                  _firstPlay = false;
                                  _stepForIddle = 2;
                                  plataform(id).hideBox();
                              },
                          .armDown = [this] { _blockScene = true; },
                          .setDown = [this, id, target, kind] { endMovePlataform(id, target, kind); }});
}

void Level_1::endMovePlataform(int id, int target, Kind kind)
{
    _firstPlay = false;
    _stepForIddle = 2;
    container(target).showBox(kind);
    // Has to come before full(), which compares this count with `_totalBox`.
    ++_showBoxInScene;
    plataform(id).resetBox();
    _data.audio_sfx_sp7_thunk()->play();
    // The crane's `armDown` callback has shut `_blockScene`. With a full row it stays shut, so
    // taps on the boat are refused during the check until resume() opens it or the next boat has
    // arrived; pushButton() therefore does not test it.
    if (full()) {
        setPlatformsTouchable(false);
        setSlotsTouchable(false);
        _host.touchableHelp(false);
        // The design picks when the idle prompts start counting: here at the landing, or 1.5 s
        // later in showButtons().
        if (_design.idleFromFullLanding && !_tutorialRow) {
            _idle.reset(false);
        }
        _host.timers().after(kCheckAfterLanding, _board.get(), [this] { showButtons(); });
        return;
    }
    setSlotsTouchable(true);
    _blockScene = false;
    if (!_tutorialRow) {
        _idle.reset(false);
        _host.timers().after(kHelpAfterLanding, _board.get(), [this] { _host.touchableHelp(true); });
    }
}

void Level_1::showButtons()
{
    if (!_tutorialRow) {
        if (!_design.idleFromFullLanding) {
            _idle.reset(false);
        }
        _host.timers().after(kHelpAfterCheck, _board.get(), [this] { _host.touchableHelp(true); });
    }
    _cabin->showButtons();
}

void Level_1::pushButton()
{
    if (!full() || _grua.moving() || _over) {
        return;
    }
    _idle.cancel();
    _firstPlay = false;
    _cabin->hideButtons();
    if (const auto slots = wrong(); !slots.empty()) {
        _host.touchableHelp(false);
        _grua.fail();
        takeOff(slots);
        _host.timers().after(kNopeAfter, _board.get(), [this] { listen(_lines.nope()); });
        return;
    }
    if (_tutorialRow) {
        leave(true);
        return;
    }
    // The count goes up before leave(), because the end of the departure reads row() for the new
    // round. After the ninth right row it is 10, which exceeds kRounds and ends the level.
    ++_round;
    leave(_round > kRounds);
}

void Level_1::leave(bool last)
{
    _blockScene = true;
    _host.touchableHelp(false);
    _host.timers().cancelAll();  // No hint or landing wait of this boat runs after it has gone.
    _host.lineEnds().forgetAll();
    _stepForHelp = 1;
    _over = last || _tutorialRow.has_value();
    if (last && !_tutorialRow) {
        _host.overlay().setMode(common::CommonLayout::MODE_BACK);
    } else {
        // These waits are set after cancelAll(), which would otherwise drop them. The line is
        // chosen now and played 0.8 s later.
        _host.timers().after(kPraiseAfter, _board.get(), [this, line = _lines.praise()] { line->play(); });
        _host.timers().after(kHornAfter, _board.get(), [this] { _data.audio_sfx_sp7_boathorn()->play(); });
    }
    _cabin->celebrationCharacteres();
    _grua.celebrating();
    for (auto& p : _plataforms) {
        p.resetAllBox();
    }
    tween::to(_board, kDeparture, {.x = kBoatGone}).ease(tween::ease::quadIn).onComplete(_board.get(), [this, last] {
        if (_tutorialRow) {
            _tutorialDone = true;
        } else if (!last) {
            setupRound();
        }
    });
    // The end sequence is asked for while the last boat is still sailing off.
    if (last && !_tutorialRow) {
        _host.showEndGame();
    }
}

// Expects slots that hold a counted box, listed once, since the count drops by the list's length:
// a full row of 6 with 2 taken off leaves 4. The platforms become touchable at once, but
// moveBoard() still tests `_blockScene`.
void Level_1::takeOff(const std::vector<int>& slots)
{
    for (const int s : slots) {
        container(s).resetBox();
    }
    for (auto& p : _plataforms) {
        p.resetBox();
    }
    _showBoxInScene -= static_cast<int>(slots.size());
    setPlatformsTouchable(true);
}

void Level_1::pushBox()
{
    if (_grua.moving() || _over || _blockScene) {
        return;  // A box on its way, the check under way: a tap on the boat waits.
    }
    std::vector<int> brought;
    for (int s = 0; s < _totalBox; ++s) {
        if (container(s).brought()) {
            brought.push_back(s);
        }
    }
    if (brought.empty()) {
        return;
    }
    // One kind of design starts the idle prompts afresh after a push, the other pauses them.
    // resume() has the matching branches, so the two have to be changed together.
    if (_design.pushResetsIdle) {
        _idle.cancel();
    } else {
        _idle.hold(true);
    }
    _grua.fail();
    takeOff(brought);
    resetAfterPush(kPushWait);
}

void Level_1::resetAfterPush(double wait)
{
    // takeOffWrong() comes here without passing the cancel in pushBox().
    if (_design.pushResetsIdle) {
        _idle.cancel();
    }
    _host.timers().after(wait, _board.get(), [this] { resume(); });
}

void Level_1::resume()
{
    if (_over) {
        return;
    }
    _host.touchableHelp(true);
    if (_design.pushResetsIdle) {
        _idle.reset(false);
    } else {
        _idle.hold(false);
        if (!_idle.running()) {
            _idle.reset(false);
        }
    }
    _grua.idlle();
    // After a tap on the boat the platforms work during the 4 s wait, so a move can be under way
    // here. The gates are then left to its landing, which may find the row full.
    if (!_grua.moving()) {
        _blockScene = false;
        setPlatformsTouchable(true);
        setSlotsTouchable(true);
    }
}

void Level_1::hint(bool blink)
{
    const int slot = firstFree();
    if (slot >= 0) {
        container(slot).showBoxLine(row().wanted(slot), blink);
    }
}

void Level_1::pointAtPlatform()
{
    const Kind wanted = row().wanted(firstFree());
    for (auto& p : _plataforms) {
        // The three platforms hold different kinds, so at most one is selected.
        if (p.getTypePlataform() == wanted) {
            p.selecBox();
        }
    }
}

std::vector<int> Level_1::wrong() const
{
    std::vector<Kind> wanted;
    for (int s = 0; s < _totalBox; ++s) {
        wanted.push_back(row().wanted(s));
    }
    return wrongSlots(placed(), wanted);
}

void Level_1::takeOffWrong(double wait)
{
    takeOff(wrong());
    resetAfterPush(wait);
}

void Level_1::setPlatformsTouchable(bool touchable)
{
    touchable = touchable && !_tutorialRow;  // In the tutorial only the hand taps them.
    for (auto& p : _plataforms) {
        p.setTouchable(touchable);
    }
}

void Level_1::setSlotsTouchable(bool touchable)
{
    _board->groupcontainers()->setTouchable(touchable);
}

}  // namespace units::unit10::game
