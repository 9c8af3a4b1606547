/*
 * Turns the text of an effect definition into a ParticleDefinition, or throws at the first thing
 * it can't accept. parse() drives a Reader over the text from front to back, one element at a
 * time, and passes each name and value to apply(), which picks the member, the kind of value and
 * the allowed range. The Reader returns views into the caller's text, so that text has to stay
 * alive during the parse. A failure leaves no half-filled result, because the definition is a
 * local of parse() and is returned only once the end of the text has been checked.
 */
#include "velbric/particles/ParticleDefinition.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <set>
#include <string>

#include "base/Error.h"
#include "render/BlendMode.h"
#include "velbric/particles/ParticleSystem.h"

namespace velbric::particles {
namespace {

constexpr std::string_view kWhere = "ParticleDefinition.parse()";

[[noreturn]] void refuse(std::string_view what, std::string_view detail)
{
    throw base::ArgumentError(kWhere, what, detail);
}

/// Walks the document: declarations and comments are skipped, elements are read one at a time.
class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}

    // Loops because space, declarations and comments can follow one another in any order. parse()
    // calls this only between elements, so a comment between a field's name and its attribute is
    // refused.
    void skipSpaceAndNotes()
    {
        for (;;) {
            while (_pos < _text.size() && isSpace(_text[_pos])) {
                ++_pos;
            }
            if (rest().starts_with("<?")) {
                skipPast("?>", "unclosed declaration");
            } else if (rest().starts_with("<!--")) {
                skipPast("-->", "unclosed comment");
            } else {
                return;
            }
        }
    }

    [[nodiscard]] bool atEnd() const { return _pos >= _text.size(); }
    [[nodiscard]] std::string_view rest() const { return _text.substr(_pos); }

    // Moves on only when the token matches, so a caller can try one token and then another at the
    // same place. Unlike expect(), it doesn't skip space first.
    bool take(std::string_view token)
    {
        if (!rest().starts_with(token)) {
            return false;
        }
        _pos += token.size();
        return true;
    }

    void expect(std::string_view token, std::string_view what)
    {
        skipSpace();
        if (!take(token)) {
            refuse("malformed document", std::string(what) + " expected at offset " + std::to_string(_pos));
        }
    }

    std::string_view name()
    {
        const std::size_t start = _pos;
        // The cast is needed because isalnum() is undefined for negative values, which a plain
        // char can hold for bytes outside ASCII.
        while (_pos < _text.size() &&
               (std::isalnum(static_cast<unsigned char>(_text[_pos])) != 0 || _text[_pos] == '_')) {
            ++_pos;
        }
        if (_pos == start) {
            refuse("malformed document", "a name expected at offset " + std::to_string(start));
        }
        return _text.substr(start, _pos - start);
    }

    // The value ends at the same kind of quote that opened it, so it may contain the other kind.
    // The text is returned as it stands; character entities are not decoded.
    std::string_view quoted()
    {
        skipSpace();
        if (atEnd() || (_text[_pos] != '"' && _text[_pos] != '\'')) {
            refuse("malformed document", "a quoted value expected at offset " + std::to_string(_pos));
        }
        const char quote = _text[_pos++];
        const std::size_t end = _text.find(quote, _pos);
        if (end == std::string_view::npos) {
            refuse("malformed document", "unclosed value");
        }
        const std::string_view value = _text.substr(_pos, end - _pos);
        _pos = end + 1;
        return value;
    }

    void skipSpace()
    {
        while (_pos < _text.size() && isSpace(_text[_pos])) {
            ++_pos;
        }
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    void skipPast(std::string_view end, std::string_view error)
    {
        const std::size_t at = _text.find(end, _pos);
        if (at == std::string_view::npos) {
            refuse("malformed document", error);
        }
        _pos = at + end.size();
    }

    std::string_view _text;
    // Stays at or below the text's size, which rest() relies on: substr() throws for a start past
    // the end.
    std::size_t _pos = 0;
};

double number(std::string_view field, std::string_view value, double min, double max)
{
    double result = 0;
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, result);
    // The whole value must be used up: "1.5px" stops at the "p" and is refused. A leading space or
    // plus sign is refused too, since from_chars() takes neither.
    if (value.empty() || ec != std::errc{} || ptr != end) {
        refuse(field, "not a number: \"" + std::string(value) + "\"");
    }
    // from_chars() reads "nan" and "inf" as numbers. NaN has to be caught here, because both
    // comparisons of the range test below are false for it.
    if (!std::isfinite(result)) {
        refuse(field, "not a finite number: \"" + std::string(value) + "\"");
    }
    if (result < min || result > max) {
        refuse(field, "out of range: " + std::string(value));
    }
    return result;
}

int integer(std::string_view field, std::string_view value, int min, int max)
{
    int result = 0;
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, result);
    // "12.5" stops at the point, so a fraction is refused and not cut to 12. A value too large for
    // an int is reported through ec.
    if (value.empty() || ec != std::errc{} || ptr != end) {
        refuse(field, "not a whole number: \"" + std::string(value) + "\"");
    }
    if (result < min || result > max) {
        refuse(field, "out of range: " + std::string(value));
    }
    return result;
}

