/*
 * Holds the children of JSON arrays and objects through shared pointers, so reading a child hands
 * out the stored value, not a copy. Both containers empty themselves into a list of pending values
 * when destroyed, and releaseIteratively() works that list off, adding the children of nested
 * containers as it meets them.
 */
#include "base/json/JsonContainers.h"

#include "base/Exception.h"
#include "base/Format.h"

#include <utility>

namespace Korvo {
namespace Json {

namespace {

// Frees the pending values one by one. A container that is about to die hands
// its children over to the list first, so its own destructor finds nothing left
// to free and the stack depth stays constant however deep the nesting is.
void releaseIteratively(std::vector<ValueImplPtr>& pending)
{
    while (!pending.empty()) {
        // Moved, not copied: a second pointer left in the list would raise the use count and make
        // the test below skip the value.
        ValueImplPtr value = std::move(pending.back());
        pending.pop_back();
        // Someone else still holds this value, so its children must stay in place; only this
        // reference is dropped.
        if (value.use_count() != 1) {
            continue;
        }
        if (auto* array = dynamic_cast<ArrayValue*>(value.get())) {
            array->moveChildrenTo(pending);
        } else if (auto* object = dynamic_cast<ObjectValue*>(value.get())) {
            object->moveChildrenTo(pending);
        }
    }
}

} // namespace

ArrayValue::~ArrayValue()
{
    // The array's own vector serves as the work list, and grandchildren are appended to it as
    // their parents are taken off.
    releaseIteratively(elements);
}

void ArrayValue::moveChildrenTo(std::vector<ValueImplPtr>& pending)
{
    for (ValueImplPtr& element : elements) {
        pending.push_back(std::move(element));
    }
    elements.clear();
}

void ArrayValue::checkIndex(std::uint64_t index) const
{
    if (index >= elements.size()) {
        KORVO_THROW(JsonException, Format("Array index {0} out of range, length is {1}")
                                       << index << static_cast<std::uint64_t>(elements.size()));
    }
}

ValueImplPtr ArrayValue::get(std::uint64_t index)
{
    checkIndex(index);
    return elements[index];
}

ValueImplPtr ArrayValue::get(std::uint64_t index) const
{
    checkIndex(index);
    return elements[index];
}

void ArrayValue::set(std::uint64_t index, const ValueImplPtr& value)
{
    checkIndex(index);
    elements[index] = value;
}

void ArrayValue::add(const ValueImplPtr& value)
{
    elements.push_back(value);
}

ObjectValue::~ObjectValue()
{
    // The children sit in a map, so they need a separate list.
    std::vector<ValueImplPtr> pending;
    moveChildrenTo(pending);
    releaseIteratively(pending);
}

void ObjectValue::moveChildrenTo(std::vector<ValueImplPtr>& pending)
{
    for (auto& property : properties) {
        pending.push_back(std::move(property.second));
    }
    properties.clear();
    names.clear();
}

ValueImplPtr ObjectValue::get(const std::string& name)
{
    // The const view selects the other overload; without it this method would call itself forever.
    return std::as_const(*this).get(name);
}

ValueImplPtr ObjectValue::get(const std::string& name) const
{
    const auto found = properties.find(name);
    if (found == properties.end()) {
        KORVO_THROW(JsonException, Format("Property {0} not found") << name);
    }
    return found->second;
}

ValueImplPtr ObjectValue::getOrDefault(const std::string& name, const ValueImplPtr& defaultValue)
{
    return std::as_const(*this).getOrDefault(name, defaultValue);
}

ValueImplPtr ObjectValue::getOrDefault(const std::string& name, const ValueImplPtr& defaultValue) const
{
    const auto found = properties.find(name);
    // A property that is present wins even if its value is JSON null. The default is returned
    // without being stored.
    return found == properties.end() ? defaultValue : found->second;
}

void ObjectValue::set(const std::string& name, const ValueImplPtr& value)
{
    // emplace leaves an existing entry alone, so setting a, b and a again keeps the names a, b and
    // only replaces the first value.
    auto inserted = properties.emplace(name, value);
    if (inserted.second) {
        names.push_back(name);
    } else {
        inserted.first->second = value;
    }
}

} // namespace Json
} // namespace Korvo
