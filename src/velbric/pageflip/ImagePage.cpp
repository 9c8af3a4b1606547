#include "velbric/pageflip/ImagePage.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace velbric::pageflip {

namespace {

constexpr int kSide = ImagePage::kGrid + 1;
constexpr float kPi = std::numbers::pi_v<float>;
/// The largest radius of the curl, as a share of the page width.
constexpr float kCurl = 0.15F;

std::uint8_t shadeByte(float shade)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(shade, 0.0F, 1.0F) * 255.0F));
}

}  // namespace

ImagePage::ImagePage(base::Ref<render::Texture> texture, float spreadWidth, float height)
    : _flat(base::make<render::Mesh>()),
      _rolled(base::make<render::Mesh>()),
      _spreadWidth(spreadWidth),
      _pageWidth(spreadWidth / 2),
      _pageHeight(height)
{
    render::Mesh::setTexture(std::move(texture));
    setLocation(1);
}

void ImagePage::setTexture(base::Ref<render::Texture> texture)
{
    render::Mesh::setTexture(std::move(texture));
}

void ImagePage::readjustSize()
{
    if (texture()) {
        _pageWidth = texture()->width();
        _pageHeight = texture()->height();
    }
}

float ImagePage::spreadX(float normalisedX) const noexcept
{
    return _spreadWidth / 2 + normalisedX * _pageWidth;
}

void ImagePage::setLocation(float cornerX)
{
    const float hinge = _spreadWidth / 2;
    const float edge = spreadX(std::clamp(cornerX, -1.0F, 1.0F));
    const float left = std::min(hinge, edge);
    const float right = std::max(hinge, edge);
    // A leaf seen edge-on catches less light.
    const std::uint8_t c = shadeByte(0.6F + 0.4F * std::abs(cornerX));
    std::vector<render::Vertex>& v = mutableVertices();
    v.assign(4, render::Vertex{});
    v[0] = {left, 0, 0, 0, c, c, c, 255};
    v[1] = {right, 0, 1, 0, c, c, c, 255};
    v[2] = {left, _pageHeight, 0, 1, c, c, c, 255};
    v[3] = {right, _pageHeight, 1, 1, c, c, c, 255};
    mutableIndices().assign({0, 1, 2, 1, 3, 2});
    setRequiresRedraw();
}

void ImagePage::setLocationSoft(render::MeshBatch& batch, float startX, float startY, float x, float y)
{
    const bool right = startX > 0;
    const float pageLeft = right ? _spreadWidth / 2 : _spreadWidth / 2 - _pageWidth;
    const float sx = spreadX(startX);
    const float sy = spreadY(startY);
    const float px = spreadX(x);
    const float py = spreadY(y);
    const float dx = sx - px;
    const float dy = sy - py;
    const float dist = std::hypot(dx, dy);
    // The fold runs across the page perpendicular to the corner's way; n points from the
    // corner's present place back to where it started. The part of the page beyond the fold
    // rolls round a cylinder of radius r and lies flat again, face down, past half a turn.
    const float nx = dist > 1e-4F ? dx / dist : 0;
    const float ny = dist > 1e-4F ? dy / dist : 0;
    const float flatten = std::clamp((1 + (right ? x : -x)) / 0.2F, 0.0F, 1.0F);
    const float r = std::min(kCurl * _pageWidth, dist / 4) * flatten;
    const float t = (dist - kPi * r) / 2;  // The fold line's distance from the present corner.
    const float lx = px + nx * t;
    const float ly = py + ny * t;

    std::vector<render::Vertex>& front = _flat->mutableVertices();
    std::vector<render::Vertex>& back = _rolled->mutableVertices();
    front.resize(static_cast<std::size_t>(kSide) * kSide);
    back.resize(static_cast<std::size_t>(kSide) * kSide);
    // Each vertex's distance past the fold (negative on the flat side).
    float past[kSide * kSide];
    for (int j = 0; j < kSide; ++j) {
        for (int i = 0; i < kSide; ++i) {
            const int k = j * kSide + i;
            const float u = static_cast<float>(i) / ImagePage::kGrid;
            const float v = static_cast<float>(j) / ImagePage::kGrid;
            const float qx = pageLeft + u * _pageWidth;
            const float qy = v * _pageHeight;
            const float d = dist > 1e-4F ? (qx - lx) * nx + (qy - ly) * ny : -1;
            float along = d;
            float angle = 0;
            if (d > 0) {
                if (r > 1e-4F && d < kPi * r) {
                    angle = d / r;
                    along = r * std::sin(angle);
                } else {
                    angle = kPi;
                    along = -(d - kPi * r);
                }
            }
            past[k] = d;
            const float ox = qx + nx * (along - d);
            const float oy = qy + ny * (along - d);
            // The face rising towards the viewer darkens; the back brightens as it comes down.
            const std::uint8_t cf = shadeByte(1 - 0.45F * std::sin(std::min(angle, kPi / 2)));
            // A sharp fold (no curl left) shows the back flat and fully lit up to the fold.
            const float backAngle = r > 1e-4F ? std::max(angle, kPi / 2) : kPi;
            const std::uint8_t cb = shadeByte(0.7F - 0.3F * std::cos(backAngle));
            front[k] = {ox, oy, u, v, cf, cf, cf, 255};
            back[k] = {ox, oy, 1 - u, v, cb, cb, cb, 255};
        }
    }
    std::vector<std::uint16_t>& fi = _flat->mutableIndices();
    std::vector<std::uint16_t>& bi = _rolled->mutableIndices();
    fi.clear();
    bi.clear();
    auto triangle = [&](int a, int b, int c) {
        // A triangle faces the viewer until its middle has rolled a quarter turn.
        const float d = (past[a] + past[b] + past[c]) / 3;
        const bool face = d <= 0 || (r > 1e-4F && d < kPi / 2 * r);
        std::vector<std::uint16_t>& into = face ? fi : bi;
        into.push_back(static_cast<std::uint16_t>(a));
        into.push_back(static_cast<std::uint16_t>(b));
        into.push_back(static_cast<std::uint16_t>(c));
    };
    for (int j = 0; j < ImagePage::kGrid; ++j) {
        for (int i = 0; i < ImagePage::kGrid; ++i) {
            const int k = j * kSide + i;
            triangle(k, k + 1, k + kSide);
            triangle(k + 1, k + kSide + 1, k + kSide);
        }
    }
    _flat->setTexture(texture());
    _rolled->setTexture(_another ? _another : texture());
    _flat->setX(this->x());
    _rolled->setX(this->x());
    _flat->setRequiresRedraw();
    _rolled->setRequiresRedraw();
    if (!fi.empty()) {
        batch.addMesh(*_flat);
    }
    if (!bi.empty()) {
        batch.addMesh(*_rolled);
    }
}

void ImagePage::onDispose()
{
    _flat->dispose();
    _rolled->dispose();
    _another = nullptr;
    render::Mesh::onDispose();
}

}  // namespace velbric::pageflip
