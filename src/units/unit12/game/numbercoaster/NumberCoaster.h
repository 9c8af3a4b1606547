#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "base/Ref.h"
#include "units/shared/common/CommonLayout.h"
#include "units/shared/common/Script.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/GameFlow.h"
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
    ~NumberCoaster() override;

    /// Whether the activity's tutorial of `type` (1 to 3) is still due in this run.
    [[nodiscard]] static bool tutorialDue(int type);

    [[nodiscard]] Screen screen() const { return _screen; }
    [[nodiscard]] int level() const { return _level; }
    [[nodiscard]] int questionType() const;
    /// Questions done in the current type, 0 to 2.
    [[nodiscard]] int numQuestions() const;
    /// The level of the current type's questions (lower after a second miss).
    [[nodiscard]] int tempLevel() const;
    [[nodiscard]] CoasterPlay* play() const;
    [[nodiscard]] const base::Ref<numbercoasterdata_layouts::layout_S_levelselector>& levelSelector() const
    {
        return _levelSelector;
    }
    /// The level selection's prompts, while it shows.
    [[nodiscard]] base::Ref<shared::common::Script> selectionPrompts() const;

    /// One answer checked (1 right, 0 wrong), or 2: the current type starts with a fresh set.
    void startRound(int status = 2);

    void update(double seconds) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;

protected:
    void onAddedToStage() override;
    void onLoadComplete() override;
    void onDispose() override;

private:
    struct Ride;

    [[nodiscard]] std::array<base::Ref<velbric::assets::Audio>, 7> levelSelectionLines() const;
    [[nodiscard]] shared::game::GameFlow::Setup flowSetup() const;
    [[nodiscard]] shared::game::GameFlow::Selector makeSelector();
    void picked();
    std::unique_ptr<shared::game::Level> startGame(int level);
    void countQuestion();
    void holdForTutorialIfDue();
    void showEndScreen();
    [[nodiscard]] Ride* ride() const;

    base::Ref<NumberCoasterData> _data;
    bool _isFirstTime;
    bool _built = false;
    Screen _screen = Screen::LevelSelection;
    int _level = 1;
    shared::game::Delays _delays{*this};
    /// The level selection, the ride of the level picked, and the end; every return to the
    /// selection is a new coaster scene.
    std::unique_ptr<shared::game::GameFlow> _flow;
    base::Ref<numbercoasterdata_layouts::layout_S_levelselector> _levelSelector;
};

}  // namespace units::unit12::game::numbercoaster
