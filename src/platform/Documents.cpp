/*
 * Opens PDF files through Poppler's GLib interface and turns their pages into RGBA pixels.
 * Poppler's functions are looked up in a library opened at run time, while the GLib and cairo
 * calls go through `drawing::api()`. `Documents::open` turns a path into a URI, loads the document
 * and hands it to a `PdfDocument`, which keeps it until destroyed. Page queries and drawing both
 * go through `pageAt`, which checks the number and returns a reference that its caller must drop.
 */
#include "platform/Documents.h"

#include <poppler.h>

#include <cmath>
#include <filesystem>

#include "platform/SharedLibrary.h"
#include "platform/Sound.h"
#include "platform/drawing/Api.h"

namespace platform {
namespace {

/// The reader's functions, from its library, opened the first time a document is.
struct Poppler {
    // `decltype` only reads the signature from Poppler's header, so these pointers keep the
    // declared types without the code naming the functions as link-time symbols.
    decltype(&::poppler_document_new_from_file) documentNewFromFile;
    decltype(&::poppler_document_get_n_pages) documentPages;
    decltype(&::poppler_document_get_page) documentPage;
    decltype(&::poppler_page_get_size) pageSize;
    decltype(&::poppler_page_render) pageRender;
};

/// Opens the reader's library and takes its functions.
Poppler openReader()
{
    const SharedLibrary p(KIDORA_SONAME_POPPLER_GLIB);
    return {
        .documentNewFromFile = p.function<decltype(::poppler_document_new_from_file)>("poppler_document_new_from_file"),
        .documentPages = p.function<decltype(::poppler_document_get_n_pages)>("poppler_document_get_n_pages"),
        .documentPage = p.function<decltype(::poppler_document_get_page)>("poppler_document_get_page"),
        .pageSize = p.function<decltype(::poppler_page_get_size)>("poppler_page_get_size"),
        .pageRender = p.function<decltype(::poppler_page_render)>("poppler_page_render"),
    };
}

/// The functions; throws `MediaError` "SharedLibrary.open(): Cannot load - <reason>" when the
/// library or one of its functions is missing, then and at every later call.
const Poppler& poppler()
{
    return SharedLibrary::opened<&openReader, MediaError>();
}

class PdfDocument : public Document {
public:
    // Takes over the caller's reference without adding one; the destructor drops it, so the caller
    // must not unref the document afterwards.
    explicit PdfDocument(::PopplerDocument* document) : _document(document) {}
    ~PdfDocument() override { drawing::api().g_object_unref(_document); }

    [[nodiscard]] int pages() const override { return poppler().documentPages(_document); }
    // Width and height each fetch the page anew and let it go again, so asking for both looks the
    // page up twice.
    [[nodiscard]] double pageWidth(int page) const override { return size(page).first; }
    [[nodiscard]] double pageHeight(int page) const override { return size(page).second; }

    [[nodiscard]] Pixels render(int page, double scale) const override
    {
        PopplerPage* p = pageAt(page, "Document.render()");
        double w = 0;
        double h = 0;
        poppler().pageSize(p, &w, &h);
        Pixels out;
        // Rounds up so that a partly covered last column or row is kept: 612.5 points at scale 1.5
        // are 918.75, giving 919 pixels. The lower bound of 1 keeps a zero product from giving an
        // empty image.
        out.width = std::max(1, static_cast<int>(std::ceil(w * scale)));
        out.height = std::max(1, static_cast<int>(std::ceil(h * scale)));
        cairo_surface_t* surface =
            drawing::api().cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.width, out.height);
        cairo_t* cr = drawing::api().cairo_create(surface);
        // A new ARGB32 surface starts out transparent, and a PDF page draws only its own marks.
        // Painting white first makes every pixel opaque, which the fixed alpha of 255 below relies
        // on.
        drawing::api().cairo_set_source_rgb(cr, 1, 1, 1);
        drawing::api().cairo_paint(cr);
        // Poppler draws in points, so the scale has to be set before the page is rendered, to turn
        // points into pixels.
        drawing::api().cairo_scale(cr, scale, scale);
        poppler().pageRender(p, cr);
        drawing::api().cairo_destroy(cr);
        // Cairo requires a flush before the pixels are read directly, so that pending drawing has
        // reached memory.
        drawing::api().cairo_surface_flush(surface);
        // Cairo keeps premultiplied BGRA in native order; the page is opaque, so only reorder.
        const unsigned char* data = drawing::api().cairo_image_surface_get_data(surface);
        // Cairo may pad its rows, so the source advances by the stride in bytes while the output
        // is packed at four bytes a pixel.
        const int stride = drawing::api().cairo_image_surface_get_stride(surface);
        out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
        for (int y = 0; y < out.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            std::uint8_t* to = out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4;
            for (int x = 0; x < out.width; ++x) {
                // Reading the pixel as one 32-bit number makes the shifts independent of byte
                // order: 0xFF336699 gives 0x33, 0x66, 0x99 and then 255.
                const std::uint32_t argb = row[x];
                to[x * 4 + 0] = static_cast<std::uint8_t>(argb >> 16);
                to[x * 4 + 1] = static_cast<std::uint8_t>(argb >> 8);
                to[x * 4 + 2] = static_cast<std::uint8_t>(argb);
                to[x * 4 + 3] = 255;
            }
        }
        // `data` points into the surface, so it can go only after the last row is copied.
        drawing::api().cairo_surface_destroy(surface);
        drawing::api().g_object_unref(p);
        return out;
    }

private:
    // Returns a new reference to the page, never null. `where` names the public operation in the
    // error, as this helper serves several.
    PopplerPage* pageAt(int page, const char* where) const
    {
        // The range is checked before Poppler is asked; a page that Poppler cannot give ends in
        // the same error. With three pages, 0 to 2 are accepted and 3 reports "3 of 3".
        PopplerPage* p = page >= 0 && page < pages() ? poppler().documentPage(_document, page) : nullptr;
        if (p == nullptr) {
            throw base::RangeError(where, "Page out of range", std::to_string(page) + " of " + std::to_string(pages()));
        }
        return p;
    }
    [[nodiscard]] std::pair<double, double> size(int page) const
    {
        PopplerPage* p = pageAt(page, "Document.pageSize()");
        double w = 0;
        double h = 0;
        poppler().pageSize(p, &w, &h);
        drawing::api().g_object_unref(p);
        return {w, h};
    }

    ::PopplerDocument* _document;
};

}  // namespace

base::Ref<Document> Documents::open(const std::string& path)
{
    // Taken first, so a missing library throws before anything is allocated that would need
    // freeing.
    const Poppler& reader = poppler();
    GError* error = nullptr;
    // `g_filename_to_uri` accepts only absolute paths, so a relative one is resolved against the
    // current folder.
    const std::string absolute = std::filesystem::absolute(path).string();
    // A failed conversion gives null and skips the load, so at most one of the two calls fills
    // `error`.
    gchar* uri = drawing::api().g_filename_to_uri(absolute.c_str(), nullptr, &error);
    ::PopplerDocument* document = uri != nullptr ? reader.documentNewFromFile(uri, nullptr, &error) : nullptr;
    drawing::api().g_free(uri);
    if (document == nullptr) {
        // The message belongs to the error, so it is copied before the error is freed.
        const std::string reason = error != nullptr ? error->message : "unknown";
        if (error != nullptr) {
            drawing::api().g_error_free(error);
        }
        throw MediaError("Documents.open()", "Cannot open", path + ": " + reason);
    }
    return base::make<PdfDocument>(document);
}

}  // namespace platform
