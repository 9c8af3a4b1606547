/*
 * Builds an atlas from a binary description and controls when its pixels are held. The description
 * lists the pages with their regions first, then the frame lists, whose frames name a page and a
 * region by index. Both loading methods go through load, which handles pages before frame lists
 * and remembers the render path it loaded for; a later load under the other path unloads and
 * starts again. Fetching files early is left to the pages, through prefetch for this atlas or
 * readAhead for others of the same files.
 */
#include "velbric/assets/TextureAtlas.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "base/Error.h"
#include "base/Log.h"
#include "velbric/assets/RenderPath.h"
#include "velbric/io/FileStream.h"
#include "velbric/io/IOUtil.h"

namespace velbric::assets {

TextureAtlas::TextureAtlas(std::string id, std::string tag, std::string file)
    : Asset(std::move(id), std::move(tag), std::move(file))
{
}

base::Ref<TextureAtlas> TextureAtlas::fromFile(const std::string& id, const std::string& tag, const std::string& file)
{
    try {
        io::FileStream fs(file);
        auto atlas = fromFileStream(id, tag, file, fs);
        fs.close();
        return atlas;
    } catch (const std::exception& e) {
        base::log::write(base::log::Level::Error, "TextureAtlas.fromFile(): " + id + " - " + file + " - " + e.what());
        throw;
    }
}

base::Ref<TextureAtlas> TextureAtlas::fromFileStream(const std::string& id, const std::string& tag,
                                                     const std::string& file, io::DataInput& stream)
{
    try {
        auto atlas = base::make<TextureAtlas>(id, tag, file);
        const std::string folder = io::IOUtil::folderOf(file);
        stream.skip(5);
        const std::uint16_t pageCount = stream.readUint16();
        stream.requireRecords(pageCount, 4, "pages");
        for (std::uint16_t p = 0; p < pageCount; ++p) {
            const std::string name = stream.readString();
            auto page = base::make<TextureAtlasPage>(atlas.get(), io::IOUtil::resolveInside(folder, name, {}, file));
            const std::uint16_t regionCount = stream.readUint16();
            // The 8 is the size of one region record, four 16-bit words, and has to change along
            // with the reads below.
            stream.requireRecords(regionCount, 8, "regions");
            for (std::uint16_t r = 0; r < regionCount; ++r) {
                // The top bit of the width: a region of one colour, drawn from the pixel at (x, y).
                constexpr std::uint16_t kSolid = 0x8000;
                const int x = stream.readUint16();
                const int y = stream.readUint16();
                const std::uint16_t widthWord = stream.readUint16();
                const int h = stream.readUint16();
                // A width word of 0x8010 gives a one-colour region 16 wide; with the top bit
                // taken, widths end at 32767.
                page->addRegion(x, y, widthWord & ~kSolid, h, (widthWord & kSolid) != 0);
            }
            atlas->_pages.push_back(std::move(page));
        }
        const std::uint16_t listCount = stream.readUint16();
        stream.requireRecords(listCount, 4, "frame lists");
        for (std::uint16_t l = 0; l < listCount; ++l) {
            auto list = base::make<TextureAtlasAnimation>(atlas.get(), stream.readString());
            const std::uint16_t frameCount = stream.readUint16();
            // Again 8 bytes a record: page index, region word and two offsets, the offsets signed
            // so that a frame can shift left or up.
            stream.requireRecords(frameCount, 8, "frames");
            for (std::uint16_t f = 0; f < frameCount; ++f) {
                const std::uint16_t pageIndex = stream.readUint16();
                // The top bit: the frame shows its region mirrored left to right.
                constexpr std::uint16_t kMirrored = 0x8000;
                const std::uint16_t regionWord = stream.readUint16();
                // A word of 0x8003 means region 3, mirrored; frames can therefore address only the
                // first 32768 regions of a page.
                const std::uint16_t regionIndex = regionWord & ~kMirrored;
                const int offsetX = stream.readInt16();
                const int offsetY = stream.readInt16();
                // Works during reading because the pages and their regions are complete by now;
                // frame lists could not come before them in the stream.
                const auto& page = base::at(atlas->_pages, pageIndex, "TextureAtlas.fromFileStream(): page");
                list->addFrame(base::at(page->regions(), regionIndex, "TextureAtlas.fromFileStream(): region"), offsetX,
                               offsetY, (regionWord & kMirrored) != 0);
            }
            atlas->_animations.push_back(std::move(list));
        }
        return atlas;
    } catch (const std::exception& e) {
        // Name the file in the error that goes on, whatever failed inside.
        base::Error error("TextureAtlas.fromFileStream()", id + " - " + file, e.what());
        base::log::write(base::log::Level::Error, error.what());
        // Callers meet a base::Error whatever type was thrown inside, so they cannot tell causes
        // apart by type.
        throw error;
    }
}

void TextureAtlas::loadResources()
{
    load(false);
}

void TextureAtlas::loadResourcesAside()
{
    load(true);
}

bool TextureAtlas::read() const
{
    // An atlas without pages counts as read, although loaded() is false for it.
    return std::all_of(_pages.begin(), _pages.end(), [](const auto& page) { return page->readingDone(); });
}

void TextureAtlas::load(bool aside)
{
    const bool native = nativeRenderInForce();
    // Being loaded is not enough: the pixels must also be those of the path in force, which can
    // change between two loads.
    if (loaded() && _loadedNative == native) {
        return;
    }
    if (loaded()) {
        unloadResources();  // Loaded for the other render path.
    }
    _loadedNative = native;
    for (const auto& page : _pages) {
        try {
            page->loadTexture(native, aside);
        } catch (const std::exception& e) {
            base::log::write(base::log::Level::Error,
                             "TextureAtlasPage.loadTexture(): " + id() + " - " + page->file() + ": " + e.what());
            throw;
        }
    }
    // Has to follow the pages: on the native path the frames take their copies from the page
    // bitmaps, which are released just below.
    for (const auto& list : _animations) {
        list->loadTextures(native);
    }
    if (native) {
        // The frames keep their own copies; the pages only mark the atlas as loaded.
        for (const auto& page : _pages) {
            page->releaseBitmap();
        }
    }
}

void TextureAtlas::prefetch()
{
    const bool native = nativeRenderInForce();
    // Only an atlas loaded for the path in force has nothing to fetch; one loaded for the other
    // path still passes the request on.
    if (loaded() && _loadedNative == native) {
        return;
    }
    for (const auto& page : _pages) {
        page->prefetch(native);
    }
}

void TextureAtlas::readAhead() const
{
    // Unlike prefetch, this does not ask whether the atlas is loaded, since the reading may serve
    // another atlas of the same files.
    for (const auto& page : _pages) {
        page->readAhead(nativeRenderInForce());
    }
}

void TextureAtlas::unloadResources()
{
    if (!loaded()) {
        // Pages read ahead (`prefetch`) hold their pixels until a load takes them: a scene that
        // read them for a step that did not come gives them back here, and a later load reads
        // the files again.
        for (const auto& page : _pages) {
            page->unloadTexture();
        }
        return;
    }
    for (const auto& page : _pages) {
        page->unloadTexture();
    }
    // On the native path the pixels live in the frames after a load, so unloading the pages alone
    // would leave them in memory.
    for (const auto& list : _animations) {
        list->unloadTextures();
    }
}

void TextureAtlas::onDispose()
{
    // Pages and frame lists were made with a pointer to this atlas and may still be referenced
    // elsewhere, so forget reaches them before the atlas drops its own references.
    for (const auto& page : _pages) {
        page->forget();
    }
    for (const auto& list : _animations) {
        list->forget();
    }
    _pages.clear();
    _animations.clear();
}

}  // namespace velbric::assets
