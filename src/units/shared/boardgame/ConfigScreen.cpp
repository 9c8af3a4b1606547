/*
 * Leads the players through level, player count and colours, writing a choice into the board
 * scene's settings as it is made. setScreen is the hub: it stops the speech, switches the screen,
 * starts the matching prompt and scrolls the strip. Two scripts take turns: _prompt introduces a
 * screen or answers an action, and _idle reminds once no prompt plays, over and over. On the
 * colour screen a drag takes a colour from a pot or a martian, and endDrag settles where it goes.
 * The work leans on game(), so the node must sit under a BoardGame.
 */
#include "units/shared/boardgame/ConfigScreen.h"

#include <cmath>
#include <string>

#include "base/Error.h"
#include "units/shared/RequiredChild.h"
#include "units/shared/RunMemory.h"
#include "units/shared/UnitScene.h"
#include "units/shared/boardgame/BoardGame.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/Touch.h"
#include "velbric/ui/ActionEvent.h"

namespace units::shared::boardgame {

namespace {

using common::CommonLayout;
using NodeRef = base::Ref<velbric::core::Node>;

constexpr double kPause = 0.5;
constexpr double kIdleFirst = 7;
constexpr double kIdleNext = 10;
constexpr double kColorIdleRepeat = 12;
// States of a paint pot: disabled while its colour is on a martian or under the finger. Only an
// enabled pot can start a drag.
constexpr std::int32_t kDisabled = 0;
constexpr std::int32_t kEnabled = 1;
constexpr float kDragAlpha = 0.5F;
// The x of the row of martians for 1, 2 and 3 players: each martian fewer moves the row 135 to the
// right.
constexpr std::array kRowX{270.0F, 135.0F, 0.0F};
// Must keep the order of kColors, because one index picks the pot, its colour and its sound: 1
// gives the pot "green", kColors.at(1) and "sfx_martian_green".
constexpr std::array kBucketIds{"blue", "green", "orange", "pink", "yellow"};
constexpr int kTutorialColor = 1;  // Green, as the hand shows it.
constexpr double kGlide = 0.5;
constexpr double kShowColor = 1;
constexpr double kShowChange = 1.5;

/// Whether the colour screen has shown its tutorial in this run of the application.
struct ColorTutorial {
    bool shown = false;
};

// Gives a reference into the unit's run memory, so setScreen can set the flag through it and a
// later ConfigScreen of the same unit finds it set.
bool& tutorialFlag(int unit)
{
    return RunMemory::of(unit).get<ColorTutorial>().shown;
}

template <class T>
base::Ref<T> child(velbric::core::NodeGroup& group, std::string_view id)
{
    return requiredChild<T>(group, id, "ConfigScreen.onAddedToStage()");
}

/// The picture of a piece that takes the player's colour.
velbric::ui::AbstractImageNode& mask(velbric::core::NodeGroup& piece)
{
    return *child<velbric::ui::AbstractImageNode>(piece, "mask");
}

}  // namespace

bool ConfigScreen::tutorialShown(int unit)
{
    return tutorialFlag(unit);
}

// Climbs the parents at each call and keeps no pointer. Off the board scene it throws, so callers
// must run while this node is attached.
BoardGame& ConfigScreen::game() const
{
    for (velbric::core::NodeGroup* up = parent(); up != nullptr; up = up->parent()) {
        if (auto* g = dynamic_cast<BoardGame*>(up)) {
            return *g;
        }
    }
    throw base::NullReference("ConfigScreen.game()", "Not on the board game scene");
}

void ConfigScreen::onAddedToStage()
{
    NodeGroup::onAddedToStage();
    // A second arrival on the stage must not wire everything again or throw the players back to
    // the level screen.
    if (_started) {
        return;
    }
    _started = true;
    _left = child<velbric::ui::Button>(*this, "left");
    _right = child<velbric::ui::Button>(*this, "right");
    _strip = child<velbric::core::NodeGroup>(*this, "viewport");
    auto level = child<velbric::core::NodeGroup>(*_strip, "level");
    auto players = child<velbric::core::NodeGroup>(*_strip, "players");
    auto colors = child<velbric::core::NodeGroup>(*_strip, "colors");
    _left->setVisible(false);
    _left->setActionListener(this);
    _right->setActionListener(this);
    _levelGroup = base::make<velbric::ui::ButtonGroup>();
    _playersGroup = base::make<velbric::ui::ButtonGroup>();
    for (std::size_t i = 0; i < 3; ++i) {
        _levels.at(i) = child<velbric::ui::Button>(*level, "level" + std::to_string(i + 1));
        _playerButtons.at(i) = child<velbric::ui::Button>(*players, "players" + std::to_string(i + 1));
        _levelGroup->add(_levels.at(i).get());
        _playersGroup->add(_playerButtons.at(i).get());
    }
    // The first choices are selected before the groups get their listener, so this preselection
    // does not reach onActionEvent through them. Nothing is written to the settings here.
    _levelGroup->setSelectedIndex(0);
    _playersGroup->setSelectedIndex(0);
    _levelGroup->setActionListener(this);
    _playersGroup->setActionListener(this);
    // Players stand one width along the strip (1024) and colours two (2048), so a scroll by one
    // width brings in the neighbouring screen.
    players->setX(kWidth);
    colors->setX(2 * kWidth);
    _bucketRow = child<velbric::core::NodeGroup>(*colors, "buckets");
    _pieceRow = child<velbric::core::NodeGroup>(*colors, "players");
    for (std::size_t i = 0; i < _buckets.size(); ++i) {
        _buckets.at(i) = child<velbric::ui::SequenceNode>(*_bucketRow, kBucketIds.at(i));
        _buckets.at(i)->setUserObject(static_cast<int>(i));
        _buckets.at(i)->setTouchListener(static_cast<velbric::core::Node*>(this));
        _buckets.at(i)->setState(kEnabled);
    }
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        _pieces.at(i) = child<velbric::core::NodeGroup>(*_pieceRow, "player" + std::to_string(i + 1));
        _pieces.at(i)->setTouchListener(static_cast<velbric::core::Node*>(this));
        mask(*_pieces.at(i)).setColor(kColorNone);
    }
    // Comes last because setScreen reaches fullOpacity, which goes through the buttons, rows and
    // pieces fetched above. A scroll of 0 means no animation and no onScroll, which is why the
    // left arrow was hidden by hand.
    setScreen(Screen::Level, 0);
}

