/*
 * Describes unit 12's board game to the shared board code as one row of settings, sounds and
 * functions. The row's functions supply the level's plan and the certificate, and its challenge
 * table gives the function that builds the scene for each of the unit's three challenges.
 */
#include "units/unit12/game/BoardRow.h"

#include "units/unit12/common/CommonData.h"
#include "units/unit12/game/CertificateScene.h"
#include "units/unit12/game/cannon/Cannon.h"
#include "units/unit12/game/common/GameData.h"
#include "units/unit12/game/numbercoaster/CoasterChallenge.h"
#include "units/unit12/rides/waterslide/SlideChallenge.h"

namespace units::unit12::game {

namespace {

using shared::boardgame::Challenge;
using shared::boardgame::ChallengeStart;
using shared::boardgame::Draw;
using shared::boardgame::Plan;
using Data = common::GameData;

// The draw is unused but has to stay in the signature, which the row's plan pointer expects.
Plan plan(int level, const Draw& /*draw*/)
{
    return shared::boardgame::ridesPlan(level);
}

// Unpacks the start into the arguments of Cannon's constructor, so that it fits the same maker
// type as the other two challenges. The kept data is cast back to the cannon's own type.
base::Ref<kidora::KidoraScene> cannon(const ChallengeStart& start)
{
    return base::make<cannon::Cannon>(start.root, base::cast<cannon::CannonData>(start.kept), start.tile.firstVisit);
}

// Filled by enum value, so the order of the lines does not matter. A challenge not named here
// keeps a null maker. As the table is built at compile time, an index outside it fails the build.
constexpr auto kChallenges = [] {
    std::array<shared::boardgame::ChallengeMaker, shared::boardgame::BoardRow::kChallenges> makers{};
    makers.at(static_cast<std::size_t>(Challenge::Cannon)) = &cannon;
    makers.at(static_cast<std::size_t>(Challenge::Coaster)) = &numbercoaster::CoasterChallenge::make;
    makers.at(static_cast<std::size_t>(Challenge::Slide)) = &rides::waterslide::SlideChallenge::make;
    return makers;
}();

}  // namespace

// The tile sequence's states: cannon 0, number coaster 1, water slide 2, finish 3.
const shared::boardgame::BoardRow kBoardRow{
    .unit = 12,
    .common = &shared::boardgame::makeData<unit12::common::CommonData>,
    .makeData = &shared::boardgame::makeData<Data>,
    .plan = &plan,
    //         Identify Climbing Crawling Hopping Kicking Swimming Tossing Cannon Coaster Slide Finish
    .tileState = {-1, -1, -1, -1, -1, -1, -1, 0, 1, 2, 3},
    .challenges = kChallenges,
    .menuMusic = Data::AUDIO_MUSIC_MENU,
    .boardMusic = Data::AUDIO_MUSIC_TABLERO,
    .bell = Data::AUDIO_SFX_CARNIVALBELL,
    .trophyMusic = {Data::AUDIO_MUSIC_CEROTROFEOS, Data::AUDIO_MUSIC_UNTROFEO, Data::AUDIO_MUSIC_DOSTROFEOS},
    .trophyLines = {{
        {Data::AUDIO_VO_GM17_NICETRY},
        {Data::AUDIO_VO_GM17_GOODJOBYOUEARNEDTICKET, Data::AUDIO_VO_GM17_YAYYOUEARNEDTICKET,
         Data::AUDIO_VO_GM17_YOUEARNEDTICKET},
        {Data::AUDIO_VO_GM17_TERRIFICYOUEARNED2TICKETS, Data::AUDIO_VO_GM17_WONDERFULYOUEARNED2TICKETS,
         Data::AUDIO_VO_GM17_WOOHOO2PRIZETICKETS},
    }},
    .certificate = &shared::boardgame::makeCertificate<CertificateScene>,
    .certificateAtlases = {"screen_certificate", "screen_machine"},
    .certificateMusic = Data::AUDIO_MUSIC_PANTALLAREGALOS,
};

}  // namespace units::unit12::game
