/*
 * Drives the camera extension through one context and turns its status events into a signal or a
 * log line. Commands go out through call, which fills a byte buffer for the file or the picture,
 * while news of a fresh picture comes back through onStatus. Without a context, commands do
 * nothing and the results are empty.
 */
#include "velbric/extensions/camrecorder/CamRecorder.h"

#include "base/Log.h"
#include "platform/Media.h"

namespace velbric::extensions::camrecorder {

CamRecorder::CamRecorder()
{
    base::log::guarded("CamRecorder()", [this] {
        if (platform::hasMedia()) {
            _context = platform::media().extensions().create(kExtensionId);
        }
        // The handler is set only once there is a context, so a recorder without one never emits
        // an update.
        if (_context) {
            _context->setOnStatus(platform::ExtensionContext::StatusHandler(
                this, [this](std::string_view code, std::string_view level) { onStatus(code, level); }));
        }
    });
}

bool CamRecorder::isSupported()
{
    return _context && _context->answers("as_isSupported");
}

void CamRecorder::startCamera(const std::string& path)
{
    if (_context) {
        (void)_context->call("as_startCamera", {.arguments = {path}});
    }
}

std::vector<std::uint8_t> CamRecorder::stopCamera()
{
    // Stays empty when there is no context or the extension writes nothing, so callers must expect
    // an empty file.
    std::vector<std::uint8_t> file;
    if (_context) {
        (void)_context->call("as_stopCamera", {.bytes = &file});
    }
    return file;
}

std::optional<std::vector<std::uint8_t>> CamRecorder::getFrameByteArray()
{
    if (!_context) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> frame;
    (void)_context->call("as_copyLastFrame", {.bytes = &frame});
    // An untouched buffer means there was no picture, which is reported as none rather than as an
    // empty picture.
    if (frame.empty()) {
        return std::nullopt;
    }
    return frame;
}

void CamRecorder::onStatus(std::string_view code, std::string_view level)
{
    if (code == CAMERA_UPDATED_EVENT) {
        // A listener may let go of the last outside reference to this recorder; this one keeps it
        // and its signal alive until emit returns.
        const base::Ref<CamRecorder> hold(this);
        _updates.emit();
    } else if (code == SHOW_MESSAGE) {
        // For this code the level carries the message text itself. Other codes are ignored.
        base::log::info("Message: " + std::string(level));
    }
}

platform::Signal<>::Id CamRecorder::addUpdateListener(const base::Object* owner, std::function<void()> fn)
{
    return _updates.add(base::Bound<void()>(owner, std::move(fn)));
}

}  // namespace velbric::extensions::camrecorder
