/*
 * Wraps the JSON value implementations in a handle that callers can pass around. The make
 * functions choose the implementation, and the other methods forward to it, so how a kind of value
 * answers a call is decided there. Handles returned by the getters share the stored child: adding
 * to an array fetched from an object changes the array inside that object.
 */
#include "base/json/JsonValue.h"

#include "base/json/JsonContainers.h"
#include "base/json/JsonValueImpl.h"

#include <utility>

namespace Korvo {
namespace Json {

// A default value holds a null object, not an empty pointer, so forwarding needs no check.
Value::Value() : impl(std::make_shared<NullValue>()) {}

Value::Value(std::shared_ptr<ValueImpl> valueImpl) : impl(std::move(valueImpl)) {}

Value Value::makeNull()
{
    return Value();
}

Value Value::makeBoolean(bool value)
{
    return Value(std::make_shared<BooleanValue>(value));
}

Value Value::makeNumber(int value)
{
    // Both kinds of number end up as a double; an int of 32 bits fits without loss.
    return Value(std::make_shared<NumberValue>(static_cast<double>(value)));
}

Value Value::makeNumber(double value)
{
    return Value(std::make_shared<NumberValue>(value));
}

Value Value::makeString(const std::string& value)
{
    return Value(std::make_shared<StringValue>(value));
}

Value Value::makeArray()
{
    return Value(std::make_shared<ArrayValue>());
}

Value Value::makeObject()
{
    return Value(std::make_shared<ObjectValue>());
}

Value::Type Value::getType() const
{
    return impl->getType();
}

Value Value::get(const std::string& name)
{
    return Value(impl->get(name));
}

Value Value::get(const std::string& name) const
{
    // A shared pointer does not pass constness on, so as_const is needed to reach the const
    // overload.
    return Value(std::as_const(*impl).get(name));
}

Value Value::getOrDefault(const std::string& name, const Value& defaultValue)
{
    // When the property is missing, the result shares the default's implementation instead of
    // copying it.
    return Value(impl->getOrDefault(name, defaultValue.impl));
}

Value Value::getOrDefault(const std::string& name, const Value& defaultValue) const
{
    return Value(std::as_const(*impl).getOrDefault(name, defaultValue.impl));
}

Value& Value::set(const std::string& name, const Value& value)
{
    impl->set(name, value.impl);
    // Returning the handle itself lets several set() calls be chained.
    return *this;
}

std::vector<std::string> Value::getPropertyNames() const
{
    return impl->getPropertyNames();
}

Value Value::get(std::uint64_t index)
{
    return Value(impl->get(index));
}

Value Value::get(std::uint64_t index) const
{
    return Value(std::as_const(*impl).get(index));
}

Value& Value::set(std::uint64_t index, const Value& value)
{
    impl->set(index, value.impl);
    return *this;
}

Value& Value::add(const Value& value)
{
    // The container stores the same implementation, so value and the new element remain one
    // object.
    impl->add(value.impl);
    return *this;
}

std::uint64_t Value::getLength() const
{
    return impl->getLength();
}

std::string Value::asString() const
{
    return impl->asString();
}

int Value::asInt() const
{
    return impl->asInt();
}

double Value::asDouble() const
{
    return impl->asDouble();
}

bool Value::asBoolean() const
{
    return impl->asBoolean();
}

} // namespace Json
} // namespace Korvo
