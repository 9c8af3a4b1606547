#pragma once

#include <memory>
#include <string>

namespace render {

/// A GL ES 2 context without a window (EGL, surfaceless), for tests, benchmarks and tools that draw
/// into render textures and read the pixels back. Software GL serves. Current from construction.
class OffscreenContext {
public:
    /// A context with a back buffer of the given size; `ok()` tells whether it was made.
    OffscreenContext(int width = 64, int height = 64);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    [[nodiscard]] bool ok() const noexcept;
    [[nodiscard]] const std::string& error() const noexcept { return _error; }
    /// The GL renderer's name ("llvmpipe ..." on software GL).
    [[nodiscard]] std::string renderer() const;
    void makeCurrent();

private:
    struct State;
    std::unique_ptr<State> _state;
    std::string _error;
};

}  // namespace render
