#pragma once

#include <cstdint>
#include <string_view>

#include "base/Ref.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/Label.h"

namespace units::unit12::rides {

class PlusOne;
class PlusOneData;

/// The treat stand's sign: how many martians stand in line, one more as each joins and one fewer
/// as each is served. Holds the stand's `numbers` group (a board and its label); owned by the
/// stand.
class Counter {
public:
    static constexpr std::int32_t kMost = 10;
    static constexpr double kPop = 0.25;

    explicit Counter(base::Ref<velbric::core::NodeGroup> numbers);

    void setData(PlusOneData& data, PlusOne& stand);
    /// Shows `n` at once.
    void setNum(std::int32_t n);
    /// One more ("sum") or one fewer ("rest"), with a little pop.
    void changeNumber(std::string_view operation);
    /// The sign grows in, as a stand opens with martians already in line.
    void startAnimationSmall();
    /// Pops the number shown, as the help points at it.
    void putNumber();
    /// Back to 0.
    void resetNumbers();

    [[nodiscard]] std::int32_t value() const { return _value; }

private:
    void show();
    void pop();

    base::Ref<velbric::core::NodeGroup> _numbers;
    base::Ref<velbric::ui::Label> _label;
    PlusOne* _stand = nullptr;
    std::int32_t _value = 0;
};

}  // namespace units::unit12::rides
