#pragma once

#include <string>

namespace velbric::assets {

/// A named time range of a video, from its scene file. Immutable.
class VideoSection {
public:
    VideoSection(std::string name, double start, double end) : _name(std::move(name)), _start(start), _end(end) {}
    [[nodiscard]] const std::string& name() const noexcept { return _name; }
    /// Seconds into the file.
    [[nodiscard]] double start() const noexcept { return _start; }
    [[nodiscard]] double end() const noexcept { return _end; }
    [[nodiscard]] double duration() const noexcept { return _end - _start; }
    /// "VideoSection{_name=<name>,_start=<start>,_end=<end>}".
    [[nodiscard]] std::string toString() const;

private:
    std::string _name;
    double _start;
    double _end;
};

}  // namespace velbric::assets
