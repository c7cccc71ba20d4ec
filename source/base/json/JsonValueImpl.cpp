/*
 * Supplies the failing default for the data operations of a JSON value, and the checked conversion
 * of a number to int. Each default passes typeError the name of the type that the operation needs.
 * A call arrives at one of them when the concrete class has no override for it.
 */
#include "base/json/JsonValueImpl.h"

#include "base/Exception.h"
#include "base/Format.h"

#include <cmath>

namespace Korvo {
namespace Json {

// The actual type comes from the virtual getTypeName, so asInt on a string reports "expected:
// Number, got: String".
void ValueImplBase::typeError(const char* expected) const
{
    KORVO_THROW(JsonException, Format("Invalid JSON value type - expected: {0}, got: {1}")
                                   << expected << getTypeName());
}

// This and the defaults below need no return statement, because typeError is declared
// [[noreturn]].
ValueImplPtr ValueImplBase::get(const std::string&)
{
    typeError("Object");
}

ValueImplPtr ValueImplBase::get(const std::string&) const
{
    typeError("Object");
}

ValueImplPtr ValueImplBase::getOrDefault(const std::string&, const ValueImplPtr&)
{
    typeError("Object");
}

ValueImplPtr ValueImplBase::getOrDefault(const std::string&, const ValueImplPtr&) const
{
    typeError("Object");
}

void ValueImplBase::set(const std::string&, const ValueImplPtr&)
{
    typeError("Object");
}

std::vector<std::string> ValueImplBase::getPropertyNames() const
{
    typeError("Object");
}

ValueImplPtr ValueImplBase::get(std::uint64_t)
{
    typeError("Array");
}

ValueImplPtr ValueImplBase::get(std::uint64_t) const
{
    typeError("Array");
}

void ValueImplBase::set(std::uint64_t, const ValueImplPtr&)
{
    typeError("Array");
}

void ValueImplBase::add(const ValueImplPtr&)
{
    typeError("Array");
}

std::uint64_t ValueImplBase::getLength() const
{
    typeError("Array");
}

std::string ValueImplBase::asString() const
{
    typeError("String");
}

int ValueImplBase::asInt() const
{
    typeError("Number");
}

double ValueImplBase::asDouble() const
{
    typeError("Number");
}

bool ValueImplBase::asBoolean() const
{
    typeError("Boolean");
}

int NumberValue::asInt() const
{
    // Converting a double beyond the int range is undefined; a damaged data file
    // must get an error instead.
    const double truncated = std::trunc(value);
    // The check is negated so that NaN, which fails both comparisons, is refused too. Since the
    // fraction is already gone, 2147483647.9 passes and gives 2147483647, while 2147483648.0
    // throws.
    if (!(truncated >= -2147483648.0 && truncated <= 2147483647.0)) {
        KORVO_THROW(JsonException, Format("Number out of the integer range: {0}") << value);
    }
    return static_cast<int>(truncated);
}

} // namespace Json
} // namespace Korvo
