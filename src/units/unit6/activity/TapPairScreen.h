#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/shared/Film.h"
#include "units/shared/game/Delays.h"
#include "units/unit6/activity/ActivityData.h"
#include "units/unit6/activity/Balloon.h"
#include "units/unit6/activity/PairScreen.h"
#include "units/unit6/common/Kit.h"
#include "velbric/assets/AudioListener.h"
#include "velbric/assets/SequenceListener.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/TouchListener.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit6::activity {

using AudioOf = base::Ref<velbric::assets::Audio> (ActivityData::*)() const;
using VideoOf = base::Ref<velbric::assets::VideoTexture> (ActivityData::*)() const;
using AtlasOf = base::Ref<velbric::assets::TextureAtlas> (ActivityData::*)() const;
using LayoutOf = base::Ref<velbric::core::NodeGroup> (*)(ActivityData& data);

/// What a tap on a thing plays: its effect (after a delay, a number of times, at a volume) and
/// its line, the English words, with their Spanish twin.
struct TapThing {
    std::string_view tag;
    AudioOf effect = nullptr;
    double effectAfter = 0;
    int effectTimes = 0;
    double effectVolume = 1;
    AudioOf line = nullptr;
    AudioOf lineSpn = nullptr;
    AudioOf effect2 = nullptr;  ///< a second effect, with the first
    double lineAfter = 0;       ///< the line's wait after a tap on an object
    double areaLineAfter = 0;   ///< and after a tap in a free-play area
    /// The effect waits only on a balloon's load; elsewhere it plays at once.
    bool effectWaitsOnLoad = false;
    /// Said when the line ends by itself; such a thing says its line of the locale in free play
    /// too, never in turn.
    AudioOf then = nullptr;
    /// On a right object in English the line waits this long instead (negative: `lineAfter`).
    double lineAfterEnglish = -1;
};

/// A sound started at a moment of a payoff, `after` seconds later, `times` times, at a volume.
struct TapCue {
    AudioOf audio = nullptr;
    double after = 0;
    std::int32_t times = 0;
    double volume = 1;
    AudioOf then = nullptr;  ///< played when the cue's sound ends by itself
};

/// A friend who answers the taps on one side: its sequence node and the states it rests in and
/// plays when a tap makes an object right (`yes`) or wrong (`no`).
struct TapFriend {
    std::string_view id;
    int side;
    std::int32_t rest;
    std::int32_t yes;
    std::int32_t no;
};

/// A node clipped to a part of the play band, by its path of ids ("left.hardsofthard_river").
struct TapClip {
    std::string_view path;
    float x = 0;
    float width = 1024;
};

/// One side of a tap pair: the order of its payoff and its free-play line.
struct TapSide {
    AtlasOf payoffAtlas;
    /// Said `leadAfter` s after the side is solved; its end starts the film, also when a tap or
    /// a hint cut it. With none, the film starts `leadAfter` s after.
    AudioOf lead;
    double leadAfter;
    /// The lead's wait instead, when a line is still being said as the side is solved (0: none).
    double leadAfterTalking = 0;
    TapCue atSolve;                  ///< at the side's last right tap
    std::array<TapCue, 4> withFilm;  ///< counted from the film's start
    VideoOf payoff;                  ///< "start", then `second` once
    std::string_view second;         ///< the film's second section
    TapCue withSecond;               ///< counted from the second section's start
    bool hideFriend;                 ///< the side's friend leaves the picture with the film
    AudioOf solvedLine;              ///< said once a visit of the activity in free play, first
    AudioOf closingWord;             ///< the presenter's word for this side
};

/// A pair of the tap-to-toggle screen: its layout, lines, sides, friends and things, and the few
/// ways in which the pairs' screens play differently.
struct TapPair {
    std::string_view tag;
    LayoutOf layout;
    AudioOf instructions;
    AudioOf solved;
    std::array<TapSide, 2> sides;  ///< left, then right
    std::span<const TapThing> things;
    std::span<const TapFriend> friends;
    std::span<const TapClip> clipped;
    /// Pictures looped from the start, by their path of ids.
    std::span<const std::string_view> scenery;
    int minWrong = 2;            ///< objects of a side that start on the opposite thing, at least
    int maxWrong = 3;            ///< and at most
    AudioOf click = nullptr;     ///< every tap
    bool tapStopsAll = false;    ///< a tap stops effects too, not only voices
    bool loopsVariants = false;  ///< the shown thing loops its animation
    bool fadesFilm = false;      ///< the payoff's picture fades in over 0.3 s
    double hotSpotsShown = 5;    ///< how long help shows the wrong objects
    double hintPause = 10;       ///< from the hint's instructions to its hand
    double hintHandOff = 0;      ///< the hand fades this long after tapping help; 0 keeps it
    AudioOf oneLeft = nullptr;   ///< help's line with one wrong object left; none: "hmmm, let's try"
    /// The pair is seen: its sense's menu waits for the intro, the tutorial and the hint point at
    /// it and slide the dock in and out, and counting the idle time afresh gives the touches back.
    bool docked = false;
    int objects = 0;       ///< objects a side that take taps, "object1" on; 0: every one
    double introWait = 0;  ///< before the intro's instructions
    /// The rooms are lit by their lights: every tap lights its room again, a solved room opens its
    /// blinds, the friends are lit with their rooms, and the hint climbs three steps.
    bool lit = false;
    /// The left side is Drakko's balloon: a tap on a load plays its clip and the load swaps when
    /// the clip ends, the balloon bobs between clips and floats once solved (`Balloon`).
    bool balloon = false;
    /// Objects of the left side that start wrong, always as many (0: drawn like the right's).
    int leftWrong = 0;
    /// One film at a time: a payoff's start stops the other side's, whose cut section counts as
    /// ended.
    bool oneFilm = false;

