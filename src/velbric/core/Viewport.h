#pragma once

#include <optional>

namespace velbric::core {

/// The mapping of the design stage (1024 x 768 design units) onto the screen: one uniform
/// scale that fits it, and where the scaled stage lies, centred. Made once at start-up by the
/// `GameLauncher` and never changed during the run; `Game` keeps a copy.
class Viewport {
public:
    /// A rectangle in screen pixels.
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        friend bool operator==(const Rect&, const Rect&) = default;
    };

    /// The screen as Android's full-screen extension measures it, on Android only.
    struct AndroidScreen {
        int width = 0;
        int height = 0;
        bool immersive = false;  ///< Immersive full screen supported: the height counts too.
    };

    /// `width` x `height` is the full screen in pixels. On Android the extension's figures
    /// replace them: its width always, its height when immersive full screen is supported.
    Viewport(int originalWidth, int originalHeight, int width, int height,
             std::optional<AndroidScreen> android = std::nullopt);

    [[nodiscard]] int originalWidth() const { return _originalWidth; }
    [[nodiscard]] int originalHeight() const { return _originalHeight; }
    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }
    [[nodiscard]] int centerX() const { return _width >> 1; }
    [[nodiscard]] int centerY() const { return _height >> 1; }
    [[nodiscard]] double scaleX() const { return _scaleX; }
    [[nodiscard]] double scaleY() const { return _scaleY; }
    /// Screen pixels per design unit: the smaller of the two axis scales.
    [[nodiscard]] double scale() const { return _scale; }

    /// The whole screen: (0, 0, width, height).
    [[nodiscard]] const Rect& getBounds() const { return _rectanglePosition; }
    /// Where the scaled design stage lies on the screen, centred.
    [[nodiscard]] const Rect& getBoundsCenter() const { return _rectangleCenter; }

private:
    int _originalWidth;
    int _originalHeight;
    int _width;
    int _height;
    double _scaleX;
    double _scaleY;
    double _scale;
    Rect _rectangleCenter;
    Rect _rectanglePosition;
};

}  // namespace velbric::core
