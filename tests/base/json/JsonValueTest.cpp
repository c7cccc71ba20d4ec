/*
 * Checks the dynamically typed Json::Value: which operations each type accepts, the exact error
 * messages, number conversion, property order, sharing between copies and the freeing of very deep
 * trees. The type test crosses one sample of each type with a table of operations, so an operation
 * runs against the type that supports it and against the others. Expected failures go through
 * messageOf, whose result is compared with the full message text. The chain helpers build and
 * measure nested containers in loops, because the depths used here would exhaust the stack in
 * recursive helpers.
 */
#include "base/json/JsonValue.h"
#include "base/Exception.h"
#include "support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace Korvo;
using Korvo::Json::Value;
using Korvo::Testing::messageOf;

namespace {

struct Sample
{
    // Compared with Operation::supportedBy and also pasted into the expected message, so it must
    // be spelled exactly as the error text spells the type.
    const char* typeName;
    Value value;
};

// The array has one element and the object has the property p because the operations use index 0
// and the name p. With empty containers the supported calls would fail for a missing element or
// property, not return normally.
std::vector<Sample> oneOfEachType()
{
    Value array = Value::makeArray();
    array.add(Value::makeNumber(1));
    Value object = Value::makeObject();
    object.set("p", Value::makeString("q"));
    return {{"Null", Value::makeNull()},
            {"Object", object},
            {"Array", array},
            {"Number", Value::makeNumber(2.5)},
            {"String", Value::makeString("text")},
            {"Boolean", Value::makeBoolean(true)}};
}

// Each operation and the one type that supports it.
struct Operation
{
    const char* name;
    const char* supportedBy;
    // Takes a mutable reference so that one signature fits both reading and changing operations;
    // the const overloads are chosen inside the lambda with std::as_const.
    std::function<void(Value&)> call;
};

// The table is built on the first call and the reference stays valid afterwards. An operation is
// covered only if it has a row here.
const std::vector<Operation>& everyOperation()
{
    static const std::vector<Operation> operations = {
        {"get(name)", "Object", [](Value& v) { v.get("p"); }},
        {"get(name) const", "Object", [](Value& v) { std::as_const(v).get("p"); }},
        {"getOrDefault", "Object", [](Value& v) { v.getOrDefault("p", Value()); }},
        {"getOrDefault const", "Object", [](Value& v) { std::as_const(v).getOrDefault("p", Value()); }},
        {"set(name)", "Object", [](Value& v) { v.set("p", Value()); }},
        {"getPropertyNames", "Object", [](Value& v) { v.getPropertyNames(); }},
        {"get(index)", "Array", [](Value& v) { v.get(0); }},
        {"get(index) const", "Array", [](Value& v) { std::as_const(v).get(0); }},
        {"set(index)", "Array", [](Value& v) { v.set(0, Value()); }},
        {"add", "Array", [](Value& v) { v.add(Value()); }},
        {"getLength", "Array", [](Value& v) { v.getLength(); }},
        {"asString", "String", [](Value& v) { v.asString(); }},
        {"asInt", "Number", [](Value& v) { v.asInt(); }},
        {"asDouble", "Number", [](Value& v) { v.asDouble(); }},
        {"asBoolean", "Boolean", [](Value& v) { v.asBoolean(); }},
    };
    return operations;
}

// A chain of containers, each holding the next one as its only child.
Value makeChain(std::size_t depth, bool objects, Value* keepAt = nullptr, std::size_t keepDepth = 0)
{
    // root and current are two handles on one container, so whatever is added through current ends
    // up in the tree below root.
    Value root = objects ? Value::makeObject() : Value::makeArray();
    Value current = root;
    // Starts at 1 because root is already the first level: depth 3 gives root and two containers
    // below it.
    for (std::size_t i = 1; i < depth; ++i) {
        Value next = objects ? Value::makeObject() : Value::makeArray();
        if (objects) {
            current.set("next", next);
        } else {
            current.add(next);
        }
        // Levels count from 0 at root, so the container kept at keepDepth has depth - keepDepth
        // levels, itself included. Root cannot be kept this way, as i is never 0.
        if (keepAt && i == keepDepth) {
            *keepAt = next;
        }
        current = next;
    }
    return root;
}

// Follows the first element or the property next until it meets an empty container, which counts
// as a level too. The value must be an array or object shaped like the result of makeChain. Only
// the local handle moves, so the caller's value stays where it was.
std::size_t chainDepth(Value value)
{
    std::size_t depth = 1;
    while (value.getType() == Value::Type::Array ? value.getLength() > 0
                                                 : !value.getPropertyNames().empty()) {
        value = value.getType() == Value::Type::Array ? value.get(0) : value.get("next");
        ++depth;
    }
    return depth;
}

} // namespace

