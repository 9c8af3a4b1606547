// The yardstick of the speed bench: the least a program of ours could do on this machine. It opens
// the same window through SDL2 with the same GL ES context, uploads one full-screen texture and
// draws it 60 times a second; with "clear", the floor below that: it only clears the window and
// swaps. It prints one JSON line: milliseconds from launch to its context (with the moments
// between: main() reached, SDL's video started, the window made), resident memory, and CPU
// milliseconds a frame.
//   bench_yardstick SECONDS [clear]     (KIDORA_BENCH_LAUNCH_NS: the launch time, CLOCK_REALTIME)

#include <GLES2/gl2.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "SpeedProbe.h"

namespace {

GLuint compile(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

}  // namespace

int main(int argc, char** argv)
{
    const double atMain = bench::msSinceLaunch();
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const bool clearOnly = argc > 2 && std::strcmp(argv[2], "clear") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_yardstick: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const double atVideo = bench::msSinceLaunch();
    SDL_Window* window = SDL_CreateWindow("yardstick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    const double atWindow = bench::msSinceLaunch();
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "bench_yardstick: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    const double toContext = bench::msSinceLaunch();

    constexpr int kWidth = 1024;
    constexpr int kHeight = 768;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<unsigned char>(i / 4 % kWidth / 4);
        pixels[i + 1] = static_cast<unsigned char>(i / 4 / kWidth / 3);
        pixels[i + 2] = 160;
        pixels[i + 3] = 255;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER,
                                    "attribute vec2 p; varying vec2 uv;"
                                    "void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0, 1); }"));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER,
                                    "precision mediump float; varying vec2 uv; uniform sampler2D t;"
                                    "void main() { gl_FragColor = texture2D(t, uv); }"));
    glBindAttribLocation(program, 0, "p");
    glLinkProgram(program);
    glUseProgram(program);
    const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);

    bench::Pacer pacer;
    const bench::CpuClock cpu;
    const bench::RasteriserClock raster;
    int frames = 0;
    while (pacer.elapsed() < seconds) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        glViewport(0, 0, kWidth, kHeight);
        if (clearOnly) {
            glClearColor(1, 1, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        } else {
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        SDL_GL_SwapWindow(window);
        ++frames;
        pacer.waitNextFrame();
    }
    std::printf(
        "{\"to_context_ms\": %.1f, \"main_ms\": %.1f, \"video_ms\": %.1f, \"window_ms\": %.1f, \"rss_mib\": %.1f, "
        "\"rss_anon_mib\": %.1f, \"rss_file_mib\": %.1f, "
        "\"cpu_ms_per_frame\": %.2f, \"cpu_percent\": %.1f, \"raster_percent\": %.1f}\n",
        toContext, atMain, atVideo, atWindow, bench::residentMiB(), bench::statusMiB("RssAnon"),
        bench::statusMiB("RssFile"), cpu.ms() / frames, cpu.ms() / (pacer.elapsed() * 10),
        raster.ms() / (pacer.elapsed() * 10));
    bench::keepMemoryMap(clearOnly ? "floor" : "yardstick");
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