    /// The pair of that tag, if it is a tap pair with its screen built.
    [[nodiscard]] static const TapPair* find(std::string_view tag);
};

/// The tap-to-toggle pair screen: a few objects a side, each showing its side's thing (child 0) or
/// the opposite one (child 1); a tap swaps them and says the thing. A side whose four objects are
/// right plays its payoff in its half and becomes a free-play area whose things say their words
/// in both languages; when both are, the presenter names the pair, and after 20 s untouched the
/// index comes back. Owned by the activity through `PairScreen`.
class TapPairScreen : public PairScreen,
                      public velbric::core::TouchListener,
                      public velbric::ui::ActionListener,
                      public velbric::assets::AudioListener,
                      public velbric::assets::SequenceListener {
public:
    TapPairScreen(Activity& activity, const TapPair& pair);

    void resetIdleTimer() override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onAudioEvent(const velbric::assets::AudioEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;

    // What the screen stands at, for its tests.
    [[nodiscard]] const base::Ref<velbric::core::NodeGroup>& layout() const { return _screen; }
    [[nodiscard]] velbric::core::NodeGroup& side(int i) const { return i == 0 ? *_left : *_right; }
    [[nodiscard]] bool finished(int i) const { return _finished.at(static_cast<std::size_t>(i)); }
    /// How many objects a side has.
    [[nodiscard]] int objects() const { return static_cast<int>(_objects[0].size()); }
    /// The object `k` (1 to `objects()`) of side `i`, the group of its two things.
    [[nodiscard]] velbric::core::NodeGroup& object(int i, int k) const;
    /// Whether the object `k` of side `i` shows its side's thing.
    [[nodiscard]] bool correct(int i, int k) const;
    [[nodiscard]] bool introRunning() const;
    /// The balloon of the empty-and-full screen, none on the other screens.
    [[nodiscard]] Balloon* balloon() const { return _balloon.get(); }

protected:
    void onDispose() override;

private:
    void startIntro();
    void showHotSpots();
    void showCorrectHotSpots(bool autoHide = true);
    void hideHotSpots();
    void unblockScreen();
    void skipTutorial();
    void useIdle();
    void finishActivity();
    void finishFunction();
    void solvedSide(int i);
    void pointAtDock(common::Script& s, double dockAfterTap);
    void relight(int i, std::string_view drakko = {});
    [[nodiscard]] int level(int i) const;
    void useIdle2();
    void useIdle3();
    void startFilm(int i);
    void cue(const TapCue& cue);
    void sectionEnded(int i, bool cut = false);
    void say(const base::Ref<velbric::assets::Audio>& line, double after = 0);
    void swapObject(velbric::core::NodeGroup& object);
    void counted(int i, velbric::core::NodeGroup& object);
    void loadSwapped(velbric::core::NodeGroup& load);
    void cutFilm(int i);
    [[nodiscard]] const TapThing* thing(std::string_view tag) const;
    [[nodiscard]] int sideOf(const velbric::core::Node* group) const;
    [[nodiscard]] bool allCorrect(int i) const;
    [[nodiscard]] velbric::core::NodeGroup& hotspots(int i) const { return i == 0 ? *_hotspotsLeft : *_hotspotsRight; }
    [[nodiscard]] velbric::core::NodeGroup& area(int i) const { return i == 0 ? *_leftArea : *_rightArea; }

    Activity& _activity;
    const TapPair& _pair;
    ActivityData& _data;
    base::Ref<velbric::core::NodeGroup> _screen;
    base::Ref<velbric::core::NodeGroup> _left;
    base::Ref<velbric::core::NodeGroup> _right;
    base::Ref<velbric::core::NodeGroup> _leftArea;
    base::Ref<velbric::core::NodeGroup> _rightArea;
    base::Ref<velbric::core::NodeGroup> _hotspotsLeft;
    base::Ref<velbric::core::NodeGroup> _hotspotsRight;
    std::array<std::vector<base::Ref<velbric::core::NodeGroup>>, 2> _objects;
    std::vector<base::Ref<velbric::ui::SequenceNode>> _friends;  ///< in the order of the pair's
    std::array<base::Ref<shared::Film>, 2> _films;
    base::Ref<Balloon> _balloon;
    base::Ref<common::Script> _script;
    std::array<bool, 2> _finished{};
    std::array<bool, 2> _solving{};  ///< from the last right tap to the end of the payoff's "start"
    bool _isTutorial = false;
    bool _closed = false;  ///< the presenter has named the pair: free play
    shared::game::Delays::Id _idle = 0;
    bool _ladder = false;  ///< the hint's instructions are on: their end brings its second step
};

}  // namespace units::unit6::activity
