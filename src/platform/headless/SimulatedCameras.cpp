/*
 * Answers camera requests from one presence flag and paints the picture as a function of virtual
 * time alone. Opening a camera makes a feed that remembers the clock's reading. The feed turns the
 * time since then into a frame number and repaints its single buffer only when that number
 * changes.
 */
#include "platform/headless/SimulatedCameras.h"

#include <cmath>

#include "platform/Sound.h"

namespace platform::headless {
namespace {

constexpr double kSweep = 2.0;  // Seconds for the bar to cross the picture.

class SimulatedFeed : public CameraFeed {
public:
    SimulatedFeed(const Clock& clock, int width, int height, int fps)
        : _clock(clock), _opened(clock.now()), _fps(fps > 0 ? fps : 20)
    {
        _picture.width = width;
        _picture.height = height;
        _picture.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    }
    [[nodiscard]] int width() const override { return _picture.width; }
    [[nodiscard]] int height() const override { return _picture.height; }
    const Pixels* latest() override
    {
        // A closed feed gives null, though its size and last serial can still be read.
        if (_closed) {
            return nullptr;
        }
        // Numbers start at 1, so serial 0 means nothing has been drawn yet. At 20 frames a second,
        // 0.12 s after opening gives floor(2.4) + 1 = 3.
        const auto frame = static_cast<std::uint64_t>(std::floor((_clock.now() - _opened) * _fps)) + 1;
        if (frame != _serial) {
            _serial = frame;
            // Drawn for the frame's nominal start, not the moment of the call: frame 3 at 20 a
            // second shows 0.1 s.
            SimulatedCameras::draw(_picture, static_cast<double>(frame - 1) / _fps);
        }
        return &_picture;
    }
    [[nodiscard]] std::uint64_t serial() const override { return _serial; }
    void close() override { _closed = true; }

private:
    const Clock& _clock;
    double _opened;
    int _fps;
    std::uint64_t _serial = 0;
    bool _closed = false;
    Pixels _picture;
};

}  // namespace

std::vector<CameraInfo> SimulatedCameras::list()
{
    if (!_present) {
        return {};
    }
    return {CameraInfo{.name = "Simulated camera", .position = "front"}};
}

base::Ref<CameraFeed> SimulatedCameras::open(std::size_t index, int width, int height, int fps)
{
    if (!_present || index != 0) {
        throw MediaError("Camera.open()", "No such camera", std::to_string(index));
    }
    return base::make<SimulatedFeed>(_clock, width > 0 ? width : 640, height > 0 ? height : 480, fps);
}

void SimulatedCameras::draw(Pixels& picture, double time)
{
    // Six vertical bands, so that a mirror image is told apart from the picture.
    constexpr std::uint8_t kBands[6][3] = {{230, 60, 60}, {240, 170, 40}, {240, 230, 70},
                                           {80, 190, 90}, {70, 130, 220}, {150, 80, 200}};
    // At 0.5 s the phase is 0.25, so in a 640 pixel picture the bar covers columns 160 to 199.
    const double phase = std::fmod(time, kSweep) / kSweep;
    const int bar = static_cast<int>(phase * picture.width);
    const int barWidth = std::max(1, picture.width / 16);
    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t* row = picture.rgba.data() + static_cast<std::size_t>(y) * picture.width * 4;
        for (int x = 0; x < picture.width; ++x) {
            // As x stays below the width, the index stays within 0 to 5: column 320 of 640 gives
            // band 3.
            const std::uint8_t* c = kBands[x * 6 / picture.width];
            const bool white = x >= bar && x < bar + barWidth;
            row[x * 4 + 0] = white ? 255 : c[0];
            row[x * 4 + 1] = white ? 255 : c[1];
            row[x * 4 + 2] = white ? 255 : c[2];
            row[x * 4 + 3] = 255;
        }
    }
}

}  // namespace platform::headless
