#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

namespace platform {
class Random;
}

namespace velbric::math {

/// The engine's number utilities: clamping and wrapping into a range (animated properties use
/// them) and the random choices with which the application varies what it shows and says.
/// Every random choice draws from one source of uniform reals in [0, 1): the device's, once
/// start-up has handed it over, so a simulated run with one seed always plays the same way.
class MathUtil {
public:
    MathUtil() = delete;

    /// `min` when v <= min, `max` when v >= max, else v (not-a-number comes back unchanged).
    [[nodiscard]] static double clamp(double v, double min, double max) noexcept;
    /// v moved by whole periods (max - min) into [min, max). Needs min < max and a finite v.
    [[nodiscard]] static double wrap(double v, double min, double max) noexcept;

    /// A whole number in [min, max], both ends included, each equally likely.
    [[nodiscard]] static std::int32_t random(std::int32_t min, std::int32_t max);
    /// A real in [min, max).
    [[nodiscard]] static double randomNumber(double min, double max);

    /// A new list with the same elements in random order; the given one is not changed.
    template <class List>
    [[nodiscard]] static std::vector<typename List::value_type> randomizeArray(const List& list)
    {
        std::vector<typename List::value_type> pool(list.begin(), list.end());
        std::vector<typename List::value_type> result;
        result.reserve(pool.size());
        while (!pool.empty()) {
            auto i = static_cast<std::size_t>(uniform() * static_cast<double>(pool.size()));
            result.push_back(std::move(pool[i]));
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return result;
    }

    /// A random index of `list` other than `ignore` (the one after it when it is drawn, so one
    /// element still gives 0); -1 for an empty list.
    template <class List>
    [[nodiscard]] static std::int32_t randomVectorIndex(const List& list, std::int32_t ignore = -1)
    {
        auto n = static_cast<std::int32_t>(list.size());
        if (n == 0) {
            return -1;
        }
        std::int32_t i = random(0, n - 1);
        return ignore < 0 || i != ignore ? i : (i + 1) % n;
    }

    /// A random element of `list` that is not `ignore` (the next one when it is drawn); none for
    /// an empty list. A negative number as `ignore` avoids nothing.
    template <class List>
    [[nodiscard]] static std::optional<typename List::value_type> randomVectorValue(
        const List& list, const std::optional<typename List::value_type>& ignore = std::nullopt)
    {
        using T = typename List::value_type;
        auto n = static_cast<std::int32_t>(list.size());
        if (n == 0) {
            return std::nullopt;
        }
        std::int32_t i = random(0, n - 1);
        bool avoids = ignore.has_value();
        if constexpr (std::is_arithmetic_v<T>) {
            avoids = avoids && *ignore >= 0;
        }
        const T& pick = list[static_cast<std::size_t>(i)];
        if (!avoids || !(pick == *ignore)) {
            return pick;
        }
        return list[static_cast<std::size_t>((i + 1) % n)];
    }

    /// The source of random reals. Until one is set, a generator of the engine's own (seeded
    /// from the system) serves. The source must outlive its use; `nullptr` goes back.
    static void setSource(platform::Random* source) noexcept;
    /// A uniform real in [0, 1) from the source.
    [[nodiscard]] static double uniform();
};

}  // namespace velbric::math
