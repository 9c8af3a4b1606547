#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Object.h"
#include "base/Ref.h"
#include "tween/Ease.h"
#include "units/shared/UnitScene.h"
#include "units/shared/common/CommonLayout.h"
#include "units/shared/game/LevelSelection.h"
#include "units/shared/game/VoiceRotation.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/ui/Button.h"

namespace kidora {
class KidoraScene;
}
namespace velbric::core {
class Node;
class NodeGroup;
class SceneData;
}  // namespace velbric::core

namespace units::shared::game {

class Delays;

/// What a game shows when a level is over (a tally, a payoff, a game-over picture): the flow
/// shows it and, `seconds()` later, returns to the level selection.
class EndScreen {
public:
    virtual ~EndScreen() = default;
    virtual void show() = 0;
    /// Seconds from `show` to the return to the level selection.
    [[nodiscard]] virtual double seconds() const = 0;
};

/// An end screen made of what it shows and its seconds; with nothing to show, the game shows its
/// end itself and the flow only waits its time.
class TimedEnd : public EndScreen {
public:
    TimedEnd(std::function<void()> show, double seconds) : _show(std::move(show)), _seconds(seconds) {}
    explicit TimedEnd(double seconds) : _seconds(seconds) {}
    void show() override
    {
        if (_show)
            _show();
    }
    [[nodiscard]] double seconds() const override { return _seconds; }

private:
    std::function<void()> _show;
    double _seconds;
};

/// One level's play: the game's parts, nodes and counts that last from the start of a level to
/// its end. The game derives its own and makes it in `play`; the flow holds it and drops it when
/// the level is over (after the end screen, at back, at home, when the scene goes), after it has
/// stopped the game's delays and media, and before it takes the scene's nodes away, so that a
/// game never clears a level's state by hand. Owned by the flow.
class Level {
public:
    Level() = default;
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    virtual ~Level() = default;
    /// The level is on its way back to the selection behind the game's cover (a back, the end
    /// screen's time): its last moment to stop what it plays before the cover fades in.
    virtual void leaving() {}
};

/// The shape every unit game shares: the level selection, play, an end screen, back to the
/// selection. The back button returns from play to the selection, the home button of the
/// selection leaves for the unit menu. The flow shows the selection (a fresh layout from the game,
/// faded in, with its spoken invitation and prompts), takes the pick (its line, the fade out,
/// the loading screen when asked for), hands the level's number to the game, which makes the
/// level's `Level`, and after the end screen or a back drops that level and shows the selection
/// again. From a pick until the next selection is on screen (its fade out, the loading screen),
/// and from home on, the flow takes no second way out: a back or a pick then does nothing.
///
/// Owned by the game for the life of its scene; what it schedules goes on the game's `Delays`
/// and its tweens are bound to the scene.
class GameFlow {
public:
    struct Setup {
        LevelSelection::Setup selection;
        /// Said at a pick, by level (level 1 first); none when empty.
        std::vector<base::Ref<velbric::assets::Audio>> pickLines;
        double fadeIn = 0.5;  ///< seconds of the selection's fade in
        /// Seconds of the fade in of the first selection, as the scene enters; none: `fadeIn`.
        std::optional<double> entryFadeIn;
        double pickWait = 0.5;  ///< seconds from a pick to the start of the fade out
        double fadeOut = 0.5;   ///< seconds of the selection's fade out
        /// Seconds of the scene's fade out before the unit menu; 0: the game leaves at once, its
        /// selection still on screen under the leave's own fade.
        double homeFade = 0.3;
        /// The ease of the selection's fades in and out.
        tween::Ease fadeEase = tween::kDefaultEase;
        /// Whether the level loads behind the loading screen between the fade out and the play
        /// (the scene's `onLoadComplete` then calls `loaded`, as `FlowGame`'s does); else the play
        /// starts at once.
        bool loadingScreen = false;
        /// With the loading screen: whether only the first level of the scene loads, the later
        /// ones starting at once.
        bool loadOnce = false;
        /// With the loading screen: whether a level that loads does so from the pick itself, the
        /// selection standing behind the loading screen with no wait and no fade out until the
        /// level has loaded; a level that needs no load leaves the selection as usual.
        bool loadAtPick = false;
        /// The picture of the loading screen; none: the launcher's own.
        base::Ref<velbric::assets::Animation> loadingPicture;
        /// Whether the loading screen's dots fade in before the load starts.
        bool loadingFade = false;
        /// With the loading screen: what it leaves out, for the level to read and load when it
        /// comes near (a tally's pictures at the level's end).
        std::vector<velbric::core::SceneData::AssetRef> loadsLater;
        /// Whether the prompts start afresh at every selection, or go on where they stopped.
        bool freshPrompts = false;
        /// What stops when a level is dropped (`media::` bits).
        unsigned stops = media::kAll;
        /// Whether the way back from a level to the selection unloads all that the scene's data
        /// has loaded, the level's pictures and sounds with it, and loads the selection's own again
        /// (`Game::loadSelection`) before the selection shows.
        bool reloadSelection = false;
        /// What stops at a pick (`media::` bits): by default the voice, so that no line of the
        /// selection runs on into the level.
        unsigned pickStops = media::kVoices;
        /// With `Game::sceneOf`: whether the flow leaves for a level's scene at the pick itself,
        /// the selection standing untouchable under the leave's own fade, rather than after the
        /// selection's wait and fade out.
        bool sceneAtPick = false;
        /// Seconds of the game's cover (`Game::cover`; none: the scene's alpha fading out) over a
        /// level on its way back to the selection; 0: the level drops at once.
        double backFade = 0;
    };

