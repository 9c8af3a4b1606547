#pragma once

#include <string>
#include <string_view>

#include "base/Ref.h"

namespace velbric::core {

class Node;

/// What every node class tells about itself: its qualified name ("velbric.ui::Button": package
/// path, "::", class name) and how to make an empty one. `VELBRIC_NODE` writes both.
class NodeClassInfo {
public:
    virtual ~NodeClassInfo() = default;
    [[nodiscard]] virtual std::string_view className() const = 0;

protected:
    /// A new node of exactly this class, made without arguments.
    [[nodiscard]] virtual base::Ref<Node> makeEmpty() const = 0;
};

/// Declares a node class's qualified name and empty constructor. Put it first in the class body.
#define VELBRIC_NODE(Class, qualifiedName)                                      \
public:                                                                         \
    static constexpr std::string_view kClassName = qualifiedName;               \
    [[nodiscard]] std::string_view className() const override                   \
    {                                                                           \
        return kClassName;                                                      \
    }                                                                           \
                                                                                \
protected:                                                                      \
    [[nodiscard]] ::base::Ref<::velbric::core::Node> makeEmpty() const override \
    {                                                                           \
        return ::base::Ref<::velbric::core::Node>(::base::make<Class>());       \
    }                                                                           \
                                                                                \
private:

/// The registry of node classes by qualified name, through which scene files make their nodes.
/// A class registers once (`NodeClass::add<T>()`), best from a table that the program links for
/// certain: a registrar object alone in a static library is dropped when nothing else refers to it.
class NodeClass {
public:
    using Factory = base::Ref<Node> (*)();

    static void add(std::string_view qualifiedName, Factory factory);
    template <class T>
    static void add()
    {
        add(T::kClassName, [] { return base::Ref<Node>(base::make<T>()); });
    }
    [[nodiscard]] static bool known(std::string_view qualifiedName);
    /// A new node of the named class; an argument error for an unknown name.
    [[nodiscard]] static base::Ref<Node> create(std::string_view qualifiedName);
};

}  // namespace velbric::core
