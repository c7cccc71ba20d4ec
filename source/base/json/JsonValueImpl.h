/*
 * Declares the common base of the concrete JSON values and the four that hold no children: null,
 * boolean, number and string. A concrete class must supply getType and getTypeName, which the base
 * leaves abstract, and then overrides the accessors that suit its type. The scalars take their
 * content in the constructor and have no way to change it afterwards, so handles that share one
 * always read the same content.
 */
#pragma once

#include "base/json/JsonValue.h"

#include <string>

namespace Korvo {
namespace Json {

// Answers every operation with the type error; each concrete value overrides
// only what its type supports.
class ValueImplBase : public ValueImpl
{
public:
    ValueImplPtr get(const std::string& name) override;
    // A container has to override both the const and the non-const form; one left out keeps
    // raising the type error for callers that reach it.
    ValueImplPtr get(const std::string& name) const override;
    ValueImplPtr getOrDefault(const std::string& name, const ValueImplPtr& defaultValue) override;
    ValueImplPtr getOrDefault(const std::string& name, const ValueImplPtr& defaultValue) const override;
    void set(const std::string& name, const ValueImplPtr& value) override;
    std::vector<std::string> getPropertyNames() const override;
    ValueImplPtr get(std::uint64_t index) override;
    ValueImplPtr get(std::uint64_t index) const override;
    void set(std::uint64_t index, const ValueImplPtr& value) override;
    void add(const ValueImplPtr& value) override;
    std::uint64_t getLength() const override;
    std::string asString() const override;
    int asInt() const override;
    double asDouble() const override;
    bool asBoolean() const override;

protected:
    // [[noreturn]] is what lets the defaults with a result end in this call. It has to throw on
    // every path, as returning would be undefined behaviour.
    [[noreturn]] void typeError(const char* expected) const;
};

// Has no accessor of its own, so even asString on a null raises the type error instead of giving
// "null".
class NullValue final : public ValueImplBase
{
public:
    Value::Type getType() const override { return Value::Type::Null; }
    std::string getTypeName() const override { return "Null"; }
};

class BooleanValue final : public ValueImplBase
{
public:
    explicit BooleanValue(bool initial) : value(initial) {}

    Value::Type getType() const override { return Value::Type::Boolean; }
    bool asBoolean() const override { return value; }
    std::string getTypeName() const override { return "Boolean"; }

private:
    bool value;
};

// Keeps integers and fractions alike as a double, which represents each 32-bit integer exactly.
class NumberValue final : public ValueImplBase
{
public:
    explicit NumberValue(double initial) : value(initial) {}

    Value::Type getType() const override { return Value::Type::Number; }
    // Truncates toward zero; a number outside the 32-bit range is a JsonException.
    int asInt() const override;
    double asDouble() const override { return value; }
    std::string getTypeName() const override { return "Number"; }

private:
    double value;
};

// asString hands out a copy, so a caller can't alter the text that other handles share.
class StringValue final : public ValueImplBase
{
public:
    explicit StringValue(const std::string& initial) : value(initial) {}

    Value::Type getType() const override { return Value::Type::String; }
    std::string asString() const override { return value; }
    std::string getTypeName() const override { return "String"; }

private:
    std::string value;
};

} // namespace Json
} // namespace Korvo
