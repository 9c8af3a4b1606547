/*
 * Turns the four canvases' stamps into bytes and back, and passes those bytes to and from the
 * application's saver. The format carries no names or tags for its fields, so the reader's calls
 * must follow the writer's in the same order and with the same types. Reading asks the saver for
 * its kept bytes first and turns to the stored file only when there are none.
 */
#include "units/unit10/activity/CanvasFile.h"

#include "kidora/WorkSaver.h"
#include "units/shared/ByteFields.h"

namespace units::unit10::activity {

namespace {

/// Four canvases of stamps a finger can lay come to far less; anything bigger is not ours.
constexpr std::uintmax_t kMaxFileBytes = 8u << 20;

}  // namespace

std::vector<std::uint8_t> CanvasFile::encode(const CanvasRecords& canvases)
{
    shared::ByteWriter out("CanvasFile.encode()");
    for (const auto& stamps : canvases) {
        // An empty canvas still writes its count of 0, which keeps the later blocks in their
        // places.
        out.i32(static_cast<std::int32_t>(stamps.size()));
        for (const StampRecord& stamp : stamps) {
            out.text(stamp.id);
            out.i32(stamp.x);
            out.i32(stamp.y);
        }
    }
    return out.take();
}

CanvasRecords CanvasFile::decode(std::span<const std::uint8_t> bytes)
{
    shared::ByteReader in(bytes, "CanvasFile.decode()");
    CanvasRecords canvases;
    for (auto& stamps : canvases) {
        // A negative count runs the loop no times, as 0 does.
        const std::int32_t count = in.i32();
        // The count is not trusted with memory: each stamp is read, checked, then kept.
        for (std::int32_t i = 0; i < count; ++i) {
            StampRecord stamp;
            stamp.id = in.text();
            stamp.x = in.i32();
            stamp.y = in.i32();
            stamps.push_back(std::move(stamp));
        }
    }
    return canvases;
}

CanvasRecords CanvasFile::read(const std::string& path)
{
    if (const std::vector<std::uint8_t>* kept = kidora::WorkSaver::keptWork(path)) {
        return decode(*kept);
    }
    const auto bytes = shared::readStoredFile(path, kMaxFileBytes, "CanvasFile.read()");
    return bytes ? decode(*bytes) : CanvasRecords{};
}

void CanvasFile::write(const std::string& path, const CanvasRecords& canvases)
{
    kidora::WorkSaver::saveWork(path, encode(canvases), "CanvasFile.write()");
}

void CanvasFile::erase(const std::string& path)
{
    kidora::WorkSaver::eraseWork(path);
}

}  // namespace units::unit10::activity
