/*
 * Compiles a vertex and a fragment source, links them into one program and owns its GL name until
 * destruction. A failed compile or link throws with the driver's log, so a constructor that
 * returns has left a linked program ready for `use`. These GL calls need a current context, the
 * destructor's included.
 */
#include "render/detail/Program.h"

#include <GLES2/gl2.h>

#include <string>

#include "base/Error.h"

namespace render::detail {
namespace {

unsigned compile(GLenum type, std::string_view source)
{
    const GLuint shader = glCreateShader(type);
    const char* text = source.data();
    // A string view need not end in a null byte, so its length goes along.
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw base::Error("Program()", "Shader does not compile", log);
    }
    return shader;
}

}  // namespace

// The projected third component becomes `gl_Position.w`, so the GPU divides by it and interpolates
// with perspective.
const char* const kVertexShader = R"(
attribute vec3 a_position;
attribute vec4 a_color;
attribute vec2 a_uv;
uniform mat3 u_projection;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    vec3 p = u_projection * a_position;
    gl_Position = vec4(p.xy, 0.0, p.z);
    v_color = a_color;
    v_uv = a_uv;
}
)";

Program::Program(std::string_view vertex, std::string_view fragment)
{
    const unsigned vs = compile(GL_VERTEX_SHADER, vertex);
    const unsigned fs = compile(GL_FRAGMENT_SHADER, fragment);
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    // Attribute locations take effect only at linking, so they are bound before it.
    glBindAttribLocation(_program, 0, "a_position");
    glBindAttribLocation(_program, 1, "a_color");
    glBindAttribLocation(_program, 2, "a_uv");
    glLinkProgram(_program);
    // Attached shaders are only marked for deletion here and go with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetProgramInfoLog(_program, sizeof log, nullptr, log);
        glDeleteProgram(_program);
        _program = 0;
        throw base::Error("Program()", "Program does not link", log);
    }
}

Program::~Program()
{
    if (_program != 0) {
        glDeleteProgram(_program);
    }
}

void Program::use() const
{
    glUseProgram(_program);
}

int Program::uniform(const char* name) const
{
    // Gives -1 for a name that is not an active uniform.
    return glGetUniformLocation(_program, name);
}

}  // namespace render::detail
