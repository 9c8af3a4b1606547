#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/shared/Drag.h"
#include "units/shared/Film.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/FlowGame.h"
#include "units/shared/game/GameFlow.h"
#include "units/shared/game/IdleLadder.h"
#include "units/shared/game/StarRow.h"
#include "units/unit5/KidoraScene.h"
#include "units/unit5/common/Kit.h"
#include "units/unit5/game/GameData.h"
#include "units/unit5/game/RoundsData.h"
#include "velbric/assets/AudioListener.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit5::game {

class Clouds;
class DropZone;
class RoundsGame;
namespace snow {
class Snow;
}

/// Unit 5's friendship game. A film shows two friends in a moment a child knows, and four clouds
/// drift across the sky, each with a picture of a friendly thing to do; the child drags the one
/// that fits into the basket. The right one plays the friendly thing and lights a star, a wrong
/// one plays the friend still waiting and floats back; five wrong drops pose the question again.
/// Level 1 plays round 1, level 2 rounds 2 and 3, level 3 all four (13 questions); each round ends
/// on a payoff film and the level on falling stars and confetti. Before a game started from one of
/// the first two level selections of a run, the hand shows how.
///
/// The scene owns its bindings, its round lists and, for each game, its parts (the questions,
/// the clouds, the basket and the stars); it is their touch, film and line listener.
class Game : public shared::game::FlowGame<KidoraScene, GameData>,
             public velbric::ui::ActionListener,
             public velbric::assets::AudioListener {
    VELBRIC_NODE(Game, "units.unit5.game::Game")
public:
    static constexpr unsigned TUTORIAL_NONE = 0;
    static constexpr unsigned TUTORIAL_1 = 1;
    static constexpr unsigned TUTORIAL_2 = 2;
    /// Where a dropped cloud counts, in scene space.
    static constexpr float kDropX = 340;
    static constexpr float kDropY = 600;
    static constexpr float kDropWidth = 340;
    static constexpr float kDropHeight = 50;
    static constexpr unsigned kErrorsToAskAgain = 5;

    Game();

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onAudioEvent(const velbric::assets::AudioEvent& event) override;

    /// Plays `section` of `video` in the film holder, which comes back to x 0.
    void playSection(const std::string& section, velbric::assets::VideoTexture& video, int loops = 0);

    // What the parts and the tests read.
    [[nodiscard]] unsigned level() const { return _level; }
    [[nodiscard]] unsigned round() const { return _round; }
    [[nodiscard]] unsigned endRound() const { return _endRound; }
    [[nodiscard]] unsigned question() const { return _question; }
    [[nodiscard]] const QuestionRecord& correctAction() const;
    [[nodiscard]] bool asking() const
    {
        return staged<Stage>() != nullptr && staged<Stage>()->correctAction != nullptr;
    }
    [[nodiscard]] const Round& dataRound(unsigned round) const;
    /// The record of an action, searched in rounds 1 to 4; none for another name.
    [[nodiscard]] const QuestionRecord* findRecord(const std::string& target) const;
    [[nodiscard]] unsigned tutorial() const { return _tutorial; }
    [[nodiscard]] unsigned startRoundCorrectPosition() const { return _startRoundCorrectPosition; }
    [[nodiscard]] unsigned numErrors() const { return _numErrors; }
    [[nodiscard]] velbric::core::NodeGroup& gameNode() const { return *stage<Stage>().gameNode; }
    [[nodiscard]] velbric::core::NodeGroup& videoContainer() const { return *stage<Stage>().videoContainer; }
    [[nodiscard]] shared::Film& film() const { return *stage<Stage>().film; }
    [[nodiscard]] common::CommonLayout& commonLayout() const { return *_commonLayout; }
    /// The basket's looks: "drop_foreground" or "drop_background".
    [[nodiscard]] velbric::core::NodeGroup& zoneGroup(bool front) const;
    [[nodiscard]] RoundsGame& roundsGame() const { return *stage<Stage>().roundsGame; }
    [[nodiscard]] Clouds& clouds() const { return *stage<Stage>().clouds; }
    [[nodiscard]] DropZone& dropZone() const { return *stage<Stage>().dropZone; }
    [[nodiscard]] shared::game::StarRow& stars() const { return *stage<Stage>().stars; }
    [[nodiscard]] snow::Snow* confeti() const
    {
        return staged<Stage>() != nullptr ? staged<Stage>()->confeti.get() : nullptr;
    }
    [[nodiscard]] bool playing() const { return staged<Stage>() != nullptr && staged<Stage>()->roundsGame != nullptr; }
    [[nodiscard]] bool finalScreen() const { return confeti() != nullptr; }
    /// Level selections shown in this run of the application.
    [[nodiscard]] static unsigned numStarts();

    // What the parts write.
    void setQuestion(unsigned question) { _question = question; }
    void setRound(unsigned round) { _round = round; }
    void setCorrectAction(const QuestionRecord* record) { stage<Stage>().correctAction = record; }
    void setStartRoundCorrectPosition(unsigned place) { _startRoundCorrectPosition = place; }

protected:
    void step(double seconds) override;

private:
    /// A game of the level: its screen and parts, from its start (or its start over, after the
    /// tutorial) to the level's end.
    struct Stage : shared::game::Level {
        const QuestionRecord* correctAction = nullptr;
        base::Weak<velbric::core::Node> dragged;  ///< the cloud under the finger
        std::vector<shared::game::Delays::Id> idleEffects;
        base::Ref<velbric::core::NodeGroup> gameNode;
        base::Ref<velbric::core::NodeGroup> videoContainer;
        base::Ref<shared::Film> film;
        base::Ref<common::Script> tutorialScript;
        base::Ref<snow::Snow> confeti;
        std::unique_ptr<DropZone> dropZone;
        std::unique_ptr<Clouds> clouds;
        std::optional<shared::Drag> drag;  ///< carries a cloud's copy, over the clouds
        std::unique_ptr<RoundsGame> roundsGame;
        std::unique_ptr<shared::game::StarRow> stars;
        ~Stage() override;
    };

    static base::Ref<GameData> readData();
    void levelLoaded() override;
    shared::game::GameFlow::Selector makeSelector();
    void picked(int level);
    std::unique_ptr<shared::game::Level> play();
    void startGame();
    void setTutorial(unsigned mode);
    void sectionEnded(const std::string& section);
    void armIdleEffect(const std::string& video, const std::string& section);
    void idleEffect(const base::Ref<velbric::assets::Audio>& effect, double every);
    void grab(velbric::core::Node& cloud, const velbric::core::Touch& touch);
    void drop(velbric::core::Node& cloud);
    void goBackCloud(velbric::core::Node& cloud, bool isError);
    void showPayOffScreen();
    void resetIdle(bool reactivate = true);
    void showHelp(bool shown);
    void switchLanguage();

    Round _dataRound1;
    Round _dataRound2;
    Round _dataRound3;
    Round _dataRound4;

    unsigned _level = 1;
    unsigned _round = 1;
    unsigned _endRound = 1;
    unsigned _question = 0;
    unsigned _numErrors = 0;
    unsigned _tutorial = TUTORIAL_NONE;
    unsigned _startRoundCorrectPosition = 0;
    bool _gameLoaded = false;
    shared::game::IdleLadder _idle;
    base::Ref<common::CommonLayout> _commonLayout;
};

}  // namespace units::unit5::game
