#pragma once

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace units_testing {

/// What a child sees against what takes the touch, read from the driver's `tree` (bounds in
/// design units, as the driver gives them). A button's bounds are the box of what it draws, which
/// is also its touch box: an icon takes touches over its picture's quad, a plain button over its
/// rectangle. So a button that draws itself is right where it stands, and what can go wrong is a
/// box hanging off the screen, or an invisible touch area (a plain button of alpha 0) laid over a
/// picture drawn by another node, which is where its box and the picture can part.
///
/// The rules, and why they have room in them:
/// - A touch box that reaches onto the design stage lies wholly on it (one unit for rounding): the
///   part beyond the edge takes no finger, and the part on screen is what is left of the button.
///   A box wholly off the stage (a panel parked above the screen, a page of a scroller not shown)
///   takes no touch at all and is not looked at.
/// - An invisible touch area (a plain button of alpha 0, or a drawn one faded out) has its centre
///   on the picture it lies over (the visible picture that it overlaps most), and either covers at
///   least three quarters of that picture or lies three quarters on it: an area for a picture of
///   its own, or a spot on a larger one (the edge of a card). A drawn box includes the transparent
///   margins of its frames, so an area that covers every drawn pixel can still leave a strip of
///   the box uncovered, and an area may be larger than its picture (a small link takes a
///   finger-sized box); but an area registered by its corner at its picture's centre covers a
///   quarter of it, lies a quarter on it, and has its centre on the picture's corner or off it.
/// - Areas of half the screen or more are blockers and whole-card areas: whatever lies under them is
///   theirs, and they are not measured against a picture.
struct TouchBoxes {
    using json = nlohmann::ordered_json;
    static constexpr double kWidth = 1024;
    static constexpr double kHeight = 768;
    static constexpr double kRounding = 1;
    static constexpr double kCovered = 0.75;

    struct Box {
        double x = 0, y = 0, w = 0, h = 0;
        [[nodiscard]] double area() const { return w * h; }
        [[nodiscard]] double overlap(const Box& o) const
        {
            const double ow = std::min(x + w, o.x + o.w) - std::max(x, o.x);
            const double oh = std::min(y + h, o.y + o.h) - std::max(y, o.y);
            return std::max(0.0, ow) * std::max(0.0, oh);
        }
        [[nodiscard]] bool holds(double px, double py) const
        {
            return px >= x && px <= x + w && py >= y && py <= y + h;
        }
        [[nodiscard]] std::string text() const
        {
            std::ostringstream out;
            out << "(" << x << ", " << y << ", " << w << ", " << h << ")";
            return out.str();
        }
    };
    struct Seen {
        const json* node;
        bool shown;      // it and every group above it visible
        bool touchable;  // it and every group above it touchable
        double alpha;    // its alpha times the groups' above it
        bool group;
    };

    explicit TouchBoxes(const json& tree)
    {
        std::map<std::string, Seen> byPath;
        std::vector<std::string> order;
        for (const auto& node : tree["nodes"]) {
            const auto path = node["path"].get<std::string>();
            Seen seen{&node, node["visible"] == true, node["touchable"] == true, node["alpha"].get<double>(), false};
            if (!path.empty()) {
                const auto dot = path.rfind('.');
                auto& parent = byPath.at(dot == std::string::npos ? std::string() : path.substr(0, dot));
                parent.group = true;
                seen.shown = seen.shown && parent.shown;
                seen.touchable = seen.touchable && parent.touchable;
                seen.alpha *= parent.alpha;
            }
            order.push_back(path);
            byPath.emplace(path, seen);
        }
        for (const auto& path : order) {
            nodes.push_back(byPath.at(path));  // the groups are marked once their children are seen
        }
    }

    static bool boxOf(const json& node, Box& box)
    {
        const auto& b = node["bounds"];
        if (!b.is_array()) {
            return false;
        }
        box = {b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()};
        return box.w > 0 && box.h > 0;
    }
    static std::string name(const json& node)
    {
        return node["path"].get<std::string>() + " [" + node["tag"].dump() + "]";
    }

    /// Whether a button of that tag takes touches now.
    [[nodiscard]] bool takesTouches(const std::string& tag) const
    {
        return std::ranges::any_of(nodes,
                                   [&](const Seen& s) { return (*s.node)["tag"] == tag && s.shown && s.touchable; });
    }

    /// One line for each button whose touch box breaks a rule above.
    [[nodiscard]] std::vector<std::string> faults() const
    {
        const Box screen{0, 0, kWidth, kHeight};
        std::vector<std::string> found;
        for (const auto& s : nodes) {
            Box box;
            if ((*s.node)["class"] != "velbric.ui::Button" || !s.shown || !s.touchable || !boxOf(*s.node, box) ||
                box.overlap(screen) <= 0) {
                continue;
            }
            if (box.x < -kRounding || box.y < -kRounding || box.x + box.w > kWidth + kRounding ||
                box.y + box.h > kHeight + kRounding) {
                found.push_back(name(*s.node) + " takes touches off the screen: " + box.text());
            }
            if (s.alpha > 0 || box.area() >= screen.area() / 2) {
                continue;
            }
            const json* picture = nullptr;
            Box drawn;
            double best = 0;
            for (const auto& p : nodes) {
                Box b;
                if (p.node == s.node || p.group || !p.shown || p.alpha <= 0 || !boxOf(*p.node, b) ||
                    b.area() >= screen.area() / 2 || box.overlap(b) <= best) {
                    continue;
                }
                best = box.overlap(b);
                picture = p.node;
                drawn = b;
            }
            if (picture == nullptr) {
                found.push_back(name(*s.node) + " takes touches where nothing is drawn: " + box.text());
            } else if ((best < kCovered * drawn.area() && best < kCovered * box.area()) ||
                       !drawn.holds(box.x + box.w / 2, box.y + box.h / 2)) {
                found.push_back(name(*s.node) + " takes touches at " + box.text() + " off its picture " +
                                name(*picture) + " drawn at " + drawn.text());
            }
        }
        return found;
    }

    std::vector<Seen> nodes;  // in the tree's order; they point into the tree, which outlives them
};

/// The faults of the screen on show, one a line, for a test's message.
inline std::string touchBoxFaults(const nlohmann::ordered_json& tree)
{
    std::string lines;
    for (const auto& fault : TouchBoxes(tree).faults()) {
        lines += "\n  " + fault;
    }
    return lines;
}

}  // namespace units_testing
