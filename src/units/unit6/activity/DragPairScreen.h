#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/shared/Drag.h"
#include "units/shared/Film.h"
#include "units/shared/game/Delays.h"
#include "units/unit6/activity/ActivityData.h"
#include "units/unit6/activity/PairScreen.h"
#include "units/unit6/activity/TapPairScreen.h"
#include "units/unit6/common/Kit.h"
#include "velbric/assets/AudioListener.h"
#include "velbric/assets/SequenceListener.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/TouchListener.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::ui {
class SequenceNode;
}

namespace units::unit6::activity {

/// A food and its words: the tag of the picture the child drags and of its free-play picture.
struct DragFood {
    std::string_view tag;
    AudioOf line;     ///< English
    AudioOf lineSpn;  ///< Spanish
};

/// One side of a drag pair: the foods' group tag, how many complete it, where it ends (the x a
/// release must be at or under), its free-play area and friend's line, and an effect a right drop
/// on it brings.
struct DragSide {
    std::string_view tag;
    int total;
    float upTo;
    std::string_view area;
    AudioOf friendLine;
    TapCue onDrop;
    bool fromIncluded = false;  ///< a release at the side before's end is right here too
    double spanishWait = -1;    ///< free play's wait in Spanish for this side, if not the pair's
    std::string_view bubble;    ///< the friend's bubble of what it wants, shown with its line
    AudioOf wanted = nullptr;   ///< what the friend of this side wants, said by a tap on it
};

/// A friend who answers the drops: the sequence node, tagged with its side, and its resting state.
struct DragFriend {
    std::string_view id;
    std::int32_t rest;
};

/// How a friend answers a release of a food of `side` at an x in [from, to), right or wrong: a
/// state, a fire from its second frame, and effects, all `after` the release.
struct DragReaction {
    int side;
    float from;
    float to;
    std::string_view friendId;
    std::int32_t state;
    std::string_view fire;
    double after = 0;
    std::span<const TapCue> cues;
};

/// The host's states: the plate shut, opened (its end brings the next food), a shake of the head
/// and a nod (its end shuts the plate). A friend who only answers the drops brings nothing: each
/// of its states ends in its resting one.
struct DragHost {
    std::string_view id;
    std::int32_t close = -1;
    std::int32_t open = -1;
    std::int32_t no = -1;
    std::int32_t yes = -1;
    std::int32_t rest = -1;
    bool paces = true;  ///< the host's plate brings the foods; otherwise each comes after `DragPair::nextAfter`
};

/// A pair of the drag-to-sort screen.
struct DragPair {
    std::string_view tag;
    LayoutOf layout;
    std::string_view group;  ///< the layout's group of the foods
    DragHost host;
    std::span<const std::string_view> idles;  ///< the friends' pictures, looped from the start
    std::span<const DragSide> sides;          ///< left to right
    std::span<const DragFood> foods;
    AudioOf instructions;
    AudioOf tutorialLine;
    AudioOf dockLine;
    AudioOf helpLine;
    AudioOf pickUp;
    AudioOf hostShuts;  ///< when the nod has ended and the plate shuts
    double hostShutsVolume = 1;
    AudioOf solved;
    double solvedAfter;
    std::span<const TapCue> ending;  ///< from the last drop
    VideoOf payoff;                  ///< "start", then "idle" over and over
    std::array<AudioOf, 2> closingWords;
    /// The sense has a dock: its menu waits for the intro, and the intro and the hint point at it.
    bool docked = true;
    /// Friends of their own, with bubbles: said in the intro after the instructions, answering
    /// drops by `reactions`; the pair closes without the presenter, by `payoffCues` instead.
    std::span<const DragFriend> friends;
    std::span<const DragReaction> reactions;
    AudioOf opening = nullptr;       ///< before the instructions
    AudioOf hintLine = nullptr;      ///< the hint's first line, if not the instructions
    AudioOf hintDockLine = nullptr;  ///< the hint's dock line, if not `dockLine`
    bool presenterCloses = true;
    std::span<const TapCue> payoffCues;     ///< from the payoff's start
    double touchAgainAfter = 0;             ///< from the payoff's start, when the presenter does not close
    double nextAfter = 0;                   ///< from a right drop to the next food, when the host does not bring it
    double payoffAfter = 0;                 ///< from the ending's start to the payoff
    double spanishWait = 1;                 ///< free play in Spanish says the words this long after the tap
    std::array<int, 2> handFrom{500, 500};  ///< where the intro's and help's hand comes from
    std::array<int, 2> hintFrom{500, 500};  ///< and the hint's
    double showFood = 0.1;                  ///< how long an offered food takes to fade in
    /// At the payoff the foods fade out with the film's fade-in, rather than going once it is in.
    bool foodsFadeOut = false;
    /// A button of the layout that the payoff makes the screen listen to; its taps do nothing.
    std::string_view payoffButton;

