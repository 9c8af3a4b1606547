#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/shared/UnitScene.h"
#include "units/shared/boardgame/BoardData.h"
#include "units/shared/boardgame/BoardHost.h"
#include "units/shared/boardgame/BoardRow.h"
#include "units/shared/boardgame/HelpPause.h"
#include "units/shared/common/CommonLayout.h"
#include "units/shared/common/Script.h"
#include "velbric/animator/Animator.h"
#include "velbric/ui/ActionListener.h"

namespace units::shared::boardgame {

class Board;
class ConfigScreen;

/// The board game of a unit for one to three players: the set-up screens (level, players,
/// colours), then the board, whose tiles start the unit's challenges, then the podium and the
/// unit's certificate, and a fresh set-up again. What differs between the units is its row.
///
/// The scene lives on while a challenge, the podium or the certificate is current: it keeps its
/// board, its players and its bindings, and those scenes make this same scene current again,
/// where it goes on by its state. Only home disposes it. It is what its challenges see of the
/// board (`BoardHost`): the settings, the clock and the 3-2-1, the help pause and the skip
/// question, and the link through which trophies and handed-over bindings pass.
class BoardGame : public UnitScene, public BoardHost, public velbric::ui::ActionListener {
public:
    enum class State { None, Config, Board, GameOver };

    static constexpr double kSlide = 0.5;
    static constexpr double kMusicVolume = 0.5;

    /// `row` outlives the scene (the units' rows are constants).
    explicit BoardGame(const BoardRow& row);
    ~BoardGame() override;
    BoardGame(const BoardGame&) = delete;
    BoardGame& operator=(const BoardGame&) = delete;

    [[nodiscard]] const BoardRow& row() const { return *_row; }
    [[nodiscard]] State state() const { return _state; }
    /// The board game's bindings, read on the first entry and kept until home.
    [[nodiscard]] velbric::core::SceneData& data() const { return *_data; }
    [[nodiscard]] BoardData assets() const { return BoardData(*_data); }
    [[nodiscard]] const base::Ref<common::CommonLayout>& commonLayout() const { return _layout; }
    [[nodiscard]] ConfigScreen* configScreen() const { return _configScreen.get(); }
    [[nodiscard]] Board* board() const { return _board.get(); }
    /// Whether the quit question of the back button is open.
    [[nodiscard]] bool asksToQuit() const { return static_cast<bool>(_backScript); }

    // What the board's challenges see of it.
    Config& config() override { return _config; }
    ChallengeLink& challenges() override { return _link; }
    base::Ref<ChallengeClock> createTimer() override;
    base::Ref<Countdown> createCountdown(std::function<void()> done) override;
    void help(const std::vector<base::Ref<velbric::assets::Audio>>& lines) override;
    bool skip(velbric::core::Node& button) override;
    [[nodiscard]] bool inHelp() const override { return _pause.inHelp(); }
    TrophyArt trophyArt() override;
    TallyArt tallyArt() override;
    base::Ref<kidora::KidoraScene> boardScene() override { return base::Ref<kidora::KidoraScene>(this); }

    /// A help or skip question of one challenge never carries over into the next.
    void clearHelp() { _pause.clear(); }
    /// The set-up is done: the board slides in.
    void onConfigured();
    /// Every piece is on the finish: the podium, with the players ranked by trophies.
    void onGameOver(std::vector<Player> ranking);
    /// The board starts a challenge (or the podium), `what`: the scene stays alive behind it. The
    /// board's turn is under way and cannot wait on a screen whose files cannot be read: the
    /// child goes to the unit's menu, and the grown-up is told.
    void play(std::string_view what, const ScreenMaker& make) { openOrMenu(what, make); }

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onLoadComplete() override;
    /// Every frame: the board's waits.
    void update(double seconds) override;

protected:
    void onAddedToStage() override;
    void onRemovedFromStage() override;
    void onDispose() override;

private:
    void startConfig();
    void askToQuit();
    void quitToConfig();
    void playMusic(Entry music) const;

    const BoardRow* _row;
    State _state = State::None;
    base::Ref<velbric::core::SceneData> _data;
    Config _config;
    ChallengeLink _link;
    HelpPause _pause{*this};
    base::Ref<common::CommonLayout> _layout;
    base::Ref<ConfigScreen> _configScreen;
    base::Ref<Board> _board;
    base::Ref<common::Script> _backScript;
    base::Ref<velbric::animator::Animator> _arrival;
    bool _home = false;
};

}  // namespace units::shared::boardgame
