#pragma once

namespace units::unit9::activity {

/// The strip of four 900-wide workbench pages that the child swipes: where a drag lets go, which
/// page it settles on. Plain rules, owned by the hub.
class Pages {
public:
    static constexpr double kWidth = 900;
    static constexpr int kCount = 4;
    /// The strip's x on the last page.
    static constexpr double kLast = -(kCount - 1) * kWidth;
    /// A drag shorter than this springs back to its page, design units.
    static constexpr double kTurn = 150;

    /// A strip x that stays between the first and the last page.
    [[nodiscard]] static double clamp(double x);
    /// The page (0 first) on which a drag from strip x `from` to `to` settles.
    [[nodiscard]] static int settle(double from, double to);
    /// The strip's x that shows page `page`.
    [[nodiscard]] static double xOf(int page) { return -page * kWidth; }
};

}  // namespace units::unit9::activity
