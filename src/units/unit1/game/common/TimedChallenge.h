#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/Error.h"
#include "base/Ref.h"
#include "units/shared/boardgame/BoardChallenge.h"
#include "units/shared/boardgame/ChallengeClock.h"
#include "units/shared/boardgame/ChallengeOutcome.h"
#include "units/shared/common/CommonLayout.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/GameClock.h"
#include "units/unit1/KidoraScene.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/ActionListener.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit1::game::common {

/// The base of unit 1's movement challenges on the board: Mippo shows the movement and invites
/// the child, the board's 3-2-1 counts in, and then the child plays against the board's clock
/// (which stands still while a help plays). The help button replays the challenge's hint; the
/// skip button asks the board first and, on the second press, goes back to the board with
/// nothing reported. A challenge decides its trophies once, through `finish`, after which help
/// is refused and the clock no longer counts; a moment later the trophy screen follows.
///
/// A challenge gives `build` (its screen, on stage), `introduce` (the invitation, then the call
/// it is handed), `play` (the clock runs from now), `timeUp` and `helpLines`.
template <class Data>
class TimedChallenge : public shared::boardgame::BoardChallenge<unit1::KidoraScene, Data>,
                       public velbric::ui::ActionListener {
    using Base = shared::boardgame::BoardChallenge<unit1::KidoraScene, Data>;

public:
    TimedChallenge(base::Ref<kidora::KidoraScene> root, base::Ref<Data> kept, double seconds)
        : Base(std::move(root), std::move(kept)), _time(shared::boardgame::ChallengeClock::clockFor(seconds))
    {
    }

    /// Share of the time still left that turns one trophy into two.
    static constexpr double kSpareShare = 0.4;

    /// The trophies for `done` of `goal` moves with `share` of the time left (0 at time-up): the
    /// whole way with time to spare two, the whole way or at least half of it one, less none.
    [[nodiscard]] static int trophiesFor(int done, int goal, double share)
    {
        if (done >= goal) {
            return share >= kSpareShare ? 2 : 1;
        }
        return 2 * done >= goal ? 1 : 0;
    }

    /// The row of a level table for `level` (1 to the table's size); throws for any other.
    template <class Row, std::size_t N>
    [[nodiscard]] static const Row& levelRow(const std::array<Row, N>& rows, int level, std::string_view where)
    {
        if (level < 1 || level > static_cast<int>(N)) {
            throw base::RangeError(where, "No such level", std::to_string(level));
        }
        return rows[static_cast<std::size_t>(level - 1)];
    }

    /// The level of the game that `root`, the board game scene, plays; throws for another scene.
    [[nodiscard]] static int boardLevel(kidora::KidoraScene* root)
    {
        auto* host = dynamic_cast<shared::boardgame::BoardHost*>(root);
        if (host == nullptr) {
            throw base::NullReference("TimedChallenge()", "No board game scene");
        }
        return host->config().level;
    }

    [[nodiscard]] const shared::boardgame::ChallengeOutcome& outcome() const { return _outcome; }
    [[nodiscard]] double secondsLeft() const { return _time.secondsLeft(); }
    [[nodiscard]] double seconds() const { return _time.seconds(); }
    /// The tally shown at time-up, if any.
    [[nodiscard]] shared::boardgame::TallyScreen* tally() const { return _tally.get(); }

    void update(double seconds) override
    {
        Base::update(seconds);
        if (!this->board().inHelp()) {
            _delays.advance(seconds);  // A help freezes the play, its waits with it.
        }
        if (!_outcome.clockRuns() || this->board().inHelp()) {
            return;
        }
        _time.advance(seconds);
        _clock->show(_time);
        if (_time.ended()) {
            timeUp();
        }
    }

    void onActionEvent(const velbric::ui::ActionEvent& event) override
    {
        const std::string& tag = event.button()->tag();
        if (tag == this->commonData().tag_common_help()) {
            if (_outcome.helpAllowed() && !this->board().inHelp()) {
                this->board().help(helpLines());
            }
        } else if (tag == this->commonData().tag_common_skip()) {
            if (!_outcome.decided() && this->board().skip(*event.button())) {
                _outcome.decide(0);
                _delays.cancelAll();
                shared::stopMedia(shared::media::kAll);
                this->leaveFor(this->root());  // Skipped: nothing reported, so nothing is scored.
            }
        }
    }

protected:
    virtual void build() = 0;
    virtual void introduce(std::function<void()> then) = 0;
    virtual void play() = 0;
    virtual void timeUp() = 0;
    [[nodiscard]] virtual std::vector<base::Ref<velbric::assets::Audio>> helpLines() = 0;

    /// How many moves the child has done so far, for the tally at time-up; a challenge that
    /// counts none says -1 and shows no tally.
    [[nodiscard]] virtual int collected() const { return -1; }

    /// Decides the trophies (once) and shows the trophy screen `after` seconds later. When the
    /// time ran out, the tally shows a star for each move done until then.
    void finish(int trophies, double after)
    {
        if (!_outcome.decide(trophies)) {
            return;
        }
        _clock->stop();
        _layout->setMode(shared::common::CommonLayout::MODE_NONE);
        if (_time.ended() && collected() >= 0) {
            showTally(collected());
        }
        _delays.after(after, [this, trophies] {
            _delays.cancelAll();  // What was still to come belongs to the play, not to the trophies.
            this->end(trophies);
        });
    }

    /// The board's tally over the challenge, with `count` stars.
    void showTally(int count)
    {
        auto art = this->board().tallyArt();
        if (!art.screen) {
            return;
        }
        art.atlas->loadResources();
        art.font->loadResources();
        this->addNode(art.screen);
        std::vector<base::Ref<velbric::core::Node>> stars;
        for (int i = 0; i < count; ++i) {
            stars.push_back(base::make<velbric::ui::AnimationNode>(art.item->duplicateAnimation()));
        }
        art.screen->show(stars);
        _tally = art.screen;
    }

    /// Mippo shows the movement (`show`, a state of his sequence) while he says `line` after a
    /// short pause, then rests (`rest`) and `then` runs.
    void invite(velbric::ui::SequenceNode& mippo, std::int32_t show, std::int32_t rest,
                base::Ref<velbric::assets::Audio> line, std::function<void()> then)
    {
        constexpr double kPause = 0.5;
        mippo.setState(show, -1);
        const double lasts = line->duration();
        _delays.after(kPause, [line] { line->play(); });
        _delays.after(kPause + lasts, [&mippo, rest, then = std::move(then)] {
            mippo.setState(rest, -1);
            then();
        });
    }

    /// The challenge's waits: they stand still while a help plays, and go with the challenge
    /// when it ends or is skipped.
    [[nodiscard]] shared::game::Delays& delays() { return _delays; }

    void onAddedToStage() override
    {
        Base::onAddedToStage();
        if (_built) {
            return;
        }
        _built = true;
        this->setTouchListener(static_cast<velbric::core::Node*>(this));
        this->commonData().loadResources();
        this->data().loadResources();
        build();
        _clock = this->board().createTimer();
        this->addNode(_clock);
        _layout = this->commonData().layout_all();
        this->addNode(_layout);
        _layout->setMode(shared::common::CommonLayout::MODE_HELP | shared::common::CommonLayout::MODE_SKIP_TOP_CENTER);
        this->setButtonsListener(this);
        introduce([this] {
            this->addNode(this->board().createCountdown([this] {
                _outcome.startAnswering();
                play();
            }));
        });
    }

    void onDispose() override
    {
        _delays.cancelAll();
        _clock = nullptr;
        _layout = nullptr;
        _tally = nullptr;
        Base::onDispose();
    }

private:
    shared::game::GameClock _time;
    bool _built = false;
    shared::boardgame::ChallengeOutcome _outcome;
    base::Ref<shared::boardgame::ChallengeClock> _clock;
    base::Ref<shared::common::CommonLayout> _layout;
    base::Ref<shared::boardgame::TallyScreen> _tally;
    shared::game::Delays _delays{*this};
};

/// A timed challenge played to a level table of its own: `Self::kLevels`, one row a level (1 to
/// 3), each row giving at least the `seconds` its clock runs. The board's level picks the row
/// once, as the challenge is made; `row()` is that row for the rest of the challenge.
template <class Self, class Data, class Level>
class LevelChallenge : public TimedChallenge<Data> {
    using Timed = TimedChallenge<Data>;

public:
    LevelChallenge(base::Ref<kidora::KidoraScene> root, base::Ref<Data> kept)
        : Timed(root, std::move(kept), level(Timed::boardLevel(root.get())).seconds),
          _row(&level(Timed::boardLevel(root.get())))
    {
    }

    /// The row of `level`; throws for a level the table has not.
    [[nodiscard]] static const Level& level(int level)
    {
        return Timed::levelRow(Self::kLevels, level, Self::kClassName);
    }

protected:
    [[nodiscard]] const Level& row() const { return *_row; }

private:
    const Level* _row;
};

}  // namespace units::unit1::game::common