TEST(JsonValueTest, EveryOperationOfAnotherTypeRaisesTheTypeError)
{
    // The operations run in table order on the same sample, so later rows see what earlier ones
    // changed. This works because set replaces p and element 0 without removing them.
    for (Sample& sample : oneOfEachType()) {
        for (const Operation& operation : everyOperation()) {
            SCOPED_TRACE(std::string(operation.name) + " on " + sample.typeName);
            const std::string message = messageOf<JsonException>([&] { operation.call(sample.value); });
            if (std::string(operation.supportedBy) == sample.typeName) {
                EXPECT_EQ(message, "<no exception>");
            } else {
                EXPECT_EQ(message, std::string("Invalid JSON value type - expected: ") +
                                       operation.supportedBy + ", got: " + sample.typeName);
            }
        }
    }
}

TEST(JsonValueTest, TypesOfTheFactories)
{
    EXPECT_EQ(Value().getType(), Value::Type::Null);
    EXPECT_EQ(Value::makeNull().getType(), Value::Type::Null);
    EXPECT_EQ(Value::makeBoolean(false).getType(), Value::Type::Boolean);
    EXPECT_EQ(Value::makeNumber(3).getType(), Value::Type::Number);
    EXPECT_EQ(Value::makeNumber(3.5).getType(), Value::Type::Number);
    EXPECT_EQ(Value::makeString("").getType(), Value::Type::String);
    EXPECT_EQ(Value::makeArray().getType(), Value::Type::Array);
    EXPECT_EQ(Value::makeObject().getType(), Value::Type::Object);
    EXPECT_EQ(Value::makeArray().getLength(), 0u);
    EXPECT_TRUE(Value::makeObject().getPropertyNames().empty());
    EXPECT_FALSE(Value::makeBoolean(false).asBoolean());
    // The literal holds a backslash followed by an n, not a line break, and both characters must
    // come back as they went in.
    EXPECT_EQ(Value::makeString("a\\n").asString(), "a\\n");
}

TEST(JsonValueTest, AsIntTruncatesTowardZero)
{
    // The last case lies below the smallest int as a double, but truncates to -2147483648, which
    // still fits. That result is written as -2147483647 - 1 because 2147483648 alone is too large
    // for an int literal.
    const std::pair<double, int> cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {0.0, 0},
        {-0.5, 0},
        {2147483647.0, 2147483647},
        {-2147483648.9, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Value::makeNumber(c.first).asInt(), c.second) << c.first;
        EXPECT_EQ(Value::makeNumber(c.first).asDouble(), c.first);
    }
}

