/*
 * Takes a still picture at the end of a countdown. showPreview() sets up the live camera node,
 * start() runs the numbers on their own animator through playCountdown(), and at the end the
 * still, a camera snapshot or the drawn blank, goes to the callback. The stored place gives both
 * the preview's scale on screen and the size of the blank. A set `_numbers` marks a countdown to
 * be stopped, which is how cancel() and the destructor know what to clear.
 */
#include "units/shared/CameraCountdown.h"

#include <algorithm>
#include <cmath>

#include "render/Bitmap.h"
#include "render/Texture.h"
#include "units/shared/CountdownFrames.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/display/BitmapData.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/WebcamNode.h"

namespace units::shared {

namespace {

constexpr std::uint32_t kCream = 0xFFFFF4D6;
constexpr std::uint32_t kCoral = 0xFFFF8A65;
constexpr std::uint32_t kSun = 0xFFFFC94A;
constexpr std::uint32_t kInk = 0xFF6B3E2E;

}  // namespace

CameraCountdown::CameraCountdown(const base::Object* owner) : _owner(owner) {}

CameraCountdown::~CameraCountdown()
{
    // The countdown's last step captures `this`, so it has to leave the numbers' animator before
    // this object goes.
    cancel();
}

velbric::ui::WebcamNode& CameraCountdown::showPreview(velbric::core::NodeGroup& parent, int at, Place place,
                                                      const std::string& position)
{
    if (_preview) {
        _preview->removeFromParent(true);
    }
    _place = place;
    _preview = base::make<velbric::ui::WebcamNode>();
    _preview->start(position, place.width, place.height);
    parent.addNodeAt(_preview, std::min(at, parent.nodeCount()));
    // The parameter hides the method of the same name, hence `this->`. The method reads `_place`
    // and the preview's position, so it comes after both are set.
    this->place();
    return *_preview;
}

void CameraCountdown::swap()
{
    if (_preview) {
        _preview->swap();
        place();
    }
}

void CameraCountdown::place()
{
    // A mirrored picture grows to the left of its origin: the origin moves to its right edge.
    const bool mirrored = _preview->position() == "front";
    const float shown = static_cast<float>(_place.width) * _place.scale;
    _preview->setScaleX(mirrored ? -_place.scale : _place.scale);
    _preview->setScaleY(_place.scale);
    // For a 480 pixel wide picture at scale 0.5 and x 100, `shown` is 240: mirrored, the origin
    // goes to 340 and the picture still covers 100 to 340.
    _preview->setPosition(mirrored ? _place.x + shown : _place.x, _place.y);
}

bool CameraCountdown::hasCamera() const
{
    return _preview && _preview->hasCamera();
}

void CameraCountdown::start(velbric::ui::AnimationNode& numbers,
                            std::function<void(base::Ref<velbric::display::BitmapData>)> shot)
{
    // Has to come before `_numbers` is replaced: the countdown under way may run on another node,
    // which could not be reached afterwards.
    cancel();
    _numbers = base::Ref<velbric::ui::AnimationNode>(&numbers);
    playCountdown(numbers, _owner, [this, shot = std::move(shot)] {
        // Cleared before `shot` runs, so that running() is already false inside the callback.
        _numbers = nullptr;
        if (shot) {
            shot(still());
        }
    });
}

void CameraCountdown::cancel()
{
    if (_numbers) {
        stopCountdown(*_numbers);
        _numbers = nullptr;
    }
}

bool CameraCountdown::running() const
{
    return _numbers && countdownRuns(*_numbers);
}

base::Ref<velbric::display::BitmapData> CameraCountdown::still() const
{
    if (_preview && _preview->hasCamera() && _preview->hasPicture()) {
        return _preview->snapshot();
    }
    // The size is the unscaled one. Before the first showPreview() the place has its defaults,
    // which gives 480 by 360.
    return blank(_place.width, _place.height);
}

base::Ref<velbric::display::BitmapData> CameraCountdown::blank(int width, int height)
{
    auto picture = base::make<velbric::display::BitmapData>(std::max(width, 1), std::max(height, 1), kCream);
    const int w = picture->width();
    const int h = picture->height();
    std::vector<std::uint32_t>& px = picture->pixels();
    const double side = std::min(w, h);
    // The measures follow the shorter side. At 480 by 360, `side` is 360, the band 20, the corner
    // 50, the face's radius 100.8 and its stroke about 7; the lower limits keep the lines visible
    // in tiny pictures.
    const double band = std::max(2.0, side / 18);  // The frame's width.
    const double corner = band * 2.5;              // Its rounding.
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const double face = side * 0.28;  // The smiling face's radius.
    const double eye = face * 0.13;
    const double line = std::max(1.5, face * 0.07);  // The smile's stroke.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double px0 = x + 0.5;
            const double py0 = y + 0.5;
            // Distance inside the rounded rectangle of the whole picture.
            const double qx = std::max(corner - px0, px0 - (w - corner));
            const double qy = std::max(corner - py0, py0 - (h - corner));
            // Negative inside the shape, positive outside. In a 480 by 360 picture, column 10 at
            // mid-height has `qx` 39.5 and a negative `qy` that counts as 0, so the result is
            // -10.5: within the band of 20, thus coral.
            const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) - corner;
            std::uint32_t& out = px[static_cast<std::size_t>(y) * w + x];
            if (outside > 0) {
                out = 0;  // Beyond the rounded corner.
                continue;
            }
            if (outside > -band) {
                out = kCoral;
                continue;
            }
            const double dx = px0 - cx;
            const double dy = py0 - cy;
            const double r = std::hypot(dx, dy);
            if (r > face) {
                continue;
            }
            out = kSun;
            const bool leftEye = std::hypot(dx + face * 0.35, dy + face * 0.25) < eye;
            const bool rightEye = std::hypot(dx - face * 0.35, dy + face * 0.25) < eye;
            // The lower part of a ring at 0.6 of the face's radius; y grows downwards, so the test
            // on `dy` cuts off the upper part.
            const bool smile = dy > face * 0.05 && std::abs(r - face * 0.6) < line;
            if (leftEye || rightEye || smile || r > face - line) {
                out = kInk;
            }
        }
    }
    return picture;
}

base::Ref<render::Texture> stillTexture(const velbric::display::BitmapData& still)
{
    // The pixels are copied, so later changes to `still` do not reach the texture.
    render::Bitmap bitmap(still.width(), still.height());
    for (int y = 0; y < still.height(); ++y) {
        for (int x = 0; x < still.width(); ++x) {
            bitmap.setPixel32(x, y, still.pixel(x, y));
        }
    }
    return render::Texture::fromBitmap(bitmap);
}

}  // namespace units::shared
