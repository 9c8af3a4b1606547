#pragma once

#include <memory>

#include "base/Ref.h"
#include "units/shared/Film.h"
#include "units/shared/game/FlowGame.h"
#include "units/shared/game/GameFlow.h"
#include "units/unit14/KidoraScene.h"
#include "units/unit14/activity/ActivityData.h"
#include "units/unit14/common/Kit.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit14::activity {

class Levels;
class PropertiesGame;

/// Unit 14's balloon game: a present rises under one to six balloons, and the child taps the
/// numeral that says how many, at a glance. The scene holds what surrounds the rounds: the level
/// selection with its invitation, the loading screen, a ten-second film that shows what to do,
/// the common buttons, the film of a game without a star, and the way back to the selection or
/// the unit menu. Each game is a fresh copy of the game layout with its rounds controller
/// (`Levels`), which the scene feeds every frame and tells of help, skip and back.
///
/// The scene owns its bindings and, through its flow, the game in play; it hears the buttons,
/// and the touches of the numerals, the friends and the toys, which it hands to the controller.
class Activity : public shared::game::FlowGame<KidoraScene, ActivityData>, public velbric::ui::ActionListener {
    VELBRIC_NODE(Activity, "units.unit14.activity::Activity")
public:
    static constexpr double kMusicVolume = 0.5;
    static constexpr double kIntro = 10;
    static constexpr double kFade = 0.8;
    static constexpr double kBackFade = 1;
    static constexpr double kTryAgainAt = 2.2;
    static constexpr double kFailFadeAt = 3.5;

    Activity();

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;

    // What the rounds controller and its finish screen ask of the scene.
    /// Leaves the game for the level selection: the music stops, the screen fades out over 1 s,
    /// and everything of the game goes. Once only for a game.
    void backLeveles();
    /// The common buttons show back and help, or back alone, or nothing.
    void changeCommonBackHelp();
    void changeCommonBack();
    void hideCommonData();
    /// The ending of a game without a star: its film, "try again", then the level selection.
    void showVideoFinal();

    // What the tests read.
    /// The game in play, none during the selection and the intro.
    [[nodiscard]] Levels* levels() const;
    [[nodiscard]] bool introPlaying() const;
    [[nodiscard]] bool failPlaying() const;
    [[nodiscard]] bool leaving() const;
    [[nodiscard]] common::CommonLayout* commonLayout() const;

protected:
    void step(double seconds) override;

private:
    /// One game: from the end of the loading screen to the return to the selection.
    struct Stage : shared::game::Level {
        base::Ref<common::CommonLayout> common;
        base::Ref<shared::Film> film;  ///< the intro, then the fail film
        base::Ref<activitydata_layouts::layout_S_game> layout;
        base::Ref<PropertiesGame> tunables;  ///< made afresh for each game
        std::unique_ptr<Levels> levels;
        bool intro = false;
        bool fail = false;
        bool leaving = false;
        ~Stage() override;
    };

    static base::Ref<ActivityData> readData();
    shared::game::GameFlow::Selector makeSelector();
    std::unique_ptr<shared::game::Level> play(int level);
    void startIntro();
    void fadeIntro();
    void endIntro();
    void startGame();

    int _level = 1;
};

}  // namespace units::unit14::activity
