#pragma once

#include <string>

#include "base/Object.h"
#include "base/Ref.h"
#include "platform/Device.h"

namespace platform {

/// An opened PDF document. Owned by whoever opened it.
class Document : public base::Object {
public:
    [[nodiscard]] virtual int pages() const = 0;
    /// Page size in points (1/72 inch); `page` counts from 0.
    [[nodiscard]] virtual double pageWidth(int page) const = 0;
    [[nodiscard]] virtual double pageHeight(int page) const = 0;
    /// The page drawn on white at `scale` pixels a point, RGBA. Throws `base::RangeError` for
    /// a page that does not exist.
    [[nodiscard]] virtual Pixels render(int page, double scale) const = 0;
};

/// Opens documents for the PDF reader and the web view. Owned by the device.
class Documents {
public:
    virtual ~Documents() = default;
    /// Throws `MediaError` when the file is missing or not a document.
    virtual base::Ref<Document> open(const std::string& path);
};

}  // namespace platform
