#pragma once

// Where a frame's work goes, part by part, by the wall clock and by the thread's CPU time, with the
// bytes of texture that it uploaded. Off unless a trace exists: whoever measures (the speed bench)
// makes one, the game marks the end of each part of its frame, the textures time their uploads,
// and the measurer takes each frame's figures after the frame. At most one trace at a time.

#include <array>
#include <cstddef>
#include <cstdint>

namespace render {

class FrameTrace {
public:
    /// The parts of a frame, in the order the game runs them. `Upload` is not one of them: it
    /// is the time spent inside texture uploads, which the parts that upload (videos, the stage's
    /// video, a drawing) include.
    enum class Part : std::uint8_t {
        Animations,  ///< Frame animations.
        Animators,   ///< Keyframe animators.
        Videos,      ///< Films: their pictures taken from the decoders and uploaded.
        Touches,
        Scene,  ///< The scene's update and the game's own.
        Tweens,
        StageVideo,  ///< The picture of the stage's video surface.
        Draw,        ///< Drawing the 3D view and the stage, when anything changed.
        Release,     ///< Objects released during the frame, freed.
        Upload,
    };
    static constexpr std::size_t kParts = 10;
    /// The names of the parts, as the bench prints them.
    static constexpr std::array<const char*, kParts> kNames{"animations", "animators",  "videos", "touches", "scene",
                                                            "tweens",     "stagevideo", "draw",   "release", "upload"};

    /// Milliseconds of each part of one frame.
    struct Frame {
        std::array<double, kParts> wallMs{};
        std::array<double, kParts> cpuMs{};
        std::int64_t uploadBytes = 0;
        int uploads = 0;  ///< Calls that sent pixels to a texture.
    };

    /// Becomes the trace that frames report to, until it is destroyed.
    FrameTrace();
    ~FrameTrace();
    FrameTrace(const FrameTrace&) = delete;
    FrameTrace& operator=(const FrameTrace&) = delete;

    /// A frame begins: the first part counts from now.
    static void begin() noexcept;
    /// `part` ran from the last mark (or the frame's beginning) to now.
    static void mark(Part part) noexcept;
    /// Times an upload of `bytes` of texture for its scope.
    class Upload {
    public:
        explicit Upload(std::int64_t bytes) noexcept;
        ~Upload();
        Upload(const Upload&) = delete;
        Upload& operator=(const Upload&) = delete;

    private:
        double _wall = 0;
        double _cpu = 0;
    };

    /// The figures of the frames since the last call, and a fresh start.
    [[nodiscard]] Frame take() noexcept;

private:
    Frame _frame;
    double _lastWall = 0;
    double _lastCpu = 0;
};

}  // namespace render