base::Ref<common::Script> ConfigScreen::script()
{
    return base::make<common::Script>(this, game().commonLayout());
}

// The number of flashes comes from the length of the line, two a second rounded down: a line of
// 2.6 s gives 5. The flashes and the audio run together between async and wait, so the next step
// of the script follows both.
void ConfigScreen::say(common::Script& s, const std::vector<NodeRef>& nodes,
                       const base::Ref<velbric::assets::Audio>& line)
{
    const int flashes = static_cast<int>(std::floor(2 * line->duration()));
    s.async();
    for (const auto& node : nodes) {
        s.blinkAlpha(node, flashes);
    }
    s.audio(line).wait();
}

// A script cut off in the middle of a flash can leave a node half transparent, so each node that
// the prompts flash has its animation reset and its alpha put back to 1. The strip is not among
// them, so a running scroll is left alone.
void ConfigScreen::fullOpacity()
{
    for (const NodeRef& node : std::initializer_list<NodeRef>{_left, _right, _bucketRow, _pieceRow}) {
        node->animator().reset();
        node->setAlpha(1);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        for (const NodeRef& node : {NodeRef(_levels.at(i)), NodeRef(_playerButtons.at(i)), NodeRef(_pieces.at(i))}) {
            node->animator().reset();
            node->setAlpha(1);
        }
    }
    // The home button belongs to the common layout, not to this node, but the idle and help
    // prompts flash it too.
    if (const auto& home = game().commonLayout()->home()) {
        home->animator().reset();
        home->setAlpha(1);
    }
}

