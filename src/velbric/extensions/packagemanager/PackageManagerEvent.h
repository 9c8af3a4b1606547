#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace velbric::extensions::packagemanager {

/// A reply of the package extension: its type is the reply code, `param` its payload (parsed
/// JSON, or the reply's text when it is not JSON). Neither bubbles nor can be cancelled.
class PackageManagerEvent {
public:
    static constexpr const char* GET_SYSTEM_APPS = "GET_SYSTEM_APPS";
    static constexpr const char* GET_USER_APPS = "GET_USER_APPS";
    static constexpr const char* GET_PARAM_APP = "GET_PARAM_APP";
    static constexpr const char* SUCCESS_RUN_APP = "SUCCESS_RUN_APP";
    static constexpr const char* ERROR_RUN_APP = "ERROR_RUN_APP";

    PackageManagerEvent(std::string type, bool bubbles = false, bool cancelable = false, nlohmann::json param = "")
        : _type(std::move(type)), _bubbles(bubbles), _cancelable(cancelable), _param(std::move(param))
    {
    }
    [[nodiscard]] const std::string& type() const noexcept { return _type; }
    [[nodiscard]] bool bubbles() const noexcept { return _bubbles; }
    [[nodiscard]] bool cancelable() const noexcept { return _cancelable; }
    [[nodiscard]] const nlohmann::json& param() const noexcept { return _param; }

private:
    std::string _type;
    bool _bubbles;
    bool _cancelable;
    nlohmann::json _param;
};

}  // namespace velbric::extensions::packagemanager
