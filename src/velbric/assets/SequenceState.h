#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "velbric/assets/Animation.h"

namespace velbric::assets {

/// One state of a sequence: animations played one after the other, each with a speed factor.
/// Owned by its sequence; owns its animations. Units may derive state types of their own.
class SequenceState : public base::Object {
public:
    /// The id is lower-cased; `speeds` holds one factor per animation.
    SequenceState(std::string id, std::vector<base::Ref<Animation>> animations, std::vector<double> speeds);

    [[nodiscard]] const std::string& id() const noexcept { return _id; }
    [[nodiscard]] const std::vector<base::Ref<Animation>>& animations() const noexcept { return _animations; }
    [[nodiscard]] std::int32_t index() const noexcept { return _index; }

    // Engine-internal.
    [[nodiscard]] double speed(std::size_t animation) const { return base::at(*_speeds, animation); }
    /// A state of the same id with a copy of each animation, sharing the factors.
    [[nodiscard]] virtual base::Ref<SequenceState> duplicate() const;
    void setIndex(std::int32_t index) noexcept { _index = index; }

protected:
    SequenceState(std::string id, std::vector<base::Ref<Animation>> animations,
                  std::shared_ptr<const std::vector<double>> speeds);
    void onDispose() override;

private:
    std::string _id;
    std::vector<base::Ref<Animation>> _animations;
    std::shared_ptr<const std::vector<double>> _speeds;
    std::int32_t _index = -1;
};

}  // namespace velbric::assets