void ConfigScreen::stopPrompts()
{
    for (auto* s : {&_prompt, &_idle}) {
        if (*s) {
            // The slot is emptied before the skip, so a callback that runs during it does not find
            // the script that is being stopped.
            auto script = std::move(*s);
            script->skip(true);
        }
    }
    fullOpacity();
}

// Replaces whatever is being said. The argument is already built when stopPrompts runs, so a
// script's constructor method must not count on the old prompt being gone.
void ConfigScreen::startPrompt(base::Ref<common::Script> prompt)
{
    stopPrompts();
    _prompt = std::move(prompt);
    _prompt->onFinish([this] {
        // Must be cleared before restartIdle, which does nothing while a prompt is still playing.
        _prompt = nullptr;
        restartIdle();
    });
    _prompt->play();
}

// Builds the reminders anew instead of replaying the old script, so they fit the current state,
// for instance whether all colours have been chosen in the meantime.
void ConfigScreen::restartIdle()
{
    if (_idle) {
        auto idle = std::move(_idle);
        idle->skip(true);
        fullOpacity();
    }
    // Reminders must not talk over a prompt. The prompt's own finish handler calls this method
    // again, so they start then.
    if (_screen == Screen::Board || (_prompt && _prompt->playing())) {
        return;
    }
    _idle = idlePrompts();
    _idle->onFinish([this] { restartIdle(); });  // Again from the start, without end.
    _idle->play();
}

// `scroll` is the direction in widths: +1 for the next screen, -1 for the one before, 0 to stay in
// place. The new screen counts as current from the start of the scroll, not from its end.
void ConfigScreen::setScreen(Screen screen, int scroll)
{
    stopPrompts();
    _prompt = nullptr;
    _screen = screen;
    if (screen == Screen::Board) {
        game().onConfigured();
    } else {
        if (screen == Screen::Colors) {
            // Must precede showPieces, which tints the pieces from the settings: the colours of
            // players who no longer take part have to be gone by then.
            releaseAbsentColors();
            showPieces();
        }
        if (screen == Screen::Colors && !tutorialFlag(game().row().unit)) {
            // Set at the start, so a tutorial that is skipped halfway also counts as shown.
            tutorialFlag(game().row().unit) = true;
            _inTutorial = true;
            startPrompt(tutorial());
        } else if (screen == Screen::Colors) {
            startPrompt(colorPrompt());
        } else {
            startPrompt(introduction());
        }
    }
    if (scroll == 0) {
        return;
    }
    // The target below is reckoned from where the strip is now, so a second arrow tap during the
    // scroll would leave it between two screens. Touch stays off until onScroll.
    game().setTouchable(false);
    auto& a = _strip->animator();
    a.reset();
    // From the level screen at x 0, a scroll of +1 ends at -1024; from the colours at -2048, a
    // scroll of -1 also ends at -1024.
    a.x().addKeyframe(kScroll, static_cast<double>(_strip->x() - static_cast<float>(scroll) * kWidth),
                      velbric::animator::Keyframe::LINEAR);
    a.addFinishScript(this, [this] { onScroll(); });
    a.play();
}

void ConfigScreen::onScroll()
{
    // On the way to the board neither touch nor the arrows are restored here.
    if (_screen == Screen::Board) {
        return;
    }
    game().setTouchable(true);
    _left->setVisible(_screen != Screen::Level);
    // The right arrow is withheld only on the colour screen, until every player has a colour;
    // endDrag updates it from then on.
    _right->setVisible(_screen != Screen::Colors || colorsChosen());
    _left->setSelected(false);
    _right->setSelected(false);
}