std::uint32_t color(std::string_view field, std::string_view value)
{
    std::uint32_t result = 0;
    // The length is checked first because from_chars() would also accept fewer digits: "#FFF"
    // would pass as 0x000FFF.
    if (value.size() != 7 || value[0] != '#') {
        refuse(field, "not a colour \"#RRGGBB\": \"" + std::string(value) + "\"");
    }
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data() + 1, end, result, 16);
    if (ec != std::errc{} || ptr != end) {
        refuse(field, "not a colour \"#RRGGBB\": \"" + std::string(value) + "\"");
    }
    return result;
}

// The lookup answers an unknown name with the given fallback, so it is asked twice: an unknown
// name gives Zero and then One, a known one the same factor both times. The result stays text
// because the setters of ParticleSystem take names.
std::string blendFactor(std::string_view field, std::string_view value)
{
    // A name is known when it is not taken for either fallback.
    if (render::blendFactorFromName(value, render::BlendFactor::Zero) !=
        render::blendFactorFromName(value, render::BlendFactor::One)) {
        refuse(field, "unknown blend factor \"" + std::string(value) + "\"");
    }
    return std::string(value);
}

constexpr double kBig = 1e6;  // Beyond any sensible distance, speed or rate of change.

void apply(ParticleDefinition& d, std::string_view field, std::string_view v)
{
    if (field == "capacity") {
        d.capacity = integer(field, v, 1, ParticleSystem::MAX_NUM_PARTICLES);
    } else if (field == "emissionRate") {
        d.emissionRate = number(field, v, 0, 100000);
        // number() accepts its lower bound, but ParticleSystem divides by the rate to get the time
        // between two particles, 0.025 s at 40 per second.
        if (d.emissionRate == 0) {
            refuse(field, "out of range: 0");
        }
    } else if (field == "duration") {
        // Storing even 0 gives the optional a value, which keeps "emit for no time" apart from a
        // field left out, meaning endless.
        d.duration = number(field, v, 0, kBig);
    } else if (field == "emitterX") {
        d.emitterX = number(field, v, -kBig, kBig);
    } else if (field == "emitterY") {
        d.emitterY = number(field, v, -kBig, kBig);
    } else if (field == "blendFactorSource") {
        d.blendFactorSource = blendFactor(field, v);
    } else if (field == "blendFactorDestination") {
        d.blendFactorDestination = blendFactor(field, v);
    } else if (field == "lifespan") {
        d.lifespan = number(field, v, 0, kBig);
    } else if (field == "lifespanVariance") {
        d.lifespanVariance = number(field, v, 0, kBig);
    } else if (field == "speed") {
        d.speed = number(field, v, 0, kBig);
    } else if (field == "speedVariance") {
        d.speedVariance = number(field, v, 0, kBig);
    } else if (field == "angle") {
        d.angle = number(field, v, -kBig, kBig);
    } else if (field == "angleVariance") {
        d.angleVariance = number(field, v, 0, kBig);
    } else if (field == "gravityX") {
        d.gravityX = number(field, v, -kBig, kBig);
    } else if (field == "gravityY") {
        d.gravityY = number(field, v, -kBig, kBig);
    } else if (field == "startScale") {
        d.startScale = number(field, v, 0, kBig);
    } else if (field == "endScale") {
        d.endScale = number(field, v, 0, kBig);
    } else if (field == "startColor") {
        d.startColor = color(field, v);
    } else if (field == "startAlpha") {
        d.startAlpha = number(field, v, 0, 1);
    } else if (field == "endAlpha") {
        d.endAlpha = number(field, v, 0, 1);
    } else if (field == "rotationSpeed") {
        d.rotationSpeed = number(field, v, -kBig, kBig);
    } else {
        refuse("unknown field", std::string(field));
    }
}

}  // namespace

ParticleDefinition ParticleDefinition::parse(std::string_view document)
{
    ParticleDefinition d;
    Reader r(document);
    r.skipSpaceAndNotes();
    r.expect("<", "the root element");
    if (r.name() != "particles") {
        refuse("malformed document", "the root element is not \"particles\"");
    }
    r.expect(">", "\">\"");
    std::set<std::string, std::less<>> seen;
    for (;;) {
        r.skipSpaceAndNotes();
        // Tested before the plain "<", which a closing tag starts with as well.
        if (r.take("</")) {
            if (r.name() != "particles") {
                refuse("malformed document", "the root element is not closed");
            }
            r.expect(">", "\">\"");
            break;
        }
        r.expect("<", "a field or \"</particles>\"");
        const std::string_view field = r.name();
        // name() doesn't skip space itself, so the gap before the attribute is passed here.
        r.skipSpace();
        if (r.name() != "value") {
            refuse(field, "only a \"value\" attribute is allowed");
        }
        r.expect("=", "\"=\"");
        const std::string_view value = r.quoted();
        r.expect("/>", "\"/>\" closing the field");
        // Checked before apply(), so a second value can't replace the first; a repeat is refused
        // even when both values are equal.
        if (!seen.emplace(field).second) {
            refuse(field, "given twice");
        }
        apply(d, field, value);
    }
    r.skipSpaceAndNotes();
    if (!r.atEnd()) {
        refuse("malformed document", "text after the root element");
    }
    return d;
}

}  // namespace velbric::particles