    /// A fresh level selection: its layout and its level buttons, level 1 first, and the corner
    /// buttons that stand above it, listening to the game.
    struct Selector {
        base::Ref<velbric::core::NodeGroup> layout;
        std::vector<base::Ref<velbric::core::Node>> levels;
        /// Its home button, for blinks that name it (`LevelSelection::kHome`); none: no such blink.
        base::Ref<velbric::core::Node> home;
        /// The overlay of corner buttons that `GameFlow::selectorOf` made for it; none otherwise.
        base::Ref<common::CommonLayout> corner;
        /// The corner buttons, in no group: the flow puts them on the scene right above `layout`
        /// and fades them with it, out of the buttons that sleep while the invitation is said,
        /// so that home answers as soon as the scene takes touches. `selectorOf` puts `corner`
        /// here; none: the layout holds whatever corner buttons it shows.
        base::Ref<velbric::core::Node> above;

        /// The selection `layout` whose level buttons are its buttons tagged `tags`, level 1
        /// first, each with `listener` as its action listener, and `home` its home button. Throws
        /// when a tag names no button of the layout.
        template <class Listener>
        static Selector tagged(base::Ref<velbric::core::NodeGroup> layout, std::initializer_list<std::string_view> tags,
                               Listener* listener, base::Ref<velbric::core::Node> home = nullptr)
        {
            Selector selector{.layout = std::move(layout), .home = std::move(home)};
            for (const std::string_view tag : tags) {
                auto button = levelButton(*selector.layout, tag);
                button->setActionListener(listener);
                selector.levels.emplace_back(std::move(button));
            }
            return selector;
        }
        /// The button tagged `tag` in `layout`; throws when there is none.
        static base::Ref<velbric::ui::Button> levelButton(const velbric::core::NodeGroup& layout, std::string_view tag);
    };

    /// What the game gives the flow.
    struct Game {
        std::function<Selector()> selector;
        /// What the selection loads of the scene's data, again after every level with
        /// `Setup::reloadSelection`; a game on `FlowGame` has its `loadSelection` here.
        std::function<void()> loadSelection;
        /// A level was picked (its number, from 1); before the fade out.
        std::function<void(int level)> picked;
        /// The selection has gone (and the level has loaded): the level starts, and its state
        /// is the object returned.
        std::function<std::unique_ptr<Level>(int level)> play;
        /// Right after `play`, once the flow holds the level it made: what starts the level and
        /// needs to find it there (`level<T>()`); none: `play` starts it.
        std::function<void(int level)> begin;
        /// Leaves the game after `home`; none: the scene's `leaveToMenu`.
        std::function<void()> leave;
        /// The scene of a level that plays in a scene of its own (none for a level played
        /// here): after the fade out the flow leaves for it, with no loading screen and no `play`.
        std::function<base::Ref<kidora::KidoraScene>(int level)> sceneOf;
        /// With `Setup::backFade`: a fresh cover that fades in over the level before it drops.
        std::function<base::Ref<velbric::core::Node>()> cover;
        /// Leaves for a fresh scene in place of the selection coming back after a level (a game
        /// whose every selection is a scene of its own); none: the selection comes back here.
        std::function<void()> returnTo;
    };

    GameFlow(UnitScene& scene, velbric::core::SceneData& data, Delays& delays, Setup setup, Game game);
    ~GameFlow();

