/*
 * Turns pictures and media results into flat byte strings and back. Each writer has a reader that
 * assumes exactly its layout, so the two must change together. Entries carry no version or type
 * mark, so the caller has to know which reader fits.
 */
#include "CachedRender.h"

#include <algorithm>

namespace content {

Bytes CachedRender::imageBytes(const Image& image)
{
    ByteWriter w;
    w.u32(static_cast<std::uint32_t>(image.width)), w.u32(static_cast<std::uint32_t>(image.height));
    w.bytes(image.rgba);
    return w.take();
}

Image CachedRender::bytesImage(const Bytes& b)
{
    // Reads four bytes, highest first: 0, 0, 1, 0 gives 256. The pixels therefore start at byte 8,
    // after width and height.
    auto rd = [&](size_t o) { return static_cast<int>((b[o] << 24) | (b[o + 1] << 16) | (b[o + 2] << 8) | b[o + 3]); };
    Image image(rd(0), rd(4));
    std::copy(b.begin() + 8, b.end(), image.rgba.begin());
    return image;
}

Bytes CachedRender::mediaBytes(const MediaResult& r)
{
    nlohmann::json j;
    j["extension"] = r.extension;
    j["seconds"] = r.seconds;
    j["width"] = r.width, j["height"] = r.height, j["fps"] = r.fps;
    j["sections"] = nlohmann::json::array();
    for (auto& s : r.sections) {
        // Stored as a three-element array that bytesMedia reads by position, so the order name,
        // start, end matters.
        j["sections"].push_back({s.name, s.start, s.end});
    }
    auto meta = j.dump();
    ByteWriter w;
    // The JSON's length comes first because the file's bytes follow it with no separator.
    w.u32(static_cast<std::uint32_t>(meta.size()));
    w.bytes(std::span(reinterpret_cast<const std::uint8_t*>(meta.data()), meta.size()));
    w.bytes(r.file);
    return w.take();
}

MediaResult CachedRender::bytesMedia(const Bytes& b)
{
    auto n = static_cast<size_t>((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]);
    auto j = nlohmann::json::parse(std::string(b.begin() + 4, b.begin() + 4 + static_cast<long>(n)));
    MediaResult r;
    r.extension = j["extension"], r.seconds = j["seconds"];
    r.width = j["width"], r.height = j["height"], r.fps = j["fps"];
    for (auto& s : j["sections"]) {
        r.sections.push_back({s[0], s[1], s[2]});
    }
    r.file.assign(b.begin() + 4 + static_cast<long>(n), b.end());
    return r;
}

}  // namespace content
