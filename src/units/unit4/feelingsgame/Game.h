#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/shared/Film.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/FlowGame.h"
#include "units/shared/game/GameFlow.h"
#include "units/unit4/KidoraScene.h"
#include "units/unit4/common/Kit.h"
#include "units/unit4/feelingsgame/Character.h"
#include "units/unit4/feelingsgame/CharacterMovies.h"
#include "units/unit4/feelingsgame/Doors.h"
#include "units/unit4/feelingsgame/GameData.h"
#include "units/unit4/feelingsgame/Mippo.h"
#include "velbric/assets/AudioListener.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit4::feelingsgame {

/// Unit 4's feelings game. Mippo acts a feeling; three doors open one after another on three
/// friends, and the child taps the one who feels the same. Three right answers make a round and
/// earn a present: three friends hold presents, and the one tapped flies into the round's slot.
/// Level 1 plays rounds 1 and 2, level 2 rounds 3 to 5 and shuts the doors one by one after each
/// reveal, level 3 rounds 1 to 5 and shuts them all; after the level's last present the closing
/// film plays and the level selection comes back. The first three game starts of a run open with
/// the tutorial; help speaks a hint (and in levels 2 and 3 opens the doors again), and a spoken
/// prompt repeats while the child waits.
class Game : public shared::game::FlowGame<KidoraScene, GameData>,
             public velbric::ui::ActionListener,
             public velbric::assets::AudioListener {
    VELBRIC_NODE(Game, "units.unit4.feelingsgame::Game")
public:
    static constexpr double VIDEO_SPEED = CharacterMovies::kStep;
    static constexpr unsigned NUM_DOORS = 3;
    static constexpr double TIMEOUT_OPEN_DOORS = 1.5;
    static constexpr unsigned TOTAL_ROUNDS = 5;
    static constexpr int NUM_PER_ROUND = 3;
    static constexpr double FIRST_TIMEOUT_PLAY_FEELING_AUDIO = 6;
    static constexpr double OTHER_TIMEOUT_PLAY_FEELING_AUDIO = 10;
    static constexpr unsigned TUTORIAL_NONE = 0;
    static constexpr unsigned TUTORIAL_1 = 1;
    static constexpr unsigned TUTORIAL_2 = 2;
    static constexpr unsigned TUTORIAL_3 = 3;
    /// Seconds from the final payoff's start to the level selection.
    static constexpr double kPayoffSeconds = 8;

    Game();

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onAudioEvent(const velbric::assets::AudioEvent& event) override;

    // What the game stands at, for its tests.
    [[nodiscard]] unsigned level() const { return _level; }
    [[nodiscard]] unsigned round() const { return _round; }
    [[nodiscard]] int corrects() const { return _corrects; }
    [[nodiscard]] bool payoffMode() const { return _payoffMode; }
    [[nodiscard]] unsigned numPresents() const { return _numPresents; }
    [[nodiscard]] unsigned tutorial() const { return _tutorial; }
    [[nodiscard]] unsigned correctDoor() const { return _correctDoor; }
    [[nodiscard]] unsigned doorsShown() const { return _door; }
    [[nodiscard]] const std::vector<std::string>& emotions() const { return _emotions; }
    [[nodiscard]] const std::vector<std::string>& payOffsUsed() const { return _payOffsUsed; }
    [[nodiscard]] std::string mippoEmotion() const
    {
        return staged<Stage>() != nullptr && staged<Stage>()->mippo ? staged<Stage>()->mippo->emotion() : std::string();
    }
    [[nodiscard]] std::optional<std::string> friendAt(unsigned door) const;
    [[nodiscard]] bool playing() const { return staged<Stage>() != nullptr && staged<Stage>()->doors != nullptr; }
    [[nodiscard]] bool finalPayoff() const
    {
        return staged<Stage>() != nullptr && staged<Stage>()->nodeFinalPayOffCharacters != nullptr;
    }
    [[nodiscard]] Doors* doors() const { return staged<Stage>() != nullptr ? staged<Stage>()->doors.get() : nullptr; }
    [[nodiscard]] const base::Ref<common::CommonLayout>& commonLayout() const { return _commonLayout; }
    [[nodiscard]] base::Ref<velbric::core::NodeGroup> slotsAndPresents() const
    {
        return staged<Stage>() != nullptr ? staged<Stage>()->nodeGame : nullptr;
    }
    [[nodiscard]] base::Ref<shared::Film> payoffFilm() const
    {
        return staged<Stage>() != nullptr ? staged<Stage>()->payoffFilm : nullptr;
    }
    /// Game starts in this run of the application.
    [[nodiscard]] static unsigned numStarts();

protected:
    void loadSelection() override;

private:
    static base::Ref<GameData> readData();
    /// A level's game: its parts and nodes, from the level's start to its end; the characters'
    /// films it loaded go with it.
    struct Stage : shared::game::Level {
        explicit Stage(CharacterMovies& movies) : movies(movies) {}
        ~Stage() override;
        CharacterMovies& movies;
        std::unique_ptr<Doors> doors;
        std::unique_ptr<Mippo> mippo;
        std::unique_ptr<Character> character;
        base::Ref<common::Script> tutorialScript;
        base::Ref<velbric::core::NodeGroup> nodeVideoMippo;
        base::Ref<velbric::core::NodeGroup> nodeVideoCharacters;
        base::Ref<velbric::core::NodeGroup> nodeGame;
        base::Ref<velbric::core::NodeGroup> payOffNodeSlot;
        base::Ref<velbric::core::NodeGroup> nodeFinalPayOffCharacters;
        base::Ref<velbric::core::NodeGroup> fallingLayout;
        base::Ref<shared::Film> payoffFilm;
    };

    shared::game::GameFlow::Selector makeSelector();
    void picked(int level);
    std::unique_ptr<shared::game::Level> prepareGame();
    void startGame();
    void setTutorial(unsigned mode);
    void hideTutorial() { setTutorial(TUTORIAL_NONE); }
    void startTutorial();
    void showCorrectInTutorial();
    void startRound(bool isCorrect);
    void showMippoChooseEmotion(bool isCorrect, bool isTutorial = false);
    void showCharacter();
    void showPayoffCharacter();
    void showHelp();
    void playAudioEmotionIdle();
    void closeDoorOneByOne(unsigned i);
    void tapDoor(unsigned tapped);
    void givePresent(unsigned tapped);
    void hideInterrogationSlot(unsigned i);
    void hideSlotsNotUsed();
    void showFinalPayOffCharacters();
    void fallPayOff(std::size_t i);
    void stopTimedSteps();
    void say(const base::Ref<velbric::assets::Audio>& line);
    [[nodiscard]] VideoClass& movie(const std::string& id) const { return _movies.getVideoCharacter(id); }
    [[nodiscard]] velbric::core::NodeGroup& friendGroup(unsigned door) const;

    /// The final payoff as the level's end screen: it shows and, 8 s later, the selection returns.
    struct Payoff : shared::game::EndScreen {
        explicit Payoff(Game& game) : game(game) {}
        void show() override { game.showFinalPayOffCharacters(); }
        [[nodiscard]] double seconds() const override { return kPayoffSeconds; }
        Game& game;
    };

    CharacterMovies _movies{*this, _delays};
    Payoff _payoff{*this};

    unsigned _level = 1;
    unsigned _round = 1;
    unsigned _endRound = 2;
    unsigned _closeDoorOneByOneDelay = 0;
    unsigned _closeDoorsDelay = 0;
    unsigned _door = 0;
    unsigned _correctDoor = 0;
    unsigned _lastCorrectDoor = 0;
    int _corrects = -1;
    bool _payoffMode = false;
    unsigned _numPresents = 0;
    std::vector<std::string> _payOffsUsed;
    std::vector<int> _randomPosXFalling;
    unsigned _numHelpsUsed = 0;
    bool _introAudioPlayed = false;
    unsigned _tutorial = TUTORIAL_NONE;
    std::vector<std::string> _emotions;

    base::Ref<common::CommonLayout> _commonLayout;
};

}  // namespace units::unit4::feelingsgame