    /// The usual level selection in one call, from the game's `selector`: loads its `atlases` and
    /// every line the selection says (the invitation, "choose a level", the prompts, the
    /// introduction's steps and the pick lines), makes the corner buttons of the unit's kit `kit`,
    /// showing `mode`, to stand above the fresh `layout`, and takes the layout's buttons tagged
    /// `tags` as the levels, level 1 first. `listener` hears the corner buttons and the level
    /// buttons; the overlay is the selection's `corner` and `above`, and its home the `home`.
    template <class Kit, class Listener>
    Selector selectorOf(const Kit& kit, base::Ref<velbric::core::NodeGroup> layout,
                        std::initializer_list<std::string_view> tags, Listener* listener,
                        std::initializer_list<base::Ref<velbric::assets::TextureAtlas>> atlases = {},
                        std::int32_t mode = common::CommonLayout::MODE_HOME) const
    {
        loadSelection(atlases);
        auto corner = common::cornerButtons(kit, listener, mode);
        auto selector = Selector::tagged(std::move(layout), tags, listener, corner->home());
        selector.above = corner;
        selector.corner = std::move(corner);
        return selector;
    }
    /// Shows the level selection; the buttons wake when the invitation has been said.
    void showSelection();
    /// A touched button: when it is one of the selection's level buttons, picks its level and
    /// says so (even while the buttons still sleep).
    bool press(const velbric::core::Node& button);
    /// Level `level` (from 1): ignored until the buttons wake, and after a first pick.
    void pick(int level);
    /// From the loading screen, through the scene's `onLoadComplete`.
    void loaded();
    /// The level is over: `delay` seconds later (at once for 0) the end screen shows, and after
    /// its time the level is dropped and the selection comes back.
    void end(EndScreen& screen, double delay = 0);
    /// Back from play: the level is dropped and the selection comes back (behind the game's
    /// cover, with `Setup::backFade`). Ignored while the selection shows, fades out or loads,
    /// while a cover fades in, and after home.
    void back();
    /// The home button of the selection: the selection ends, and the scene fades out, drops what
    /// it holds and leaves for the unit menu. Once only: the selection's buttons answer no more.
    void home();
    /// Drops the level in play and starts it again with `level` in its place, as the game does
    /// when a level starts over (after its tutorial). Only while a level plays.
    void restart(std::unique_ptr<Level> level);
    /// Drops the level and forgets the selection, as the scene goes.
    void close();

    /// From `showSelection` until a pick or home: the selection's own buttons (home) answer.
    [[nodiscard]] bool selecting() const { return _state == State::Selecting; }
    /// A level plays (from the end of the fade out or of the load to its drop).
    [[nodiscard]] bool playing() const { return _state == State::Playing; }
    /// A level's cover fades in on its way back to the selection.
    [[nodiscard]] bool returning() const { return _state == State::Returning; }
    /// The selection's layout, from `showSelection` until it has faded out; none otherwise.
    [[nodiscard]] const base::Ref<velbric::core::NodeGroup>& selector() const { return _selector; }
    /// The selection's spoken part while it shows; none otherwise.
    [[nodiscard]] const base::Ref<LevelSelection>& selection() const { return _selection; }
    /// The invitation has been said: the level buttons answer.
    [[nodiscard]] bool ready() const;
    /// The level picked last, 0 before any.
    [[nodiscard]] int choice() const { return _choice; }
    [[nodiscard]] const Setup& setup() const { return _setup; }
    /// The level in play, as the game's own type; none between levels.
    template <class T>
    [[nodiscard]] T* level() const
    {
        return dynamic_cast<T*>(_level.get());
    }

private:
    enum class State : std::uint8_t {
        Idle,       ///< before the first selection, and after the scene goes
        Selecting,  ///< the selection shows and takes a pick
        Leaving,    ///< a pick was taken: the selection fades out, then the level loads
        Playing,    ///< a level plays
        Returning,  ///< the level's cover fades in on the way back to the selection
        Home,       ///< on the way to the unit menu
    };

    void loadSelection(std::initializer_list<base::Ref<velbric::assets::TextureAtlas>> atlases) const;
    void leaveSelection();
    /// Leaves for `level`'s own scene, if it has one; a scene that cannot be read brings the
    /// choice back. False when the level plays here.
    bool openSceneOf(int level);
    void removeSelection();
    [[nodiscard]] bool loadsLevel() const;
    void load();
    void start();
    void dropLevel();
    void reloadSelection();
    void reshow();

    UnitScene& _scene;
    base::Weak<velbric::core::SceneData> _data;
    Delays& _delays;
    Setup _setup;
    Game _game;
    base::Ref<velbric::core::NodeGroup> _selector;
    base::Ref<velbric::core::Node> _above;
    std::vector<base::Ref<velbric::core::Node>> _levels;
    base::Ref<LevelSelection> _selection;
    std::unique_ptr<Level> _level;
    VoiceRotation _prompts;
    LevelSelection::Place _place;  // Where the prompts stand between selections.
    int _choice = 0;
    bool _loaded = false;         // A level has loaded behind the loading screen.
    bool _loadingAtPick = false;  // The selection waits behind the loading screen.
    bool _shown = false;          // A selection has been shown.
    State _state = State::Idle;
};

}  // namespace units::shared::game