// Serves the level and player screens only; setScreen gives the colour screen its tutorial or
// colorPrompt.
base::Ref<common::Script> ConfigScreen::introduction()
{
    const auto d = game().assets();
    auto s = script();
    // As long as kScroll, so the speech begins about when the strip comes to rest.
    s->wait(kPause);
    if (_screen == Screen::Level) {
        s->audio(d.audio("vo_gm1_wanttoplayagame")).wait(kPause);
        say(*s, {_levels[0], _levels[1], _levels[2]}, d.audio("vo_gm1_choosealevel"));
        s->wait(kPause);
        say(*s, {_levels[0]}, d.audio("vo_gm1_thisoneeasiest"));
        s->wait(kPause);
        say(*s, {_right}, d.audio("vo_gm1_whenyourereadytapthis"));
    } else {
        say(*s, {_playerButtons[0], _playerButtons[1], _playerButtons[2]}, d.audio("vo_gm5_nowchoosenumberofplayers"));
    }
    return s;
}

// Words the question for the number of players: one is asked directly, while two or three hear who
// decides and are then told to take turns, and only their martians flash.
base::Ref<common::Script> ConfigScreen::colorPrompt()
{
    const auto d = game().assets();
    const int n = game().config().players;
    auto s = script();
    s->wait(kPause);
    if (n == 1) {
        say(*s, {_pieces[0]}, d.audio("vo_gm11_whichcolor"));
    } else {
        std::vector<NodeRef> shown{_pieces[0], _pieces[1]};
        if (n == 3) {
            shown.emplace_back(_pieces[2]);
        }
        say(*s, shown, n == 2 ? d.audio("vo_gm11_decide_player_1_2") : d.audio("vo_gm11_decide_player_1_2_3"));
        s->wait(kPause);
        say(*s, {_bucketRow}, d.audio("vo_gm11_thentaketurnstochoosecolor"));
    }
    return s;
}

// The hand drags a copy of the green pot to player 1's martian, shows the colour there for a
// second and takes it back. The settings are never touched, so nothing has to be undone in them.
base::Ref<common::Script> ConfigScreen::tutorial()
{
    const auto d = game().assets();
    auto& layout = *game().commonLayout();
    auto s = script();
    auto bucket = _buckets.at(kTutorialColor);
    auto copy = base::cast<velbric::ui::SequenceNode>(bucket->duplicate());
    copy->setState(kEnabled);
    copy->setTouchable(false);
    copy->setVisible(false);
    addNode(copy);
    auto piece = _pieces[0];
    // Used both as the last step and on a skip, so it must restore pot, martian and layout from
    // whatever point the script has reached.
    const auto done = [this, bucket, copy, piece] {
        _inTutorial = false;
        copy->removeFromParent(true);
        bucket->setState(kEnabled);
        if (!game().config().at(1).hasColor()) {
            mask(*piece).setColor(kColorNone);
        }
        game().commonLayout()->setMode(CommonLayout::MODE_HOME_HELP);
    };
    s->wait(kPause)
        .layout(CommonLayout::MODE_SKIP_TOP_CENTER)
        .audio(d.audio("vo_gm10_nowchooseyourcolorbymoving"))
        .call([bucket, copy] {
            bucket->setState(kDisabled);
            copy->setVisible(true);
        })
        .layout(CommonLayout::MODE_SKIP_TOP_CENTER | CommonLayout::MODE_HAND)
        .handTarget(bucket)
        .moveTo(copy, bucket, 0)  // Centred where the hand points, as the unit's hands aim.
        .async()
        .handTarget(piece, kGlide)
        .moveTo(copy, piece, kGlide)
        .wait()
        .call([piece] { mask(*piece).setColor(kColors.at(kTutorialColor)); })
        .wait(kShowColor)
        .call([piece] { mask(*piece).setColor(kColorNone); })
        .async()
        .handTarget(bucket, kGlide)
        .moveTo(copy, bucket, kGlide)
        .wait()
        .call(done);
    s->onSkip([this, done] {
        done();
        startPrompt(colorPrompt());
    });
    if (const auto& skip = layout.skip_top_center()) {
        skip->setActionListener(this);
    }
    // At its end the colour prompt follows at once.
    s->onFinish([this] { startPrompt(colorPrompt()); });
    return s;
}

