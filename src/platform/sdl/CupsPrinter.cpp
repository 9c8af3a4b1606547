/*
 * Prints by writing the picture to a temporary PNG and handing it to `lp` on a thread of its own.
 * The file is written on the caller's thread; the worker runs the command, then deletes the file.
 */
#include "platform/sdl/CupsPrinter.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "base/ChildProcess.h"
#include "base/Log.h"
#include "platform/PhotoLibrary.h"

namespace platform::sdl {

namespace {

/// Runs a command of the print system, its complaints unseen; its exit status (-1 when it could
/// not start or ran past `limit`).
int run(const std::vector<std::string>& argv, std::string* output, std::chrono::seconds limit)
{
    auto result = base::ChildProcess::run(argv, limit, base::ChildProcess::Errors::Discarded);
    if (output != nullptr) {
        *output = std::move(result.output);
    }
    return result.exitCode;
}

}  // namespace

CupsPrinter::CupsPrinter(std::string temporaryFolder) : _temporary(std::move(temporaryFolder)) {}

CupsPrinter::~CupsPrinter()
{
    // Destroying a joinable thread would end the program, so destruction waits for jobs still
    // running.
    for (std::thread& job : _jobs) {
        job.join();
    }
}

bool CupsPrinter::available()
{
    std::string destinations;
    // A clean exit is not enough: no output means no destination.
    return run({"lpstat", "-e"}, &destinations, std::chrono::seconds(2)) == 0 && !destinations.empty();
}

void CupsPrinter::print(const Pixels& picture, Orientation orientation)
{
    // The process id and counter keep names apart between processes and between jobs.
    const std::string file = (std::filesystem::path(_temporary) /
                              ("print-" + std::to_string(::getpid()) + "-" + std::to_string(++_count) + ".png"))
                                 .string();
    const std::vector<std::uint8_t> png = encodePng(picture);
    {
        // Closed at the end of this block, so the file is complete before `lp` opens it.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!out) {
            base::log::warning("The picture to print could not be written to " + file);
            return;
        }
    }
    const std::string turn = orientation == Orientation::Landscape ? "landscape" : "portrait";
    std::lock_guard lock(_mutex);
    // Captured by value, as `print` returns while the job may still run.
    _jobs.emplace_back([file, turn] {
        if (run({"lp", "-s", "-t", "Kidora story", "-o", turn, "-o", "fit-to-page", file}, nullptr,
                std::chrono::seconds(60)) != 0) {
            base::log::warning("The print job was not taken by the print system");
        }
        // With an error code, a failed removal cannot throw out of the thread.
        std::error_code ec;
        std::filesystem::remove(file, ec);
    });
}

}  // namespace platform::sdl
