#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/shared/Film.h"
#include "units/shared/game/Delays.h"
#include "units/unit6/KidoraScene.h"
#include "units/unit6/activity/ActivityData.h"
#include "units/unit6/activity/ActivityPrompts.h"
#include "units/unit6/activity/PairScreen.h"
#include "units/unit6/common/Kit.h"
#include "velbric/assets/SequenceListener.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/TouchListener.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit6::activity {

namespace layouts = activitydata_layouts;

/// Unit 6's five-senses activity. The child taps one of five senses on the index; the first time
/// in a run that sense's explanation film plays with its narrations; seeing and tasting then slide
/// in a dock of their pairs of opposites, while hearing, touch and smell go straight to their one
/// pair; each pair but salty/sour/spicy opens with a start film on which Mippo says both words in
/// both languages, and then the pair's own screen plays inside `container` and calls back into the
/// activity. After a pair, or with back, the index comes again; home leaves for the unit's menu.
/// Prompts guide an idle child and open a sense or a pair by themselves (`ActivityPrompts`).
///
/// The scene owns everything it shows: the group `activity` holds the index, the explanation,
/// the presenter, the docks and the container, below the common buttons. The current pair screen
/// is owned through `screen`, and ends (with its timers, tweens and listeners) when the next one
/// is made or the index is shown again.
class Activity : public KidoraScene, public velbric::ui::ActionListener, public velbric::assets::SequenceListener {
    VELBRIC_NODE(Activity, "units.unit6.activity::Activity")
public:
    /// The presenter's states, as the presenter's sequence stores them.
    enum class Presenter : std::int32_t {
        Enter = ActivityData::SEQUENCE_MIPPO_STATE_ENTER,
        Idle = ActivityData::SEQUENCE_MIPPO_STATE_IDLE,
        Point = ActivityData::SEQUENCE_MIPPO_STATE_POINT,
        Exit = ActivityData::SEQUENCE_MIPPO_STATE_EXIT,
        RightIn = ActivityData::SEQUENCE_MIPPO_STATE_RIGHT_IN,
        RightTalking = ActivityData::SEQUENCE_MIPPO_STATE_RIGHT_TALKING,
        RightOff = ActivityData::SEQUENCE_MIPPO_STATE_RIGHT_OFF,
        LeftTalking = ActivityData::SEQUENCE_MIPPO_STATE_LEFT_TALKING,
        LeftOut = ActivityData::SEQUENCE_MIPPO_STATE_LEFT_OUT,
    };
    /// Where the activity stands, for its prompts and its tests.
    enum class Step : std::uint8_t { Index, Opening, Explanation, Dock, Start, Pair };

    /// Music volume on the index.
    static constexpr double kMusicVolume = 0.2;
    /// Where a slid-in dock panel rests.
    static constexpr float kDockX = 40;
    static constexpr double kDockIn = 0.8;
    static constexpr double kDockOut = 0.6;
    static constexpr double kDockAutoHide = 5;
    /// Sounds taken in a frame after entering, each looked at on the workers already.
    static constexpr int kSoundsAFrame = 24;

    Activity();

    void update(double seconds) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;

    // What the pair screens use.

    [[nodiscard]] ActivityData& data() const { return *_data; }
    [[nodiscard]] const base::Ref<common::CommonLayout>& commonLayout() const { return _commonLayout; }
    [[nodiscard]] const base::Ref<velbric::core::NodeGroup>& container() const { return _container; }
    [[nodiscard]] const base::Ref<layouts::layout_S_menu>& menu() const { return _menu; }
    [[nodiscard]] bool dockShowed() const { return _dockShowed; }
    /// Slides the current sense's dock in (and, with `autoHide`, out again 5 s later) or out.
    void showDock(bool activateIdle = false, bool autoHide = true);
    /// The dock help, with the presenter leaving after 4 s unless `hideMippo` is false.
    void showHelpDock(bool hideMippo = true);
    /// The presenter's closing of a solved pair: he says the two words and leaves, then `finish`.
    void finishExplication(base::Ref<velbric::assets::Audio> first, base::Ref<velbric::assets::Audio> second,
                           std::function<void()> finish);
    /// Tears the current screen down and shows the index.
    void showSenseScreen(bool fromStart = false);
    [[nodiscard]] bool tutorialTapping() const;
    void setTutorialTapping(bool on);
    [[nodiscard]] bool tutorialDragging() const;
    void setTutorialDragging(bool on);