// Builds one pass of reminders for the current screen; restartIdle plays it and asks for a new one
// when it ends.
base::Ref<common::Script> ConfigScreen::idlePrompts()
{
    const auto d = game().assets();
    auto home = NodeRef(game().commonLayout()->home());
    auto s = script();
    switch (_screen) {
        case Screen::Level:
            s->wait(kIdleFirst);
            say(*s, {_right}, d.audio("vo_gm3_afteryouchoose"));
            s->wait(kIdleNext);
            say(*s, {_right}, d.audio("vo_gm3_taptherightarrow"));
            s->wait(kIdleNext);
            say(*s, {home}, d.audio("vo_gm3_tapthehomebutton"));
            break;
        case Screen::Players:
            s->wait(kIdleFirst);
            say(*s, {_playerButtons[0]}, d.audio("vo_gm7_tapthisbuttonself"));
            s->wait(kPause);
            say(*s, {_playerButtons[1], _playerButtons[2]}, d.audio("vo_gm7_tapthesebuttonsfriends"));
            s->wait(kIdleNext);
            say(*s, {_right}, d.audio("vo_gm3_taptherightarrow"));
            s->wait(kIdleNext);
            say(*s, {_right}, d.audio("vo_gm3_taptherightarrow"));
            s->wait(kPause);
            say(*s, {home}, d.audio("vo_gm4_ortapthehomebutton"));
            break;
        case Screen::Colors:
            if (!colorsChosen()) {
                const double line = d.audio("vo_gm11_whichcolor")->duration();
                s->wait(kIdleFirst);
                say(*s, {_bucketRow}, d.audio("vo_gm11_whichcolor"));
                // Counts from the start of the line, not its end: after a line of 2 s the wait is
                // 10 s, so the repeat begins 12 s after the first. The maximum keeps the wait from
                // going negative for a line longer than that.
                s->wait(std::max(0.0, kColorIdleRepeat - line));
                say(*s, {_bucketRow}, d.audio("vo_gm11_whichcolor"));
            } else {
                s->wait(kIdleFirst);
                say(*s, {_right}, d.audio("vo_gm13_allreadytapthisbutton"));
                s->wait(std::max(0.0, kIdleNext - d.audio("vo_gm13_allreadytapthisbutton")->duration()));
                s->audio(d.audio("vo_gm13_tochangeyourcolor"));
                demonstrateChange(*s);
                s->wait(kIdleNext);
                say(*s, {_right}, d.audio("vo_gm13_tostartthegame"));
                s->wait(kPause);
                say(*s, {home}, d.audio("vo_gm4_ortapthehomebutton"));
            }
            break;
        case Screen::Board:
            break;
    }
    return s;
}

void ConfigScreen::demonstrateChange(common::Script& s)
{
    // The hand takes player 1's colour back to the pots and brings it again, with a copy of the
    // pot it came from (a new one for every pass of the idle prompts).
    auto piece = _pieces[0];
    // colorIndex can be negative for a player without a colour; the maximum then falls back to the
    // first pot instead of an index out of range.
    auto bucket = _buckets.at(static_cast<std::size_t>(std::max(0, colorIndex(game().config().at(1).color))));
    auto copy = base::cast<velbric::ui::SequenceNode>(bucket->duplicate());
    copy->setState(kEnabled);
    copy->setTouchable(false);
    copy->setVisible(false);
    addNode(copy);
    // Player 1's colour stays in the settings throughout the demonstration, so tint(1) is enough
    // to bring it back on the martian.
    const auto undo = [this, copy] {
        copy->removeFromParent(true);
        tint(1);
        game().commonLayout()->setMode(CommonLayout::MODE_HOME_HELP);
    };
    s.call([piece, copy] {
         copy->setVisible(true);
         mask(*piece).setColor(kColorNone);
     })
        .layout(CommonLayout::MODE_HOME_HELP | CommonLayout::MODE_HAND)
        .handTarget(piece)
        .moveTo(copy, piece, 0)  // Centred where the hand points, as the unit's hands aim.
        .async()
        .handTarget(_bucketRow, kGlide)
        .moveTo(copy, _bucketRow, kGlide)
        .wait()
        .wait(kShowChange)
        .async()
        .handTarget(piece, kGlide)
        .moveTo(copy, piece, kGlide)
        .wait()
        .call(undo);
    // The hidden copy joins the scene when the script is built, so a skip has to remove it even if
    // the demonstration has not begun.
    s.onSkip(undo);
}

