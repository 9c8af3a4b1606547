/*
 * Picks the spoken line for each moment of a level and turns a line back into what its end means
 * there. The go, nope and praise pickers each read their own counter and step it on, so a call
 * uses up a turn even if its line is not played. The help lines go by step instead and change
 * nothing. A line handed to listen is classified first, then played, and its meaning is passed to
 * the callback.
 */
#include "units/unit10/game/BoatLines.h"

#include <utility>

#include "velbric/assets/Audio.h"

namespace units::unit10::game {

base::Ref<velbric::assets::Audio> BoatLines::go()
{
    const int n = _go;
    // The index is taken before the step, so the turns run 0, 1, 2 and then (2 + 1) % 3 = 0 again.
    _go = (_go + 1) % 3;
    auto& d = _data;
    switch (_level) {
        case 2:
            return n == 0 ? d.audio_vo_sp3_lvl2go1() : n == 1 ? d.audio_vo_sp3_lvl2go2() : d.audio_vo_sp3_lvl2go3();
        case 3:
            return n == 0 ? d.audio_vo_sp3_lvl3go1() : n == 1 ? d.audio_vo_sp3_lvl3go2() : d.audio_vo_sp3_lvl3go3();
        default:
            return n == 0 ? d.audio_vo_sp3_lvl1go1() : n == 1 ? d.audio_vo_sp3_lvl1go2() : d.audio_vo_sp3_lvl1go3();
    }
}

base::Ref<velbric::assets::Audio> BoatLines::nope()
{
    const int n = _nope;
    _nope = (_nope + 1) % 4;
    auto& d = _data;
    return n == 0   ? d.audio_vo_sp4_nope1()
           : n == 1 ? d.audio_vo_sp4_nope2()
           : n == 2 ? d.audio_vo_sp4_nope3()
                    : d.audio_vo_sp4_nope4();
}

base::Ref<velbric::assets::Audio> BoatLines::praise()
{
    const int n = _praise;
    _praise = (_praise + 1) % 4;
    auto& d = _data;
    return n == 0   ? d.audio_vo_sp4_goodjob1()
           : n == 1 ? d.audio_vo_sp4_goodjob2()
           : n == 2 ? d.audio_vo_sp4_goodjob3()
                    : d.audio_vo_sp4_goodjob4();
}

base::Ref<velbric::assets::Audio> BoatLines::help(int step) const
{
    auto& d = _data;
    if (_level == 2) {
        return step == 1   ? d.audio_vo_sp6_lvl2_help1()
               : step == 2 ? d.audio_vo_sp6_lvl2_help2()
                           : d.audio_vo_sp6_lvl2_help3();
    }
    return step == 1   ? d.audio_vo_sp6_lvl1_help1()
           : step == 2 ? d.audio_vo_sp6_lvl1_help2()
                       : d.audio_vo_sp6_lvl1_help3();
}

// Matches by the asset's address; a line that matches nothing here, such as a go line, counts as a
// prompt.
BoatLines::End BoatLines::meaning(const velbric::assets::Audio* line) const
{
    auto& d = _data;
    if (line == d.audio_vo_sp6_helpfull().get()) {
        return End::AllRight;
    }
    if (line == help(1).get() || line == help(2).get()) {
        return End::Help;
    }
    for (const auto& n :
         {d.audio_vo_sp4_nope1(), d.audio_vo_sp4_nope2(), d.audio_vo_sp4_nope3(), d.audio_vo_sp4_nope4()}) {
        if (line == n.get()) {
            return End::Nope;
        }
    }
    return End::Prompt;
}

void BoatLines::listen(const base::Ref<velbric::assets::Audio>& line, const base::Object* owner,
                       std::function<void(End)> ended)
{
    // Worked out now and captured by value, so the callback does not reach back into this object.
    const End end = meaning(line.get());
    _host.lineEnds().play(line, owner, [end, ended = std::move(ended)] { ended(end); });
}

}  // namespace units::unit10::game