    // What the activity stands at, for its prompts and tests.

    [[nodiscard]] Step step() const { return _step; }
    [[nodiscard]] const std::string& actualSense() const { return _actualSense; }
    [[nodiscard]] const std::string& actualScreen() const { return _actualScreen; }
    [[nodiscard]] const base::Ref<layouts::layout_S_index_screen>& indexScreen() const { return _indexScreen; }
    [[nodiscard]] const base::Ref<layouts::layout_S_mippo>& mippo() const { return _mippo; }
    /// The presenter's state set last.
    [[nodiscard]] Presenter presenter() const { return _presenter; }
    [[nodiscard]] base::Ref<velbric::core::NodeGroup> dockPanel() const;
    [[nodiscard]] PairScreen* screen() const { return _screen.get(); }
    [[nodiscard]] ActivityPrompts& prompts() { return _prompts; }
    [[nodiscard]] shared::game::Delays& delays() { return _delays; }
    /// Whether the sense's explanation has started in this run.
    [[nodiscard]] static bool explained(std::string_view sense);
    /// The senses in the index's order: see, taste, hear, touch, smell.
    static constexpr std::string_view kSenses[] = {"see", "taste", "hear", "touch", "smell"};

    /// Opens a sense as a tap on its area does (the prompts' hand taps through this).
    void showSense(const std::string& tag);
    /// Starts the pair `tag` as the dock prompts do: the dock slides out, the start screen follows.
    void startScreenAutomatically(const std::string& tag);
    void setPresenter(Presenter state, std::int32_t loops = 0);

protected:
    void onAddedToStage() override;
    void onDispose() override;
    void beforeLeaving() override;

private:
    static base::Ref<ActivityData> readData();

    void showExplanationScreen();
    void showMenu();
    void endDockSlide(bool dispose);
    void showStartScreen();
    void startTalk(const base::Ref<velbric::assets::Audio>& first, const base::Ref<velbric::assets::Audio>& firstTwin,
                   const base::Ref<velbric::assets::Audio>& second, const base::Ref<velbric::assets::Audio>& secondTwin,
                   const base::Ref<velbric::assets::Audio>& opposites);
    void showScreen();
    void filmEnded(shared::Film& film);
    void pickPair(const std::string& tag);
    void help();
    void switchLanguage();
    void goHome();
    /// Hides the back button now and shows it again 2 s later.
    void revealBackLater();
    /// Keeps the next frame's animation step at zero, after a long step.
    void skip();
    /// A film layer in `group`, made on first use; the film's end comes to `filmEnded`.
    base::Ref<shared::Film> filmIn(velbric::core::NodeGroup& group, bool listen);
    [[nodiscard]] base::Ref<velbric::ui::Button> senseButton() const;
    [[nodiscard]] std::vector<base::Ref<velbric::ui::Button>> areas() const;

    /// Ends the current pair screen, with everything it started.
    void dropScreen();
    void killAll();
    void freeAtlas();
    void removeActivity();
    void removeContainer();

    base::Ref<ActivityData> _data;
    shared::game::Delays _delays{*this};
    ActivityPrompts _prompts{*this};
    base::Ref<common::CommonLayout> _commonLayout;
    base::Ref<velbric::core::NodeGroup> _activity;
    base::Ref<layouts::layout_S_menu> _menu;
    base::Ref<layouts::layout_S_mippo> _mippo;
    base::Ref<velbric::core::NodeGroup> _container;
    base::Ref<layouts::layout_S_index_screen> _indexScreen;
    base::Ref<layouts::layout_S_explanation_screen> _explanationScreen;
    base::Ref<layouts::layout_S_start_screen> _startScreen;
    base::Ref<common::Script> _talk;
    base::Ref<common::Script> _closing;
    base::Ref<PairScreen> _screen;
    base::Ref<velbric::assets::TextureAtlas> _atlasToLoad;
    std::string _actualSense;
    std::string _actualScreen;
    Step _step = Step::Index;
    Presenter _presenter = Presenter::Idle;
    bool _dockShowed = false;
    shared::game::Delays::Id _autoHide = 0;
    shared::game::Delays::Id _backReveal = 0;
    std::size_t _soundsToLoad = 0;  ///< the sounds before this one are taken
};

}  // namespace units::unit6::activity
