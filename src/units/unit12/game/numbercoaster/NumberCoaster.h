#pragma once

#include <array>
#include <string_view>

#include "base/Ref.h"
#include "units/shared/common/CommonLayout.h"
#include "units/shared/common/Script.h"
#include "units/unit12/KidoraScene.h"
#include "units/unit12/game/numbercoaster/CoasterPlay.h"
#include "units/unit12/game/numbercoaster/NumberCoasterData.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit12::game::numbercoaster {

/// The number coaster as a ride of unit 12's park, opened from the ride hub: its level selection
/// (levels 1 to 3, with a spoken invitation on the way in from the hub), then three questions of
/// each type in the order adding, taking away, answer card. A first miss gives the same question
/// again; a second miss on the first or second question of a type gives one a level easier (never
/// below 1), on the third it moves on. Each type's tutorial comes once a run. After the ninth
/// question the martians say thank you and the level selection comes back without its
/// invitation. Back leads from the game to the level selection and from there to the hub.
class NumberCoaster : public unit12::KidoraScene, public velbric::ui::ActionListener {
public:
    static constexpr std::string_view kClassName = "units.unit12.game.numbercoaster::NumberCoaster";
    [[nodiscard]] std::string_view className() const override { return kClassName; }

    /// Where the scene stands.
    enum class Screen : std::uint8_t { LevelSelection, Loading, Game, EndScreen };

    /// The level selection's first prompt, and the wait after it for the second, seconds.
    static constexpr double kFirstPrompt = 7;
    static constexpr double kSecondPrompt = 10;

    /// `isFirstTime`: the level selection speaks its invitation (as the hub opens it).
    explicit NumberCoaster(bool isFirstTime = true);

    /// Whether the activity's tutorial of `type` (1 to 3) is still due in this run.
    [[nodiscard]] static bool tutorialDue(int type);

    [[nodiscard]] Screen screen() const { return _screen; }
    [[nodiscard]] int level() const { return _level; }
    [[nodiscard]] int questionType() const { return _play ? _play->questionType : 0; }
    /// Questions done in the current type, 0 to 2.
    [[nodiscard]] int numQuestions() const { return _numQuestions; }
    /// The level of the current type's questions (lower after a second miss).
    [[nodiscard]] int tempLevel() const { return _tempLevel; }
    [[nodiscard]] CoasterPlay* play() const { return _play.get(); }
    [[nodiscard]] const base::Ref<numbercoasterdata_layouts::layout_S_levelselector>& levelSelector() const
    {
        return _levelSelector;
    }
    [[nodiscard]] const base::Ref<shared::common::Script>& selectionPrompts() const { return _prompts; }

    /// One answer checked (1 right, 0 wrong), or 2: the current type starts with a fresh set.
    void startRound(int status = 2);
    /// Clears the scene for the end screen (`gotoEndGame`), a new level selection
    /// (`gotoLevelIntro`) or the hub (`gotoMenu`), in that order of precedence.
    void removeAll(bool gotoLevelIntro = true, bool gotoMenu = false, bool gotoEndGame = false);

    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;

protected:
    void onAddedToStage() override;
    void onLoadComplete() override;
    void onDispose() override;

private:
    [[nodiscard]] std::array<base::Ref<velbric::assets::Audio>, 7> levelSelectionLines() const;
    void buildLevelSelection();
    void pickLevel(int level);
    void startGame();
    void countQuestion();
    void holdForTutorialIfDue();
    void showEndScreen();

    base::Ref<NumberCoasterData> _data;
    bool _isFirstTime;
    bool _built = false;
    Screen _screen = Screen::LevelSelection;
    int _level = 1;
    int _numQuestions = 0;
    int _numErrors = 0;
    int _tempLevel = 1;
    int _cycles = 0;
    base::Ref<numbercoasterdata_layouts::layout_S_levelselector> _levelSelector;
    base::Ref<shared::common::CommonLayout> _selectorCommon;
    base::Ref<shared::common::Script> _prompts;
    base::Ref<CoasterPlay> _play;
};

}  // namespace units::unit12::game::numbercoaster
