#pragma once

#include <string_view>

namespace units::unit9::journal {

/// What the shapes notebook does for the sections of its topic pages: the photo, the recording,
/// the shape's information and the drawing board call it to keep its prompts, its help mode and
/// its blocking in step with the child. The notebook scene implements it.
class PageHost {
public:
    /// The help button takes touches again, or stops taking them.
    virtual void enabledHelp() = 0;
    virtual void disabledHelp() = 0;
    /// A running tutorial or prompt stops (the shape's information shows again), the page's idle
    /// wait starts again from its full time and holds.
    virtual void statusTutorial() = 0;
    /// The page's idle wait runs on from where it stands, or holds.
    virtual void statusTimerPageObjects(bool on) = 0;
    /// Help mode: the sections show their help buttons, or hide them (then the help button takes
    /// touches again and the page is unblocked).
    virtual void statusHelp(bool on) = 0;
    /// The page takes no touches while blocked.
    virtual void blockPage(bool on) = 0;
    /// While the section `section` ("photo" or "audio") works, the other sections, the bookmark
    /// and the help button take no touches and the page's idle wait holds; `on` ends that.
    virtual void blockSections(std::string_view section, bool on) = 0;

protected:
    PageHost() = default;
    PageHost(const PageHost&) = default;
    PageHost& operator=(const PageHost&) = default;
    ~PageHost() = default;
};

}  // namespace units::unit9::journal
