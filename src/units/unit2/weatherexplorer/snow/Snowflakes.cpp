/*
 * Draws star-shaped flakes by measuring, for each pixel, the distance to the nearest stroke of the
 * design and turning it into alpha. `strip` fills one bitmap that way through `coverage`,
 * `pictures` cuts the resulting texture into one node per design, and `snowfall` hands both to a
 * falling overlay. The design's index ties them together: it picks the look, the place in the
 * strip and the position in the returned list.
 */
#include "units/unit2/weatherexplorer/snow/Snowflakes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/Error.h"
#include "render/Bitmap.h"
#include "render/Mesh.h"
#include "render/Texture.h"
#include "units/unit2/weatherexplorer/Weathers.h"
#include "velbric/ui/GpuDisplayObjectNode.h"

namespace units::unit2::weatherexplorer::snow {

namespace {

/// One design: the arm's length and width, and up to two pairs of side branches along it (their
/// place along the arm from 0 to 1, and their length), all as parts of the flake's radius.
struct Design {
    float arm = 0.95F;
    float width = 0.09F;
    std::array<float, 2> branchAt{};
    // Zero means no pair at this index, and `coverage` skips it; a design with one pair fills only
    // the first element.
    std::array<float, 2> branchLength{};
    float core = 0;  ///< A round middle.
};

constexpr std::array<Design, Snowflakes::kDesigns> kLooks{{
    {.arm = 0.95F, .width = 0.10F, .branchAt = {0.55F}, .branchLength = {0.32F}},
    {.arm = 0.90F, .width = 0.08F, .branchAt = {0.35F, 0.68F}, .branchLength = {0.22F, 0.18F}},
    {.arm = 0.80F, .width = 0.14F, .core = 0.28F},
    {.arm = 0.95F, .width = 0.07F, .branchAt = {0.75F}, .branchLength = {0.2F}, .core = 0.16F},
    {.arm = 0.70F, .width = 0.16F, .branchAt = {0.5F}, .branchLength = {0.25F}},
}};

/// Distance from p to the segment a-b.
float toSegment(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax;
    const float dy = by - ay;
    // Projects p onto the line and clamps to the ends: for (0,0)-(10,0) and p (13,4), t is 1.3,
    // clamped to 1, and the distance is 5. The ends must differ, or this divides by zero; arms and
    // the branches let through all have a positive length.
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0F, 1.0F);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

}  // namespace

float Snowflakes::coverage(int design, float x, float y)
{
    const Design& d = base::at(kLooks, static_cast<std::size_t>(design), "Snowflakes.coverage");
    constexpr float r = kSize / 2.0F;
    const float px = x - r;
    const float py = y - r;
    // With width 0.10 this is 0.9 pixels: coverage is full up to 0.4 from a stroke's middle line,
    // half at 0.9 and none from 1.4.
    const float half = d.width * r / 2;
    // The core's radius is reduced by `half` because the last line adds it back. For core 0.28 and
    // width 0.14 that is 5.04 - 1.26 = 3.78, which puts the soft edge at 5.04. Without a core the
    // huge value loses to the first arm.
    float distance = d.core > 0 ? std::hypot(px, py) - (d.core * r - half) : 1e9F;
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 3;
        const float ux = std::cos(a);
        const float uy = std::sin(a);
        distance = std::min(distance, toSegment(px, py, 0, 0, ux * d.arm * r, uy * d.arm * r));
        for (std::size_t b = 0; b < d.branchAt.size(); ++b) {
            if (d.branchLength[b] <= 0) {
                continue;
            }
            const float bx = ux * d.branchAt[b] * r;
            const float by = uy * d.branchAt[b] * r;
            for (float side : {-1.0F, 1.0F}) {
                // Branches leave the arm at 60 degrees, outwards.
                const float ba = a + side * std::numbers::pi_v<float> / 3;
                const float len = d.branchLength[b] * r;
                distance =
                    std::min(distance, toSegment(px, py, bx, by, bx + std::cos(ba) * len, by + std::sin(ba) * len));
            }
        }
    }
    // One pixel of soft edge.
    return std::clamp(half + 0.5F - distance, 0.0F, 1.0F);
}

base::Ref<render::Texture> Snowflakes::strip()
{
    render::Bitmap bitmap(kSize * kDesigns, kSize);
    for (int design = 0; design < kDesigns; ++design) {
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Samples pixel centres, so columns 17 and 18 both lie 0.5 from the middle at 18
                // and the star comes out symmetric.
                const float c = coverage(design, static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F);
                const auto alpha = static_cast<std::uint32_t>(std::lround(c * 255));
                // Every pixel is white, even at alpha 0; only the alpha carries the shape.
                bitmap.setPixel32(design * kSize + x, y, (alpha << 24U) | 0xFFFFFFU);
            }
        }
    }
    return render::Image::fromBitmap(bitmap)->texture();
}

std::vector<base::Ref<velbric::core::Node>> Snowflakes::pictures(const base::Ref<render::Texture>& strip)
{
    std::vector<base::Ref<velbric::core::Node>> out;
    for (int design = 0; design < kDesigns; ++design) {
        auto region = render::Texture::fromTexture(
            strip, {static_cast<float>(design * kSize), 0, static_cast<float>(kSize), static_cast<float>(kSize)});
        auto node = base::make<velbric::ui::GpuDisplayObjectNode>(base::make<render::Image>(region));
        // Shifts the picture by -18 inside its own group, so that placing or turning the outer
        // group acts about the flake's centre.
        node->setPosition(-kSize / 2.0F, -kSize / 2.0F);
        auto centred = base::make<velbric::core::NodeGroup>();
        centred->addNode(node);
        out.push_back(centred);
    }
    return out;
}

base::Ref<shared::FallingOverlay> Snowflakes::snowfall()
{
    // The strip is drawn once here; the lambda keeps it alive and makes new nodes over the same
    // texture at each call.
    return base::make<shared::FallingOverlay>(kSnow, [texture = strip()](int) { return pictures(texture); });
}

}  // namespace units::unit2::weatherexplorer::snow
