#pragma once

#include "base/json/JsonValueImpl.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Korvo {
namespace Json {

// Arrays and objects tear their children down without recursion, so a chain
// nested as deep as memory allows is freed without running out of stack.
class ArrayValue final : public ValueImplBase
{
public:
    ArrayValue() = default;
    ~ArrayValue() override;
    ArrayValue(const ArrayValue&) = delete;
    ArrayValue& operator=(const ArrayValue&) = delete;

    Value::Type getType() const override { return Value::Type::Array; }
    ValueImplPtr get(std::uint64_t index) override;
    ValueImplPtr get(std::uint64_t index) const override;
    // Replaces an existing element; an index at or past the end is a JsonException.
    void set(std::uint64_t index, const ValueImplPtr& value) override;
    void add(const ValueImplPtr& value) override;
    std::uint64_t getLength() const override { return elements.size(); }
    std::string getTypeName() const override { return "Array"; }

    void moveChildrenTo(std::vector<ValueImplPtr>& pending);

private:
    void checkIndex(std::uint64_t index) const;

    std::vector<ValueImplPtr> elements;
};

// Properties keep the order in which they were first set.
class ObjectValue final : public ValueImplBase
{
public:
    ObjectValue() = default;
    ~ObjectValue() override;
    ObjectValue(const ObjectValue&) = delete;
    ObjectValue& operator=(const ObjectValue&) = delete;

    Value::Type getType() const override { return Value::Type::Object; }
    ValueImplPtr get(const std::string& name) override;
    ValueImplPtr get(const std::string& name) const override;
    ValueImplPtr getOrDefault(const std::string& name, const ValueImplPtr& defaultValue) override;
    ValueImplPtr getOrDefault(const std::string& name, const ValueImplPtr& defaultValue) const override;
    void set(const std::string& name, const ValueImplPtr& value) override;
    std::vector<std::string> getPropertyNames() const override { return names; }
    std::string getTypeName() const override { return "Object"; }

    void moveChildrenTo(std::vector<ValueImplPtr>& pending);

private:
    std::unordered_map<std::string, ValueImplPtr> properties;
    std::vector<std::string> names;
};

} // namespace Json
} // namespace Korvo
