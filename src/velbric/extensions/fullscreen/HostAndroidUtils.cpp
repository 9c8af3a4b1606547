/*
 * Sends full-screen requests to the Android extension and reads its JSON answers defensively.
 * Nearly every operation goes through call, which gets the shared context from context(), and that
 * makes and initialises it on first need. Where there is no context, call gives JSON null, which
 * the type checks in each getter turn into 0, false or none. The context and the log flag are
 * shared by the whole program.
 */
#include "velbric/extensions/fullscreen/HostAndroidUtils.h"

#include "base/Error.h"
#include "base/Log.h"
#include "platform/Device.h"
#include "platform/Media.h"
#include "velbric/extensions/fullscreen/data/HostAndroidUtilsUIFlags.h"

namespace velbric::extensions::fullscreen {

HostAndroidUtils::HostAndroidUtils()
{
    throw base::Error("HostAndroidUtils is static class.");
}

base::Ref<platform::ExtensionContext>& HostAndroidUtils::held()
{
    static auto* context = new base::Ref<platform::ExtensionContext>();
    return *context;
}

bool HostAndroidUtils::isSupported()
{
    // The search is case-sensitive, and without a device the answer is false.
    return platform::hasDevice() && platform::device().manufacturer().find("Android") != std::string::npos;
}

void HostAndroidUtils::log(std::string_view text)
{
    if (_logEnabled) {
        base::log::info(text);
    }
}

platform::ExtensionContext* HostAndroidUtils::context()
{
    // Checked on each call, before the kept context is looked at, so nothing is created or used
    // off Android.
    if (!isSupported()) {
        return nullptr;
    }
    if (!held()) {
        if (platform::hasMedia()) {
            held() = platform::media().extensions().create(kExtensionId);
        }
        // A failed creation leaves nothing held, so the next operation tries again and, with
        // logging on, logs again.
        if (!held()) {
            log(std::string("Error creating extension context for ") + kExtensionId);
            return nullptr;
        }
        // Sent once per created context, with the log flag as it is at that moment. Turning
        // logging on later changes only the messages written here, so call setLogEnabled before
        // the first operation if the extension is to know.
        held()->call("init", {.arguments = {_logEnabled}});
    }
    return held().get();
}

nlohmann::json HostAndroidUtils::call(std::string_view name, nlohmann::json arguments)
{
    platform::ExtensionContext* c = context();
    if (c == nullptr) {
        // Becomes a JSON null, which fails each caller's type check.
        return nullptr;
    }
    return c->call(name, {.arguments = std::move(arguments)});
}

void HostAndroidUtils::setUIVisibility(std::int32_t flags)
{
    (void)call("setUIVisibility", {flags});
}

void HostAndroidUtils::setStatusBarColor(std::string_view color)
{
    // Fetched before the colour is checked, so without a context even an empty colour returns
    // quietly instead of throwing.
    platform::ExtensionContext* c = context();
    if (c == nullptr) {
        return;
    }
    if (color.empty()) {
        throw base::ArgumentError("Parameter color cannot be null.");
    }
    (void)c->call("setStatusBarColor", {.arguments = {std::string(color)}});
}

void HostAndroidUtils::setBrightness(double value)
{
    (void)call("setBrightness", {value});
}

std::int32_t HostAndroidUtils::screenWidth()
{
    const nlohmann::json answer = call("getScreenWidth");
    // Only an integer is accepted: 1080 gives 1080, but 1080.0, null or text gives 0. Callers
    // should read 0 as unknown.
    return answer.is_number_integer() ? answer.get<std::int32_t>() : 0;
}

std::int32_t HostAndroidUtils::screenHeight()
{
    const nlohmann::json answer = call("getScreenHeight");
    return answer.is_number_integer() ? answer.get<std::int32_t>() : 0;
}

std::optional<data::HostAndroidUtilsDisplayMetrics> HostAndroidUtils::displayMetrics()
{
    const nlohmann::json m = call("getDisplayMetrics");
    // The key is looked for first because a const JSON object must not be indexed by a key it
    // lacks.
    const auto number = [&](const char* key) { return m.contains(key) && m[key].is_number(); };
    const auto integer = [&](const char* key) { return m.contains(key) && m[key].is_number_integer(); };
    // All six fields must be there with the right type, or the caller gets none rather than partly
    // filled metrics. A density of 3 passes as a number, but a widthPixels of 1080.0 fails as an
    // integer.
    if (!m.is_object() || !number("density") || !integer("densityDpi") || !integer("widthPixels") ||
        !integer("heightPixels") || !number("xdpi") || !number("ydpi")) {
        return std::nullopt;
    }
    return data::HostAndroidUtilsDisplayMetrics(
        m["density"].get<double>(), m["densityDpi"].get<std::int32_t>(), m["widthPixels"].get<std::int32_t>(),
        m["heightPixels"].get<std::int32_t>(), m["xdpi"].get<double>(), m["ydpi"].get<double>());
}

std::int32_t HostAndroidUtils::systemVersion()
{
    const nlohmann::json answer = call("getSystemVersion");
    return answer.is_number_integer() ? answer.get<std::int32_t>() : 0;
}

std::optional<std::vector<std::int32_t>> HostAndroidUtils::supportedUIFlags()
{
    // Off Android the list is empty, while on Android a missing context leads to none, so the two
    // cases can be told apart.
    if (!isSupported()) {
        return std::vector<std::int32_t>{};
    }
    const nlohmann::json answer = call("getSupportedUIFlags");
    if (!answer.is_array()) {
        return std::nullopt;
    }
    std::vector<std::int32_t> flags;
    for (const auto& flag : answer) {
        // One wrong entry discards the whole list: [1, "x", 4] gives none, not [1] or [1, 4].
        if (!flag.is_number_integer()) {
            return std::nullopt;
        }
        flags.push_back(flag.get<std::int32_t>());
    }
    return flags;
}

bool HostAndroidUtils::isStatusBarColorSupported()
{
    const nlohmann::json answer = call("isStatusBarColorSupported");
    // Anything but a JSON true, including null from a missing context, counts as unsupported.
    return answer.is_boolean() && answer.get<bool>();
}

bool HostAndroidUtils::isImmersiveFullScreenSupported()
{
    const nlohmann::json answer = call("isImmersiveFullScreenSupported");
    return answer.is_boolean() && answer.get<bool>();
}

void HostAndroidUtils::dispose()
{
    // Clearing the reference after disposal lets the next operation create and initialise a new
    // context; without that, context() would hand out the disposed one.
    if (held()) {
        held()->dispose();
        held() = nullptr;
    }
}

void HostAndroidUtils::hideSystemBars(std::string_view manufacturer)
{
    // The caller's text is tested first, so other devices never reach the extension. The support
    // question then goes through context(), which checks the device's own manufacturer text as
    // well.
    if (manufacturer.find("Android") != std::string_view::npos && isImmersiveFullScreenSupported()) {
        setUIVisibility(data::HostAndroidUtilsUIFlags::IMMERSIVE);
    }
}

}  // namespace velbric::extensions::fullscreen
