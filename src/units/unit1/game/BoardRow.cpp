/*
 * Describes unit 1 to the shared board game as one constant, kBoardRow. A function template makes
 * a challenge scene behind a common signature, a table filled at compile time maps challenge kinds
 * to these makers, and the row takes that table along with the tile states, sounds, plan and
 * certificate maker. Unit 1's Game and CertificateScene pass the row to their shared base classes.
 */
#include "units/unit1/game/BoardRow.h"

#include "units/unit1/common/CommonData.h"
#include "units/unit1/game/CertificateScene.h"
#include "units/unit1/game/climbing/Climbing.h"
#include "units/unit1/game/common/GameData.h"
#include "units/unit1/game/crawling/Crawling.h"
#include "units/unit1/game/hopping/Hopping.h"
#include "units/unit1/game/identify/Identify.h"
#include "units/unit1/game/kicking/Kicking.h"
#include "units/unit1/game/swimming/Swimming.h"
#include "units/unit1/game/tossing/Tossing.h"

namespace units::unit1::game {

namespace {

using shared::boardgame::Challenge;
using shared::boardgame::ChallengeStart;
using Data = common::GameData;

// The return type is the base scene, so all seven instances have the same function type and fit in
// one array.
template <class Scene, class Bindings>
base::Ref<kidora::KidoraScene> challenge(const ChallengeStart& start)
{
    // The kept bindings are cast to the type this scene needs, so the table below must name each
    // scene together with its own data class.
    return base::make<Scene>(start.root, base::cast<Bindings>(start.kept));
}

// The lambda runs at compile time, so an index outside the array stops the build instead of
// failing during a game.
constexpr auto kChallenges = [] {
    // The braces empty every slot first; a kind that gets no line below has no maker.
    std::array<shared::boardgame::ChallengeMaker, shared::boardgame::BoardRow::kChallenges> makers{};
    const auto at = [&makers](Challenge c) -> auto&
    {
        // Indexing by the enumerator means the lines below may stand in any order.
        return makers.at(static_cast<std::size_t>(c));
    };
    at(Challenge::Identify) = &challenge<identify::Identify, identify::IdentifyData>;
    at(Challenge::Climbing) = &challenge<climbing::Climbing, climbing::ClimbingData>;
    at(Challenge::Crawling) = &challenge<crawling::Crawling, crawling::CrawlingData>;
    at(Challenge::Hopping) = &challenge<hopping::Hopping, hopping::HoppingData>;
    at(Challenge::Kicking) = &challenge<kicking::Kicking, kicking::KickingData>;
    at(Challenge::Swimming) = &challenge<swimming::Swimming, swimming::SwimmingData>;
    at(Challenge::Tossing) = &challenge<tossing::Tossing, tossing::TossingData>;
    return makers;
}();

}  // namespace

// The tile sequence's states: identify 0, the copy-me picture 1 (no tile takes it), swimming 2,
// climbing 3, crawling 4, kicking 5, hopping 6, tossing 7, finish 8.
const shared::boardgame::BoardRow kBoardRow{
    .unit = 1,
    .common = &shared::boardgame::makeData<unit1::common::CommonData>,
    .makeData = &shared::boardgame::makeData<Data>,
    .plan = &shared::boardgame::movementPlan,
    //         Identify Climbing Crawling Hopping Kicking Swimming Tossing Cannon Coaster Slide Finish
    .tileState = {0, 3, 4, 6, 5, 2, 7, -1, -1, -1, 8},
    .challenges = kChallenges,
    .clockX = 80,
    .clockY = 20,
    .offersSkip = true,
    .menuMusic = Data::AUDIO_MENUS,
    .boardMusic = Data::AUDIO_GAME_BOARD,
    .bell = Data::AUDIO_SFX_DING,
    .trophyMusic = {Data::AUDIO_TROPHY_SCREEN_0, Data::AUDIO_TROPHY_SCREEN_1, Data::AUDIO_TROPHY_SCREEN_2},
    .trophyLines = {{
        {Data::AUDIO_VO_GM63_NICETRY},
        {Data::AUDIO_VO_GM63_GOODJOBYOUEARNEDATROPHY, Data::AUDIO_VO_GM63_YAYYOUEARNEDATROPHY,
         Data::AUDIO_VO_GM63_YOUEARNEDATROPHY},
        {Data::AUDIO_VO_GM63_TERRIFIC_2_TROPHIES, Data::AUDIO_VO_GM63_WONDERFUL_2_TROPHIES,
         Data::AUDIO_VO_GM63_WOOHOO_2_TROPHIES},
    }},
    .certificate = &shared::boardgame::makeCertificate<CertificateScene>,
    .certificateMusic = Data::AUDIO_MENUS,
};

}  // namespace units::unit1::game