TEST(JsonValueTest, AsIntOutsideTheIntRangeIsAnError)
{
    // The first two are the nearest whole numbers outside the int range. NaN compares false with
    // both bounds, so a check that only asks whether a number is too small or too large would let
    // it through.
    for (double number : {2147483648.0, -2147483649.0, 1e300, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(Value::makeNumber(number).asInt(), JsonException) << number;
    }
    EXPECT_EQ(messageOf<JsonException>([] { Value::makeNumber(3e9).asInt(); }),
              "Number out of the integer range: 3000000000.000000");
}

TEST(JsonValueTest, PropertiesAreCreatedReplacedInPlaceAndListedInFirstSetOrder)
{
    Value object = Value::makeObject();
    object.set("z", Value::makeNumber(1)).set("a", Value::makeNumber(2)).set("m", Value::makeNumber(3));
    // Replacing a changes its type from number to string but keeps its second place in the name
    // list.
    object.set("a", Value::makeString("again"));
    EXPECT_EQ(object.getPropertyNames(), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(object.get("a").asString(), "again");
    EXPECT_EQ(std::as_const(object).get("z").asInt(), 1);
}

TEST(JsonValueTest, MissingPropertyAndGetOrDefault)
{
    Value object = Value::makeObject();
    object.set("here", Value::makeNumber(7));
    EXPECT_EQ(messageOf<JsonException>([&] { object.get("x"); }), "Property x not found");
    // A name that looks like a format placeholder must appear in the message unchanged.
    EXPECT_EQ(messageOf<JsonException>([&] { std::as_const(object).get("{0}"); }), "Property {0} not found");
    EXPECT_EQ(object.getOrDefault("x", Value::makeNumber(5)).asInt(), 5);
    EXPECT_EQ(std::as_const(object).getOrDefault("here", Value::makeNumber(5)).asInt(), 7);
    EXPECT_EQ(object.getPropertyNames().size(), 1u); // a default is never stored
}

TEST(JsonValueTest, ArrayElementsAndIndexOutOfRange)
{
    Value array = Value::makeArray();
    array.add(Value::makeNumber(1)).add(Value::makeNumber(2));
    array.set(1, Value::makeString("two"));
    EXPECT_EQ(array.getLength(), 2u);
    EXPECT_EQ(array.get(1).asString(), "two");

    // The lambdas refer to array and run only in the loop below. The index ~0ull is 2^64 - 1; a
    // bounds check that added 1 to it would wrap to 0 and accept it.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"Array index 2 out of range, length is 2", [&] { array.get(2); }},
        {"Array index 2 out of range, length is 2", [&] { std::as_const(array).get(2); }},
        {"Array index 2 out of range, length is 2", [&] { array.set(2, Value()); }},
        {"Array index 18446744073709551615 out of range, length is 2", [&] { array.get(~0ull); }},
        {"Array index 0 out of range, length is 0", [&] { Value::makeArray().set(0, Value()); }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(messageOf<JsonException>(c.second), c.first);
    }
    EXPECT_EQ(array.getLength(), 2u); // set never grows the array
}

TEST(JsonValueTest, CopiesShareTheUnderlyingValue)
{
    Value object = Value::makeObject();
    Value copy = object;
    copy.set("k", Value::makeBoolean(true));
    EXPECT_TRUE(object.get("k").asBoolean());

    Value array = Value::makeArray();
    Value inner = Value::makeArray();
    // inner is added while still empty. The 9 added to it afterwards is visible through array
    // because both lead to the same underlying array.
    array.add(inner);
    inner.add(Value::makeNumber(9));
    EXPECT_EQ(array.get(0).get(0).asInt(), 9);
    array.get(0).add(Value::makeNumber(10));
    EXPECT_EQ(inner.getLength(), 2u);
}

TEST(JsonValueTest, DeepChainsAreFreedWithoutRecursion)
{
    // Deep enough that freeing it recursively would run out of stack.
    const std::size_t depth = 300000;
    for (bool objects : {false, true}) {
        SCOPED_TRACE(objects ? "objects" : "arrays");
        Value kept;
        Value root = makeChain(depth, objects, &kept, depth / 2);
        // Drops the levels 0 to 149999 and must stop at the kept container, which leaves 300000 -
        // 150000 = 150000 levels to count.
        root = Value();
        // A part still held elsewhere keeps everything below it.
        EXPECT_EQ(chainDepth(kept), depth - depth / 2);
    }
}

TEST(JsonValueTest, MixedDeepNestingIsFreed)
{
    Value root = Value::makeObject();
    Value current = root;
    for (int i = 0; i < 200000; ++i) {
        Value array = Value::makeArray();
        Value object = Value::makeObject();
        // The nested object sits between a number and a string, so freeing has to find the next
        // level among siblings that hold no children.
        array.add(Value::makeNumber(i)).add(object).add(Value::makeString("s"));
        current.set("a", array).set("b", Value::makeNull());
        current = object;
    }
    EXPECT_EQ(root.get("a").get(0).asInt(), 0);
    // current still holds the innermost object, so that one has to survive while everything above
    // it goes.
    root = Value();
    EXPECT_EQ(current.getType(), Value::Type::Object);
}
