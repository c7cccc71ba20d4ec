/*
 * Gives callers one handle for a JSON value of whatever type, and declares the interface that does
 * the work behind it. Value offers the operations of all six types at once, and so does ValueImpl,
 * so the type of a value is known at run time and not at compile time. Callers check getType first
 * or expect an operation of another type to fail. Names address the members of an object, 64-bit
 * indexes the elements of an array.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Korvo {
namespace Json {

// Value needs just this name, since shared_ptr accepts an incomplete type. The full definition
// must come after Value because it uses Value::Type.
class ValueImpl;

// The handle every user of JSON data sees. Copies share the underlying value, so
// a change made through one copy is visible through all of them.
class Value
{
public:
    enum class Type
    {
        Null = 0,
        Object = 1,
        Array = 2,
        Number = 3,
        String = 4,
        Boolean = 5
    };

    Value();
    explicit Value(std::shared_ptr<ValueImpl> valueImpl);

    static Value makeNull();
    static Value makeBoolean(bool value);
    static Value makeNumber(int value);
    // A 64-bit integer, such as a getLength result, converts equally well to int and double, so
    // passing it to makeNumber does not compile without a cast.
    static Value makeNumber(double value);
    static Value makeString(const std::string& value);
    static Value makeArray();
    static Value makeObject();

    Type getType() const;

    Value get(const std::string& name);
    Value get(const std::string& name) const;
    Value getOrDefault(const std::string& name, const Value& defaultValue);
    Value getOrDefault(const std::string& name, const Value& defaultValue) const;
    Value& set(const std::string& name, const Value& value);
    std::vector<std::string> getPropertyNames() const;

    Value get(std::uint64_t index);
    Value get(std::uint64_t index) const;
    Value& set(std::uint64_t index, const Value& value);
    Value& add(const Value& value);
    std::uint64_t getLength() const;

    std::string asString() const;
    int asInt() const;
    double asDouble() const;
    bool asBoolean() const;

private:
    // A const Value still points to a non-const ValueImpl, because shared_ptr does not pass
    // constness on.
    std::shared_ptr<ValueImpl> impl;
};

using ValueImplPtr = std::shared_ptr<ValueImpl>;

// The interface behind Value; one implementation per type.
class ValueImpl
{
public:
    virtual ~ValueImpl() = default;

    virtual Value::Type getType() const = 0;
    virtual ValueImplPtr get(const std::string& name) = 0;
    // The const form also returns a pointer to a non-const child, so constness ends at the
    // container.
    virtual ValueImplPtr get(const std::string& name) const = 0;
    virtual ValueImplPtr getOrDefault(const std::string& name, const ValueImplPtr& defaultValue) = 0;
    virtual ValueImplPtr getOrDefault(const std::string& name, const ValueImplPtr& defaultValue) const = 0;
    virtual void set(const std::string& name, const ValueImplPtr& value) = 0;
    virtual std::vector<std::string> getPropertyNames() const = 0;
    virtual ValueImplPtr get(std::uint64_t index) = 0;
    virtual ValueImplPtr get(std::uint64_t index) const = 0;
    virtual void set(std::uint64_t index, const ValueImplPtr& value) = 0;
    virtual void add(const ValueImplPtr& value) = 0;
    virtual std::uint64_t getLength() const = 0;
    virtual std::string asString() const = 0;
    virtual int asInt() const = 0;
    virtual double asDouble() const = 0;
    virtual bool asBoolean() const = 0;
    // The type's name as it appears after "got: " in the type error message.
    virtual std::string getTypeName() const = 0;
};

} // namespace Json
} // namespace Korvo
