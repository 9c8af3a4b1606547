#pragma once

#include <string_view>

namespace render::detail {

/// A linked GL ES 2 program. Attribute 0 is the position (x, y, w), 1 the colour, 2 the texture
/// coordinates. Owned by the painter's state.
class Program {
public:
    Program() = default;
    Program(std::string_view vertex, std::string_view fragment);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void use() const;
    [[nodiscard]] int uniform(const char* name) const;
    [[nodiscard]] unsigned name() const noexcept { return _program; }

private:
    unsigned _program = 0;
};

/// The vertex shader shared by every program: homogeneous positions through the projection.
extern const char* const kVertexShader;

}  // namespace render::detail