base::Ref<common::Script> ConfigScreen::helpPrompt()
{
    const auto d = game().assets();
    auto home = NodeRef(game().commonLayout()->home());
    auto s = script();
    switch (_screen) {
        case Screen::Level:
            say(*s, {_levels[0], _levels[1], _levels[2]}, d.audio("vo_gm1_choosealevel"));
            s->wait(kPause);
            say(*s, {_right}, d.audio("vo_gm4_thentapthisbuttontocontinue"));
            s->wait(kPause);
            say(*s, {home}, d.audio("vo_gm4_ortapthehomebutton"));
            break;
        case Screen::Players:
            say(*s, {_playerButtons[0], _playerButtons[1], _playerButtons[2]},
                d.audio("vo_gm5_nowchoosenumberofplayers"));
            s->wait(kPause);
            say(*s, {_right}, d.audio("vo_gm4_thentapthisbuttontocontinue"));
            break;
        case Screen::Colors: {
            s->wait(kPause);
            // The line depends on progress: with no colour given it asks for one, with some it
            // explains how to change, and only with all of them does it point to the right arrow.
            // Two players with one colour between them hear just the middle line.
            bool any = false;
            for (int p = 1; p <= game().config().players; ++p) {
                any = any || game().config().at(p).hasColor();
            }
            if (!any) {
                say(*s, {_bucketRow}, d.audio("vo_gm14_moveacolor"));
            } else {
                say(*s, {_pieceRow}, d.audio("vo_gm13_tochangeyourcolor"));
                if (colorsChosen()) {
                    s->wait(kPause);
                    say(*s, {_right}, d.audio("vo_gm13_tostartthegame"));
                }
            }
            break;
        }
        case Screen::Board:
            break;
    }
    return s;
}

void ConfigScreen::onActionEvent(const velbric::ui::ActionEvent& event)
{
    if (_screen == Screen::Board) {
        return;
    }
    velbric::ui::Button* button = event.button();
    auto& config = game().config();
    const auto d = game().assets();
    // Read before the skip below, because the tutorial's skip handler clears _inTutorial.
    const bool tutorialRuns = _inTutorial;
    if (_prompt) {
        auto prompt = std::move(_prompt);
        prompt->skip(true);
        fullOpacity();
    }
    if (button == _right.get()) {
        // Relies on the order of the enumerators: Level, Players, Colors, Board. The step cannot
        // pass Board, which returns at the top, and the left arrow is hidden on Level.
        setScreen(static_cast<Screen>(static_cast<int>(_screen) + 1), +1);
    } else if (button == _left.get()) {
        setScreen(static_cast<Screen>(static_cast<int>(_screen) - 1), -1);
    } else if (button->tag() == "common_help") {
        startPrompt(helpPrompt());
    } else if (button->tag() == "common_skip") {
        // The tutorial's skip handler starts the colour prompt itself; for other prompts the
        // reminders have to be restarted here.
        if (!tutorialRuns) {
            restartIdle();
        }
    } else {
        for (std::size_t i = 0; i < 3; ++i) {
            if (button == _levels.at(i).get()) {
                config.level = static_cast<int>(i) + 1;
                _levelGroup->setSelectedIndex(static_cast<std::int32_t>(i));
                auto said = base::make<common::Script>(this);
                said->audio(
                    std::array{d.audio("vo_gm2_level1"), d.audio("vo_gm2_level2"), d.audio("vo_gm2_level3")}.at(i));
                startPrompt(std::move(said));
            } else if (button == _playerButtons.at(i).get()) {
                config.players = static_cast<int>(i) + 1;
                _playersGroup->setSelectedIndex(static_cast<std::int32_t>(i));
                auto said = base::make<common::Script>(this);
                said->audio(std::array{d.audio("vo_gm6_oneplayer"), d.audio("vo_gm6_twoplayers"),
                                       d.audio("vo_gm6_threeplayers")}
                                .at(i));
                startPrompt(std::move(said));
            }
        }
    }
}

