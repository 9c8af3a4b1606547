#pragma once

namespace units::shared::boardgame {

/// Where a challenge stands between its start and its trophy screen. Help and hints belong to
/// the answering: once the outcome is decided (the right or last answer given, or the time up),
/// a help tap must neither restart the clock nor open a second way to the end, so the challenge
/// asks `helpAllowed` first and ends only through `decide`, which succeeds once.
class ChallengeOutcome {
public:
    enum class Stage {
        Preparing,  ///< the question is being set up; help is offered, the clock does not run
        Answering,  ///< the child plays; help and hints pause the clock
        Decided,    ///< the trophies are known; only the way to the trophy screen is left
    };

    void startAnswering()
    {
        if (_stage == Stage::Preparing) {
            _stage = Stage::Answering;
        }
    }
    /// Decides the outcome with `trophies`; false (and nothing changes) when it was decided before.
    bool decide(int trophies)
    {
        if (_stage == Stage::Decided) {
            return false;
        }
        _stage = Stage::Decided;
        _trophies = trophies;
        return true;
    }

    [[nodiscard]] Stage stage() const { return _stage; }
    [[nodiscard]] bool decided() const { return _stage == Stage::Decided; }
    [[nodiscard]] bool helpAllowed() const { return _stage != Stage::Decided; }
    [[nodiscard]] bool clockRuns() const { return _stage == Stage::Answering; }
    [[nodiscard]] int trophies() const { return _trophies; }

private:
    Stage _stage = Stage::Preparing;
    int _trophies = 0;
};

}  // namespace units::shared::boardgame
