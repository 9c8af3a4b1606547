/*
 * Holds a state's animations beside an equally long list of speed factors. Both constructors end
 * in the protected one, which checks the lists; duplicate uses it too, copying the animations but
 * passing the same constant factor vector on.
 */
#include "velbric/assets/SequenceState.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace velbric::assets {
namespace {

std::string lower(std::string text)
{
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char above 127 can become.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

SequenceState::SequenceState(std::string id, std::vector<base::Ref<Animation>> animations, std::vector<double> speeds)
    : SequenceState(std::move(id), std::move(animations),
                    std::make_shared<const std::vector<double>>(std::move(speeds)))
{
}

SequenceState::SequenceState(std::string id, std::vector<base::Ref<Animation>> animations,
                             std::shared_ptr<const std::vector<double>> speeds)
    : _id(lower(std::move(id))), _animations(std::move(animations)), _speeds(std::move(speeds))
{
    // Guarantees that every index of animations() is also valid for speed().
    if (_speeds->size() != _animations.size()) {
        throw base::ArgumentError("SequenceState.SequenceState()", "One speed per animation needed", _id);
    }
    for (const auto& animation : _animations) {
        if (!animation) {
            throw base::ArgumentError("SequenceState.SequenceState()", "Animation is null", _id);
        }
    }
}

base::Ref<SequenceState> SequenceState::duplicate() const
{
    std::vector<base::Ref<Animation>> copies;
    copies.reserve(_animations.size());
    for (const auto& animation : _animations) {
        copies.push_back(animation->duplicateAnimation());
    }
    // Plain new, because the constructor taking shared factors is protected.
    return base::Ref<SequenceState>(new SequenceState(_id, std::move(copies), _speeds));
}

void SequenceState::onDispose()
{
    for (const auto& animation : _animations) {
        animation->dispose();
    }
    _animations.clear();
    // An empty list rather than null, since speed() dereferences the pointer without a test.
    _speeds = std::make_shared<const std::vector<double>>();
    Object::onDispose();
}

}  // namespace velbric::assets