    /// The pair of that tag, if it is a drag pair with its screen built.
    [[nodiscard]] static const DragPair* find(std::string_view tag);
};

/// The drag-to-sort pair screen: the host offers one food at a time and the child drags it to its
/// side; a right drop puts its picture in its place and says its words, a wrong one glides back.
/// A side whose foods are all placed becomes a free-play area; once every food is placed the
/// payoff plays, the presenter names the pair, and after 20 s untouched the index comes back.
/// Owned by the activity through `PairScreen`.
class DragPairScreen : public PairScreen,
                       public velbric::core::TouchListener,
                       public velbric::ui::ActionListener,
                       public velbric::assets::AudioListener,
                       public velbric::assets::SequenceListener {
public:
    static constexpr double kGlideBack = 0.3;

    DragPairScreen(Activity& activity, const DragPair& pair);

    void resetIdleTimer() override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onAudioEvent(const velbric::assets::AudioEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;

    // What the screen stands at, for its tests.
    [[nodiscard]] const base::Ref<velbric::core::NodeGroup>& layout() const { return _screen; }
    /// The food offered now, none before the first.
    [[nodiscard]] velbric::core::NodeGroup* current() const { return _object.get(); }
    /// How many foods are in their places.
    [[nodiscard]] int placed() const;
    [[nodiscard]] int placed(int side) const { return _counts.at(static_cast<std::size_t>(side)); }
    [[nodiscard]] bool introRunning() const;
    [[nodiscard]] int foods() const { return _screen ? _food->nodeCount() : 0; }
    /// The idle countdown runs (to the hint, or to the finish once every food is placed).
    [[nodiscard]] bool idleArmed() const { return _idle != 0 && _delays.pending(_idle); }

protected:
    void onDispose() override;

private:
    void showObject();
    void startIntro();
    void demonstrate(common::Script& s, double handAfter, double back);
    void unblockScreen();
    void useIdle();
    void help();
    void drop(float x);
    void rightDrop(int side);
    void startFreePlay(int side);
    void freePlay(velbric::core::Node& picture, int side);
    void ending();
    void startPayoff();
    void finishActivity();
    void putBack();
    void showBubble(std::string_view id);
    void react(int side, float x);
    void onPayoffSection(velbric::assets::VideoTexture& film);
    [[nodiscard]] int sideOf(std::string_view tag) const;
    [[nodiscard]] const DragFood* food(std::string_view tag) const;
    [[nodiscard]] velbric::core::Node& loose() const { return _object->getNodeAt(0); }
    [[nodiscard]] velbric::core::Node& placedPicture() const { return _object->getNodeAt(1); }
    [[nodiscard]] velbric::core::NodeGroup& area(int side) const;

    Activity& _activity;
    const DragPair& _pair;
    ActivityData& _data;
    base::Ref<velbric::core::NodeGroup> _screen;
    base::Ref<velbric::core::NodeGroup> _food;
    base::Ref<velbric::ui::SequenceNode> _host;
    std::vector<int> _order;  ///< the foods still to come, by index in `food`
    base::Ref<velbric::core::NodeGroup> _object;
    float _originX = 0;
    float _originY = 0;
    std::optional<shared::Drag> _drag;  ///< over the screen, once it is made
    std::vector<int> _counts;
    base::Ref<common::Script> _script;
    base::Ref<shared::Film> _film;
    bool _isTutorial = false;
    bool _introStarted = false;
    bool _ended = false;
    shared::game::Delays::Id _idle = 0;
};

}  // namespace units::unit6::activity
