#include "units/unit4/feelingsgame/VideoClass.h"

#include <map>

namespace units::unit4::feelingsgame {

VideoClass::VideoClass(std::string name, base::Ref<velbric::core::SceneData> file,
                       base::Ref<velbric::assets::Animation> movie)
    : _name(std::move(name)), _file(std::move(file)), _animation(std::move(movie))
{
}

void VideoClass::show(int n)
{
    _animation->seekAndStop(n - 1);
    if (auto* view = _view.peek(); view != nullptr && !view->disposed()) {
        view->seekAndStop(n - 1);
    }
}

base::Ref<velbric::ui::AnimationNode> VideoClass::makeView()
{
    auto copy = _animation->duplicateAnimation();
    copy->seekAndStop(_animation->frameIndex());
    _view = base::Weak<velbric::assets::Animation>(copy.get());
    auto view = base::make<velbric::ui::AnimationNode>(copy);
    view->setTouchable(false);
    return view;
}

void VideoClass::onDispose()
{
    _animation = nullptr;
    if (_file) {
        _file->dispose();
        _file = nullptr;
    }
    base::Object::onDispose();
}

const std::vector<std::pair<std::string_view, int>>& sectionTable(std::string_view id)
{
    // Frame counts, in frame order; the movies' files are written from the same table.
    static const std::map<std::string_view, std::vector<std::pair<std::string_view, int>>, std::less<>> tables{
        {"mippo",
         {{"idle", 5},
          {"answer_right", 25},
          {"answer_wrong", 25},
          {"angry_cycle", 41},
          {"angry_to_cycle", 9},
          {"angry_to_idle", 6},
          {"brave_cycle", 51},
          {"brave_to_cycle", 7},
          {"brave_to_idle", 5},
          {"delighted_cycle", 11},
          {"delighted_to_cycle", 8},
          {"delighted_to_idle", 5},
          {"embarrassed_cycle", 36},
          {"embarrassed_to_cycle", 8},
          {"embarrassed_to_idle", 5},
          {"excited_cycle", 32},
          {"excited_to_cycle", 6},
          {"excited_to_idle", 5},
          {"grouchy_cycle", 36},
          {"grouchy_to_cycle", 8},
          {"grouchy_to_idle", 5},
          {"happy_cycle", 12},
          {"happy_to_cycle", 7},
          {"happy_to_idle", 5},
          {"kind_cycle", 29},
          {"kind_to_cycle", 9},
          {"kind_to_idle", 4},
          {"lonely_cycle", 60},
          {"lonely_to_cycle", 8},
          {"lonely_to_idle", 5},
          {"proud_cycle", 39},
          {"proud_to_cycle", 6},
          {"proud_to_idle", 5},
          {"sad_cycle", 46},
          {"sad_to_cycle", 9},
          {"sad_to_idle", 5},
          {"scared_cycle", 12},
          {"scared_to_cycle", 7},
          {"scared_to_idle", 5},
          {"shy_cycle", 40},
          {"shy_to_cycle", 10},
          {"shy_to_idle", 5},
          {"worried_cycle", 41},
          {"worried_to_cycle", 6},
          {"worried_to_idle", 5}}},
        {"bb",
         {{"idle", 5},
          {"answer_right1", 25},
          {"answer_right2", 25},
          {"answer_wrong", 20},
          {"excited_cycle", 14},
          {"excited_to_cycle", 2},
          {"excited_to_idle", 4},
          {"happy_cycle", 12},
          {"happy_to_cycle", 5},
          {"happy_to_idle", 5},
          {"payoff_with_present", 12},
          {"payoff_without_present", 12}}},
        {"bommi",
         {{"idle", 5},
          {"angry_cycle", 41},
          {"angry_to_cycle", 7},
          {"angry_to_idle", 5},
          {"answer_right1", 25},
          {"answer_right2", 25},
          {"answer_wrong", 20},
          {"brave_cycle", 45},
          {"brave_to_cycle", 4},
          {"brave_to_idle", 4},
          {"delighted_cycle", 12},
          {"delighted_to_cycle", 5},
          {"delighted_to_idle", 5},
          {"embarrassed_cycle", 39},
          {"embarrassed_to_cycle", 5},
          {"embarrassed_to_idle", 4},
          {"excited_cycle", 14},
          {"excited_to_cycle", 2},
          {"excited_to_idle", 6},
          {"grouchy_cycle", 38},
          {"grouchy_to_cycle", 5},
          {"grouchy_to_idle", 5},
          {"kind_cycle", 57},
          {"kind_to_cycle", 5},
          {"kind_to_idle", 6},
          {"lonely_cycle", 62},
          {"lonely_to_cycle", 7},
          {"lonely_to_idle", 6},
          {"payoff_with_present", 12},
          {"payoff_without_present", 12},
          {"proud_cycle", 12},
          {"proud_to_cycle", 6},
          {"proud_to_idle", 5},
          {"sad_cycle", 63},
          {"sad_to_cycle", 4},
          {"sad_to_idle", 5},
          {"scared_cycle", 38},
          {"scared_to_cycle", 5},
          {"scared_to_idle", 5},
          {"shy_cycle", 38},
          {"shy_to_cycle", 5},
          {"shy_to_idle", 5},
          {"worried_cycle", 39},
          {"worried_to_cycle", 4},
          {"worried_to_idle", 5}}},
        {"drakko",
         {{"idle", 5},
          {"angry_cycle", 40},
          {"angry_to_cycle", 3},
          {"angry_to_idle", 5},
          {"answer_right1", 25},
          {"answer_right2", 25},
          {"answer_wrong", 20},
          {"brave_cycle", 54},
          {"brave_to_cycle", 5},
          {"brave_to_idle", 5},
          {"delighted_cycle", 12},
          {"delighted_to_cycle", 6},
          {"delighted_to_idle", 5},
          {"embarrassed_cycle", 67},
          {"embarrassed_to_cycle", 6},
          {"embarrassed_to_idle", 6},
          {"excited_cycle", 15},
          {"excited_to_cycle", 5},
          {"excited_to_idle", 5},
          {"grouchy_cycle", 43},
          {"grouchy_to_cycle", 5},
          {"grouchy_to_idle", 5},
          {"kind_cycle", 38},
          {"kind_to_cycle", 12},
          {"kind_to_idle", 5},
          {"payoff_with_present", 5},
          {"payoff_without_present", 5},
          {"proud_cycle", 52},
          {"proud_to_cycle", 6},
          {"proud_to_idle", 5},
          {"scared_cycle", 12},
          {"scared_to_cycle", 5},
          {"scared_to_idle", 5},
          {"shy_cycle", 16},
          {"shy_to_cycle", 5},
          {"shy_to_idle", 5}}},
        {"okki",
         {{"idle", 5},
          {"angry_cycle", 38},
          {"angry_to_cycle", 4},
          {"angry_to_idle", 4},
          {"answer_right1", 25},
          {"answer_right2", 25},
          {"answer_wrong", 20},
          {"brave_cycle", 32},
          {"brave_to_cycle", 4},
          {"brave_to_idle", 4},
          {"delighted_cycle", 22},
          {"delighted_to_cycle", 2},
          {"delighted_to_idle", 4},
          {"embarrassed_cycle", 40},
          {"embarrassed_to_cycle", 5},
          {"embarrassed_to_idle", 4},
          {"excited_cycle", 14},
          {"excited_to_cycle", 5},
          {"excited_to_idle", 5},
          {"grouchy_cycle", 41},
          {"grouchy_to_cycle", 4},
          {"grouchy_to_idle", 4},
          {"happy_cycle", 36},
          {"happy_to_cycle", 7},
          {"happy_to_idle", 4},
          {"kind_cycle", 39},
          {"kind_to_cycle", 9},
          {"kind_to_idle", 4},
          {"lonely_cycle", 74},
          {"lonely_to_cycle", 5},
          {"lonely_to_idle", 4},
          {"payoff_with_present", 12},
          {"payoff_without_present", 12},
          {"proud_cycle", 26},
          {"proud_to_cycle", 8},
          {"proud_to_idle", 3},
          {"sad_cycle", 71},
          {"sad_to_cycle", 5},
          {"sad_to_idle", 2},
          {"scared_cycle", 43},
          {"scared_to_cycle", 3},
          {"scared_to_idle", 3},
          {"shy_cycle", 34},
          {"shy_to_cycle", 4},
          {"shy_to_idle", 3},
          {"worried_cycle", 45},
          {"worried_to_cycle", 5},
          {"worried_to_idle", 3}}},
        {"caterpillar",
         {{"idle", 5},
          {"angry_cycle", 33},
          {"angry_to_cycle", 3},
          {"angry_to_idle", 2},
          {"answer_right1", 25},
          {"answer_right2", 25},
          {"answer_wrong", 20},
          {"grouchy_cycle", 35},
          {"grouchy_to_cycle", 3},
          {"grouchy_to_idle", 3},
          {"happy_cycle", 40},
          {"happy_to_cycle", 3},
          {"happy_to_idle", 3},
          {"payoff_with_present", 12},
          {"payoff_without_present", 12},
          {"sad_cycle", 53},
          {"sad_to_cycle", 4},
          {"sad_to_idle", 4},
          {"worried_cycle", 41},
          {"worried_to_cycle", 2},
          {"worried_to_idle", 2}}},
        {"rufa",
         {{"idle", 5},
          {"answer_right1", 25},
          {"answer_right2", 25},
          {"answer_wrong", 20},
          {"lonely_cycle", 53},
          {"lonely_to_cycle", 9},
          {"lonely_to_idle", 5},
          {"payoff_with_present", 12},
          {"payoff_without_present", 12},
          {"sad_cycle", 74},
          {"sad_to_cycle", 5},
          {"sad_to_idle", 5}}},
    };
    static const std::vector<std::pair<std::string_view, int>> none;
    auto found = tables.find(id);
    return found != tables.end() ? found->second : none;
}

std::vector<VideoSection> sectionsOf(std::string_view id)
{
    std::vector<VideoSection> sections;
    int first = 1;
    for (const auto& [name, count] : sectionTable(id)) {
        sections.push_back({std::string(name), first, first + count - 1});
        first += count;
    }
    return sections;
}

}  // namespace units::unit4::feelingsgame
