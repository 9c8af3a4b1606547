#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Object.h"

namespace tween {

/// How an attribute's number is to be read: a plain number, a colour of four 8-bit channels
/// (0xAARRGGBB, each channel interpolated by itself), or a flag (0 or 1).
enum class Kind : std::uint8_t { Number, Color, Boolean };

/// One named attribute of a target class and how to read and write it as a number.
/// Tweens and keyframe animators drive targets only through these.
struct Attribute {
    std::string_view name;
    Kind kind = Kind::Number;
    double (*get)(const base::Object&) = nullptr;
    void (*set)(base::Object&, double) = nullptr;
};

/// The table of named attributes of one class, chained to its base class's table. Each animatable
/// class keeps one as a function-local static and returns it from `attributes()`.
class Attributes {
public:
    Attributes(std::string_view className, std::initializer_list<Attribute> own, const Attributes* base = nullptr);

    /// The attribute of that name, this class's own first, then its bases'; none if it has none.
    [[nodiscard]] const Attribute* find(std::string_view name) const noexcept;
    /// The qualified name of the class, as error messages show the target.
    [[nodiscard]] std::string_view className() const noexcept { return _className; }

private:
    std::string_view _className;
    std::vector<Attribute> _own;
    const Attributes* _base;
};

/// Implemented by every object whose attributes tweens and animators may drive (nodes, clipping
/// rectangles, filters, application objects). The table is the object's dynamic class's, so a
/// node reached as a `Node` still shows the colour of an image node.
class Animatable {
public:
    [[nodiscard]] virtual const Attributes& attributes() const = 0;

protected:
    Animatable() = default;
    Animatable(const Animatable&) = default;
    Animatable& operator=(const Animatable&) = default;
    ~Animatable() = default;
};

/// An object that tweens and animators can target: an engine object with an attribute table.
template <class T>
concept Target = std::derived_from<T, base::Object> && std::derived_from<T, Animatable>;

namespace detail {

template <class M>
struct MemberOf;
template <class C, class R>
struct MemberOf<R (C::*)() const> {
    using Class = C;
};
template <class C, class R>
struct MemberOf<R (C::*)() const noexcept> {
    using Class = C;
};

template <auto Getter>
double read(const base::Object& object)
{
    using C = typename MemberOf<decltype(Getter)>::Class;
    return static_cast<double>((static_cast<const C&>(object).*Getter)());
}

template <auto Getter, auto Setter>
void write(base::Object& object, double value)
{
    using C = typename MemberOf<decltype(Getter)>::Class;
    auto& target = static_cast<C&>(object);
    using R = std::remove_cvref_t<decltype((target.*Getter)())>;
    if constexpr (std::is_same_v<R, bool>) {
        (target.*Setter)(value != 0);
    } else {
        (target.*Setter)(static_cast<R>(value));
    }
}

}  // namespace detail

/// An attribute read by a getter and written by a setter of the class, for example
/// `tween::attribute<&Node::alpha, &Node::setAlpha>("alpha")`. The kind follows from the getter's
/// type (a `bool` getter makes a flag) unless it is given: colours say `Kind::Color`.
template <auto Getter, auto Setter>
Attribute attribute(std::string_view name, std::optional<Kind> kind = std::nullopt)
{
    using C = typename detail::MemberOf<decltype(Getter)>::Class;
    using R = std::remove_cvref_t<decltype((std::declval<const C&>().*Getter)())>;
    Kind k = kind.value_or(std::is_same_v<R, bool> ? Kind::Boolean : Kind::Number);
    return Attribute{name, k, &detail::read<Getter>, &detail::write<Getter, Setter>};
}

}  // namespace tween
