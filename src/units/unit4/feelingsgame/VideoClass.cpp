/*
 * Holds a character movie as a list of frames and lays out the named sections within it. The
 * holder keeps the master frames and its position; each view gets its own copy, and show() moves
 * both to the same frame. Section lengths come from the movies' compiled tables, through
 * sectionTable, and sectionsOf turns them into frame ranges. Static checks tie the section names
 * the game uses to those tables.
 */
#include "units/unit4/feelingsgame/VideoClass.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "units/unit4/feelingsgame/videos/BbMovie.h"
#include "units/unit4/feelingsgame/videos/BommiMovie.h"
#include "units/unit4/feelingsgame/videos/CaterpillarMovie.h"
#include "units/unit4/feelingsgame/videos/DrakkoMovie.h"
#include "units/unit4/feelingsgame/videos/MippoMovie.h"
#include "units/unit4/feelingsgame/videos/OkkiMovie.h"
#include "units/unit4/feelingsgame/videos/RufaMovie.h"

namespace units::unit4::feelingsgame {

VideoClass::VideoClass(std::string name, base::Ref<velbric::core::SceneData> file,
                       base::Ref<velbric::assets::Animation> movie)
    : _name(std::move(name)), _file(std::move(file)), _animation(std::move(movie))
{
}

// Movie frames count from 1 and the animation's from 0, so show(1) seeks index 0.
void VideoClass::show(int n)
{
    _animation->seekAndStop(n - 1);
    // The view's frames belong to its node and may already be gone, so the weak reference is
    // checked before use. The master has moved by then, and a view made later starts from its
    // position.
    if (auto* view = _view.peek(); view != nullptr && !view->disposed()) {
        view->seekAndStop(n - 1);
    }
}

base::Ref<velbric::ui::AnimationNode> VideoClass::makeView()
{
    auto copy = _animation->duplicateAnimation();
    // The copy takes over the master's current frame, so a new node carries on from the frame the
    // old one showed.
    copy->seekAndStop(_animation->frameIndex());
    // Only the newest copy is remembered: after a second makeView, show() no longer moves the
    // first node's frames.
    _view = base::Weak<velbric::assets::Animation>(copy.get());
    auto view = base::make<velbric::ui::AnimationNode>(copy);
    view->setTouchable(false);
    return view;
}

void VideoClass::onDispose()
{
    // The frames are let go before the file they came from is disposed. The accessors dereference
    // the animation, so none of them may be called after this.
    _animation = nullptr;
    if (_file) {
        _file->dispose();
        _file = nullptr;
    }
    base::Object::onDispose();
}

namespace {

using videos::BbMovie;
using videos::BommiMovie;
using videos::CaterpillarMovie;
using videos::DrakkoMovie;
using videos::MippoMovie;
using videos::OkkiMovie;
using videos::RufaMovie;

template <class Section, std::size_t N>
constexpr bool has(const Section (&sections)[N], std::string_view name)
{
    return std::any_of(std::begin(sections), std::end(sections), [&](const Section& s) { return s.name == name; });
}

/// The sections that the game plays by name on every friend.
template <class Section, std::size_t N>
constexpr bool friendPlays(const Section (&sections)[N])
{
    return has(sections, "answer_right1") && has(sections, "answer_right2") && has(sections, "answer_wrong") &&
           has(sections, "payoff_with_present") && has(sections, "payoff_without_present");
}

// A section renamed or dropped in a movie stops the build here. Mippo has his own check because he
// has a single answer_right where the friends have two.
static_assert(has(MippoMovie::ANIMATION_MIPPO_SECTIONS, "idle") &&
              has(MippoMovie::ANIMATION_MIPPO_SECTIONS, "answer_right") &&
              has(MippoMovie::ANIMATION_MIPPO_SECTIONS, "answer_wrong"));
static_assert(friendPlays(BbMovie::ANIMATION_BB_SECTIONS) && friendPlays(BommiMovie::ANIMATION_BOMMI_SECTIONS) &&
              friendPlays(DrakkoMovie::ANIMATION_DRAKKO_SECTIONS) && friendPlays(OkkiMovie::ANIMATION_OKKI_SECTIONS) &&
              friendPlays(CaterpillarMovie::ANIMATION_CATERPILLAR_SECTIONS) &&
              friendPlays(RufaMovie::ANIMATION_RUFA_SECTIONS));

template <class Section, std::size_t N>
std::vector<std::pair<std::string_view, int>> counts(const Section (&sections)[N])
{
    std::vector<std::pair<std::string_view, int>> out;
    for (const Section& s : sections) {
        // Both ends belong to the section, hence the + 1: first 11 and last 15 give 5 frames.
        out.emplace_back(s.name, s.last - s.first + 1);
    }
    return out;
}

}  // namespace

const std::vector<std::pair<std::string_view, int>>& sectionTable(std::string_view id)
{
    // The sections that each movie's source lists, and the compiler drew its frames from.
    static const std::map<std::string_view, std::vector<std::pair<std::string_view, int>>, std::less<>> tables{
        {"mippo", counts(MippoMovie::ANIMATION_MIPPO_SECTIONS)},
        {"bb", counts(BbMovie::ANIMATION_BB_SECTIONS)},
        {"bommi", counts(BommiMovie::ANIMATION_BOMMI_SECTIONS)},
        {"drakko", counts(DrakkoMovie::ANIMATION_DRAKKO_SECTIONS)},
        {"okki", counts(OkkiMovie::ANIMATION_OKKI_SECTIONS)},
        {"caterpillar", counts(CaterpillarMovie::ANIMATION_CATERPILLAR_SECTIONS)},
        {"rufa", counts(RufaMovie::ANIMATION_RUFA_SECTIONS)},
    };
    // Gives unknown ids an empty table that outlives the call, since the function returns a
    // reference.
    static const std::vector<std::pair<std::string_view, int>> none;
    auto found = tables.find(id);
    return found != tables.end() ? found->second : none;
}

std::vector<VideoSection> sectionsOf(std::string_view id)
{
    std::vector<VideoSection> sections;
    // Each section starts right after the one before: counts of 10 and 5 give frames 1 to 10 and
    // 11 to 15.
    int first = 1;
    for (const auto& [name, count] : sectionTable(id)) {
        sections.push_back({std::string(name), first, first + count - 1});
        first += count;
    }
    return sections;
}

}  // namespace units::unit4::feelingsgame