// Going back from three players to two frees player 3's pot and clears that player's colour and
// sound. Otherwise the pot would stay disabled with no visible martian to take the colour from.
// With three players the loop does not run.
void ConfigScreen::releaseAbsentColors()
{
    auto& config = game().config();
    for (int p = config.players + 1; p <= 3; ++p) {
        auto& player = config.at(p);
        setBucket(colorIndex(player.color), true);
        player.color = kColorNone;
        player.audio = nullptr;
    }
}

void ConfigScreen::showPieces()
{
    const int n = game().config().players;
    for (int p = 1; p <= 3; ++p) {
        tint(p);
        _pieces.at(static_cast<std::size_t>(p - 1))->setVisible(p <= n);
    }
    _pieceRow->setX(kRowX.at(static_cast<std::size_t>(n - 1)));
}

// Copies the colour in the settings to the martian, so the settings must be changed first.
void ConfigScreen::tint(int player)
{
    mask(*_pieces.at(static_cast<std::size_t>(player - 1))).setColor(game().config().at(player).color);
}

// Takes a negative index, which stands for no colour, and does nothing, so callers can pass
// colorIndex of a player who has none.
void ConfigScreen::setBucket(int colorIndex, bool enabled)
{
    if (colorIndex >= 0) {
        _buckets.at(static_cast<std::size_t>(colorIndex))->setState(enabled ? kEnabled : kDisabled);
    }
}

bool ConfigScreen::colorsChosen() const
{
    return game().config().colorsChosen();
}

void ConfigScreen::updateRight()
{
    _right->setVisible(colorsChosen());
}

// The dragged copy hangs on this node and the martians deep inside the strip; only bounds in the
// scene's coordinates can be compared.
velbric::display::Rectangle ConfigScreen::sceneBounds(const velbric::core::Node& node) const
{
    return node.getBounds(&game());
}

// Gives the player whose martian the copy touches, or 0. A colour from a pot may go to any player
// taking part, the lowest number first if it touches two. One taken off martian 2 can only land on
// martian 2 again.
int ConfigScreen::dropTarget() const
{
    if (!_dragNode) {
        return 0;
    }
    const auto copy = sceneBounds(*_dragNode);
    const int n = game().config().players;
    for (int p = 1; p <= n; ++p) {
        if ((_dragFrom == 0 || _dragFrom == p) && copy.intersects(sceneBounds(piece(p)))) {
            return p;
        }
    }
    return 0;
}

