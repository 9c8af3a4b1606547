#pragma once

#include <cstdint>
#include <string_view>

#include "base/Ref.h"
#include "units/shared/boardgame/BoardChallenge.h"
#include "units/shared/boardgame/BoardRow.h"
#include "units/unit12/rides/waterslide/GameWaterSlide.h"
#include "units/unit12/rides/waterslide/WaterSlideData.h"

namespace units::unit12::rides::waterslide {

/// The water slide as a challenge of unit 12's board: the board's level, one question on the
/// first visit and three on the second, one clock over the whole visit, and 0 to 2 trophies to
/// the board's trophy screen. The bindings are those the board kept, or its own.
class SlideChallenge : public shared::boardgame::BoardChallenge<GameWaterSlide, WaterSlideData> {
    using Base = shared::boardgame::BoardChallenge<GameWaterSlide, WaterSlideData>;

public:
    static constexpr std::string_view kClassName = "units.unit12.rides.waterslide::SlideChallenge";
    [[nodiscard]] std::string_view className() const override { return kClassName; }

    SlideChallenge(base::Ref<kidora::KidoraScene> root, base::Ref<WaterSlideData> kept, bool firstVisit = true);

    /// The board row's maker of the slide's tiles.
    static base::Ref<kidora::KidoraScene> make(const shared::boardgame::ChallengeStart& start);

protected:
    [[nodiscard]] bool onBoard() const override { return true; }
    [[nodiscard]] std::uint32_t boardLevel() const override;
    [[nodiscard]] bool firstVisit() const override { return _firstVisit; }
    [[nodiscard]] base::Ref<shared::boardgame::ChallengeClock> createTimer() override { return board().createTimer(); }
    void finishChallenge(int count) override { end(count); }

private:
    bool _firstVisit;
};

}  // namespace units::unit12::rides::waterslide
