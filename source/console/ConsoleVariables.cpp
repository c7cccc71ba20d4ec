/*
 * Gives console variables their text form and the command that shows or changes them. A Variable
 * wraps an int, float or bool and converts it from and to text, and a VarRecord adds the name and
 * flags. Typing a variable's name ends in varCmd, which prints the record or passes the new text
 * to setValue. Text that cannot be read comes back as a ConsoleException.
 */
#include "console/Console.h"

#include "base/Exception.h"
#include "base/Format.h"

namespace Korvo {

// The argument's type picks the overload. The reference is not const, so a short or a double is
// rejected by the compiler instead of being wrapped as a converted temporary.
std::unique_ptr<Console::Variable> Console::Variable::from(int& value)
{
    return std::make_unique<IntVariable>(value);
}

std::unique_ptr<Console::Variable> Console::Variable::from(float& value)
{
    return std::make_unique<FloatVariable>(value);
}

std::unique_ptr<Console::Variable> Console::Variable::from(bool& value)
{
    return std::make_unique<BoolVariable>(value);
}

// A value that cannot be read leaves the variable as it was; the variable
// command puts the variable's name before the message.
void Console::IntVariable::setValue(const std::string& text)
{
    const NumberReading reading = readInt(text, value);
    if (reading == NumberReading::NotANumber) {
        KORVO_THROW(ConsoleException, "'" + text + "' is not a whole number");
    }
    if (reading == NumberReading::OutOfRange) {
        KORVO_THROW(ConsoleException, "'" + text + "' is out of range for a whole number");
    }
}

std::string Console::IntVariable::getValue() const
{
    return std::to_string(value);
}

void Console::FloatVariable::setValue(const std::string& text)
{
    const NumberReading reading = readFloat(text, value);
    if (reading == NumberReading::NotANumber) {
        KORVO_THROW(ConsoleException, "'" + text + "' is not a number");
    }
    if (reading == NumberReading::OutOfRange) {
        KORVO_THROW(ConsoleException, "'" + text + "' is out of range for a number");
    }
}

// Gives six decimals: 0.5 reads "0.500000", and a value as small as 1e-7 reads as zero.
std::string Console::FloatVariable::getValue() const
{
    return std::to_string(value);
}

void Console::BoolVariable::setValue(const std::string& text)
{
    // Exact match only, so "True" or "1" throws before the value is touched.
    if (text != "true" && text != "false") {
        KORVO_THROW(ConsoleException, "'" + text + "' is neither true nor false");
    }
    value = text == "true";
}

std::string Console::BoolVariable::getValue() const
{
    return value ? "true" : "false";
}

// The flags come first, one column each with a dash for an unset one, so an archived, writable
// variable starts with "-a".
void Console::VarRecord::printInfo(Console& console) const
{
    console.print((flags & READ_ONLY) ? "r" : "-");
    console.print((flags & ARCHIVE) ? "a" : "-");
    console.print(Format(" {0} \"{1}\" with value {2}\n")
                  << value->getTypeName() << name << value->getValue());
}

// The arguments include the variable's own name, so a length of 1 asks for the value and 2 sets it
// from argument 1.
void Console::varCmd(VarRecord& record, const Arguments& args)
{
    if (args.length() >= 3) {
        print("CONSTR0041|Variables : Usage variable_name [new_value]\n");
    } else if (args.length() == 1) {
        record.printInfo(*this);
    } else if (record.flags & READ_ONLY) {
        print(Format("Variable \"{0}\" is read-only\n") << record.name);
    } else {
        try {
            record.value->setValue(args.get(1));
        } catch (const ConsoleException& error) {
            // Thrown again with the name in front, as in "volume: 'abc' is not a whole number".
            KORVO_THROW(ConsoleException, record.name + ": " + error.getMessage());
        }
    }
}

} // namespace Korvo