// A drag runs through three phases here: the beginning picks a colour and makes the copy, moves
// carry it along, and the end passes it to endDrag. Any touch on the colour screen skips the
// current prompt first.
void ConfigScreen::onTouchEvent(velbric::core::TouchEvent& event)
{
    if (_screen != Screen::Colors) {
        return;
    }
    const velbric::core::Touch& touch = event.touch();
    if (_prompt) {
        auto prompt = std::move(_prompt);
        prompt->skip(true);
        fullOpacity();
    }
    const auto at = touch.getLocation(*this);
    if (touch.isBegan() && !_dragNode) {
        if (_idle) {
            auto idle = std::move(_idle);
            idle->skip(true);
            fullOpacity();
        }
        auto& config = game().config();
        velbric::core::Node* hit = event.node();
        for (std::size_t i = 0; i < _buckets.size(); ++i) {
            if (hit == _buckets.at(i).get() && _buckets.at(i)->stateIndex() == kEnabled) {
                _dragColor = static_cast<int>(i);
                _dragFrom = 0;
                // The pot is emptied at once, so the same colour cannot be taken twice.
                _buckets.at(i)->setState(kDisabled);
            }
        }
        for (int p = 1; p <= config.players; ++p) {
            if (hit == &piece(p) && config.at(p).hasColor()) {
                _dragColor = colorIndex(config.at(p).color);
                _dragFrom = p;
                // The player loses the colour as soon as it is lifted, while its pot stays
                // disabled until endDrag decides.
                config.at(p).color = kColorNone;
                config.at(p).audio = nullptr;
                tint(p);
            }
        }
        // The touch hit nothing that can be dragged. The reminders were stopped above and start
        // again when the finger lifts.
        if (_dragColor < 0) {
            return;
        }
        _dragNode =
            base::cast<velbric::ui::SequenceNode>(_buckets.at(static_cast<std::size_t>(_dragColor))->duplicate());
        _dragNode->setState(kEnabled);
        _dragNode->setTouchable(false);
        // A colour from a pot starts half transparent, as it is over no martian yet; one lifted
        // off a martian starts solid. Later moves make it solid just while a drop would count.
        _dragNode->setAlpha(_dragFrom == 0 ? kDragAlpha : 1);
        _dragNode->setPosition(at.x, at.y);
        addNode(_dragNode);
        return;
    }
    if (!_dragNode) {
        if (touch.isEnded()) {
            restartIdle();
        }
        return;
    }
    _dragNode->setPosition(at.x, at.y);
    if (touch.isMoved()) {
        _dragNode->setAlpha(dropTarget() != 0 ? 1 : kDragAlpha);
    } else if (touch.isEnded()) {
        endDrag(true);
    }
}

void ConfigScreen::endDrag(bool drop)
{
    auto& config = game().config();
    // Has to be worked out while the copy still exists, since dropTarget measures it.
    const int target = drop ? dropTarget() : 0;
    if (target != 0) {
        shared::stopMedia(shared::media::kEffects);
        auto& player = config.at(target);
        // Frees the pot of the colour being replaced, so this must come before the new one is
        // stored. If blue lands on a green martian, green's pot is enabled again and blue's stays
        // disabled. A colour put back on its own martian finds none there, so no pot changes.
        setBucket(colorIndex(player.color), true);
        player.color = kColors.at(static_cast<std::size_t>(_dragColor));
        player.audio =
            game().assets().audio(std::string("sfx_martian_") + kBucketIds.at(static_cast<std::size_t>(_dragColor)));
        player.audio->play();
        tint(target);
    } else {
        // Dropped beside the martians, the colour returns to its pot, also when it was lifted off
        // a player, who is then left without one.
        setBucket(_dragColor, true);
    }
    _dragNode->removeFromParent(true);
    _dragNode = nullptr;
    // The next touch relies on -1 to tell that it has picked up nothing.
    _dragColor = -1;
    _dragFrom = 0;
    updateRight();
    restartIdle();
}

void ConfigScreen::onDispose()
{
    // Reset, not skipped: the skip handlers use game(), and the tutorial's would start another
    // prompt on a node that is going away.
    if (_prompt) {
        _prompt->reset();
    }
    if (_idle) {
        _idle->reset();
    }
    _prompt = nullptr;
    _idle = nullptr;
    _dragNode = nullptr;
    // The groups exist only if the node has been on the stage, so disposal before that must pass
    // over them.
    if (_levelGroup) {
        _levelGroup->dispose();
    }
    if (_playersGroup) {
        _playersGroup->dispose();
    }
    NodeGroup::onDispose();
}

}  // namespace units::shared::boardgame
